#include "CProfile.h"

#include "FileHelpers.h"
#include "PathHelpers.h"
#include "Record.h"
#include "StringHelpers.h"
#include "TextFiles.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const char* const kHeaderSection = "APPLICATION";
const char* const kDefaultInternet = "https://www.zu-mo.example";
const char* const kDefaultCopyright = "Copyright (C) ZU-MO";
// 45 characters: the maker's name and web address.
const char* const kDefaultPwsMarker = "ZU-MO Software Development, www.zu-mo.example";

// What a file-name key holds after its first character (IsPlaceholderKey).
constexpr QStringView kFileKeyPart = u"FILE";

std::mutex g_markerLock;
CString g_pwsMarker;

int HexDigit(WCHAR ch)
{
    if (ch >= u'0' && ch <= u'9')
        return ch - u'0';
    if (ch >= u'A' && ch <= u'F')
        return ch - u'A' + 10;
    return 0;
}

int LastSeparator(const CString& path)
{
    for (int i = path.GetLength() - 1; i >= 0; --i)
        if (zumo::path::IsSeparator(path[i]))
            return i;
    return -1;
}

void RemoveIfPresent(const CString& path)
{
    if (FileExists(path))
        DeleteFileW(path);
}

} // namespace

CProfile::CProfile() : m_internet(kDefaultInternet), m_copyright(kDefaultCopyright) {}

CString CProfile::GetPwsMarker()
{
    std::lock_guard<std::mutex> lock(g_markerLock);
    return g_pwsMarker.IsEmpty() ? CString(kDefaultPwsMarker) : g_pwsMarker;
}

void CProfile::SetPwsMarker(const CString& marker)
{
    std::lock_guard<std::mutex> lock(g_markerLock);
    g_pwsMarker = marker;
}

bool CProfile::Create(const CString& path, const CString& name)
{
    m_open = false;
    m_path.Empty();
    m_name = name;
    const int separator = LastSeparator(path);
    // An existing file answers for its folder too.
    const bool exists = separator >= 1 && FileExists(path);
    if (separator < 1 || (!exists && !FileExists(path.Left(separator))))
        return false;
    m_path = path;
    m_open = true;
    m_memFile.SetMemoryMode(false);
    bool started = true;
    if (!exists)
        started = WriteEncodingLine();
    if (started && m_pwMode)
        started = WritePwFlag(kHeaderSection, true) && WriteString(kHeaderSection, "PWS", GetPwsMarker());
    if (!started) {
        m_open = false;
        m_path.Empty();
    }
    return m_open;
}

bool CProfile::Open(const CString& path)
{
    m_open = false;
    m_path.Empty();
    if (!FileExists(path) || zumo::fs::IsDirectory(path))
        return false;
    m_path = path;
    m_open = true;
    m_memFile.SetMemoryMode(false);
    ReadHeader();
    return m_open;
}

bool CProfile::OpenMemory(const CString& text)
{
    m_open = false;
    m_path.Empty();
    if (!m_memFile.SetText(text))
        return false;
    m_open = true;
    m_memFile.SetMemoryMode(true);
    ReadHeader();
    return m_open;
}

void CProfile::SetHeader(const CString& version, const CString& internet, const CString& copyright)
{
    m_version = version;
    m_internet = internet;
    m_copyright = copyright;
}

bool CProfile::WriteHeader()
{
    if (!m_open)
        return false;
    const bool pwMode = m_pwMode;
    m_pwMode = false;
    bool ok = true;
    const struct {
        const char* key;
        const CString& value;
    } entries[] = {{"NAME", m_name}, {"VERSION", m_version}, {"INTERNET", m_internet}, {"COPYRIGHT", m_copyright}};
    for (const auto& entry : entries)
        if (ok && !entry.value.IsEmpty())
            ok = WriteString(kHeaderSection, entry.key, entry.value);
    if (pwMode) {
        ok = ok && WritePwFlag(kHeaderSection, true);
        m_pwMode = true;
        ok = ok && WriteString(kHeaderSection, "PWS", GetPwsMarker());
    }
    return ok;
}

