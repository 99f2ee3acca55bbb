/*
 * Packs files into one archive and reads them back from a file, from memory or from a part of
 * another file. An archive is a header, a text field, a directory of fixed-size records and then
 * each entry's zero-padded, scrambled data in directory order. Building starts with SetBaseFolder,
 * goes on with AddFile and ends with Save; the loading calls all pass through LoadFrom, which
 * either reads every entry at once or only notes where each one lies. Finding, reading and
 * extracting then go through EntryBuffer, which holds entries unscrambled and fills in a noted one
 * on first use.
 */
#include "CFileArchive.h"

#include "foundation/CCrc32.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QByteArray>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// With their closing zeros the magic takes header bytes 0 to 7 and the version bytes 8 to 11, so
// the count starts at 12.
constexpr char kMagic[] = "ZUMO-AR";
constexpr char kVersion[] = "001";
constexpr int kCountOffset = 12;
constexpr int kHeaderSizeOffset = 16;
constexpr int kDirectorySizeOffset = 20;
constexpr int kCrcOffset = 24;
constexpr int kPasswordFlagOffset = 28;
// This offset and the two below count from the start of a directory record, not of the header. The
// size is stored twice, and loading refuses a record whose copies differ.
constexpr int kFlagOffset = 238;
constexpr int kSizeOffset = 240;
constexpr int kSizeAgainOffset = 244;

std::mutex g_keyTextLock;

// Both callers hold g_keyTextLock while they use the reference. Being local to the function, the
// text is built on first use, whatever the order in which static objects are set up.
CString& KeyTextSetting()
{
    static CString text = CFileArchive::kBuiltInKeyText;
    return text;
}

// The entry's bytes and their zero padding: always at least one byte of padding.
DWORD PaddedSize(DWORD size)
{
    // An empty entry takes one block, and one that exactly fills n blocks takes n + 1.
    return (size / CFileArchive::kBlockSize + 1) * CFileArchive::kBlockSize;
}

DWORD ReadU32(const BYTE* at)
{
    return qFromLittleEndian<quint32>(at);
}

void WriteU32(BYTE* at, DWORD value)
{
    qToLittleEndian<quint32>(value, at);
}

// Stored names use "\" between their parts and compare without regard to case.
CString LookupForm(const CString& name)
{
    // FindStoredName compares this form of each stored name with its argument, so callers must
    // convert the wanted name first.
    CString form = zumo::path::ToBackslashes(name);
    form.MakeLower();
    return form;
}

bool ReadExactly(CFile& file, void* buffer, DWORD size)
{
    return file.Read(buffer, size) == size;
}

// Reads a caller's bytes as a file, for an archive held in memory (a program's resource).
class MemoryFile : public CFile {
public:
    // The bytes are not copied and must outlive this object.
    MemoryFile(const BYTE* data, DWORD size) : m_data(data), m_size(size) {}

    UINT Read(void* buffer, UINT count) override
    {
        // Near the end the read comes back short: with 10 bytes left, a request for 16 returns 10,
        // which ReadExactly reports as a failure.
        const UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, m_size - m_position));
        if (n)
            std::memcpy(buffer, m_data + m_position, n);
        m_position += n;
        return n;
    }
    ULONGLONG GetLength() const override { return m_size; }
    ULONGLONG GetPosition() const override { return m_position; }

private:
    const BYTE* m_data;
    ULONGLONG m_size;
    ULONGLONG m_position = 0;
};

// Reads a part of an open file as a file of its own, for an archive stored inside another file.
class RegionFile : public CFile {
public:
    // Keeps only a reference to the file, which must stay open, and does not check the range
    // itself; LoadFromFilePart has done so.
    RegionFile(CFile& file, ULONGLONG offset, ULONGLONG size) : m_file(file), m_offset(offset), m_size(size) {}

