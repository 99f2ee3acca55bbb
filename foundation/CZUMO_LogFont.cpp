#include "CZUMO_LogFont.h"

#include "Record.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace {

// A FONT value is used only when it is longer than this and its ")" lies at least this far behind its "(".
constexpr int kShortestFontValue = 29;

} // namespace

void CZUMO_LogFont::SetDefaults()
{
    m_lf = LOGFONTW{};
    m_lf.lfHeight = -13;
    m_lf.lfWeight = FW_NORMAL;
    m_lf.lfCharSet = DEFAULT_CHARSET;
    SetFaceName("ARIAL");
}

void CZUMO_LogFont::SetFaceName(const CString& face)
{
    const int length = std::min(face.GetLength(), LF_FACESIZE - 1);
    for (int i = 0; i < LF_FACESIZE; ++i)
        m_lf.lfFaceName[i] = i < length ? face[i] : u'\0';
}

int CZUMO_LogFont::FaceNameLength() const
{
    const WCHAR* const face = m_lf.lfFaceName;
    return static_cast<int>(std::find(face, face + LF_FACESIZE, u'\0') - face);
}

CString CZUMO_LogFont::GetFaceName() const
{
    return CString(m_lf.lfFaceName, FaceNameLength());
}

void CZUMO_LogFont::WriteRecord(CString& record) const
{
    // "FONT=(face,height,width,...)": the face name, then each number as "%d" writes it; the numbers,
    // ")" and the separator are Latin-1 (an int takes at most 11 characters).
    static_assert(RECORD_SEPARATOR == u'\u00B6', "the separator is a Latin-1 character");
    char tail[13 * 12 + 2];
    char* p = tail;
    for (const int number :
         {int(m_lf.lfHeight), int(m_lf.lfWidth), int(m_lf.lfEscapement), int(m_lf.lfOrientation), int(m_lf.lfWeight),
          int(m_lf.lfItalic), int(m_lf.lfUnderline), int(m_lf.lfStrikeOut), int(m_lf.lfCharSet),
          int(m_lf.lfOutPrecision), int(m_lf.lfClipPrecision), int(m_lf.lfQuality), int(m_lf.lfPitchAndFamily)}) {
        *p++ = ',';
        p = std::to_chars(p, tail + sizeof tail, number).ptr;
    }
    *p++ = ')';
    *p++ = '\xB6';
    const std::string_view head("FONT=(");
    const std::string_view numbers(tail, static_cast<std::size_t>(p - tail));
    const int faceLength = FaceNameLength();
    // The whole entry in one step.
    char16_t* out = record.AppendRoom(static_cast<int>(head.size() + numbers.size()) + faceLength);
    out = CString::CopyLatin1(head, out);
    out = std::copy_n(m_lf.lfFaceName, faceLength, out);
    CString::CopyLatin1(numbers, out);
}

void CZUMO_LogFont::ReadRecord(const CString& record)
{
    SetDefaults();
    const CString value = GetRecordString(record, "FONT", CString());
    if (value.GetLength() <= kShortestFontValue)
        return;
    const int open = value.Find(u'(');
    if (open < 0)
        return;
    CString list = value.Mid(open + 1);
    if (list.Find(u')') < kShortestFontValue)
        return;

    CString face;
    if (TakeListToken(list, face))
        SetFaceName(face);

    LONG* const longs[] = {&m_lf.lfHeight, &m_lf.lfWidth, &m_lf.lfEscapement, &m_lf.lfOrientation, &m_lf.lfWeight};
    BYTE* const bytes[] = {&m_lf.lfItalic,       &m_lf.lfUnderline,     &m_lf.lfStrikeOut, &m_lf.lfCharSet,
                           &m_lf.lfOutPrecision, &m_lf.lfClipPrecision, &m_lf.lfQuality,   &m_lf.lfPitchAndFamily};
    int number = 0;
    for (LONG* field : longs)
        if (TakeListInt(list, number))
            *field = number;
    for (BYTE* field : bytes)
        if (TakeListInt(list, number))
            *field = static_cast<BYTE>(number & 0xFF);
}
