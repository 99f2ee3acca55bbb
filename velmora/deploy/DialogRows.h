// Rows of controls that the dialog descriptions of deploy and dialogs share (platform/ui/DialogTemplate.h).
#pragma once

#include "platform/ui/CEdit.h"
#include "platform/ui/DialogTemplate.h"

#include <vector>

// "OK" (IDOK, the default button) and "Cancel"/"Abbrechen" (IDCANCEL) in the dialog's language.
std::vector<zumo::DialogItem> OkCancel(WORD language);
// A read-only edit of the width for a chosen path, with `label` before it when one is given, and the
// browse button beside it.
std::vector<zumo::DialogItem> BrowseRow(int editId, int width, int browseId, const CString& browseText,
                                        const CString& label = CString(),
                                        DWORD editStyle = ES_READONLY | ES_AUTOHSCROLL);