void CProfile::ReadHeader()
{
    m_pwMode = false;
    m_pwMarkerValid = false;
    GetString(kHeaderSection, "NAME", m_name, CString());
    GetString(kHeaderSection, "VERSION", m_version, CString());
    GetString(kHeaderSection, "INTERNET", m_internet, CString());
    GetString(kHeaderSection, "COPYRIGHT", m_copyright, CString());
    const int pw = IsMemoryMode() ? m_memFile.GetInt(kHeaderSection, "PW", 0)
                                  : static_cast<int>(GetPrivateProfileIntW(kHeaderSection, "PW", 0, m_path));
    m_pwMode = pw != 0;
    if (m_pwMode) {
        CString marker;
        GetString(kHeaderSection, "PWS", marker, CString());
        m_pwMarkerValid = marker == GetPwsMarker();
    } else {
        m_pwKey.Empty();
    }
}

CString CProfile::BackupPath() const
{
    const int separator = LastSeparator(m_path);
    const int dot = m_path.ReverseFind(u'.');
    CString backup = dot > separator + 1 ? m_path.Left(dot + 1) + "bak" : m_path + ".bak";
    if (zumo::path::SamePath(backup, m_path))
        backup = m_path + ".bak";
    return backup;
}

bool CProfile::RenewFile()
{
    if (!m_open || m_path.IsEmpty())
        return false;
    if (!m_saving) {
        Saving saving(*this);
        return RenewFile() && EndSave();
    }
    if (!StartFile(m_path) || !WriteHeader()) {
        m_saveFailed = true;
        return false;
    }
    m_renewed = true;
    return true;
}

void CProfile::BeginSave()
{
    CancelSave();
    m_saving = true;
}

void CProfile::CancelSave()
{
    m_saving = false;
    m_saveFailed = false;
    m_renewed = false;
    m_save.reset();
}

zumo::profile::SaveScope* CProfile::SaveScope()
{
    if (!m_saving || m_path.IsEmpty())
        return nullptr;
    if (!m_save) {
        m_savePath = m_path;
        m_save = std::make_unique<zumo::profile::SaveScope>(m_path);
    } else if (m_savePath != m_path && !zumo::path::SamePath(m_savePath, m_path)) {
        m_saveFailed = true; // one save writes one file
    }
    return m_save.get();
}

bool CProfile::EndSave()
{
    if (!m_saving)
        return false;
    const std::unique_ptr<zumo::profile::SaveScope> scope = std::move(m_save);
    const bool renewed = m_renewed;
    const bool failed = m_saveFailed;
    CancelSave();
    if (failed)
        return false;
    if (!scope)
        return true; // nothing was written
    if (!scope->Prepare())
        return false;
    return renewed ? PublishWithBackup(*scope) : scope->Publish();
}

// The old file becomes the backup, then the prepared file replaces it (without an old file, the
// prepared file takes its name). Where the file system swaps names, the prepared file and the old
// one swap, then the old one and the older backup. Elsewhere every step that fails puts back what
// the steps before it changed: the backup is a second name of the old file where the file system
// allows it (the prepared file replaces the old name by a rename, so the old bytes stay untouched
// under the backup's name), else a copy.
bool CProfile::PublishWithBackup(zumo::profile::SaveScope& scope)
{
    const CString backup = BackupPath();
    using Backup = zumo::profile::SaveScope::Backup;
    switch (scope.PublishKeepingOld(backup)) {
    case Backup::Made:
        return true;
    case Backup::Failed:
        return false;
    case Backup::Unsupported:
        break;
    }
    if (!FileExists(m_path))
        return scope.Publish();
    const CString part = MakeTempPathBeside(backup);
    const bool linked = !part.IsEmpty() && CreateHardLinkW(part, m_path);
    if (part.IsEmpty() || (!linked && (GetLastError() != ERROR_NOT_SUPPORTED || !CopyFileW(m_path, part, FALSE)))) {
        RemoveIfPresent(part);
        return false;
    }
    CString aside; // the older backup, kept until the new file is in place
    if (FileExists(backup)) {
        aside = MakeTempPathBeside(backup);
        if (aside.IsEmpty() || !MoveFileExW(backup, aside, 0)) {
            RemoveIfPresent(part);
            return false;
        }
    }
    const bool backedUp = MoveFileExW(part, backup, MOVEFILE_REPLACE_EXISTING);
    if (backedUp && scope.Publish()) {
        if (!aside.IsEmpty())
            DeleteFileW(aside);
        return true;
    }
    RemoveIfPresent(part);
    if (!aside.IsEmpty())
        MoveFileExW(aside, backup, MOVEFILE_REPLACE_EXISTING);
    else if (backedUp)
        DeleteFileW(backup);
    return false;
}

