/*
 * Converts list files between ANSI bytes with CR LF and text with "\n" alone.
 */
#include "TextListFiles.h"

#include "foundation/FileHelpers.h"

#include "platform/core/AnsiCodePage.h"
#include "platform/core/FileSystem.h"

bool LoadTextFile(const CString& path, CString& text)
{
    text.Empty();
    QByteArray bytes;
    if (!zumo::fs::ReadFileBytes(path, bytes))
        return false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        // A last line without a line feed runs to the end of the file.
        if (end < 0)
            end = bytes.size();
        qsizetype first = start;
        qsizetype last = end;
        while (first < last && (bytes[first] == '\r' || bytes[first] == '\n'))
            ++first;
        while (last > first && (bytes[last - 1] == '\r' || bytes[last - 1] == '\n'))
            --last;
        text += zumo::cp1252::Decode(bytes.constData() + first, static_cast<int>(last - first));
        text += u'\n';
        // Empty lines are kept: "a\r\n\r\nb" loads as "a\n\nb\n".
        start = end + 1;
    }
    return true;
}

bool SaveTextFile(const CString& path, const CString& text)
{
    CString lines(text);
    // The text should hold "\n" alone, since a CR LF in it would become CR CR LF.
    lines.Replace("\n", "\r\n");
    return WriteFileReplacing(path, zumo::cp1252::Encode(lines));
}
