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
#pragma once

#include "CString.h"

#include <sys/types.h>

#include <atomic>
#include <functional>
#include <memory>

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

class MessageBus {
public:
    using Handler = std::function<void(const BusMessage&)>;

    // Joins the bus in `folder` (default: BusFolder()). IsJoined tells whether it worked.
    explicit MessageBus(Handler handler, const CString& folder = CString());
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
