/*
 * Shows one page of the menu document in a scrolling window and hands mouse input and drawing to
 * that page's object manager. OnInitialUpdate takes the page from the document, attaches this
 * window to the manager and loads the objects where needed; ReleasePage undoes the attachment. The
 * view holds plain pointers into the shared state, so the drawing, mouse and timer handlers call
 * Forget before they use them. The manager works in page coordinates, which the view converts to
 * and from client coordinates with the scroll position. Work meant for the main frame is posted to
 * it as commands.
 */
#include "velmora/app/CVelmoraView.h"

#include "velmora/app/CMainFrame.h"
#include "velmora/app/CVelmoraDoc.h"
#include "velmora/app/GridSettings.h"
#include "velmora/app/VelmoraResource.h"

#include "velmora/dialogs/CInstructionDlg.h"
#include "velmora/model/CLink.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/UIObjNotify.h"
#include "velmora/shell/CAppState.h"

#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CMemDC.h"
#include "platform/ui/COleDropTarget.h"
#include "platform/ui/CWinApp.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVelmoraView, CScrollView)

namespace {

constexpr int kUnboundScrollWidth = 840;
constexpr int kUnboundScrollHeight = 650;
// The page's objects stay above the bottom strip of the page (the bounds are 15 pixels shorter).
constexpr int kBoundsBottomGap = 15;
// Default buttons: 120 x 30.
constexpr int kDefaultButtonWidth = 120;
constexpr int kDefaultButtonHeight = 30;
// Page objects send WM_COMMAND with their id in run mode; the editor ignores ids 5000 to 5100.
constexpr UINT kFirstObjectCommand = 5000;
constexpr UINT kLastObjectCommand = 5100;
constexpr int kFirstNotifyId = 5000;
constexpr int kLastNotifyId = 5200;
constexpr int kIgnoredNotifyCode = 102;
// List boxes have ids of their own; their clicks select them as well.
constexpr int kFirstListboxId = 4910;
constexpr int kLastListboxId = 4919;

} // namespace

// The static flag lets each view's constructor call this; the texts are added on the first call
// and later calls return at once.
void RegisterViewStrings()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    zumo::StringTable::Add(LANG_ENGLISH, {{IDS_REPORT_NOT_AVAILABLE, "Project report is not available yet."},
                                          {IDS_EXIT_TEXT, "Exit"},
                                          {IDS_EXIT_TOOLTIP, "Exit the menu"},
                                          {IDS_HOME_TEXT, "Home"},
                                          {IDS_HOME_TOOLTIP, "Open homepage"},
                                          {IDS_BACK_TEXT, "back"},
                                          {IDS_BACK_TOOLTIP, "back to the starting page"}});
    zumo::StringTable::Add(LANG_GERMAN, {{IDS_REPORT_NOT_AVAILABLE, "Ein Projektbericht ist noch nicht verfügbar."},
                                         {IDS_EXIT_TEXT, "Beenden"},
                                         {IDS_EXIT_TOOLTIP, "Menü beenden"},
                                         {IDS_HOME_TEXT, "Startseite"},
                                         {IDS_HOME_TOOLTIP, "Startseite öffnen"},
                                         {IDS_BACK_TEXT, "zurück"},
                                         {IDS_BACK_TOOLTIP, "zurück zur Ausgangsseite"}});
}

CVelmoraView::CVelmoraView()
{
    RegisterViewStrings();
    AddCommandHandler(ID_SHOW_INSTRUCTIONS, [this] { OnShowInstructions(); });
    AddCommandHandler(ID_NEW_SUBPAGE_BUTTONS, [this] { OnNewSubpageButtons(); });
    AddCommandHandler(ID_OBJECT_LIMIT, [this] { ShowLimitText(); });
    AddCommandHandler(ID_FILE_PRINT, [this] { OnPrint(); });
    AddCommandRangeHandler(kFirstObjectCommand, kLastObjectCommand, [](UINT) {});
    AddEditCommands();
    AddInsertCommands();
}

