// CFileArchive: the "ZUMO-AR" archive container, held whole in memory. An archive read from bytes
// in memory (or from a part of a file) keeps them scrambled (there) and unscrambles each entry on its
// first use, so opening a large archive costs only its directory.
//
// File layout (integers 32-bit little-endian): a 32-byte header (magic "ZUMO-AR", version "001",
// entry count, 32, count * 256 + 32, CRC-32 of the password key, password flag), a 64-byte text
// field, one 256-byte directory record per entry (name of at most 238 8-bit characters, flag byte,
// the size twice), then each entry's data padded with zeros to (size / 32 + 1) * 32 bytes and
// scrambled per 32-byte block with the key text and, with a password, the password key.
#pragma once

#include "foundation/CByteBuffer2.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <QByteArray>

#include <memory>
#include <mutex>
#include <vector>

class CFile;

class CFileArchive : public CObject {
public:
    static constexpr int kMaxEntries = 1000;
    static constexpr DWORD kMaxEntrySize = 16777216; // 16 MB; exactly this is accepted
    static constexpr DWORD kMaxTotalSize = 67108864; // no file is added once the total reaches 64 MB
    static constexpr int kHeaderSize = 32;
    static constexpr int kTextFieldSize = 64;
    static constexpr int kRecordSize = 256;
    static constexpr int kMaxNameLength = 238;
    static constexpr int kBlockSize = 32;
    static constexpr int kPasswordKeyLength = 32;
    static constexpr int kKeyTextLength = 50;
    // The key text every reader and writer of the format uses unless the setting replaces it.
    static constexpr const char* kBuiltInKeyText = "Zm#7qLr2!Vx9pT4wKc8N@eB1yH6sJ3dF5gU0oA-iR%tZ*kQ2vE";

    CFileArchive();
    ~CFileArchive() override;
    CFileArchive(const CFileArchive&) = delete;
    CFileArchive& operator=(const CFileArchive&) = delete;

    // The key text setting, taken by every archive constructed afterwards (its first 50 characters,
    // low bytes); the built-in text by default.
    static void SetKeyTextSetting(const CString& keyText);
    static CString GetKeyTextSetting();

    void Reset();
    // A non-empty password sets the password flag and the 32-character key ("%d" of its length and
    // the password, doubled until 32 characters long) with its CRC-32; an empty one clears them.
    void SetPassword(const CString& password);
    // Resets; an existing folder becomes the base folder and the archive writable.
    void SetBaseFolder(const CString& folder);
    // Adds a file as the next entry, stored relative to the base folder or under its file name.
    bool AddFile(const CString& path);
    // As AddFile, stored under the given entry name (checked as AddFile checks its own).
    bool AddFileAs(const CString& path, const CString& name);
    // Writes the archive into a new file beside `path` that then replaces it; false without base
    // folder or when anything could not be written (an old file then stays as it was).
    bool Save(const CString& path);
    // Header, text field, directory and scrambled data into an open file; false without base folder
    // or on a write error.
    bool Write(CFile& file);
    // Reads a whole archive. Fails for anything whose counts, sizes and data do not fit the file and
    // the limits, and for a wrong password (the wrong-password flag is then set and the directory,
    // whose sizes were checked, stays readable).
    bool Load(const CString& path, bool allowChanges, const CString& password = CString());
    // The same over an archive's bytes held in memory (a program's resource), read without changes and
    // without a password; `path` stands for the file they came from. The bytes are copied.
    bool LoadFromMemory(const BYTE* data, DWORD size, const CString& path);
    // As LoadFromMemory, sharing the caller's bytes in place of copying them.
    bool LoadFromBytes(const QByteArray& bytes, const CString& path);
    // As LoadFromMemory, over the `size` bytes at `offset` of the file (an archive stored inside a
    // program file): the file stays open and each entry is read from it on its first use; an entry
    // that cannot be read then (the file changed or went away) is missing.
    bool LoadFromFilePart(const CString& file, ULONGLONG offset, ULONGLONG size, const CString& path);
    // Takes the entry count from the header and tests its magic.
    bool IsArchiveHeader();

