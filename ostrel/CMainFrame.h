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

#include "platform/core/CString.h"
#include "platform/ui/CDockablePane.h"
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

class CMainFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CMainFrame)
public:
    // What the start-up gives the frame before the document template makes it.
    struct Options {
        int helpId = -1;
        int paneWidth = 215;
        bool highColourToolBar = true;
    };
    static void SetOptions(const Options& options);
    static const Options& GetOptions();

    CMainFrame();

    // The start announcement: sets the announcement flag and broadcasts "Ostrel" with command 14
    // and the help ID. False when the bus cannot be used.
    bool Announce();
    bool GetAnnouncementFlag() const { return m_bAnnouncement; }
    void SetAnnouncementFlag(bool set) { m_bAnnouncement = set; }
    int GetHelpId() const { return m_nHelpId; }

    // The page (relative to the working folder) that the view's command 312 shows next.
    const CString& GetRequestedPage() const { return m_strRequestedPage; }

    LRESULT OnViewerMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopyDataCommand(HWND sender, const COPYDATASTRUCT* data);

    CMFCToolBar& GetToolBar() { return m_wndToolBar; }
    CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }
    CDockablePane& GetContentsPane() { return m_wndFileView; }
    CDockablePane& GetSearchPane() { return m_wndSearchView; }
    CDockablePane& GetFavouritesPane() { return m_wndFavoritesView; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The page of the contents' n-th page item (counting from 1); false when there is none.
    virtual bool FindTopicPage(int number, CString& page);

private:
    bool CreateDockingWindows();
    // Brings the window to the front and shows the page of the topic; false when it has none.
    bool ShowTopic(int number);
    void ShowPage(const CString& page);
    void OnViewCustomize();

    CString m_strRequestedPage;
    bool m_bAnnouncement = false;
    int m_nHelpId = -1;
    int m_nPaneWidth = 215;
    CMFCToolBar m_wndToolBar;
    CMFCStatusBar m_wndStatusBar;
    CDockablePane m_wndFileView;
    CDockablePane m_wndSearchView;
    CDockablePane m_wndFavoritesView;
};
