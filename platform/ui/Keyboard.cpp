/*
 * Answers key-state queries from the modifiers of the key message being handled, or from the live
 * keyboard outside one, and maps toolkit keys to virtual keys.
 */
#include "Keyboard.h"

#include "WinMessages.h"

#include <QGuiApplication>

namespace {

Qt::KeyboardModifiers g_modifiers;
bool g_inKeyMessage = false;

} // namespace

short GetKeyState(int virtualKey)
{
    const Qt::KeyboardModifiers modifiers = g_inKeyMessage ? g_modifiers : QGuiApplication::queryKeyboardModifiers();
    Qt::KeyboardModifier wanted = Qt::NoModifier;
    if (virtualKey == static_cast<int>(VK_SHIFT))
        wanted = Qt::ShiftModifier;
    else if (virtualKey == static_cast<int>(VK_CONTROL))
        wanted = Qt::ControlModifier;
    // 0x8000 as a short is negative, so both a sign test and a mask of the high bit see the key as
    // down. Keys other than Shift and Control always give 0.
    return wanted != Qt::NoModifier && (modifiers & wanted) ? static_cast<short>(0x8000) : short(0);
}

namespace zumo::detail {

UINT VirtualKeyOf(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    default:
        break;
    }
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        return static_cast<UINT>(qtKey); // the toolkit's codes are the upper-case characters
    return 0;
}

// Scopes may nest: each saves the state it found and its destructor restores it, so they must end
// in the reverse order of their start.
KeyModifierScope::KeyModifierScope(Qt::KeyboardModifiers modifiers)
    : m_previous(g_modifiers), m_wasActive(g_inKeyMessage)
{
    // Shift+Tab arrives as its own key with Shift down.
    g_modifiers = modifiers;
    g_inKeyMessage = true;
}

KeyModifierScope::~KeyModifierScope()
{
    g_modifiers = m_previous;
    g_inKeyMessage = m_wasActive;
}

} // namespace zumo::detail
