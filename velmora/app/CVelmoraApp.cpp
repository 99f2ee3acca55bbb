/*
 * Starts the application, owns its shared state and answers its program-wide commands. The
 * constructor publishes the object and its state through global pointers and binds the command
 * handlers. InitInstance then reads settings and version data, parses the command line and either
 * launches the updater and ends, or creates the main frame and posts the follow-up commands to it.
 * Posted messages wait for the message loop, so they run after start-up has finished. The idle
 * handler later tidies the recent file list once, and RunStartScript drives the frame from
 * environment variables.
 */
#include "velmora/app/CVelmoraApp.h"

#include "velmora/app/CAboutDlg.h"
#include "velmora/app/CChildFrame.h"
#include "velmora/app/CMainFrame.h"
#include "velmora/app/CSupportDlg.h"
#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/CVelmoraView.h"
#include "velmora/app/VelmoraResource.h"
#include "velmora/app/VelmoraResources.h"

#include "velmora/shell/HelpCommands.h"
#include "velmora/shell/LinkPlaceholders.h"
#include "velmora/shell/ProductSettings.h"
#include "velmora/shell/SupportMail.h"
#include "velmora/shell/UpdateStart.h"

#include "foundation/CFileArchive.h"
#include "foundation/FileHelpers.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/ui/CMultiDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/StringTable.h"

namespace {

// The application's name: the registry profile's name and the caption of its message boxes.
constexpr char16_t kAppName[] = u"ZUMO-Vandora-V1";
constexpr char16_t kDataName[] = u"ZUMO-Vandora-Velmora-V1";
// The copyright given to the per-user data file's header, beside the English product site.
constexpr char16_t kDataCopyright[] = u"Copyright (C) ZU-MO";

CVelmoraApp* g_velmoraApp = nullptr;

CString Env(const char16_t* name)
{
    CString value;
    GetEnvironmentVar(value, CString(name));
    return value;
}

// The start script's description of the main frame, one line each: its title, the menu bar's
// items, the toolbar's buttons, the status panes, the docked pane with its page and the number of
// page windows.
CString DescribeFrame(CMainFrame& frame)
{
    CString text;
    CString title;
    frame.GetWindowText(title);
    text += "title " + title + "\n";
    text += CString::Formatted("visible %d\n", frame.IsWindowVisible() ? 1 : 0);
    if (CMenu* menu = frame.GetMenu())
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            CString item;
            menu->GetMenuString(static_cast<UINT>(i), item, MF_BYPOSITION);
            text += "menu " + item + "\n";
        }
    CString buttons;
    // Only the first id goes without a comma, giving for example "1,2,3"; an empty toolbar leaves
    // the list empty.
    for (UINT id : frame.GetToolBar().GetButtons())
        buttons += CString::Formatted(buttons.IsEmpty() ? "%u" : ",%u", id);
    text += "toolbar " + buttons + "\n";
    CMFCStatusBar& status = frame.GetStatusBar();
    // The second figure is the width of the pane at index 1, or 0 when there are fewer than two
    // panes.
    text += CString::Formatted("status %d %d\n", status.GetCount(), status.GetCount() > 1 ? status.GetPaneWidth(1) : 0);
    COutlookBar& bar = frame.GetOutlookBar();
    CString caption;
    bar.GetWindowText(caption);
    CString page;
    // Without a tab the page stays empty and the pane line ends with its last separator.
    if (CMFCOutlookBarTabCtrl* tabs = bar.GetUnderlyingWindow(); tabs && tabs->GetTabsNum() > 0)
        page = tabs->GetTabLabel(0);
    text += "pane " + caption + "|" + bar.GetPaneName() + "|" + page + "\n";
    text += CString::Formatted("windows %d\n", static_cast<int>(frame.GetChildFrames().size()));
    return text;
}

} // namespace

CVelmoraApp::CVelmoraApp() : CWinAppEx(CString(kAppName))
{
    g_velmoraApp = this;
    // The pointer refers to a member, so it is valid only while this object lives; the destructor
    // withdraws it.
    SetAppState(&m_state);

    AddCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommandHandler(ID_FILE_NEW, [this] { OnFileNew(); });
    AddCommandHandler(ID_FILE_OPEN, [this] { OnFileOpen(); });
    AddCommandHandler(ID_APP_EXIT, [this] {
        // Posts a close request instead of destroying the window, so leaving by command takes the
        // same path as closing the frame.
        if (m_pMainWnd)
            m_pMainWnd->PostMessage(WM_CLOSE);
    });
    AddCommandHandler(ID_HELP_SUPPORT, [this] { OnSupport(); });
    AddCommandHandler(ID_HELP_CHECK_UPDATES, [this] { OnCheckForUpdates(); });
    AddCommandHandler(ID_HELP_MANUAL, [this] { OpenManual(m_state); });
    AddCommandHandler(ID_HELP_WEBSITE, [this] { OpenProductWebSite(m_state); });
    AddCommandHandler(ID_HELP_DOWNLOAD, [this] { OpenDownloadPage(m_state); });
    AddCommandHandler(ID_HELP_VIDEO, [this] { OpenVideoInstructions(m_state); });
    AddProjectCommands();
    AddPageCommands();

    m_buttonCreator.m_rectFirst = CRect(10, 10, 110, 40);
    m_buttonCreator.m_nCount = 10;
    m_buttonCreator.m_nVertical = 1;
}

