/*
 * Carries messages between programs on one machine through Unix datagram sockets that lie as files
 * in a shared folder. A MessageBus binds one such socket and reads it on its own thread, where the
 * first four bytes tell a request from a broadcast before the matching decoder checks the rest.
 * Senders need not be members: they encode the message, list the folder through a cached listing
 * and send to the sockets found there. A request also passes along a descriptor on which the
 * member answers.
 */
#include "MessageBus.h"

#include "FixedPlaces.h"
#include "OsFiles.h"
#include "PathRules.h"

#include <algorithm>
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
// Both layouts carry this number and both decoders refuse any other, so a changed struct needs a
// new number, or programs built with different layouts would misread each other.
constexpr std::uint32_t kVersion = 1;
// Counted in UTF-16 units, not bytes. Encoders cut longer names to this length, and decoders
// refuse a header that announces more.
constexpr int kLongestName = 255;
constexpr int kSendTimeoutSeconds = 2;

// Datagram layout: magic, version, message, name length (UTF-16 units), wParam, lParam, name.
struct Header {
    char magic[4];
    std::uint32_t version;
    std::uint32_t message;
    // The four 4-byte fields put wParam at offset 16, so the struct has no padding and takes 32
    // bytes. A name of 5 units makes a datagram of 32 + 10 = 42 bytes.
    std::uint32_t nameLength;
    std::uint64_t wParam;
    std::int64_t lParam;
};

// Keeps several members of one process apart: process 4711 gets 4711-1.sock, then 4711-2.sock.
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
    // The path must leave room for its terminating null, which the copy below includes. With the
    // 108 bytes Linux gives sun_path, the longest path that fits has 107.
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
        // At least one character must stand before ".sock". The length test comes first because
        // size() - 5 would wrap around for a shorter name.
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
    // A listing made 50 ms after the change is made again on the next call; one made 200 ms after
    // it is reused until the folder's time differs.
    if (folder.Os() != cachedFolder || change != cachedChange || listedAt - change < kTrustAfterNs) {
        // The clock is read before the listing starts, so listedAt is never later than the moment
        // the folder was really read. It has to be the real-time clock, because it is compared
        // with file times.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        std::vector<os::Path> members;
        if (!ListMembers(folder, members)) {
            // An empty folder name matches no real folder, so the next call lists again instead of
            // using the old members.
            cachedFolder.clear();
            return {};
        }
        cached = std::move(members);
        cachedFolder = folder.Os();
        cachedChange = change;
        listedAt = Nanoseconds(now.tv_sec, now.tv_nsec);
    }
    // Callers get a copy made under the lock, so they can send, wait and remove files without
    // holding it.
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
    // Connecting a datagram socket sends nothing to the member. Only a refused connection counts
    // as stale; after another error, such as missing permission, the file is kept. errno is read
    // here, before close() can change it.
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
    // The length limit is tested before the size, so nameLength * 2 cannot overflow. The size must
    // match exactly: a name length of 3 needs 32 + 6 = 38 bytes, and 37 or 39 are refused.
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

constexpr char kRequestMagic[4] = {'Z', 'R', 'E', 'Q'};
// Bits of RequestHeader::flags. They travel apart from the names, so an empty name that must match
// differs from a name that does not matter.
constexpr std::uint32_t kAnyClass = 1;
constexpr std::uint32_t kAnyName = 2;

// Request layout: the header, the class name and the window name (UTF-16), the data block.
struct RequestHeader {
    char magic[4];
    std::uint32_t version;
    std::uint32_t kind;
    std::uint32_t message;
    std::uint64_t window;
    std::uint64_t dwData;
    std::uint64_t wParam;
    std::int64_t lParam;
    std::uint32_t flags;
    std::uint32_t classLength;
    std::uint32_t nameLength;
    std::uint32_t dataSize;
};

// The factor 4 stands for two names of 2 bytes a unit. That makes 64 + 1020 + 65536 = 66620 bytes,
// and Read sizes its buffer by it.
constexpr std::size_t kLongestRequest = sizeof(RequestHeader) + 4 * kLongestName + kLongestSentData;

int MakeSender()
{
    const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sender < 0)
        return -1;
    // The socket stays blocking, so a full receiver slows the sender down; the limit keeps a
    // member that has stopped reading from holding it forever.
    timeval timeout{kSendTimeoutSeconds, 0};
    ::setsockopt(sender, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    return sender;
}

} // namespace

