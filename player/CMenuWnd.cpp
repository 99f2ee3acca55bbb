#include "CMenuWnd.h"

#include "CPlayerProject.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CMenuPage.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/CUITooltip.h"
#include "velmora/model/UIObjNotify.h"

#include "foundation/CByteBuffer2.h"
#include "foundation/IconFile.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CMenu.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/Screen.h"
#include "platform/ui/VirtualKeys.h"

namespace {

// The group of the player's own icon in its resources.
constexpr WORD kProgramIconGroup = 128;

// Posted to the window itself: run the link of the object id in wParam once the click is handled.
constexpr UINT WM_RUN_OBJECT_LINK = WM_APP + 1;
// Posted by the first paint: work on first paint runs after it (docs/ARCHITECTURE.md, Dialogs).
constexpr UINT WM_FIRST_PAINT = WM_APP + 2;
constexpr UINT kTooltipInterval = 1500;
// Command ids of a button's popup menu: the first one for item 0.
constexpr UINT kFirstPopupItemId = 1;

DWORD WindowStyle(const CMenuPage& page)
{
    return page.m_bFrameless ? WS_POPUP : WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
}

} // namespace

CMenuWnd::CMenuWnd(CPlayerProject& project, CMessageManager& messages)
    : m_project(project), m_messages(messages), m_PageWindow(this),
      m_Runner(*this, messages, project.GetProjectFolder())
{
}

CMenuWnd::~CMenuWnd()
{
    if (GetSafeHwnd())
        DestroyWindow();
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    if (m_hProgramIcon)
        DestroyIcon(m_hProgramIcon);
    // The pages outlive the window: their objects forget it.
    auto forget = [this](CMenuPage* page) {
        if (!page || page->m_ObjManager.m_pWnd != &m_PageWindow)
            return;
        CObjManager& objects = page->m_ObjManager;
        for (int i = 0; i < objects.GetObjectCount(); ++i)
            objects.GetObject(i)->m_pWnd = nullptr;
        objects.m_pWnd = nullptr;
    };
    CMenuDoc& doc = m_project.GetDoc();
    forget(doc.GetMainPage());
    for (int i = 0; i < CMenuDoc::MAX_SUBMENUS; ++i)
        forget(doc.m_SubmenuManager.GetSlot(i).m_pPage.get());
}

BOOL CMenuWnd::CreateMenuWindow(bool show)
{
    CMenuPage* start = m_project.GetStartPage();
    if (!start)
        return FALSE;
    // The window's client area is the page; it opens in the middle of the screen.
    const CRect screen = zumo::ScreenRect();
    const int x = screen.left + std::max(0, (screen.Width() - start->m_nWidth) / 2);
    const int y = screen.top + std::max(0, (screen.Height() - start->m_nHeight) / 2);
    if (!Create(CString(), start->m_strTitle, WindowStyle(*start),
                CRect(x, y, x + start->m_nWidth, y + start->m_nHeight), nullptr, 0))
        return FALSE;
    ShowPage(start);
    SetTimer(kTooltipTimer, kTooltipInterval);
    if (show) {
        ShowWindow(SW_SHOWNORMAL);
        SetFocus();
    }
    if (start->m_bBgSound && !start->m_strBgSoundFile.IsEmpty() && m_OnPlaySound)
        m_OnPlaySound(start->m_strBgSoundFile, start->m_bBgSoundRepeat);
    return TRUE;
}

void CMenuWnd::PreparePage(CMenuPage* page)
{
    CObjManager& objects = page->m_ObjManager;
    if (objects.m_bObjectsLoaded)
        return;
    objects.m_pWnd = &m_PageWindow;
    objects.m_bEditMode = false;
    objects.m_rectBounds = CRect(0, 0, page->m_nWidth, page->m_nHeight);
    objects.m_Grid.m_rectBounds = objects.m_rectBounds;
    objects.m_strProjectFolder = m_project.GetProjectFolder();
    objects.LoadObjects(page->m_Profile);
}

