/*
 * Binary file operations on top of an operating-system file object, with failures translated
 * between errno values, Windows error codes and CFileException causes. Open reports a failure
 * through its result, the last error and the optional exception object, while the other operations
 * on the file throw. Those operations first test that the file is open, so a closed file gives
 * invalidFile and the system is not asked. Where contents may change, the profile code's
 * Invalidate is called with the file's path before the system call. m_writing, set by a successful
 * Open, tells Close and Abort whether they must do the same.
 */
#include "platform/core/CFile.h"

#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <cerrno>
#include <cstdio>

namespace {

// MoveFileW and DeleteFileW leave a Windows error code, but CFileException derives its cause from
// an errno value, so Rename and Remove translate back through this table. A code without a case
// becomes EINVAL, which OsErrorToException then turns into badPath.
int ErrnoForWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
    // Must differ from ENOENT, which would be reported as fileNotFound: ENOTDIR leads to badPath,
    // so a missing folder and a missing file stay distinguishable.
    case ERROR_PATH_NOT_FOUND:
        return ENOTDIR;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_ALREADY_EXISTS:
    case ERROR_FILE_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_SHARING_VIOLATION:
        return EBUSY;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
        return EIO;
    default:
        return EINVAL;
    }
}

// Operations on a file that is not open throw as the invalid handle would.
void ThrowIfClosed(const zumo::os::File& file, const CString& fileName)
{
    if (!file.IsOpen())
        CFileException::ThrowErrno(CFileException::invalidFile, EBADF, fileName);
}

} // namespace

// Several errno values share one cause, so the mapping cannot be reversed; code that needs the
// exact reason reads m_lOsError, which keeps the errno value. For example EROFS and EEXIST both
// give accessDenied.
int CFileException::OsErrorToException(int osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case ELOOP:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    case EIO:
        return hardIO;
    case EBUSY:
    case ETXTBSY:
        return sharingViolation;
    default:
        return genericException;
    }
}

