// The start screen of a USB medium and the Autorun.inf files that carry it.
//
// The start-screen record (a settings record, RECORD_SEPARATOR-terminated entries) holds DRIVELABEL,
// HEADLINE, LINE1, LINE2 (texts), DELAY1, DELAY2, DISPLAYTYPE (integers) and IMAGE (text), in this
// order. A missing key takes its default; a text entry present with an empty value stays empty, a
// number entry with an empty value takes its default. Delays are held to 1 to 10 when read.
//
// Autorun.inf as the USB copy writes it: UTF-16 LE with byte-order mark, every line (the last one
// too) ended by CR LF, thirteen lines from "[AutoRun]" to "ZUMO-IMAGE=". A value never breaks its
// line: CR and LF are dropped, and so is any text that names one of the file's keys with its "="
// ("ZUMO-EXE=" inside a label), so that no reader can take part of a value for another entry.
#pragma once

#include "platform/core/CString.h"

class CAppState;

struct UsbStartScreen {
    int displayType = 0; // 0: the three text lines; 1: the picture
    CString headline;
    CString line1;
    CString line2;
    CString image;
    CString driveLabel;
    int delay1 = 2;
    int delay2 = 2;
};

// The defaults: text mode, headline and drive label "USB Menu", the two lines of the language,
// no picture, both delays 2.
UsbStartScreen DefaultUsbStartScreen(bool german);

// Reader and writer of the start-screen record. The writer drops record separators from the texts;
// the reader makes a non-empty picture path absolute
// (a "%CURRENTDIR%" path or a relative one belongs to the project's root folder).
UsbStartScreen ReadUsbStartScreen(const CAppState& app, const CString& record);
CString WriteUsbStartScreen(const UsbStartScreen& screen);

// A value as it may stand behind a key of Autorun.inf (see above).
CString AutorunValue(const CString& text);
// The text of the USB medium's Autorun.inf, lines ended by "\n". The picture line holds the image
// path with its first "%CURRENTDIR%" followed by "\" and the menu folder (display type 1), else
// nothing.
CString BuildAutorunText(const UsbStartScreen& screen, const CString& startProgram, const CString& menuFolder,
                         const CString& menuProgram);
// Replaces the Autorun.inf at the path with BuildAutorunText in UTF-16 (CR LF line ends). Writes
// nothing when no file is there; false then, and when the write fails.
bool WriteAutorunInf(const CString& path, const UsbStartScreen& screen, const CString& startProgram,
                     const CString& menuFolder, const CString& menuProgram);

// The web export's medium folder: the program folder's Autorun.inf with the line
// "ZUMO-DOC=menu\index.htm" added (8-bit text, CR LF), and the program folder's Start.exe beside it.
// A missing default file leaves the folder without one; nothing is reported.
void WriteWebAutorunEntry(const CAppState& app, const CString& folder);
