// The program's place on the message bus (platform/core/MessageBus.h): broadcasts of registered
// messages to every top-level window of every running program of the user.
//
// - ::PostMessage(HWND_BROADCAST, message, wParam, lParam) sends a registered message (or any
//   number) over the bus; every program that has joined receives it, the sender included. It gives
//   FALSE when the bus cannot be used. ::PostMessage to a window handle posts to that window.
// - A program joins when its first top-level window is created (CWnd) or by JoinProcessBus, on the
//   user-interface thread; it leaves when the application object ends.
// - A received message is queued onto the user-interface thread and there sent to every top-level
//   window, with the receiver's own number for the message name. While a modal dialog is open, the
//   messages wait and are delivered, in arrival order, once the last modal dialog has closed: a
//   handler never runs on top of a dialog whose windows it might destroy.
#pragma once

#include "WinMessages.h"

#include <cstdint>

inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessage(window, message, wParam, lParam);
}

namespace zumo::bus {

bool JoinProcessBus();
bool IsProcessBusJoined();
// Messages that arrived and wait for the last modal dialog to close.
int PendingMessageCount();

} // namespace zumo::bus
