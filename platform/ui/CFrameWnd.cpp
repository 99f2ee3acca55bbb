/*
 * Runs a frame on a QMainWindow: it creates the window with menu, accelerators and view, routes
 * commands, refreshes menu and toolbar items, and takes the frame down again. LoadFrame stores the
 * resource id, style and title before it creates the window, because OnCreate relies on the id;
 * user toolbars follow once the window exists. Command routing, the title and closing all start
 * from the active view, which may be null. Destruction ends in PostNcDestroy, which deletes the
 * object, so code that may have destroyed the frame must not touch its members afterwards.
 */
#include "CFrameWnd.h"

#include "CDocTemplate.h"
#include "CDocument.h"
#include "CMFCToolBar.h"
#include "CView.h"
#include "CWinApp.h"
#include "CWinAppEx.h"
#include "FrameActions.h"
#include "StringTable.h"
#include "VirtualKeys.h"

#include "platform/core/RegisteredMessage.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QIcon>
#include <QLayout>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <algorithm>

IMPLEMENT_DYNAMIC(CFrameWnd, CWnd)

const UINT AFX_WM_CREATETOOLBAR = RegisterWindowMessageW(u"AFX_WM_CREATETOOLBAR");

namespace {

// The main window of a frame; closing goes through the frame's WM_CLOSE (the window filter).
class FrameMainWindow : public QMainWindow {
public:
    // The attribute stays off so that closing does not delete the widget under the frame object
    // that still uses it.
    FrameMainWindow() { setAttribute(Qt::WA_DeleteOnClose, false); }
};

} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

QMainWindow* CFrameWnd::MainWindow() const
{
    // Null when there is no widget or it is of another kind, which is why callers test the result.
    return qobject_cast<QMainWindow*>(GetWidget());
}

QWidget* CFrameWnd::CreateWidget(QWidget*)
{
    auto* window = new FrameMainWindow;
    window->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowTabbedDocks);
    return window;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = resourceId;
    m_frameStyle = style;
    CString title;
    if (LoadString(resourceId, title)) {
        // Only the part before the first line break is the title: "Editor\nDoc" gives "Editor",
        // and a string without a break is used whole.
        const int cut = title.Find(u'\n');
        m_strTitle = cut < 0 ? title : title.Left(cut);
    } else if (CWinApp* app = AfxGetApp()) {
        m_strTitle = app->m_pszAppName;
    }
    m_creatingContext = context;
    CREATESTRUCT probe;
    probe.style = style;
    // hMenu holds a resource id here, not a handle. An id without a menu resource gives 0, on
    // which OnCreate skips the menu.
    probe.hMenu = zumo::MenuResource::Find(resourceId) ? resourceId : 0;
    // The window is made below; PreCreateWindow of the derived frame may drop the menu (hMenu 0).
    const BOOL made = CreateEx(0, CString(), m_strTitle, style & ~WS_VISIBLE, CRect(0, 0, 800, 600),
                               dynamic_cast<CFrameWnd*>(parent) && (style & WS_CHILD) ? parent : nullptr,
                               static_cast<UINT>(probe.hMenu), context);
    m_creatingContext = nullptr;
    // Restoring sends messages to this frame, so it has to wait for a live window.
    if (made && GetSafeHwnd())
        RestoreUserToolBars();
    return made;
}

void CFrameWnd::RestoreUserToolBars()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    // The whole range is walked because the saved ids may have gaps; an empty name means that
    // nothing is stored under that id.
    for (UINT id = AFX_IDW_USER_TOOLBAR_FIRST; id <= AFX_IDW_USER_TOOLBAR_LAST; ++id) {
        const CString name = app->GetProfileString(u"Toolbars", CString::Formatted(u"User-%u", id));
        if (name.IsEmpty())
            continue;
        // The message carries only the name, so the id reaches OnToolbarCreateNew through this
        // member. Without it the handler would take the first free id, and a toolbar could end up
        // under another entry than its saved one. The reset to 0 lets later requests choose a free
        // id again.
        m_restoringToolBar = id;
        SendMessage(AFX_WM_CREATETOOLBAR, 0, reinterpret_cast<LPARAM>(name.GetString()));
        m_restoringToolBar = 0;
    }
}

