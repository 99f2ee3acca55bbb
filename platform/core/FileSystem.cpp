/*
 * Turns each program path into an os::Path, lets the operating-system seam do the work and
 * translates the errno it returns into a Windows code kept per thread. Fail and Succeed are the
 * two exits: they store that code and give the BOOL that callers pass on. CopyFileW and the
 * volume-crossing branch of MoveFileExW share CopyOs, which removes a target it could not finish.
 * Calls that put new content under a name, move a file or delete one call profile::Invalidate for
 * the names concerned before the change. In zumo::fs, the plain queries leave the last error
 * alone, while the functions that read, write, list or change modes set it.
 */
#include "platform/core/FileSystem.h"

#include "platform/core/FixedPlaces.h"
#include "platform/core/OsFiles.h"
#include "platform/core/PathRules.h"
#include "platform/core/PrivateProfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace {

// The fallback for an errno that ErrnoToWindowsError has no closer code for.
constexpr DWORD ERROR_GEN_FAILURE = 31;

// One value per thread, so a failure in one thread cannot overwrite the code another is about to
// read. Succeed resets it to 0, so a caller must read it before its next file call.
thread_local DWORD t_lastError = 0;

// Lets Fail tell a missing file from a missing folder. For "/a/b.txt" it tests "/a"; a name
// without a slash lies in the current folder, which counts as present.
bool ParentExists(const std::string& osPath)
{
    const std::size_t slash = osPath.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    // For "/b.txt" the slash is at 0 and the cut would give an empty text, so the root is named
    // outright.
    return zumo::os::IsDirectory(zumo::os::Path::Exact(slash == 0 ? std::string("/") : osPath.substr(0, slash)));
}

// ENOENT alone does not say which part of the path is missing, and Windows callers distinguish the
// two. With "/a" absent, "/a/b.txt" gives ERROR_PATH_NOT_FOUND (3); with only b.txt absent it
// gives ERROR_FILE_NOT_FOUND (2). Without a path the answer stays 2.
BOOL Fail(int osError, const std::string& osPath = std::string())
{
    DWORD code = ErrnoToWindowsError(osError);
    if (osError == ENOENT && !osPath.empty() && !ParentExists(osPath))
        code = ERROR_PATH_NOT_FOUND;
    t_lastError = code;
    return FALSE;
}

BOOL Fail(int osError, const zumo::os::Path& path)
{
    return Fail(osError, path.Os());
}

BOOL Succeed()
{
    t_lastError = ERROR_SUCCESS;
    return TRUE;
}

// What the caller found at the destination. It decides whether CopyOs first tries an exclusive
// create.
enum class Target { New, Existing };
// Whether CopyOs may truncate a file that is already there. This is a separate type from
// zumo::os::Replace, which the rename takes.
enum class Replace { No, Yes };

