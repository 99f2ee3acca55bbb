// Virtual-key codes of the key messages, the toolkit's keys turned into them, and the key state.
#pragma once

#include "platform/core/WinTypes.h"

constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12; // Alt
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70; // VK_F1 + n - 1 is Fn, up to F12
// Letters and digits are their upper-case ASCII codes ('A', '0').

// The key state as of the key message being handled (else the keyboard's current state): the high
// bit (a negative value) is set while the key is down. Knows VK_SHIFT, VK_CONTROL and VK_MENU.
short GetKeyState(int virtualKey);

namespace zumo {

// The virtual-key code of a toolkit key (Qt::Key); 0 for keys without one.
UINT VirtualKeyFromQt(int key);

// The modifiers of the key event being handled, for GetKeyState, for the scope's lifetime.
class ScopedKeyModifiers {
public:
    explicit ScopedKeyModifiers(int qtModifiers);
    ~ScopedKeyModifiers();
    ScopedKeyModifiers(const ScopedKeyModifiers&) = delete;
    ScopedKeyModifiers& operator=(const ScopedKeyModifiers&) = delete;

private:
    int m_previous;
};

} // namespace zumo
