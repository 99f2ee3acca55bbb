#include "CMenuPage.h"

#include "CProject.h"

#include "foundation/CCrc32.h"
#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/CpuFeatures.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QSysInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

IMPLEMENT_DYNAMIC(CMenuPage, CObject)

namespace {

const char* const kPageTypes = "UNDEF,MAINPAGE,SUBPAGE,|UNDEF";
const char* const kHeaderSection = "APPLICATION";
const char* const kPlaceholder = "%CURRENTDIR%";
const char* const kPageExtension = ".MENU";
constexpr int kMaxSubmenus = 1000;

// The names and texts every save writes, made once.
struct SavedTexts {
    CString header{kHeaderSection};
    CString noteDeKey{"NOTE_DE"};
    CString noteDe{">>>>> Do not manually edit this file! <<<<<"};
    CString noteEnKey{"NOTE_EN"};
    CString noteEn{u">>>>> Achtung: diese Datei nicht manuell bearbeiten! <<<<<"};
    CString languageKey{"LANGUAGE"};
    CString placeholder{kPlaceholder};
    CString menu{"MENU"};
    CString window{"WINDOW"};
    CString desktop{"DESKTOP"};
    CString splash{"SPLASHSCREEN"};
    CString checksumKey{"OPTION1"};
};

const SavedTexts& Saved()
{
    static const SavedTexts texts;
    return texts;
}

CString Joined(const CString& folder, const CString& name)
{
    CString path;
    BuildPath(folder, name, path);
    return path;
}

// Whether the ASCII `word` stands in the text from `at` on (the caller keeps `at` within the text).
bool WordAt(QStringView text, qsizetype at, std::string_view word)
{
    if (at < 0 || at + static_cast<qsizetype>(word.size()) > text.size())
        return false;
    const QChar* p = text.data() + at;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (p[i].unicode() != static_cast<unsigned char>(word[i]))
            return false;
    return true;
}

bool StartsWith(QStringView text, std::string_view start)
{
    return WordAt(text, 0, start);
}

// The white space CString::Trim removes: space, tab, LF, VT, FF and CR.
bool IsTrimmedWhite(char16_t u)
{
    constexpr std::uint64_t kWhite = std::uint64_t{1} << u' ' | std::uint64_t{0x1F} << u'\t';
    return u <= u' ' && (kWhite >> u) & 1;
}

// The line ends ("\n") and "=" signs of 64 units of a text from `at` on, as bits (bit i for the
// unit at + i); the unit just past the end of the text counts as a line end, the units after it
// as neither.
struct WindowMarks {
    std::uint64_t lineEnds;
    std::uint64_t signs;
};

constexpr qsizetype kWindowUnits = 64;

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUMO_MARKS_AVX2 1

// The marks of 64 units that all stand in the text, 32 a step. The compiler inlines it into the line
// walk built for AVX2 (ChecksumOfLinesAvx2), its only caller.
__attribute__((target("avx2"))) WindowMarks MarksOfWholeWindowAvx2(const char16_t* units)
{
    const __m256i lineEnd = _mm256_set1_epi8('\n');
    const __m256i sign = _mm256_set1_epi8('=');
    WindowMarks marks{0, 0};
    for (unsigned half = 0; half < 64; half += 32) {
        // The low bytes, packed with saturation: a unit above U+00FF gives 0x00 or 0xFF, neither of
        // which is a line end or a sign. The pack works within each 128-bit lane: the permute puts
        // the 32 bytes in text order.
        const __m256i bytes = _mm256_permute4x64_epi64(
            _mm256_packus_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + half)),
                                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + half + 16))),
            0xD8);
        const auto ends = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, lineEnd)));
        const auto signs = static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(bytes, sign)));
        marks.lineEnds |= std::uint64_t{ends} << half;
        marks.signs |= std::uint64_t{signs} << half;
    }
    return marks;
}
#endif

WindowMarks MarksOfWindowPlain(const char16_t* at, const char16_t* textEnd)
{
    WindowMarks marks{0, 0};
    const qsizetype inText = std::min<qsizetype>(textEnd - at, kWindowUnits);
    for (qsizetype i = 0; i < inText; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (at[i] == u'\n')
            marks.lineEnds |= bit;
        else if (at[i] == u'=')
            marks.signs |= bit;
    }
    if (inText < kWindowUnits)
        marks.lineEnds |= std::uint64_t{1} << inText;
    return marks;
}

// The marks of the window from `at` on, in a text that ends at `textEnd`; kAvx2 only where
// zumo::cpu::CanUseAvx2 and CanUseBmi2 both say so. A window that goes past the end of the text
// takes the plain marks either way.
template <bool kAvx2>
[[gnu::always_inline]] inline WindowMarks MarksOfWindow(const char16_t* at, const char16_t* textEnd)
{
#ifdef ZUMO_MARKS_AVX2
    if constexpr (kAvx2)
        if (textEnd - at >= kWindowUnits)
            return MarksOfWholeWindowAvx2(at);
#endif
    return MarksOfWindowPlain(at, textEnd);
}

// Four code units as one word, the first one lowest.
constexpr std::uint64_t WordOf(const char16_t* units)
{
    return std::uint64_t{units[0]} | std::uint64_t{units[1]} << 16 | std::uint64_t{units[2]} << 32 |
           std::uint64_t{units[3]} << 48;
}

