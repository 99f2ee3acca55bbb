/*
 * Wraps the POSIX calls on files, folders and names in functions that mostly return 0 or an errno
 * value. A Path pairs the OS path used for the call with the caller's text, and Refused offers
 * both to the fault rules before the system is asked. Calls that answer -1 go through Retry or a
 * loop built on it, and LastError turns the failure into the result. Operations that add, rename
 * or remove a name tell the shared FolderNameCache before the call and again after success. File
 * and Folder own a descriptor or directory stream and need a successful Open before other use. The
 * lookup functions at the end skip rules and cache.
 */
#include "platform/core/OsFiles.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/FolderNameCache.h"
#include "platform/core/PathRules.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <pthread.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/uio.h>
#include <unistd.h>

namespace zumo::os {

namespace {

// Runs a call that answers -1 with errno until it is not interrupted by a signal.
template <typename Call> auto Retry(Call call)
{
    // The result type follows the call (int or ssize_t), so byte counts keep their full width. The
    // test is for -1, which is why opendir and getcwd, which fail with a null pointer, do not come
    // through here.
    decltype(call()) rc;
    do {
        rc = call();
    } while (rc == -1 && errno == EINTR);
    return rc;
}

// The errno of the last failed call, never 0.
int LastError()
{
    // Callers read 0 as success, so a failure that left errno at 0 has to become some error.
    return errno ? errno : EIO;
}

// The errno a fault rule gives the operation on this path; 0 when no rule refuses it.
int Refused(FaultOp op, const Path& path)
{
    int err = 0;
    // A rule may refuse without naming an errno; EIO then stands in, because returning 0 would let
    // the operation go ahead.
    if (FaultInjector::Check(op, path.Given(), path.Os(), &err))
        return err ? err : EIO;
    return 0;
}

// One call on a path that answers -1 with errno: ENOENT for an empty path, the rule's errno where a
// rule refuses `op`, else 0 or the call's errno.
template <typename Call> int OnPath(const Path& path, std::optional<FaultOp> op, Call call)
{
    if (path.IsEmpty())
        return ENOENT;
    // Without an `op` no rule is consulted, as for SetMode and ChangeFolder.
    if (op)
        if (const int err = Refused(*op, path))
            return err;
    return Retry(call) == 0 ? 0 : LastError();
}

// One statx call gives the status and, where the file system keeps one, the birth time (else the
// modification time stands for it).
int StatAt(int dirFd, const char* path, int flags, FileInfo& info)
{
    // The arguments choose what is described: AT_SYMLINK_NOFOLLOW gives a link itself, flags 0
    // follows links, and an empty path with AT_EMPTY_PATH gives the open file `dirFd`. `info` is
    // untouched on failure, and its osPath is left to the caller.
    struct statx sx;
    if (Retry([&] { return ::statx(dirFd, path, flags, STATX_BASIC_STATS | STATX_BTIME, &sx); }) != 0)
        return LastError();
    const mode_t mode = sx.stx_mode;
    info.exists = true;
    info.isDirectory = S_ISDIR(mode);
    info.isRegular = S_ISREG(mode);
    info.isSocket = S_ISSOCK(mode);
    info.isSymlink = S_ISLNK(mode);
    info.executable = (mode & S_IXUSR) != 0;
    info.writable = (mode & S_IWUSR) != 0;
    info.size = info.isRegular ? static_cast<std::uint64_t>(sx.stx_size) : 0;
    info.modified = sx.stx_mtime.tv_sec;
    info.modifiedNs = sx.stx_mtime.tv_nsec;
    info.accessed = sx.stx_atime.tv_sec;
    info.accessedNs = sx.stx_atime.tv_nsec;
    // stx_mask tells which fields the file system really filled in; without the STATX_BTIME bit
    // stx_btime holds no usable time.
    info.created = (sx.stx_mask & STATX_BTIME) ? sx.stx_btime.tv_sec : sx.stx_mtime.tv_sec;
    // Keeps the permission, set-id and sticky bits and drops the file type: 0100644 becomes 0644.
    info.mode = mode & 07777;
    info.owner = sx.stx_uid;
    info.inode = static_cast<std::uint64_t>(sx.stx_ino);
    // Major and minor numbers share one value, major in the upper half: 8 and 1 give 0x800000001.
    // Two entries are the same file when both device and inode match.
    info.device = (static_cast<std::uint64_t>(sx.stx_dev_major) << 32) | sx.stx_dev_minor;
    return 0;
}

// Moves `count` bytes with repeated calls of `once(data + done, left, done)` (read, write, pread,
// pwrite); `done` tells how many moved. Stops early only at the end of a file (a call that moves 0).
template <typename Byte, typename Once> int Transfer(Byte* data, std::size_t count, std::size_t& done, Once once)
{
    // `done` stays valid after an error too and then tells how much moved before it. For 10 bytes
    // where the first call moves 6, the second gets data + 6, 4 left and done = 6. A count of 0
    // makes no call at all.
    done = 0;
    while (done < count) {
        const ssize_t n = Retry([&] { return once(data + done, count - done, done); });
        if (n < 0)
            return LastError();
        if (n == 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return 0;
}

// An OS path's folder as Parent gives it ("." for a bare name, "/" for an entry of the root) and
// its last component, trailing slashes left out; views into the path.
struct OsPathParts {
    std::string_view folder;
    std::string_view name;
};

// "/a/b//" gives "/a" and "b", "/a" gives "/" and "a", "b" gives "." and "b", and "/" gives "/"
// with an empty name. The folder is never empty, which CreateBeside relies on when it looks at the
// last character. The string behind `p` must outlive the result.
OsPathParts SplitOsPath(std::string_view p)
{
    std::size_t end = p.size();
    while (end > 1 && p[end - 1] == '/')
        --end;
    p = p.substr(0, end);
    const std::size_t slash = p.find_last_of('/');
    if (slash == std::string_view::npos)
        return {".", p};
    return {p.substr(0, slash == 0 ? 1 : slash), p.substr(slash + 1)};
}

// The kept folder listings of the letter-case resolution follow every change the seam makes.
FolderNameCache& Names()
{
    return FolderNameCache::Shared();
}

} // namespace

// --- Path

Path::Path(const CString& given) : m_given(given)
{
    m_os = path::ResolveOsPath(given, &m_existed);
}

// The status comes out of the resolution's own look-up, which saves a separate LinkStat and the
// gap between the two.
Path::Path(const CString& given, FileInfo& linkStatus) : m_given(given)
{
    m_os = path::ResolveOsPath(given, &m_existed, &linkStatus);
}

// m_existed keeps its default false, since nothing is looked up here.
Path Path::Exact(std::string osPath, const CString& given)
{
    Path p;
    p.m_os = std::move(osPath);
    p.m_given = given;
    return p;
}

// A slash is added only where one is missing, so "/" and "a" give "/a", and an empty folder gives
// the bare name. Without a given text the child gets none either, rather than one starting with
// "/".
Path Path::Child(const std::string& name) const
{
    const std::string base = m_os.empty() || m_os.back() == '/' ? m_os : m_os + "/";
    const CString given = m_given.IsEmpty() ? CString() : m_given + "/" + path::FromOsPath(name);
    return Exact(base + name, given);
}

// The OS path and the given text are shortened separately, since the two may differ in form. In
// the text, trailing separators go first, then the last component, and the separator before it
// stays: with "/" as separator, "x/y/" becomes "x/". A text of one component leaves an empty text.
Path Path::Parent() const
{
    std::string folder(SplitOsPath(m_os).folder);
    const QString& g = m_given.toQString();
    qsizetype cut = g.size();
    while (cut > 0 && path::IsSeparator(g.at(cut - 1).unicode()))
        --cut;
    while (cut > 0 && !path::IsSeparator(g.at(cut - 1).unicode()))
        --cut;
    return Exact(std::move(folder), cut > 0 ? CString(g.left(cut)) : CString());
}

std::string Path::Name() const
{
    return std::string(SplitOsPath(m_os).name);
}

// --- Status

namespace {

// The status of the entry `name` of the folder `dirFd` (AT_FDCWD: `name` is a path); a link is
// followed where asked (a dangling link reports the link itself). `osPath` names the entry.
int StatEntryAt(int dirFd, const char* name, const std::string& osPath, FileInfo& info, bool followLinks)
{
    info = FileInfo();
    // The entry itself is looked at first, because that is the only way to learn that it is a
    // link.
    if (const int err = StatAt(dirFd, name, AT_SYMLINK_NOFOLLOW, info))
        return err;
    if (info.isSymlink && followLinks) {
        FileInfo target;
        // A failure here, as for a dangling link, keeps the link's own status and still counts as
        // success. On success the target's fields replace the link's, so isSymlink must be set
        // again.
        if (StatAt(dirFd, name, 0, target) == 0) {
            info = target;
            info.isSymlink = true;
        }
    }
    info.osPath = path::FromOsPath(osPath);
    return 0;
}

int StatEntry(const Path& path, FileInfo& info, bool followLinks)
{
    // `info` is reset here too, so a caller reusing the structure does not see the status of an
    // earlier entry.
    if (path.IsEmpty()) {
        info = FileInfo();
        return ENOENT;
    }
    return StatEntryAt(AT_FDCWD, path.c_str(), path.Os(), info, followLinks);
}

} // namespace

int Stat(const Path& path, FileInfo& info)
{
    return StatEntry(path, info, true);
}

int LinkStat(const Path& path, FileInfo& info)
{
    return StatEntry(path, info, false);
}

// A dangling link counts as existing, because Stat falls back to the link itself. Any error, a
// denied search of a parent folder included, reads as false.
bool Exists(const Path& path)
{
    FileInfo info;
    return Stat(path, info) == 0;
}

// A link to a folder counts as a folder, since Stat puts the target's type in place of the link's.
bool IsDirectory(const Path& path)
{
    FileInfo info;
    return Stat(path, info) == 0 && info.isDirectory;
}

// --- Whole files

int ReadAll(const Path& path, QByteArray& bytes, FileInfo* status)
{
    bytes.clear();
    File file;
    if (const int err = file.Open(path, ForReading))
        return err;
    FileInfo info;
    // Taken before the first read, so that a file growing or shrinking during the reading shows as
    // a difference between info.size and the bytes read.
    if (const int err = file.Status(info))
        return err;
    // The size is only a hint for the reservation; the loop reads until the end whatever it says,
    // so a file reporting 0 bytes is still read.
    if (info.size > 0)
        bytes.reserve(static_cast<qsizetype>(info.size));
    char buf[65536];
    for (;;) {
        std::size_t got = 0;
        if (const int err = file.Read(buf, sizeof buf, got)) {
            // No partial content is handed out after a read error.
            bytes.clear();
            return err;
        }
        if (got == 0)
            break;
        bytes.append(buf, static_cast<qsizetype>(got));
        // Read fills the buffer unless the file ends, so a short count is the end and saves
        // another call. A file of 70000 bytes takes 65536 and then 4464; one of exactly 65536
        // needs a second round that gets 0.
        if (got < sizeof buf)
            break;
    }
    if (status)
        *status = info;
    return file.Close();
}

// The old content is gone once the open succeeds, so a later error can leave the file empty or
// partly written. Callers that must keep the old content write with CreateBeside and then Rename.
int WriteAll(const Path& path, const QByteArray& bytes)
{
    File file;
    if (const int err = file.Open(path, ForWriting | Create | Truncate))
        return err;
    int err = file.Write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    // The close happens even after a failed write, and its error counts only when the write itself
    // succeeded.
    const int closeErr = file.Close();
    return err ? err : closeErr;
}

// --- File

File::~File()
{
    // The result is lost here; a writer that must know of a failed close calls Close itself first,
    // as WriteAll does.
    Close();
}

File::File(File&& other) noexcept : m_fd(other.m_fd), m_path(std::move(other.m_path))
{
    // The source must give up the descriptor, or its destructor would close the file under the new
    // owner.
    other.m_fd = -1;
}

File& File::operator=(File&& other) noexcept
{
    // Moving onto itself would otherwise close the descriptor it is about to keep.
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        m_path = std::move(other.m_path);
        other.m_fd = -1;
    }
    return *this;
}

// A file that is already open is closed first, even if the new open then fails. On failure the
// object is left closed, `status` is not written and GetPath still gives the earlier path.
int File::Open(const Path& path, unsigned mode, unsigned permissions, FileInfo* status)
{
    Close();
    if (path.IsEmpty())
        return ENOENT;
    const bool reading = mode & ForReading;
    // Creating, truncating or appending asks the OpenWrite rule even without ForWriting:
    // ForReading | Create opens O_RDONLY | O_CREAT but is judged as a write.
    const bool writing = (mode & (ForWriting | Create | OpenMode::Truncate | Append)) != 0;
    // Programs started by exec do not inherit the descriptor; otherwise they would also keep a
    // lock from TryLock alive after this process closes the file.
    int flags = O_CLOEXEC;
    if (reading && (mode & ForWriting))
        flags |= O_RDWR;
    else if (mode & ForWriting)
        flags |= O_WRONLY;
    else
        flags |= O_RDONLY;
    if (mode & Create)
        flags |= O_CREAT;
    // The qualifier is needed inside File, where the member function Truncate hides the enumerator
    // of that name.
    if (mode & OpenMode::Truncate)
        flags |= O_TRUNC;
    if (mode & Append)
        flags |= O_APPEND;
    // O_EXCL has a defined meaning only together with O_CREAT for ordinary files, so Exclusive
    // alone is ignored.
    if ((mode & Exclusive) && (mode & Create))
        flags |= O_EXCL;
    if (const int err = Refused(writing ? FaultOp::OpenWrite : FaultOp::OpenRead, path))
        return err;
    if (flags & O_CREAT)
        Names().Before(path.Os());
    const int fd = Retry([&] { return ::open(path.c_str(), flags, static_cast<mode_t>(permissions)); });
    if (fd < 0) {
        // Linux refuses a folder opened for writing or creation with EISDIR.
        if (errno == EISDIR && !(flags & O_EXCL))
            return EACCES;
        return LastError();
    }
    // A folder opens for reading only: only then is there something to check.
    const bool readOnly = (flags & O_ACCMODE) == O_RDONLY;
    FileInfo info;
    // The open descriptor is asked, not the path, so the answer belongs to the file just opened
    // even if the name has moved on. If this fails and the caller wanted no status, the open still
    // succeeds.
    const int statErr = readOnly || status ? StatAt(fd, "", AT_EMPTY_PATH, info) : 0;
    if (readOnly && statErr == 0 && info.isDirectory) {
        ::close(fd);
        return EACCES;
    }
    // The cache is told before the status error is handled, because the entry exists by then even
    // if the open is reported as failed.
    if (flags & O_CREAT)
        Names().Added(path.Os());
    if (status && statErr) {
        ::close(fd);
        return statErr;
    }
    m_fd = fd;
    m_path = path;
    if (status) {
        info.osPath = path::FromOsPath(path.Os());
        *status = std::move(info);
    }
    return 0;
}

namespace {

// The process id, asked once per process (a child made by fork asks again).
std::atomic<pid_t> g_processId{0};

// The value is cached because CreateBeside needs it for each temporary name. Threads that race on
// the first call store the same number.
pid_t ProcessId()
{
    pid_t pid = g_processId.load(std::memory_order_relaxed);
    if (pid == 0) {
        // The static registers the handler once. It runs in the child after fork and clears the
        // cached id, so parent and child do not build the same temporary names from their copies
        // of the counter.
        static const int registered = ::pthread_atfork(nullptr, nullptr, [] { g_processId.store(0); });
        (void)registered;
        pid = ::getpid();
        g_processId.store(pid, std::memory_order_relaxed);
    }
    return pid;
}

} // namespace

// For "/data/a.txt" in process 42 the first name is "/data/.a.txt.42-0.tmp"; for a bare "a.txt" it
// starts with "./". Being in the target's folder allows a later Rename onto the target without
// crossing volumes. `temp` is set only on success and otherwise stays empty.
int File::CreateBeside(const Path& target, Path& temp, unsigned permissions)
{
    Close();
    temp = Path();
    if (target.IsEmpty())
        return ENOENT;
    static std::atomic<unsigned> s_counter{0};
    // "<folder>/.<name>.<process>-<number>.tmp", the folder as Parent gives it.
    const OsPathParts parts = SplitOsPath(target.Os());
    std::string prefix(parts.folder);
    if (prefix.back() != '/')
        prefix += '/';
    prefix += '.';
    prefix += parts.name;
    prefix += '.';
    prefix += std::to_string(ProcessId());
    prefix += '-';
    // The temporary file carries the target's text, so rules for the target match it, and
    // RenameRefused can recognise the pair when the target has a text.
    const CString identity = target.Given().IsEmpty() ? path::FromOsPath(target.Os()) : target.Given();
    constexpr int kAttempts = 100;
    for (int i = 0; i < kAttempts; ++i) {
        const Path candidate = Path::Exact(prefix + std::to_string(s_counter.fetch_add(1)) + ".tmp", identity);
        const int err = Open(candidate, ForWriting | Create | Exclusive, permissions);
        // Only a taken name is worth another number; other errors would meet the next name as well
        // and are returned at once.
        if (err == EEXIST)
            continue;
        if (err == 0)
            temp = candidate;
        return err;
    }
    return EEXIST;
}

// Transfer repeats short reads, so fewer bytes than asked for means the end of the file, not a
// pause. After an error `got` still tells how far the position moved.
int File::Read(void* buffer, std::size_t count, std::size_t& got)
{
    got = 0;
    if (m_fd < 0)
        return EBADF;
    return Transfer(static_cast<char*>(buffer), count, got,
                    [&](char* p, std::size_t n, std::size_t) { return ::read(m_fd, p, n); });
}

int File::ReadAt(void* buffer, std::size_t count, std::uint64_t offset, std::size_t& got) const
{
    got = 0;
    if (m_fd < 0)
        return EBADF;
    // Each repeated call must add the bytes already read to the offset, since pread does not move
    // the position.
    return Transfer(static_cast<char*>(buffer), count, got, [&](char* p, std::size_t n, std::size_t done) {
        return ::pread(m_fd, p, n, static_cast<off_t>(offset + done));
    });
}

// The rule is asked before the count is looked at, so a write of 0 bytes can be refused as well.
// An error may come after part of the bytes was written, and the position has then moved.
int File::Write(const void* buffer, std::size_t count)
{
    if (m_fd < 0)
        return EBADF;
    if (const int err = Refused(FaultOp::Write, m_path))
        return err;
    std::size_t done = 0;
    const int err = Transfer(static_cast<const char*>(buffer), count, done,
                             [&](const char* p, std::size_t n, std::size_t) { return ::write(m_fd, p, n); });
    // Transfer takes a call that moves nothing for an end without error; for a write that means
    // missing bytes, so it becomes EIO.
    return err ? err : (done == count ? 0 : EIO);
}

int File::WriteAt(const void* buffer, std::size_t count, std::uint64_t offset)
{
    if (m_fd < 0)
        return EBADF;
    if (const int err = Refused(FaultOp::Write, m_path))
        return err;
    std::size_t done = 0;
    const int err =
        Transfer(static_cast<const char*>(buffer), count, done, [&](const char* p, std::size_t n, std::size_t at) {
            return ::pwrite(m_fd, p, n, static_cast<off_t>(offset + at));
        });
    return err ? err : (done == count ? 0 : EIO);
}

// With sizes 5, 0 and 7 and a first call that writes 6 bytes, the first two pieces are passed and
// `done` is 1 in the third, so the next batch starts at its second byte with 6 left. The memory
// behind the pieces must stay valid until the return.
int File::WriteGatheredAt(const std::vector<Piece>& pieces, std::uint64_t offset)
{
    if (m_fd < 0)
        return EBADF;
    if (const int err = Refused(FaultOp::Write, m_path))
        return err;
    // The pieces not written yet go to the system up to IOV_MAX at a time; a short write resumes in
    // the piece where it stopped.
    constexpr std::size_t kBatch = IOV_MAX < 1024 ? IOV_MAX : 1024;
    iovec batch[kBatch];
    std::size_t next = 0; // the first piece not handed over whole
    std::size_t done = 0; // bytes of pieces[next] written already
    while (next < pieces.size()) {
        std::size_t count = 0;
        for (std::size_t i = next; i < pieces.size() && count < kBatch; ++i) {
            const std::size_t skip = i == next ? done : 0;
            // Empty pieces take no slot in the batch, so a count of 0 below means that nothing is
            // left to write.
            if (pieces[i].size == skip)
                continue;
            // iovec has no const pointer; pwritev only reads from it.
            batch[count].iov_base = const_cast<char*>(static_cast<const char*>(pieces[i].data) + skip);
            batch[count].iov_len = pieces[i].size - skip;
            ++count;
        }
        if (count == 0)
            break;
        const ssize_t n =
            Retry([&] { return ::pwritev(m_fd, batch, static_cast<int>(count), static_cast<off_t>(offset)); });
        if (n < 0)
            return LastError();
        // Without progress the loop would repeat the same batch for ever.
        if (n == 0)
            return EIO;
        offset += static_cast<std::uint64_t>(n);
        // Past the pieces written whole.
        std::size_t left = static_cast<std::size_t>(n);
        // The >= also passes empty pieces when `left` is 0, and `done` returns to 0 for each new
        // piece. What remains lies inside pieces[next].
        while (next < pieces.size() && left >= pieces[next].size - done) {
            left -= pieces[next].size - done;
            done = 0;
            ++next;
        }
        done += left;
    }
    return 0;
}

int File::CopyRestTo(File& to, std::uint64_t& copied)
{
    copied = 0;
    if (m_fd < 0 || to.m_fd < 0)
        return EBADF;
    if (const int err = Refused(FaultOp::Write, to.m_path))
        return err;
    constexpr std::size_t kChunk = std::size_t{1} << 30;
    for (;;) {
        // Null offsets make the kernel use and advance both files' own positions, so each round
        // continues where the last one stopped.
        const ssize_t n = Retry([&] { return ::copy_file_range(m_fd, nullptr, to.m_fd, nullptr, kChunk, 0); });
        if (n < 0) {
            const int err = LastError();
            // ENOTSUP promises that no byte moved, so the caller can start over with Read and
            // Write from the same positions. Once something was copied the real error is returned.
            // EBADF is included because Linux gives it for a target opened with O_APPEND.
            if (copied == 0 && (err == EXDEV || err == EINVAL || err == ENOSYS || err == EOPNOTSUPP || err == EBADF))
                return ENOTSUP;
            return err;
        }
        // A file already at its end also lands here with nothing copied; the caller's own copy
        // then finds the end on its first Read.
        if (n == 0)
            return copied == 0 ? ENOTSUP : 0; // nothing at all: perhaps a file the system makes up as it is read
        copied += static_cast<std::uint64_t>(n);
    }
}

// `position` is written only on success.
int File::Seek(std::int64_t offset, int whence, std::uint64_t& position)
{
    if (m_fd < 0)
        return EBADF;
    const off_t pos = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (pos < 0)
        return LastError();
    position = static_cast<std::uint64_t>(pos);
    return 0;
}

int File::Position(std::uint64_t& position) const
{
    if (m_fd < 0)
        return EBADF;
    const off_t pos = ::lseek(m_fd, 0, SEEK_CUR);
    if (pos < 0)
        return LastError();
    position = static_cast<std::uint64_t>(pos);
    return 0;
}

int File::Status(FileInfo& info) const
{
    info = FileInfo();
    if (m_fd < 0)
        return EBADF;
    if (const int err = StatAt(m_fd, "", AT_EMPTY_PATH, info))
        return err;
    info.osPath = path::FromOsPath(m_path.Os());
    return 0;
}

int File::Truncate(std::uint64_t length)
{
    if (m_fd < 0)
        return EBADF;
    if (const int err = Refused(FaultOp::Write, m_path))
        return err;
    if (Retry([&] { return ::ftruncate(m_fd, static_cast<off_t>(length)); }) != 0)
        return LastError();
    return 0;
}

int File::SetMode(unsigned permissions)
{
    if (m_fd < 0)
        return EBADF;
    if (Retry([&] { return ::fchmod(m_fd, static_cast<mode_t>(permissions)); }) != 0)
        return LastError();
    return 0;
}

// futimens takes the access time first and the modification time second. Only the four time fields
// of `from` are used.
int File::SetTimes(const FileInfo& from)
{
    if (m_fd < 0)
        return EBADF;
    const struct timespec times[2] = {{from.accessed, from.accessedNs}, {from.modified, from.modifiedNs}};
    if (Retry([&] { return ::futimens(m_fd, times); }) != 0)
        return LastError();
    return 0;
}

int File::Sync()
{
    if (m_fd < 0)
        return EBADF;
    if (Retry([&] { return ::fsync(m_fd); }) != 0)
        return LastError();
    return 0;
}

// flock ties the lock to the open file, not to the process, so two File objects opened separately
// on one file conflict even within one program. A further call on the same File converts the lock
// it holds.
int File::TryLock(LockKind kind)
{
    if (m_fd < 0)
        return EBADF;
    const int how = (kind == LockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (Retry([&] { return ::flock(m_fd, how); }) != 0)
        return LastError();
    return 0;
}

int File::Close()
{
    if (m_fd < 0)
        return 0;
    const int fd = m_fd;
    // Cleared before the call, so a later Close or the destructor cannot close a number the system
    // has meanwhile given to another file.
    m_fd = -1;
    // Linux releases the descriptor even when close is interrupted: never retry it.
    if (::close(fd) != 0 && errno != EINTR)
        return LastError();
    return 0;
}

// --- Names and folders

namespace {

int RenameEntry(const Path& from, const Path& to, Replace replace)
{
    if (replace == Replace::Yes) {
        if (Retry([&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
            return LastError();
        return 0;
    }
#ifdef RENAME_NOREPLACE
    if (Retry([&] { return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE); }) == 0)
        return 0;
    // These two mean that the file system or kernel does not know the flag. Other errors, EEXIST
    // among them, are the final answer.
    if (errno != EINVAL && errno != ENOSYS)
        return LastError();
#endif
    // The file system cannot refuse the replacement itself: check first.
    struct stat st;
    // lstat does not follow links, so a dangling link at the target counts as existing too.
    if (Retry([&] { return ::lstat(to.c_str(), &st); }) == 0)
        return EEXIST;
    if (Retry([&] { return ::rename(from.c_str(), to.c_str()); }) != 0)
        return LastError();
    return 0;
}

// One change of the entry `path` that answers -1 with errno, with the kept listings following it.
template <typename Call> int ChangeEntry(const Path& path, FaultOp op, bool adds, Call call)
{
    // The cache gets no empty path; OnPath then answers ENOENT before any rule or system call.
    if (!path.IsEmpty())
        Names().Before(path.Os());
    const int err = OnPath(path, op, call);
    if (err == 0) {
        if (adds)
            Names().Added(path.Os());
        else
            Names().Removed(path.Os());
    }
    return err;
}

// ENOENT for an empty path, else the Rename rules of both paths; a file written beside its target
// carries the target's text: one rename, one rule check.
int RenameRefused(const Path& from, const Path& to)
{
    if (from.IsEmpty() || to.IsEmpty())
        return ENOENT;
    // Two exact paths without a text would compare equal though they are unrelated, hence the test
    // for an empty one; both are then checked by their OS paths.
    const bool sameIdentity = !from.Given().IsEmpty() && from.Given() == to.Given();
    if (!sameIdentity)
        if (const int err = Refused(FaultOp::Rename, from))
            return err;
    return Refused(FaultOp::Rename, to);
}

} // namespace

int Rename(const Path& from, const Path& to, Replace replace)
{
    if (const int err = RenameRefused(from, to))
        return err;
    Names().Before(from.Os());
    Names().Before(to.Os());
    const int err = RenameEntry(from, to, replace);
    if (err == 0) {
        // Removed comes before Added, so when both paths are the same the last message is that the
        // name exists.
        Names().Removed(from.Os());
        Names().Added(to.Os());
    }
    return err;
}

// ENOSYS and EINVAL from the system become ENOTSUP, so a caller can tell a swap that is not
// available from one that failed.
int Exchange(const Path& a, const Path& b)
{
    if (const int err = RenameRefused(a, b))
        return err;
#ifdef RENAME_EXCHANGE
    // Both names stay, so the kept listings stay as they are.
    if (Retry([&] { return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE); }) != 0)
        return errno == ENOSYS || errno == EINVAL ? ENOTSUP : LastError();
    return 0;
#else
    return ENOTSUP;
#endif
}

int MakeFolder(const Path& path, unsigned permissions)
{
    return ChangeEntry(path, FaultOp::Mkdir, true,
                       [&] { return ::mkdir(path.c_str(), static_cast<mode_t>(permissions)); });
}

int RemoveFile(const Path& path)
{
    return ChangeEntry(path, FaultOp::Delete, false, [&] { return ::unlink(path.c_str()); });
}

int RemoveFolder(const Path& path)
{
    return ChangeEntry(path, FaultOp::Delete, false, [&] { return ::rmdir(path.c_str()); });
}

// chmod follows a link, so the target's bits change, not the link's.
int SetMode(const Path& path, unsigned permissions)
{
    return OnPath(path, std::nullopt, [&] { return ::chmod(path.c_str(), static_cast<mode_t>(permissions)); });
}

namespace {

DIR* OpenDir(const char* osPath)
{
    DIR* d = nullptr;
    do {
        // A null pointer marks the failure, so Retry with its test for -1 does not fit.
        d = ::opendir(osPath);
    } while (!d && errno == EINTR);
    return d;
}

bool IsDots(const char* name)
{
    // The tests stop at the terminating 0, so short names are not read past their end. ".a" and
    // "..a" are ordinary names.
    return name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0));
}

} // namespace

Folder::~Folder()
{
    if (m_dir)
        ::closedir(static_cast<DIR*>(m_dir));
}

// Opening again drops the earlier listing first. m_path changes only on success, so it matches the
// open stream that Status works on.
int Folder::Open(const Path& path)
{
    if (m_dir) {
        ::closedir(static_cast<DIR*>(m_dir));
        m_dir = nullptr;
    }
    if (path.IsEmpty())
        return ENOENT;
    if (const int err = Refused(FaultOp::OpenRead, path))
        return err;
    DIR* d = OpenDir(path.c_str());
    if (!d)
        return LastError();
    m_dir = d;
    m_path = path;
    return 0;
}

bool Folder::Next(std::string& name)
{
    if (!m_dir)
        return false;
    while (const dirent* e = ::readdir(static_cast<DIR*>(m_dir))) {
        if (IsDots(e->d_name))
            continue;
        // The text in the directory entry may be overwritten by the next readdir, so it is copied
        // out.
        name = e->d_name;
        return true;
    }
    return false;
}

int Folder::Status(const std::string& name, FileInfo& info) const
{
    if (!m_dir) {
        info = FileInfo();
        return EBADF;
    }
    const std::string& folder = m_path.Os();
    const std::string osPath = folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
    // The look-up is relative to the open folder, so it still finds the entry if the folder was
    // renamed meanwhile; the joined path only fills info.osPath.
    return StatEntryAt(::dirfd(static_cast<DIR*>(m_dir)), name.c_str(), osPath, info, true);
}

int ListFolder(const Path& path, std::vector<std::string>& names)
{
    names.clear();
    Folder folder;
    if (const int err = folder.Open(path))
        return err;
    std::string name;
    while (folder.Next(name))
        names.push_back(name);
    return 0;
}

int FreeSpace(const Path& path, Space& space)
{
    space = Space();
    if (path.IsEmpty())
        return ENOENT;
    if (const int err = Refused(FaultOp::FreeSpace, path))
        return err;
    struct statvfs vs;
    if (Retry([&] { return ::statvfs(path.c_str(), &vs); }) != 0)
        return LastError();
    // The block count is widened before the multiplication, so the product is formed in 64 bits:
    // 1000 blocks of 4096 bytes give 4096000. f_bavail leaves out blocks reserved for privileged
    // users, which f_bfree includes.
    space.available = static_cast<std::uint64_t>(vs.f_bavail) * vs.f_frsize;
    space.total = static_cast<std::uint64_t>(vs.f_blocks) * vs.f_frsize;
    space.free = static_cast<std::uint64_t>(vs.f_bfree) * vs.f_frsize;
    std::uint64_t faked = 0;
    if (FaultInjector::FakedFreeSpace(path.Given(), path.Os(), faked)) {
        space.available = space.free = faked;
        // A faked value may exceed the real volume; raising the total keeps the free space from
        // being larger than the whole.
        space.total = std::max(space.total, faked);
    }
    return 0;
}

// The system answers first, so a missing file gives ENOENT even where a rule would refuse it. The
// rule's own errno is replaced by EACCES.
int Access(const Path& path, bool read, bool write, bool execute)
{
    if (path.IsEmpty())
        return ENOENT;
    const int how = F_OK | (read ? R_OK : 0) | (write ? W_OK : 0) | (execute ? X_OK : 0);
    if (Retry([&] { return ::access(path.c_str(), how); }) != 0)
        return LastError();
    // A refused operation is refused access.
    if (write && (Refused(FaultOp::OpenWrite, path) || Refused(FaultOp::Write, path)))
        return EACCES;
    if (read && Refused(FaultOp::OpenRead, path))
        return EACCES;
    return 0;
}

int CurrentFolder(std::string& osPath)
{
    osPath.clear();
    char buf[PATH_MAX + 1];
    if (!::getcwd(buf, sizeof buf))
        return LastError();
    osPath = buf;
    return 0;
}

// The current folder belongs to the whole process, so relative OS paths in all its threads change
// meaning with it.
int ChangeFolder(const Path& path)
{
    return OnPath(path, std::nullopt, [&] { return ::chdir(path.c_str()); });
}

// link itself fails with EEXIST when the new name is taken, so no check is needed beforehand. Only
// the new name is put to the rules and the cache, as the existing entry does not change.
int Link(const Path& existing, const Path& newName)
{
    if (existing.IsEmpty() || newName.IsEmpty())
        return ENOENT;
    if (const int err = Refused(FaultOp::OpenWrite, newName))
        return err;
    Names().Before(newName.Os());
    if (Retry([&] { return ::link(existing.c_str(), newName.c_str()); }) != 0)
        return LastError();
    Names().Added(newName.Os());
    return 0;
}

int ReadLink(const Path& path, std::string& target)
{
    target.clear();
    if (path.IsEmpty())
        return ENOENT;
    char buf[PATH_MAX + 1];
    const ssize_t n = Retry([&] { return ::readlink(path.c_str(), buf, PATH_MAX); });
    if (n < 0)
        return LastError();
    // readlink writes no terminating 0, so the length has to come from its result.
    target.assign(buf, static_cast<std::size_t>(n));
    return 0;
}

namespace lookup {

// Any failure of lstat reads as absent, not just ENOENT. A dangling link counts as an entry.
bool EntryExists(const std::string& osPath)
{
    struct stat st;
    return Retry([&] { return ::lstat(osPath.c_str(), &st); }) == 0;
}

bool EntryExists(const std::string& osPath, FileInfo& info)
{
    return StatEntryAt(AT_FDCWD, osPath.c_str(), osPath, info, false) == 0;
}

// Unlike os::Stat, this fails for a dangling link, and info.osPath stays empty.
bool Status(const std::string& osPath, FileInfo& info)
{
    info = FileInfo();
    return StatAt(AT_FDCWD, osPath.empty() ? "." : osPath.c_str(), 0, info) == 0;
}

// Uses the directory stream directly because Folder::Open would ask the fault rules. The name
// passed to `each` is valid only during that call, so a callback that keeps it must copy it.
bool EachName(const std::string& osFolder, const std::function<void(const char* name, std::size_t length)>& each)
{
    DIR* d = OpenDir(osFolder.empty() ? "." : osFolder.c_str());
    if (!d)
        return false;
    while (const dirent* e = ::readdir(d)) {
        if (!IsDots(e->d_name))
            each(e->d_name, std::char_traits<char>::length(e->d_name));
    }
    ::closedir(d);
    return true;
}

} // namespace lookup

} // namespace zumo::os
