#include "platform/core/FileSystem.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr DWORD ERROR_GEN_FAILURE = 31;

thread_local DWORD t_lastError = 0;

bool ParentExists(const std::string& osPath)
{
    const std::size_t slash = osPath.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string parent = slash == 0 ? std::string("/") : osPath.substr(0, slash);
    struct stat st;
    return ::stat(parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

BOOL Fail(int osError, const std::string& osPath = std::string())
{
    DWORD code = ErrnoToWindowsError(osError);
    if (osError == ENOENT && !osPath.empty() && !ParentExists(osPath))
        code = ERROR_PATH_NOT_FOUND;
    t_lastError = code;
    return FALSE;
}

BOOL Succeed()
{
    t_lastError = ERROR_SUCCESS;
    return TRUE;
}

// The place on disk for an operation on a path; empty, with the error set, where the path has none or a fault
// rule refuses the operation.
std::string ResolveFor(zumo::FaultOp op, const CString& path)
{
    std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty()) {
        Fail(ENOENT);
        return p;
    }
    int err = 0;
    if (zumo::FaultInjector::Check(op, path, p, &err)) {
        Fail(err, p);
        return std::string();
    }
    return p;
}

bool WriteAllFd(int fd, const char* data, std::size_t size, int& err)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

void FillInfo(const struct stat& st, zumo::fs::FileInfo& info)
{
    info.exists = true;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isRegular = S_ISREG(st.st_mode);
    info.executable = (st.st_mode & S_IXUSR) != 0;
    info.writable = (st.st_mode & S_IWUSR) != 0;
    info.size = info.isRegular ? static_cast<std::uint64_t>(st.st_size) : 0;
    info.modified = st.st_mtim.tv_sec;
    info.modifiedNs = st.st_mtim.tv_nsec;
    info.created = st.st_mtim.tv_sec;
    info.mode = st.st_mode & 07777;
    info.inode = static_cast<std::uint64_t>(st.st_ino);
}

bool StatOs(const std::string& p, zumo::fs::FileInfo& info)
{
    info = zumo::fs::FileInfo();
    struct stat lst;
    if (::lstat(p.c_str(), &lst) != 0)
        return false;
    struct stat st;
    if (S_ISLNK(lst.st_mode)) {
        info.isSymlink = true;
        if (::stat(p.c_str(), &st) != 0)
            st = lst; // a dangling link: report the link itself
    } else {
        st = lst;
    }
    const bool link = info.isSymlink;
    FillInfo(st, info);
    info.isSymlink = link;
#ifdef STATX_BTIME
    struct statx sx;
    if (::statx(AT_FDCWD, p.c_str(), 0, STATX_BTIME, &sx) == 0 && (sx.stx_mask & STATX_BTIME))
        info.created = sx.stx_btime.tv_sec;
#endif
    info.osPath = zumo::path::FromOsPath(p);
    return true;
}

bool CopyOs(const CString& givenSrc, const std::string& src, const CString& givenDst, const std::string& dst, int& err)
{
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenRead, givenSrc, src, &err))
        return false;
    if (zumo::FaultInjector::Check(zumo::FaultOp::OpenWrite, givenDst, dst, &err))
        return false;
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        err = errno;
        return false;
    }
    struct stat st;
    if (::fstat(in, &st) != 0) {
        err = errno;
        ::close(in);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        err = EISDIR;
        ::close(in);
        return false;
    }
    zumo::profile::Invalidate(dst);
    const int out = ::open(dst.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) {
        err = errno;
        ::close(in);
        return false;
    }
    bool ok = true;
    if (zumo::FaultInjector::Check(zumo::FaultOp::Write, givenDst, dst, &err))
        ok = false;
    std::vector<char> buf(1 << 20);
    while (ok) {
        const ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            ok = false;
            break;
        }
        if (n == 0)
            break;
        ok = WriteAllFd(out, buf.data(), static_cast<std::size_t>(n), err);
    }
    if (ok) {
        ::fchmod(out, st.st_mode & 0777); // keeps the execute bit
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
    }
    ::close(in);
    if (::close(out) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok)
        ::unlink(dst.c_str());
    return ok;
}