    UINT Read(void* buffer, UINT count) override
    {
        const UINT n = static_cast<UINT>(std::min<ULONGLONG>(count, m_size - m_position));
        if (n == 0)
            return 0;
        // The part keeps its own position, so it seeks before each read and does not depend on
        // where the shared file stands.
        m_file.Seek(static_cast<LONGLONG>(m_offset + m_position), CFile::begin);
        const UINT got = m_file.Read(buffer, n);
        m_position += got;
        return got;
    }
    ULONGLONG GetLength() const override { return m_size; }
    ULONGLONG GetPosition() const override { return m_position; }

private:
    CFile& m_file;
    ULONGLONG m_offset;
    ULONGLONG m_size;
    ULONGLONG m_position = 0;
};

} // namespace

// The per-entry storage gets its full size here, so adding or loading entries does not resize it;
// Reset only clears it.
CFileArchive::CFileArchive()
    : m_directory(static_cast<std::size_t>(kMaxEntries) * kRecordSize, 0), m_buffers(kMaxEntries),
      m_offsets(kMaxEntries, 0)
{
    Reset();
    // The setting is copied, so a later SetKeyTextSetting reaches only archives constructed after
    // it.
    const QByteArray key = GetKeyTextSetting().ToLatin1().left(kKeyTextLength);
    std::memcpy(m_keyText, key.constData(), static_cast<std::size_t>(key.size()));
}

CFileArchive::~CFileArchive()
{
    Reset();
}

void CFileArchive::SetKeyTextSetting(const CString& keyText)
{
    const std::lock_guard<std::mutex> lock(g_keyTextLock);
    KeyTextSetting() = keyText.Left(kKeyTextLength);
}

CString CFileArchive::GetKeyTextSetting()
{
    const std::lock_guard<std::mutex> lock(g_keyTextLock);
    return KeyTextSetting();
}

// Clears the password along with the entries, so a password has to be set after this call.
// m_keyText is kept, and so is m_offsets, which is read only while a source is held and is filled
// again by IndexEntries.
void CFileArchive::Reset()
{
    for (auto& buffer : m_buffers)
        buffer.reset();
    m_source = QByteArray();
    m_sourceFile.reset();
    m_sourceOffset = 0;
    std::memset(m_header, 0, sizeof m_header);
    std::memset(m_textField, 0, sizeof m_textField);
    std::fill(m_directory.begin(), m_directory.end(), BYTE(0));
    m_count = 0;
    m_totalSize = 0;
    m_baseFolder.Empty();
    m_archivePath.Empty();
    m_loaded = false;
    m_hasBaseFolder = false;
    m_wrongPassword = false;
    m_passwordFlag = false;
    m_passwordKey.Empty();
    m_passwordCrc = 0;
}

void CFileArchive::SetPassword(const CString& password)
{
    if (password.IsEmpty()) {
        m_passwordFlag = false;
        m_passwordKey.Empty();
        m_passwordCrc = 0;
        return;
    }
    m_passwordFlag = true;
    // The length in front keeps repeated passwords apart: "ab" and "abab" would both repeat to
    // "abababab", but become "2ab2ab..." and "4abab4abab...". The text doubles until it is long
    // enough and is then cut to the key length.
    CString key = CString::Formatted("%d", password.GetLength()) + password;
    while (key.GetLength() < kPasswordKeyLength)
        key += key;
    m_passwordKey = key.Left(kPasswordKeyLength);
    const CCrc32 crc;
    // The header stores this CRC of the finished key, and LoadFrom and CheckPassword compare
    // against it.
    m_passwordCrc = crc.CalcStringCrc(kPasswordKeyLength, m_passwordKey);
}

void CFileArchive::SetBaseFolder(const CString& folder)
{
    // Starts an empty archive and drops any password, so SetPassword belongs after this call. If
    // the folder does not exist, m_hasBaseFolder stays false and adding and saving are refused.
    Reset();
    if (!folder.IsEmpty() && FileExists(folder)) {
        m_baseFolder = folder;
        m_hasBaseFolder = true;
    }
}

