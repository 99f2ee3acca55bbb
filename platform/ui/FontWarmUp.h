// Reads the system's font configuration, then the font list, and loads one family's face on worker
// threads, so that the first text a window draws does not wait for them: the configuration and the
// font list take milliseconds to build, and a program that shows text at once would wait for them on
// the user-interface thread. Make it first thing in main: the configuration needs no application
// object and is read while the application object is made; call LoadFamily once that exists. Text
// drawn while the warm-up still runs waits for it. The destructor waits for the threads, so keep the
// object no longer than the application object once LoadFamily has been called.
#pragma once

#include "platform/core/CString.h"

#include <thread>

namespace zumo {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    // The font list and the family's face, once the configuration is read; a second call does nothing.
    void LoadFamily(const CString& family);

private:
    std::thread m_configuration;
    std::thread m_family;
};

} // namespace zumo
