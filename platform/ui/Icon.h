// Window icons. An icon is made from the bytes of an icon file (each image of an .ico file becomes
// one size of the icon) or of any picture the toolkit's image readers decode. A window takes it with
// WM_SETICON: ICON_SMALL or ICON_BIG in wParam, the icon in lParam (null removes it); the result is
// the icon the window had for that size. A window shows its big icon when it has one, else its small
// one. The caller keeps an icon alive while a window uses it and frees it with DestroyIcon.
#pragma once

#include "platform/core/WinTypes.h"

class QIcon;

using HICON = void*;

constexpr UINT WM_SETICON = 0x0080;
constexpr WPARAM ICON_SMALL = 0;
constexpr WPARAM ICON_BIG = 1;

// Null when the bytes hold no picture.
HICON CreateIconFromFileData(const BYTE* data, DWORD size);
BOOL DestroyIcon(HICON icon);

namespace zumo::detail {

// Layer use: the toolkit's icon of the handle.
const QIcon& IconOf(HICON icon);

} // namespace zumo::detail
