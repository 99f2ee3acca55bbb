// In-process members of the message bus for the bus tests: one keeps what it hears, one answers
// requests.
#pragma once

#include "platform/core/MessageBus.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace zumo::test {

class BusRecorder {
public:
    explicit BusRecorder(const CString& folder = CString())
        : m_bus(
              [this](const bus::BusMessage& message) {
                  std::lock_guard<std::mutex> lock(m_mutex);
                  m_messages.push_back(message);
                  m_arrived.notify_all();
              },
              folder)
    {
    }

    bus::MessageBus& Bus() { return m_bus; }

    std::vector<bus::BusMessage> Messages()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }

    // False when fewer than `count` messages arrived within the time.
    bool WaitFor(std::size_t count, int milliseconds = 5000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                                  [&] { return m_messages.size() >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<bus::BusMessage> m_messages;
    bus::MessageBus m_bus; // last: its reader stops before the members above go
};

// A member that answers requests as a program with one window "Help" of the class "CMainFrame"
// would: its number 42 for a matching query, and the size of each block it is sent; it keeps what it
// got. With `silent` it keeps the replies and answers nothing.
class BusAnswerer {
public:
    explicit BusAnswerer(bool silent = false)
        : m_bus([](const bus::BusMessage&) {}, CString(),
                [this, silent](const bus::BusRequest& request, const bus::BusReply& reply) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_requests.push_back(request);
                    if (silent) {
                        m_kept.push_back(reply);
                        return;
                    }
                    if (request.kind == bus::BusRequest::Kind::FindWindow) {
                        const bool matches =
                            (request.query.anyClass || request.query.className.CompareNoCase("CMainFrame") == 0) &&
                            (request.query.anyName || request.query.windowName.CompareNoCase("Help") == 0);
                        if (matches)
                            reply.Answer(42);
                    } else {
                        reply.Answer(static_cast<std::int64_t>(request.data.size()));
                    }
                })
    {
    }
    bus::MessageBus& Bus() { return m_bus; }
    std::vector<bus::BusRequest> Requests()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    std::mutex m_mutex;
    std::vector<bus::BusRequest> m_requests;
    std::vector<bus::BusReply> m_kept;
    bus::MessageBus m_bus; // last: its reader stops before the members above go
};

} // namespace zumo::test