LRESULT CFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == AFX_WM_CREATETOOLBAR)
        return OnToolbarCreateNew(wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CFrameWnd::OnToolbarCreateNew(WPARAM, LPARAM lParam)
{
    const CString name(reinterpret_cast<const char16_t*>(lParam));
    // A nonzero m_restoringToolBar fixes the id; otherwise the loop looks for the lowest one that
    // no toolbar in m_userToolBars has. With the first two ids taken the third is used. When the
    // range is full, id stays 0 and so does the answer.
    UINT id = m_restoringToolBar;
    for (UINT free = AFX_IDW_USER_TOOLBAR_FIRST; !id && free <= AFX_IDW_USER_TOOLBAR_LAST; ++free)
        if (std::none_of(m_userToolBars.begin(), m_userToolBars.end(),
                         [free](const auto& bar) { return bar->GetResourceID() == free; }))
            id = free;
    if (!id || name.IsEmpty())
        return 0;
    auto bar = std::make_unique<CMFCToolBar>();
    if (!bar->CreateUserToolBar(this, name, id))
        return 0;
    // The name is written only after the toolbar was made, so a failed creation adds no entry for
    // the next start to restore.
    if (CWinApp* app = AfxGetApp())
        app->WriteProfileString(u"Toolbars", CString::Formatted(u"User-%u", id), name);
    // The vector may move its unique_ptrs as it grows, but the toolbar itself stays in place, so
    // the returned address holds as long as the frame owns it.
    m_userToolBars.push_back(std::move(bar));
    return reinterpret_cast<LRESULT>(m_userToolBars.back().get());
}

int CFrameWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    // The caption's boxes follow the style, as a frame without minimise and maximise box shows them.
    if (QWidget* widget = GetWidget(); widget && widget->isWindow() && (cs->style & WS_CAPTION)) {
        // CustomizeWindowHint turns off the default title bar hints, so each box has to be asked
        // for by its style bit. WS_CAPTION with WS_SYSMENU alone gives a system menu and a close
        // button, but no minimise or maximise button.
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (cs->style & WS_SYSMENU)
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (cs->style & WS_MINIMIZEBOX)
            flags |= Qt::WindowMinimizeButtonHint;
        if (cs->style & WS_MAXIMIZEBOX)
            flags |= Qt::WindowMaximizeButtonHint;
        widget->setWindowFlags(flags);
    }
    // hMenu carries the menu's resource id as LoadFrame found it and PreCreateWindow left it.
    if (cs->hMenu && m_menu.LoadMenu(static_cast<UINT>(cs->hMenu)))
        InstallMenu(m_menu);
    if (const auto* table = zumo::MenuResource::FindAccelerators(m_nIDResource))
        m_accelerators = *table;
    // lpCreateParams is cast back to the context that LoadFrame passed to CreateEx. A null context
    // is allowed: OnCreateClient then makes no view and still succeeds.
    if (!OnCreateClient(cs, static_cast<CCreateContext*>(cs->lpCreateParams)))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* context)
{
    if (context && context->m_pNewViewClass)
        return CreateView(context) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    auto* view = dynamic_cast<CWnd*>(context->m_pNewViewClass->CreateObject());
    if (!view)
        return nullptr;
    // The view joins the context's document in its OnCreate; one whose creation failed is gone already.
    if (!view->CreateEx(0, CString(), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, id, context))
        return nullptr;
    SetCentralWindow(view);
    // Only the first view becomes active by being created; a later one does not take over. No
    // OnActivateView is sent at this stage.
    if (auto* v = dynamic_cast<CView*>(view); v && !m_pViewActive)
        SetActiveView(v, FALSE);
    return view;
}

