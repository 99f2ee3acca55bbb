/*
 * Turns the settings of a USB start screen into text and back, and builds the Autorun.inf that
 * carries them. A record goes through ReadUsbStartScreen into a UsbStartScreen, and
 * WriteUsbStartScreen makes it a record again. BuildAutorunText renders the same struct, with the
 * names of the start program and the menu, as entries whose texts have passed AutorunValue.
 * WriteAutorunInf puts that text on the medium, while the web export takes a ready default file
 * and appends one entry to it.
 */
#include "AutorunInf.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"

#include <algorithm>

namespace {

// Every key of the USB medium's file and of the web form, as it starts an entry.
const char* const kAutorunKeys[] = {
    "open=",       "icon=",       "action=",      "label=",       "ZUMO-EXE=",   "ZUMO-PARAM=", "ZUMO-LABEL=",
    "ZUMO-INFO1=", "ZUMO-INFO2=", "ZUMO-DELAY1=", "ZUMO-DELAY2=", "ZUMO-IMAGE=", "ZUMO-DOC="};

// Out-of-range delays move to the nearest bound: 0 becomes 1 and 25 becomes 10.
int ClampDelay(int delay)
{
    return std::clamp(delay, 1, 10);
}

// A number entry with an empty value takes its default, as a missing one does.
int ReadNumber(const CString& record, const char* key, int defaultValue)
{
    // Asking with an empty default makes a missing key and an empty value look alike, so one test
    // covers both.
    if (GetRecordString(record, key, CString()).IsEmpty())
        return defaultValue;
    return GetRecordInt(record, key, defaultValue);
}

// A typed text never holds a record separator, so it cannot split the record it is stored in.
CString RecordText(const CString& text)
{
    // Works on a copy; the caller's screen keeps its text. Both separators go, because either
    // could be taken for the end of an entry when the record is read.
    CString value = text;
    value.Remove(RECORD_SEPARATOR);
    value.Remove(NESTED_RECORD_SEPARATOR);
    return value;
}

} // namespace

UsbStartScreen DefaultUsbStartScreen(bool german)
{
    // The display type and both delays come from the initialisers of the struct; only the texts
    // are set here.
    UsbStartScreen screen;
    screen.headline = "USB Menu";
    screen.driveLabel = "USB Menu";
    screen.line1 = german ? CString("Das Vandora wird gestartet.") : CString("Starting the vandora.");
    screen.line2 = german ? CString("Bitte warten Sie einen Augenblick.") : CString("Please wait a moment.");
    return screen;
}

// Each key falls back to its own default, so a record from which some entries are missing still
// gives a complete screen.
UsbStartScreen ReadUsbStartScreen(const CAppState& app, const CString& record)
{
    const UsbStartScreen defaults = DefaultUsbStartScreen(app.SelectsGerman());
    UsbStartScreen screen;
    screen.driveLabel = GetRecordString(record, "DRIVELABEL", defaults.driveLabel);
    screen.headline = GetRecordString(record, "HEADLINE", defaults.headline);
    screen.line1 = GetRecordString(record, "LINE1", defaults.line1);
    screen.line2 = GetRecordString(record, "LINE2", defaults.line2);
    screen.delay1 = ClampDelay(ReadNumber(record, "DELAY1", defaults.delay1));
    screen.delay2 = ClampDelay(ReadNumber(record, "DELAY2", defaults.delay2));
    // Two display types exist; a stored 7 or -1 falls back to 0, the text lines.
    screen.displayType = ReadNumber(record, "DISPLAYTYPE", defaults.displayType) == 1 ? 1 : 0;
    screen.image = GetRecordString(record, "IMAGE", defaults.image);
    // An empty path means no picture and has to stay empty, so it is not resolved against the root
    // folder.
    if (!screen.image.IsEmpty())
        ResolveCurrentDirPath(app, screen.image);
    return screen;
}

