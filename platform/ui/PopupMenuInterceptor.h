// The context-menu test seam: TrackPopupMenu answers from a script instead of showing the menu.
// A test holds a PopupMenuInterceptor and gives it the command ids to choose (0 dismisses the menu;
// dismissal once the script is used up); every call is recorded with the items it showed. A child
// process takes ZUMO_POPUPMENU_ANSWERS ("32771,0,57634") and ZUMO_POPUPMENU_LOG (one line per menu:
// the answer, then id=text for each enabled item). Interceptors nest (platform/core/SeamScript.h);
// without one, and without the variables, the menu shows where a display is present and is
// dismissed at once offscreen.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/SeamScript.h"
#include "platform/core/WinTypes.h"

#include <vector>

namespace zumo {

struct PopupMenuItemRecord {
    UINT id = 0;
    CString text;
    bool enabled = true;
    bool checked = false;
};

struct PopupMenuCall {
    std::vector<PopupMenuItemRecord> items;
    UINT answer = 0;
};

class PopupMenuInterceptor : public seam::ScriptedInterceptor<PopupMenuInterceptor, UINT, PopupMenuCall> {
public:
    PopupMenuInterceptor() = default;
    using ScriptedInterceptor::Answer;

    // The answer of the innermost interceptor or of the environment's script; false when neither
    // is active.
    static bool AnswerCall(const std::vector<PopupMenuItemRecord>& items, UINT& chosen);
};

} // namespace zumo