std::vector<char> EncodeRequest(const BusRequest& request)
{
    // Names are cut to the limit but the data block is not: a block over kLongestSentData would be
    // encoded and then refused by DecodeRequest. SendToMemberWindow therefore checks the size
    // beforehand.
    const QString className = request.query.className.toQString().left(kLongestName);
    const QString windowName = request.query.windowName.toQString().left(kLongestName);
    RequestHeader header{};
    std::memcpy(header.magic, kRequestMagic, 4);
    header.version = kVersion;
    header.kind = static_cast<std::uint32_t>(request.kind);
    header.message = request.message;
    header.window = request.window;
    header.dwData = static_cast<std::uint64_t>(request.dwData);
    header.wParam = static_cast<std::uint64_t>(request.wParam);
    header.lParam = static_cast<std::int64_t>(request.lParam);
    header.flags = (request.query.anyClass ? kAnyClass : 0) | (request.query.anyName ? kAnyName : 0);
    header.classLength = static_cast<std::uint32_t>(className.size());
    header.nameLength = static_cast<std::uint32_t>(windowName.size());
    header.dataSize = static_cast<std::uint32_t>(request.data.size());
    std::vector<char> bytes(sizeof header + (className.size() + windowName.size()) * 2 + request.data.size());
    char* at = bytes.data();
    std::memcpy(at, &header, sizeof header);
    at += sizeof header;
    // The parts follow each other without separators, so DecodeRequest must take them in this same
    // order and find their ends from the lengths in the header.
    for (const QString* text : {&className, &windowName}) {
        if (!text->isEmpty())
            std::memcpy(at, text->utf16(), static_cast<std::size_t>(text->size()) * 2);
        at += text->size() * 2;
    }
    if (!request.data.empty())
        std::memcpy(at, request.data.data(), request.data.size());
    return bytes;
}

bool DecodeRequest(const char* bytes, std::size_t size, BusRequest& out)
{
    RequestHeader header{};
    if (size < sizeof header)
        return false;
    std::memcpy(&header, bytes, sizeof header);
    const auto longestName = static_cast<std::uint32_t>(kLongestName);
    // The kind is checked as a number before it is cast to the enum, and each length is limited
    // before it enters the sum. A class name of 3 units, a window name of 2 and 10 data bytes need
    // exactly 64 + 10 + 10 = 84 bytes.
    if (std::memcmp(header.magic, kRequestMagic, 4) != 0 || header.version != kVersion ||
        (header.kind != static_cast<std::uint32_t>(BusRequest::Kind::FindWindow) &&
         header.kind != static_cast<std::uint32_t>(BusRequest::Kind::SendMessage)) ||
        header.classLength > longestName || header.nameLength > longestName || header.dataSize > kLongestSentData ||
        size != sizeof header + (std::size_t{header.classLength} + header.nameLength) * 2 + header.dataSize)
        return false;
    const char* at = bytes + sizeof header;
    // Each call moves `at` past the text it read. The class name must therefore be read before the
    // window name, and after both `at` points to the data block.
    auto text = [&at](std::uint32_t length) {
        std::u16string units(length, u'\0');
        if (length)
            std::memcpy(units.data(), at, std::size_t{length} * 2);
        at += std::size_t{length} * 2;
        return CString(std::u16string_view(units));
    };
    out.kind = static_cast<BusRequest::Kind>(header.kind);
    out.query.anyClass = (header.flags & kAnyClass) != 0;
    out.query.className = text(header.classLength);
    out.query.anyName = (header.flags & kAnyName) != 0;
    out.query.windowName = text(header.nameLength);
    out.window = header.window;
    out.message = header.message;
    out.dwData = static_cast<UINT_PTR>(header.dwData);
    out.wParam = static_cast<WPARAM>(header.wParam);
    out.lParam = static_cast<LPARAM>(header.lParam);
    out.data.assign(reinterpret_cast<const unsigned char*>(at),
                    reinterpret_cast<const unsigned char*>(at) + header.dataSize);
    return true;
}