bool CProfile::ReadFileBytes(QByteArray& bytes)
{
    bytes.clear();
    if (m_saving && m_save)
        return m_save->Bytes(bytes);
    return !m_path.IsEmpty() && zumo::fs::ReadFileBytes(m_path, bytes);
}

int CProfile::GetString(const CString& section, const CString& key, CString& out, const CString& defaultValue)
{
    // In PW mode a missing key gives the default as it is; only stored values are unscrambled.
    const CString& readDefault = m_pwMode ? CString() : defaultValue;
    if (IsMemoryMode())
        m_memFile.GetString(out, readDefault, section, key);
    else if (m_path.IsEmpty())
        out = readDefault;
    else
        GetPrivateProfileStringW(section, key, readDefault, out, m_path);
    FinishRead(key.toQString(), out, defaultValue);
    return out.GetLength();
}

void CProfile::FinishRead(QStringView key, CString& value, const CString& defaultValue) const
{
    if (m_pwMode) {
        if (value.IsEmpty())
            value = defaultValue;
        else
            UnscrambleValue(value);
    }
    if (m_placeholder && IsPlaceholderKey(key))
        ReplaceFirst(value, m_placeholderText, m_placeholderFolder.Folder());
}

int CProfile::GetLink(const CString& section, CString& out)
{
    GetString(section, "LINK", out, CString());
    CutLinkComment(out);
    return out.GetLength();
}

void CProfile::CutLinkComment(CString& link)
{
    // A comment starts the value or follows white space; "/*" inside a word is part of the link.
    for (int at = link.Find(CString("/*")); at >= 0; at = link.Find(CString("/*"), at + 1)) {
        const WCHAR before = at > 0 ? link.GetAt(at - 1) : WCHAR(' ');
        if (before == ' ' || before == '\t') {
            link = link.Left(at);
            break;
        }
    }
    link.TrimRight();
}

// Made part of each caller (the record write calls it for every file-name value).
[[gnu::always_inline]] inline bool CProfile::AppendWithPlaceholder(QStringView value, QString& out) const
{
    int length = 0;
    const int at = m_placeholderFolder.FindIn(value, &length);
    if (at < 0)
        return false;
    // The text before, the placeholder and the rest, copied into room made once; where the rest
    // holds a "/", the path's rest gets "\" between its parts.
    const QStringView placeholder = m_placeholderText.toQString();
    const QStringView rest = value.sliced(at + length);
    const qsizetype start = out.size();
    out.resize(start + at + placeholder.size() + rest.size());
    char16_t* const to = reinterpret_cast<char16_t*>(out.data()) + start;
    CString::CopyUnits(value.utf16(), at, to);
    CString::CopyUnits(placeholder.utf16(), static_cast<int>(placeholder.size()), to + at);
    char16_t* const restTo = to + at + placeholder.size();
    if (CString::CopyUnitsFinding(rest.utf16(), rest.size(), restTo, u'/', u'/'))
        std::replace(restTo, restTo + (FindPathEnd(value, at + length) - at - length), u'/', u'\\');
    return true;
}

bool CProfile::StoredValue(QStringView key, CString& stored) const
{
    if (m_placeholder && IsPlaceholderKey(key)) {
        QString changed;
        if (AppendWithPlaceholder(stored.toQString(), changed))
            stored = CString(std::move(changed));
    }
    return !m_pwMode || ScrambleValue(stored);
}

bool CProfile::WriteString(const CString& section, const CString& key, const CString& value)
{
    if (m_path.IsEmpty())
        return false;
    CString stored = value;
    if (!StoredValue(key.toQString(), stored))
        return false;
    SaveScope();
    if (WritePrivateProfileStringW(section, key, stored, m_path))
        return true;
    m_saveFailed = m_saving;
    return false;
}

bool CProfile::WritePwFlag(const CString& section, bool flag)
{
    const bool pwMode = m_pwMode;
    m_pwMode = false;
    const bool ok = WriteString(section, "PW", flag ? CString("1") : CString("0"));
    m_pwMode = pwMode;
    return ok;
}

