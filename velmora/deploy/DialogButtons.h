// Button rows that the dialog descriptions of deploy and dialogs share (platform/ui/DialogTemplate.h).
#pragma once

#include "platform/ui/DialogTemplate.h"

#include <vector>

// "OK" (IDOK, the default button) and "Cancel"/"Abbrechen" (IDCANCEL) in the dialog's language.
std::vector<zumo::DialogItem> OkCancel(WORD language);
