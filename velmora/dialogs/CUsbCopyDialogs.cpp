/*
 * Answers the two questions of a USB run by showing a modal dialog for each and writing the
 * caller's argument back only on OK, so a cancel leaves it unchanged.
 */
#include "CUsbCopyDialogs.h"

#include "CCopyToUsbDlg.h"
#include "CUSBSplashDlg.h"

#include "velmora/shell/CAppState.h"

bool CUsbCopyDialogs::AskStartScreen(CAppState&, UsbStartScreen& screen)
{
    CUSBSplashDlg dialog;
    dialog.SetStartScreen(screen);
    if (dialog.DoModal() != IDOK)
        return false;
    screen = dialog.GetStartScreen();
    return true;
}

bool CUsbCopyDialogs::AskDestination(CAppState& app, const CString& rootFolder, CString& destination)
{
    CCopyToUsbDlg dialog;
    dialog.m_strDestination = destination;
    dialog.m_strRootFolder = rootFolder;
    dialog.m_strProjectFolder = app.GetProjectFolder();
    if (dialog.DoModal() != IDOK)
        return false;
    destination = dialog.m_strDestination;
    return true;
}

void RegisterUsbCopyDialogs()
{
    // The object is static because its address is handed out and must stay valid afterwards.
    static CUsbCopyDialogs dialogs;
    SetUsbCopyDialogs(&dialogs);
}
