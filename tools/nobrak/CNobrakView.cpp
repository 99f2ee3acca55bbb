/*
 * Runs the update as a chain of posted commands, so that the window can repaint between the steps.
 * The first paint posts kFetch, a thread fetches the update information and reports with kFetched,
 * and a newer version leads to kAsk. After consent the downloads report one by one and then as a
 * whole, and kInstall follows if they are complete. m_update carries the results from step to
 * step. A chain that stops early either closes the frame or shows the Close button.
 */
#include "tools/nobrak/CNobrakView.h"

#include "tools/nobrak/CErrDlg.h"
#include "tools/nobrak/CNobrakApp.h"
#include "tools/nobrak/MainFrame.h"
#include "tools/nobrak/NobrakTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/Screen.h"

#include <chrono>
#include <thread>

IMPLEMENT_DYNCREATE(CNobrakView, CFormView)

CNobrakView::CNobrakView() : CFormView(nobrak::IDD_FORM)
{
    nobrak::RegisterNobrakResources();
    AddCommandHandler(kFetch, [this] { OnFetch(); });
    AddCommandHandler(kFetched, [this] { OnFetched(); });
    AddCommandHandler(kAsk, [this] { OnAsk(); });
    AddCommandHandler(kDownloadEnded, [this] { OnDownloadEnded(); });
    AddCommandHandler(kDownloadNext, [this] { OnDownloadNext(); });
    AddCommandHandler(kDownloadsEnded, [this] { OnDownloadsEnded(); });
    AddCommandHandler(kInstall, [this] { OnInstall(); });
    AddCommandHandler(nobrak::IDC_CLOSE, [this] { OnCloseButton(); });
}

void CNobrakView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    CFrameWnd* frame = GetParentFrame();
    if (!frame)
        return;
    frame->RecalcLayout();
    // The frame takes its final size here, before it is measured for centring below.
    ResizeParentToFit();
    // The bar's first position is set here, before the first paint: a control changed inside a
    // paint handler would paint again within it.
    if (CProgressCtrl* progress = Progress()) {
        progress->SetRange(0, 100);
        progress->SetPos(4);
    }
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    const CRect screen = zumo::ScreenRect();
    // Half of the free space goes on each side: a frame 600 wide on a screen 1920 wide starts at
    // 660.
    frame->MoveWindow((screen.Width() - frameRect.Width()) / 2, (screen.Height() - frameRect.Height()) / 2,
                      frameRect.Width(), frameRect.Height());
}

void CNobrakView::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, nobrak::IDC_SWINFO, m_strSwInfo);
    DDX_Text(dx, nobrak::IDC_STATUS, m_strStatus);
}

void CNobrakView::OnDraw(CDC* /*dc*/)
{
    // Later paints stop here, so the update is started once however often the window is redrawn.
    if (m_bFirstPaint)
        return;
    m_bFirstPaint = true;
    // Posted and not called, so that the paint is finished before the fetch changes the controls.
    PostMessage(WM_COMMAND, kFetch, 0);
}

CProgressCtrl* CNobrakView::Progress() const
{
    return dynamic_cast<CProgressCtrl*>(GetDlgItem(nobrak::IDC_PROGRESS));
}

int CNobrakView::GetProgress() const
{
    const CProgressCtrl* progress = Progress();
    // -1 tells a missing bar from one that stands at 0.
    return progress ? progress->GetPos() : -1;
}

bool CNobrakView::IsCloseShown() const
{
    CWnd* button = GetDlgItem(nobrak::IDC_CLOSE);
    return button && button->IsWindowVisible() && button->IsWindowEnabled();
}

void CNobrakView::SetProgress(int position)
{
    if (CProgressCtrl* progress = Progress())
        progress->SetPos(position);
}

void CNobrakView::SetStatus(int message)
{
    const CNobrakApp* app = GetNobrakApp();
    CString text;
    // If there is no text for the message, the old status stays and is written to the control
    // again.
    if (app && app->m_messages.LookupMessageText(text, message))
        m_strStatus = text;
    UpdateData(FALSE);
}

void CNobrakView::ShowCloseButton()
{
    if (CWnd* button = GetDlgItem(nobrak::IDC_CLOSE)) {
        button->EnableWindow(TRUE);
        button->ShowWindow(SW_SHOW);
    }
}

CMainFrame* CNobrakView::Frame() const
{
    return dynamic_cast<CMainFrame*>(GetParentFrame());
}

void CNobrakView::PostToFrame(UINT command)
{
    if (CMainFrame* frame = Frame())
        frame->PostMessage(WM_COMMAND, command, 0);
}

void CNobrakView::Announce()
{
    if (CMainFrame* frame = Frame())
        frame->Announce(m_update.m_strVersion, m_update.m_nFileCount);
}

void CNobrakView::OnFetch()
{
    CNobrakApp* app = GetNobrakApp();
    UpdateData(TRUE);
    m_strSwInfo = app->m_strApp;
    CString text;
    app->m_messages.LookupMessageText(text, nobrak::kMsgSearching);
    m_strStatus = text;
    SetProgress(3);
    UpdateData(FALSE);
    // The thread works on the view's own m_update, so OnFetched finds the version, file count and
    // text there.
    m_thread.Start(&m_update, app->m_strDownloadUrl, GetSafeHwnd(), kFetched);
}

