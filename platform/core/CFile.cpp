#include "platform/core/CFile.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int ErrnoForWindowsError(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
        return ENOENT;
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
void ThrowIfClosed(int fd, const CString& fileName)
{
    if (fd < 0)
        CFileException::ThrowErrno(CFileException::invalidFile, EBADF, fileName);
}

} // namespace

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

void CFileException::ThrowOsError(int osError, const CString& fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

void CFileException::ThrowErrno(int cause, int osError, const CString& fileName)
{
    throw CFileException(cause, osError, fileName);
}

CString CFileException::GetErrorMessage() const
{
    const CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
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

BOOL CFileException::GetErrorMessage(CString& out, UINT maxChars) const
{
    out = GetErrorMessage();
    if (maxChars == 0) {
        out.Empty();
        return FALSE;
    }
    if (static_cast<UINT>(out.GetLength()) > maxChars - 1)
        out.Truncate(static_cast<int>(maxChars - 1));
    return TRUE;
}

CFile::CFile(const CString& path, UINT openFlags)
{
    CFileException e;
    if (!Open(path, openFlags, &e))
        throw e;
}

CFile::~CFile()
{
    Abort();
}

BOOL CFile::Open(const CString& path, UINT openFlags, CFileException* error)
{
    Abort();
    m_strFileName = path;
    const auto failWith = [&](int err) -> BOOL {
        if (error) {
            error->m_cause = CFileException::OsErrorToException(err);
            error->m_lOsError = err;
            error->m_strFileName = path;
        }
        SetLastError(ErrnoToWindowsError(err));
        m_osPath.clear();
        return FALSE;
    };
    m_osPath = zumo::path::ResolveOsPath(path);
    if (m_osPath.empty())
        return failWith(ENOENT);
    const UINT access = openFlags & 3;
    int oflags = O_CLOEXEC;
    if (access == modeWrite)
        oflags |= O_WRONLY;
    else if (access == modeReadWrite)
        oflags |= O_RDWR;
    else
        oflags |= O_RDONLY;
    if (openFlags & modeCreate) {
        oflags |= O_CREAT;
        if (!(openFlags & modeNoTruncate))
            oflags |= O_TRUNC;
    }
    int err = 0;
    const bool writing = access != modeRead || (openFlags & modeCreate);
    if (zumo::FaultInjector::Check(writing ? zumo::FaultOp::OpenWrite : zumo::FaultOp::OpenRead, path, m_osPath, &err))
        return failWith(err);
    if (oflags & O_CREAT) {
        // Windows opens a directory for writing with "access denied"; Linux would report EISDIR.
        struct stat st;
        if (::stat(m_osPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return failWith(EACCES);
    }
    if (writing)
        zumo::profile::Invalidate(m_osPath);
    const int fd = ::open(m_osPath.c_str(), oflags, 0666);
    if (fd < 0)
        return failWith(errno);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return failWith(EACCES);
    }
    m_fd = fd;
    m_writing = writing;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    ThrowIfClosed(m_fd, m_strFileName);
    char* p = static_cast<char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    ThrowIfClosed(m_fd, m_strFileName);
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::Write, m_strFileName, m_osPath, &err))
        CFileException::ThrowOsError(err, m_strFileName);
    zumo::profile::Invalidate(m_osPath);
    const char* p = static_cast<const char*>(buffer);
    UINT done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_fd, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            CFileException::ThrowOsError(errno, m_strFileName);
        }
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    ThrowIfClosed(m_fd, m_strFileName);
    const int whence = from == end ? SEEK_END : (from == current ? SEEK_CUR : SEEK_SET);
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0)
        CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

ULONGLONG CFile::GetLength() const
{
    ThrowIfClosed(m_fd, m_strFileName);
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        CFileException::ThrowOsError(errno, m_strFileName);
    return static_cast<ULONGLONG>(st.st_size);
}

void CFile::SetLength(ULONGLONG length)
{
    ThrowIfClosed(m_fd, m_strFileName);
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::Write, m_strFileName, m_osPath, &err))
        CFileException::ThrowOsError(err, m_strFileName);
    zumo::profile::Invalidate(m_osPath);
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        CFileException::ThrowOsError(errno, m_strFileName);
}

ULONGLONG CFile::GetPosition() const
{
    ThrowIfClosed(m_fd, m_strFileName);
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        CFileException::ThrowErrno(CFileException::badSeek, errno, m_strFileName);
    return static_cast<ULONGLONG>(pos);
}

void CFile::Flush()
{
    // Nothing is buffered here: every Write reached the kernel already.
    ThrowIfClosed(m_fd, m_strFileName);
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    if (m_writing)
        zumo::profile::Invalidate(m_osPath);
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, m_strFileName);
}

void CFile::Abort()
{
    if (m_fd >= 0) {
        if (m_writing)
            zumo::profile::Invalidate(m_osPath);
        ::close(m_fd);
        m_fd = -1;
    }
}

CString CFile::GetFileName() const
{
    const QString& s = m_strFileName.toQString();
    qsizetype i = s.size();
    while (i > 0 && !zumo::path::IsSeparator(s.at(i - 1).unicode()))
        --i;
    return CString(s.mid(i));
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    const int dot = name.ReverseFind(u'.');
    return dot >= 0 ? name.Left(dot) : name;
}

BOOL CFile::GetStatus(CFileStatus& status) const
{
    return GetStatus(m_strFileName, status);
}

BOOL CFile::GetStatus(const CString& path, CFileStatus& status)
{
    zumo::fs::FileInfo info;
    if (!zumo::fs::Stat(path, info)) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    struct stat st;
    const QByteArray os = info.osPath.toQString().toUtf8();
    status.m_atime = ::stat(os.constData(), &st) == 0 ? st.st_atim.tv_sec : info.modified;
    status.m_ctime = info.created;
    status.m_mtime = info.modified;
    status.m_size = info.size;
    const int slash = info.osPath.ReverseFind(u'/');
    status.m_attribute = static_cast<BYTE>(zumo::fs::AttributesOf(info, info.osPath.Mid(slash + 1)) & 0xFF);
    status.m_szFullName = info.osPath;
    return TRUE;
}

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
