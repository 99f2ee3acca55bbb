/*
 * Translates toolkit keys to virtual-key codes and answers GetKeyState from the toolkit's
 * modifiers. While a ScopedKeyModifiers lives, GetKeyState reads the modifiers it stored in
 * g_modifiers; otherwise it queries the keyboard.
 */
#include "VirtualKeys.h"

#include <QGuiApplication>

namespace {

// Zero cannot mark "no event", because it is the valid state of no modifier held.
constexpr int kNoModifiers = -1;
int g_modifiers = kNoModifiers; // of the key event being handled

} // namespace

short GetKeyState(int virtualKey)
{
    const int modifiers =
        g_modifiers != kNoModifiers ? g_modifiers : static_cast<int>(QGuiApplication::queryKeyboardModifiers());
    int flag = 0;
    switch (virtualKey) {
    case VK_SHIFT:
        flag = Qt::ShiftModifier;
        break;
    case VK_CONTROL:
        flag = Qt::ControlModifier;
        break;
    case VK_MENU:
        flag = Qt::AltModifier;
        break;
    default:
        return 0;
    }
    // As a short 0x8000 is negative, so callers may test either the sign or the high bit. The low
    // toggle bit is not reported.
    return (modifiers & flag) ? static_cast<short>(0x8000) : 0;
}

namespace zumo {

UINT VirtualKeyFromQt(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key); // the toolkit's codes are the ASCII ones
    // Both ranges are consecutive, so the offset carries over: F5 gives 0x70 + 4 = 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: // Shift+Tab: VK_TAB with Shift down
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift:
        return VK_SHIFT;
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

// The former value is kept, not reset to kNoModifiers, so a key event handled inside another one
// gives the outer its modifiers back. Scopes must therefore end in reverse order, as locals do.
ScopedKeyModifiers::ScopedKeyModifiers(int qtModifiers) : m_previous(g_modifiers)
{
    g_modifiers = qtModifiers;
}

ScopedKeyModifiers::~ScopedKeyModifiers()
{
    g_modifiers = m_previous;
}

} // namespace zumo
