// The per-user message bus under registered messages broadcast to every running program.
//
// Each member is a local datagram socket "<pid>-<n>.sock" in the bus folder (BusFolder: the
// private runtime folder's sub-folder "bus", mode 0700, checked like the temporary folder;
// ZUMO_BUS_DIR overrides it for tests). There is no daemon: a broadcast is one datagram to every
// socket of the folder, the sender's own included, carrying the message name, its number, wParam
// and lParam. Each member receives in order of arrival from one sender.
// - Only the same user is heard: the kernel attaches the sender's credentials to each datagram and
//   a message whose user id is not the member's own is refused (counted, never delivered).
// - Stale sockets (their program has died) are removed when a member joins and when a broadcast
//   finds nobody behind them.
// - A full receiver makes the sender wait (up to two seconds per member); nothing is dropped
//   unless a member stops reading for that long.
// The handler runs on the member's own reader thread; ProcessBus (platform/ui) queues it onto the
// user-interface thread.
//
// Requests to one member (FindWindow and SendMessage to another program's window) travel the same
// sockets with a private answer channel: the request datagram carries one end of a fresh socket pair,
// the member answers on it once (BusReply) and nobody else can. A request is checked like a broadcast
// (same user, exact size); its data block holds at most kLongestSentData bytes and reaches the handler
// as a copy of exactly the bytes sent. A member without a request handler, or one that drops the
// reply, answers nothing, and the sender stops waiting at once; a silent member after the timeout.
#pragma once

#include "CString.h"

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace zumo::bus {

struct BusMessage {
    CString name; // the registered name (letter case folded); empty for an unnamed number
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    pid_t senderPid = 0;
};

// The folder of the bus, created when missing; empty when it is not a private folder of the user.
CString BusFolder();

// Sends one message to every member of the bus in `folder` (default: BusFolder()); the number of
// members reached, -1 when the folder cannot be used.
int BroadcastMessage(const CString& name, UINT message, WPARAM wParam, LPARAM lParam,
                     const CString& folder = CString());

// The longest data block a request carries, in bytes.
constexpr std::size_t kLongestSentData = 65536;

// Which top-level windows a FindWindow request matches: class and window name compared without regard
// to case; an unset part matches every window.
struct WindowQuery {
    bool anyClass = true;
    CString className;
    bool anyName = true;
    CString windowName;
};

struct BusRequest {
    enum class Kind : std::uint32_t { FindWindow = 1, SendMessage = 2 };
    Kind kind = Kind::FindWindow;
    WindowQuery query;        // FindWindow
    std::uint64_t window = 0; // SendMessage: the member's own number of its window
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT_PTR dwData = 0; // the WM_COPYDATA block
    std::vector<unsigned char> data;
    pid_t senderPid = 0;
};

// The bytes of a request datagram and back. DecodeRequest takes only bytes whose size is exactly
// what their header announces, within the limits; false for anything else.
std::vector<char> EncodeRequest(const BusRequest& request);
bool DecodeRequest(const char* bytes, std::size_t size, BusRequest& out);

// Sends request bytes to the member socket with the far end of a fresh answer channel and waits up
// to `timeoutMs`: Answered (with the answer), Closed (the member dropped the request) or NoAnswer
// (not sent, or nothing in time).
enum class RequestOutcome { Answered, Closed, NoAnswer };
RequestOutcome SendRequestBytes(const CString& member, const std::vector<char>& bytes, std::int64_t& answer,
                                int timeoutMs);

// The answer channel of one request; copies share it. Answer sends the one answer (later calls do
// nothing); when the last copy goes unanswered, the sender learns that no answer comes.
class BusReply {
public:
    BusReply() = default;
    explicit BusReply(int socket);
    void Answer(std::int64_t value) const;

private:
    struct Channel;
    std::shared_ptr<Channel> m_channel;
};

// A window of another member: the member's socket and its number for the window.
struct MemberWindow {
    CString member;
    std::uint64_t window = 0;
};

// Asks each member of the bus in `folder` but the socket `except` for a window matching the query, in
// the members' order; the first one found, false when no member answered with one. Each member has
// up to `timeoutMs` to answer.
bool FindMemberWindow(const WindowQuery& query, MemberWindow& found, const CString& except = CString(),
                      const CString& folder = CString(), int timeoutMs = 2000);

// Sends a message with a data block (at most kLongestSentData bytes) to a member's window and waits up
// to `timeoutMs` for its answer. False, with the answer 0, when the block is too long, the member is
// gone, answers nothing or not in time.
bool SendToMemberWindow(const MemberWindow& target, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR dwData,
                        const void* data, std::size_t size, std::int64_t& answer, int timeoutMs);

class MessageBus {
public:
    using Handler = std::function<void(const BusMessage&)>;
    using RequestHandler = std::function<void(const BusRequest&, const BusReply&)>;

    // Joins the bus in `folder` (default: BusFolder()). IsJoined tells whether it worked. Requests go
    // to `requests` (on the reader thread), or are left unanswered without it.
    explicit MessageBus(Handler handler, const CString& folder = CString(), RequestHandler requests = {});
    // Leaves the bus: the socket is removed; the handler is not called any more.
    ~MessageBus();
    MessageBus(const MessageBus&) = delete;
    MessageBus& operator=(const MessageBus&) = delete;

    bool IsJoined() const;
    CString SocketPath() const;
    // Messages refused because their sender was another user (or carried no credentials).
    int RefusedCount() const;

    // Test seam: the user id this member takes as its own when it checks a sender.
    void SetOwnUidForTests(uid_t uid);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace zumo::bus