CString CFileArchive::EntryName(int index) const
{
    const char* name = reinterpret_cast<const char*>(Record(index));
    // A name that fills the whole field has no closing zero, so the length is bounded by the
    // field.
    return CString::FromLatin1(name, static_cast<int>(strnlen(name, kMaxNameLength)));
}

DWORD CFileArchive::EntrySize(int index) const
{
    return ReadU32(Record(index) + kSizeAgainOffset);
}

bool CFileArchive::AddFile(const CString& path)
{
    // A file that cannot be named relative to the base folder is stored under its bare file name.
    CString name = path;
    if (!MakeRelativePath(name, m_baseFolder))
        GetFileNamePart(path, name);
    return AddFileAs(path, name);
}

bool CFileArchive::AddFileAs(const CString& path, const CString& name)
{
    // The total is tested before this file's size is added, so the last file may go past the
    // limit; DirectoryFitsFile counts the same way and so accepts the result on loading.
    if (!m_hasBaseFolder || m_count >= kMaxEntries || m_totalSize >= kMaxTotalSize)
        return false;
    // A name must come back as it was stored and must not lead out of the folder it is unpacked into.
    if (name.GetLength() > kMaxNameLength || !zumo::path::IsSafeRelativeName(name))
        return false;
    // A record holds one Latin-1 byte for each character: U+00E9 passes, U+20AC is refused.
    for (int i = 0; i < name.GetLength(); ++i)
        if (name[i] > 0xFF)
            return false;

    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    auto buffer = std::make_unique<CByteBuffer2>();
    DWORD size = 0;
    try {
        const ULONGLONG length = file.GetLength();
        // Compared in 64 bits, before the length is narrowed to a DWORD.
        if (length > kMaxEntrySize)
            return false;
        size = static_cast<DWORD>(length);
        if (!buffer->Allocate(PaddedSize(size), true))
            return false;
        // Allocate leaves the bytes undefined, and the read below covers only the first size
        // bytes, so this is what makes the padding zero.
        std::memset(buffer->GetData(), 0, buffer->GetSize());
        if (!ReadExactly(file, buffer->GetData(), size))
            return false;
    } catch (const CFileException&) {
        return false;
    }

    // The archive changes only from here on; each failure above leaves it as it was.
    BYTE* record = Record(m_count);
    std::memset(record, 0, kRecordSize);
    const QByteArray bytes = name.ToLatin1();
    std::memcpy(record, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    WriteU32(record + kSizeOffset, size);
    WriteU32(record + kSizeAgainOffset, size);
    m_buffers[static_cast<std::size_t>(m_count)] = std::move(buffer);
    ++m_count;
    m_totalSize += size;
    return true;
}

// XOR with a fixed mask, so the same call scrambles and unscrambles. Only whole blocks are
// touched, which is why callers pass a padded size.
void CFileArchive::ScrambleWithKey(DWORD size, BYTE* buffer) const
{
    BYTE mask[kBlockSize];
    // For a key character 0x41 at position 2 the complement is 0xBE, and adding the position gives
    // the mask byte 0xC0.
    for (int j = 0; j < kBlockSize; ++j)
        mask[j] = static_cast<BYTE>(static_cast<BYTE>(~m_keyText[j]) + j);
    const DWORD blocks = size / kBlockSize;
    for (DWORD b = 0; b < blocks; ++b)
        for (int j = 0; j < kBlockSize; ++j)
            buffer[static_cast<std::size_t>(b) * kBlockSize + j] ^= mask[j];
}

// A second XOR pass on top of the key pass; since both are XOR, their order makes no difference.
// Mask positions past the end of the password key stay 0 and leave their bytes unchanged.
void CFileArchive::ScrambleWithPassword(DWORD size, BYTE* buffer) const
{
    BYTE mask[kBlockSize] = {};
    for (int j = 0; j < kBlockSize && j < m_passwordKey.GetLength(); ++j)
        mask[j] = static_cast<BYTE>(m_passwordKey[j] & 0xFF);
    const DWORD blocks = size / kBlockSize;
    for (DWORD b = 0; b < blocks; ++b)
        for (int j = 0; j < kBlockSize; ++j)
            buffer[static_cast<std::size_t>(b) * kBlockSize + j] ^= mask[j];
}

bool CFileArchive::Save(const CString& path)
{
    if (!m_hasBaseFolder)
        return false;
    // All data goes to a temporary file first, and only one that was fully written and closed is
    // moved over path, so a failed write does not damage an archive already there.
    const CString part = MakeTempPathBeside(path);
    CFile file;
    if (!file.Open(part, CFile::modeCreate | CFile::modeWrite))
        return false;
    bool written = Write(file);
    try {
        // Closing can fail as well, and then the file counts as not written.
        file.Close();
    } catch (const CFileException&) {
        written = false;
    }
    if (!written || !MoveFileExW(part, path, MOVEFILE_REPLACE_EXISTING)) {
        file.Abort();
        DeleteFileW(part);
        return false;
    }
    return FileExists(path);
}

bool CFileArchive::Write(CFile& file)
{
    if (!m_hasBaseFolder)
        return false;
    // The header is built anew from the current state, while the text field goes out as it was
    // loaded, or as zeros for a new archive.
    std::memset(m_header, 0, sizeof m_header);
    std::memcpy(m_header, kMagic, sizeof kMagic);
    std::memcpy(m_header + 8, kVersion, sizeof kVersion);
    WriteU32(m_header + kCountOffset, static_cast<DWORD>(m_count));
    WriteU32(m_header + kHeaderSizeOffset, kHeaderSize);
    // Covers the header and the records but not the text field. LoadFrom works from the count and
    // does not read this value.
    WriteU32(m_header + kDirectorySizeOffset, static_cast<DWORD>(m_count) * kRecordSize + kHeaderSize);
    WriteU32(m_header + kCrcOffset, m_passwordFlag ? m_passwordCrc : 0);
    m_header[kPasswordFlagOffset] = m_passwordFlag ? 1 : 0;
    try {
        file.Write(m_header, kHeaderSize);
        file.Write(m_textField, kTextFieldSize);
        file.Write(m_directory.data(), static_cast<UINT>(m_count) * kRecordSize);
        std::vector<BYTE> block;
        for (int i = 0; i < m_count; ++i) {
            const DWORD length = PaddedSize(EntrySize(i));
            const CByteBuffer2* buffer = EntryBuffer(i);
            if (!buffer)
                return false;
            // Scrambling works on a copy, so the entries in memory stay readable after saving.
            block.assign(buffer->GetData(), buffer->GetData() + std::min(length, buffer->GetSize()));
            block.resize(length, 0);
            ScrambleWithKey(length, block.data());
            if (m_passwordFlag)
                ScrambleWithPassword(length, block.data());
            file.Write(block.data(), length);
        }
    } catch (const CFileException&) {
        return false;
    }
    return true;
}

bool CFileArchive::IsArchiveHeader()
{
    // Sets m_count even when the magic does not match, so the caller must clear it on failure. A
    // stored count of 0x80000000 or more turns negative, which LoadFrom tests for. The version
    // text is not compared.
    m_count = static_cast<int>(ReadU32(m_header + kCountOffset));
    return std::memcmp(m_header, kMagic, sizeof kMagic - 1) == 0;
}

bool CFileArchive::Load(const CString& path, bool allowChanges, const CString& password)
{
    Reset();
    // Comes after Reset, which would clear it.
    if (!password.IsEmpty())
        SetPassword(password);
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone))
        return false;
    // Not lazy: every entry is read before the file closes at the end of this function.
    return LoadFrom(file, path, allowChanges);
}