bool SameEntry(const std::string& a, const std::string& b)
{
    struct stat sa, sb;
    return ::lstat(a.c_str(), &sa) == 0 && ::lstat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

int RenameNoReplace(const std::string& from, const std::string& to)
{
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    struct stat st;
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return ::rename(from.c_str(), to.c_str());
}

// The last component of a program path text, either separator.
CString LastComponent(const CString& path)
{
    const QString& s = path.toQString();
    qsizetype end = s.size();
    while (end > 0 && zumo::path::IsSeparator(s.at(end - 1).unicode()))
        --end;
    qsizetype start = end;
    while (start > 0 && !zumo::path::IsSeparator(s.at(start - 1).unicode()))
        --start;
    return CString(s.mid(start, end - start));
}

} // namespace

DWORD GetLastError()
{
    return t_lastError;
}

void SetLastError(DWORD error)
{
    t_lastError = error;
}

DWORD ErrnoToWindowsError(int osError)
{
    switch (osError) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_ALREADY_EXISTS;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOTEMPTY:
        return ERROR_DIR_NOT_EMPTY;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EXDEV:
        return ERROR_NOT_SAME_DEVICE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EBUSY:
    case ETXTBSY:
        return ERROR_SHARING_VIOLATION;
    case EIO:
        return ERROR_WRITE_FAULT;
    default:
        return ERROR_GEN_FAILURE;
    }
}

DWORD GetFileAttributesW(const CString& path)
{
    zumo::fs::FileInfo info;
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty() || !StatOs(p, info)) {
        Fail(p.empty() ? ENOENT : errno, p);
        return INVALID_FILE_ATTRIBUTES;
    }
    Succeed();
    return zumo::fs::AttributesOf(info, LastComponent(info.osPath));
}

BOOL SetFileAttributesW(const CString& path, DWORD attributes)
{
    const std::string p = zumo::path::ResolveOsPath(path);
    struct stat st;
    if (p.empty() || ::stat(p.c_str(), &st) != 0)
        return Fail(p.empty() ? ENOENT : errno, p);
    mode_t mode = st.st_mode & 07777;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~static_cast<mode_t>(0222);
    else
        mode |= S_IWUSR;
    if (mode != (st.st_mode & 07777) && ::chmod(p.c_str(), mode) != 0)
        return Fail(errno, p);
    return Succeed();
}

BOOL CreateDirectoryW(const CString& path, void*)
{
    const std::string p = ResolveFor(zumo::FaultOp::Mkdir, path);
    if (p.empty())
        return FALSE;
    if (::mkdir(p.c_str(), 0777) != 0)
        return Fail(errno, p);
    return Succeed();
}

BOOL RemoveDirectoryW(const CString& path)
{
    const std::string p = ResolveFor(zumo::FaultOp::Delete, path);
    if (p.empty())
        return FALSE;
    if (::rmdir(p.c_str()) != 0)
        return Fail(errno == ENOTDIR ? EINVAL : errno, p);
    return Succeed();
}

BOOL DeleteFileW(const CString& path)
{
    const std::string p = ResolveFor(zumo::FaultOp::Delete, path);
    if (p.empty())
        return FALSE;
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0)
        return Fail(errno, p);
    if (S_ISDIR(st.st_mode))
        return Fail(EACCES, p);
    zumo::profile::Invalidate(p);
    if (::unlink(p.c_str()) != 0)
        return Fail(errno, p);
    return Succeed();
}

