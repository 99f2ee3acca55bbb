// Reads the system's font list and loads one family's face on a worker thread, so that the first
// text a window draws does not wait for them: the font list takes milliseconds to build, and a
// program that shows text at once would wait for it on the user-interface thread. Make it once the
// application object exists; text drawn while the warm-up still runs waits for it. The destructor
// waits for the thread, so keep the object no longer than the application object.
#pragma once

#include "platform/core/CString.h"

#include <thread>

namespace zumo {

class FontWarmUp {
public:
    explicit FontWarmUp(const CString& family);
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

private:
    std::thread m_thread;
};

} // namespace zumo
