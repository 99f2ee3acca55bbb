/*
 * Starts the viewer and carries its settings from the command line to the main window.
 * InitInstance takes the command line, lets ChooseHelpSource fill m_help, fits the window and
 * hands the options to CMainFrame before the framework creates the frame. The application and the
 * frame share the one settings object in m_help. The start ends early when a protected help has no
 * accepted password or the document cannot be created. DeleteRegistryTree removes stored workspace
 * state before the window is built.
 */
#include "COstrelApp.h"

#include "CAboutDlg.h"
#include "CMainFrame.h"
#include "COstrelDoc.h"
#include "COstrelView.h"
#include "CZUMO_Resource.h"
#include "HelpArgument.h"
#include "OpenHelpContainer.h"
#include "OstrelFileHelpers.h"
#include "OstrelResources.h"
#include "StoredMessage.h"
#include "WindowFit.h"

#include "foundation/StringHelpers.h"
#include "platform/core/FixedPlaces.h"
#include "platform/ui/CSingleDocTemplate.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Printing.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WindowSnapshot.h"

#include <chrono>
#include <thread>

namespace {

// The private command that writes the snapshot of the test seam once the window is shown.
constexpr UINT ID_WRITE_SNAPSHOT = 32950;
constexpr int kNoticePauseMs = 1000;
// Sub-key names are read up to this length.
constexpr int kLongestKeyName = 260;

// An empty result means that no snapshot is wanted; InitInstance tests for that.
CString SnapshotPath()
{
    CString path;
    GetEnvironmentVar(path, "ZUMO_OSTREL_SNAPSHOT");
    return path;
}

} // namespace

COstrelApp::COstrelApp(std::optional<std::vector<CString>> arguments)
    : CWinAppEx(u"Ostrel"), m_arguments(std::move(arguments))
{
    OstrelMessage();
    AddCommandHandler(ID_APP_ABOUT, [this] { OnAppAbout(); });
    AddCommandHandler(ID_FILE_PRINT_SETUP, [this] { zumo::PrintSetup(m_pMainWnd); });
    AddCommandHandler(ID_WRITE_SNAPSHOT, [this] { WriteSnapshot(); });
}

BOOL COstrelApp::InitInstance()
{
    CWinAppEx::InitInstance();
    SetRegistryKey(u"ZU-MO");
    LoadStdProfileSettings(4);
    ostrel::RegisterOstrelResources();

    m_help.settings.uiLanguageText = LoadString(ostrel::IDS_UI_LANGUAGE);
    // Has to run before ChooseHelpSource, which receives the program folder inside m_help.
    ReadProgramVersion();
    // Done before the frame exists, so that state left under this key by an earlier run does not
    // reach the new window.
    DeleteRegistryTree(HKEY_CURRENT_USER, "Software\\ZU-MO\\Ostrel\\Workspace");
    AddDocTemplate(new CSingleDocTemplate(ostrel::IDR_MAINFRAME, RUNTIME_CLASS(COstrelDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(COstrelView)));

    TakeCommandLine();
    const CZUMO_Resource resources;
    const bool found = ChooseHelpSource(m_help, resources, OpenHelpContainer);

    // A reference, not a copy: the values changed by FitWindowToWorkArea below are seen through
    // it.
    const HelpSettings& settings = m_help.settings;
    // Returning FALSE ends the program before a window is made. The notice has a pause of one
    // second on each side.
    if (settings.isProtected && !settings.passwordAccepted) {
        std::this_thread::sleep_for(std::chrono::milliseconds(kNoticePauseMs));
        ShowStoredMessage(kPasswordNotice);
        std::this_thread::sleep_for(std::chrono::milliseconds(kNoticePauseMs));
        return FALSE;
    }
    // A missing help does not stop the start: the viewer opens with no start page and an empty
    // contents list.
    if (!found) {
        m_help.settings.startPage.Empty();
        m_help.settings.contentsList.RemoveAll();
    }
    FitWindowToWorkArea(m_help.settings, zumo::ScreenWorkArea().Size());

    // Must precede ProcessShellCommand, which creates the frame, whose constructor copies these
    // options. The values are matched by position, so their order must follow the fields of
    // Options.
    CMainFrame::SetOptions({m_nHelpId, settings.paneWidth, m_bHighColour, &m_help.settings, m_strVersion,
                            m_help.configurationText, m_bReadableDump});
    // A fresh command line object asks for a new document, so the framework does not try to open
    // the help argument as a document itself.
    CCommandLineInfo newDocument;
    newDocument.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(newDocument))
        return FALSE;

    // No repaint is asked for here, because the window is shown and updated right after.
    m_pMainWnd->MoveWindow(settings.windowX, settings.windowY, settings.windowWidth, settings.windowHeight, FALSE);
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    m_pMainWnd->DragAcceptFiles(TRUE);

    if (m_help.settings.helpTitle.IsEmpty())
        SetHelpTitle("Ostrel");
    m_pMainWnd->SetWindowText(m_help.settings.helpTitle);

    // Without an ID switch the help ID is -1 and nothing is announced. The announcement follows
    // the showing of the window, so an older instance with the same ID is told to exit once this
    // one is visible.
    if (m_nHelpId >= 0 && m_nHelpId <= 65535)
        if (CMainFrame* frame = GetMainFrame())
            frame->Announce();

    // Posted, so the snapshot is written from the message loop after InitInstance has returned.
    if (!SnapshotPath().IsEmpty())
        m_pMainWnd->PostMessage(WM_COMMAND, ID_WRITE_SNAPSHOT);
    return TRUE;
}