bool CFileArchive::LoadFromMemory(const BYTE* data, DWORD size, const CString& path)
{
    Reset();
    if (!data)
        return false;
    // This QByteArray constructor copies, so the caller's memory may go away after the call.
    return LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), path);
}

bool CFileArchive::LoadFromBytes(const QByteArray& bytes, const CString& path)
{
    Reset();
    // MemoryFile takes a 32-bit size; without this test, 4 GiB plus one byte would pass as a
    // single byte.
    if (static_cast<qsizetype>(static_cast<DWORD>(bytes.size())) != bytes.size())
        return false;
    MemoryFile file(reinterpret_cast<const BYTE*>(bytes.constData()), static_cast<DWORD>(bytes.size()));
    // Shares the data instead of copying it. LoadFrom may reset m_source, but the caller's array
    // still keeps the bytes alive for the reader.
    m_source = bytes;
    if (LoadFrom(file, path, false, true))
        return true;
    m_source = QByteArray(); // nothing is read from an archive that failed
    return false;
}

bool CFileArchive::LoadFromFilePart(const CString& file, ULONGLONG offset, ULONGLONG size, const CString& path)
{
    Reset();
    auto source = std::make_unique<CFile>();
    if (!source->Open(file, CFile::modeRead | CFile::shareDenyNone))
        return false;
    try {
        // Testing the offset first keeps the subtraction from wrapping, and no sum is formed that
        // could overflow. In a file of 100 bytes, offset 40 with size 70 fails because only 60
        // remain.
        if (offset > source->GetLength() || size > source->GetLength() - offset)
            return false;
    } catch (const CFileException&) {
        return false;
    }
    RegionFile region(*source, offset, size);
    if (!LoadFrom(region, path, false, true))
        return false;
    // Taken over only after success, since a failing LoadFrom may call Reset. The file then stays
    // open, because EntryBuffer reads the entries from it later.
    m_sourceFile = std::move(source);
    m_sourceOffset = offset;
    return true;
}