namespace {

// Whether a record starts with an entry: a key, its "=" and a separator after it. The key is short:
// its "=" is found in the pass that would meet a separator before it. A record mostly ends with the
// separator of its last entry; only one that does not is searched for a separator after the "=".
bool HasFirstEntry(QStringView text)
{
    const char16_t* const units = text.utf16();
    const qsizetype n = text.size();
    // The first "=" or separator: eight units at a time (the lowest bit pair of the marks), the rest
    // one by one.
    const qsizetype equals = [units, n] {
        qsizetype at = 0;
#if defined(__SSE2__)
        const __m128i sign = _mm_set1_epi16(u'=');
        const __m128i separator = _mm_set1_epi16(static_cast<short>(RECORD_SEPARATOR));
        for (; n - at >= 8; at += 8) {
            const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
            const auto marks = static_cast<unsigned>(
                _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(eight, sign), _mm_cmpeq_epi16(eight, separator))));
            if (marks != 0)
                return at + std::countr_zero(marks) / 2;
        }
#endif
        while (at < n && units[at] != u'=' && units[at] != RECORD_SEPARATOR)
            ++at;
        return at;
    }();
    if (equals == 0 || equals == n || units[equals] != u'=')
        return false;
    return units[n - 1] == RECORD_SEPARATOR || text.sliced(equals + 1).indexOf(QChar(RECORD_SEPARATOR)) >= 0;
}

} // namespace

bool CProfile::WriteSection(const CString& section, const CString& record)
{
    if (m_path.IsEmpty())
        return false;
    const QString& text = record.toQString();
    if (!m_pwMode && HasFirstEntry(text)) {
        // A new section of plain entries goes to the file text as the record holds it, file-name
        // values with the placeholder put in.
        SaveScope();
        // An empty value holds no folder (most file-name values of a page are empty).
        const auto withPlaceholder = [this](QStringView key, QStringView value, QString& out) {
            return !value.isEmpty() && IsPlaceholderKey(key) && AppendWithPlaceholder(value, out);
        };
        const zumo::profile::StoredValue stored =
            m_placeholder ? zumo::profile::StoredValue(withPlaceholder, kFileKeyPart) : zumo::profile::StoredValue();
        switch (zumo::profile::WriteRecordSection(section, text, QChar(RECORD_SEPARATOR), stored, m_path)) {
        case zumo::profile::RecordWrite::Written:
            return true;
        case zumo::profile::RecordWrite::Failed:
            m_saveFailed = m_saving;
            return false;
        case zumo::profile::RecordWrite::NotPlain:
            break;
        }
    }
    // The entries up to the first without a key, or up to the first value that cannot be stored
    // (writing stops there, after the entries before it); read in place, only values that change
    // on storing are copied, one after another into one text.
    m_entries.clear();
    m_changed.clear();
    m_storedText.resize(0); // keeps its capacity
    bool storable = true;
    for (qsizetype position = 0;;) {
        // The key is short: its "=" is found in the same pass that would meet the separator.
        qsizetype equals = position;
        while (equals < text.size() && text[equals] != u'=' && text[equals] != QChar(RECORD_SEPARATOR))
            ++equals;
        if (equals == position || equals == text.size() || text[equals] != u'=')
            break;
        const qsizetype end = text.indexOf(QChar(RECORD_SEPARATOR), equals + 1);
        if (end < 0)
            break;
        const QStringView key = QStringView(text).sliced(position, equals - position);
        const QStringView value = QStringView(text).sliced(equals + 1, end - equals - 1);
        position = end + 1;
        const qsizetype at = m_storedText.size();
        bool changed = false;
        if (m_pwMode) {
            CString stored(value.toString());
            storable = StoredValue(key, stored);
            if (!storable)
                break;
            m_storedText += stored.toQString();
            changed = true;
        } else if (m_placeholder && IsPlaceholderKey(key)) {
            changed = AppendWithPlaceholder(value, m_storedText);
        }
        if (changed)
            m_changed.push_back({m_entries.size(), at, m_storedText.size() - at});
        m_entries.emplace_back(key, value);
    }
    if (m_entries.empty())
        return false;
    for (const ChangedValue& c : m_changed) // the text holds all of them now: its place stays
        m_entries[c.entry].second = QStringView(m_storedText).sliced(c.at, c.length);
    SaveScope();
    if (!zumo::profile::WriteKeys(section, m_entries, m_path)) {
        m_saveFailed = m_saving;
        return false;
    }
    return storable;
}

