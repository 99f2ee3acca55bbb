/*
 * Builds the main window and answers its commands, window messages and the tool programs'
 * registered messages. OnCreate makes the toolbar, status bar and shortcuts pane in turn, and a
 * failure in one of them stops the window's creation. WindowProc hands registered messages to
 * their handlers before the base class sees them. The version check runs in two halves that share
 * m_strSavedInfoPath: FetchSoftwareInfo stores the path and starts the web message tool, and
 * ReadSoftwareInfo reads the file once the tool has announced it.
 */
#include "velmora/app/CMainFrame.h"

#include "velmora/app/CVelmoraApp.h"
#include "velmora/app/RegisteredMessages.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/shell/LinkPlaceholders.h"
#include "velmora/shell/ProductSettings.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CMFCToolBarsCustomizeDialog.h"
#include "platform/ui/StringTable.h"

IMPLEMENT_DYNAMIC(CMainFrame, CMDIFrameWndEx)

CMainFrame::CMainFrame()
{
    AddCommandHandler(ID_WINDOW_MANAGER, [this] { OnWindowManager(); });
    AddCommandHandler(ID_VIEW_CUSTOMIZE, [this] { OnViewCustomize(); });
    AddCommandHandler(ID_PALETTE_ON, [this] { OnPaletteOn(); });
    AddCommandHandler(ID_PALETTE_OFF, [this] { OnPaletteOff(); });
    // The instructions belong to the page window's view; without one the command does nothing.
    AddCommandHandler(ID_SHOW_INSTRUCTIONS, [] {});
    AddCommandHandler(ID_INSTRUCTIONS_NOTHING, [] {});
    AddCommandHandler(ID_UPDATE_FINISHED, [this] { OnUpdateFinished(); });
    AddCommandHandler(ID_FETCH_SOFTWARE_INFO, [this] { FetchSoftwareInfo(); });
}

CMainFrame::~CMainFrame() = default;

// The base class goes first, because the bars need an existing frame window as their parent.
// Returning -1 tells Windows to give up creating the window.
int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    if (CMDIFrameWndEx::OnCreate(cs) == -1)
        return -1;

    CMDITabInfo tabs;
    tabs.m_style = 3; // 3-D OneNote
    tabs.m_bActiveTabCloseButton = TRUE;
    tabs.m_bTabIcons = FALSE;
    tabs.m_bAutoColor = TRUE;
    tabs.m_bDocumentMenu = TRUE;
    EnableMDITabbedGroups(TRUE, tabs);

    const UINT toolBar = AppState().m_bHighColorToolbar ? IDR_MAINFRAME_256 : IDR_MAINFRAME;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(toolBar))
        return -1;
    m_wndToolBar.SetWindowText(LoadString(IDS_TOOLBAR_STANDARD));
    m_wndToolBar.EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));

    // Both panes are separators, without an indicator text of their own; the second gets a fixed
    // width of 350 below.
    static const UINT indicators[] = {ID_SEPARATOR, ID_SEPARATOR};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
        return -1;
    m_wndStatusBar.SetPaneWidth(1, 350);

    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    // Docking at the left is withdrawn while the pane is made, then allowed again.
    EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM);
    if (!CreateOutlookBar())
        return -1;
    EnableDocking(CBRS_ALIGN_ANY);

    EnableWindowsDialog(ID_WINDOW_MANAGER, LoadString(IDS_WINDOWS_MANAGER), TRUE, FALSE);
    return 0;
}

