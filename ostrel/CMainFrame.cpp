/*
 * Builds the viewer's main window and turns requests from other programs into commands that the
 * frame posts to itself. The options are stored first and copied by the constructor, because the
 * frame is made without arguments. OnCreate then builds the bars and panes and connects the search
 * run. WindowProc passes the registered message and WM_COPYDATA to handlers that unpack a command
 * from bit fields. A page request travels through m_strRequestedPage: ShowPage or ShowTopic stores
 * it and posts a command, and GetRequestedPage hands it out afterwards.
 */
#include "CMainFrame.h"

#include "HelpListFiles.h"
#include "OstrelResources.h"
#include "PaneResources.h"

#include "foundation/Record.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CMFCToolBarsCustomizeDialog.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ProcessBus.h"
#include "platform/ui/StringTable.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

UINT OstrelMessage()
{
    // Windows gives every process the same number for the same name, which is how separate
    // instances understand each other. The static keeps the number after the first call.
    static const UINT message = RegisterWindowMessageW("Ostrel");
    return message;
}

namespace ostrel {

namespace {

constexpr UINT kCommandBits = 0x000F;
constexpr int kTopicShift = 4;
constexpr UINT kTopicBits = 0x0FFF;
constexpr int kLengthShift = 4;
constexpr UINT kLengthBits = 0x01FF;
constexpr UINT kUtf16Flag = 0x2000;
constexpr int kAddressDivisor = 65535;
constexpr int kPaneHeight = 200;

} // namespace

CString ReadCopyDataText(const COPYDATASTRUCT& data)
{
    // Example: dwData 0x2051 holds command 1, length (0x2051 >> 4) & 0x1FF = 5 and the UTF-16
    // flag. The shift moves that flag to bit 9, where the mask drops it.
    const auto length = static_cast<int>((data.dwData >> kLengthShift) & kLengthBits);
    if (length == 0 || !data.lpData || data.cbData == 0)
        return CString();
    const auto* bytes = static_cast<const unsigned char*>(data.lpData);
    const int available = static_cast<int>(std::min<DWORD>(data.cbData, kLongestCopyDataBytes));
    if (data.dwData & kUtf16Flag) {
        // Halving the byte count drops an odd last byte: length 5 with 7 bytes available gives
        // min(10, 7) / 2 = 3 characters. The largest length, 511, is cut to 600 / 2 = 300.
        const int count = std::min(length * 2, available) / 2;
        std::u16string text(static_cast<std::size_t>(count), u'\0');
        // Each character is put together low byte first, so the block needs no particular
        // alignment.
        for (int i = 0; i < count; ++i)
            text[static_cast<std::size_t>(i)] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
        return CString(std::u16string_view(text));
    }
    // ANSI: up to the terminating NUL within the block.
    const auto* end = static_cast<const unsigned char*>(std::memchr(bytes, 0, data.cbData));
    // Without a NUL the whole block is the text; the length field served above merely as a test
    // for zero. A text of 599 bytes still passes the limit below, one of 600 gives an empty
    // string.
    const std::size_t size = end ? static_cast<std::size_t>(end - bytes) : data.cbData;
    if (size + 1 > static_cast<std::size_t>(kLongestCopyDataBytes))
        return CString();
    return zumo::cp1252::Decode(reinterpret_cast<const char*>(bytes), static_cast<int>(size));
}

// The cast keeps the low 32 bits as a signed number. For help ID 7 the addresses 7 and 65542
// (65535 + 7) both match. The remainder takes the sign of the address, so -1 stays -1 and does not
// become 65534.
bool IsAddressedTo(LPARAM address, int helpId)
{
    return static_cast<std::int32_t>(address) % kAddressDivisor == helpId;
}

} // namespace ostrel

namespace {

// A static inside the function is built on first use, so the options exist however early they are
// asked for.
CMainFrame::Options& StoredOptions()
{
    static CMainFrame::Options options;
    return options;
}

} // namespace

// Call this before the frame is constructed: an existing frame holds its own copy and does not see
// later changes. The copy shares the settings pointer, so the settings must outlive the frame.
void CMainFrame::SetOptions(const Options& options)
{
    StoredOptions() = options;
}

const CMainFrame::Options& CMainFrame::GetOptions()
{
    return StoredOptions();
}

CMainFrame::CMainFrame() : m_options(GetOptions())
{
    ostrel::RegisterOstrelResources();
    OstrelMessage();
    m_nHelpId = m_options.helpId;
    m_nPaneWidth = m_options.paneWidth;
    if (m_options.settings)
        m_settings = m_options.settings;
    AddCommandHandler(ostrel::ID_VIEW_CUSTOMIZE, [this] { OnViewCustomize(); });
    AddCommandHandler(ostrel::ID_ADD_BOOKMARK,
                      [this] { BookmarkSelectedPage(m_wndFileView.GetTree(), m_wndFavoritesView); });
    AddCommandHandler(ostrel::ID_START_SEARCH, [this] { OnStartSearch(); });
    AddCommandHandler(ostrel::ID_SEARCH_HIT, [this] { m_search.OnSearchHit(m_wndSearchView.GetResults()); });
    AddCommandHandler(ostrel::ID_SEARCH_FINISHED, [this] { m_search.OnSearchFinished(); });
}