void CMenuWnd::ShowPage(CMenuPage* page)
{
    if (m_pPage == page)
        return;
    if (m_pPage) {
        // The page left behind keeps no hover, press or focus look, and its lists are hidden with it.
        ShowListWindows(*m_pPage, false);
        CObjManager& objects = m_pPage->m_ObjManager;
        for (int i = 0; i < objects.GetObjectCount(); ++i) {
            if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i))) {
                button->m_dwStyle &= ~(UIOBJ_STYLE_HOVER | UIOBJ_STYLE_PRESSED);
                button->m_bHoverShown = button->m_bPressedShown = false;
            }
        }
    }
    PreparePage(page);
    ShowListWindows(*page, true);
    m_pPage = page;
    m_nFocusButton = -1;
    m_strHeldTooltip.Empty();
    m_bBackgroundLoaded = page->m_bBgImage && !page->m_strBgImageFile.IsEmpty() &&
                          m_project.LoadPicture(page->m_strBgImageFile, m_Background);
    SetWindowText(page->m_strTitle);
    ShowPageIcon(*page);
    RECT client;
    GetClientRect(&client);
    if (client.right != page->m_nWidth || client.bottom != page->m_nHeight) {
        RECT frame;
        GetWindowRect(&frame);
        MoveWindow(frame.left, frame.top, page->m_nWidth, page->m_nHeight);
    }
    Invalidate(FALSE);
}

void CMenuWnd::ShowPageIcon(const CMenuPage& page)
{
    if (page.m_strIconFile == m_strIconFile && (m_hIcon || page.m_strIconFile.IsEmpty()))
        return;
    m_strIconFile = page.m_strIconFile;
    HICON icon = nullptr;
    CByteBuffer2 bytes;
    // An icon file that cannot be read leaves the window with the program's own icon.
    if (!m_strIconFile.IsEmpty() && LoadPageFile(bytes, m_strIconFile))
        icon = CreateIconFromFileData(bytes.GetData(), bytes.GetSize());
    if (!icon && !m_hProgramIcon) {
        // The icon the compile run put into the player's resources, when it holds one.
        const std::vector<BYTE> own = LoadIconFileFromResources(nullptr, kProgramIconGroup);
        if (!own.empty())
            m_hProgramIcon = CreateIconFromFileData(own.data(), static_cast<DWORD>(own.size()));
    }
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon ? icon : m_hProgramIcon));
    if (m_hIcon)
        DestroyIcon(m_hIcon);
    m_hIcon = icon;
}

void CMenuWnd::DrawPage(CDC* dc)
{
    if (!m_pPage)
        return;
    const int saved = dc->SaveDC();
    dc->SetBkMode(TRANSPARENT);
    const CRect page(0, 0, m_pPage->m_nWidth, m_pPage->m_nHeight);
    dc->FillSolidRect(&page, m_pPage->m_crBgColor);
    if (m_bBackgroundLoaded)
        m_Background.Draw(page, dc);
    m_pPage->m_ObjManager.Draw(dc);
    dc->RestoreDC(saved);
}

void CMenuWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawPage(&dc);
    if (!m_bPainted && m_pPage) {
        m_bPainted = true;
        PostMessage(WM_FIRST_PAINT);
    }
}

BOOL CMenuWnd::OnEraseBkgnd(CDC*)
{
    return TRUE; // the page paints all of its area
}

void CMenuWnd::OnLButtonDown(UINT flags, CPoint point)
{
    if (!m_pPage)
        return;
    SetCapture();
    m_pPage->m_ObjManager.OnLButtonDown(flags, point.x, point.y);
}

void CMenuWnd::OnLButtonUp(UINT flags, CPoint point)
{
    if (GetCapture() == this)
        ReleaseCapture();
    if (m_pPage)
        m_pPage->m_ObjManager.OnLButtonUp(flags, point.x, point.y);
}

void CMenuWnd::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pPage)
        m_pPage->m_ObjManager.OnMouseMove(flags, point.x, point.y);
}