void CFrameWnd::SetCentralWindow(CWnd* wnd)
{
    if (QMainWindow* window = MainWindow(); window && wnd->GetWidget())
        window->setCentralWidget(wnd->GetWidget());
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    CView* old = m_pViewActive;
    if (old == view)
        return;
    // The member changes before the notifications, so both views already see the new one through
    // GetActiveView. The old view is told first, and setting the same view again sends nothing.
    m_pViewActive = view;
    if (notify) {
        if (old)
            old->OnActivateView(FALSE, view, old);
        if (view)
            view->OnActivateView(TRUE, view, old);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    // Going through the virtual GetActiveFrame lets a frame that overrides it answer with the
    // document of another frame's view.
    CFrameWnd* frame = GetActiveFrame();
    CView* view = frame ? frame->GetActiveView() : nullptr;
    return view ? view->GetDocument() : nullptr;
}

CFrameWnd* CFrameWnd::GetActiveFrame()
{
    return this;
}

void CFrameWnd::ActivateFrame(int cmdShow)
{
    ShowWindow(cmdShow == -1 ? SW_SHOW : cmdShow);
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    // Without an active view the document's first one is taken, so that the title set further down
    // can find its document.
    if (!m_pViewActive && doc) {
        POSITION position = doc->GetFirstViewPosition();
        if (CView* view = doc->GetNextView(position))
            SetActiveView(view, FALSE);
    }
    if (doc) {
        // Each view of this frame gets its initial update once.
        POSITION position = doc->GetFirstViewPosition();
        // The views are gathered first and updated afterwards, so an OnInitialUpdate that changes
        // the document's list of views does not disturb the walk.
        std::vector<CView*> views;
        while (position)
            if (CView* view = doc->GetNextView(position); view && view->GetParentFrame() == this)
                views.push_back(view);
        for (CView* view : views)
            view->OnInitialUpdate();
    }
    OnUpdateFrameTitle(TRUE);
    if (makeVisible)
        ActivateFrame();
}

void CFrameWnd::RecalcLayout()
{
    if (QMainWindow* window = MainWindow(); window && window->layout())
        window->layout()->activate();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_strTitle;
    // A document "Notes" in a frame "Editor" gives "Notes - Editor". Without the style flag, a
    // document or a document title, the frame's title stands alone. m_strTitle itself is left
    // unchanged, so repeated calls do not pile up names.
    if (addToTitle && (m_frameStyle & FWS_ADDTOTITLE))
        if (CDocument* doc = GetActiveDocument(); doc && !doc->GetTitle().IsEmpty())
            title = doc->GetTitle() + CString(u" - ") + m_strTitle;
    SetWindowText(title);
}

void CFrameWnd::InstallMenu(CMenu& menu)
{
    QMainWindow* window = MainWindow();
    if (!window)
        return;
    QMenuBar* bar = window->menuBar();
    // The bar must be filled first, because the actions and popups connected below are found by
    // searching its children.
    menu.BuildMenuBar(bar);
    for (QAction* action : bar->findChildren<QAction*>())
        zumo::ConnectCommandAction(action, this);
    // The popup is also the context object of the connection, which therefore ends when the popup
    // is destroyed.
    for (QMenu* popup : bar->findChildren<QMenu*>())
        QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] { UpdateMenuActions(popup); });
}

void CFrameWnd::ShowMenu(UINT resourceId)
{
    // After a failed load the menu bar is not rebuilt and keeps its items.
    if (m_menu.LoadMenu(resourceId))
        InstallMenu(m_menu);
}