// Expects a cleared archive, any password already set and the file at its start. The reads run
// strictly forward through header, text field, directory and, unless lazy, the entry data. A lazy
// caller must keep its source for later reads.
bool CFileArchive::LoadFrom(CFile& file, const CString& path, bool allowChanges, bool lazy)
{
    try {
        const ULONGLONG length = file.GetLength();
        if (length < static_cast<ULONGLONG>(kHeaderSize + kTextFieldSize) || !ReadExactly(file, m_header, kHeaderSize))
            return false;
        // The directory has room for 1000 records only.
        if (!IsArchiveHeader() || m_count < 0 || m_count > kMaxEntries) {
            m_count = 0;
            return false;
        }
        m_archivePath = path;
        const ULONGLONG directorySize = static_cast<ULONGLONG>(m_count) * kRecordSize;
        if (length < kHeaderSize + kTextFieldSize + directorySize || !ReadExactly(file, m_textField, kTextFieldSize) ||
            !ReadExactly(file, m_directory.data(), static_cast<DWORD>(directorySize))) {
            m_count = 0;
            return false;
        }
        // The sizes are checked before the password, so a damaged archive never passes for one
        // that only wants its password.
        if (!DirectoryFitsFile(length)) {
            Reset();
            return false;
        }
        // An archive that asks for a password is unscrambled with the given one only when its key
        // fits; one that asks for none never takes a password pass.
        const bool headerPassword = m_header[kPasswordFlagOffset] != 0;
        if (headerPassword && (!m_passwordFlag || m_passwordCrc != ReadU32(m_header + kCrcOffset))) {
            // Nothing is reset here: the header stays for CheckPassword to compare with, and the
            // directory can still be listed, though no entry data is available.
            m_wrongPassword = true;
            return false;
        }
        if (!headerPassword)
            SetPassword(CString());
        // Names are taken relative to the archive's own folder from now on. Without allowChanges,
        // AddFileAs, Save and Write refuse to work.
        GetFolderPart(path, m_baseFolder);
        m_hasBaseFolder = allowChanges;
        if (lazy)
            IndexEntries();
        else if (!ReadEntries(file)) {
            Reset();
            return false;
        }
    } catch (const CFileException&) {
        Reset();
        return false;
    }
    m_loaded = true;
    return true;
}

