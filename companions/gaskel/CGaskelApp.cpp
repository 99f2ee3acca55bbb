/*
 * Starts the viewer, takes over its command line and opens the first document. InitInstance fixes
 * the order: resources first, then the document template that uses them, then the command line,
 * whose values must be in place before the frame is created, and only then the document and the
 * window. Files dropped later arrive through a pending path: the view stores it and posts a
 * command, and the handler here opens it.
 */
#include "companions/gaskel/CGaskelApp.h"

#include "companions/gaskel/CGaskelDoc.h"
#include "companions/gaskel/CGaskelView.h"
#include "companions/gaskel/GaskelResources.h"
#include "companions/shared/CAboutDlg.h"
#include "companions/shared/CViewerFrame.h"

#include "foundation/PathHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Printing.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WindowSnapshot.h"

CGaskelApp::CGaskelApp() : CWinApp(u"Gaskel")
{
    viewer::RegisterViewerMessages(viewer::ViewerKind::Gaskel);
    AddCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    AddCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommandHandler(ID_FILE_PRINT_SETUP, [this] { zumo::PrintSetup(m_pMainWnd); });
    AddCommandHandler(gaskel::ID_OPEN_DROPPED_FILE, [this] { OnOpenDroppedFile(); });
    AddCommandHandler(ID_WRITE_SNAPSHOT, [this] { WriteSnapshot(); });
}

BOOL CGaskelApp::InitInstance()
{
    CWinApp::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(4);

    gaskel::RegisterGaskelResources();
    AddDocTemplate(new CSingleDocTemplate(gaskel::IDR_MAINFRAME, RUNTIME_CLASS(CGaskelDoc), RUNTIME_CLASS(CViewerFrame),
                                          RUNTIME_CLASS(CGaskelView)));

    // Has to come before the document is opened: opening creates the frame, which depends on the
    // options set in this call.
    TakeCommandLine();
    if (!OpenStartDocument() || !m_pMainWnd)
        return FALSE;

    LoadString(gaskel::IDS_LANGUAGE, m_strLanguage);

    // A maximised window stays maximised when it is shown the second time below.
    const int show = m_strWindow == "MAX" ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    m_pMainWnd->ShowWindow(show);
    m_pMainWnd->UpdateWindow();

    if (m_bCloseAll)
        if (auto* frame = dynamic_cast<CViewerFrame*>(m_pMainWnd))
            frame->BroadcastOwnClose();

    // The title is set after the document has been opened, so that it replaces one given to the
    // frame during opening.
    if (m_strTitle.IsEmpty() && !m_strDocumentPath.IsEmpty())
        GetFileNamePart(m_strDocumentPath, m_strTitle);
    if (!m_strTitle.IsEmpty())
        m_pMainWnd->SetWindowText(m_strTitle);

    m_pMainWnd->ShowWindow(show);
    m_pMainWnd->UpdateWindow();

    CString snapshot;
    // Posted and not called, so the snapshot is written from the message loop, after InitInstance
    // has returned.
    if (GetEnvironmentVariableW(CString("ZUMO_GASKEL_SNAPSHOT"), snapshot) > 0 && !snapshot.IsEmpty())
        m_pMainWnd->PostMessage(WM_COMMAND, ID_WRITE_SNAPSHOT, 0);
    return TRUE;
}

void CGaskelApp::TakeCommandLine()
{
    ParseCommandLine(m_cmdInfo);
    m_nIcon = m_cmdInfo.m_nIcon;
    m_strTitle = m_cmdInfo.m_strTitle;
    m_bMenuBar = m_cmdInfo.m_bMenuBar;
    m_strWindow = m_cmdInfo.m_strWindow;
    m_bCloseAll = m_cmdInfo.m_bCloseAll;
    m_strDocumentPath = m_cmdInfo.m_strDocumentPath;
    // Without a title text the title is emptied, which makes InitInstance fall back to the
    // document's file name.
    if (!m_cmdInfo.m_bTitleText)
        m_strTitle.Empty();
    m_rectWindow = viewer::CalcWindowRect(m_strWindow, viewer::ScreenUsableArea());
    CViewerFrame::SetOptions({viewer::ViewerKind::Gaskel, m_bMenuBar, m_rectWindow});
}

BOOL CGaskelApp::OpenStartDocument()
{
    CString lower = m_strDocumentPath;
    lower.MakeLower();
    // The search runs on a lower-cased copy, so "MENU.CDMA?X" matches at 4, while a path that
    // starts with ".cdma?" gives 0 and is opened normally. The fresh command line info asks for a
    // new document, whose empty path makes the view show the about text.
    if (lower.Find(CString(".cdma?")) > 0) {
        CCommandLineInfo empty;
        return ProcessShellCommand(empty);
    }
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint && !m_cmdInfo.m_strFileName.IsEmpty()) {
        // The framework's print path: the document opens without showing the window, prints at once
        // and the program ends.
        if (!DocTemplates().empty() && DocTemplates().front()->OpenDocumentFile(m_cmdInfo.m_strFileName, FALSE) &&
            m_pMainWnd)
            m_pMainWnd->SendMessage(WM_COMMAND, gaskel::ID_FILE_PRINT_DIRECT, 0);
        // SendMessage has returned by now, so the print command has been handled; FALSE then makes
        // InitInstance end the program.
        return FALSE;
    }
    return ProcessShellCommand(m_cmdInfo);
}

void CGaskelApp::OnOpenDroppedFile()
{
    if (m_strPendingPath.IsEmpty())
        return;
    // The path is copied and cleared before opening, so a path that is set while the document
    // opens is not wiped out afterwards.
    const CString path = m_strPendingPath;
    m_strPendingPath.Empty();
    OpenDocumentFile(path);
}

void CGaskelApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

void CGaskelApp::WriteSnapshot()
{
    CString snapshot;
    if (m_pMainWnd && GetEnvironmentVariableW(CString("ZUMO_GASKEL_SNAPSHOT"), snapshot) > 0 && !snapshot.IsEmpty())
        zumo::SaveWindowSnapshot(*m_pMainWnd, snapshot);
}

CGaskelApp* GetGaskelApp()
{
    return dynamic_cast<CGaskelApp*>(AfxGetApp());
}