void COstrelApp::ResetHelpSettings()
{
    HelpSettings& settings = m_help.settings;
    settings.helpName = HelpSettings::DEFAULT_HELP_NAME;
    settings.workingFolder.Empty();
    m_help.helpArgument.Empty();
    settings.containerPath.Empty();
    m_help.topic.Empty();
    settings.fragment.Empty();
    settings.titleOption.Empty();
    settings.pwValue.Empty();
    settings.contentsList.RemoveAll();
    settings.isProtected = false;
    settings.passwordAccepted = false;
    settings.windowY = 0;
    settings.windowX = -1;
    settings.windowWidth = 80;
    settings.windowHeight = 80;
    settings.paneWidth = 215;
}

void COstrelApp::TakeCommandLine()
{
    if (m_arguments)
        ::ParseCommandLine(m_cmdInfo, *m_arguments);
    else
        ParseCommandLine(m_cmdInfo);
    // The reset must stand before the assignments below, which would otherwise be wiped. The
    // parsed values are not lost, as they are held in m_cmdInfo.
    ResetHelpSettings();
    SetHelpTitle(m_cmdInfo.m_strTitle);
    m_nHelpId = m_cmdInfo.m_nHelpId;
    m_help.settings.fileListRequest = m_cmdInfo.m_bGetFiles;
    m_help.settings.configurationRequest = m_cmdInfo.m_bGetConfiguration;
    m_bReadableDump = m_cmdInfo.m_bReadableDump;
    m_help.helpArgument = m_cmdInfo.m_strPlainArgument;
    // Splits the plain argument into container path, topic and fragment, the three fields the
    // reset has just emptied.
    SplitHelpArgument(m_help.helpArgument, m_help.settings.containerPath, m_help.topic, m_help.settings.fragment);
}

void COstrelApp::ReadProgramVersion()
{
    m_version.ReadVersionResource(nullptr);
    m_help.programFolder = m_version.GetProgFolder();
    // The folder reported by the version object is preferred; the platform's own answer fills in
    // when it is empty.
    if (m_help.programFolder.IsEmpty())
        m_help.programFolder = zumo::places::ProgramFolder();
    m_strVersion = m_version.GetFileVersion();
}

void COstrelApp::OnAppAbout()
{
    CAboutDlg about(m_strVersion);
    about.DoModal();
}

void COstrelApp::WriteSnapshot()
{
    if (m_pMainWnd)
        zumo::SaveWindowSnapshot(*m_pMainWnd, SnapshotPath());
    // The exit command is posted after the snapshot, so a run started for a snapshot ends by
    // itself.
    if (m_pMainWnd)
        m_pMainWnd->PostMessage(WM_COMMAND, ID_APP_EXIT);
}

int COstrelApp::ExitInstance()
{
    return CWinAppEx::ExitInstance();
}

// The result is null before the main window exists or when it is of another class, so callers must
// test it.
CMainFrame* COstrelApp::GetMainFrame() const
{
    return dynamic_cast<CMainFrame*>(m_pMainWnd);
}

COstrelApp* GetOstrelApp()
{
    return dynamic_cast<COstrelApp*>(AfxGetApp());
}

// Tries a direct deletion first, which Windows refuses for a key with sub-keys, then empties the
// key by recursion and tries again. A key that does not exist counts as deleted.
bool DeleteRegistryTree(HKEY root, const CString& keyPath)
{
    const LSTATUS direct = RegDeleteKeyW(root, keyPath);
    if (direct == ERROR_SUCCESS || direct == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND))
        return true;
    // The store opens a key that holds only sub-keys by a handle to its path.
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS &&
        RegCreateKeyExW(root, keyPath, &key) != ERROR_SUCCESS)
        return false;
    CString name;
    CString previous;
    // Index 0 is read each time because a deletion moves the remaining sub-keys up: with "A" and
    // "B", "B" is first once "A" is gone. A name beyond the length limit ends the loop, and the
    // last deletion decides the result.
    while (RegEnumKeyExW(key, 0, name) == ERROR_SUCCESS && name.GetLength() <= kLongestKeyName) {
        // A sub-key still first after its deletion could not be deleted.
        if (name == previous || !DeleteRegistryTree(root, keyPath + "\\" + name))
            break;
        previous = name;
    }
    // The handle is closed before the key itself is deleted, also when the loop stopped early.
    RegCloseKey(key);
    const LSTATUS last = RegDeleteKeyW(root, keyPath);
    return last == ERROR_SUCCESS || last == static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND);
}