// Every entry's sizes must agree and keep to the limits, and its data must lie whole in the file.
bool CFileArchive::DirectoryFitsFile(ULONGLONG fileLength) const
{
    // The end is summed in 64 bits and compared after each entry, so the first one that runs past
    // the file ends the check.
    ULONGLONG end = kHeaderSize + kTextFieldSize + static_cast<ULONGLONG>(m_count) * kRecordSize;
    DWORD total = 0;
    for (int i = 0; i < m_count; ++i) {
        const DWORD size = ReadU32(Record(i) + kSizeOffset);
        if (size != EntrySize(i) || size > kMaxEntrySize || total >= kMaxTotalSize)
            return false;
        total += size;
        end += PaddedSize(size);
        if (end > fileLength)
            return false;
    }
    return true;
}

// No offsets are stored in the archive: the file must stand right behind the directory, and each
// padded entry follows the one before it.
bool CFileArchive::ReadEntries(CFile& file)
{
    for (int i = 0; i < m_count; ++i) {
        const DWORD size = EntrySize(i);
        auto buffer = std::make_unique<CByteBuffer2>();
        if (!buffer->Allocate(PaddedSize(size), false) || !ReadExactly(file, buffer->GetData(), buffer->GetSize()))
            return false;
        ScrambleWithKey(buffer->GetSize(), buffer->GetData());
        if (m_passwordFlag)
            ScrambleWithPassword(buffer->GetSize(), buffer->GetData());
        m_buffers[static_cast<std::size_t>(i)] = std::move(buffer);
        m_totalSize += size;
    }
    return true;
}

// Works out the layout that ReadEntries would walk through: the first entry lies behind the
// directory and each next one PaddedSize bytes further. The offsets count from the start of the
// archive, not of a file that contains it.
void CFileArchive::IndexEntries()
{
    ULONGLONG offset = kHeaderSize + kTextFieldSize + static_cast<ULONGLONG>(m_count) * kRecordSize;
    for (int i = 0; i < m_count; ++i) {
        const DWORD size = EntrySize(i);
        m_offsets[static_cast<std::size_t>(i)] = offset;
        offset += PaddedSize(size);
        m_totalSize += size;
    }
}

// Called with m_unscrambleLock held, because the seek and the read share the file's one position.
bool CFileArchive::ReadFromSourceFile(ULONGLONG offset, DWORD length, CByteBuffer2& buffer) const
{
    if (!buffer.Allocate(length, false))
        return false;
    try {
        m_sourceFile->Seek(static_cast<LONGLONG>(m_sourceOffset + offset), CFile::begin);
        return ReadExactly(*m_sourceFile, buffer.GetData(), length);
    } catch (const CFileException&) {
        return false;
    }
}

// DirectoryFitsFile has confirmed that every entry's padded data lies whole in m_source (or the part
// of m_sourceFile).
const CByteBuffer2* CFileArchive::EntryBuffer(int index) const
{
    if (index < 0 || index >= m_count)
        return nullptr;
    const auto at = static_cast<std::size_t>(index);
    // Held from the test to the store, so two threads asking for the same entry do not both load
    // it. The returned pointer outlives the lock and stays valid until the entry is removed or the
    // archive is reset.
    const std::lock_guard<std::mutex> lock(m_unscrambleLock);
    // Entries that were added or read at once already have a buffer. With neither a buffer nor a
    // source, the result is null.
    if (!m_buffers[at] && (!m_source.isEmpty() || m_sourceFile)) {
        auto buffer = std::make_unique<CByteBuffer2>();
        const DWORD length = PaddedSize(EntrySize(index));
        if (!m_source.isEmpty()) {
            if (!buffer->AllocateCopy(false, m_source.constData() + m_offsets[at], length))
                return nullptr;
        } else if (!ReadFromSourceFile(m_offsets[at], length, *buffer)) {
            return nullptr; // the file changed or cannot be read any longer
        }
        ScrambleWithKey(length, buffer->GetData());
        if (m_passwordFlag)
            ScrambleWithPassword(length, buffer->GetData());
        m_buffers[at] = std::move(buffer);
    }
    return m_buffers[at].get();
}