// The order matters: the pane must exist before its tab control can be asked for, and the palette
// must be a window before it can become a page of that control. FALSE makes OnCreate fail.
BOOL CMainFrame::CreateOutlookBar()
{
    if (!m_wndOutlookBar.Create(LoadString(IDS_SHORTCUTS), this, CRect(0, 0, 250, 32000), TRUE, ID_VIEW_OUTLOOKBAR,
                                WS_CHILD | WS_VISIBLE | CBRS_LEFT))
        return FALSE;
    CMFCOutlookBarTabCtrl* tabs = m_wndOutlookBar.GetUnderlyingWindow();
    if (!tabs)
        return FALSE;
    if (!m_wndPalette.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 400), &m_wndOutlookBar,
                             IDC_OBJECT_PALETTE))
        return FALSE;
    if (!tabs->AddControl(&m_wndPalette, LoadString(IDS_MENU_OBJECTS), 3, TRUE, 7))
        return FALSE;
    m_wndOutlookBar.SetPaneStyle(m_wndOutlookBar.GetPaneStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    tabs->RecalcLayout();
    // The animation is on unless the profile holds 0 for OutlookAnimation.
    tabs->EnableAnimation(AfxGetApp()->GetProfileInt(CString(u"Settings"), CString(u"OutlookAnimation"), 1) != 0);
    return TRUE;
}

void CMainFrame::OnPaletteOn()
{
    m_wndPalette.SetEnabled(1);
}

void CMainFrame::OnPaletteOff()
{
    // With a view still active the palette stays on, so this command cannot switch it off under an
    // open page.
    if (!GetActiveView())
        m_wndPalette.SetEnabled(0);
}

void CMainFrame::OnWindowManager()
{
    ShowWindowsDialog();
}

void CMainFrame::OnViewCustomize()
{
    CMFCToolBarsCustomizeDialog dialog(this, &m_wndToolBar);
    dialog.DoModal();
}

LRESULT CMainFrame::OnToolbarCreateNew(WPARAM wParam, LPARAM lParam)
{
    // The base class returns the new toolbar's pointer as an LRESULT, or 0 when none was made. A
    // toolbar the user creates gets the same customize button as the standard one, and the result
    // is passed on unchanged.
    const LRESULT result = CMDIFrameWndEx::OnToolbarCreateNew(wParam, lParam);
    if (auto* bar = reinterpret_cast<CMFCToolBar*>(result))
        bar->EnableCustomizeButton(TRUE, ID_VIEW_CUSTOMIZE, LoadString(IDS_TOOLBAR_CUSTOMIZE));
    return result;
}

void CMainFrame::OnShowWindow(BOOL show, UINT status)
{
    // The flag limits this to the first showing. The command is posted, so it runs from the
    // message loop after the window has finished appearing.
    if (show && !m_bFirstShow) {
        m_bFirstShow = true;
        PostMessage(WM_COMMAND, ID_SHOW_INSTRUCTIONS);
    }
    CMDIFrameWndEx::OnShowWindow(show, status);
}

void CMainFrame::OnClose()
{
    // Done before the base class, which may destroy the frame.
    if (AppState().m_bClosingMessage)
        ShowClosingMessage();
    CMDIFrameWndEx::OnClose();
}

// Registered messages get their numbers at run time, so they are compared one by one instead of
// standing as case labels. Each one handled here returns without reaching the base class.
LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_JOSTAL_READY)
        return OnCopyJobReady(wParam, lParam);
    if (message == WM_SWINFO_XML_READY)
        return ReadSoftwareInfo(wParam, lParam);
    if (message == WM_TAMBLO_READY)
        return OnTemplateReady(wParam, lParam);
    if (message == CVelmoraApp::WM_START_SCRIPT) {
        if (CVelmoraApp* app = GetVelmoraApp())
            app->RunStartScript();
        return 0;
    }
    return CMDIFrameWndEx::WindowProc(message, wParam, lParam);
}

// Shows the notice only while the application's update flag is set, and clears the flag so that a
// repeated command stays silent.
void CMainFrame::OnUpdateFinished()
{
    CVelmoraApp* app = GetVelmoraApp();
    if (!app || !app->m_bUpdateReady)
        return;
    AfxMessageBox(LoadString(IDS_UPDATE_FINISHED), MB_OK);
    app->m_bUpdateReady = false;
}

CString CMainFrame::ServerSwitch() const
{
    const ProductSettings& settings = DefaultProductSettings();
    const bool german = AppState().GetUiLanguage().Left(1) == "G";
    // The leading space separates this switch from whatever precedes it. Only the first letter of
    // the interface language is looked at: G picks the German site, anything else the English one.
    return CString(u" /SERVER=") + (german ? settings.webSiteGerman : settings.webSiteEnglish);
}

