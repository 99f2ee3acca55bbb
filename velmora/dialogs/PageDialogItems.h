// Small makers of dialog items for the descriptions of the page and editor dialogs (see
// platform/ui/DialogTemplate.h for how items are laid out).
#pragma once

#include "platform/ui/DialogTemplate.h"

#include <initializer_list>
#include <utility>
#include <vector>

class CWnd;

namespace pagedlg {

// An item with its label before it in the same row.
zumo::DialogItem Labelled(zumo::DialogItem item, const char* label);
// An item that continues the row of the item before it.
zumo::DialogItem Beside(zumo::DialogItem item);
// An item with a least width and height in dialog units (0 keeps the control's own size).
zumo::DialogItem Sized(zumo::DialogItem item, int width, int height = 0);
// A group box with its rows.
zumo::DialogItem Group(const char* title, std::initializer_list<zumo::DialogItem> items);
// The OK button (default) and Cancel with its text.
void AddOkCancel(zumo::DialogTemplate& description, const char* cancel);
// A description of the id, language and caption, without items.
zumo::DialogTemplate Describe(UINT id, WORD language, const char* caption);

// Controls by id and whether an enabling rule enables them.
using Enabling = std::vector<std::pair<int, bool>>;
// Enables or disables the dialog's controls as listed; a missing id is passed over.
void ApplyEnabling(CWnd& dialog, const Enabling& enabling);

} // namespace pagedlg