CMainFrame::~CMainFrame() = default;

bool CMainFrame::Announce()
{
    // Set before the broadcast, because the frame hears its own message too. With the flag clear
    // it would take that copy for a newer instance and exit.
    m_bAnnouncement = true;
    return ::PostMessage(HWND_BROADCAST, OstrelMessage(), ostrel::kInstanceStarted, m_nHelpId) != FALSE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT cs)
{
    // The base class goes first, since the bars and panes below need the frame as their parent. A
    // result of -1 makes the creation of the window fail.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    const UINT toolBar = m_options.highColourToolBar ? ostrel::IDR_MAINFRAME_256 : ostrel::IDR_MAINFRAME;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT,
                               WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY |
                                   CBRS_SIZE_DYNAMIC) ||
        !m_wndToolBar.LoadToolBar(toolBar))
        return -1;
    m_wndToolBar.SetWindowText(LoadString(ostrel::IDS_TOOLBAR_STANDARD));
    m_wndToolBar.EnableCustomizeButton(TRUE, ostrel::ID_VIEW_CUSTOMIZE, LoadString(ostrel::IDS_TOOLBAR_CUSTOMIZE));

    // The first entry becomes pane 0, which receives the search run's status text. The count given
    // to SetIndicators must match this array.
    static const UINT indicators[] = {ID_SEPARATOR, ostrel::ID_INDICATOR_CAPS, ostrel::ID_INDICATOR_NUM,
                                      ostrel::ID_INDICATOR_SCRL};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 4))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);

    if (!CreateDockingWindows())
        return -1;
    m_wndFileView.EnableDocking(CBRS_ALIGN_ANY);
    m_wndSearchView.EnableDocking(CBRS_ALIGN_ANY);
    m_wndFavoritesView.EnableDocking(CBRS_ALIGN_ANY);
    // Both panes attach to the contents pane, so all three must have been created by now. The
    // order of the two calls gives the order of the tabs.
    if (!m_wndSearchView.AttachToTabWnd(&m_wndFileView) || !m_wndFavoritesView.AttachToTabWnd(&m_wndFileView))
        return -1;

    m_bAnnouncement = false;
    // Runs after the attachments, so that the contents pane ends up as the active tab.
    m_wndFileView.ShowPane(TRUE, FALSE, TRUE);

    // The first callback posts its command instead of sending it, so the handler runs from the
    // message loop and not inside the search run's own call.
    m_search.Attach(
        m_settings, [this](UINT command) { PostMessage(WM_COMMAND, command); },
        [this](const CString& text) { m_wndStatusBar.SetPaneText(0, text); });
    return 0;
}

bool CMainFrame::CreateDockingWindows()
{
    const CRect rect(0, 0, m_nPaneWidth, ostrel::kPaneHeight);
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_LEFT;
    m_wndFileView.SetToolBarIds(IDR_PANE_CONTENTS, IDB_PANE_CONTENTS_24);
    m_wndFileView.GetTree().SetSelectionCommand(ostrel::ID_SHOW_CONTENTS_ENTRY);
    m_wndFavoritesView.SetToolBarIds(IDR_PANE_FAVORITES, IDB_PANE_FAVORITES_24);
    m_wndFavoritesView.GetTree().SetSelectionCommand(ostrel::ID_SHOW_FAVOURITE);
    if (!m_wndFileView.Create(LoadString(ostrel::IDS_CONTENTS_PANE), this, rect, TRUE, ostrel::ID_CONTENTS_PANE,
                              style) ||
        !m_wndSearchView.Create(LoadString(ostrel::IDS_SEARCH_PANE), this, rect, TRUE, ostrel::ID_SEARCH_PANE, style) ||
        !m_wndFavoritesView.Create(LoadString(ostrel::IDS_FAVOURITES_PANE), this, rect, TRUE,
                                   ostrel::ID_FAVOURITES_PANE, style))
        return false;
    return true;
}

void CMainFrame::OnStartSearch()
{
    m_search.OnStartSearch(m_wndSearchView.GetSearchText(), m_wndSearchView.IsCaseSensitive(), m_contentsTree,
                           m_wndSearchView.GetResults(), m_wndSearchView.GetResultsTitle());
}

void CMainFrame::SetResultsTitle(const CString& title)
{
    m_wndSearchView.SetResultsTitle(title, m_settings->IsGermanUi());
}

void CMainFrame::LoadFavourites(CTextList& list)
{
    ::LoadFavourites(m_settings->containerPath, m_settings->workingFolder, *m_settings, m_settings->uiLanguageText,
                     list);
}

void CMainFrame::ExportFileList()
{
    ::ExportFileList(m_settings->contentsList);
}