// WordOf, read in one load where the byte order allows.
std::uint64_t LoadWord(const char16_t* units)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        std::memcpy(&word, units, sizeof(word));
        return word;
    }
    return WordOf(units);
}

// A line of a text (split at LF, trimmed of the white space CString::Trim removes) counts for the
// page checksum, and with which part of it, by where it starts and by its "=" signs, met in order.
// A line counts
// - whole when it starts with "[", "NAME=", "NO=", "USER=", "DATE=", "WIDTH=", "HEIGHT=", "BGIMAGE=",
//   "BFRAMELESS=" or "POSITION=(", and with its first 25 units when it starts with "BGIMAGEFILE=";
// - else with the 9 units from its first "FUNC=", when it holds one;
// - else whole when its first "COLOR=(" stands before its 8th unit; not at all when it stands later;
// - else whole when it starts with "TYPE=";
// - else whole when its first "ENABLE=" stands before its 8th unit; not at all when it stands later;
// - else whole when it holds "LICENSE_EN=", "LICENSEFILE=", "PASSWORD_EN=" or "PASSWORD=".
// Every key ends at a sign, so only the keys that end with the four units before a sign are looked
// for there (see KeysByEnd); and a line starts with a key exactly when its first sign ends that key
// (no key holds "="). No key holds white space or "\n", so a key that ends at a sign of the line
// lies within the trimmed line.

// What a key of the rules means for its line.
enum class KeyMeaning : std::uint8_t {
    Whole,            // at the start: the line counts whole
    WholeParenthesis, // at the start, with "(" after its sign: the line counts whole
    Head,             // at the start: the line counts with its first 25 units
    Type,             // at the start: the line counts whole unless a COLOR=( says otherwise
    Func,             // anywhere: the line counts with the 9 units from the key on
    Color,            // anywhere, with "(" after its sign
    Enable,           // anywhere
    Access,           // anywhere
};

// A key (4 to 12 units), compared as words: its first four units, the next four and its last four,
// which overlap the others where its length is no multiple of four.
struct Key {
    KeyMeaning meaning;
    int length = 0;
    std::uint64_t first = 0;
    std::uint64_t middle = 0;
    std::uint64_t last = 0;

    constexpr Key(const char16_t* name, KeyMeaning keyMeaning) : meaning(keyMeaning)
    {
        while (name[length] != 0)
            ++length;
        first = WordOf(name);
        middle = length > 8 ? WordOf(name + 4) : first;
        last = WordOf(name + length - 4);
    }

    // Whether the key stands at `at`, where its last four units are known to stand (the caller keeps
    // its units within the text): a key of four units needs no more look.
    bool StandsAtItsEnd(const char16_t* at) const
    {
        return length == 4 || (LoadWord(at) == first && (length <= 8 || LoadWord(at + 4) == middle));
    }

    constexpr bool AtStart() const { return meaning <= KeyMeaning::Type; }
};

// The keys of the rules but "NO", the one shorter than four units.
constexpr Key kKeys[] = {
    {u"NAME", KeyMeaning::Whole},         {u"USER", KeyMeaning::Whole},
    {u"DATE", KeyMeaning::Whole},         {u"WIDTH", KeyMeaning::Whole},
    {u"HEIGHT", KeyMeaning::Whole},       {u"BGIMAGE", KeyMeaning::Whole},
    {u"BFRAMELESS", KeyMeaning::Whole},   {u"POSITION", KeyMeaning::WholeParenthesis},
    {u"BGIMAGEFILE", KeyMeaning::Head},   {u"TYPE", KeyMeaning::Type},
    {u"FUNC", KeyMeaning::Func},          {u"COLOR", KeyMeaning::Color},
    {u"ENABLE", KeyMeaning::Enable},      {u"LICENSE_EN", KeyMeaning::Access},
    {u"LICENSEFILE", KeyMeaning::Access}, {u"PASSWORD_EN", KeyMeaning::Access},
    {u"PASSWORD", KeyMeaning::Access},
};

// The keys by their last four units, one at the start of a line and one anywhere at most for each
// such word: a table in which each word has a slot of its own, picked by a multiplication.
class KeysByEnd {
public:
    struct Slot {
        int startLength = 0; // the length of atStart, or 0
        const Key* atStart = nullptr;
        const Key* anywhere = nullptr;
    };

    constexpr KeysByEnd() : m_factor(FactorWithoutClashes())
    {
        for (const Key& key : kKeys) {
            const std::size_t index = SlotOf(key.last, m_factor);
            Slot& slot = m_slots[index];
            const Key*& place = key.AtStart() ? slot.atStart : slot.anywhere;
            m_valid = m_valid && place == nullptr;
            place = &key;
            m_lasts[index] = key.last;
            if (key.AtStart())
                slot.startLength = key.length;
        }
    }

    // False when two keys would take the same place.
    constexpr bool Valid() const { return m_valid; }

    // The slot of the keys that end with the four units `last`, or null.
    const Slot* Find(std::uint64_t last) const
    {
        const std::size_t index = SlotOf(last, m_factor);
        return m_lasts[index] == last ? &m_slots[index] : nullptr;
    }

private:
    static constexpr int kSlotBits = 6;

