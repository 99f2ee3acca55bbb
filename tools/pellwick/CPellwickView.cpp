/*
 * Carries the launcher from start to end through commands. The first paint posts the start
 * command, whose handler opens the update manager; later the frame sends the restart command,
 * whose handler opens the updated program and posts the exit. Paths and the raw command line come
 * from the application object, version and file count from the frame.
 */
#include "tools/pellwick/CPellwickView.h"

#include "tools/pellwick/CMainFrame.h"
#include "tools/pellwick/CPellwickApp.h"
#include "tools/pellwick/PellwickSwitches.h"
#include "tools/pellwick/PellwickTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandIds.h"

IMPLEMENT_DYNCREATE(CPellwickView, CFormView)

namespace {

bool IsGerman()
{
    const CPellwickApp* app = GetPellwickApp();
    return app && app->m_bGerman;
}

} // namespace

CPellwickView::CPellwickView() : CFormView(pellwick::IDD_FORM)
{
    pellwick::RegisterPellwickResources();
    // Only the member is set here, since the form's controls do not exist yet; OnInitialUpdate
    // copies the text into the control.
    m_strMessage =
        IsGerman() ? CString(u"Diese Anwendung nicht schliessen!") : CString(u"Please do not close this application!");
    AddCommandHandler(CMainFrame::kStartNobrak, [this] { OnStartNobrak(); });
    AddCommandHandler(CMainFrame::kRestart, [this] { OnRestart(); });
    AddCommandHandler(CMainFrame::kEnd, [this] { PostToMainWindow(ID_APP_EXIT); });
    AddCommandHandler(pellwick::IDC_CLOSE, [this] { PostToMainWindow(ID_APP_EXIT); });
}

void CPellwickView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    ShowMessageText(m_strMessage);
    if (CFrameWnd* frame = GetParentFrame()) {
        frame->RecalcLayout();
        ResizeParentToFit(FALSE);
    }
    // Despite the name, true means that the first paint has already happened; clearing it lets the
    // next paint start the manager.
    m_bFirstDraw = false;
    if (CDocument* document = GetDocument())
        document->SetTitle(u"Nobrak");
}

void CPellwickView::OnDraw(CDC* /*dc*/)
{
    if (m_bFirstDraw)
        return;
    // Set before posting, so that later repaints do not start the manager again. Posting lets the
    // paint finish before the start handler runs.
    m_bFirstDraw = true;
    PostToMainWindow(CMainFrame::kStartNobrak);
}

void CPellwickView::OnStartNobrak()
{
    const CPellwickApp* app = GetPellwickApp();
    if (!app)
        return;
    // Zero counts as a failed start, so a missing file takes the same error path as a refused one:
    // ShellExecute reports success with a value above 32.
    INT_PTR started = 0;
    if (FileExists(app->m_strNobrakPath))
        started = reinterpret_cast<INT_PTR>(
            ShellExecuteW(nullptr, u"open", app->m_strNobrakPath, app->m_strCmdLine, CString(), SW_SHOWNORMAL));
    if (started > 32)
        return;
    const CString text = IsGerman() ? CString(u"FEHLER\r\n\r\nDer Nobrak kann nicht gestartet werden:\r\n\r\n")
                                    : CString(u"ERROR\r\n\r\nThe Nobrak can not be started:\r\n\r\n");
    ShowMessageText(text + zumo::path::ToSlashes(app->m_strNobrakPath));
    if (CWnd* close = GetDlgItem(pellwick::IDC_CLOSE))
        close->EnableWindow(TRUE);
}

void CPellwickView::OnRestart()
{
    const CPellwickApp* app = GetPellwickApp();
    const auto* frame = dynamic_cast<const CMainFrame*>(GetParentFrame());
    // If the path is empty or the file is gone, only the launch is left out; the exit below still
    // follows.
    if (app && frame && !app->m_strLaunchPath.IsEmpty() && FileExists(app->m_strLaunchPath)) {
        CString name;
        GetFileNamePart(app->m_strLaunchPath, name);
        ShowMessageText(
            CString::Formatted(IsGerman() ? "Der %s wird jetzt gestartet" : "The %s will be started now", name));
        ShellExecuteW(nullptr, u"open", app->m_strLaunchPath,
                      pellwick::UpdateReadyParameter(frame->GetVersion(), frame->GetFileCount()),
                      app->m_strLaunchFolder, SW_SHOWNORMAL);
    }
    // Posted because the frame is still inside its SendMessage; the exit is handled after that
    // call has returned.
    PostToMainWindow(ID_APP_EXIT);
}

void CPellwickView::PostToMainWindow(UINT command)
{
    CWnd* main = AfxGetMainWnd();
    // The parent frame stands in as long as the application has no main window.
    if (!main)
        main = GetParentFrame();
    if (main)
        main->PostMessage(WM_COMMAND, command, 0);
}

void CPellwickView::ShowMessageText(const CString& text)
{
    m_strMessage = text;
    SetDlgItemText(pellwick::IDC_MESSAGE, text);
}