void CMainFrame::SaveConfigurationDump()
{
    // The source holds a pointer to the contents list, not a copy, and lives just for this call.
    // The "::" below is needed because the plain name would find this member, which takes no
    // argument.
    ConfigurationDumpSource source;
    source.versionText = m_options.versionText;
    source.containerPath = m_settings->containerPath;
    source.helpTitle = m_settings->helpTitle;
    source.configurationText = m_options.configurationText;
    source.contents = &m_settings->contentsList;
    source.readable = m_options.readableDump;
    ::SaveConfigurationDump(source);
}

void CMainFrame::OnClose()
{
    // Must come before the base class closes the window, while the favourites pane can still be
    // read.
    SaveFavourites(m_wndFavoritesView, m_settings->containerPath, m_settings->workingFolder, m_options.versionText);
    CFrameWnd::OnClose();
}

void CMainFrame::OnDestroy()
{
    // The search is stopped before the base class handles the destruction, as its callbacks use
    // the frame and its status bar.
    m_search.Stop();
    CFrameWnd::OnDestroy();
}

void CMainFrame::OnViewCustomize()
{
    CMFCToolBarsCustomizeDialog dialog(this, &m_wndToolBar);
    dialog.DoModal();
}

LRESULT CMainFrame::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The registered number is known at run time only, so it cannot be a case label.
    if (message == OstrelMessage())
        return OnViewerMessage(wParam, lParam);
    if (message == WM_COPYDATA) {
        return OnCopyDataCommand(reinterpret_cast<HWND>(wParam), reinterpret_cast<const COPYDATASTRUCT*>(lParam));
    }
    return CFrameWnd::WindowProc(message, wParam, lParam);
}

LRESULT CMainFrame::OnViewerMessage(WPARAM wParam, LPARAM lParam)
{
    // Example: wParam 0x0031 gives command 1 and topic 3.
    const UINT command = static_cast<UINT>(wParam) & ostrel::kCommandBits;
    const int topic = static_cast<int>((wParam >> ostrel::kTopicShift) & ostrel::kTopicBits);
    // Tested before the address, so that it reaches an instance whatever its help ID. With another
    // lParam, command 15 runs through to the end and does nothing.
    if (command == ostrel::kCloseInstances && lParam == 0) {
        PostMessage(WM_COMMAND, ID_APP_EXIT);
        return 0;
    }
    if (command == ostrel::kInstanceStarted) {
        if (static_cast<std::int32_t>(lParam) != m_nHelpId)
            return 0;
        if (m_bAnnouncement)
            m_bAnnouncement = false; // the copy of its own announcement
        else
            PostMessage(WM_COMMAND, ID_APP_EXIT); // a newer instance shows this help now
        return 0;
    }
    if (!ostrel::IsAddressedTo(lParam, m_nHelpId))
        return 0;
    if (command == ostrel::kShowTopic)
        ShowTopic(topic);
    return 0;
}

LRESULT CMainFrame::OnCopyDataCommand(HWND sender, const COPYDATASTRUCT* data)
{
    // The default handling runs first and its result is returned in each case, so the sender does
    // not learn whether a page was found.
    const LRESULT standard =
        CFrameWnd::WindowProc(WM_COPYDATA, reinterpret_cast<WPARAM>(sender), reinterpret_cast<LPARAM>(data));
    if (!data)
        return standard;
    const UINT command = static_cast<UINT>(data->dwData) & ostrel::kCommandBits;
    CString text;
    // The text is copied now because the sender's block is valid only while this message is
    // handled, and the posted commands run later.
    if (command >= 1 && command <= 8)
        text = ostrel::ReadCopyDataText(*data);
    switch (command) {
    case ostrel::kCopyExit:
        PostMessage(WM_COMMAND, ID_APP_EXIT);
        break;
    case ostrel::kCopyShowPage:
        if (!text.IsEmpty())
            ShowPage(text);
        break;
    case ostrel::kCopyShowTopic:
        if (!text.IsEmpty())
            ShowTopic(ParseLeadingInt(text));
        break;
    case ostrel::kCopyExportFileList:
        SetWindowPos(wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        PostMessage(WM_COMMAND, ostrel::ID_EXPORT_FILE_LIST);
        break;
    default:
        break;
    }
    return standard;
}

bool CMainFrame::ShowTopic(int number)
{
    // Comes before the lookup, so the window is raised even when the number has no page. The flags
    // make the zero position and size count for nothing.
    SetWindowPos(wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // A local string takes the result, so a failed lookup leaves the earlier request in place.
    CString page;
    if (!FindTopicPage(number, page))
        return false;
    // Stored before the command is posted. There is one slot: if a second request arrives before
    // the first command runs, both commands find the later page.
    m_strRequestedPage = page;
    PostMessage(WM_COMMAND, ostrel::ID_SHOW_REQUESTED_PAGE);
    return true;
}

void CMainFrame::ShowPage(const CString& page)
{
    m_strRequestedPage = page;
    SetWindowPos(wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PostMessage(WM_COMMAND, ostrel::ID_SHOW_REQUESTED_PAGE);
}

bool CMainFrame::FindTopicPage(int number, CString& page)
{
    return m_wndFileView.GetTree().GetRecords().GetPageByNumber(number, page);
}
