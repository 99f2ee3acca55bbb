#include "CMenuPage.h"

#include "CProject.h"

#include "foundation/CCrc32.h"
#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QSysInfo>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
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

// The white space CString::Trim removes.
bool IsTrimmedWhite(char16_t u)
{
    return u == u' ' || (u >= u'\t' && u <= u'\r'); // tab, LF, VT, FF, CR
}

// Whether the text starts with `word` (a literal), compared as a whole.
template <std::size_t N> bool StartsWithUnits(QStringView text, const char16_t (&word)[N])
{
    constexpr qsizetype length = N - 1;
    return text.size() >= length && std::memcmp(text.utf16(), word, length * sizeof(char16_t)) == 0;
}

// Whether `word` (a literal) stands in the text right before position `end`.
template <std::size_t N> bool EndsWithUnitsAt(QStringView text, qsizetype end, const char16_t (&word)[N])
{
    constexpr qsizetype length = N - 1;
    return end >= length && std::memcmp(text.utf16() + end - length, word, length * sizeof(char16_t)) == 0;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define ZUMO_MARKS_AVX2 1

bool CanUseAvx2()
{
    static const bool can = __builtin_cpu_supports("avx2");
    return can;
}

// The line end and "=" marks of the whole 64-unit words of the text, 32 units a step; gives the
// number of units marked.
__attribute__((target("avx2"))) std::size_t MarkWholeWordsAvx2(const char16_t* units, std::size_t size,
                                                               std::uint64_t* lineEnds, std::uint64_t* signs)
{
    const __m256i lf = _mm256_set1_epi16(u'\n');
    const __m256i sign = _mm256_set1_epi16(u'=');
    std::size_t at = 0;
    for (; size - at >= 64; at += 64) {
        std::uint64_t ends = 0;
        std::uint64_t equals = 0;
        for (unsigned half = 0; half < 64; half += 32) {
            const __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + half));
            const __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(units + at + half + 16));
            // The pack works within each 128-bit lane: the permute puts the 32 bytes in text order.
            const __m256i endBytes = _mm256_permute4x64_epi64(
                _mm256_packs_epi16(_mm256_cmpeq_epi16(low, lf), _mm256_cmpeq_epi16(high, lf)), 0xD8);
            const __m256i signBytes = _mm256_permute4x64_epi64(
                _mm256_packs_epi16(_mm256_cmpeq_epi16(low, sign), _mm256_cmpeq_epi16(high, sign)), 0xD8);
            ends |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(endBytes))) << half;
            equals |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(signBytes))) << half;
        }
        lineEnds[at / 64] = ends;
        signs[at / 64] = equals;
    }
    return at;
}
#endif

// Where the lines of a text end ("\n") and where its "=" signs stand, as bit masks of 64 units a
// word, made in one pass over the text. A mark past the last unit ends every walk.
class LineMarks {
public:
    explicit LineMarks(QStringView text)
        : m_words(static_cast<std::size_t>(text.size()) / 64 + 1), m_lineEnds(new std::uint64_t[m_words]),
          m_signs(new std::uint64_t[m_words])
    {
        const char16_t* units = text.utf16();
        const auto size = static_cast<std::size_t>(text.size());
        std::size_t at = 0;
#ifdef ZUMO_MARKS_AVX2
        if (CanUseAvx2())
            at = MarkWholeWordsAvx2(units, size, m_lineEnds.get(), m_signs.get());
#endif
        // The words not marked whole yet, with the marks past the last unit.
        std::fill(m_lineEnds.get() + at / 64, m_lineEnds.get() + m_words, 0);
        std::fill(m_signs.get() + at / 64, m_signs.get() + m_words, 0);
        for (; at < size; ++at) {
            if (units[at] == u'\n')
                Mark(m_lineEnds.get(), at);
            else if (units[at] == u'=')
                Mark(m_signs.get(), at);
        }
        Mark(m_lineEnds.get(), size);
        Mark(m_signs.get(), size);
    }

