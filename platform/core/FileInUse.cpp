#include "FileInUse.h"

#include "PathRules.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zumo {

bool IsFileInUse(const CString& path)
{
    bool exists = false;
    const std::string os = path::ResolveOsPath(path, &exists);
    if (!exists)
        return false;
    // Opening for writing without truncating leaves the file as it is; a program being run
    // refuses it.
    int fd = ::open(os.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0 && errno == ETXTBSY)
        return true;
    if (fd < 0)
        fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!locked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

namespace {

bool HoldLock(const std::string& os)
{
    // The descriptor stays open on purpose: the lock lives as long as the process.
    const int fd = ::open(os.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_SH | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace

bool HoldFileLock(const CString& path)
{
    return HoldLock(path::ResolveOsPath(path));
}

bool HoldProgramFileLock()
{
    // The file the process runs from, whatever name it was started under.
    return HoldLock("/proc/self/exe");
}

} // namespace zumo