CVelmoraApp::~CVelmoraApp()
{
    // Both globals are cleared only if they still refer to this object; a state or application
    // registered later stays in place.
    if (HasAppState() && &AppState() == &m_state)
        SetAppState(nullptr);
    if (g_velmoraApp == this)
        g_velmoraApp = nullptr;
}

CVelmoraApp* GetVelmoraApp()
{
    return g_velmoraApp;
}

// The order matters: the resources are registered before the language string is loaded, and the
// version is read before the data file's header and the menu document receive its text.
void CVelmoraApp::ReadProgramState()
{
    RegisterVelmoraResources();
    CString language;
    if (!LoadString(IDS_UI_LANGUAGE, language))
        language.Empty();
    m_state.SetUiLanguage(language);

    m_state.m_version.ReadVersionResource(nullptr);
    m_state.m_strProgramFolder = m_state.m_version.GetProgFolder();
    m_state.m_strVersionText = m_state.m_version.GetVersion();

    CAppData& data = m_state.m_appData;
    data.SetHeader(m_state.m_strVersionText, DefaultProductSettings().webSiteEnglish, CString(kDataCopyright));
    data.SetApplicationName(CString(kDataName));
    data.SetSubFolder(CString(kDataName));
    data.SetFileName(CString(kDataName));
    data.SetExtension(CString(u"ZUMO_VDR"));
    // The header is written only when the data file could be opened; a failure does not stop the
    // start.
    if (data.Open())
        data.GetProfile().WriteHeader();

    // The version resource's date has priority; the file's own date is read only when that one is
    // empty.
    if (m_state.m_version.GetDate().IsEmpty())
        m_state.m_version.ReadFileDate(nullptr);
    m_state.m_strDateText = m_state.m_version.GetDate();

    m_state.m_nGridSize = 0;
    m_state.m_menuDoc.SetProject(CString(kAppName), m_state.m_strVersionText, m_state.GetUiLanguage(),
                                 CString(u"RESOURCE"));
    m_state.m_menuDoc.m_nMaxSubmenus = 1000;
}

void CVelmoraApp::SetUpMessageTexts()
{
    CMessageManager& messages = m_state.m_messages;
    messages.SetLanguage(m_state.GetUiLanguage());
    RegisterMessageCategories(messages);
    messages.AddCategory(CString(u"PROJECT"), g_MsgProjectOpenGerman, g_MsgProjectOpenEnglish);
    // The project keeps a pointer, not a copy. Both objects are members of m_state, so they share
    // its lifetime.
    m_state.m_project.m_pMessageManager = &messages;
}

void CVelmoraApp::AddPageTemplate()
{
    // The application takes ownership of the template and deletes it, so it is not kept or freed
    // here.
    AddDocTemplate(new CMultiDocTemplate(IDR_VelmoraTYPE, RUNTIME_CLASS(CVelmoraDoc), RUNTIME_CLASS(CChildFrame),
                                         RUNTIME_CLASS(CVelmoraView)));
}

CMainFrame* CVelmoraApp::CreateMainFrame()
{
    RegisterVelmoraResources();
    auto* frame = new CMainFrame;
    if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        delete frame;
        return nullptr;
    }
    // Set only after the frame has loaded, so m_pMainWnd never refers to the frame deleted above.
    m_pMainWnd = frame;
    return frame;
}

BOOL CVelmoraApp::InitInstance()
{
    CWinAppEx::InitInstance();
    // The registry key comes first, because the recent file list and the profile values below are
    // stored under it.
    SetRegistryKey(CString(u"ZU-MO"));
    LoadStdProfileSettings(4);

    ReadProgramState();
    AddPageTemplate();

    ParseCommandLine(m_cmdInfo);
    m_strUpdateReady = m_cmdInfo.m_strUpdateReady;
    m_bUpdateReady = m_cmdInfo.m_bUpdateReady;
    m_bInstall = m_cmdInfo.m_bInstall;

    const CString settings(u"Settings");
    const CString install(u"INSTALL");
    // An install start only leaves the marker 1 and launches the updater. Returning FALSE ends the
    // program before any window exists.
    if (m_bInstall) {
        WriteProfileInt(settings, install, 1);
        StartNobrak(m_state, false);
        return FALSE;
    }

    CMainFrame* frame = CreateMainFrame();
    if (!frame)
        return FALSE;

    // A start without a file has the command FileNew, which is skipped, so no empty document
    // opens. Any other command that fails ends the start.
    if (m_cmdInfo.m_nShellCommand != CCommandLineInfo::FileNew && !ProcessShellCommand(m_cmdInfo))
        return FALSE;

    frame->ShowWindow(m_nCmdShow);
    frame->UpdateWindow();

    SetUpMessageTexts();
    CheckRepositoryFolder();

    if (m_bUpdateReady) {
        // The marker must be read before it is reset below. After an install start wrote 1, the
        // next start with an update value posts nothing and resets it to 0; a later update start
        // then reads 0 and posts the command.
        if (GetProfileInt(settings, install, 0) == 0)
            frame->PostMessage(WM_COMMAND, ID_UPDATE_FINISHED);
    } else {
        frame->PostMessage(WM_COMMAND, ID_FETCH_SOFTWARE_INFO);
    }
    WriteProfileInt(settings, install, 0);
    // Posted last, so the script message is queued behind the update or information command.
    frame->PostMessage(WM_START_SCRIPT);
    return TRUE;
}