RequestOutcome SendRequestBytes(const CString& member, const std::vector<char>& bytes, std::int64_t& answer,
                                int timeoutMs)
{
    answer = 0;
    sockaddr_un address{};
    if (!MakeAddress(BusPath(member).Os(), address))
        return RequestOutcome::NoAnswer;
    int channel[2];
    // SOCK_SEQPACKET keeps the answer in one piece, and it is connection-based, so reading reports
    // the end when the other side is closed. That is how a dropped request is told from a slow
    // one.
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, channel) != 0)
        return RequestOutcome::NoAnswer;
    iovec io{const_cast<char*>(bytes.data()), bytes.size()};
    // The CMSG macros treat this array as cmsghdr structures, so it needs their alignment.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr header{};
    header.msg_name = &address;
    header.msg_namelen = sizeof address;
    header.msg_iov = &io;
    header.msg_iovlen = 1;
    header.msg_control = control;
    header.msg_controllen = sizeof control;
    cmsghdr* rights = CMSG_FIRSTHDR(&header);
    rights->cmsg_level = SOL_SOCKET;
    rights->cmsg_type = SCM_RIGHTS;
    rights->cmsg_len = CMSG_LEN(sizeof(int));
    // The kernel gives the receiver a duplicate of this descriptor, which stays valid when the
    // copy here is closed after sending.
    std::memcpy(CMSG_DATA(rights), &channel[1], sizeof(int));
    const int sender = MakeSender();
    ssize_t sent = -1;
    if (sender >= 0) {
        do {
            sent = ::sendmsg(sender, &header, MSG_NOSIGNAL);
        } while (sent < 0 && errno == EINTR);
        ::close(sender);
    }
    ::close(channel[1]); // the member holds the only other end now
    // With our own copy of the far end still open, recv could not report the end of the channel,
    // and a dropped request would take the whole timeout.
    RequestOutcome outcome = RequestOutcome::NoAnswer;
    if (sent == static_cast<ssize_t>(bytes.size())) {
        pollfd wait{channel[0], POLLIN, 0};
        int ready;
        do {
            ready = ::poll(&wait, 1, timeoutMs);
        } while (ready < 0 && errno == EINTR);
        std::int64_t value = 0;
        // poll also wakes when the member closes its end. An answer sent before that is still read
        // first; eight bytes mean Answered and zero mean Closed, while anything else leaves
        // NoAnswer.
        const ssize_t got = ready > 0 ? ::recv(channel[0], &value, sizeof value, MSG_DONTWAIT) : -1;
        if (got == static_cast<ssize_t>(sizeof value)) {
            answer = value;
            outcome = RequestOutcome::Answered;
        } else if (got == 0) {
            outcome = RequestOutcome::Closed;
        }
    }
    ::close(channel[0]);
    return outcome;
}

namespace {

// Makes no difference between a dropped request and a timeout: both give false, with the answer
// left at 0.
bool Ask(const CString& member, const BusRequest& request, std::int64_t& answer, int timeoutMs)
{
    return SendRequestBytes(member, EncodeRequest(request), answer, timeoutMs) == RequestOutcome::Answered;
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
        // A datagram goes out whole or not at all. A member that is full until the timeout is not
        // counted, but its file stays; only a refusal removes it. With three files, one refusing
        // and one timing out, the result is 1.
        if (sent == static_cast<ssize_t>(bytes.size()))
            ++reached;
        else if (sent < 0 && errno == ECONNREFUSED)
            os::RemoveFile(member);
    }
    return reached;
}

// An empty result means that the default folder cannot be used, so callers must test for it before
// building a path.
CString ChosenFolder(const CString& folder)
{
    return folder.IsEmpty() ? BusFolder() : folder;
}

} // namespace

// Shared by all copies of a BusReply. The destructor closes the socket with the last copy, and
// this closing is what a waiting sender sees as RequestOutcome::Closed.
struct BusReply::Channel {
    int socket = -1;
    std::atomic<bool> answered{false};
    ~Channel()
    {
        if (socket >= 0)
            ::close(socket);
    }
};

// Takes over the descriptor: from here on the channel closes it, and the caller must not.
BusReply::BusReply(int socket) : m_channel(std::make_shared<Channel>())
{
    m_channel->socket = socket;
}

void BusReply::Answer(std::int64_t value) const
{
    // exchange returns the old value, so of several copies answering at once, on whatever threads,
    // just the first gets past this test. The flag is in the shared channel, which is why a const
    // method can set it.
    if (!m_channel || m_channel->socket < 0 || m_channel->answered.exchange(true))
        return;
    // The sender may have stopped waiting: the answer is then lost, never blocking the member.
    ::send(m_channel->socket, &value, sizeof value, MSG_NOSIGNAL | MSG_DONTWAIT);
}

