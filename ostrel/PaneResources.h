// The resources of the help viewer's contents and favourites panes: their pictures (drawn in code: the
// toolbar strips and the tree images), their toolbar descriptions and their strings.
#pragma once

#include "platform/core/WinTypes.h"

#include <QImage>

// Bitmap ids.
constexpr UINT IDB_PANE_TREE = 175;         // tree images, 4-bit colour: folder, open folder, page
constexpr UINT IDB_PANE_TREE_24 = 176;      // the same in 24-bit colour
constexpr UINT IDB_PANE_CONTENTS_24 = 170;  // contents pane toolbar, high colour
constexpr UINT IDB_PANE_FAVORITES_24 = 324; // favourites pane toolbar, high colour
// Toolbar resources of the panes (their buttons) and their commands.
constexpr UINT IDR_PANE_CONTENTS = 169;  // 169, 32799
constexpr UINT IDR_PANE_FAVORITES = 181; // 32800, 169
constexpr UINT ID_PANE_SHOW_SELECTED = 169;
constexpr UINT ID_PANE_NO_COMMAND = 32799;
constexpr UINT ID_PANE_BOOKMARK = 32800;

// The transparent colour of the tree images.
constexpr COLORREF kPictureMask = RGB(255, 0, 255);

// A strip of 16 x 16 pictures, one per button or image, left to right; a null image for an unknown id.
// Tree strips carry kPictureMask where they are transparent, toolbar strips a transparent alpha.
QImage OstrelPicture(UINT id);

// Strings.
constexpr UINT IDS_SAVE_FAVORITES = 173; // "Save changed favorites list?"

// Registers the panes' toolbar descriptions and their strings (the buttons' tips, IDS_SAVE_FAVORITES)
// in German and English (idempotent).
void RegisterPaneResources();