// Duplicate names are possible. With the same name at 0 and 3, FindEntry asks for the last and
// gets 3, while FindEntryByPath asks for the first and gets 0.
int CFileArchive::FindStoredName(const CString& wanted, bool last) const
{
    int found = -1;
    for (int i = 0; i < m_count; ++i) {
        if (LookupForm(EntryName(i)) == wanted) {
            found = i;
            if (!last)
                break;
        }
    }
    return found;
}

int CFileArchive::FindEntry(const CString& name) const
{
    return FindStoredName(LookupForm(name), true);
}

int CFileArchive::FindEntryByPath(const CString& path) const
{
    CString relative = path;
    if (!m_baseFolder.IsEmpty())
        MakeRelativePath(relative, m_baseFolder);
    return FindStoredName(LookupForm(relative), false);
}

int CFileArchive::GetEntryNames(CString& names) const
{
    int count = 0;
    // Goes through all record slots, so unused ones must be zero to be skipped. Names are appended
    // to what the caller passes in: entries a and b add "a|b|" and give 2.
    for (int i = 0; i < kMaxEntries; ++i) {
        const CString name = EntryName(i);
        if (name.IsEmpty())
            continue;
        names += name + "|";
        ++count;
    }
    return count;
}

bool CFileArchive::GetEntryInfo(int index, CString& name, CString& folder, DWORD& size, int& flag) const
{
    if (index < 0 || index >= m_count)
        return false;
    const CString stored = EntryName(index);
    CString folderPart;
    GetFolderPart(stored, folderPart);
    // The folder comes back with a closing backslash, or empty for a name without a folder part.
    folder = folderPart.IsEmpty() ? CString() : folderPart + "\\";
    GetFileNamePart(stored, name);
    size = EntrySize(index);
    flag = Record(index)[kFlagOffset] & 1;
    return true;
}

// The archive keeps ownership of the returned bytes, and size leaves out the padding behind them.
// An unknown name gives index -1, which EntryBuffer answers with null; size is then left
// unchanged.
const BYTE* CFileArchive::GetEntryData(const CString& name, DWORD& size) const
{
    const int index = FindEntry(name);
    const CByteBuffer2* buffer = EntryBuffer(index);
    if (!buffer)
        return nullptr;
    size = EntrySize(index);
    return buffer->GetData();
}

void CFileArchive::GetEntryText(const CString& name, CString& text) const
{
    // With nothing loaded the caller's text is kept, whereas a missing entry leaves it empty.
    if (!m_loaded || m_count < 1)
        return;
    text.Empty();
    const CByteBuffer2* buffer = EntryBuffer(FindEntry(name));
    if (!buffer)
        return;
    const BYTE* data = buffer->GetData();
    // This is the padded size, so text without a zero of its own ends at the padding.
    const DWORD length = buffer->GetSize();
    std::u16string units;
    // The first two bytes choose the reading: FF FE 41 00 and FE FF 00 41 both give "A". Without
    // such a mark, each byte becomes one character.
    const bool little = length >= 2 && data[0] == 0xFF && data[1] == 0xFE;
    const bool big = length >= 2 && data[0] == 0xFE && data[1] == 0xFF;
    if (little || big) {
        for (DWORD i = 2; i + 1 < length; i += 2) {
            const char16_t unit =
                little ? char16_t(data[i] | (data[i + 1] << 8)) : char16_t((data[i] << 8) | data[i + 1]);
            if (unit == 0)
                break;
            units += unit;
        }
    } else {
        for (DWORD i = 0; i < length && data[i] != 0; ++i)
            units += char16_t(data[i]);
    }
    text = CString(std::u16string_view(units));
}