void CMenuWnd::OnTimer(UINT_PTR id)
{
    if (id == kTooltipTimer && m_pPage && !m_strHeldTooltip.IsEmpty()) {
        CObjManager& objects = m_pPage->m_ObjManager;
        if (objects.FindTooltip() && !objects.FindHoveredButton()) {
            m_strHeldTooltip.Empty();
            objects.SetTooltipText(CString());
        }
    }
}

void CMenuWnd::OnClose()
{
    ExitMenu();
}

LRESULT CMenuWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        // A click on an object: its link runs after the mouse message is handled.
        if (lParam == 0 && m_pPage && m_pPage->m_ObjManager.FindById(static_cast<int>(LOWORD(wParam)))) {
            PostMessage(WM_RUN_OBJECT_LINK, LOWORD(wParam), 0);
            return 0;
        }
        // A double click on an entry of a list box runs its button's link on that entry.
        if (lParam != 0 && HIWORD(wParam) == LBN_DBLCLK) {
            if (CUIButton* button = FindListboxButton(static_cast<int>(LOWORD(wParam))))
                PostMessage(WM_RUN_OBJECT_LINK, static_cast<WPARAM>(button->m_nID), 0);
            return 0;
        }
        break;
    case WM_RUN_OBJECT_LINK:
        RunObjectLink(static_cast<int>(wParam));
        return 0;
    case WM_FIRST_PAINT:
        if (m_OnFirstPaint)
            m_OnFirstPaint();
        return 0;
    case WM_UIOBJ_NOTIFY: {
        const UIOBJ_NOTIFYBLOCK* block = FromLParam(lParam);
        if (block && block->code == UIN_MOUSEENTER && m_pPage) {
            m_strHeldTooltip = CString(block->pszText);
            m_pPage->m_ObjManager.SetTooltipText(m_strHeldTooltip);
        }
        return 0;
    }
    case WM_KEYDOWN:
        if (OnKey(static_cast<UINT>(wParam), (GetKeyState(VK_SHIFT) & 0x8000) != 0))
            return 0;
        break;
    default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CMenuWnd::RunObjectLink(int id)
{
    if (!m_pPage || m_bEnded)
        return;
    auto* button = dynamic_cast<CUIButton*>(m_pPage->m_ObjManager.FindById(id));
    if (!button)
        return;
    // A list box button opens the entry chosen in its list.
    if (button->HasListbox()) {
        CUIListbox* list = button->GetListbox();
        CListBox* window = list ? list->GetListWindow() : nullptr;
        CString name;
        if (window && window->GetCurSel() >= 0 && window->GetText(window->GetCurSel(), name) > 0)
            m_Runner.RunWithListEntry(list->m_Link, m_Runner.ExpandPlaceholders(list->m_strFolder) + "\\" + name);
        return;
    }
    if (button->HasPopupMenu()) {
        RunPopupMenu(*button);
        return;
    }
    m_Runner.Run(button->m_Link);
}

CUIButton* CMenuWnd::FindListboxButton(int listId) const
{
    if (!m_pPage)
        return nullptr;
    const CObjManager& objects = m_pPage->m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i)
        if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i));
            button && button->GetListbox() && button->GetListbox()->m_nID == listId)
            return button;
    return nullptr;
}

void CMenuWnd::ShowListWindows(CMenuPage& page, bool show)
{
    const CObjManager& objects = page.m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i)
        if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i)); button && button->GetListbox())
            if (CListBox* window = button->GetListbox()->GetListWindow(); window && window->GetSafeHwnd())
                window->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CMenuWnd::RunPopupMenu(const CUIButton& button)
{
    const CUIPopupMenu* items = button.GetPopupMenu();
    if (!items || !items->HasItems())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    // Items without a text (gaps of a hand-edited page) are left out.
    for (int i = 0; i < CUIPopupMenu::MAX_ITEMS; ++i)
        if (!items->GetItem(i).strText.IsEmpty())
            menu.AppendMenu(MF_STRING, kFirstPopupItemId + static_cast<UINT>(i), items->GetItem(i).strText);
    if (menu.GetMenuItemCount() == 0)
        return;
    // The menu opens below the button, at its left edge.
    CPoint corner(button.m_rect.left, button.m_rect.bottom);
    ClientToScreen(&corner);
    const UINT chosen = static_cast<UINT>(menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, corner.x, corner.y, this));
    if (chosen >= kFirstPopupItemId && chosen < kFirstPopupItemId + CUIPopupMenu::MAX_ITEMS)
        m_Runner.Run(items->GetItem(static_cast<int>(chosen - kFirstPopupItemId)).link);
}

