// An in-process member of the message bus that keeps what it hears, for the bus tests.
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

} // namespace zumo::test
