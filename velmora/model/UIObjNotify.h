// Messages that page objects send their page window, and the block that travels with them.
#pragma once

#include "platform/core/WinTypes.h"
#include "platform/ui/WinMessages.h"

// WM_COMMAND with the object id: a click on an active object in run mode.
constexpr UINT UIOBJ_CLICK = WM_COMMAND;
// Private message of the page objects; wParam the object id, lParam a UIOBJ_NOTIFYBLOCK.
constexpr UINT WM_UIOBJ_NOTIFY = 0x1324;

// Notification codes (WM_NOTIFY and WM_UIOBJ_NOTIFY).
constexpr int UIN_CHILDCLICK = 100; // a click in the child window of a list box or text area
constexpr int UIN_POSCHANGED = 101; // a button was moved or resized with the mouse
constexpr int UIN_MOUSEENTER = 103; // the pointer entered a button

// Handed by address in lParam; valid only during the call that carries it. The sender window and the
// text are pointer-sized, so the block holds them whole on every platform.
struct UIOBJ_NOTIFYBLOCK {
    HWND hwndFrom = nullptr; // always none
    INT idFrom = 0;
    INT code = 0;
    POINT pt{};
    POINT pt2{};
    UINT nFlags = 0;
    RECT rect{};
    LPCWSTR pszText = nullptr; // UIN_MOUSEENTER: the button's tooltip text
};

inline LPARAM ToLParam(const UIOBJ_NOTIFYBLOCK& block)
{
    return reinterpret_cast<LPARAM>(&block);
}
inline const UIOBJ_NOTIFYBLOCK* FromLParam(LPARAM lParam)
{
    return reinterpret_cast<const UIOBJ_NOTIFYBLOCK*>(lParam);
}