    // Names are compared without regard to case, "/" taken as "\".
    int FindEntry(const CString& name) const;       // the last match, or -1
    int FindEntryByPath(const CString& path) const; // the first match, the base folder cut off
    int GetEntryNames(CString& names) const;        // each name followed by "|"; their count
    bool GetEntryInfo(int index, CString& name, CString& folder, DWORD& size, int& flag) const;
    // The entry's bytes, valid until the entry is removed or the archive reset or loaded again. Safe
    // to call from several threads at once.
    const BYTE* GetEntryData(const CString& name, DWORD& size) const;
    void GetEntryText(const CString& name, CString& text) const;
    // Refuse entry names that would leave their folder (a ".." component, a leading separator, a
    // drive); an entry of 0 bytes gives an empty file.
    bool ExtractFile(const CString& name, const CString& targetPath);
    bool ExtractAll(const CString& targetFolder);
    void RemoveEntry(int index);
    void RemoveEntryByName(const CString& folder, const CString& name);
    // Whether the password's key has the CRC-32 stored in the header; leaves no password set.
    bool CheckPassword(const CString& password);

    // The two XOR passes over the whole 32-byte blocks of a buffer; each is its own inverse.
    void ScrambleWithKey(DWORD size, BYTE* buffer) const;
    void ScrambleWithPassword(DWORD size, BYTE* buffer) const;

    int GetEntryCount() const { return m_count; }
    DWORD GetTotalSize() const { return m_totalSize; }
    const CString& GetBaseFolder() const { return m_baseFolder; }
    const CString& GetArchivePath() const { return m_archivePath; }
    bool IsWritable() const { return m_hasBaseFolder; }
    bool IsLoaded() const { return m_loaded; }
    bool IsWrongPassword() const { return m_wrongPassword; }
    bool HasPassword() const { return m_passwordFlag; }
    const CString& GetPasswordKey() const { return m_passwordKey; }
    DWORD GetPasswordCrc() const { return m_passwordCrc; }
    const BYTE* GetTextField() const { return m_textField; }

private:
    BYTE* Record(int index) { return m_directory.data() + static_cast<std::size_t>(index) * kRecordSize; }
    const BYTE* Record(int index) const { return m_directory.data() + static_cast<std::size_t>(index) * kRecordSize; }
    CString EntryName(int index) const;
    DWORD EntrySize(int index) const;
    int FindStoredName(const CString& name, bool last) const;
    bool ExtractEntry(int index, const CString& targetPath);
    // The entry's padded bytes, unscrambled from the source bytes on first use; none when missing.
    const CByteBuffer2* EntryBuffer(int index) const;
    // The directory's sizes agree with each other, the limits and the file's length.
    bool DirectoryFitsFile(ULONGLONG fileLength) const;
    bool ReadEntries(CFile& file);
    // The bytes at `offset` of the archive in m_sourceFile.
    bool ReadFromSourceFile(ULONGLONG offset, DWORD length, CByteBuffer2& buffer) const;
    // Notes where each entry's data starts in m_source.
    void IndexEntries();
    // The reading part of Load, from the start of an open file; with `lazy` the entries stay in
    // m_source (the file's bytes) until used.
    bool LoadFrom(CFile& file, const CString& path, bool allowChanges, bool lazy = false);

    int m_count = 0;
    bool m_wrongPassword = false;
    BYTE m_header[kHeaderSize] = {};
    BYTE m_textField[kTextFieldSize] = {};
    std::vector<BYTE> m_directory;
    mutable std::vector<std::unique_ptr<CByteBuffer2>> m_buffers;
    QByteArray m_source;                 // the scrambled archive of LoadFromBytes
    std::unique_ptr<CFile> m_sourceFile; // the file holding the archive of LoadFromFilePart
    ULONGLONG m_sourceOffset = 0;        // where the archive starts in it
    std::vector<ULONGLONG> m_offsets;    // each entry's data in m_source or the archive's part of m_sourceFile
    mutable std::mutex m_unscrambleLock; // guards filling m_buffers from m_source
    CString m_baseFolder;
    bool m_hasBaseFolder = false;
    CString m_archivePath;
    bool m_loaded = false;
    DWORD m_totalSize = 0;
    bool m_passwordFlag = false;
    CString m_passwordKey;
    DWORD m_passwordCrc = 0;
    BYTE m_keyText[kKeyTextLength + 1] = {};
};
