// The operating-system seam: the one place where the program touches files and folders.
//
// Every file operation of the layer goes through these functions; no other file makes a POSIX
// file call (open, read, write, stat, rename, mkdir, unlink, rmdir, opendir, statvfs, chmod, ...).
// Each function
// - takes a Path: a program path text resolved once (fixed places mapped, "\" turned into "/",
//   every existing component found without regard to case, see PathRules.h), or an OS path taken
//   exactly as it stands (Path::Exact);
// - asks the fault injector (FaultInjector.h) before it acts, once per operation, with both the
//   caller's text and the OS path (see "Fault kinds" below);
// - retries the call while it is interrupted by a signal (EINTR);
// - returns 0 or an errno value (an injected fault's errno included) and changes nothing else: no
//   last error, no exception. Callers map the value to their own error form (ErrnoToWindowsError,
//   CFileException::OsErrorToException).
// So a new caller cannot skip fault injection or letter-case resolution. See docs/ARCHITECTURE.md,
// "Operating-system seam".
//
// Paths: a CString converts to a Path by resolving it, so `os::Stat(text, info)` resolves; resolve
// once into a Path where one operation needs several calls. Path::Exact is for OS paths that are
// already resolved (a listing's child, a target computed from a resolved name) and for places the
// program makes for itself (the private temporary folder), where a case variant owned by someone
// else must never be taken. An empty Path (a text that maps to nothing) fails with ENOENT.
//
// Fault kinds: opening for reading OpenRead (and Open); opening for writing, creating, truncating or
// appending OpenWrite (and Open); each write or truncation Write (WriteAll: once, even for no
// bytes); Rename for the source and the target (once for a file written beside its target and
// renamed over it; Exchange as Rename); CopyRestTo Write (once); Link OpenWrite for the new name; MakeFolder Mkdir;
// RemoveFile and RemoveFolder Delete; Folder::Open and ListFolder OpenRead; Access OpenRead for reading, OpenWrite and
// Write for writing; FreeSpace FreeSpace (a rule's faked free space is answered here too). Status queries, reads from
// an open file, locks, SetMode, SetTimes, the execute test of Access and the letter-case look-ups consult no rule.
//
// Folders never open as files: File::Open and ReadAll answer EACCES for a folder (as Windows does).
// The seam leaves the private-profile engine's parsed copies alone: callers that change a file
// drop its copy (profile::Invalidate), as the Windows-named functions and CFile do.
#pragma once

#include "CString.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace zumo::os {

struct FileInfo;

class Path {
public:
    Path() = default;
    // Resolves the program path text (letter case, fixed places, separators).
    Path(const CString& given);
    // Resolves as above; `linkStatus` gets the entry's own status as LinkStat would give it right
    // after (empty when the path does not exist), from the resolution's own look-up.
    Path(const CString& given, FileInfo& linkStatus);
    // The OS path as it stands, no resolution; `given` (optional) is the text fault rules are
    // also matched against.
    static Path Exact(std::string osPath, const CString& given = CString());

    const std::string& Os() const { return m_os; }
    const char* c_str() const { return m_os.c_str(); }
    const CString& Given() const { return m_given; }
    bool IsEmpty() const { return m_os.empty(); }
    // Whether the whole path existed when it was resolved; false for an exact path (not looked up).
    bool Existed() const { return m_existed; }
    // The entry `name` (OS bytes) of this folder, exact.
    Path Child(const std::string& name) const;
    // The folder holding this entry, exact ("/" for a root entry, "." for a bare name).
    Path Parent() const;
    // The last component's OS bytes.
    std::string Name() const;

private:
    std::string m_os;
    CString m_given;
    bool m_existed = false;
};

struct FileInfo {
    bool exists = false;
    bool isDirectory = false;
    bool isRegular = false;
    bool isSymlink = false;   // the path itself is a symbolic link (Stat followed it, LinkStat did not)
    bool isSocket = false;    // a local socket
    bool executable = false;  // owner execute bit
    bool writable = false;    // owner write bit
    std::uint64_t size = 0;   // regular files only, else 0
    std::time_t modified = 0; // seconds since 1970 (UTC)
    long modifiedNs = 0;      // nanoseconds within that second
    std::time_t accessed = 0;
    long accessedNs = 0;
    std::time_t created = 0; // birth time where the file system keeps one, else the modification time
    unsigned mode = 0;       // permission bits
    unsigned owner = 0;      // owner's user id
    std::uint64_t inode = 0;
    std::uint64_t device = 0;
    CString osPath; // the resolved OS path as text
};

// The status of the entry, links followed (a dangling link reports the link itself).
int Stat(const Path& path, FileInfo& info);
// The status of the entry itself (a link is not followed).
int LinkStat(const Path& path, FileInfo& info);
bool Exists(const Path& path);
bool IsDirectory(const Path& path);

// The whole file; `status` (optional) gets the status of the open file, so a caller can tell
// whether it changed meanwhile: its size then differs from bytes.size().
int ReadAll(const Path& path, QByteArray& bytes, FileInfo* status = nullptr);
// Creates or truncates the file (mode 0666 before the umask) and writes the bytes.
int WriteAll(const Path& path, const QByteArray& bytes);

enum OpenMode : unsigned {
    ForReading = 0x01,
    ForWriting = 0x02,
    Create = 0x10,    // create when missing
    Truncate = 0x20,  // cut to 0 bytes
    Append = 0x40,    // every write goes to the end
    Exclusive = 0x80, // with Create: fail with EEXIST when the entry exists
};

enum class LockKind { Shared, Exclusive };