BOOL CopyFileW(const CString& existingFile, const CString& newFile, BOOL failIfExists)
{
    bool srcExists = false, dstExists = false;
    const std::string src = zumo::path::ResolveOsPath(existingFile, &srcExists);
    const std::string dst = zumo::path::ResolveOsPath(newFile, &dstExists);
    if (!srcExists)
        return Fail(ENOENT, src);
    if (dst.empty())
        return Fail(ENOENT);
    if (dstExists) {
        if (failIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        if (SameEntry(src, dst))
            return Fail(EBUSY, dst);
        struct stat st;
        if (::stat(dst.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return Fail(EACCES, dst);
    }
    int err = 0;
    if (!CopyOs(existingFile, src, newFile, dst, err))
        return Fail(err, dst);
    return Succeed();
}

BOOL MoveFileW(const CString& existingFile, const CString& newFile)
{
    return MoveFileExW(existingFile, newFile, MOVEFILE_COPY_ALLOWED);
}

BOOL MoveFileExW(const CString& existingFile, const CString& newFile, DWORD flags)
{
    bool srcExists = false, dstExists = false;
    const std::string src = zumo::path::ResolveOsPath(existingFile, &srcExists);
    std::string dst = zumo::path::ResolveOsPath(newFile, &dstExists);
    if (!srcExists)
        return Fail(ENOENT, src);
    if (dst.empty())
        return Fail(ENOENT);
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::Rename, existingFile, src, &err) ||
        zumo::FaultInjector::Check(zumo::FaultOp::Rename, newFile, dst, &err))
        return Fail(err, dst);
    zumo::profile::Invalidate(src);
    zumo::profile::Invalidate(dst);
    if (dstExists && SameEntry(src, dst)) {
        // The same entry: only the letter case of the name changes.
        const std::size_t slash = dst.find_last_of('/');
        const QByteArray name = LastComponent(newFile).toQString().toUtf8();
        const std::string target = (slash == std::string::npos ? std::string() : dst.substr(0, slash + 1)) +
                                   std::string(name.constData(), static_cast<std::size_t>(name.size()));
        if (target == src)
            return Succeed();
        if (::rename(src.c_str(), target.c_str()) != 0)
            return Fail(errno, target);
        return Succeed();
    }
    if (dstExists && !(flags & MOVEFILE_REPLACE_EXISTING))
        return Fail(EEXIST, dst);
    struct stat sst;
    ::lstat(src.c_str(), &sst);
    if (dstExists) {
        struct stat dstSt;
        if (::stat(dst.c_str(), &dstSt) == 0 && S_ISDIR(dstSt.st_mode))
            return Fail(EACCES, dst);
    }
    const int rc = dstExists ? ::rename(src.c_str(), dst.c_str()) : RenameNoReplace(src, dst);
    if (rc == 0)
        return Succeed();
    if (errno != EXDEV)
        return Fail(errno, dst);
    // Another volume: files only, by copy and delete.
    if (!(flags & MOVEFILE_COPY_ALLOWED) || S_ISDIR(sst.st_mode))
        return Fail(EXDEV, dst);
    if (!CopyOs(existingFile, src, newFile, dst, err))
        return Fail(err, dst);
    ::unlink(src.c_str());
    return Succeed();
}

BOOL GetDiskFreeSpaceExW(const CString& directory, ULONGLONG* freeBytesAvailableToCaller, ULONGLONG* totalBytes,
                         ULONGLONG* totalFreeBytes)
{
    bool exists = false;
    const std::string p = zumo::path::ResolveOsPath(directory, &exists);
    if (!exists)
        return Fail(ENOENT, p);
    int err = 0;
    if (zumo::FaultInjector::Check(zumo::FaultOp::FreeSpace, directory, p, &err))
        return Fail(err, p);
    struct statvfs vs;
    if (::statvfs(p.c_str(), &vs) != 0)
        return Fail(errno, p);
    ULONGLONG avail = static_cast<ULONGLONG>(vs.f_bavail) * vs.f_frsize;
    ULONGLONG total = static_cast<ULONGLONG>(vs.f_blocks) * vs.f_frsize;
    ULONGLONG free = static_cast<ULONGLONG>(vs.f_bfree) * vs.f_frsize;
    std::uint64_t faked = 0;
    if (zumo::FaultInjector::FakedFreeSpace(directory, p, faked)) {
        avail = free = faked;
        total = std::max<ULONGLONG>(total, faked);
    }
    if (freeBytesAvailableToCaller)
        *freeBytesAvailableToCaller = avail;
    if (totalBytes)
        *totalBytes = total;
    if (totalFreeBytes)
        *totalFreeBytes = free;
    return Succeed();
}

DWORD GetTempPathW(CString& out)
{
    const CString folder = zumo::places::TempFolder();
    if (folder.IsEmpty()) {
        out.Empty();
        Fail(EACCES);
        return 0;
    }
    out = folder.GetLength() > 0 && folder.GetAt(folder.GetLength() - 1) == u'/' ? folder : folder + "/";
    Succeed();
    return static_cast<DWORD>(out.GetLength());
}

DWORD GetModuleFileNameW(HMODULE, CString& out)
{
    out = zumo::places::ProgramPath();
    if (out.IsEmpty()) {
        Fail(ENOENT);
        return 0;
    }
    Succeed();
    return static_cast<DWORD>(out.GetLength());
}

DWORD GetCurrentDirectoryW(CString& out)
{
    char buf[PATH_MAX + 1];
    if (!::getcwd(buf, sizeof buf)) {
        out.Empty();
        Fail(errno);
        return 0;
    }
    out = CString(QString::fromUtf8(buf));
    Succeed();
    return static_cast<DWORD>(out.GetLength());
}

BOOL SetCurrentDirectoryW(const CString& path)
{
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty())
        return Fail(ENOENT);
    if (::chdir(p.c_str()) != 0)
        return Fail(errno, p);
    return Succeed();
}

