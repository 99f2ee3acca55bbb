// CFrameWnd: a top-level frame (over a main window of the toolkit) with its menu bar, toolbars, status
// bar, docking panes and one view (AFX_IDW_PANE_FIRST) in the middle.
//
// LoadFrame takes the resource id's menu (MenuResource.h; a PreCreateWindow that sets cs.hMenu to 0
// gives a frame without menu bar), accelerators and title (the first field of the string resource).
// Commands: key messages of the frame's windows pass its accelerators first (PreTranslateMessage);
// WM_COMMAND goes to the active view (which passes it on to its document), then to the frame's own
// handlers, then to the application. Update handlers run for a menu's items before it opens and for
// the toolbar buttons on idle (UpdateCommandUIs); a menu item shows the picture of a toolbar button of
// the frame with its command. Closing (WM_CLOSE) asks the active document's
// CanCloseFrame; the main window's close asks every document (CWinApp::SaveAllModified) and closes
// them all. Frames are made with new and delete themselves when their window is destroyed.
#pragma once

#include "CMenu.h"
#include "CWnd.h"
#include "CommandIds.h"
#include "MenuResource.h"

#include <memory>
#include <vector>

class CDocument;
class CMFCToolBar;
class CView;
class QIcon;
class QMainWindow;
class QMenu;
class QWidget;
struct CCreateContext;

// The registered message that asks a frame for a new user toolbar (lParam: its name, a const char16_t*);
// the answer is the toolbar (a CMFCToolBar*), 0 when none was made.
extern const UINT AFX_WM_CREATETOOLBAR;

constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00040000;

// Control bar styles (toolbars, panes).
constexpr DWORD CBRS_ALIGN_LEFT = 0x1000;
constexpr DWORD CBRS_ALIGN_TOP = 0x2000;
constexpr DWORD CBRS_ALIGN_RIGHT = 0x4000;
constexpr DWORD CBRS_ALIGN_BOTTOM = 0x8000;
constexpr DWORD CBRS_ALIGN_ANY = 0xF000;
constexpr DWORD CBRS_LEFT = CBRS_ALIGN_LEFT;
constexpr DWORD CBRS_TOP = CBRS_ALIGN_TOP;
constexpr DWORD CBRS_RIGHT = CBRS_ALIGN_RIGHT;
constexpr DWORD CBRS_BOTTOM = CBRS_ALIGN_BOTTOM;
constexpr DWORD CBRS_GRIPPER = 0x00400000;
constexpr DWORD CBRS_TOOLTIPS = 0x0010;
constexpr DWORD CBRS_FLYBY = 0x0020;
constexpr DWORD CBRS_SIZE_DYNAMIC = 0x0040;
constexpr DWORD TBSTYLE_FLAT = 0x0800;

// The placement of a top-level window.
struct WINDOWPLACEMENT {
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;
    POINT ptMinPosition{};
    POINT ptMaxPosition{};
    RECT rcNormalPosition{};
};

class CFrameWnd : public CWnd {
    DECLARE_DYNAMIC(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CWnd* parent = nullptr,
                           CCreateContext* context = nullptr);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* view, BOOL notify = TRUE);
    virtual CDocument* GetActiveDocument();
    // The frame whose view is active: the active child of an MDI frame, else this frame.
    virtual CFrameWnd* GetActiveFrame();
    virtual void ActivateFrame(int cmdShow = -1);
    void InitialUpdateFrame(CDocument* doc, BOOL makeVisible);
    virtual void OnUpdateFrameTitle(BOOL addToTitle);

    // The menu bar's menu (null for a frame without one) and its replacement.
    CMenu* GetMenu() { return m_menu.IsLoaded() ? &m_menu : nullptr; }
    void ShowMenu(UINT resourceId);
    // Runs the update handlers for every menu item and toolbar button of the frame.
    void UpdateCommandUIs();
    // Lays out the bars and the view now, not on the toolkit's next turn, so their sizes can be read.
    void RecalcLayout();

    BOOL GetWindowPlacement(WINDOWPLACEMENT* placement) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* placement);

    BOOL OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    // Docking: which sides take bars (CBRS_ALIGN_ flags); the layer docks panes as they are made.
    void EnableDocking(DWORD alignment) { m_dockAlignment = alignment; }
    // User toolbars: made by AFX_WM_CREATETOOLBAR (OnToolbarCreateNew), named, owned by the frame and
    // kept in the profile (section "Toolbars", entry "User-<id>" = name, and their buttons); LoadFrame
    // makes the ones of an earlier run again through the same message.
    const std::vector<std::unique_ptr<CMFCToolBar>>& GetUserToolBars() const { return m_userToolBars; }

    // The toolkit's main window of the frame, for the frame pieces of the layer.
    QMainWindow* MainWindow() const;

    BOOL m_bAutoMenuEnable = TRUE;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnClose() override;
    void OnDestroy() override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    virtual LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam);
    CWnd* CreateView(CCreateContext* context, UINT id = AFX_IDW_PANE_FIRST);
    // Puts the window in the middle of the frame.
    virtual void SetCentralWindow(CWnd* wnd);
    // The frame's own menu and accelerators; the default menu of an MDI frame when no child is active.
    void InstallMenu(CMenu& menu);
    void UpdateMenuActions(QMenu* menu);
    // The picture of a toolbar button of the frame with the command; null when none has one.
    QIcon ToolBarPicture(UINT id) const;

    UINT m_nIDResource = 0;
    CString m_strTitle;
    DWORD m_frameStyle = 0;
    CView* m_pViewActive = nullptr;
    CMenu m_menu;
    std::vector<ACCEL> m_accelerators;
    DWORD m_dockAlignment = 0;

private:
    void RestoreUserToolBars();

    CCreateContext* m_creatingContext = nullptr;
    std::vector<std::unique_ptr<CMFCToolBar>> m_userToolBars;
    UINT m_restoringToolBar = 0;
};