void CProfile::AppendKeysOf(const CString& keyList, std::vector<QStringView>& keys)
{
    const QStringView list = keyList.toQString();
    int position = 0;
    for (;;) {
        const int end = keyList.Find(RECORD_SEPARATOR, position);
        if (end <= position)
            break;
        keys.push_back(list.mid(position, end - position));
        position = end + 1;
    }
}

void CProfile::ReadValues(const CString& section, const std::vector<QStringView>& keys, std::vector<CString>& values)
{
    values.resize(keys.size());
    if (IsMemoryMode() || m_path.IsEmpty()) {
        for (std::size_t i = 0; i < keys.size(); ++i)
            GetString(section, CString(keys[i].toString()), values[i], CString());
        return;
    }
    // One look-up of the file for all keys; each value then as GetString gives it.
    std::vector<QString> found;
    zumo::profile::GetValues(section, keys, found, m_path);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        values[i] = CString(std::move(found[i]));
        FinishRead(keys[i], values[i], CString());
    }
}

void CProfile::ReadSection(const CString& section, const CString& keyList, CString& record)
{
    record.Empty();
    std::vector<QStringView> keys;
    AppendKeysOf(keyList, keys);
    std::vector<CString> values;
    ReadValues(section, keys, values);
    for (std::size_t i = 0; i < keys.size(); ++i)
        AddRecordString(record, CString(keys[i].toString()), values[i]);
}

void CProfile::SetPathPlaceholder(const CString& folder, const CString& placeholder)
{
    m_placeholder = true;
    m_placeholderFolder = FolderInText(folder);
    m_placeholderText = placeholder;
}

bool CProfile::WriteEncodingLine()
{
    return !m_path.IsEmpty() && StartFile(m_path);
}

bool CProfile::StartFile(const CString& path)
{
    const CString line = m_unicode ? CString("ENCODING=UNICODE") : CString("ENCODING=ANSI");
    zumo::profile::SaveScope* scope = path == m_path ? SaveScope() : nullptr;
    if (scope)
        scope->Replace(UnicodeTextBytes(line));
    else if (!WriteUnicodeTextFile(path, line))
        return false;
    m_unicode = true;
    return true;
}

bool CProfile::ScrambleValue(CString& value) const
{
    if (value.GetLength() > m_pwKey.GetLength())
        return false;
    CString scrambled;
    for (int i = 0; i < value.GetLength(); ++i) {
        const unsigned unit = static_cast<unsigned>(value[i] ^ m_pwKey[i]);
        if (unit > 0xFF)
            return false;
        scrambled.AppendFormat("%02X", unit);
    }
    value = scrambled;
    return true;
}

void CProfile::UnscrambleValue(CString& value) const
{
    CString decoded;
    for (int i = 0; i + 1 < value.GetLength(); i += 2)
        decoded += static_cast<WCHAR>(HexDigit(value[i]) * 16 + HexDigit(value[i + 1]));
    if (m_pwKey.GetLength() >= decoded.GetLength())
        for (int i = 0; i < decoded.GetLength(); ++i)
            decoded.SetAt(i, static_cast<WCHAR>(decoded[i] ^ m_pwKey[i]));
    value = decoded;
}

// Made part of each caller, as AppendWithPlaceholder.
[[gnu::always_inline]] inline bool CProfile::IsPlaceholderKey(QStringView key)
{
    // The part's four units compared as one word, from the key's end (where file-name keys hold it).
    static_assert(kFileKeyPart.size() * sizeof(char16_t) == sizeof(std::uint64_t));
    std::uint64_t part;
    std::memcpy(&part, kFileKeyPart.utf16(), sizeof part);
    const char16_t* const units = key.utf16();
    for (qsizetype at = key.size() - kFileKeyPart.size(); at >= 1; --at) {
        std::uint64_t word;
        std::memcpy(&word, units + at, sizeof word);
        if (word == part)
            return true;
    }
    return false;
}
