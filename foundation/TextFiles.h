// Text files: 8-bit text (one byte per character), UTF-16 and UTF-8 with byte-order mark, and the
// scrambled text format. Readers and writers report failure by their result; writers replace a file
// only once the new content is complete.
#pragma once

#include "platform/core/CString.h"

#include <QByteArray>

// 8-bit text, each byte the character of the same value; lines joined with "\r\n" (a last line
// without line end gets none). True when the text is not empty.
bool ReadTextFile(const CString& path, CString& text);
// Replaces every "\r\n" of the caller's text by "\n", then writes each character as one byte and
// each "\n" as CR LF. False, writing nothing, when a character lies above U+00FF.
bool WriteTextFile(const CString& path, CString& text);

// UTF-16 LE or UTF-8 by their byte-order marks, else 8-bit text of the ANSI code page; every line
// followed by "\r\n". The length of the text, 0 when the file cannot be opened.
int ReadUnicodeTextFile(const CString& path, CString& text);
// The same reading of bytes already in memory.
int UnicodeTextFromBytes(const QByteArray& bytes, CString& text);
// UTF-16 LE with byte-order mark; every "\n" written as CR LF.
bool WriteUnicodeTextFile(const CString& path, const CString& text);
// The bytes WriteUnicodeTextFile writes.
QByteArray UnicodeTextBytes(const CString& text);
// UTF-8 with byte-order mark; every "\n" written as CR LF.
bool WriteUtf8TextFile(const CString& path, const CString& text);

// The scrambled text format: the marker, then the text with every character above 31 XORed with a
// rolling value that starts at the key's start, grows by one per such character and returns to the
// start after passing the bound. Characters 0 to 31 stay as they are and do not advance the value.
constexpr const char* SCRAMBLED_TEXT_MARKER = "ZUMO-SCR-01-OMUZ";

struct ScrambledTextKey {
    int start = 0;
    int bound = 0;
};
// The built-in key of the format.
constexpr ScrambledTextKey DEFAULT_SCRAMBLED_TEXT_KEY{7, 29};
// The key every reader and writer of the format uses: the built-in one unless a setting replaced it.
ScrambledTextKey GetScrambledTextKey();
// Replaces the key; refused (false) unless 0 <= start <= bound <= 31, so that scrambled characters
// stay above 31.
bool SetScrambledTextKey(const ScrambledTextKey& key);
// Scrambles or unscrambles in place (the step is its own inverse).
void ScrambleTextChars(CString& text);

// Reads an 8-bit text file; a text beginning with the marker loses the marker and is unscrambled,
// any other text is returned as it is. True when the file was read.
bool ScrambledTextReader(const CString& path, CString& text);
// Writes the text in the scrambled format: the marker, then the scrambled text, through WriteTextFile
// (every line break as CR LF, one byte per character). False, writing nothing, when the file cannot be
// written or a character lies above U+00FF.
bool WriteScrambledTextFile(const CString& path, const CString& text);