bool FindMemberWindow(const WindowQuery& query, MemberWindow& found, const CString& except, const CString& folder,
                      int timeoutMs)
{
    found = MemberWindow();
    const CString chosen = ChosenFolder(folder);
    if (chosen.IsEmpty())
        return false;
    BusRequest request;
    request.kind = BusRequest::Kind::FindWindow;
    request.query = query;
    // Members are asked one after another, so silent ones add up: with the default timeout, three
    // of them can cost about six seconds before the search goes on.
    for (const os::Path& member : Members(BusPath(chosen))) {
        const CString socket = path::FromOsPath(member.Os());
        // The paths are compared exactly, so `except` should have the form that SocketPath()
        // returns.
        if (!except.IsEmpty() && socket == except)
            continue;
        std::int64_t window = 0;
        // A window number of 0 is the member's way of saying that it has no match, and the search
        // moves on.
        if (Ask(socket, request, window, timeoutMs) && window != 0) {
            found.member = socket;
            found.window = static_cast<std::uint64_t>(window);
            return true;
        }
    }
    return false;
}

bool SendToMemberWindow(const MemberWindow& target, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR dwData,
                        const void* data, std::size_t size, std::int64_t& answer, int timeoutMs)
{
    answer = 0;
    // Null data is accepted with size 0. An empty member is what a failed FindMemberWindow leaves
    // behind, so its result can be passed on without harm to the answer, which is already 0.
    if (size > kLongestSentData || (size > 0 && !data) || target.member.IsEmpty())
        return false;
    BusRequest request;
    request.kind = BusRequest::Kind::SendMessage;
    request.window = target.window;
    request.message = message;
    request.wParam = wParam;
    request.lParam = lParam;
    request.dwData = dwData;
    const auto* bytes = static_cast<const unsigned char*>(data);
    request.data.assign(bytes, bytes + size);
    return Ask(target.member, request, answer, timeoutMs);
}

CString BusFolder()
{
    const char* overridden = std::getenv("ZUMO_BUS_DIR");
    CString folder;
    // An override that is set but empty counts as unset. Either folder must still pass
    // EnsurePrivateFolder below.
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
    // Initialised once even when threads race for the first broadcast, and never closed while the
    // program runs.
    static const int sender = MakeSender(); // shared by every thread; datagrams are sent whole
    if (sender < 0)
        return -1;
    // A usable folder without members gives 0, which callers can tell from the -1 of an unusable
    // one.
    return SendToMembers(sender, BusPath(chosen), Encode(name, message, wParam, lParam));
}

struct MessageBus::Impl {
    Handler handler;
    RequestHandler requests;
    os::Path socketPath;
    int socket = -1;
    // A pipe that ends the reader: poll in Read watches wake[0], and the destructor writes a byte
    // to wake[1].
    int wake[2] = {-1, -1};
    std::thread reader;
    // Atomic because the reader thread counts while RefusedCount reads from other threads. The
    // same holds for ownUid, which may be set while the reader runs.
    std::atomic<int> refused{0};
    std::atomic<uid_t> ownUid{::geteuid()};

