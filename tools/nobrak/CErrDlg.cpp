/*
 * Connects the help button while the dialog is built, but chooses the page only at the click, from
 * the language the application has then.
 */
#include "tools/nobrak/CErrDlg.h"

#include "tools/nobrak/CNobrakApp.h"
#include "tools/nobrak/NobrakTexts.h"

#include "platform/core/ShellExecute.h"
#include "platform/ui/CButton.h"

CErrDlg::CErrDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    nobrak::RegisterNobrakResources();
    MapCommand(nobrak::IDC_MORE_INFO, BN_CLICKED, [this] {
        // Without a running update manager the pointer is null and the English page opens.
        const CNobrakApp* app = GetNobrakApp();
        ShellExecuteW(GetSafeHwnd(), CString(u"open"), HelpPage(app && app->m_language.IsGerman()), CString(),
                      CString(), SW_SHOWNORMAL);
    });
}

CString CErrDlg::HelpPage(bool german)
{
    return CString(german ? kGermanHelpPage : kEnglishHelpPage);
}
