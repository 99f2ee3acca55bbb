// CFile, CFileException and CFileStatus: the class library's binary file, on the operating-system
// seam's files (OsFiles.h).
//
// Offers open with the MFC mode flags (modeRead/modeWrite/modeReadWrite, modeCreate,
// modeNoTruncate; the share and type flags are accepted and have no effect: files are binary),
// Read, Write, Seek, GetLength, SetLength, GetPosition, Flush, Close, Abort, the status query and
// the static Rename/Remove. Paths are program texts (either separator, case-insensitive lookup of
// existing components, fixed places mapped); the fault injector is consulted on open and write.
//
// Errors: Open returns FALSE and fills the optional CFileException. Read, Write, Seek, SetLength,
// Flush, Close, Rename and Remove throw CFileException BY VALUE on failure (the class library
// throws a pointer; here catch `const CFileException&`). The constructor that opens throws too.
#pragma once

#include "CObject.h"
#include "CString.h"
#include "OsFiles.h"
#include "WinTypes.h"

#include <ctime>

class CFileException : public CObject {
public:
    enum {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    CFileException() = default;
    CFileException(int cause, LONG osError = -1, const CString& fileName = CString())
        : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
    {
    }

    // The cause for an errno value.
    static int OsErrorToException(int osError);
    [[noreturn]] static void ThrowOsError(int osError, const CString& fileName = CString());
    [[noreturn]] static void ThrowErrno(int cause, int osError, const CString& fileName = CString());

    // The text of this error ("... was not found.", "... the disk is full." ...), cut to maxChars - 1
    // characters as the class library's buffer form does.
    BOOL GetErrorMessage(CString& out, UINT maxChars = 256) const;
    CString GetErrorMessage() const;
    void Delete() {}

    int m_cause = none;
    LONG m_lOsError = -1; // the errno value
    CString m_strFileName;
};

struct CFileStatus {
    std::time_t m_ctime = 0; // creation (birth) time where kept, else modification time
    std::time_t m_mtime = 0; // last modification
    std::time_t m_atime = 0; // last access
    ULONGLONG m_size = 0;
    BYTE m_attribute = 0; // CFile::Attribute bits
    CString m_szFullName; // the resolved path
};

class CFile : public CObject {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum Attribute : BYTE {
        normal = 0x00,
        readOnly = 0x01,
        hidden = 0x02,
        system = 0x04,
        volume = 0x08,
        directory = 0x10,
        archive = 0x20,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile() = default;
    // Opens or throws CFileException.
    CFile(const CString& path, UINT openFlags);
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    virtual BOOL Open(const CString& path, UINT openFlags, CFileException* error = nullptr);
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG length);
    virtual ULONGLONG GetPosition() const;
    virtual void Flush();
    virtual void Close();
    // Closes without throwing.
    virtual void Abort();

    bool IsOpen() const { return m_file.IsOpen(); }
    // The path as the caller gave it; GetFileName the part after its last separator; GetFileTitle
    // that name without its extension.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    BOOL GetStatus(CFileStatus& status) const;

    static BOOL GetStatus(const CString& path, CFileStatus& status);
    // Never replaces an existing target; throws CFileException on failure.
    static void Rename(const CString& oldName, const CString& newName);
    // Files only; throws CFileException on failure.
    static void Remove(const CString& fileName);

protected:
    CString m_strFileName;
    zumo::os::File m_file;
    bool m_writing = false;
};
