// CMainFrame: the help viewer's main window: menu, toolbar, status bar and three docked panes
// (contents, search, favourites, tabbed in that order at the left) around the help view. It takes
// the two ways other programs steer a running viewer: the registered message "Ostrel" and
// WM_COPYDATA. Both are answered by commands the frame posts to itself, so the navigation runs
// after the sender was released.
//
// Message "Ostrel": wParam bits 0-3 the command, bits 4-15 a topic number; lParam the address.
// - 15 with lParam 0 closes every instance; any other message is for an instance only when lParam
//   (signed 32 bits) leaves the remainder of its help ID on a truncating division by 65535.
// - 1 shows the n-th page of the contents (ShowTopic); a number without a page changes nothing.
// - 14 announces a started instance for the help ID lParam: the instance that sent it ignores the
//   one copy it hears itself, any other instance with exactly that help ID exits. (The remainder rule
//   does not apply here: a new instance for 65535 must not end the one for 0.)
// WM_COPYDATA (ReadCopyDataText for the text): dwData bits 0-3 the command, 1 show the page named
// by the text, 2 show the topic whose number the text gives, 3 export the file list, 9 exit; there
// is no help-ID test and no answer beyond the frame's default result.
#pragma once

#include "CFileView.h"
#include "CSearchRun.h"
#include "CSearchView.h"
#include "HelpViewPanes.h"
#include "TopicTreeAccess.h"
#include "ZUMO_TreeCtrl.h"

#include "platform/core/CString.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CMFCStatusBar.h"
#include "platform/ui/CMFCToolBar.h"

// The number of the registered message "Ostrel", asked once for the run.
UINT OstrelMessage();

namespace ostrel {

constexpr UINT kShowTopic = 1;
constexpr UINT kInstanceStarted = 14;
constexpr UINT kCloseInstances = 15;

constexpr UINT kCopyShowPage = 1;
constexpr UINT kCopyShowTopic = 2;
constexpr UINT kCopyExportFileList = 3;
constexpr UINT kCopyExit = 9;

// The longest text of a WM_COPYDATA block: bytes read, and ANSI characters with the terminator.
constexpr int kLongestCopyDataBytes = 600;

// The text of a WM_COPYDATA block for the commands 1 to 8. dwData bits 4-12 give its length in
// characters, bit 13 UTF-16LE (else ANSI); never more than the block holds nor 600 bytes are read.
// UTF-16 text is cut to what those bytes hold; ANSI text runs to its NUL in the block and is taken
// only when it is shorter than 600 characters (else the text is empty).
CString ReadCopyDataText(const COPYDATASTRUCT& data);
// Whether a message with the address lParam is for the instance of the help ID.
bool IsAddressedTo(LPARAM address, int helpId);

} // namespace ostrel

// The frame is the help view's HelpViewPanes: it hands the view the run's settings, the trees of its
// panes and their operations. It owns the full-text search (commands 322, 324, 325), takes the
// bookmark command (32800) and, when the main window closes, offers to save changed favourites.
class CMainFrame : public CFrameWnd, public HelpViewPanes {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // What the start-up gives the frame before the document template makes it.
    struct Options {
        int helpId = -1;
        int paneWidth = 215;
        bool highColourToolBar = true;
        // The run's settings; the frame keeps settings of its own when none are given.
        HelpSettings* settings = nullptr;
        CString versionText;
        CString configurationText;
        bool readableDump = false;
    };
    static void SetOptions(const Options& options);
    static const Options& GetOptions();

    CMainFrame();
    ~CMainFrame() override;

    // The start announcement: sets the announcement flag and broadcasts "Ostrel" with command 14
    // and the help ID. False when the bus cannot be used.
    bool Announce();
    bool GetAnnouncementFlag() const { return m_bAnnouncement; }
    void SetAnnouncementFlag(bool set) { m_bAnnouncement = set; }
    int GetHelpId() const { return m_nHelpId; }

    LRESULT OnViewerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyDataCommand(HWND sender, const COPYDATASTRUCT* data);

    CMFCToolBar& GetToolBar() { return m_wndToolBar; }
    CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CFileView& GetContentsPane() { return m_wndFileView; }
    CSearchView& GetSearchPane() { return m_wndSearchView; }
    CFileView& GetFavouritesPane() { return m_wndFavoritesView; }
    CSearchRun& GetSearchRun() { return m_search; }

    // HelpViewPanes.
    HelpSettings& GetHelpSettings() override { return *m_settings; }
    HelpTree* GetContentsTree() override { return &m_contentsTree; }
    HelpTree* GetFavouritesTree() override { return &m_favouritesTree; }
    HelpTree* GetResultsTree() override { return &m_wndSearchView.GetResults(); }
    void SelectNextPage() override { m_wndFileView.SelectNextPage(); }
    void SelectPreviousPage() override { m_wndFileView.SelectPreviousPage(); }
    void SetResultsTitle(const CString& title) override;
    void LoadFavourites(CTextList& list) override;
    // The page (relative to the working folder) that the view's command 312 shows next.
    CString GetRequestedPage() override { return m_strRequestedPage; }
    void ExportFileList() override;
    void SaveConfigurationDump() override;

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnClose() override;
    void OnDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page of the contents' n-th page item (counting from 1); false when there is none.
    virtual bool FindTopicPage(int number, CString& page);

private:
    bool CreateDockingWindows();
    void OnStartSearch();
    // Brings the window to the front and shows the page of the topic; false when it has none.
    bool ShowTopic(int number);
    void ShowPage(const CString& page);
    void OnViewCustomize();

    CString m_strRequestedPage;
    bool m_bAnnouncement = false;
    int m_nHelpId = -1;
    int m_nPaneWidth = 215;
    Options m_options;
    HelpSettings m_ownSettings;
    HelpSettings* m_settings = &m_ownSettings;
    CMFCToolBar m_wndToolBar;
    CMFCStatusBar m_wndStatusBar;
    CFileView m_wndFileView;
    CSearchView m_wndSearchView;
    CFileView m_wndFavoritesView;
    TopicTreeAccess m_contentsTree{m_wndFileView.GetTree()};
    TopicTreeAccess m_favouritesTree{m_wndFavoritesView.GetTree()};
    // Last: it stops a running search before the panes go.
    CSearchRun m_search;
};
