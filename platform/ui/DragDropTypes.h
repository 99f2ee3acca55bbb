// Types and constants of drag and drop: clipboard formats, drop effects, the dropped-files handle and
// its message.
#pragma once

#include "platform/core/WinTypes.h"

using CLIPFORMAT = WORD;

// Text formats hold UTF-16 text ending in a 0 code unit, as the programs write them (also the
// plain-text format 1). The file-drop format holds a file list (DragQueryFileW).
constexpr CLIPFORMAT CF_TEXT = 1;
constexpr CLIPFORMAT CF_UNICODETEXT = 13;
constexpr CLIPFORMAT CF_HDROP = 15;

using DROPEFFECT = DWORD;
constexpr DROPEFFECT DROPEFFECT_NONE = 0;
constexpr DROPEFFECT DROPEFFECT_COPY = 1;
constexpr DROPEFFECT DROPEFFECT_MOVE = 2;
constexpr DROPEFFECT DROPEFFECT_LINK = 4;

struct HDROP__;
using HDROP = HDROP__*;

// wParam: the HDROP of the dropped files; the receiver ends it with DragFinish.
constexpr UINT WM_DROPFILES = 0x0233;
