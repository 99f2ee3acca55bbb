/*
 * Makes the item rows that dialog descriptions are put together from, each returned as a new list
 * whose order counts, since an item marked `beside` refers to the one before it.
 */
#include "DialogRows.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"

using zumo::ControlKind;
using zumo::DialogItem;
using zumo::MakeDialogItem;

std::vector<DialogItem> OkCancel(WORD language)
{
    return {MakeDialogItem(ControlKind::PushButton, IDOK, "OK", BS_DEFPUSHBUTTON),
            MakeDialogItem(ControlKind::PushButton, IDCANCEL, language == LANG_GERMAN ? "Abbrechen" : "Cancel")};
}

std::vector<DialogItem> BrowseRow(int editId, int width, int browseId, const CString& browseText, const CString& label,
                                  DWORD editStyle)
{
    DialogItem edit = MakeDialogItem(ControlKind::Edit, editId, CString(), editStyle);
    edit.label = label;
    edit.width = width;
    DialogItem browse = MakeDialogItem(ControlKind::PushButton, browseId, browseText);
    // Only the button is marked, so the edit opens the row.
    browse.beside = true;
    return {edit, browse};
}
