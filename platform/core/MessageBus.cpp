#include "MessageBus.h"

#include "FixedPlaces.h"
#include "OsFiles.h"
#include "PathRules.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace zumo::bus {

namespace {

constexpr char kMagic[4] = {'Z', 'B', 'U', 'S'};
constexpr std::uint32_t kVersion = 1;
constexpr int kLongestName = 255;
constexpr int kSendTimeoutSeconds = 2;

// Datagram layout: magic, version, message, name length (UTF-16 units), wParam, lParam, name.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint32_t message;
    std::uint32_t nameLength;
    std::uint64_t wParam;
    std::int64_t lParam;
};

std::atomic<int> g_memberCounter{0};

// The program makes the bus folder itself: its path is taken exactly, never a case variant.
os::Path BusPath(const CString& folder)
{
    return os::Path::Exact(path::ToOsPath(folder), folder);
}

bool MakeAddress(const std::string& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// The socket files of the folder (real sockets only, no links); false when it cannot be listed.
bool ListMembers(const os::Path& folder, std::vector<os::Path>& members)
{
    members.clear();
    os::Folder listing;
    if (listing.Open(folder) != 0)
        return false;
    std::string name;
    while (listing.Next(name)) {
        if (name.size() < 6 || name.compare(name.size() - 5, 5, ".sock") != 0)
            continue;
        const os::Path member = folder.Child(name);
        os::FileInfo info;
        if (os::LinkStat(member, info) == 0 && info.isSocket)
            members.push_back(member);
    }
    return true;
}

std::int64_t Nanoseconds(std::time_t seconds, long nanoseconds)
{
    return static_cast<std::int64_t>(seconds) * 1000000000 + nanoseconds;
}

// The members of the folder, listed again whenever the folder changed (a member came or went).
// File times advance in coarse ticks, so a listing is trusted only when it was made well after the
// folder's last change: a later change then shows as a later time. A failed listing is not kept.
std::vector<os::Path> Members(const os::Path& folder)
{
    constexpr std::int64_t kTrustAfterNs = 100'000'000;
    static std::mutex mutex;
    static std::string cachedFolder;
    static std::int64_t cachedChange = 0;
    static std::int64_t listedAt = 0;
    static std::vector<os::Path> cached;
    os::FileInfo info;
    if (os::Stat(folder, info) != 0)
        return {};
    const std::int64_t change = Nanoseconds(info.modified, info.modifiedNs);
    std::lock_guard<std::mutex> lock(mutex);
    if (folder.Os() != cachedFolder || change != cachedChange || listedAt - change < kTrustAfterNs) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::vector<os::Path> members;
        if (!ListMembers(folder, members)) {
            cachedFolder.clear();
            return {};
        }
        cached = std::move(members);
        cachedFolder = folder.Os();
        cachedChange = change;
        listedAt = Nanoseconds(now.tv_sec, now.tv_nsec);
    }
    return cached;
}

// True when nobody listens behind the socket file any more.
bool IsStale(const os::Path& path)
{
    sockaddr_un address{};
    if (!MakeAddress(path.Os(), address))
        return false;
    const int probe = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool stale =
        ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(probe);
    return stale;
}

std::vector<char> Encode(const CString& name, UINT message, WPARAM wParam, LPARAM lParam)
{
    const QString text = name.toQString().left(kLongestName);
    Header header{};
    std::memcpy(header.magic, kMagic, 4);
    header.version = kVersion;
    header.message = message;
    header.nameLength = static_cast<std::uint32_t>(text.size());
    header.wParam = static_cast<std::uint64_t>(wParam);
    header.lParam = static_cast<std::int64_t>(lParam);
    std::vector<char> bytes(sizeof header + static_cast<std::size_t>(text.size()) * 2);
    std::memcpy(bytes.data(), &header, sizeof header);
    if (!text.isEmpty())
        std::memcpy(bytes.data() + sizeof header, text.utf16(), static_cast<std::size_t>(text.size()) * 2);
    return bytes;
}

bool Decode(const char* bytes, std::size_t size, BusMessage& out)
{
    Header header{};
    if (size < sizeof header)
        return false;
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.version != kVersion ||
        header.nameLength > static_cast<std::uint32_t>(kLongestName) || size != sizeof header + header.nameLength * 2)
        return false;
    std::u16string name(header.nameLength, u'\0');
    if (header.nameLength)
        std::memcpy(name.data(), bytes + sizeof header, header.nameLength * 2);
    out.name = CString(std::u16string_view(name));
    out.message = header.message;
    out.wParam = static_cast<WPARAM>(header.wParam);
    out.lParam = static_cast<LPARAM>(header.lParam);
    return true;
}

// Sends the datagram to every member of the folder; removes the stale ones.
int SendToMembers(int sender, const os::Path& folder, const std::vector<char>& bytes)
{
    int reached = 0;
    for (const os::Path& member : Members(folder)) {
        sockaddr_un address{};
        if (!MakeAddress(member.Os(), address))
            continue;
        ssize_t sent;
        do {
            sent = ::sendto(sender, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&address),
                            sizeof address);
        } while (sent < 0 && errno == EINTR);
        if (sent == static_cast<ssize_t>(bytes.size()))
            ++reached;
        else if (sent < 0 && errno == ECONNREFUSED)
            os::RemoveFile(member);
    }
    return reached;
}