void CFrameWnd::UpdateMenuActions(QMenu* menu)
{
    CWinApp* app = AfxGetApp();
    // The recent files take the place of the first recent-file item.
    const QList<QAction*> actions = menu->actions();
    // An earlier update may have inserted entries for the second and later files; they go first,
    // or each opening would add them again. The zumoRecent mark spares items with such ids that
    // came with the menu itself.
    for (QAction* action : actions) {
        const UINT id = zumo::CommandOfAction(action);
        if (id > ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_FILE16 && action->property("zumoRecent").toBool())
            menu->removeAction(action), action->deleteLater();
    }
    for (QAction* action : menu->actions()) {
        if (zumo::CommandOfAction(action) != ID_FILE_MRU_FILE1)
            continue;
        CRecentFileList* list = app ? app->GetRecentFileList() : nullptr;
        const std::vector<CString> texts = list ? list->MenuTexts() : std::vector<CString>();
        // The item's own text is saved once, before a file name first replaces it, so that it can
        // come back when the list is empty.
        if (!action->property("zumoRecentPlaceholder").isValid())
            action->setProperty("zumoRecentPlaceholder", action->text());
        if (texts.empty()) {
            action->setText(action->property("zumoRecentPlaceholder").toString());
            action->setEnabled(false);
            // The mark makes the update loop below skip this item, which could otherwise enable it
            // again.
            action->setProperty("zumoRecentEmpty", true);
            break;
        }
        action->setProperty("zumoRecentEmpty", false);
        action->setText(texts[0].toQString());
        // With files A, B and C this item shows A, then B and C are inserted in turn before the
        // item that followed it, which keeps their order. If this item is the last, before stays
        // null and insertAction appends.
        QAction* before = nullptr;
        const QList<QAction*> all = menu->actions();
        const int at = static_cast<int>(all.indexOf(action));
        if (at + 1 < all.size())
            before = all[at + 1];
        for (std::size_t i = 1; i < texts.size(); ++i) {
            // The id follows the position in the list: texts[2] gets ID_FILE_MRU_FILE1 + 2, so the
            // command tells which file was picked.
            QAction* entry = zumo::MakeCommandAction(menu, ID_FILE_MRU_FILE1 + static_cast<UINT>(i), texts[i]);
            entry->setProperty("zumoRecent", true);
            zumo::ConnectCommandAction(entry, this);
            menu->insertAction(before, entry);
        }
        break;
    }
    for (QAction* action : menu->actions()) {
        const UINT id = zumo::CommandOfAction(action);
        if (!id || (id == ID_FILE_MRU_FILE1 && action->property("zumoRecentEmpty").toBool()))
            continue;
        if (action->icon().isNull())
            action->setIcon(ToolBarPicture(id));
        CCmdUI ui(id);
        // An action may name an owner window, which then becomes the target that decides its
        // state; without one the update starts at this frame.
        CWnd* owner = zumo::OwnerOfCommandAction(action);
        ui.DoUpdate(owner ? static_cast<CCmdTarget*>(owner) : this, m_bAutoMenuEnable);
        zumo::ApplyCommandUI(action, ui);
    }
}

QIcon CFrameWnd::ToolBarPicture(UINT id) const
{
    // The first button that has both the command and a picture wins. Buttons without a picture are
    // passed over, so a later toolbar can still supply one.
    if (QMainWindow* window = MainWindow())
        for (QToolBar* bar : window->findChildren<QToolBar*>())
            for (QAction* button : bar->actions())
                if (zumo::CommandOfAction(button) == id && !button->icon().isNull())
                    return button->icon();
    return QIcon();
}