    // Walks the marks of one kind in order, from the first one on. It must not be moved past the
    // mark after the last unit.
    class Cursor {
    public:
        explicit Cursor(const std::uint64_t* words) : m_words(words), m_bits(words[0]) { Settle(); }

        qsizetype Place() const { return m_place; }
        void Advance()
        {
            m_bits &= m_bits - 1;
            Settle();
        }

    private:
        void Settle()
        {
            while (m_bits == 0)
                m_bits = m_words[++m_word];
            m_place = static_cast<qsizetype>(m_word * 64 + static_cast<std::size_t>(std::countr_zero(m_bits)));
        }

        const std::uint64_t* m_words;
        std::size_t m_word = 0;
        std::uint64_t m_bits;
        qsizetype m_place = 0;
    };

    Cursor LineEnds() const
    {
        return Cursor(m_lineEnds.get());
    }
    Cursor Signs() const
    {
        return Cursor(m_signs.get());
    }

private:
    static void Mark(std::uint64_t* words, std::size_t at)
    {
        words[at / 64] |= std::uint64_t{1} << (at % 64);
    }

    std::size_t m_words;
    std::unique_ptr<std::uint64_t[]> m_lineEnds;
    std::unique_ptr<std::uint64_t[]> m_signs;
};

// The first places of the inner keys that decide whether a line counts, found in one walk over its
// "=" signs (every key ends at one, so the first "=" that ends a key is its first occurrence).
struct InnerKeys {
    qsizetype func = -1;   // "FUNC="
    qsizetype color = -1;  // "COLOR=("
    qsizetype enable = -1; // "ENABLE="
    bool access = false;   // "LICENSE_EN=", "LICENSEFILE=", "PASSWORD_EN=" or "PASSWORD="
};

// `signs` stands at the line's first "=" or further on; the line starts at `offset` in the text.
// The walk ends at the line's end or at its first FUNC=, which decides the line before any other key.
InnerKeys FindInnerKeys(QStringView line, qsizetype offset, LineMarks::Cursor& signs)
{
    InnerKeys found;
    for (qsizetype eq = signs.Place() - offset; eq < line.size(); signs.Advance(), eq = signs.Place() - offset) {
        // Only the keys ending in the letter before the "=" can end there.
        switch (eq > 0 ? line.at(eq - 1).unicode() : 0) {
        case u'C':
            if (EndsWithUnitsAt(line, eq, u"FUNC")) {
                found.func = eq - 4;
                return found;
            }
            break;
        case u'R':
            if (found.color < 0 && eq + 1 < line.size() && line.at(eq + 1) == u'(' &&
                EndsWithUnitsAt(line, eq, u"COLOR"))
                found.color = eq - 5;
            break;
        case u'E':
            if (found.enable < 0 && EndsWithUnitsAt(line, eq, u"ENABLE"))
                found.enable = eq - 6;
            found.access = found.access || EndsWithUnitsAt(line, eq, u"LICENSEFILE");
            break;
        case u'N':
            found.access =
                found.access || EndsWithUnitsAt(line, eq, u"LICENSE_EN") || EndsWithUnitsAt(line, eq, u"PASSWORD_EN");
            break;
        case u'D':
            found.access = found.access || EndsWithUnitsAt(line, eq, u"PASSWORD");
            break;
        default:
            break;
        }
    }
    return found;
}