int MakeSender()
{
    const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0)
        return -1;
    timeval timeout{kSendTimeoutSeconds, 0};
    ::setsockopt(sender, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return sender;
}

CString ChosenFolder(const CString& folder)
{
    return folder.IsEmpty() ? BusFolder() : folder;
}

} // namespace

CString BusFolder()
{
    const char* overridden = std::getenv("ZUMO_BUS_DIR");
    CString folder;
    if (overridden && *overridden) {
        folder = CString::FromUtf8(overridden);
    } else {
        const CString temp = places::TempFolder();
        if (temp.IsEmpty())
            return CString();
        folder = temp + "/bus";
    }
    return places::EnsurePrivateFolder(folder) ? folder : CString();
}

int BroadcastMessage(const CString& name, UINT message, WPARAM wParam, LPARAM lParam, const CString& folder)
{
    const CString chosen = ChosenFolder(folder);
    if (chosen.IsEmpty())
        return -1;
    static const int sender = MakeSender(); // shared by every thread; datagrams are sent whole
    if (sender < 0)
        return -1;
    return SendToMembers(sender, BusPath(chosen), Encode(name, message, wParam, lParam));
}

struct MessageBus::Impl {
    Handler handler;
    os::Path socketPath;
    int socket = -1;
    int wake[2] = {-1, -1};
    std::thread reader;
    std::atomic<int> refused{0};
    std::atomic<uid_t> ownUid{::geteuid()};

    void Read()
    {
        std::vector<char> buffer(sizeof(Header) + kLongestName * 2 + 16);
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
        pollfd fds[2] = {{socket, POLLIN, 0}, {wake[0], POLLIN, 0}};
        while (true) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            // Drain everything queued before waiting again.
            while (ReadOne(buffer, control, sizeof control)) {
            }
        }
    }

    bool ReadOne(std::vector<char>& buffer, char* control, std::size_t controlSize)
    {
        iovec io{buffer.data(), buffer.size()};
        msghdr header{};
        header.msg_iov = &io;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = controlSize;
        const ssize_t got = ::recvmsg(socket, &header, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
        if (got < 0)
            return errno == EINTR;
        const ucred* credentials = nullptr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c))
            if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
                c->cmsg_len == CMSG_LEN(sizeof(ucred)))
                credentials = reinterpret_cast<const ucred*>(CMSG_DATA(c));
        if (!credentials || credentials->uid != ownUid.load()) {
            ++refused;
            return true;
        }
        BusMessage message;
        if ((header.msg_flags & MSG_TRUNC) || !Decode(buffer.data(), static_cast<std::size_t>(got), message))
            return true;
        message.senderPid = credentials->pid;
        handler(message);
        return true;
    }
};

MessageBus::MessageBus(Handler handler, const CString& folder) : d(std::make_unique<Impl>())
{
    d->handler = std::move(handler);
    const CString chosen = ChosenFolder(folder);
    if (chosen.IsEmpty())
        return;
    const os::Path busFolder = BusPath(chosen);
    for (const os::Path& member : Members(busFolder))
        if (IsStale(member))
            os::RemoveFile(member);

    d->socketPath = busFolder.Child(std::to_string(::getpid()) + "-" + std::to_string(++g_memberCounter) + ".sock");
    sockaddr_un address{};
    if (!MakeAddress(d->socketPath.Os(), address))
        return;
    d->socket = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (d->socket < 0)
        return;
    const int on = 1;
    const int receiveBuffer = 4 << 20;
    ::setsockopt(d->socket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
    ::setsockopt(d->socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    os::RemoveFile(d->socketPath); // a file left by a dead program with our process id
    if (::bind(d->socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::pipe2(d->wake, O_CLOEXEC) != 0) {
        ::close(d->socket);
        d->socket = -1;
        return;
    }
    d->reader = std::thread([impl = d.get()] { impl->Read(); });
}

MessageBus::~MessageBus()
{
    if (d->reader.joinable()) {
        const char byte = 0;
        while (::write(d->wake[1], &byte, 1) < 0 && errno == EINTR) {
        }
        d->reader.join();
    }
    if (d->socket >= 0) {
        os::RemoveFile(d->socketPath);
        ::close(d->socket);
    }
    for (int fd : d->wake)
        if (fd >= 0)
            ::close(fd);
}

bool MessageBus::IsJoined() const
{
    return d->reader.joinable();
}

CString MessageBus::SocketPath() const
{
    return IsJoined() ? path::FromOsPath(d->socketPath.Os()) : CString();
}

int MessageBus::RefusedCount() const
{
    return d->refused.load();
}

void MessageBus::SetOwnUidForTests(uid_t uid)
{
    d->ownUid = uid;
}

} // namespace zumo::bus