// Copies bytes, permission bits (the execute bit) and times; a partly written target is removed.
// A target that was missing is created exclusively: one that appears meanwhile is replaced only with
// Replace::Yes (else EEXIST, and it is left alone).
int CopyOs(const zumo::os::Path& src, const zumo::os::Path& dst, Target target, Replace replace)
{
    zumo::os::File in;
    zumo::os::FileInfo status;
    if (const int err = in.Open(src, zumo::os::ForReading, 0, &status))
        return err;
    // Comes after the source has opened, so a copy that cannot start does not touch anything
    // belonging to the target.
    zumo::profile::Invalidate(dst.Os());
    zumo::os::File out;
    constexpr unsigned kWrite = zumo::os::ForWriting | zumo::os::Create;
    // Starting from EEXIST sends Target::Existing straight to the truncating open. With
    // Replace::No as well, neither open runs and EEXIST is returned with the target unchanged.
    int openErr = EEXIST;
    // Mode 0600 keeps a newly created copy private to its owner until SetMode gives it the
    // source's bits after the last byte.
    if (target == Target::New)
        openErr = out.Open(dst, kWrite | zumo::os::Exclusive, 0600);
    if (openErr == EEXIST && replace == Replace::Yes)
        openErr = out.Open(dst, kWrite | zumo::os::Truncate, 0600);
    if (openErr)
        return openErr;
    std::uint64_t copied = 0;
    // An empty file is copied by the loop below, as is a file the kernel cannot copy.
    int err = status.size > 0 ? in.CopyRestTo(out, copied) : ENOTSUP;
    if (err == ENOTSUP) {
        // Room for the whole file up to 1 MiB, left uninitialised: a small copy touches little memory.
        const std::size_t room =
            static_cast<std::size_t>(std::clamp<std::uint64_t>(status.size + 1, 4096, std::uint64_t{1} << 20));
        // The extra byte in the size lets a small file finish in one round: 10,000 bytes get a
        // buffer of 10,001, the read comes back short and the loop ends. A 100-byte file gets the
        // minimum of 4096, and a 5 MiB file goes through in pieces of 1 MiB.
        const std::unique_ptr<char[]> buffer = std::make_unique_for_overwrite<char[]>(room);
        const std::span<char> buf(buffer.get(), room);
        std::size_t got = 0;
        // A full buffer means more may follow; a short read is taken as the end of the file.
        do {
            err = in.Read(buf.data(), buf.size(), got);
            if (!err)
                err = out.Write(buf.data(), got); // also for an empty file: the write rule applies
        } while (!err && got == buf.size());
    }
    // Times are set after the last write, since a later write would move the modification time
    // again, and before Close, because both calls need the open handle. Their results are not part
    // of the copy's result.
    if (!err) {
        out.SetMode(status.mode & 0777); // keeps the execute bit
        out.SetTimes(status);
    }
    // Some file systems report a failed write only at close, so this error counts too, unless an
    // earlier one is already held.
    const int closeErr = out.Close();
    if (!err)
        err = closeErr;
    // Reached only once the target was opened, so a target that refused to open is never removed
    // here. An overwritten target is removed as well, since its former content went with the
    // truncation.
    if (err)
        zumo::os::RemoveFile(dst);
    return err;
}

// Compares identity instead of names, so two spellings of one path, or two hard links to one file,
// count as the same. Inode numbers are unique only within a device, hence both fields. Links are
// not followed, and a failed lookup on either side gives false.
bool SameEntry(const zumo::os::Path& a, const zumo::os::Path& b)
{
    zumo::os::FileInfo sa, sb;
    return zumo::os::LinkStat(a, sa) == 0 && zumo::os::LinkStat(b, sb) == 0 && sa.device == sb.device &&
           sa.inode == sb.inode;
}

// The last component of a program path text, either separator.
CString LastComponent(const CString& path)
{
    const QString& s = path.toQString();
    // Trailing separators are dropped first: for "dir\sub\" end goes from 8 to 7, start stops at 4
    // and the result is "sub". A text made only of separators gives an empty name.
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

// Sees only the number, never the path, so ENOENT always becomes ERROR_FILE_NOT_FOUND here and
// Fail refines it. EEXIST becomes ERROR_ALREADY_EXISTS (183); CopyFileW sets ERROR_FILE_EXISTS
// (80) itself.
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
    const zumo::os::Path p(path);
    zumo::fs::FileInfo info;
    if (const int err = zumo::os::Stat(p, info)) {
        Fail(err, p);
        return INVALID_FILE_ATTRIBUTES;
    }
    Succeed();
    // The name comes from the resolved path instead of the caller's text, so the hidden test looks
    // at the entry that was found.
    return zumo::fs::AttributesOf(info, LastComponent(info.osPath));
}

BOOL SetFileAttributesW(const CString& path, DWORD attributes)
{
    const zumo::os::Path p(path);
    zumo::os::FileInfo info;
    if (const int err = zumo::os::Stat(p, info))
        return Fail(err, p);
    // The two directions are not mirror images: read-only clears the write bit for everyone, while
    // lifting it gives back only the owner's. 0664 becomes 0444 and then 0644.
    unsigned mode = info.mode;
    if (attributes & FILE_ATTRIBUTE_READONLY)
        mode &= ~0222u;
    else
        mode |= 0200u;
    // Skipping a change that changes nothing lets the call succeed on a file whose mode the user
    // may not set.
    if (mode != info.mode)
        if (const int err = zumo::os::SetMode(p, mode))
            return Fail(err, p);
    return Succeed();
}

BOOL CreateDirectoryW(const CString& path, void*)
{
    const zumo::os::Path p(path);
    if (const int err = zumo::os::MakeFolder(p))
        return Fail(err, p);
    return Succeed();
}

