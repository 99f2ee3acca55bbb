/*
 * Starts the viewer, from command line to visible window, and cleans up when it ends. InitInstance
 * copies the parsed options into members, lets PrepareShownDocument decide what to show, and only
 * then creates the window, because the view reads these members through GetCobrinApp during its
 * first update. The decision stays in m_shown, which ExitInstance uses to remove files.
 */
#include "companions/cobrin/CCobrinApp.h"

#include "companions/cobrin/CCobrinDoc.h"
#include "companions/cobrin/CCobrinView.h"
#include "companions/cobrin/CobrinResources.h"
#include "companions/shared/CAboutDlg.h"
#include "companions/shared/CViewerFrame.h"

#include "foundation/PathHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/FixedPlaces.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Printing.h"

#include <ctime>

CCobrinApp::CCobrinApp(std::optional<std::vector<CString>> arguments)
    : CWinApp(u"Cobrin"), m_arguments(std::move(arguments))
{
    viewer::RegisterViewerMessages(viewer::ViewerKind::Cobrin);
    AddCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    // The handler captures this, not the window, so m_pMainWnd is read when the command runs; at
    // construction the window does not exist.
    AddCommandHandler(ID_FILE_PRINT_SETUP, [this] { zumo::PrintSetup(m_pMainWnd); });
    AddCommandHandler(ID_APP_ABOUT, [] {
        CAboutDlg about;
        about.DoModal();
    });
}

