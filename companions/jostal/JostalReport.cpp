/*
 * Builds the end-of-run texts and the packed answer value. Message texts come from the manager's
 * current language table and pass through Fill, which puts in numbers, file names and paths as
 * plain data, so a message text is never used as a format string. No state is kept between calls.
 */
#include "companions/jostal/JostalReport.h"

#include "companions/jostal/JostalTexts.h"

namespace jostal {

namespace {

// Puts the arguments in place of the placeholders "%d" and "%s", in order; everything else of the
// text and of the arguments stays as it is.
CString Fill(const CString& text, const std::vector<CString>& arguments)
{
    // Arguments are appended whole and not scanned again, so a file called "a%s.txt" cannot use up
    // the argument meant for the next placeholder.
    CString result;
    std::size_t next = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const WCHAR c = text.GetAt(i);
        if (c == u'%' && i + 1 < text.GetLength() && (text.GetAt(i + 1) == u'd' || text.GetAt(i + 1) == u's')) {
            // A placeholder with no argument left disappears from the result; surplus arguments
            // are ignored.
            if (next < arguments.size())
                result += arguments[next];
            ++next;
            ++i;
            continue;
        }
        result += c;
    }
    return result;
}

CString Number(int value)
{
    CString text;
    text.Format("%d", value);
    return text;
}

CString Lookup(const companion::CMessageManager& messages, int number)
{
    // The result of the lookup is not checked: an unknown number leaves the text empty, and the
    // caller gets an empty line.
    CString text;
    messages.LookupMessageText(text, number);
    return text;
}

} // namespace

WPARAM MakeReadyWParam(int copiedFiles, bool errors)
{
    // Clamping keeps the count out of bit 15: 40000 files with errors give 0x7FFF | 0x8000 =
    // 0xFFFF, and -1 counts as 0.
    const int count = copiedFiles < 0 ? 0 : (copiedFiles > kReadyMaxCount ? kReadyMaxCount : copiedFiles);
    return static_cast<WPARAM>(count) | (errors ? kReadyErrorBit : 0);
}

CString FormatMessageNumber(const companion::CMessageManager& messages, int number, int value)
{
    return Fill(Lookup(messages, number), {Number(value)});
}

std::vector<CString> ErrorBlockLines(const companion::CMessageManager& messages, const std::vector<CFileRecord>& errors)
{
    std::vector<CString> lines;
    lines.push_back(Lookup(messages, kMsgErrorHead));
    lines.push_back(FormatMessageNumber(messages, kMsgErrorCount, static_cast<int>(errors.size())));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        const CFileRecord& record = errors[i];
        // Fill works by position, so message 12 must keep the order number, file name, source,
        // destination in both languages.
        lines.push_back(
            Fill(Lookup(messages, kMsgErrorLine), {Number(static_cast<int>(i)), record.m_strFileName,
                                                   record.m_strSourceFolder, record.m_strDestinationFolder}));
    }
    lines.push_back(Lookup(messages, kMsgErrorTail));
    return lines;
}

CString ClosingText(const companion::CMessageManager& messages, int copiedFiles, int errorCount,
                    const CString& skippedProgram)
{
    CString text = FormatMessageNumber(messages, kMsgCopyComplete, copiedFiles);
    text += errorCount > 0 ? FormatMessageNumber(messages, kMsgErrors, errorCount) : Lookup(messages, kMsgNoErrors);
    if (!skippedProgram.IsEmpty())
        text += Fill(Lookup(messages, kMsgRunSkipped), {skippedProgram});
    return text;
}

} // namespace jostal