    static constexpr std::size_t SlotOf(std::uint64_t last, std::uint64_t factor)
    {
        return static_cast<std::size_t>((last * factor) >> (64 - kSlotBits));
    }

    // The first factor of a fixed odd sequence that gives different words different slots.
    static constexpr std::uint64_t FactorWithoutClashes()
    {
        for (std::uint64_t factor = 0x9E3779B97F4A7C15u;; factor += 0x632BE59BD9B4E01Au) {
            bool clash = false;
            for (const Key& a : kKeys)
                for (const Key& b : kKeys)
                    clash = clash || (a.last != b.last && SlotOf(a.last, factor) == SlotOf(b.last, factor));
            if (!clash)
                return factor;
        }
    }

    std::uint64_t m_factor;
    bool m_valid = true;
    // The words of the slots, apart so that the look-up of a word that ends no key reads only them.
    // An empty slot's word is 0: four NUL units of a text find it, and it holds no key.
    std::uint64_t m_lasts[std::size_t{1} << kSlotBits] = {};
    Slot m_slots[std::size_t{1} << kSlotBits] = {};
};

constexpr KeysByEnd kKeysByEnd;
static_assert(kKeysByEnd.Valid());

#ifdef ZUMO_MARKS_AVX2
// Copies 32 code units in two 256-bit steps; inlined into the line walk built for AVX2 only.
__attribute__((target("avx2"))) inline void Copy32UnitsAvx2(char16_t* to, const char16_t* from)
{
    const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
    const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 16));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to), first);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 16), second);
}
#endif

// Copies 32 code units, in 256-bit steps where kAvx2 (as for MarksOfWindow); a copy of a known
// size takes no call.
template <bool kAvx2> [[gnu::always_inline]] inline void Copy32Units(char16_t* to, const char16_t* from)
{
#ifdef ZUMO_MARKS_AVX2
    if constexpr (kAvx2) {
        Copy32UnitsAvx2(to, from);
        return;
    }
#endif
    std::memcpy(to, from, 32 * sizeof(char16_t));
}

// The counted parts of a text, gathered so that the CRC takes them in long runs, as if joined.
class CountedParts {
public:
    // `textEnd` ends the text the part stands in; kAvx2 as for MarksOfWindow.
    template <bool kAvx2> void Add(QStringView part, const char16_t* textEnd)
    {
        const auto size = static_cast<std::size_t>(part.size());
        if (m_used + size > kCapacity && !FlushFor(part)) // the rare case kept out of the line walk
            return;
        const char16_t* from = part.utf16();
        // A short part is copied in one step of kCopy units where the text goes on far enough; the
        // units copied past it are overwritten by the next part or not taken.
        if (size <= kCopy && textEnd - from >= static_cast<std::ptrdiff_t>(kCopy))
            Copy32Units<kAvx2>(m_units + m_used, from);
        else
            std::copy_n(from, size, m_units + m_used);
        m_used += size;
    }

    DWORD Crc()
    {
        Flush();
        return CCrc32::Finish(m_reg);
    }

private:
    static constexpr std::size_t kCapacity = 2048;
    static constexpr std::size_t kCopy = 32; // as Copy32Units copies

    // Makes room for a part that does not fit; false when the part was too long to gather and went
    // to the CRC at once.
    [[gnu::noinline]] bool FlushFor(QStringView part)
    {
        Flush();
        if (static_cast<std::size_t>(part.size()) <= kCapacity)
            return true;
        m_reg = Table().Update(m_reg, part.utf16(), static_cast<std::size_t>(part.size()));
        return false;
    }

    void Flush()
    {
        m_reg = Table().Update(m_reg, m_units, m_used);
        m_used = 0;
    }

    // The CRC's table, filled once.
    static const CCrc32& Table()
    {
        static const CCrc32 crc;
        return crc;
    }

    DWORD m_reg = CCrc32::kStart;
    std::size_t m_used = 0;
    char16_t m_units[kCapacity + kCopy];
};

// The length of a text with its lines (split at LF) joined by CR LF, as ReadUnicodeTextFile gives
// it: a line's CR before its LF is dropped, and every line gets a CR LF. It is never below the
// text's own length.
qsizetype JoinedLength(QStringView text)
{
    qsizetype length = 0;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = text.indexOf(u'\n', start);
        const bool lineEnd = end >= 0;
        if (!lineEnd)
            end = text.size();
        length += end - start + 2 - (lineEnd && end > start && text.at(end - 1) == u'\r' ? 1 : 0);
        start = end + 1;
    }
    return length;
}

// A part of a line that goes on to the line's trimmed end.
constexpr qsizetype kWholeLine = std::numeric_limits<qsizetype>::max();

// The part of a line from `from` on that counts, of `most` units at most, trimmed at its end (the
// line's `end`).
bool TrimmedPart(const char16_t* line, qsizetype end, qsizetype from, qsizetype most, QStringView& part)
{
    qsizetype last = end;
    while (last > from && IsTrimmedWhite(line[last - 1]))
        --last;
    part = QStringView(line + from, std::min(last - from, most));
    return true;
}