BOOL CCobrinApp::InitInstance()
{
    CWinApp::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(4);
    // Comes before the template, which refers to the strings and menu registered under
    // IDR_MAINFRAME.
    cobrin::RegisterCobrinResources();
    AddDocTemplate(new CSingleDocTemplate(cobrin::IDR_MAINFRAME, RUNTIME_CLASS(CCobrinDoc), RUNTIME_CLASS(CViewerFrame),
                                          RUNTIME_CLASS(CCobrinView)));

    TakeCommandLine();
    m_strProgramFolder.Empty();
    GetFolderPart(zumo::places::ProgramPath(), m_strProgramFolder);
    if (cobrin::IsWebAddress(m_strDocumentPath))
        m_strWebAddress = m_strDocumentPath;

    // What is shown is decided before the window exists, so the first page is already the right one.
    m_shown = cobrin::PrepareShownDocument({m_strDocumentPath, m_bFileDelete, m_bScrambled}, m_strProgramFolder,
                                           static_cast<std::int64_t>(std::time(nullptr)));
    // Takes the decision back into the members: the path may now be joined with the program folder
    // or name the plain copy, and the delete flag may have been cleared.
    m_strDocumentPath = m_shown.documentPath;
    m_bFileDelete = m_shown.fileDelete;
    m_bScrambled = m_shown.scrambled;

    // The options must be set before ProcessShellCommand creates the frame that uses them.
    CViewerFrame::SetOptions({viewer::ViewerKind::Cobrin, m_bMenuBar, m_rcWindow});
    // A fresh command line object is used instead of m_cmdInfo, so this step makes the window with
    // a new document; a requested file is opened separately afterwards.
    CCommandLineInfo newDocument;
    if (!ProcessShellCommand(newDocument))
        return FALSE;
    if (m_shown.kind == cobrin::ShownDocument::Kind::File && !OpenShownDocument())
        return FALSE;

    auto* frame = dynamic_cast<CViewerFrame*>(m_pMainWnd);
    if (m_bCloseAll && frame)
        frame->BroadcastOwnClose();

    // A title from the command line wins, then the address, then the file name. An address is also
    // held in m_strDocumentPath, so it has to be tested first. For the about page the window keeps
    // the title it has.
    if (m_strTitle.IsEmpty()) {
        if (!m_strWebAddress.IsEmpty())
            m_strTitle = m_strWebAddress;
        else if (!m_strDocumentPath.IsEmpty())
            GetFileNamePart(m_strDocumentPath, m_strTitle);
    }
    if (!m_strTitle.IsEmpty())
        m_pMainWnd->SetWindowText(m_strTitle);

    m_pMainWnd->ShowWindow(m_strWindow == CString("MAX") ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    m_pMainWnd->UpdateWindow();
    // Posted rather than sent, so the picture is taken from the message loop, after this method
    // has returned.
    CString snapshot;
    if (GetEnvironmentVariableW(CString("ZUMO_COBRIN_SNAPSHOT"), snapshot) > 0 && !snapshot.IsEmpty())
        m_pMainWnd->PostMessage(WM_COMMAND, CCobrinView::kSnapshotCommand, 0);
    return TRUE;
}

void CCobrinApp::TakeCommandLine()
{
    // The :: is needed because the inherited member of the same name hides the free function.
    if (m_arguments)
        ::ParseCommandLine(m_cmdInfo, *m_arguments);
    else
        ParseCommandLine(m_cmdInfo);
    m_nIcon = m_cmdInfo.m_nIcon;
    m_strTitle = m_cmdInfo.m_strTitle;
    m_bMenuBar = m_cmdInfo.m_bMenuBar;
    m_strWindow = m_cmdInfo.m_strWindow;
    m_strDocumentPath = m_cmdInfo.m_strDocumentPath;
    m_bFileDelete = m_cmdInfo.m_bFileDelete;
    m_bScrambled = m_cmdInfo.m_bScrambled;
    m_bCenter = false;
    const CSize area = viewer::WorkUsableArea();
    m_nWorkAreaWidth = area.cx;
    m_nWorkAreaHeight = area.cy;
    m_rcWindow = viewer::CalcWindowRect(m_strWindow, area);
    m_bCloseAll = m_cmdInfo.m_bCloseAll;
    // A title counts only when the command line marked it as given; otherwise InitInstance picks
    // one.
    if (!m_cmdInfo.m_bTitleText)
        m_strTitle.Empty();

    m_bClientSizing = m_cmdInfo.m_bClientSizing;
    // A client size replaces the window rectangle computed above. The frame thus starts with the
    // client's measures, and the view's SizeClientArea later enlarges it by the borders. A text
    // starting with "-1" asks for centring.
    if (m_bClientSizing) {
        m_strClient = m_cmdInfo.m_strClient;
        m_rcClient = viewer::CalcWindowRect(m_strClient, area);
        m_nClientWidth = m_rcClient.Width();
        m_nClientHeight = m_rcClient.Height();
        m_bCenter = m_strClient.Left(2) == CString("-1");
        m_rcWindow = m_rcClient;
    }
}

// Returns FALSE when the document cannot be opened, which makes InitInstance fail as well.
BOOL CCobrinApp::OpenShownDocument()
{
    if (OpenDocumentFile(m_strDocumentPath, FALSE) == nullptr)
        return FALSE;
    // A print request ("/p") prints the page once: a document given as a full path after start-up,
    // a name relative to the program folder at once.
    if (m_cmdInfo.m_nShellCommand == CCommandLineInfo::FilePrint && m_pMainWnd) {
        // Looks at the path as it was typed, because m_strDocumentPath has already been joined
        // with the program folder. PostMessage returns at once, while SendMessage waits until the
        // print handler is done.
        if (IsFullPath(m_cmdInfo.m_strDocumentPath))
            m_pMainWnd->PostMessage(WM_COMMAND, cobrin::ID_FILE_PRINT, 0);
        else
            m_pMainWnd->SendMessage(WM_COMMAND, cobrin::ID_FILE_PRINT, 0);
    }
    return TRUE;
}

// Works from m_shown as decided at start-up, before the base class ends the application.
int CCobrinApp::ExitInstance()
{
    cobrin::RemoveShownFiles(m_shown);
    return CWinApp::ExitInstance();
}

// Gives null when there is no application object or it is of another class, so callers test the
// result.
CCobrinApp* GetCobrinApp()
{
    return dynamic_cast<CCobrinApp*>(AfxGetApp());
}