    void Read()
    {
        // The 16 spare bytes put the buffer above the longest valid datagram of either layout.
        // Anything longer than the buffer comes back with MSG_TRUNC and is dropped.
        std::vector<char> buffer(std::max(sizeof(Header) + kLongestName * 2, kLongestRequest) + 16);
        // The credentials and one answer channel; further descriptors are cut off (and closed) by the kernel.
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int))];
        pollfd fds[2] = {{socket, POLLIN, 0}, {wake[0], POLLIN, 0}};
        while (true) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            // The wake pipe is looked at before the socket, so once the destructor has written its
            // byte no new round of reading starts.
            if (fds[1].revents)
                return;
            if (!(fds[0].revents & POLLIN))
                continue;
            // Drain everything queued before waiting again.
            while (ReadOne(buffer, control, sizeof control)) {
            }
        }
    }

    // Returns true when the caller should try again, even if the datagram was refused or
    // malformed, and false when reading failed, normally because the queue is empty. One bad
    // datagram thus does not stop the drain.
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
        ucred credentials{};
        bool hasCredentials = false;
        std::vector<int> received;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            if (c->cmsg_level != SOL_SOCKET)
                continue;
            if (c->cmsg_type == SCM_CREDENTIALS && c->cmsg_len == CMSG_LEN(sizeof(ucred))) {
                std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
                hasCredentials = true;
            } else if (c->cmsg_type == SCM_RIGHTS && c->cmsg_len >= CMSG_LEN(0)) {
                // One control message can hold several descriptors; its length without the header,
                // divided by the size of an int, gives their number.
                const std::size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
                for (std::size_t i = 0; i < count; ++i) {
                    int fd;
                    std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
                    // The kernel has already opened these descriptors in this process, so they
                    // must be collected even from a sender that will be refused, or they would
                    // leak.
                    received.push_back(fd);
                }
            }
        }
        // Every descriptor but a request's one answer channel is closed here (after a refusal is counted,
        // so a sender that sees its channel closed finds the count already up).
        const bool stranger = !hasCredentials || credentials.uid != ownUid.load();
        if (stranger)
            ++refused;
        int channel = -1;
        // The buffer is reused, so without the length test a datagram of under four bytes could be
        // judged by what an earlier one left behind.
        const bool request = static_cast<std::size_t>(got) >= 4 && std::memcmp(buffer.data(), kRequestMagic, 4) == 0;
        const bool accepted = !stranger && !(header.msg_flags & MSG_TRUNC);
        // Exactly one descriptor makes a valid request. With none, two or a cut-off list, channel
        // stays -1, the loop below closes whatever came, and the request is dropped.
        if (accepted && request && received.size() == 1 && !(header.msg_flags & MSG_CTRUNC))
            channel = received.front();
        for (int fd : received)
            if (fd != channel)
                ::close(fd);
        if (stranger)
            return true;
        if (request) {
            BusRequest message;
            if (channel < 0)
                return true;
            // Made before decoding so that each return below closes the channel. A malformed
            // request, or one without a request handler, then ends the sender's wait at once.
            const BusReply reply(channel); // closes the channel when the last copy goes
            if (!accepted || !DecodeRequest(buffer.data(), static_cast<std::size_t>(got), message))
                return true;
            // The process id comes from the kernel's credentials, not from the datagram, whose
            // layout has no field for it.
            message.senderPid = credentials.pid;
            if (requests)
                requests(message, reply);
            return true;
        }
        BusMessage message;
        if ((header.msg_flags & MSG_TRUNC) || !Decode(buffer.data(), static_cast<std::size_t>(got), message))
            return true;
        message.senderPid = credentials.pid;
        // Runs on the reader thread and is called without a test, so the bus must be built with a
        // callable handler. While it runs, no further datagram is read.
        handler(message);
        return true;
    }
};

// A step that fails returns before the reader thread starts. The object stays valid but IsJoined()
// is false, so callers should ask after construction.
MessageBus::MessageBus(Handler handler, const CString& folder, RequestHandler requests) : d(std::make_unique<Impl>())
{
    d->handler = std::move(handler);
    d->requests = std::move(requests);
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
    // Credentials are switched on before bind makes the socket reachable; a datagram arriving
    // earlier could lack them and would be refused.
    const int on = 1;
    // Asks for 4 MiB (4 << 20 = 4194304 bytes) to queue bursts; the kernel may grant less, and the
    // result is not needed for joining.
    const int receiveBuffer = 4 << 20;
    ::setsockopt(d->socket, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
    ::setsockopt(d->socket, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    os::RemoveFile(d->socketPath); // a file left by a dead program with our process id
    if (::bind(d->socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::pipe2(d->wake, O_CLOEXEC) != 0) {
        ::close(d->socket);
        // Marks the socket as gone, so that the destructor does not close the same number a second
        // time after it may have been given to something else.
        d->socket = -1;
        return;
    }
    // Comes last because Read uses the handlers, the socket and the pipe at once. The thread holds
    // the address of Impl, which stays valid because the destructor joins before Impl is freed.
    d->reader = std::thread([impl = d.get()] { impl->Read(); });
}

// The reader is joined before any descriptor is closed, so it never polls a closed one. The join
// waits for a running handler to return; the bus must not be destroyed from its own handler, since
// a thread cannot join itself.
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
    // The thread is started only after all steps of joining worked and is joined only in the
    // destructor, so its state doubles as the sign of membership.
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
    // With an id other than the program's real one, the member refuses even its own broadcasts and
    // RefusedCount() rises.
    d->ownUid = uid;
}

} // namespace zumo::bus
