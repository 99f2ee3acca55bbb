/*
 * Builds a dialog's closing button row; a language other than LANG_GERMAN, even one without texts
 * here, gets the English "Cancel".
 */
#include "DialogButtons.h"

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