// Returns as soon as the tool is started; the answer comes later as a message. If no temporary
// name can be had, the tool is not started and the earlier path stays.
void CMainFrame::FetchSoftwareInfo()
{
    // <temp>\ZUMO\zumo-swinfo.tmp: the name is set on the file name alone, so a "zumo_" in the
    // temporary folder's own path stays as it is.
    CString tempFile;
    if (!GetTempFilePath(CString(u"ZUMO"), tempFile))
        return;
    CString folder;
    GetFolderPart(tempFile, folder);
    CString name;
    GetFileNamePart(tempFile, name);
    ReplaceFirst(name, CString(u"zumo_"), CString(u"zumo-swinfo"));
    BuildPath(folder, name, m_strSavedInfoPath);

    // The path is quoted because a temporary folder may contain spaces, which would otherwise
    // split the switch into several arguments. No KEYS are passed, so the tool saves and ends
    // without showing a window.
    const CString parameters = ServerSwitch() + " /LANG=DE" + " /SAVE=\"" + m_strSavedInfoPath + "\"";
    ShellExecuteW(nullptr, u"open", GetYalmerPath(AppState()), parameters, CString(), SW_SHOWNORMAL);
}

// The broadcast reaches every running instance, and an empty path means that this one asked for
// nothing. Both message parameters are ignored: the version is read from the file. Missing or
// unreadable files leave the stored values as they were.
LRESULT CMainFrame::ReadSoftwareInfo(WPARAM, LPARAM)
{
    if (m_strSavedInfoPath.IsEmpty() || !FileExists(m_strSavedInfoPath))
        return 0;
    CString text;
    if (!ScrambledTextReader(m_strSavedInfoPath, text))
        return 0;
    m_strInfoText = text;
    GetTagText(text, CString(u"VERSION"), m_strWebVersion);
    GetTagText(text, CString(u"KEYS"), m_strMessageKinds);
    m_strMessageKinds.Remove(u' ');
    // A page without VERSION is kept, but nothing is compared and no warning appears.
    if (!m_strWebVersion.IsEmpty())
        CheckSoftwareVersion(m_strWebVersion);
    return 0;
}

void CMainFrame::CheckSoftwareVersion(const CString& webVersion)
{
    AppState().m_strWebVersion = webVersion;
    // Compares numbers, not texts, and equal versions stay silent: own "120300" against "120400"
    // on the web warns, while "120300" against "120300" does not.
    if (ParseLeadingInt(AppState().m_strVersionText) < ParseLeadingInt(webVersion))
        AfxMessageBox(LoadString(IDS_NEWER_VERSION), MB_OK);
}

void CMainFrame::ShowClosingMessage()
{
    const CAppState& state = AppState();
    const CString language = state.GetUiLanguage().Left(1) == "G" ? CString(u" /LANG=GER") : CString(u" /LANG=ENU");
    // The order of the names is their priority, since the tool shows the first one with a usable
    // entry. Without SAVE it writes no file and sends no broadcast.
    const CString parameters = ServerSwitch() + language + " /KEYS=" + "UPGRADE|UPDATE|MESSAGE";
    ShellExecuteW(nullptr, u"open", GetYalmerPath(state), parameters, CString(), SW_SHOWNORMAL);
}

LRESULT CMainFrame::OnCopyJobReady(WPARAM wParam, LPARAM lParam)
{
    // The low 16 bits carry two values: 0x8003 means an error with a count of 3, 0x0003 a count of
    // 3 without one. The count can therefore be no more than 32767.
    const bool error = (wParam & 0x8000) != 0;
    const int count = static_cast<int>(wParam & 0x7FFF);
    if (CVelmoraApp* app = GetVelmoraApp())
        app->OnCopyJobFinished(error, count, static_cast<int>(lParam));
    return 0;
}

LRESULT CMainFrame::OnTemplateReady(WPARAM, LPARAM)
{
    // The four zeros are ignored, because the flags keep position and size; the call only raises
    // the frame and makes it visible before the import starts.
    SetWindowPos(wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    if (CVelmoraApp* app = GetVelmoraApp())
        app->ImportTemplateProject();
    return 0;
}