// What was found in a line so far, when no sign has decided it yet.
enum LineFinding : unsigned {
    kType = 1u << 0, // starts with "TYPE="
    kColorNear = 1u << 1,
    kColorFar = 1u << 2,
    kEnableNear = 1u << 3,
    kEnableFar = 1u << 4,
    kAccess = 1u << 5, // holds one of the access keys
    kFunc = 1u << 6,   // holds "FUNC=", which decides the line
    kColor = kColorNear | kColorFar,
    kEnable = kEnableNear | kEnableFar,
};

// `found` with what the key of `slot` that may stand anywhere, if any, makes of the sign at `at` of
// a line whose trimmed part starts at `first` and ends before `end`; a FUNC= there gives kFunc and
// the line's counted part.
[[gnu::always_inline]] inline unsigned WithKeyAnywhere(unsigned found, const KeysByEnd::Slot& slot,
                                                       const char16_t* line, qsizetype first, qsizetype end,
                                                       qsizetype at, QStringView& part)
{
    const Key* key = slot.anywhere;
    const qsizetype keyStart = key != nullptr ? at - key->length : -1;
    if (keyStart < first || !key->StandsAtItsEnd(line + keyStart))
        return found;
    switch (key->meaning) {
    case KeyMeaning::Func:
        return TrimmedPart(line, end, keyStart, 9, part) ? found | kFunc : found;
    case KeyMeaning::Color:
        if (!(found & kColor) && at + 1 < end && line[at + 1] == u'(')
            found |= keyStart - first < 7 ? kColorNear : kColorFar;
        return found;
    case KeyMeaning::Enable:
        if (!(found & kEnable))
            found |= keyStart - first < 7 ? kEnableNear : kEnableFar;
        return found;
    default:
        return found | kAccess;
    }
}

// The part of the line at `line`, which ends before its unit `end` (one or more units), that counts for the checksum
// (see the rules above kKeys), trimmed; false when the line does not count. The line's signs are the bits of `signs`,
// bit i of word w for the unit 64 * w + i of the line; `words` of them. kPlainStart: the line starts with no white
// space, as most do (its trimmed part starts with it).
template <bool kPlainStart>
[[gnu::always_inline]] inline bool CountedPart(const char16_t* line, qsizetype end, const std::uint64_t* signs,
                                               qsizetype words, QStringView& part)
{
    qsizetype first = 0; // the trimmed line's first unit
    if constexpr (!kPlainStart) {
        while (first < end && IsTrimmedWhite(line[first]))
            ++first;
        if (first == end)
            return false;
    }
    if (line[first] == u'[')
        return TrimmedPart(line, end, first, kWholeLine, part);
    qsizetype word = 0;
    while (signs[word] == 0)
        if (++word == words)
            return false;
    unsigned found = 0;

    // The line's first sign: the only one that can end a key at its start.
    std::uint64_t rest = signs[word];
    {
        const qsizetype at = word * kWindowUnits + std::countr_zero(rest);
        const qsizetype before = at - first; // the units of the trimmed line before the sign
        if (before < 4) {
            if (before == 2 && line[first] == u'N' && line[first + 1] == u'O')
                return TrimmedPart(line, end, first, kWholeLine, part);
        } else if (const KeysByEnd::Slot* slot = kKeysByEnd.Find(LoadWord(line + at - 4))) {
            if (const Key* key = slot->atStart; before == slot->startLength && key->StandsAtItsEnd(line + first)) {
                switch (key->meaning) {
                case KeyMeaning::Whole:
                    return TrimmedPart(line, end, first, kWholeLine, part);
                case KeyMeaning::WholeParenthesis:
                    if (at + 1 < end && line[at + 1] == u'(')
                        return TrimmedPart(line, end, first, kWholeLine, part);
                    break;
                case KeyMeaning::Head:
                    return TrimmedPart(line, end, first, 25, part);
                default:
                    found |= kType;
                    break;
                }
            }
            found = WithKeyAnywhere(found, *slot, line, first, end, at, part);
            if (found & kFunc)
                return true;
        }
        rest &= rest - 1;
    }
    // The other signs, in order.
    for (;;) {
        for (; rest != 0; rest &= rest - 1) {
            const qsizetype at = word * kWindowUnits + std::countr_zero(rest);
            if (at - first < 4)
                continue;
            if (const KeysByEnd::Slot* slot = kKeysByEnd.Find(LoadWord(line + at - 4))) {
                found = WithKeyAnywhere(found, *slot, line, first, end, at, part);
                if (found & kFunc)
                    return true;
            }
        }
        if (++word == words)
            break;
        rest = signs[word];
    }
    if (found == 0)
        return false;
    const bool counts = (found & kColor)    ? (found & kColorNear) != 0
                        : (found & kType)   ? true
                        : (found & kEnable) ? (found & kEnableNear) != 0
                                            : (found & kAccess) != 0;
    return counts && TrimmedPart(line, end, first, kWholeLine, part);
}

// The signs of a line of 64 units or more, a word a window: the first kInPlace words need no
// allocation, which covers the lines a page writes (a button's link line is some 160 units).
class LongLineSigns {
public:
    void Start(std::uint64_t signs)
    {
        m_words[0] = signs;
        m_count = 1;
        m_more.clear();
    }

    void Add(std::uint64_t signs)
    {
        if (m_count < kInPlace)
            m_words[m_count++] = signs;
        else
            AddMore(signs);
    }

