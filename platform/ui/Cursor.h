// Mouse cursors: the standard shapes, LoadCursor and SetCursor. SetCursor shapes the pointer over the
// window that holds the mouse capture, else over the window that received the last mouse message; the
// shape stays until it is set again.
#pragma once

#include "platform/core/WinTypes.h"

using HCURSOR = void*;

inline const LPCWSTR IDC_ARROW = reinterpret_cast<LPCWSTR>(32512);
inline const LPCWSTR IDC_IBEAM = reinterpret_cast<LPCWSTR>(32513);
inline const LPCWSTR IDC_WAIT = reinterpret_cast<LPCWSTR>(32514);
inline const LPCWSTR IDC_CROSS = reinterpret_cast<LPCWSTR>(32515);
inline const LPCWSTR IDC_SIZENWSE = reinterpret_cast<LPCWSTR>(32642);
inline const LPCWSTR IDC_SIZENESW = reinterpret_cast<LPCWSTR>(32643);
inline const LPCWSTR IDC_SIZEWE = reinterpret_cast<LPCWSTR>(32644);
inline const LPCWSTR IDC_SIZENS = reinterpret_cast<LPCWSTR>(32645);
inline const LPCWSTR IDC_SIZEALL = reinterpret_cast<LPCWSTR>(32646);
inline const LPCWSTR IDC_NO = reinterpret_cast<LPCWSTR>(32648);
inline const LPCWSTR IDC_HAND = reinterpret_cast<LPCWSTR>(32649);

// A standard cursor (instance null); null for an unknown name.
HCURSOR LoadCursor(HINSTANCE instance, LPCWSTR name);
// Gives the cursor set before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

class QWidget;

namespace zumo::detail {

// Layer use: the window that received the last mouse message (CWnd reports it).
void NoteMouseWidget(QWidget* widget);

} // namespace zumo::detail
