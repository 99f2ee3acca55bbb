// Toolbar descriptions: a toolbar's buttons (command ids, ID_SEPARATOR for a gap) and their pictures,
// one picture per button in a strip from left to right as the bitmap resource holds them, registered
// by resource id at start-up.
#pragma once

#include "platform/core/CSize.h"
#include "platform/core/WinTypes.h"

#include <QImage>

#include <vector>

namespace zumo {

struct ToolBarResource {
    UINT id = 0;
    CSize buttonSize{16, 15};
    std::vector<UINT> commands;
    QImage pictures; // width = buttonSize.cx * (number of non-separator commands)
    // The same strip at twice the size for screens of device pixel ratio 2; may be null.
    QImage pictures2x;

    static void Register(ToolBarResource description);
    static const ToolBarResource* Find(UINT id);
};

} // namespace zumo