void CFrameWnd::UpdateCommandUIs()
{
    QMainWindow* window = MainWindow();
    if (!window)
        return;
    // This pass also refreshes recent files and menu pictures. The one after it climbs each
    // action's parents to leave out those that belong to a menu.
    for (QMenu* menu : window->findChildren<QMenu*>())
        UpdateMenuActions(menu);
    for (QAction* action : window->findChildren<QAction*>()) {
        const UINT id = zumo::CommandOfAction(action);
        if (!id)
            continue;
        bool inMenu = false;
        for (QObject* p = action->parent(); p; p = p->parent())
            if (qobject_cast<QMenu*>(p))
                inMenu = true;
        if (inMenu)
            continue; // done above with its menu
        CCmdUI ui(id);
        CWnd* owner = zumo::OwnerOfCommandAction(action);
        ui.DoUpdate(owner ? static_cast<CCmdTarget*>(owner) : this, m_bAutoMenuEnable);
        zumo::ApplyCommandUI(action, ui);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Each stage is tried only when the one before it returned FALSE, so a view's handler hides
    // the frame's and the application's for the same command.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(id, code, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN || m_accelerators.empty())
        return FALSE;
    // FVIRTKEY is set on both sides of the comparison below, so it cannot decide a match, while
    // the modifiers must agree exactly: Ctrl+Shift+S does not trigger an entry for Ctrl+S. A
    // negative GetKeyState result means that the key is down.
    BYTE state = FVIRTKEY;
    if (GetKeyState(VK_CONTROL) < 0)
        state |= FCONTROL;
    if (GetKeyState(VK_SHIFT) < 0)
        state |= FSHIFT;
    if (GetKeyState(VK_MENU) < 0)
        state |= FALT;
    for (const ACCEL& accel : m_accelerators) {
        if (accel.key != msg->wParam || (accel.fVirt | FVIRTKEY) != state)
            continue;
        // Commands of a frame's accelerators start at the frame that owns the keyboard's window.
        CWnd* target = this;
        // The loop does not stop at the first hit, so the target is the outermost CFrameWnd above
        // this one. A frame without such a parent stays the target itself.
        for (CWnd* wnd = GetParent(); wnd; wnd = wnd->GetParent())
            if (dynamic_cast<CFrameWnd*>(wnd))
                target = wnd;
        // The 1 in the high word marks the command as coming from an accelerator.
        target->SendMessage(WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
        return TRUE;
    }
    return FALSE;
}

void CFrameWnd::OnClose()
{
    // The frame's own view's document: an MDI frame has none, so its close asks every document.
    CDocument* doc = m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
    if (doc && !doc->CanCloseFrame(this))
        return;
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        if (!doc && !app->SaveAllModified())
            return;
        // Closing the documents can destroy this frame, and OnDestroy then clears m_pMainWnd. The
        // test that follows reads it through the local app, since this object may already be
        // deleted.
        app->CloseAllDocuments(FALSE);
        if (!app->m_pMainWnd)
            return; // the documents' windows took the main window with them
        // The documents have been closed, so the pointer may be stale; null keeps the block below
        // from using it.
        doc = nullptr;
    }
    if (doc && doc->m_bAutoDelete) {
        // A document that also has a view in another frame stays open, and only this frame is
        // destroyed.
        bool otherFrame = false;
        POSITION position = doc->GetFirstViewPosition();
        while (position)
            if (CView* view = doc->GetNextView(position); view && view->GetParentFrame() != this)
                otherFrame = true;
        if (!otherFrame) {
            doc->OnCloseDocument(); // destroys this frame
            return;
        }
    }
    DestroyWindow();
}

void CFrameWnd::OnDestroy()
{
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        if (auto* appEx = dynamic_cast<CWinAppEx*>(app)) {
            WINDOWPLACEMENT placement;
            // The placement is read from the widget, so it has to be stored before the base class
            // finishes the destruction.
            if (GetWindowPlacement(&placement))
                appEx->StoreWindowPlacement(placement);
        }
        app->m_pMainWnd = nullptr;
        if (app->m_running)
            QCoreApplication::exit(0); // quit() would close the top-level windows first
    }
    m_pViewActive = nullptr;
    CWnd::OnDestroy();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

BOOL CFrameWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const
{
    QWidget* widget = GetWidget();
    if (!widget || !placement)
        return FALSE;
    // While the window is maximised or minimised, normalGeometry gives the rectangle it returns
    // to. Right and bottom are exclusive: x 10 and width 200 give right 210, from which
    // SetWindowPlacement gets 200 back by subtracting.
    const QRect normal = widget->normalGeometry().isValid() ? widget->normalGeometry() : widget->geometry();
    placement->rcNormalPosition =
        CRect(normal.x(), normal.y(), normal.x() + normal.width(), normal.y() + normal.height());
    placement->showCmd = widget->isMaximized()   ? SW_SHOWMAXIMIZED
                         : widget->isMinimized() ? SW_SHOWMINIMIZED
                                                 : SW_SHOWNORMAL;
    return TRUE;
}

BOOL CFrameWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement)
{
    QWidget* widget = GetWidget();
    if (!widget || !placement)
        return FALSE;
    const RECT& r = placement->rcNormalPosition;
    // An empty or inverted rectangle, such as the zeros of a default WINDOWPLACEMENT, leaves the
    // geometry alone. The rectangle is set before maximising, so the window has a normal size to
    // return to.
    if (r.right > r.left && r.bottom > r.top)
        widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    if (placement->showCmd == SW_SHOWMAXIMIZED)
        widget->showMaximized();
    return TRUE;
}
