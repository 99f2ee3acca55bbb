/*
 * Joins paths, finds folders through environment variables, reads ANSI text and converts notice
 * texts. The functions share no state; both notice routines change characters through XorExcept.
 */
#include "OstrelFileHelpers.h"

#include "foundation/FileHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"

#include <QByteArray>
#include <QList>

namespace {

// XOR flips the same bits on every pass: 'A' (0x41) becomes '^' (0x5E), and a second pass makes it
// 'A' again.
void XorExcept(CString& text, WCHAR kept)
{
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text.GetAt(i);
        if (c != kept)
            text.SetAt(i, static_cast<WCHAR>(c ^ kNoticeScrambleValue));
    }
}

bool IsWritableFolder(const CString& folder)
{
    return _waccess(folder, 2) == 0;
}

} // namespace

CString BuildPath(const CString& folder, const CString& name)
{
    if (!folder.IsEmpty() && (folder.Right(1) == "\\" || folder.Right(1) == "/"))
        return folder + name;
    return folder + "\\" + name;
}

bool GetEnvironmentFolder(const CString& variable, CString& folder, CString& displayFolder)
{
    CString value;
    if (!GetEnvironmentVar(value, variable)) {
        folder.Empty();
        displayFolder.Empty();
        return false;
    }
    if (IsWritableFolder(value)) {
        folder = value;
        CString display;
        displayFolder = GetDisplayPath(value, display) && IsWritableFolder(display) ? display : value;
    }
    // A folder without write access still gives true, so the result alone does not tell that the
    // outputs were set.
    return true;
}

bool ReadTextLines(const CString& path, CString& text)
{
    CString unquoted = path;
    RemoveQuotes(unquoted);
    CFile file;
    if (!file.Open(unquoted, CFile::modeRead | CFile::shareDenyNone | CFile::typeText))
        return false;
    QByteArray bytes;
    try {
        bytes.resize(static_cast<qsizetype>(file.GetLength()));
        // Text mode can deliver fewer bytes than the file's length, so the buffer is cut to what
        // was read.
        bytes.resize(static_cast<qsizetype>(file.Read(bytes.data(), static_cast<UINT>(bytes.size()))));
    } catch (const CFileException&) {
        return false;
    }
    if (!bytes.isEmpty()) {
        QList<QByteArray> lines = bytes.split('\n');
        // "a\nb\n" splits into "a", "b" and an empty piece, which would otherwise add a third
        // line.
        if (bytes.endsWith('\n'))
            lines.removeLast();
        for (QByteArray& line : lines) {
            if (line.endsWith('\r'))
                line.chop(1);
            text += zumo::cp1252::Decode(line);
            text += "\r\n";
        }
    }
    return !text.IsEmpty();
}

void UnscrambleMessageText(CString& text)
{
    // The XOR comes first because "<BR>" is readable only afterwards.
    XorExcept(text, '"');
    text.Replace("<BR>", "\n");
}

void ScrambleDumpText(CString& text)
{
    CString body = text;
    XorExcept(body, '\'');
    // The length counts the body without its tags: five characters give "<1-0000000005>".
    text = CString::Formatted("<%s-%010d>", CString("1"), body.GetLength()) + body +
           CString::Formatted("</%s>", CString("1"));
}
