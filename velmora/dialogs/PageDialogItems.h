// What the page and editor dialogs share beside the item makers of PropertyDialogHelpers.h: an empty
// description or a wizard page's, their enabling rules applied to the controls, the picture choice and its message.
#pragma once

#include "platform/ui/DialogTemplate.h"

#include <utility>
#include <vector>

class CMessageManager;
class CWnd;

namespace pagedlg {

// A description of the id, language and caption, without items.
zumo::DialogTemplate Describe(UINT id, WORD language, const char* caption);
// The same with its items and no buttons: a wizard page, whose sheet has the buttons.
zumo::DialogTemplate Describe(UINT id, WORD language, const char* caption, std::vector<zumo::DialogItem> items);

// Controls by id and whether an enabling rule enables them.
using Enabling = std::vector<std::pair<int, bool>>;
// Enables or disables the dialog's controls as listed; a missing id is passed over.
void ApplyEnabling(CWnd& dialog, const Enabling& enabling);

// A picture chosen in the image browser (CImageOpen) within the limits, with the kind of its last
// folder (empty: the general one); false when the browser was cancelled.
struct ImageChoice {
    CString path;
    int width = 0;
    int height = 0;
};
bool ChooseImage(CWnd* parent, const CString& path, const CString& kind, CMessageManager* messages, int minWidth,
                 int maxWidth, int minHeight, int maxHeight, ImageChoice& choice);
// The message that no picture is chosen (GRAFIK 3), through the message manager when there is one.
void ShowNoPicture(CMessageManager* messages);

} // namespace pagedlg
