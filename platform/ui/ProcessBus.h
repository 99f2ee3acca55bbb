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
//
// Windows of other programs (the help viewer's WM_COPYDATA protocol):
// - FindWindowW(className, windowName) gives a top-level window whose class and text match without
//   regard to case (null matches any): this program's own windows first, then those of the other
//   members of the bus, or null. A window's class is the name of its runtime class ("CMainFrame").
//   Another program's window gets a handle of its own, valid for the run; CWnd::FromHandle gives null
//   for it.
// - ::SendMessage(window, ...) sends to a window of this program at once. To another program's window
//   only WM_COPYDATA goes: the receiver gets a copy of the block's cbData bytes (at most
//   zumo::bus::kLongestSentData, else nothing is sent), wParam null, and the sender gets its answer.
//   It waits up to kSentMessageTimeoutMs (the receiver delivers in arrival order with broadcasts, also
//   after its modal dialogs); no answer in time, or another message, gives 0.
// Both are called on the user-interface thread.
#pragma once

#include "WinMessages.h"

#include <cstdint>

inline const HWND HWND_BROADCAST = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(0xFFFF));

BOOL PostMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
inline LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessage(window, message, wParam, lParam);
}
HWND FindWindowW(const char16_t* className, const char16_t* windowName);
inline HWND FindWindow(const char16_t* className, const char16_t* windowName)
{
    return FindWindowW(className, windowName);
}
inline BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return PostMessage(window, message, wParam, lParam);
}

namespace zumo::bus {

constexpr int kSentMessageTimeoutMs = 5000;

bool JoinProcessBus();
bool IsProcessBusJoined();
// Messages that arrived and wait for the last modal dialog to close.
int PendingMessageCount();

} // namespace zumo::bus