BOOL RemoveDirectoryW(const CString& path)
{
    const zumo::os::Path p(path);
    // ENOTDIR is what removing a plain file as a folder gives. Passed on unchanged it would read
    // as "path not found" although the entry exists, so it is reported as ERROR_INVALID_PARAMETER.
    if (const int err = zumo::os::RemoveFolder(p))
        return Fail(err == ENOTDIR ? EINVAL : err, p);
    return Succeed();
}

BOOL DeleteFileW(const CString& path)
{
    const zumo::os::Path p(path);
    zumo::os::FileInfo info;
    // The entry itself is examined, not what a link points to, so a link to a folder or to nothing
    // can be deleted like a file.
    if (const int err = zumo::os::LinkStat(p, info))
        return Fail(err, p);
    if (info.isDirectory)
        return Fail(EACCES, p);
    zumo::profile::Invalidate(p.Os());
    if (const int err = zumo::os::RemoveFile(p))
        return Fail(err, p);
    return Succeed();
}

BOOL CopyFileW(const CString& existingFile, const CString& newFile, BOOL failIfExists)
{
    const zumo::os::Path src(existingFile);
    const zumo::os::Path dst(newFile);
    if (!src.Existed())
        return Fail(ENOENT, src);
    // An empty target is refused before anything is opened, with the plain not-found code since
    // there is no parent to test.
    if (dst.IsEmpty())
        return Fail(ENOENT);
    if (dst.Existed()) {
        if (failIfExists) {
            SetLastError(ERROR_FILE_EXISTS);
            return FALSE;
        }
        // Opening the target truncates it, so copying a file onto itself would destroy the source
        // before it was read. EBUSY reaches the caller as ERROR_SHARING_VIOLATION.
        if (SameEntry(src, dst))
            return Fail(EBUSY, dst);
        if (zumo::os::IsDirectory(dst))
            return Fail(EACCES, dst);
    }
    const int err =
        CopyOs(src, dst, dst.Existed() ? Target::Existing : Target::New, failIfExists ? Replace::No : Replace::Yes);
    // The target appeared after the check above and the exclusive create met it. The caller gets
    // the same code as for a target that was there from the start, not the 183 that Fail would
    // give.
    if (err == EEXIST && failIfExists) {
        SetLastError(ERROR_FILE_EXISTS);
        return FALSE;
    }
    if (err)
        return Fail(err, dst);
    return Succeed();
}

BOOL CreateHardLinkW(const CString& newFile, const CString& existingFile, void*)
{
    const zumo::os::Path src(existingFile);
    const zumo::os::Path dst(newFile);
    if (!src.Existed())
        return Fail(ENOENT, src);
    if (dst.IsEmpty())
        return Fail(ENOENT);
    // Gives ERROR_ALREADY_EXISTS, unlike CopyFileW, which reports an existing target as
    // ERROR_FILE_EXISTS.
    if (dst.Existed())
        return Fail(EEXIST, dst);
    zumo::profile::Invalidate(dst.Os());
    if (const int err = zumo::os::Link(src, dst)) {
        // These say that no second name can be made here, EMLINK because the file already has as
        // many as allowed. They bypass Fail, which would turn EPERM into access denied and hide
        // from callers that a copy could still work.
        if (err == EPERM || err == EXDEV || err == EMLINK || err == ENOTSUP || err == EOPNOTSUPP || err == ENOSYS) {
            SetLastError(ERROR_NOT_SUPPORTED);
            return FALSE;
        }
        return Fail(err, dst);
    }
    return Succeed();
}

BOOL MoveFileW(const CString& existingFile, const CString& newFile)
{
    // Leaving out MOVEFILE_REPLACE_EXISTING is what keeps a different existing target from being
    // replaced.
    return MoveFileExW(existingFile, newFile, MOVEFILE_COPY_ALLOWED);
}