// An open file; closed by Close or by the destructor. Move-only.
class File {
public:
    File() = default;
    ~File();
    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // `mode` a combination of OpenMode; `permissions` for a file that is created (before the umask);
    // `status` (optional) gets the status of the open file, as Status gives it.
    int Open(const Path& path, unsigned mode, unsigned permissions = 0666, FileInfo* status = nullptr);
    // A new file beside `target` (same folder, a name of its own, made with Create | Exclusive,
    // `permissions` before the umask); `temp` gets its path. Fault rules of `target` apply to it.
    // Gives up after a bounded number of taken names (EEXIST).
    int CreateBeside(const Path& target, Path& temp, unsigned permissions = 0600);
    bool IsOpen() const { return m_fd >= 0; }
    const Path& GetPath() const { return m_path; }

    // Up to `count` bytes from the current position; fewer (`got`) only at the end of the file.
    int Read(void* buffer, std::size_t count, std::size_t& got);
    // As Read, from `offset`, without moving the position.
    int ReadAt(void* buffer, std::size_t count, std::uint64_t offset, std::size_t& got) const;
    // All `count` bytes at the current position (Write rule consulted on every call).
    int Write(const void* buffer, std::size_t count);
    // All `count` bytes at `offset`, without moving the position.
    int WriteAt(const void* buffer, std::size_t count, std::uint64_t offset);
    // A piece of the bytes WriteGatheredAt writes.
    struct Piece {
        const void* data;
        std::size_t size;
    };
    // All the pieces, one after another, at `offset`, without moving the position: in as few calls
    // as the system allows, the Write rule consulted once.
    int WriteGatheredAt(const std::vector<Piece>& pieces, std::uint64_t offset);
    // Copies the rest of this file, from its position on, to `to` at that file's position, inside
    // the kernel where it can (`copied` gets the bytes moved); the Write rule of `to` is consulted
    // once. ENOTSUP when the kernel cannot copy between the two files and nothing was moved (another
    // volume, a file system without the call, a file whose size is made up by the system): the
    // caller copies with Read and Write then.
    int CopyRestTo(File& to, std::uint64_t& copied);
    // whence: SEEK_SET, SEEK_CUR or SEEK_END values (0, 1, 2); `position` gets the new position.
    int Seek(std::int64_t offset, int whence, std::uint64_t& position);
    int Position(std::uint64_t& position) const;
    int Status(FileInfo& info) const;
    // Cuts or extends the file (Write rule consulted).
    int Truncate(std::uint64_t length);
    int SetMode(unsigned permissions);
    int SetTimes(const FileInfo& from); // access and modification times of `from`
    // Flushes the file's bytes to the device.
    int Sync();
    // An advisory lock on the file (flock), taken without waiting: EWOULDBLOCK while another open of
    // the file holds a lock that conflicts. It lasts until the file is closed and is not passed on to
    // programs the process starts.
    int TryLock(LockKind kind);
    // Closes; an error of the close itself is reported (the file is closed either way).
    int Close();

private:
    int m_fd = -1;
    Path m_path;
};

// Replace::No never replaces an existing target (EEXIST), atomically where the file system can.
enum class Replace { No, Yes };
int Rename(const Path& from, const Path& to, Replace replace);
// Swaps the two entries atomically: each name then holds what the other held (Rename rules of both,
// once for a file written beside the other). ENOTSUP where the file system cannot swap.
int Exchange(const Path& a, const Path& b);
// A second name of the same file (a hard link); never replaces an existing entry (EEXIST). File
// systems without hard links answer EPERM or EXDEV-like errors: callers fall back to a copy.
int Link(const Path& existing, const Path& newName);
// Permission bits `permissions` (before the umask).
int MakeFolder(const Path& path, unsigned permissions = 0777);
int RemoveFile(const Path& path);
// The folder must be empty.
int RemoveFolder(const Path& path);
int SetMode(const Path& path, unsigned permissions);

// An open folder listing; closed by the destructor. Entries come in the order the OS gives them,
// without "." and "..".
class Folder {
public:
    Folder() = default;
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int Open(const Path& path);
    // The next entry's name (OS bytes); false at the end.
    bool Next(std::string& name);
    // The status of the entry `name` of this folder, as Stat gives it for the entry's path.
    int Status(const std::string& name, FileInfo& info) const;
    const Path& GetPath() const { return m_path; }

private:
    void* m_dir = nullptr;
    Path m_path;
};
// The names (OS bytes) of a folder's entries, as Folder gives them.
int ListFolder(const Path& path, std::vector<std::string>& names);

struct Space {
    std::uint64_t available = 0; // to the caller
    std::uint64_t total = 0;
    std::uint64_t free = 0;
};
// The volume holding the path.
int FreeSpace(const Path& path, Space& space);

// access(2): read, write and/or execute permission (all false: existence); a rule that refuses
// reading or writing answers EACCES.
int Access(const Path& path, bool read, bool write, bool execute = false);
int CurrentFolder(std::string& osPath);
int ChangeFolder(const Path& path);
// The target of a symbolic link (/proc/self/exe for the running program).
int ReadLink(const Path& path, std::string& target);

// The look-ups of the letter-case resolution itself (PathRules.cpp, FolderNameCache.cpp): OS paths
// exactly, no fault rules. Nothing else calls them.
namespace lookup {
bool EntryExists(const std::string& osPath);
// EntryExists giving the entry's own status as LinkStat does (a link not followed; `info` empty when
// there is none), from the same single look-up.
bool EntryExists(const std::string& osPath, FileInfo& info);
// The status of the entry, links followed ("" means the current folder); false when it has none.
bool Status(const std::string& osPath, FileInfo& info);
// Calls `each` with every entry name of the folder ("" means the current folder) except "." and
// ".."; false when it cannot be listed.
bool EachName(const std::string& osFolder, const std::function<void(const char* name, std::size_t length)>& each);
} // namespace lookup

} // namespace zumo::os