// The numbers are stored as they are. A delay of 15 is written as 15 and comes back as 10, since
// the limits are applied by the reader.
CString WriteUsbStartScreen(const UsbStartScreen& screen)
{
    CString record;
    AddRecordString(record, "DRIVELABEL", RecordText(screen.driveLabel));
    AddRecordString(record, "HEADLINE", RecordText(screen.headline));
    AddRecordString(record, "LINE1", RecordText(screen.line1));
    AddRecordString(record, "LINE2", RecordText(screen.line2));
    AddRecordInt(record, "DELAY1", screen.delay1);
    AddRecordInt(record, "DELAY2", screen.delay2);
    AddRecordInt(record, "DISPLAYTYPE", screen.displayType);
    AddRecordString(record, "IMAGE", RecordText(screen.image));
    return record;
}

// Line breaks go first, so a key that was split by one is whole when the search for keys starts.
// Each replacement shortens the text, which is why the loop ends.
CString AutorunValue(const CString& text)
{
    CString value = text;
    value.Remove(u'\r');
    value.Remove(u'\n');
    // Removing one key may join the text around it into another; repeat until none is left.
    for (bool removed = true; removed;) {
        // Example: "opicon=en=" holds no "open=" at first. The first pass takes out "icon=" and
        // leaves "open=", the second removes that, and the third finds nothing and stops.
        removed = false;
        // The call stands left of the "||" on purpose: the other way round, the first hit would
        // skip the search for the remaining keys in that pass.
        for (const char* key : kAutorunKeys)
            removed = ReplaceAllNoCase(value, key, CString()) || removed;
    }
    return value;
}

CString BuildAutorunText(const UsbStartScreen& screen, const CString& startProgram, const CString& menuFolder,
                         const CString& menuProgram)
{
    // Stays empty in text mode, so a picture path left in the screen does not reach the file.
    CString image;
    if (screen.displayType == 1) {
        image = screen.image;
        // With the menu folder "Menu", "%CURRENTDIR%\Files\a.png" becomes
        // "%CURRENTDIR%\Menu\Files\a.png". A path without the placeholder passes unchanged.
        ReplaceFirst(image, "%CURRENTDIR%", CString("%CURRENTDIR%\\") + menuFolder);
    }
    const CString start = AutorunValue(startProgram);
    CString text = "[AutoRun]\n";
    text += "open=" + start + "\n";
    // The icon is the first one, index 0, of the start program itself.
    text += "icon=" + start + ",0\n";
    text += "action=Start Menu\n";
    text += "label=" + AutorunValue(screen.driveLabel) + "\n";
    text += "ZUMO-EXE=%CURRENTDIR%\\" + AutorunValue(menuFolder) + "\\" + AutorunValue(menuProgram) + "\n";
    text += "ZUMO-PARAM=\n";
    text += "ZUMO-LABEL=" + AutorunValue(screen.headline) + "\n";
    text += "ZUMO-INFO1=" + AutorunValue(screen.line1) + "\n";
    text += "ZUMO-INFO2=" + AutorunValue(screen.line2) + "\n";
    text += "ZUMO-DELAY1=" + IntToString(screen.delay1) + "\n";
    text += "ZUMO-DELAY2=" + IntToString(screen.delay2) + "\n";
    text += "ZUMO-IMAGE=" + AutorunValue(image) + "\n";
    return text;
}

bool WriteAutorunInf(const CString& path, const UsbStartScreen& screen, const CString& startProgram,
                     const CString& menuFolder, const CString& menuProgram)
{
    if (!FileExists(path))
        return false;
    return WriteUnicodeTextFile(path, BuildAutorunText(screen, startProgram, menuFolder, menuProgram));
}

void WriteWebAutorunEntry(const CAppState& app, const CString& folder)
{
    CString source;
    CString target;
    BuildPath(app.m_strProgramFolder, "Autorun.inf", source);
    BuildPath(folder, "Autorun.inf", target);
    // The entry is added to the copy, so the default file in the program folder stays unchanged
    // for the next export.
    CopyFileOver(source, target);
    CString text;
    if (ReadTextFile(target, text)) {
        // The leading line break keeps the entry on a line of its own even when the default file
        // does not end with one.
        text += "\nZUMO-DOC=menu\\index.htm\n";
        WriteTextFile(target, text);
    }
    BuildPath(app.m_strProgramFolder, "Start.exe", source);
    BuildPath(folder, "Start.exe", target);
    CopyFileOver(source, target);
}