// Handles a change of letter case first, then a plain rename, and falls back to copy and delete
// only when the rename reports another volume.
BOOL MoveFileExW(const CString& existingFile, const CString& newFile, DWORD flags)
{
    const zumo::os::Path src(existingFile);
    const zumo::os::Path dst(newFile);
    if (!src.Existed())
        return Fail(ENOENT, src);
    if (dst.IsEmpty())
        return Fail(ENOENT);
    // Both names are concerned: content leaves one and arrives at the other. This runs even when a
    // later test refuses the move.
    zumo::profile::Invalidate(src.Os());
    zumo::profile::Invalidate(dst.Os());
    if (dst.Existed() && SameEntry(src, dst)) {
        // The same entry: only the letter case of the name changes (a rename onto itself does nothing).
        const QByteArray name = LastComponent(newFile).toQString().toUtf8();
        // dst was resolved to the spelling on disk, so the new name must be put together from its
        // parent and the caller's own last component. Moving a.txt to A.TXT resolves dst to a.txt,
        // while target ends in A.TXT.
        const zumo::os::Path target = zumo::os::Path::Exact(
            dst.Parent().Child(std::string(name.constData(), static_cast<std::size_t>(name.size()))).Os(), newFile);
        if (const int err = zumo::os::Rename(src, target, zumo::os::Replace::Yes))
            return Fail(err, target);
        return Succeed();
    }
    if (dst.Existed() && !(flags & MOVEFILE_REPLACE_EXISTING))
        return Fail(EEXIST, dst);
    // Even with the replace flag, a folder is never replaced.
    if (dst.Existed() && zumo::os::IsDirectory(dst))
        return Fail(EACCES, dst);
    // Read for the volume-crossing branch below, which must refuse folders.
    zumo::os::FileInfo srcInfo;
    zumo::os::LinkStat(src, srcInfo);
    // A target that was missing at lookup is renamed to with Replace::No, so that one appearing
    // meanwhile is not meant to be overwritten.
    const int err = zumo::os::Rename(src, dst, dst.Existed() ? zumo::os::Replace::Yes : zumo::os::Replace::No);
    if (err == 0)
        return Succeed();
    if (err != EXDEV)
        return Fail(err, dst);
    // Another volume: files only, by copy and delete.
    if (!(flags & MOVEFILE_COPY_ALLOWED) || srcInfo.isDirectory)
        return Fail(EXDEV, dst);
    if (const int copyErr = CopyOs(src, dst, dst.Existed() ? Target::Existing : Target::New,
                                   (flags & MOVEFILE_REPLACE_EXISTING) ? Replace::Yes : Replace::No))
        return Fail(copyErr, dst);
    // The source goes only after CopyOs has returned 0, its close included, so a failed copy
    // leaves the source in place.
    zumo::os::RemoveFile(src);
    return Succeed();
}

BOOL GetDiskFreeSpaceExW(const CString& directory, ULONGLONG* freeBytesAvailableToCaller, ULONGLONG* totalBytes,
                         ULONGLONG* totalFreeBytes)
{
    const zumo::os::Path p(directory);
    if (!p.Existed())
        return Fail(ENOENT, p);
    zumo::os::Space space;
    if (const int err = zumo::os::FreeSpace(p, space))
        return Fail(err, p);
    // The outputs are written only once the query has succeeded; on failure the caller's values
    // stay as they were.
    if (freeBytesAvailableToCaller)
        *freeBytesAvailableToCaller = space.available;
    if (totalBytes)
        *totalBytes = space.total;
    if (totalFreeBytes)
        *totalFreeBytes = space.free;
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
    // "/tmp/zu-mo-1000" becomes "/tmp/zu-mo-1000/" and 16 is returned. The test avoids a doubled
    // slash.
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
    std::string folder;
    if (const int err = zumo::os::CurrentFolder(folder)) {
        out.Empty();
        Fail(err);
        return 0;
    }
    out = zumo::path::FromOsPath(folder);
    Succeed();
    return static_cast<DWORD>(out.GetLength());
}