int CVelmoraApp::ExitInstance()
{
    return CWinAppEx::ExitInstance();
}

BOOL CVelmoraApp::OnIdle(LONG count)
{
    if (m_bRecentFileCheckDone || !GetRecentFileList())
        return CWinAppEx::OnIdle(count);
    // TRUE asks for another idle call with a higher count, so the file checks wait until more than
    // 1000 idle calls have passed in a row. The base class is not called until the list has been
    // cleaned.
    if (count <= 1000)
        return TRUE;
    CleanRecentFileList();
    return FALSE;
}

void CVelmoraApp::CleanRecentFileList()
{
    // Set before the list is tested, so the check counts as done even without a list and OnIdle
    // does not come back to it.
    m_bRecentFileCheckDone = true;
    CRecentFileList* list = GetRecentFileList();
    if (!list)
        return;
    for (int i = 0; i < list->GetCount();) {
        const CString path = (*list)[i];
        // Removing moves the next entry to index i, so i advances only when an entry stays;
        // otherwise the entry after a removed one would be skipped.
        if (path.IsEmpty() || !FileExists(path))
            list->Remove(i);
        else
            ++i;
    }
}

void CVelmoraApp::OnAppAbout()
{
    CAboutDlg about(m_state.m_version.GetFileVersion(), m_pMainWnd);
    about.DoModal();
}

void CVelmoraApp::OnCheckForUpdates()
{
    // The program leaves only if the updater really started; any other outcome keeps it running.
    if (StartNobrak(m_state, true) == UpdateStartOutcome::Started && m_pMainWnd)
        m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT);
}

void CVelmoraApp::OnSupport()
{
    CSupportDlg dialog(m_pMainWnd);
    // Fills the dialog's members directly and must come before DoModal, as the send button uses
    // them while the dialog is open.
    ComposeSupportMessage(m_state, dialog.m_strSubject, dialog.m_strBody);
    dialog.DoModal();
}

// A pending value of 0 means no job, so an answer carrying id 0 is ignored too.
void CVelmoraApp::OnCopyJobFinished(bool error, int count, int jobId)
{
    // Every running instance hears the answer: only the job this instance started is its own.
    if (m_state.m_nCopyJobPending == 0 || m_state.m_nCopyJobPending != jobId)
        return;
    // The media player's copy (job 1003) only ends the pending state; the reports of the other jobs
    // come with the commands that start them.
    (void)error;
    (void)count;
    m_state.m_nCopyJobPending = 0;
}

// Returns 1 with the new page's path, or 0 with an empty path when the page could not be added.
int CVelmoraApp::CreateSubmenuPage(const CString& name, const CString& callingPage, CString& path)
{
    path.Empty();
    CMenuPage* page = m_state.m_menuDoc.AddSubmenu(m_state.GetRootFolder(), name, m_strSubmenuTemplatePath);
    if (!page)
        return 0;
    page->m_strCallingPageName = callingPage;
    const CString file = m_state.m_menuDoc.GetPageFilePath(name);
    // FALSE keeps the page out of the recent file list.
    OpenDocumentFile(file, FALSE);
    path = file;
    // Only the returned path is rewritten, after the document has been opened with the full one.
    ReplaceRootWithCurrentDir(m_state, path);
    return 1;
}

void CVelmoraApp::RunStartScript()
{
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (!frame)
        return;
    CString commands = Env(u"ZUMO_VELMORA_COMMANDS");
    while (!commands.IsEmpty()) {
        CString command;
        SplitAtSeparator(command, commands, CString(u","));
        // Sent one by one, so each command has finished before the next starts and before the
        // frame is described. Entries without a number above 0 are skipped: "315,0,316" sends 315
        // and 316.
        if (const int id = ParseLeadingInt(command); id > 0)
            frame->SendMessage(WM_COMMAND, static_cast<WPARAM>(id));
    }
    if (const CString describe = Env(u"ZUMO_VELMORA_DESCRIBE"); !describe.IsEmpty()) {
        // Refreshes the command states first, so the description shows the effect of the commands
        // just run.
        frame->UpdateCommandUIs();
        WriteUtf8TextFile(describe, DescribeFrame(*frame));
    }
    if (Env(u"ZUMO_VELMORA_EXIT") == "1")
        frame->PostMessage(WM_CLOSE);
}
