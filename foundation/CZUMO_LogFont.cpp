#include "CZUMO_LogFont.h"

#include "Record.h"
#include "RecordWriter.h"

#include <algorithm>
#include <iterator>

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
    RecordWriter writer(record);
    WriteRecord(writer);
}

void CZUMO_LogFont::WriteRecord(RecordWriter& writer) const
{
    // "FONT=(face,height,width,...)": the face name, then each number as "%d" writes it.
    constexpr char16_t head[] = u"FONT=(";
    constexpr int headLength = static_cast<int>(std::size(head)) - 1;
    constexpr int numbers = 13;
    const int faceLength = FaceNameLength();
    char16_t* out = writer.Room(headLength + faceLength + numbers * (1 + RecordWriter::kDecimalRoom) + 2);
    out = std::copy_n(head, headLength, out);
    out = std::copy_n(m_lf.lfFaceName, faceLength, out);
    for (const LONG number : {m_lf.lfHeight, m_lf.lfWidth, m_lf.lfEscapement, m_lf.lfOrientation, m_lf.lfWeight}) {
        *out++ = u',';
        out = RecordWriter::PutDecimal(out, static_cast<int>(number));
    }
    for (const BYTE number : {m_lf.lfItalic, m_lf.lfUnderline, m_lf.lfStrikeOut, m_lf.lfCharSet, m_lf.lfOutPrecision,
                              m_lf.lfClipPrecision, m_lf.lfQuality, m_lf.lfPitchAndFamily}) {
        *out++ = u',';
        out = RecordWriter::PutByte(out, number);
    }
    *out++ = u')';
    *out++ = RECORD_SEPARATOR;
    writer.Advance(out);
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