bool CFileArchive::ExtractEntry(int index, const CString& targetPath)
{
    // Loading does not check names, so the test made when adding is repeated before anything is
    // written.
    if (!zumo::path::IsSafeRelativeName(EntryName(index)))
        return false;
    const CByteBuffer2* buffer = EntryBuffer(index);
    if (!buffer)
        return false;
    // Wraps the buffer without copying it, and takes the entry's real size so that the padding is
    // not written out.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(buffer->GetData()),
                                                     static_cast<qsizetype>(EntrySize(index)));
    return WriteFileReplacing(targetPath, bytes);
}

bool CFileArchive::ExtractFile(const CString& name, const CString& targetPath)
{
    // Accepts a loaded archive as well as one still being built from a base folder.
    if ((!m_loaded && !m_hasBaseFolder) || m_count < 1)
        return false;
    const int index = FindEntry(name);
    return index >= 0 && ExtractEntry(index, targetPath);
}

bool CFileArchive::ExtractAll(const CString& targetFolder)
{
    if ((!m_loaded && !m_hasBaseFolder) || m_count < 1)
        return false;
    bool all = true;
    CString createdFolder;
    for (int i = 0; i < m_count; ++i) {
        const CString name = EntryName(i);
        if (!zumo::path::IsSafeRelativeName(name)) {
            // A refused name makes the result false but does not stop the remaining entries.
            all = false;
            continue;
        }
        const CString target = targetFolder + "\\" + name;
        CString folder;
        GetFolderPart(target, folder);
        // Entries of one folder usually follow each other, so the folder is created only when it
        // differs from the previous one.
        if (folder != createdFolder) {
            CreateFolderPath(folder);
            createdFolder = folder;
        }
        // The extraction stands on the left of && so that it still runs after an earlier entry has
        // failed.
        all = ExtractEntry(i, target) && all;
    }
    return all;
}

void CFileArchive::RemoveEntry(int index)
{
    if (m_count < 1 || index < 0 || index >= m_count)
        return;
    m_totalSize -= EntrySize(index);
    // Removing index 1 of 5 gives 3 later records: 2 to 4 move down to 1 to 3, and slot 4 is
    // cleared below. Buffers and offsets must move along, as all three are looked up by the same
    // index.
    const int later = m_count - index - 1;
    std::memmove(Record(index), Record(index + 1), static_cast<std::size_t>(later) * kRecordSize);
    for (int i = index; i < m_count - 1; ++i) {
        m_buffers[static_cast<std::size_t>(i)] = std::move(m_buffers[static_cast<std::size_t>(i) + 1]);
        m_offsets[static_cast<std::size_t>(i)] = m_offsets[static_cast<std::size_t>(i) + 1];
    }
    --m_count;
    // GetEntryNames would otherwise still list the old last record.
    std::memset(Record(m_count), 0, kRecordSize);
    // Matters when the last entry is removed: the loop above does not run then, and this frees its
    // buffer.
    m_buffers[static_cast<std::size_t>(m_count)].reset();
}

void CFileArchive::RemoveEntryByName(const CString& folder, const CString& name)
{
    CString path = name;
    if (!folder.IsEmpty()) {
        const WCHAR last = folder[folder.GetLength() - 1];
        // Adds the separator only where it is missing: "docs" and "docs\" both lead to
        // "docs\a.txt".
        path = folder + (last == u'\\' ? CString() : CString("\\")) + name;
    }
    // This finds the first match, so a later entry of the same name stays.
    const int index = FindEntryByPath(path);
    if (index >= 0)
        RemoveEntry(index);
}

// Compares against the header left by an earlier load, including one refused for its password.
// Whatever the result, the password set before is replaced and then switched off, so a password
// that fits still has to be given to Load.
bool CFileArchive::CheckPassword(const CString& password)
{
    SetPassword(password);
    const bool fits = m_passwordCrc == ReadU32(m_header + kCrcOffset);
    m_passwordFlag = false;
    m_passwordCrc = 0;
    return fits;
}