    const std::uint64_t* Words() const { return m_count <= kInPlace ? m_words : m_more.data(); }
    qsizetype Count() const { return static_cast<qsizetype>(m_count); }

private:
    static constexpr std::size_t kInPlace = 16;

    [[gnu::noinline]] void AddMore(std::uint64_t signs)
    {
        if (m_more.empty())
            m_more.assign(m_words, m_words + kInPlace);
        m_more.push_back(signs);
        ++m_count;
    }

    std::uint64_t m_words[kInPlace];
    std::size_t m_count = 0;
    std::vector<std::uint64_t> m_more; // all words, once there are more than kInPlace
};

// The checksum over the lines of a text (see the rules above kKeys). The text is marked 64 units a
// window from the start of a line; the lines that end within it are taken from the marks, and the
// window is marked anew from the first line that does not. A line that no window holds is marked
// on to its end. The counted parts go to the CRC as they are found, as if joined.
template <bool kAvx2> [[gnu::always_inline]] inline CString ChecksumOfLinesWith(QStringView all)
{
    CountedParts counted;
    const char16_t* const textEnd = all.utf16() + all.size();
    LongLineSigns longLine;
    QStringView part;
    for (const char16_t* line = all.utf16();;) {
        const WindowMarks marks = MarksOfWindow<kAvx2>(line, textEnd);
        const char16_t* lineEnd = line;
        if (marks.lineEnds == 0) {
            longLine.Start(marks.signs);
            for (lineEnd += kWindowUnits;; lineEnd += kWindowUnits) {
                const WindowMarks more = MarksOfWindow<kAvx2>(lineEnd, textEnd);
                if (more.lineEnds != 0) {
                    const int length = std::countr_zero(more.lineEnds);
                    longLine.Add(more.signs & ((std::uint64_t{1} << length) - 1));
                    lineEnd += length;
                    break;
                }
                longLine.Add(more.signs);
            }
            if (CountedPart<false>(line, lineEnd - line, longLine.Words(), longLine.Count(), part))
                counted.Add<kAvx2>(part, textEnd);
        } else {
            // The lines that end within the window; the last one ends at the end of the text.
            std::uint64_t lineEnds = marks.lineEnds; // the marks from `line` on
            std::uint64_t signs = marks.signs;
            for (;;) {
                const int length = std::countr_zero(lineEnds);
                const std::uint64_t lineSigns = signs & ((std::uint64_t{1} << length) - 1);
                lineEnd = line + length;
                if (length > 0 && (IsTrimmedWhite(*line) ? CountedPart<false>(line, length, &lineSigns, 1, part)
                                                         : CountedPart<true>(line, length, &lineSigns, 1, part)))
                    counted.Add<kAvx2>(part, textEnd);
                lineEnds = lineEnds >> length >> 1;
                if (lineEnds == 0)
                    break;
                signs = signs >> length >> 1;
                line = lineEnd + 1;
            }
        }
        if (lineEnd >= textEnd)
            break;
        line = lineEnd + 1;
    }
    CString checksum;
    checksum.Format("%010u", static_cast<unsigned int>(counted.Crc()));
    return checksum;
}

#ifdef ZUMO_MARKS_AVX2
// The whole line walk built for AVX2, so that the window marks are inlined into it, and for BMI2,
// whose shifts and masks by a line's length take one instruction each.
__attribute__((target("avx2,bmi,bmi2"), flatten)) CString ChecksumOfLinesAvx2(QStringView all)
{
    return ChecksumOfLinesWith<true>(all);
}
#endif

CString ChecksumOfLines(QStringView all)
{
#ifdef ZUMO_MARKS_AVX2
    if (zumo::cpu::CanUseAvx2() && zumo::cpu::CanUseBmi2())
        return ChecksumOfLinesAvx2(all);
#endif
    return ChecksumOfLinesWith<false>(all);
}

} // namespace

bool PageTextChecksum(CString& checksum, const CString& text)
{
    checksum.Empty();
    if (text.GetLength() <= 100)
        return false;
    checksum = ChecksumOfLines(text.toQString());
    return true;
}