void CNobrakView::OnFetched()
{
    CNobrakApp* app = GetNobrakApp();
    if (m_thread.m_Parameter.m_bFailed) {
        // A status other than 0 selects the message about the server, 0 the one about the internet
        // connection. Either way the frame is closed after the box.
        app->m_messages.ShowMessage(m_update.m_nLastStatus != 0 ? nobrak::kMsgNoServer : nobrak::kMsgNoInternet, MB_OK);
        Announce();
        PostToFrame(kExitCommand);
        return;
    }
    SetProgress(8);
    if (app->m_bTrace)
        companion::ShowMessageText(CString::Formatted("TRACE\n\n%s\n\nContent:\n--------\n%s",
                                                      MaskSecrets(app->m_strDownloadUrl), m_update.m_strInfo),
                                   MB_OK);
    // Compared as numbers: "030000" against "020115" is newer. A newer version without files
    // counts as no update, which also keeps the file count above zero for the later steps.
    if (ParseLeadingInt(m_update.m_strVersion) > ParseLeadingInt(app->m_strSwVersion) && m_update.m_nFileCount > 0) {
        SetStatus(nobrak::kMsgUpdateAvailable);
        PostMessage(WM_COMMAND, kAsk, 0);
        return;
    }
    SetStatus(nobrak::kMsgNoUpdate);
    SetProgress(100);
    ShowCloseButton();
}

void CNobrakView::OnAsk()
{
    CNobrakApp* app = GetNobrakApp();
    // Nothing has been downloaded yet, so Cancel simply closes the frame.
    if (app->m_messages.ShowMessage(nobrak::kMsgCloseProgramsQuestion, MB_OKCANCEL) == IDCANCEL) {
        PostToFrame(kExitCommand);
        return;
    }
    SetStatus(nobrak::kMsgDownloading);

    CString folder;
    CString displayFolder;
    GetTempFolder(folder, displayFolder);
    const CString base = FileExists(displayFolder) ? displayFolder : folder;
    // The plain temporary folder is the fallback. CreateSubFolder changes work as it goes, so
    // localFolder takes it over only when both levels exist; if VDR1 fails, the downloads go to
    // the base folder and not to a half-made path.
    CString localFolder = base;
    CString work = base;
    if (CreateSubFolder(work, CString(u"ZUMO")) && CreateSubFolder(work, CString(u"VDR1")))
        localFolder = work;
    // Empty when no temporary folder was found at all; the downloads are then not started and the
    // user closes the window by hand.
    if (localFolder.IsEmpty()) {
        SetStatus(nobrak::kMsgNoTempFolderStatus);
        app->m_messages.ShowMessage(nobrak::kMsgNoTempFolderBox, MB_OK);
        ShowCloseButton();
        return;
    }
    m_update.StartDownloads(localFolder, GetSafeHwnd(), kDownloadEnded, kDownloadsEnded);
}

void CNobrakView::OnDownloadEnded()
{
    ++m_update.m_nDownloadsDone;
    // Maps the finished files to 3 to 100. With four files the first gives 97 / 4 + 3 = 27 and the
    // last 100. Multiplying first matters, because 1 / 4 alone would be 0 in whole numbers.
    if (m_update.m_nFileCount > 0)
        SetProgress(m_update.m_nDownloadsDone * 97 / m_update.m_nFileCount + 3);
    // Goes through the frame, whose command routing brings it back to OnDownloadNext in this view.
    PostToFrame(kDownloadNext);
}

void CNobrakView::OnDownloadNext()
{
    m_update.DownloadNext();
}

void CNobrakView::OnDownloadsEnded()
{
    CNobrakApp* app = GetNobrakApp();
    m_update.DropDownloadSession();
    if (app->m_bTrace) {
        CString files = m_update.m_strDownloaded;
        files.Replace(CString(u"|"), CString(u"|\n"));
        companion::ShowMessageText(CString(u"TRACE\n\nFiles:\n") + files, MB_OK);
    }
    // All three must hold before anything is installed: every file reported, no name refused and
    // every download in place. Otherwise the program folder is left untouched.
    if (m_update.m_nDownloadsDone == m_update.m_nFileCount && m_update.m_strRefused.IsEmpty() &&
        m_update.AllDownloadsArrived()) {
        SetProgress(98);
        PostToFrame(kInstall);
        return;
    }
    SetStatus(nobrak::kMsgDownloadFailedStatus);
    CString text;
    app->m_messages.LookupMessageText(text, nobrak::kMsgDownloadFailedBox);
    // Refused names are added below the general text, under a heading of their own.
    if (!m_update.m_strRefused.IsEmpty()) {
        CString head;
        app->m_messages.LookupMessageText(head, nobrak::kMsgRefusedNames);
        text += "\n\n" + head + "\n" + m_update.m_strRefused;
    }
    companion::ShowMessageText(text, MB_OK);
    ShowCloseButton();
}

void CNobrakView::OnInstall()
{
    CNobrakApp* app = GetNobrakApp();
    SetStatus(nobrak::kMsgInstalling);
    const int installed = m_update.Install(app->m_strProgFolder);
    SetProgress(100);
    // Fewer files than announced means a partial installation. The help dialog comes first, and
    // the list of failed files follows only with trace; the window stays open until Close is
    // pressed.
    if (installed < m_update.m_nFileCount) {
        SetStatus(nobrak::kMsgInstallFailedStatus);
        CErrDlg dialog(this);
        dialog.DoModal();
        ShowCloseButton();
        if (app->m_bTrace)
            companion::ShowMessageText(CString(u"TRACE\n\nError-Files:\n") + m_update.m_strErrorList, MB_OK);
        return;
    }
    SetStatus(nobrak::kMsgInstalled);
    // The frame gets the version and file count before the exit command is posted.
    Announce();
    PostToFrame(kExitCommand);
}

void CNobrakView::OnCloseButton()
{
    Announce();
    // The wait holds up the window's own thread, so nothing is repainted or handled until it ends
    // and the exit command is posted.
    std::this_thread::sleep_for(std::chrono::milliseconds(kCloseWaitMs));
    PostToFrame(kExitCommand);
}
