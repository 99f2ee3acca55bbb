// CMenuWnd: the menu window of the player. It shows one page of the menu at a time (its size, title,
// background colour or picture and its objects in run mode), hands the mouse to the page's objects and
// runs the link of the object the user clicks. The window shows the page's icon file as its icon. Submenu links change
// the page; Back (Escape) returns to the page shown before, and Escape on the start page ends the menu like the
// window's close box. The keyboard moves the focus through the buttons in their tab order (Tab, Shift+Tab) and Enter
// runs the focused button's link.
#pragma once

#include "CLinkRunner.h"

#include "velmora/model/CWndPageWindow.h"

#include "foundation/CPicture.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/Icon.h"

#include <functional>
#include <memory>
#include <vector>

class CMenuPage;
class CMessageManager;
class CPlayerProject;
class CUIButton;

class CMenuWnd : public CWnd, public ILinkHost {
public:
    CMenuWnd(CPlayerProject& project, CMessageManager& messages);
    ~CMenuWnd() override;

    // Creates the window for the start page and shows it; false when it cannot be created.
    BOOL CreateMenuWindow(bool show = true);

    // The page shown, none before the window is created.
    CMenuPage* GetCurrentPage() const { return m_pPage; }
    // Draws the page as the window shows it: background colour, background picture, objects.
    void DrawPage(CDC* dc);

    // ILinkHost
    bool OpenPage(const CString& name) override;
    void ExitMenu() override;
    void ShowImage(const CString& path, const CString& settings) override;
    void PlaySoundFile(const CString& path) override;

    // Back to the page shown before; false on the first page.
    bool GoBack();
    // The button that has the keyboard focus, none before Tab was pressed on the page.
    CUIButton* GetFocusButton() const;
    // Runs the link of the page object with the id (a click on it). A popup menu button opens its menu
    // below itself and runs the link of the item chosen; a list box button runs its link on the entry
    // chosen in its list.
    void RunObjectLink(int id);

    // Called once, right after the window has first painted its page.
    std::function<void()> m_OnFirstPaint;
    // Called when the menu has ended (Exit link, close box, Escape on the start page).
    std::function<void()> m_OnExit;
    // Called for sound links and the page's background sound; none: sounds are not played.
    std::function<void(const CString& path, bool repeat)> m_OnPlaySound;
    // Called for image viewer links; none: the picture goes to the desktop's viewer.
    std::function<void(const CString& path, const CString& settings)> m_OnShowImage;

    static constexpr UINT_PTR kTooltipTimer = 1;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnClose() override;

private:
    void ShowPage(CMenuPage* page);
    // The window's icon: the page's icon file, read from the menu archive or the disk.
    void ShowPageIcon(const CMenuPage& page);
    void RunPopupMenu(const CUIButton& button);
    // The button whose list box has the id, on the page shown.
    CUIButton* FindListboxButton(int listId) const;
    // The list windows of the page's list boxes are the page window's children: shown with the page.
    static void ShowListWindows(CMenuPage& page, bool show);
    void PreparePage(CMenuPage* page);
    void MoveFocus(int step);
    bool OnKey(UINT key, bool shift);

    CPlayerProject& m_project;
    CMessageManager& m_messages;
    CWndPageWindow m_PageWindow;
    CLinkRunner m_Runner;
    CMenuPage* m_pPage = nullptr;
    std::vector<CMenuPage*> m_History;
    CPicture m_Background;
    bool m_bBackgroundLoaded = false;
    CString m_strIconFile;
    HICON m_hIcon = nullptr;        // the page's own icon
    HICON m_hProgramIcon = nullptr; // the player's icon (its resources' group 128), made once
    CString m_strHeldTooltip;
    int m_nFocusButton = -1; // index into the tab order, -1: none
    bool m_bEnded = false;
    bool m_bPainted = false;
};
