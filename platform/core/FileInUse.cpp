#include "FileInUse.h"

#include "OsFiles.h"

#include <cerrno>
#include <mutex>
#include <vector>

namespace zumo {

bool IsFileInUse(const CString& path)
{
    const os::Path file(path);
    if (!file.Existed())
        return false;
    // Opening for writing without truncating leaves the file as it is; a program being run
    // refuses it.
    os::File handle;
    const int err = handle.Open(file, os::ForWriting);
    if (err == ETXTBSY)
        return true;
    if (err && handle.Open(file, os::ForReading) != 0)
        return false;
    // Closing the file releases a lock the test itself took.
    return handle.TryLock(os::LockKind::Exclusive) == EWOULDBLOCK;
}

namespace {

bool HoldLock(const os::Path& path)
{
    os::File file;
    if (file.Open(path, os::ForReading) != 0 || file.TryLock(os::LockKind::Shared) != 0)
        return false;
    // The file stays open on purpose: the lock lives as long as the process.
    static std::mutex mutex;
    static std::vector<os::File> held;
    std::lock_guard<std::mutex> lock(mutex);
    held.push_back(std::move(file));
    return true;
}

} // namespace

bool HoldFileLock(const CString& path)
{
    return HoldLock(os::Path(path));
}

bool HoldProgramFileLock()
{
    // The file the process runs from, whatever name it was started under.
    return HoldLock(os::Path::Exact("/proc/self/exe"));
}

} // namespace zumo