// Keyboard

CUIButton* CMenuWnd::GetFocusButton() const
{
    if (!m_pPage || m_nFocusButton < 0)
        return nullptr;
    int index = 0;
    const CObjManager& objects = m_pPage->m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i) {
        if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i)); button && button->m_bEnabled) {
            if (index++ == m_nFocusButton)
                return button;
        }
    }
    return nullptr;
}

void CMenuWnd::MoveFocus(int step)
{
    if (!m_pPage)
        return;
    std::vector<CUIButton*> buttons;
    const CObjManager& objects = m_pPage->m_ObjManager;
    for (int i = 0; i < objects.GetObjectCount(); ++i)
        if (auto* button = dynamic_cast<CUIButton*>(objects.GetObject(i)); button && button->m_bEnabled)
            buttons.push_back(button);
    if (buttons.empty())
        return;
    const int count = static_cast<int>(buttons.size());
    if (CUIButton* old = GetFocusButton()) {
        old->m_dwStyle &= ~UIOBJ_STYLE_HOVER;
        old->m_bHoverShown = false;
        old->InvalidateArea();
    }
    m_nFocusButton = m_nFocusButton < 0 ? (step > 0 ? 0 : count - 1) : (m_nFocusButton + step + count) % count;
    // The focused button shows its hover look and its tooltip.
    CUIButton* focus = buttons[static_cast<std::size_t>(m_nFocusButton)];
    focus->m_dwStyle |= UIOBJ_STYLE_HOVER;
    focus->m_bHoverShown = true;
    focus->InvalidateArea();
    m_strHeldTooltip = focus->m_Link.m_strTooltip;
    m_pPage->m_ObjManager.SetTooltipText(m_strHeldTooltip);
}

bool CMenuWnd::OnKey(UINT key, bool shift)
{
    switch (key) {
    case VK_TAB:
        MoveFocus(shift ? -1 : 1);
        return true;
    case VK_RETURN:
    case VK_SPACE:
        if (CUIButton* button = GetFocusButton())
            PostMessage(WM_RUN_OBJECT_LINK, static_cast<WPARAM>(button->m_nID), 0);
        return true;
    case VK_ESCAPE:
        if (!GoBack())
            ExitMenu();
        return true;
    default:
        return false;
    }
}

// Link host

bool CMenuWnd::OpenPage(const CString& name)
{
    CMenuPage* page = m_project.GetPage(name);
    if (!page)
        return false;
    if (page != m_pPage) {
        if (m_pPage)
            m_History.push_back(m_pPage);
        ShowPage(page);
    }
    return true;
}

bool CMenuWnd::GoBack()
{
    if (m_History.empty())
        return false;
    CMenuPage* page = m_History.back();
    m_History.pop_back();
    ShowPage(page);
    return true;
}

void CMenuWnd::ExitMenu()
{
    if (m_bEnded)
        return;
    m_bEnded = true;
    KillTimer(kTooltipTimer);
    CLinkRunner::CloseViewers();
    ShowWindow(SW_HIDE);
    if (m_OnExit)
        m_OnExit();
}

void CMenuWnd::ShowImage(const CString& path, const CString& settings)
{
    if (m_OnShowImage) {
        m_OnShowImage(path, settings);
        return;
    }
    ShellExecuteW(nullptr, CString("open"), path, CString(), CString(), SW_SHOWNORMAL);
}

void CMenuWnd::PlaySoundFile(const CString& path)
{
    if (m_OnPlaySound)
        m_OnPlaySound(path, false);
}