DWORD GetEnvironmentVariableW(const CString& name, CString& value)
{
    if (!zumo::places::GetWindowsEnvironment(name, value)) {
        SetLastError(ERROR_ENVVAR_NOT_FOUND);
        return 0;
    }
    Succeed();
    return static_cast<DWORD>(value.GetLength());
}

int _waccess(const CString& path, int mode)
{
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty()) {
        Fail(ENOENT);
        return -1;
    }
    int how = F_OK;
    if (mode & 2)
        how |= W_OK;
    if (mode & 4)
        how |= R_OK;
    if (::access(p.c_str(), how) != 0) {
        Fail(errno, p);
        return -1;
    }
    int err = 0;
    if ((mode & 2) && (zumo::FaultInjector::Check(zumo::FaultOp::OpenWrite, path, p, &err) ||
                       zumo::FaultInjector::Check(zumo::FaultOp::Write, path, p, &err))) {
        Fail(EACCES, p);
        return -1;
    }
    if ((mode & 4) && zumo::FaultInjector::Check(zumo::FaultOp::OpenRead, path, p, &err)) {
        Fail(EACCES, p);
        return -1;
    }
    Succeed();
    return 0;
}

namespace zumo::fs {

std::string OsPath(const CString& path, bool* exists)
{
    return zumo::path::ResolveOsPath(path, exists);
}

bool Stat(const CString& path, FileInfo& info)
{
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty()) {
        info = FileInfo();
        return false;
    }
    return StatOs(p, info);
}

bool Exists(const CString& path)
{
    FileInfo info;
    return Stat(path, info);
}

bool IsFile(const CString& path)
{
    FileInfo info;
    return Stat(path, info) && !info.isDirectory;
}

bool IsDirectory(const CString& path)
{
    FileInfo info;
    return Stat(path, info) && info.isDirectory;
}

DWORD AttributesOf(const FileInfo& info, const CString& name)
{
    DWORD a = info.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!info.writable)
        a |= FILE_ATTRIBUTE_READONLY;
    if (name.GetLength() > 1 && name.GetAt(0) == u'.' && name != "..")
        a |= FILE_ATTRIBUTE_HIDDEN;
    return a;
}

bool ReadFileBytes(const CString& path, QByteArray& bytes)
{
    bytes.clear();
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty())
        return false;
    int err = 0;
    if (FaultInjector::Check(FaultOp::OpenRead, path, p, &err)) {
        Fail(err, p);
        return false;
    }
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail(errno, p);
        return false;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        Fail(S_ISDIR(st.st_mode) ? EACCES : errno, p);
        ::close(fd);
        return false;
    }
    if (st.st_size > 0)
        bytes.reserve(static_cast<qsizetype>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno, p);
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0)
            break;
        bytes.append(buf, static_cast<qsizetype>(n));
    }
    ::close(fd);
    Succeed();
    return true;
}

bool WriteFileBytes(const CString& path, const QByteArray& bytes)
{
    const std::string p = zumo::path::ResolveOsPath(path);
    if (p.empty())
        return false;
    int err = 0;
    if (FaultInjector::Check(FaultOp::OpenWrite, path, p, &err)) {
        Fail(err, p);
        return false;
    }
    zumo::profile::Invalidate(p);
    const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        Fail(errno, p);
        return false;
    }
    bool ok = true;
    if (FaultInjector::Check(FaultOp::Write, path, p, &err))
        ok = false;
    else
        ok = WriteAllFd(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()), err);
    if (::close(fd) != 0 && ok) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        Fail(err, p);
        return false;
    }
    Succeed();
    return true;
}

bool ListFolder(const CString& folder, std::vector<DirEntry>& entries)
{
    entries.clear();
    bool exists = false;
    const std::string p = zumo::path::ResolveOsPath(folder, &exists);
    if (!exists) {
        Fail(ENOENT, p);
        return false;
    }
    int err = 0;
    if (FaultInjector::Check(FaultOp::OpenRead, folder, p, &err)) {
        Fail(err, p);
        return false;
    }
    DIR* d = ::opendir(p.c_str());
    if (!d) {
        Fail(errno, p);
        return false;
    }
    const std::string base = p.back() == '/' ? p : p + "/";
    while (dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        DirEntry entry;
        entry.name = zumo::path::FromOsPath(name);
        if (!StatOs(base + name, entry.info))
            continue;
        entries.push_back(std::move(entry));
    }
    ::closedir(d);
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        const int c = a.name.CompareNoCase(b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    Succeed();
    return true;
}

} // namespace zumo::fs