// The part of one trimmed line that the checksum takes; false when the line does not count. The
// line starts at `offset` in the text; `signs` stands at its first "=" or further on.
bool ChecksumPart(QStringView line, qsizetype offset, LineMarks::Cursor& signs, QStringView& part)
{
    part = line;
    // The lines counted by how they start, looked up by their first character.
    switch (line.front().unicode()) {
    case u'[':
        return true;
    case u'N':
        if (StartsWithUnits(line, u"NAME=") || StartsWithUnits(line, u"NO="))
            return true;
        break;
    case u'U':
        if (StartsWithUnits(line, u"USER="))
            return true;
        break;
    case u'D':
        if (StartsWithUnits(line, u"DATE="))
            return true;
        break;
    case u'W':
        if (StartsWithUnits(line, u"WIDTH="))
            return true;
        break;
    case u'H':
        if (StartsWithUnits(line, u"HEIGHT="))
            return true;
        break;
    case u'B':
        if (StartsWithUnits(line, u"BGIMAGE=") || StartsWithUnits(line, u"BFRAMELESS="))
            return true;
        if (StartsWithUnits(line, u"BGIMAGEFILE=")) {
            part = line.left(25);
            return true;
        }
        break;
    case u'P':
        if (StartsWithUnits(line, u"POSITION=("))
            return true;
        break;
    default:
        break;
    }
    const InnerKeys keys = FindInnerKeys(line, offset, signs);
    if (keys.func >= 0) {
        part = line.mid(keys.func, 9);
        return true;
    }
    if (keys.color >= 0)
        return keys.color < 7;
    if (StartsWithUnits(line, u"TYPE="))
        return true;
    if (keys.enable >= 0)
        return keys.enable < 7;
    return keys.access;
}

// The counted parts of a text, gathered so that the CRC takes them in long runs, as if joined.
class CountedParts {
public:
    void Add(QStringView part)
    {
        const auto size = static_cast<std::size_t>(part.size());
        if (m_used + size > kCapacity)
            Flush();
        if (size > kCapacity) {
            m_reg = m_crc.Update(m_reg, part.utf16(), size);
            return;
        }
        std::copy_n(part.utf16(), size, m_units + m_used);
        m_used += size;
    }

    DWORD Crc()
    {
        Flush();
        return CCrc32::Finish(m_reg);
    }

private:
    static constexpr std::size_t kCapacity = 2048;

    void Flush()
    {
        m_reg = m_crc.Update(m_reg, m_units, m_used);
        m_used = 0;
    }

    const CCrc32 m_crc;
    DWORD m_reg = CCrc32::kStart;
    std::size_t m_used = 0;
    char16_t m_units[kCapacity];
};

// The checksum over the lines of a text (split at LF, each trimmed); `joinedLength` gets the length
// of the text with its lines joined by CR LF, as ReadUnicodeTextFile gives it. The counted parts
// go to the CRC as they are found, as if joined.
CString ChecksumOfLines(QStringView all, qsizetype& joinedLength)
{
    CountedParts counted;
    qsizetype length = 0;
    const LineMarks marks(all);
    LineMarks::Cursor lineEnds = marks.LineEnds();
    LineMarks::Cursor signs = marks.Signs();
    const char16_t* const units = all.utf16();
    const qsizetype size = all.size();
    for (qsizetype start = 0; start < size;) {
        const qsizetype end = lineEnds.Place();
        if (end < size)
            lineEnds.Advance();
        qsizetype first = start;
        qsizetype last = end;
        if (end < size && end > start && units[end - 1] == u'\r')
            --last; // as read, a line ends without its CR
        length += last - start + 2;
        while (first < last && IsTrimmedWhite(units[first]))
            ++first;
        while (last > first && IsTrimmedWhite(units[last - 1]))
            --last;
        start = end + 1;
        const QStringView line(units + first, last - first);
        QStringView part;
        if (!line.isEmpty() && ChecksumPart(line, first, signs, part))
            counted.Add(part);
        // The signs of the line not walked yet ("=" is no white space: all stand within the line).
        while (signs.Place() < end)
            signs.Advance();
    }
    joinedLength = length;
    CString checksum;
    checksum.Format("%010u", static_cast<unsigned int>(counted.Crc()));
    return checksum;
}

} // namespace

bool PageTextChecksum(CString& checksum, const CString& text)
{
    checksum.Empty();
    if (text.GetLength() <= 100)
        return false;
    qsizetype joinedLength = 0;
    checksum = ChecksumOfLines(text.toQString(), joinedLength);
    return true;
}

