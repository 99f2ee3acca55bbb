// Keyboard input: plain windows (not dialogs or controls) receive WM_KEYDOWN with the virtual key (WinMessages.h) for Tab, Enter,
// Escape, Space, letters and digits; Shift+Tab arrives as VK_TAB with Shift down. GetKeyState tells,
// while a key message is handled, whether Shift or Control was down with that key, else their state
// now.
#pragma once

#include "platform/core/WinTypes.h"

#include <Qt>

// The high bit (0x8000) set while the key is down; VK_SHIFT and VK_CONTROL only.
short GetKeyState(int virtualKey);

namespace zumo::detail {

// The virtual key of a toolkit key, 0 for the keys windows are not told about.
UINT VirtualKeyOf(int qtKey);

// The modifiers GetKeyState answers with while a key message is handled.
class KeyModifierScope {
public:
    explicit KeyModifierScope(Qt::KeyboardModifiers modifiers);
    ~KeyModifierScope();
    KeyModifierScope(const KeyModifierScope&) = delete;
    KeyModifierScope& operator=(const KeyModifierScope&) = delete;

private:
    Qt::KeyboardModifiers m_previous;
    bool m_wasActive;
};

} // namespace zumo::detail