bool PageBytesChecksum(CString& checksum, const QByteArray& bytes)
{
    checksum.Empty();
    // UTF-16LE with its mark is looked at in place; other encodings are decoded first.
    if (bytes.startsWith("\xFF\xFE") && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const QStringView text(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        if (text.size() <= 100 && JoinedLength(text) <= 100)
            return false;
        checksum = ChecksumOfLines(text);
        return true;
    }
    CString text;
    return UnicodeTextFromBytes(bytes, text) > 0 && PageTextChecksum(checksum, text);
}

bool PageChecksum(CString& checksum, const CString& path)
{
    checksum.Empty();
    QByteArray bytes;
    return zumo::fs::ReadFileBytes(path, bytes) && PageBytesChecksum(checksum, bytes);
}

CMenuPage::CMenuPage()
{
    m_PageType.Parse(kPageTypes);
    m_PageType.SetIndex(0);
    m_strInternet = m_Profile.GetInternet();
}

void CMenuPage::Reset()
{
    m_strName.Empty();
    m_strProjectFolder.Empty();
    m_PageType.SetIndex(0);
    m_ObjManager.Reset();
    m_nWidth = 620;
    m_nHeight = 450;
    m_strTitle.Empty();
    m_bBgImage = false;
    m_strBgImageFile.Empty();
    m_bFrameless = false;
    m_crBgColor = RGB(192, 192, 192);
    // A page object is reused for the next project's page: nothing of the old page may stay.
    m_strIconFile.Empty();
    m_bBgSound = false;
    m_strBgSoundFile.Empty();
    m_bBgSoundRepeat = false;
    m_bDesktopEnable = false;
    m_crDesktopBgColor = RGB(224, 224, 224);
    m_bSplashEnable = false;
    m_strSplashImageFile.Empty();
    m_bAutoClose = false;
    m_nDuration = 5;
    m_bChecksumOk = false;
    m_strSubmenuList.Empty();
    m_bNewPage = false;
}

bool CMenuPage::IsMainPage() const
{
    return m_PageType.GetCurrentName() == "MAINPAGE";
}

bool CMenuPage::IsUndefined() const
{
    return m_PageType.GetCurrentName() == "UNDEF";
}

bool CMenuPage::Create(const CString& projectFolder, const CString& subFolder, const CString& headerName,
                       const CString& headerVersion, const CString& language, const CString& pageName, bool startPage)
{
    Reset();
    if (startPage) {
        m_strName = "START";
        m_PageType.SetName("MAINPAGE");
    } else {
        m_strName = pageName;
        m_PageType.SetName("SUBPAGE");
        m_bNewPage = true;
    }
    if (m_strName.IsEmpty() || !CProject::IsSafeFileName(m_strName) || !FileExists(projectFolder))
        return false;
    m_ObjManager.m_bObjectsLoaded = true; // a new page has no objects to read
    m_strProjectFolder = projectFolder;
    m_strLanguage = language;
    SetFileFolder(subFolder);
    return CreatePageFile(headerName, headerVersion) && Save();
}

void CMenuPage::SetFileFolder(const CString& subFolder)
{
    m_strPageFolder = Joined(m_strProjectFolder, subFolder);
}

bool CMenuPage::CreatePageFile(const CString& headerName, const CString& headerVersion)
{
    // The name comes from the page file too: it must not lead out of the page folder.
    if (!CProject::IsSafeFileName(m_strName))
        return false;
    const CString path = Joined(m_strPageFolder, m_strName + kPageExtension);
    m_Profile.SetUnicode(true);
    m_Profile.SetHeader(headerVersion, m_strInternet, CString());
    if (!m_Profile.Create(path, headerName) || !m_Profile.RenewFile())
        return false;
    const SavedTexts& texts = Saved();
    if (!m_Profile.WriteString(texts.header, texts.noteDeKey, texts.noteDe) ||
        !m_Profile.WriteString(texts.header, texts.noteEnKey, texts.noteEn) ||
        !m_Profile.WriteString(texts.header, texts.languageKey, m_strLanguage))
        return false;
    // An empty folder would turn every placeholder into nothing: the placeholder then stands for itself.
    m_Profile.SetPathPlaceholder(m_strProjectFolder.IsEmpty() ? texts.placeholder : m_strProjectFolder,
                                 texts.placeholder);
    return m_Profile.IsSaving() || FileExists(path);
}

bool CMenuPage::Save()
{
    if (IsUndefined() || m_strName.IsEmpty())
        return false;
    // A page read without its objects (its own sections only) keeps the objects of its file: they are
    // read into a manager of their own before the file is written anew.
    std::unique_ptr<CObjManager> fileObjects;
    if (!m_ObjManager.m_bObjectsLoaded) {
        fileObjects = std::make_unique<CObjManager>();
        fileObjects->m_strProjectFolder = m_strProjectFolder;
        if (m_Profile.IsOpen())
            fileObjects->LoadObjects(m_Profile);
    }
    CObjManager& objects = fileObjects ? *fileObjects : m_ObjManager;
    // The page is written whole at the end, or not at all.
    CProfile::Saving saving(m_Profile);
    if (!CreatePageFile(m_Profile.GetName(), m_Profile.GetVersion()))
        return false;

    const SavedTexts& texts = Saved();
    CString record;
    WriteNameRecord(record);
    bool ok = m_Profile.WriteSection(texts.menu, record);
    WriteWindowRecord(record);
    ok = m_Profile.WriteSection(texts.window, record) && ok;
    if (IsMainPage()) {
        WriteDesktopRecord(record);
        ok = m_Profile.WriteSection(texts.desktop, record) && ok;
        WriteSplashRecord(record);
        ok = m_Profile.WriteSection(texts.splash, record) && ok;
    }
    ok = objects.SaveObjects(m_Profile) && ok;
    ok = objects.m_AccessControl.Save(m_Profile) && ok;

    if (IsMainPage()) {
        CString rest = m_strSubmenuList;
        CString name;
        for (int i = 0; i < kMaxSubmenus; ++i) {
            SplitAtSeparator(name, rest, "|");
            if (name.IsEmpty())
                break;
            CString key;
            key.Format("SUBMENU-%03d", i);
            ok = m_Profile.WriteString("SUBMENUS", key, name) && ok;
        }
    }

    CString checksum;
    QByteArray bytes;
    const bool summed = m_Profile.ReadFileBytes(bytes) && PageBytesChecksum(checksum, bytes);
    bytes.clear(); // the save's own bytes: let go before the next write, which would copy them otherwise
    if (summed)
        ok = m_Profile.WriteString(texts.menu, texts.checksumKey, checksum) && ok;
    return ok && m_Profile.EndSave();
}

bool CMenuPage::Load(const CString& path, const CString& projectFolder, CFileArchive* archive)
{
    m_bFromArchive = false;
    const CString file = path.IsEmpty() ? GetFilePath() : path;
    if (!archive && (file.IsEmpty() || !FileExists(file)))
        return false;

    CString entryText;
    if (archive) {
        CString name;
        GetFileNamePart(file, name);
        archive->GetEntryText(name, entryText);
    }
    Reset();
    m_strProjectFolder = projectFolder;
    if (!entryText.IsEmpty())
        m_bFromArchive = m_Profile.OpenMemory(entryText);
    if (!m_bFromArchive && (file.IsEmpty() || !m_Profile.Open(file)))
        return false;
    m_Profile.SetPathPlaceholder(projectFolder.IsEmpty() ? CString(kPlaceholder) : projectFolder, kPlaceholder);

    CString language;
    m_Profile.GetString(kHeaderSection, "LANGUAGE", language, CString());
    if (!language.IsEmpty())
        m_strLanguage = language;

    CString keys;
    AddRecordKey(keys, "NAME");
    AddRecordKey(keys, "PAGETYPE");
    CString record;
    m_Profile.ReadSection("MENU", keys, record);
    ReadNameRecord(record);
    // A start page file without PAGETYPE is still the start page: saving keeps its start page sections.
    if (m_PageType.GetCurrentName().IsEmpty() && m_strName.CompareNoCase(CString("START")) == 0)
        m_PageType.SetName("MAINPAGE");
    m_Profile.ReadSection("WINDOW", GetWindowKeyList(), record);
    ReadWindowRecord(record);
    keys.Empty();
    AddRecordKey(keys, "ENABLE");
    AddRecordKey(keys, "BGCOLOR");
    m_Profile.ReadSection("DESKTOP", keys, record);
    ReadDesktopRecord(record);
    m_Profile.ReadSection("SPLASHSCREEN", GetSplashKeyList(), record);
    ReadSplashRecord(record);
    if (m_bSplashEnable && m_strSplashImageFile.IsEmpty())
        m_bSplashEnable = false;

    // Every submenu key, read in one look-up.
    std::vector<QString> submenuKeys;
    submenuKeys.reserve(kMaxSubmenus);
    for (int i = 0; i < kMaxSubmenus; ++i)
        submenuKeys.push_back(QString::asprintf("SUBMENU-%03d", i));
    const std::vector<QStringView> keyViews(submenuKeys.begin(), submenuKeys.end());
    std::vector<CString> names;
    m_Profile.ReadValues("SUBMENUS", keyViews, names);
    m_strSubmenuList.Empty();
    for (const CString& name : names)
        if (!name.IsEmpty())
            m_strSubmenuList += name + "|";

    if (m_bFromArchive) {
        m_bChecksumOk = true;
    } else {
        CString stored;
        CString computed;
        m_Profile.GetString("MENU", "OPTION1", stored, CString());
        m_bChecksumOk = PageChecksum(computed, GetFilePath()) && !stored.IsEmpty() && stored == computed;
    }
    return true;
}

void CMenuPage::WriteNameRecord(CString& record) const
{
    RecordWriter writer(record);
    writer.String(u"NAME", m_strName);
    writer.String(u"PAGETYPE", m_PageType.GetCurrentName());
}

void CMenuPage::ReadNameRecord(const CString& record)
{
    m_strName = GetRecordString(record, "NAME", CString());
    // Saving asks for the exact name: the stored one counts without surrounding blanks or letter case.
    CString type = GetRecordString(record, "PAGETYPE", "MAINPAGE");
    type.Trim();
    for (const char* known : {"UNDEF", "MAINPAGE", "SUBPAGE"})
        if (type.CompareNoCase(CString(known)) == 0)
            type = known;
    m_PageType.SetName(type);
}

void CMenuPage::WriteWindowRecord(CString& record) const
{
    // The keys, the numbers and the three file names, with the title: the room for all of them at once.
    record.Truncate(0);
    record.Preallocate(256 + m_strTitle.GetLength() + m_strBgImageFile.GetLength() + m_strIconFile.GetLength() +
                       m_strBgSoundFile.GetLength());
    RecordWriter writer(record);
    writer.Int(u"WIDTH", m_nWidth);
    writer.Int(u"HEIGHT", m_nHeight);
    writer.String(u"TITLE", m_strTitle);
    writer.Bool(u"BGIMAGE", m_bBgImage);
    writer.String(u"BGIMAGEFILE", m_strBgImageFile);
    writer.Bool(u"BFRAMELESS", m_bFrameless);
    writer.Color(u"BGCOLOR", m_crBgColor);
    writer.String(u"ICONFILE", m_strIconFile);
    writer.Bool(u"BBGSOUND", m_bBgSound);
    writer.String(u"BGSOUNDFILE", m_strBgSoundFile);
    writer.Bool(u"BGSOUNDREPEAT", m_bBgSoundRepeat);
}

void CMenuPage::ReadWindowRecord(const CString& record)
{
    m_nWidth = GetRecordInt(record, "WIDTH", 620);
    m_nHeight = GetRecordInt(record, "HEIGHT", 450);
    m_strTitle = GetRecordString(record, "TITLE", "MENU");
    m_bBgImage = GetRecordBool(record, "BGIMAGE", false);
    m_strBgImageFile = GetRecordString(record, "BGIMAGEFILE", CString());
    m_bFrameless = GetRecordBool(record, "BFRAMELESS", false);
    m_crBgColor = GetRecordColor(record, "BGCOLOR", RGB(192, 192, 192));
    m_strIconFile = GetRecordString(record, "ICONFILE", CString());
    m_bBgSound = GetRecordBool(record, "BBGSOUND", false);
    m_strBgSoundFile = GetRecordString(record, "BGSOUNDFILE", CString());
    m_bBgSoundRepeat = GetRecordBool(record, "BGSOUNDREPEAT", false);
}

void CMenuPage::WriteDesktopRecord(CString& record) const
{
    record.Truncate(0); // keeps the room
    RecordWriter writer(record);
    writer.Bool(u"ENABLE", m_bDesktopEnable);
    writer.Color(u"BGCOLOR", m_crDesktopBgColor);
}

void CMenuPage::ReadDesktopRecord(const CString& record)
{
    m_bDesktopEnable = GetRecordBool(record, "ENABLE", false);
    m_crDesktopBgColor = GetRecordColor(record, "BGCOLOR", RGB(224, 224, 224));
}

void CMenuPage::WriteSplashRecord(CString& record) const
{
    record.Truncate(0); // keeps the room
    RecordWriter writer(record);
    writer.Bool(u"ENABLE", m_bSplashEnable);
    writer.String(u"BGIMAGEFILE", m_strSplashImageFile);
    writer.Bool(u"AUTOCLOSE", m_bAutoClose);
    writer.Int(u"DURATION", m_nDuration);
}

void CMenuPage::ReadSplashRecord(const CString& record)
{
    m_bSplashEnable = GetRecordBool(record, "ENABLE", false);
    m_strSplashImageFile = GetRecordString(record, "BGIMAGEFILE", CString());
    m_bAutoClose = GetRecordBool(record, "AUTOCLOSE", false);
    m_nDuration = GetRecordInt(record, "DURATION", 5);
}

CString CMenuPage::GetWindowKeyList()
{
    CString keys;
    for (const char* key : {"WIDTH", "HEIGHT", "TITLE", "BGIMAGE", "BGIMAGEFILE", "BFRAMELESS", "BGCOLOR", "ICONFILE",
                            "BBGSOUND", "BGSOUNDFILE", "BGSOUNDREPEAT"})
        AddRecordKey(keys, key);
    return keys;
}

CString CMenuPage::GetSplashKeyList()
{
    CString keys;
    for (const char* key : {"ENABLE", "BGIMAGEFILE", "AUTOCLOSE", "DURATION"})
        AddRecordKey(keys, key);
    return keys;
}

void CMenuPage::SetBackgroundImage(const CString& file)
{
    if (file.IsEmpty())
        return;
    m_bBgImage = true;
    m_strBgImageFile = file;
}

void CMenuPage::SetBackgroundSound(const CString& file, bool repeat)
{
    m_bBgSound = true;
    m_strBgSoundFile = file;
    m_bBgSoundRepeat = repeat;
}

bool CMenuPage::CopyFileToProject(CString& path, const CString& subFolder)
{
    if (path.IsEmpty() || StartsWith(path.toQString(), kPlaceholder) ||
        zumo::path::IsInsideFolder(path, m_strProjectFolder))
        return true;
    const CString target = subFolder.IsEmpty() ? m_strProjectFolder : Joined(m_strProjectFolder, subFolder);
    if (!FileExists(target))
        CreateFolderPath(target);
    // A different file of the same name in the folder stays: the copy takes a free name.
    const CString copy = CopyTargetFor(path, target);
    if (!copy.IsEmpty() && (FileExists(copy) || CopyFileOver(path, copy))) {
        path = copy;
        return true;
    }
    if (m_pMessageManager)
        m_pMessageManager->ShowErrorArg("FILE", 5, zumo::path::ToSlashes(path));
    return false;
}

void CMenuPage::CopyResourcesToProject()
{
    for (CString* file : {&m_strBgImageFile, &m_strSplashImageFile, &m_strIconFile, &m_strBgSoundFile})
        CopyFileToProject(*file, "RESOURCE");
}

bool CMenuPage::MakeCurrentDirPath(CString& path) const
{
    const int length = zumo::path::FolderPrefixLength(path, m_strProjectFolder);
    if (length < 0)
        return false;
    CString rest = path.Mid(length);
    while (!rest.IsEmpty() && zumo::path::IsSeparator(rest[0]))
        rest = rest.Mid(1);
    path = rest.IsEmpty() ? CString(kPlaceholder) : CString(kPlaceholder) + "\\" + rest;
    return true;
}

void CMenuPage::ExpandCurrentDirPath(CString& path) const
{
    const CString placeholder(kPlaceholder);
    const int length = placeholder.GetLength();
    if (path.GetLength() > length && path.Left(length) == placeholder && zumo::path::IsSeparator(path[length]))
        path = m_strProjectFolder + path.Mid(length);
}
