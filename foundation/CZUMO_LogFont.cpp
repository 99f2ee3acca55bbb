#include "CZUMO_LogFont.h"

#include "Record.h"
#include "RecordWriter.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    // Eight units at a time (the array holds whole steps): most names end in the first step.
    static_assert(LF_FACESIZE % 8 == 0);
    const __m128i zero = _mm_setzero_si128();
    for (int at = 0; at < LF_FACESIZE; at += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(face + at));
        if (const auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, zero))))
            return at + std::countr_zero(zeros) / 2;
    }
    return LF_FACESIZE;
#else
    return static_cast<int>(std::find(face, face + LF_FACESIZE, u'\0') - face);
#endif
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

namespace {

// The numbers of a font behind its face name, in their order in the entry.
using FontNumbers = std::array<int, 13>;

FontNumbers NumbersOf(const LOGFONTW& lf)
{
    return {static_cast<int>(lf.lfHeight),
            static_cast<int>(lf.lfWidth),
            static_cast<int>(lf.lfEscapement),
            static_cast<int>(lf.lfOrientation),
            static_cast<int>(lf.lfWeight),
            lf.lfItalic,
            lf.lfUnderline,
            lf.lfStrikeOut,
            lf.lfCharSet,
            lf.lfOutPrecision,
            lf.lfClipPrecision,
            lf.lfQuality,
            lf.lfPitchAndFamily};
}

// A font's whole entry: "FONT=(face,height,...,pitchandfamily)" and the separator. The last one
// made on a thread is kept with the font it was made for, compared byte for byte (units behind the
// face's zero included, so a font that differs only there makes its entry anew): the objects of a
// page mostly share their font, so a save copies most entries whole.
class FontEntry {
public:
    // `faceLength` gives the length of the face name; it is asked only when the entry is made.
    template <class FaceLength> const FontEntry& For(const LOGFONTW& lf, FaceLength faceLength)
    {
        static_assert(std::has_unique_object_representations_v<LOGFONTW>); // no padding to compare
        if (m_length > 0 && std::memcmp(&lf, &m_font, sizeof lf) == 0)
            return *this;
        m_font = lf;
        constexpr char16_t head[] = u"FONT=(";
        char16_t* out = CString::CopyUnits(head, static_cast<int>(std::size(head)) - 1, m_units);
        out = CString::CopyUnits(lf.lfFaceName, faceLength(), out);
        for (const int number : NumbersOf(lf)) {
            *out++ = u',';
            out = RecordWriter::PutDecimal(out, number); // the bytes (the 6th number on) are 0..255
        }
        *out++ = u')';
        *out++ = RECORD_SEPARATOR;
        m_length = static_cast<int>(out - m_units);
        return *this;
    }
    int Length() const { return m_length; }
    char16_t* CopyTo(char16_t* out) const { return CString::CopyUnits(m_units, m_length, out); }

private:
    static constexpr int kRoom = 6 + LF_FACESIZE + 13 * (1 + RecordWriter::kDecimalRoom) + 2;

    LOGFONTW m_font{};
    int m_length = 0; // none made yet
    char16_t m_units[kRoom];
};

} // namespace

void CZUMO_LogFont::WriteRecord(RecordWriter& writer) const
{
    // "FONT=(face,height,width,...)": the face name, then each number as "%d" writes it.
    static thread_local FontEntry last;
    const FontEntry& entry = last.For(m_lf, [this] { return FaceNameLength(); });
    writer.Advance(entry.CopyTo(writer.Room(entry.Length())));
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