// Covers a view that is deleted without having passed through OnClose or OnDestroy; after those
// the call finds null pointers and does nothing.
CVelmoraView::~CVelmoraView()
{
    ReleasePage();
}

BOOL CVelmoraView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.dwExStyle |= WS_EX_ACCEPTFILES;
    return CScrollView::PreCreateWindow(cs);
}

CWnd* CVelmoraView::GetPageWnd() const
{
    return const_cast<CVelmoraView*>(this);
}

// Compares addresses and does not dereference m_pPage, so it can be asked about a page that has
// already been deleted. The start page is a member of the menu document, while submenu pages are
// looked up in the manager's slots. Without the shared state no page counts as alive.
bool CVelmoraView::IsPageAlive() const
{
    if (!m_pPage || !HasAppState())
        return false;
    CMenuDoc& doc = AppState().m_menuDoc;
    if (m_pPage == &doc.m_MainPage)
        return true;
    for (int i = 0; i < CMenuDoc::MAX_SUBMENUS; ++i)
        if (doc.m_SubmenuManager.GetSlot(i).m_pPage.get() == m_pPage)
            return true;
    return false;
}

// Both pointers go together because the object manager is a member of the page. Nothing is called
// on either of them here, since the page may be gone.
void CVelmoraView::Forget()
{
    if (m_pPage && !IsPageAlive()) {
        m_pPage = nullptr;
        m_pObjManager = nullptr;
    }
}

// Posting lets the current handler finish before the command runs; without a main window the
// command is dropped.
void CVelmoraView::PostToMainFrame(UINT command)
{
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, command);
}

// Set-up

void CVelmoraView::CopyGridSettings()
{
    CAppState& state = AppState();
    // A grid size of 0 is taken as settings not yet read.
    if (state.m_nGridSize == 0)
        ReadGridSettings(state);
    m_nSnap = state.m_nUseGrid;
    m_nShowGrid = state.m_nShowGrid;
    m_nGridStep = state.m_nGridSize;
    if (!m_pObjManager)
        return;
    // The grid copies the manager's bounds, so these must be set before. OnInitialUpdate copies
    // them once more after its second GiveObjManagerWindow call.
    CGrid& grid = m_pObjManager->m_Grid;
    grid.m_bSnap = m_nSnap != 0;
    grid.m_bShow = m_nShowGrid != 0;
    grid.m_nStep = m_nGridStep;
    grid.m_rectBounds = m_pObjManager->m_rectBounds;
}

// Needs a manager; callers check that. A page of 620 x 450 gives the bounds 0, 0, 620, 435. The
// limit command id is the one that leads back to ShowLimitText.
void CVelmoraView::GiveObjManagerWindow(int width, int height)
{
    m_pObjManager->m_pWnd = this;
    m_pObjManager->m_rectBounds = CRect(0, 0, width, height - kBoundsBottomGap);
    m_pObjManager->m_nLimitCommandId = ID_OBJECT_LIMIT;
}

void CVelmoraView::ReadWindowSettings()
{
    if (!m_pPage) {
        m_nPageWidth = 620;
        m_nPageHeight = 450;
        m_strTitle = CString(u"Menu");
        m_crBackground = RGB(192, 192, 192);
        m_bBgImage = false;
        m_strBgImageFile.Empty();
        return;
    }
    CString record;
    // The settings are read from a record the page writes, so a missing key falls back to the
    // default given here. The defaults match those of an unbound view except for the title, which
    // is "MENU" instead of "Menu".
    m_pPage->WriteWindowRecord(record);
    m_nPageWidth = GetRecordInt(record, CString(u"WIDTH"), 620);
    m_nPageHeight = GetRecordInt(record, CString(u"HEIGHT"), 450);
    m_strTitle = GetRecordString(record, CString(u"TITLE"), CString(u"MENU"));
    m_bBgImage = GetRecordBool(record, CString(u"BGIMAGE"), false);
    m_strBgImageFile = GetRecordString(record, CString(u"BGIMAGEFILE"), CString());
    m_crBackground = GetRecordColor(record, CString(u"BGCOLOR"), RGB(192, 192, 192));
}