// For failures whose errno value is enough to pick the cause. ThrowErrno is for callers that know
// the cause better than the table does.
void CFileException::ThrowOsError(int osError, const CString& fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

// Takes the cause as given and keeps osError only as detail. Seek needs this: an EINVAL from a bad
// offset would come out of the table as badPath instead of badSeek.
void CFileException::ThrowErrno(int cause, int osError, const CString& fileName)
{
    throw CFileException(cause, osError, fileName);
}

// Each text except the one for none has a single %s, filled with the file name at the end. A new
// case must keep that placeholder count, because one Formatted call serves them all.
CString CFileException::GetErrorMessage() const
{
    const CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    // Stays in force for genericException and for any cause value without a case below.
    const char* text = "An unknown error occurred while accessing %s.";
    switch (m_cause) {
    case none:
        return CString("No error occurred.");
    case fileNotFound:
        text = "%s was not found.";
        break;
    case badPath:
        text = "%s contains an invalid path.";
        break;
    case tooManyOpenFiles:
        text = "%s could not be opened because there are too many open files.";
        break;
    case accessDenied:
        text = "Access to %s was denied.";
        break;
    case invalidFile:
        text = "An incorrect file handle was associated with %s.";
        break;
    case removeCurrentDir:
        text = "%s could not be removed because it is the current directory.";
        break;
    case directoryFull:
        text = "%s could not be created because the directory is full.";
        break;
    case badSeek:
        text = "Seek failed on %s.";
        break;
    case hardIO:
        text = "A hardware I/O error was reported while accessing %s.";
        break;
    case sharingViolation:
        text = "A sharing violation occurred while accessing %s.";
        break;
    case lockViolation:
        text = "A locking violation occurred while accessing %s.";
        break;
    case diskFull:
        text = "Disk full while accessing %s.";
        break;
    case endOfFile:
        text = "An attempt was made to access %s past its end.";
        break;
    default:
        break;
    }
    return CString::Formatted(text, name);
}

// maxChars counts the terminating zero of the classic buffer form, so 10 leaves at most 9
// characters. A cut text still gives TRUE; only maxChars 0 gives FALSE, with an empty text.
BOOL CFileException::GetErrorMessage(CString& out, UINT maxChars) const
{
    out = GetErrorMessage();
    // Must come before the subtraction below: maxChars is unsigned, and 0 - 1 would wrap to the
    // largest UINT and switch the limit off.
    if (maxChars == 0) {
        out.Empty();
        return FALSE;
    }
    if (static_cast<UINT>(out.GetLength()) > maxChars - 1)
        out.Truncate(static_cast<int>(maxChars - 1));
    return TRUE;
}

// Opens through the same path as a later Open and throws the exception object that Open filled, so
// both report equal causes. During construction the virtual call reaches CFile::Open, not an
// override in a derived class.
CFile::CFile(const CString& path, UINT openFlags)
{
    CFileException e;
    if (!Open(path, openFlags, &e))
        throw e;
}

// Abort rather than Close, because Close can throw and an exception leaving a destructor ends the
// program.
CFile::~CFile()
{
    Abort();
}

// A file still open in this object is closed first, even if the new open then fails. The new name
// is stored before any check, so after a failure GetFilePath answers with the path that was tried.
BOOL CFile::Open(const CString& path, UINT openFlags, CFileException* error)
{
    Abort();
    m_strFileName = path;
    // The one exit for failures: fills the caller's exception object if there is one and sets the
    // last error from the same errno value, so both describe the same failure.
    const auto failWith = [&](int err) -> BOOL {
        if (error) {
            error->m_cause = CFileException::OsErrorToException(err);
            error->m_lOsError = err;
            error->m_strFileName = path;
        }
        SetLastError(ErrnoToWindowsError(err));
        return FALSE;
    };
    const zumo::os::Path osPath(path);
    if (osPath.IsEmpty())
        return failWith(ENOENT);
    // The access mode is the low two bits; the rest are flags. For modeReadWrite | modeCreate,
    // 0x1002 & 3 gives 2. The value 3 names no mode and falls through to reading.
    const UINT access = openFlags & 3;
    unsigned mode = access == modeWrite       ? zumo::os::ForWriting
                    : access == modeReadWrite ? zumo::os::ForReading | zumo::os::ForWriting
                                              : zumo::os::ForReading;
    // modeCreate alone empties an existing file; together with modeNoTruncate it creates a missing
    // file but keeps existing contents.
    if (openFlags & modeCreate) {
        mode |= zumo::os::Create;
        if (!(openFlags & modeNoTruncate))
            mode |= zumo::os::Truncate;
    }
    // modeRead is 0, so modeRead | modeCreate has no write bit, yet it can create or empty the
    // file and therefore counts as writing.
    const bool writing = access != modeRead || (openFlags & modeCreate);
    // Done before the open because the open itself may truncate the file. It also happens when the
    // open then fails.
    if (writing)
        zumo::profile::Invalidate(osPath.Os());
    if (const int err = m_file.Open(osPath, mode))
        return failWith(err);
    // Set only after success. A stale value from an earlier file does no harm, since Close and
    // Abort look at it only while a file is open.
    m_writing = writing;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

// The result is the number of bytes the file reports in got. Callers must go by it instead of
// assuming that count bytes were filled.
UINT CFile::Read(void* buffer, UINT count)
{
    ThrowIfClosed(m_file, m_strFileName);
    std::size_t got = 0;
    if (const int err = m_file.Read(buffer, count, got))
        CFileException::ThrowOsError(err, m_strFileName);
    return static_cast<UINT>(got);
}

// There is no count to return: the call either succeeds as a whole or throws. Invalidate is called
// on each write, not just at the open, so that profile data read between two writes is covered
// too.
void CFile::Write(const void* buffer, UINT count)
{
    ThrowIfClosed(m_file, m_strFileName);
    zumo::profile::Invalidate(m_file.GetPath().Os());
    if (const int err = m_file.Write(buffer, count))
        CFileException::ThrowOsError(err, m_strFileName);
}

// Returns the new position. Any value of from other than end and current is taken as begin.
ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    ThrowIfClosed(m_file, m_strFileName);
    const int whence = from == end ? SEEK_END : (from == current ? SEEK_CUR : SEEK_SET);
    std::uint64_t pos = 0;
    if (const int err = m_file.Seek(offset, whence, pos))
        CFileException::ThrowErrno(CFileException::badSeek, err, m_strFileName);
    return pos;
}

// Asks the open file object and not the path, so the answer belongs to the file this object holds.
ULONGLONG CFile::GetLength() const
{
    ThrowIfClosed(m_file, m_strFileName);
    zumo::os::FileInfo info;
    if (const int err = m_file.Status(info))
        CFileException::ThrowOsError(err, m_strFileName);
    return info.size;
}

void CFile::SetLength(ULONGLONG length)
{
    ThrowIfClosed(m_file, m_strFileName);
    zumo::profile::Invalidate(m_file.GetPath().Os());
    if (const int err = m_file.Truncate(length))
        CFileException::ThrowOsError(err, m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    ThrowIfClosed(m_file, m_strFileName);
    std::uint64_t pos = 0;
    if (const int err = m_file.Position(pos))
        CFileException::ThrowErrno(CFileException::badSeek, err, m_strFileName);
    return pos;
}

void CFile::Flush()
{
    // Nothing is buffered here: every Write reached the kernel already.
    ThrowIfClosed(m_file, m_strFileName);
}

// Closing a file that is not open does nothing, so calling it twice is harmless. An error from the
// system's close is thrown, which is the difference from Abort.
void CFile::Close()
{
    if (!m_file.IsOpen())
        return;
    // The path is read from m_file while it is still open, so this does not depend on what closing
    // does to it.
    if (m_writing)
        zumo::profile::Invalidate(m_file.GetPath().Os());
    if (const int err = m_file.Close())
        CFileException::ThrowOsError(err, m_strFileName);
}

// The result of the system's close is dropped on purpose: the destructor and Open call this where
// a failure of the old file cannot be reported.
void CFile::Abort()
{
    if (m_file.IsOpen()) {
        if (m_writing)
            zumo::profile::Invalidate(m_file.GetPath().Os());
        m_file.Close();
    }
}

// Walks back from the end until the unit before i is a separator. For "dir/data.bin" i stops at 4
// and the rest is "data.bin"; a path without a separator is returned whole, and one that ends in a
// separator gives an empty name.
CString CFile::GetFileName() const
{
    const QString& s = m_strFileName.toQString();
    qsizetype i = s.size();
    while (i > 0 && !zumo::path::IsSeparator(s.at(i - 1).unicode()))
        --i;
    return CString(s.mid(i));
}

// Works on the name and not the path, so a dot in a folder name is not mistaken for an extension.
// Only the last dot counts: "a.tar.gz" gives "a.tar".
CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}

// Goes by the stored path, so it also answers after the file was closed.
BOOL CFile::GetStatus(CFileStatus& status) const
{
    return GetStatus(m_strFileName, status);
}

// On failure status is left untouched, and the last error is ERROR_FILE_NOT_FOUND whatever stopped
// the lookup.
BOOL CFile::GetStatus(const CString& path, CFileStatus& status)
{
    zumo::fs::FileInfo info;
    if (!zumo::fs::Stat(path, info)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    status.m_atime = info.accessed;
    status.m_ctime = info.created;
    status.m_mtime = info.modified;
    status.m_size = info.size;
    // osPath is the resolved path and uses '/' only. Without a slash ReverseFind gives -1, and
    // Mid(0) then takes the whole text as the name.
    const int slash = info.osPath.ReverseFind(u'/');
    status.m_attribute = static_cast<BYTE>(zumo::fs::AttributesOf(info, info.osPath.Mid(slash + 1)) & 0xFF);
    status.m_szFullName = info.osPath;
    return TRUE;
}

// The exception carries the old name, even when the new name is what the system objected to.
void CFile::Rename(const CString& oldName, const CString& newName)
{
    if (!MoveFileW(oldName, newName))
        CFileException::ThrowOsError(ErrnoForWindowsError(GetLastError()), oldName);
}

void CFile::Remove(const CString& fileName)
{
    if (!DeleteFileW(fileName))
        CFileException::ThrowOsError(ErrnoForWindowsError(GetLastError()), fileName);
}