bool PageBytesChecksum(CString& checksum, const QByteArray& bytes)
{
    checksum.Empty();
    // UTF-16LE with its mark is looked at in place; other encodings are decoded first.
    if (bytes.startsWith("\xFF\xFE") && QSysInfo::ByteOrder == QSysInfo::LittleEndian) {
        const QStringView text(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        qsizetype joinedLength = 0;
        CString computed = ChecksumOfLines(text, joinedLength);
        if (joinedLength <= 100)
            return false;
        checksum = std::move(computed);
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
    if (!m_Profile.WriteString(kHeaderSection, "NOTE_DE", ">>>>> Do not manually edit this file! <<<<<") ||
        !m_Profile.WriteString(kHeaderSection, "NOTE_EN",
                               u">>>>> Achtung: diese Datei nicht manuell bearbeiten! <<<<<") ||
        !m_Profile.WriteString(kHeaderSection, "LANGUAGE", m_strLanguage))
        return false;
    // An empty folder would turn every placeholder into nothing: the placeholder then stands for itself.
    m_Profile.SetPathPlaceholder(m_strProjectFolder.IsEmpty() ? CString(kPlaceholder) : m_strProjectFolder,
                                 kPlaceholder);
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

    CString record;
    WriteNameRecord(record);
    bool ok = m_Profile.WriteSection("MENU", record);
    WriteWindowRecord(record);
    ok = m_Profile.WriteSection("WINDOW", record) && ok;
    if (IsMainPage()) {
        WriteDesktopRecord(record);
        ok = m_Profile.WriteSection("DESKTOP", record) && ok;
        WriteSplashRecord(record);
        ok = m_Profile.WriteSection("SPLASHSCREEN", record) && ok;
    }
    ok = objects.SaveImages(m_Profile) && ok;
    ok = objects.SaveButtons(m_Profile) && ok;
    ok = objects.SaveStatics(m_Profile) && ok;
    ok = objects.SaveGroupBoxes(m_Profile) && ok;
    ok = objects.SaveTextViewers(m_Profile) && ok;
    ok = objects.SaveTooltip(m_Profile) && ok;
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
    bytes.clear(); // the save's own bytes: let go before the next write, which patches them in place
    if (summed)
        ok = m_Profile.WriteString("MENU", "OPTION1", checksum) && ok;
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
    AddRecordString(record, "NAME", m_strName);
    AddRecordString(record, "PAGETYPE", m_PageType.GetCurrentName());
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
    record.Empty();
    AddRecordInt(record, "WIDTH", m_nWidth);
    AddRecordInt(record, "HEIGHT", m_nHeight);
    AddRecordString(record, "TITLE", m_strTitle);
    AddRecordBool(record, "BGIMAGE", m_bBgImage);
    AddRecordString(record, "BGIMAGEFILE", m_strBgImageFile);
    AddRecordBool(record, "BFRAMELESS", m_bFrameless);
    AddRecordColor(record, "BGCOLOR", m_crBgColor);
    AddRecordString(record, "ICONFILE", m_strIconFile);
    AddRecordBool(record, "BBGSOUND", m_bBgSound);
    AddRecordString(record, "BGSOUNDFILE", m_strBgSoundFile);
    AddRecordBool(record, "BGSOUNDREPEAT", m_bBgSoundRepeat);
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
    record.Empty();
    AddRecordBool(record, "ENABLE", m_bDesktopEnable);
    AddRecordColor(record, "BGCOLOR", m_crDesktopBgColor);
}

void CMenuPage::ReadDesktopRecord(const CString& record)
{
    m_bDesktopEnable = GetRecordBool(record, "ENABLE", false);
    m_crDesktopBgColor = GetRecordColor(record, "BGCOLOR", RGB(224, 224, 224));
}

void CMenuPage::WriteSplashRecord(CString& record) const
{
    record.Empty();
    AddRecordBool(record, "ENABLE", m_bSplashEnable);
    AddRecordString(record, "BGIMAGEFILE", m_strSplashImageFile);
    AddRecordBool(record, "AUTOCLOSE", m_bAutoClose);
    AddRecordInt(record, "DURATION", m_nDuration);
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