BOOL SetCurrentDirectoryW(const CString& path)
{
    const zumo::os::Path p(path);
    if (const int err = zumo::os::ChangeFolder(p))
        return Fail(err, p);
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
    const bool read = (mode & 4) != 0;
    const bool write = (mode & 2) != 0;
    // Whether it exists, for a path that stands as given (it resolves to itself): one call answers
    // without the name lookup. Read and write checks consult fault rules, so they take one path only.
    const std::string exact = mode == 0 ? zumo::path::ToOsPath(path) : std::string();
    // A hit settles the question, but a miss proves nothing, since the entry may exist in another
    // letter case; the full lookup below then decides. For read or write modes exact is empty,
    // which skips this step.
    if (!exact.empty() && zumo::os::Access(zumo::os::Path::Exact(exact, path), false, false) == 0) {
        Succeed();
        return 0;
    }
    const zumo::os::Path p(path);
    if (const int err = zumo::os::Access(p, read, write)) {
        Fail(err, p);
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
    return os::Stat(os::Path(path), info) == 0;
}

bool Exists(const CString& path)
{
    return os::Exists(os::Path(path));
}

bool IsFile(const CString& path)
{
    FileInfo info;
    // Anything that exists and is not a folder counts, devices and sockets included; SetExecutable
    // is stricter and asks for isRegular.
    return Stat(path, info) && !info.isDirectory;
}

bool IsDirectory(const CString& path)
{
    return os::IsDirectory(os::Path(path));
}

DWORD AttributesOf(const FileInfo& info, const CString& name)
{
    // One of the two bits is always set, so the result is never 0. A folder ".git" without write
    // access gives 0x10 | 0x01 | 0x02 = 0x13.
    DWORD a = info.isDirectory ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    if (!info.writable)
        a |= FILE_ATTRIBUTE_READONLY;
    // Follows the Unix convention that a leading dot hides a name. The length test leaves out "."
    // and the last test "..".
    if (name.GetLength() > 1 && name.GetAt(0) == u'.' && name != "..")
        a |= FILE_ATTRIBUTE_HIDDEN;
    return a;
}

bool HasExactEntry(const CString& folder, const CString& name)
{
    const os::Path where = folder.IsEmpty() ? os::Path::Exact(".") : os::Path(folder);
    const QByteArray bytes = name.toQString().toUtf8();
    FileInfo info;
    // The name is appended as it stands, with no search for case variants. An empty name is
    // refused, and a link that points nowhere still counts as an entry.
    return where.Existed() && !bytes.isEmpty() &&
           os::LinkStat(where.Child(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()))), info) == 0;
}

bool SetExecutable(const CString& path)
{
    const os::Path p(path);
    FileInfo info;
    if (const int err = os::Stat(p, info))
        return Fail(err, p);
    if (!info.isRegular)
        return Fail(EACCES, p);
    // Shifting the read bits right by two puts them on the execute bits of the same class: 0644
    // gives 0111 and so 0755, while 0600 becomes 0700. Nobody gains execute without having read.
    const unsigned mode = info.mode | ((info.mode & 0444u) >> 2);
    if (mode != info.mode)
        if (const int err = os::SetMode(p, mode))
            return Fail(err, p);
    return Succeed();
}

bool ReadFileBytes(const CString& path, QByteArray& bytes)
{
    const os::Path p(path);
    if (const int err = os::ReadAll(p, bytes))
        return Fail(err, p);
    return Succeed();
}

bool WriteFileBytes(const CString& path, const QByteArray& bytes)
{
    const os::Path p(path);
    zumo::profile::Invalidate(p.Os());
    if (const int err = os::WriteAll(p, bytes))
        return Fail(err, p);
    return Succeed();
}

bool ListFolder(const CString& folder, std::vector<DirEntry>& entries)
{
    // Cleared before any test, so a failed call leaves an empty list and not the previous one.
    entries.clear();
    const os::Path p(folder);
    if (!p.Existed())
        return Fail(ENOENT, p);
    os::Folder listing;
    if (const int err = listing.Open(p))
        return Fail(err, p);
    std::string name;
    while (listing.Next(name)) {
        DirEntry entry;
        entry.name = zumo::path::FromOsPath(name);
        // The status is asked for with the raw name from disk, not the converted text. An entry
        // that has gone since it was listed is left out without failing the whole listing.
        if (listing.Status(name, entry.info) != 0)
            continue;
        entries.push_back(std::move(entry));
    }
    // Names such as "a" and "A" can both exist and compare equal without case. The second
    // comparison gives them a fixed order, which std::sort would not.
    std::sort(entries.begin(), entries.end(), [](const DirEntry& a, const DirEntry& b) {
        const int c = a.name.CompareNoCase(b.name);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    Succeed();
    return true;
}

} // namespace zumo::fs