void CVelmoraView::LoadBackgroundPicture()
{
    // The old picture goes first, so each early return leaves the view without one and OnDraw
    // shows the plain background colour.
    m_nPictureLoaded = 0;
    m_Picture.Release();
    if (!m_pPage || !m_bBgImage || m_strBgImageFile.IsEmpty())
        return;
    // The page stores its files with "%CURRENTDIR%" for the project folder.
    CString path = m_strBgImageFile;
    // Only the local copy is expanded; m_strBgImageFile keeps the placeholder.
    m_pPage->ExpandCurrentDirPath(path);
    if (FileExists(path) && m_Picture.Load(path))
        m_nPictureLoaded = 1;
}

// The order matters: the manager needs its window, bounds and edit mode before objects are loaded,
// and the window settings must be read before the scroll sizes, the final bounds and the default
// buttons are worked out from them.
void CVelmoraView::OnInitialUpdate()
{
    auto* doc = dynamic_cast<CVelmoraDoc*>(GetDocument());
    m_pPage = doc ? doc->GetPage() : nullptr;
    m_nIsMainPage = m_pPage && m_pPage->IsMainPage() ? 1 : 0;
    m_pObjManager = m_pPage ? &m_pPage->m_ObjManager : nullptr;

    if (m_pObjManager) {
        m_pObjManager->m_strProjectFolder = m_pPage->m_strProjectFolder;
        // These first bounds come from the page's own size fields; they are set again below with
        // the size read from the window record.
        GiveObjManagerWindow(m_pPage->m_nWidth, m_pPage->m_nHeight);
        m_pObjManager->m_bEditMode = true;
    }
    CopyGridSettings();
    // A page's objects are read once: a manager that holds objects keeps them (every loaded page holds
    // at least its tooltip area).
    if (m_pObjManager && m_pObjManager->m_pWnd && m_pObjManager->GetObjectCount() == 0 &&
        !m_pPage->m_Profile.GetPath().IsEmpty())
        m_pObjManager->LoadObjects(m_pPage->m_Profile);

    CScrollView::OnInitialUpdate();

    // Made once per view, so a repeated initial update does not register the window a second time.
    if (!m_pDropTarget) {
        m_pDropTarget = std::make_unique<COleDropTarget>();
        m_pDropTarget->Register(this);
    }

    ReadWindowSettings();
    if (!m_pPage) {
        SetScrollSizes(MM_TEXT, CSize(kUnboundScrollWidth, kUnboundScrollHeight));
    } else {
        LoadBackgroundPicture();
        m_rectPage = CRect(0, 0, m_nPageWidth, m_nPageHeight);
        if (!m_FrameBrush.GetSafeHandle())
            m_FrameBrush.CreateSolidBrush(kFrameColor);
        // The scroll area is 30 pixels larger than the page each way, so a 620 x 450 page scrolls
        // over 650 x 480.
        SetScrollSizes(MM_TEXT, CSize(m_nPageWidth + 30, m_nPageHeight + 30));
    }

    if (m_pObjManager) {
        GiveObjManagerWindow(m_nPageWidth, m_nPageHeight);
        m_pObjManager->m_Grid.m_rectBounds = m_pObjManager->m_rectBounds;
        CAppState& state = AppState();
        // The page's last used records become the shared ones, which NewButtonRecord falls back on
        // for a page that has none. An empty record leaves the shared one as it was.
        if (!m_pObjManager->m_strLastButtonRecord.IsEmpty())
            state.m_strLastButtonRecord = m_pObjManager->m_strLastButtonRecord;
        if (!m_pObjManager->m_strLastStaticRecord.IsEmpty())
            state.m_strLastStaticRecord = m_pObjManager->m_strLastStaticRecord;
        if (!m_pObjManager->m_strLastImageRecord.IsEmpty())
            state.m_strLastImageRecord = m_pObjManager->m_strLastImageRecord;
    }

    m_nDragOver = 0;
    DragAcceptFiles(TRUE);

    // The tooltip window is a child of this view and takes the final bounds, so it is made after
    // they are set. One that already exists is kept.
    if (m_pObjManager && m_pObjManager->m_pWnd && !m_pObjManager->m_TooltipWnd.GetSafeHwnd())
        m_pObjManager->m_TooltipWnd.Create(this, m_pObjManager->m_rectBounds);

    PostToMainFrame(ID_PALETTE_ON);

    if (m_pPage) {
        // A new page gets its buttons later through the posted command, whereas an existing page
        // without a button gets its exit button right here. Since that marks the project as
        // changed, merely opening such a page sets the unsaved-changes flag.
        if (m_pPage->m_bNewPage) {
            PostToMainFrame(ID_NEW_SUBPAGE_BUTTONS);
        } else {
            bool hasButton = false;
            for (int i = 0; i < m_pObjManager->GetObjectCount() && !hasButton; ++i)
                hasButton = dynamic_cast<CUIButton*>(m_pObjManager->GetObject(i)) != nullptr;
            if (!hasButton)
                CreateExitButton();
        }
    }

    // m_pStatusBar is left alone when the main window is no CMainFrame; ShowPositionText checks
    // the pointer before using it.
    if (auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
        m_pStatusBar = &frame->GetStatusBar();
    if (!m_nTimer)
        m_nTimer = SetTimer(kTooltipTimer, kTooltipInterval);
}

// Takes over grid, title, colour and picture after a change made elsewhere. Width and height are
// put back because m_rectPage, the scroll sizes and the manager's bounds were all derived from
// them in OnInitialUpdate.
void CVelmoraView::OnUpdate(CView*, LPARAM, CObject*)
{
    CopyGridSettings();
    const int width = m_nPageWidth;
    const int height = m_nPageHeight;
    ReadWindowSettings();
    // The size changes only by reopening the page.
    m_nPageWidth = width;
    m_nPageHeight = height;
    LoadBackgroundPicture();
    Invalidate(TRUE);
}

// Default buttons

CString CVelmoraView::NewButtonRecord() const
{
    // The template for a new button is the page's last button record, else the shared one, else
    // that of a freshly built button, so new buttons look like the one used last.
    CString record;
    if (m_pObjManager && !m_pObjManager->m_strLastButtonRecord.IsEmpty())
        record = m_pObjManager->m_strLastButtonRecord;
    else if (!AppState().m_strLastButtonRecord.IsEmpty())
        record = AppState().m_strLastButtonRecord;
    else
        CUIButton().WriteRecord(record);
    // The option and link of the copied button must not pass to the new one. A record with link
    // keys has them overwritten by an empty link; one without gets them appended, so that
    // CreateLinkButton finds keys to update.
    SetRecordString(record, CString(u"OPTION"), CString());
    CLink empty;
    if (FindRecordKey(record, CString(u"LINKTEXT")) >= 0) {
        empty.UpdateRecord(record);
    } else {
        CString link;
        empty.WriteRecord(link);
        record += link;
    }
    return record;
}

// Fills the neutral record with position and link before the manager makes the button from it;
// false means that the manager made none. It needs a manager, so it must not be called on an
// unbound view.
bool CVelmoraView::CreateLinkButton(const RECT& rect, UINT textId, UINT tooltipId, int function, const CString& docFile)
{
    CString record = NewButtonRecord();
    SetRecordRect(record, CString(u"POSITION"), rect);
    CLink link;
    link.SetTextAndTooltip(LoadString(textId), LoadString(tooltipId));
    link.SetFunction(function);
    link.m_strDocFile = docFile;
    link.UpdateRecord(record);
    return m_pObjManager->CreateButton(record) != nullptr;
}

void CVelmoraView::CreateExitButton()
{
    // Bottom right corner: a 620 x 450 page gives the rectangle 490, 400, 610, 430, which is the
    // default size of 120 x 30.
    const CRect rect(m_nPageWidth - 130, m_nPageHeight - 50, m_nPageWidth - 10, m_nPageHeight - 20);
    CreateLinkButton(rect, IDS_EXIT_TEXT, IDS_EXIT_TOOLTIP, LINK_EXIT, CString());
    AppState().SetModified();
}

void CVelmoraView::OnNewSubpageButtons()
{
    if (!m_pPage || !m_pPage->m_bNewPage)
        return;
    // Cleared before the object count is checked, so the page is treated as new just once, even if
    // it gets no buttons.
    m_pPage->m_bNewPage = false;
    // One object is what a page without content holds, its tooltip area; with any other count no
    // default buttons are added.
    if (m_pObjManager->GetObjectCount() != 1)
        return;
    // The buttons stack upwards from the bottom left with gaps of 10 pixels. At a height of 450,
    // Exit spans 410 to 440, Home 370 to 400 and Back 330 to 360.
    const int h = m_nPageHeight;
    const CString& startName = m_pPage->m_strMainPageName;
    const CString& callingName = m_pPage->m_strCallingPageName;
    CreateLinkButton(CRect(10, h - 40, 10 + kDefaultButtonWidth, h - 10), IDS_EXIT_TEXT, IDS_EXIT_TOOLTIP, LINK_EXIT,
                     CString());
    if (!startName.IsEmpty()) {
        CreateLinkButton(CRect(10, h - 80, 10 + kDefaultButtonWidth, h - 80 + kDefaultButtonHeight), IDS_HOME_TEXT,
                         IDS_HOME_TOOLTIP, LINK_SUBMENU, startName + ".MENU");
        // Without this comparison a page called from the start page would get a Back button with
        // the same target as Home.
        if (!callingName.IsEmpty() && callingName != startName)
            CreateLinkButton(CRect(10, h - 120, 10 + kDefaultButtonWidth, h - 120 + kDefaultButtonHeight),
                             IDS_BACK_TEXT, IDS_BACK_TOOLTIP, LINK_SUBMENU, callingName + ".MENU");
    }
    Invalidate(TRUE);
    AppState().SetModified();
}

void CVelmoraView::OnShowInstructions()
{
    // Once per view: the main frame's first showing posts the command too.
    if (m_bInstructionsShown || !m_pObjManager || m_pObjManager->GetObjectCount() > 1)
        return;
    // A refusal here does not set m_bInstructionsShown, so a later command asks again.
    if (!CInstructionDlg::ShouldShow())
        return;
    // Set before DoModal because the dialog runs its own message loop, in which a second posted
    // command could otherwise open the dialog again.
    m_bInstructionsShown = true;
    CInstructionDlg dialog(this);
    dialog.DoModal();
}

// Drawing

BOOL CVelmoraView::OnEraseBkgnd(CDC*)
{
    // No background is erased: OnDraw paints the whole area through a memory DC, and erasing
    // before it would cause flicker.
    return FALSE;
}

void CVelmoraView::OnDraw(CDC* target)
{
    Forget();
    CMemDC memDC(*target, this);
    CDC* dc = &memDC.GetDC();
    const int saved = dc->SaveDC();
    CRect client;
    GetClientRect(&client);
    // The margin colour has to cover all that can be visible, as nothing else erases it. With a
    // 620 x 450 page, a client area of 800 x 600 and no scrolling, 820 x 620 is filled; when
    // scrolled, the fill reaches at least the far edge of the client area.
    const int width = std::max(m_nPageWidth + 100, static_cast<int>(client.Width()) + 20);
    const int height = std::max(m_nPageHeight + 100, static_cast<int>(client.Height()) + 20);
    const CPoint scroll = GetScrollPosition();
    dc->FillSolidRect(CRect(0, 0, std::max(width, static_cast<int>(scroll.x + client.Width())),
                            std::max(height, static_cast<int>(scroll.y + client.Height()))),
                      kMarginColor);
    if (m_pPage) {
        dc->SetBkMode(TRANSPARENT);
        // Background, picture, frame and objects follow in this order because each is painted over
        // the one before.
        dc->FillSolidRect(&m_rectPage, m_crBackground);
        if (m_nPictureLoaded)
            m_Picture.Draw(m_rectPage, dc);
        CRect frame = m_rectPage;
        frame.InflateRect(1, 1);
        dc->FrameRect(&frame, &m_FrameBrush);
        m_pObjManager->Draw(dc);
    }
    dc->RestoreDC(saved);
    // The instructions wait for the first drawing, so that the page is on screen before the dialog
    // covers it. The flag keeps later repaints from posting the command again.
    if (m_pPage && !m_nDrawnOnce) {
        m_nDrawnOnce = 1;
        PostToMainFrame(ID_SHOW_INSTRUCTIONS);
    }
}

// IPageWindow

void CVelmoraView::InvalidatePageRect(const RECT& rect, bool erase)
{
    // The reverse of the mouse handlers' conversion: with the view scrolled down by 100, a page
    // rectangle starting at y = 150 is invalidated from y = 50.
    CRect client(rect);
    const CPoint scroll = GetScrollPosition();
    client.OffsetRect(-scroll.x, -scroll.y);
    InvalidateRect(&client, erase);
}

void CVelmoraView::InvalidatePage(bool erase)
{
    Invalidate(erase);
}

void CVelmoraView::UpdatePage()
{
    UpdateWindow();
}

void CVelmoraView::CapturePageMouse()
{
    SetCapture();
}

void CVelmoraView::ReleasePageMouse()
{
    // The check keeps the view from taking the capture away from another window.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CVelmoraView::SetPageCursor(LPCWSTR cursor)
{
    ::SetCursor(::LoadCursor(nullptr, cursor));
}

LRESULT CVelmoraView::SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Answers 0 while the view has no window.
    return GetSafeHwnd() ? SendMessage(message, wParam, lParam) : 0;
}

// Mouse

void CVelmoraView::OnLButtonDown(UINT flags, CPoint point)
{
    Forget();
    if (m_pObjManager) {
        // Windows reports the point relative to the client area, while the manager expects page
        // coordinates: y = 50 in a view scrolled down by 100 is y = 150 on the page.
        const CPoint scroll = GetScrollPosition();
        m_pObjManager->OnLButtonDown(flags, point.x + scroll.x, point.y + scroll.y);
        if (scroll != CPoint(0, 0)) {
            Invalidate(TRUE);
            UpdateWindow();
        }
    }
    CScrollView::OnLButtonDown(flags, point);
}

void CVelmoraView::OnLButtonUp(UINT flags, CPoint point)
{
    Forget();
    if (m_pObjManager) {
        const CPoint scroll = GetScrollPosition();
        m_pObjManager->OnLButtonUp(flags, point.x + scroll.x, point.y + scroll.y);
        if (scroll != CPoint(0, 0)) {
            Invalidate(TRUE);
            UpdateWindow();
        }
    }
    CScrollView::OnLButtonUp(flags, point);
}

void CVelmoraView::OnMouseMove(UINT flags, CPoint point)
{
    Forget();
    if (m_pObjManager) {
        // A selection frame left over from a drag across the view is removed at the first ordinary
        // mouse move.
        if (m_nDragOver) {
            m_pObjManager->HideSelectFrame();
            m_nDragOver = 0;
        }
        const CPoint scroll = GetScrollPosition();
        const CPoint document(point.x + scroll.x, point.y + scroll.y);
        m_pObjManager->OnMouseMove(flags, document.x, document.y);
        // Unlike the button handlers, this repaints a scrolled view only while the left button is
        // held, so plain hovering does not redraw everything.
        if (scroll != CPoint(0, 0) && (flags & MK_LBUTTON)) {
            Invalidate(TRUE);
            UpdateWindow();
        }
        ShowPositionText(document);
    }
    CScrollView::OnMouseMove(flags, point);
}

void CVelmoraView::ShowPositionText(const CPoint& point)
{
    // The caller has already checked the manager, which is used below without a test.
    if (!m_pStatusBar || !m_pStatusBar->GetSafeHwnd())
        return;
    CString text;
    if (CUIBasisObj* selected = m_pObjManager->GetSelectedObject()) {
        CRect rect = selected->m_SelectFrame.m_rectFrame;
        // The selection frame is taken to reach 5 pixels beyond the object on each side: a frame
        // of 5, 15, 135, 55 is reported as an object at x 10, y 20 with a width of 120 and a
        // height of 30.
        rect.DeflateRect(5, 5);
        text.Format(u"(x:%d y:%d) (Objekt x:%d y:%d Breite:%d Höhe:%d)", point.x, point.y, rect.left, rect.top,
                    rect.Width(), rect.Height());
    } else {
        text.Format(u"(x:%d y:%d)", point.x, point.y);
    }
    m_pStatusBar->SetPaneText(1, text);
}

// Window messages

void CVelmoraView::OnTooltipTimer()
{
    // The view sets a tooltip text when the mouse enters an object, and this timer polls for the
    // mouse having left. While a button is still hovered the text stays, and with no held text
    // there is nothing to clear.
    Forget();
    if (!m_pObjManager || m_strHeldTooltip.IsEmpty())
        return;
    if (m_pObjManager->FindTooltip() && !m_pObjManager->FindHoveredButton()) {
        m_strHeldTooltip.Empty();
        m_pObjManager->SetTooltipText(CString());
    }
}

void CVelmoraView::OnTimer(UINT_PTR id)
{
    if (id == kTooltipTimer)
        OnTooltipTimer();
    CScrollView::OnTimer(id);
}

void CVelmoraView::OnSize(UINT type, int cx, int cy)
{
    CScrollView::OnSize(type, cx, cy);
    // The margin fill depends on the client size, so the whole view is redrawn and not just the
    // newly exposed strip.
    Invalidate(TRUE);
}

void CVelmoraView::OnSetFocus(CWnd* oldWnd)
{
    CScrollView::OnSetFocus(oldWnd);
    // Done on each focus change, so the main window's title follows the page window being worked
    // in.
    CWnd* main = AfxGetMainWnd();
    CDocument* doc = GetDocument();
    if (!main || !doc)
        return;
    // The application name, the project's name and the page window's title.
    CString title = AfxGetApp() ? AfxGetApp()->m_pszAppName : CString();
    title += "  -  ";
    title += AppState().m_project.m_strName;
    title += "  -  ";
    title += doc->GetTitle();
    main->SetWindowText(title);
}

void CVelmoraView::OnDestroy()
{
    // Timer, drop target and page are given up while the window still exists, before the base
    // class handles the destruction.
    if (m_nTimer) {
        KillTimer(m_nTimer);
        m_nTimer = 0;
    }
    if (m_pDropTarget)
        m_pDropTarget->Revoke();
    ReleasePage();
    CScrollView::OnDestroy();
    // Tests the stored flag because ReleasePage has already set m_pPage to null.
    if (m_nIsMainPage)
        PostToMainFrame(ID_PALETTE_OFF);
}

void CVelmoraView::OnClose()
{
    ReleasePage();
    CScrollView::OnClose();
}

// Called from OnClose, OnDestroy and the destructor, so it must bear repetition: the first call
// nulls both pointers and later ones skip the block. Forget runs first so that the manager of a
// deleted page is not touched.
void CVelmoraView::ReleasePage()
{
    Forget();
    // A manager that has meanwhile been attached to another window is left alone; resetting it
    // would disturb that window.
    if (m_pObjManager && m_pObjManager->m_pWnd == this) {
        if (m_pObjManager->m_TooltipWnd.GetSafeHwnd())
            m_pObjManager->m_TooltipWnd.DestroyWindow();
        m_pObjManager->Reset();
    }
    m_pObjManager = nullptr;
    m_pPage = nullptr;
}

void CVelmoraView::ShowLimitText()
{
    if (!m_pObjManager || m_pObjManager->GetLimitText().IsEmpty())
        return;
    AfxMessageBox(m_pObjManager->GetLimitText(), MB_OK | MB_ICONINFORMATION);
    // Cleared once shown, so a second limit command without a new text stays silent.
    m_pObjManager->ClearLimitText();
}

void CVelmoraView::OnPrint()
{
    AfxMessageBox(LoadString(IDS_REPORT_NOT_AVAILABLE), MB_OK);
}

void CVelmoraView::SelectListbox(int id, UINT flags, const POINT& point)
{
    if (!m_pObjManager)
        return;
    // A list box belongs to its button, not to the page's object list: the click deselects the
    // others and reaches the list box as the manager's selection by id does for page objects.
    m_pObjManager->SelectObjectById(id, flags, point.x, point.y);
    // List boxes are reached through their buttons; the first one with a matching id takes the
    // click and ends the search.
    for (int i = 0; i < m_pObjManager->GetObjectCount(); ++i) {
        auto* button = dynamic_cast<CUIButton*>(m_pObjManager->GetObject(i));
        CUIListbox* listbox = button ? button->GetListbox() : nullptr;
        if (listbox && listbox->m_nID == id) {
            listbox->Enable(false);
            listbox->OnLButtonDown(flags, point.x, point.y);
            return;
        }
    }
}

LRESULT CVelmoraView::OnNotifyFromObject(WPARAM wParam, LPARAM lParam)
{
    const UIOBJ_NOTIFYBLOCK* block = FromLParam(lParam);
    // Must come before the range test below, because ids 4910 to 4919 lie outside 5000 to 5200 and
    // would be dropped there. A click from 4912 reaches SelectListbox, while one from 4950 is
    // answered with TRUE and has no effect.
    if (block && block->code == UIN_CHILDCLICK && block->idFrom >= kFirstListboxId && block->idFrom <= kLastListboxId) {
        SelectListbox(block->idFrom, block->nFlags, block->pt);
        return TRUE;
    }
    if (!block || block->idFrom < kFirstNotifyId || block->idFrom > kLastNotifyId)
        return TRUE;
    switch (block->code) {
    case UIN_CHILDCLICK:
        if (m_pObjManager)
            m_pObjManager->SelectObjectById(block->idFrom, block->nFlags, block->pt.x, block->pt.y);
        return TRUE;
    case UIN_POSCHANGED:
        // An object that was moved or resized counts as an unsaved change of the project.
        AppState().SetModified();
        return TRUE;
    case kIgnoredNotifyCode:
        return TRUE;
    default:
        // Codes not handled above go straight to the base class; calling this class's WindowProc
        // would lead back here without end.
        return CScrollView::WindowProc(WM_NOTIFY, wParam, lParam);
    }
}

LRESULT CVelmoraView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_UIOBJ_NOTIFY: {
        const UIOBJ_NOTIFYBLOCK* block = FromLParam(lParam);
        if (block && block->code == UIN_MOUSEENTER && m_pObjManager) {
            // The text is copied, so it outlasts the notification block, and the held copy tells
            // OnTooltipTimer that there is something to clear.
            m_strHeldTooltip = CString(block->pszText);
            m_pObjManager->SetTooltipText(m_strHeldTooltip);
        }
        return 0;
    }
    case WM_NOTIFY:
        return OnNotifyFromObject(wParam, lParam);
    default:
        return CScrollView::WindowProc(message, wParam, lParam);
    }
}
