// CVelmoraView: the editor of one menu page. It paints the page as the produced menu shows it (a grey
// margin, the background colour or picture, a navy frame, the page objects), gives the page's object
// manager its window, bounds, grid and edit mode, and hands it the mouse.
//
// Rules callers rely on:
// - Set-up (OnInitialUpdate) loads the page's objects once per page window; an unbound document shows
//   a grey area of 840 x 650 scroll size and nothing else.
// - The page's objects use document coordinates: mouse points are moved by the scroll position before
//   they reach the object manager, and the rectangles the objects invalidate are moved back.
// - A page without any button gets the default Exit button at set-up; a new submenu page gets Exit,
//   Home and Back from command 348 (ID_NEW_SUBPAGE_BUTTONS). Both set the unsaved-changes flag.
// - The instructions (command 352) are shown from a posted command after the first paint, never from
//   the paint itself, and only while the page holds at most one object.
// - Closing or destroying the window resets the page's object manager (its objects are deleted; the page
//   file still holds what was saved), so no object keeps a pointer to a window that is gone. A page
//   that the menu document no longer holds is never touched again.
#pragma once

#include "velmora/model/IPageWindow.h"

#include "foundation/CPicture.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CScrollView.h"

#include <memory>

class CMenuPage;
class CObjManager;
class COleDropTarget;
class CMFCStatusBar;

// Commands and texts of the page windows.
constexpr UINT ID_NEW_SUBPAGE_BUTTONS = 348;
constexpr UINT ID_FILE_PRINT = 57607;
constexpr UINT IDS_REPORT_NOT_AVAILABLE = 1388;
constexpr UINT IDS_EXIT_TEXT = 1394;
constexpr UINT IDS_EXIT_TOOLTIP = 1395;
constexpr UINT IDS_HOME_TEXT = 1396;
constexpr UINT IDS_HOME_TOOLTIP = 1397;
constexpr UINT IDS_BACK_TEXT = 1398;
constexpr UINT IDS_BACK_TOOLTIP = 1399;

class CVelmoraView : public CScrollView, public IPageWindow {
    DECLARE_DYNCREATE(CVelmoraView)
public:
    CVelmoraView();
    ~CVelmoraView() override;

    static constexpr UINT_PTR kTooltipTimer = 1;
    static constexpr UINT kTooltipInterval = 1500;
    static constexpr COLORREF kMarginColor = RGB(224, 224, 224);
    static constexpr COLORREF kFrameColor = RGB(0, 0, 128);

    void OnInitialUpdate() override;
    // The page's window settings changed: grid, title and background are read again and the window is
    // repainted; the page size stays.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    CMenuPage* GetPage() const { return m_pPage; }
    CObjManager* GetObjManager() const { return m_pObjManager; }
    const CRect& GetPageRect() const { return m_rectPage; }
    const CString& GetTitle() const { return m_strTitle; }
    bool IsPictureLoaded() const { return m_nPictureLoaded != 0; }
    const CString& GetHeldTooltip() const { return m_strHeldTooltip; }

    // The record of a new button: the page's button template, else the program's, else a fresh
    // button's defaults; OPTION emptied and the link reset to an empty UNDEF link.
    CString NewButtonRecord() const;
    // Command 352: the instructions dialog, at most once per view, when the page holds at most one
    // object and the author has not switched it off.
    void OnShowInstructions();
    // Command 348: Exit, Home and Back on a new submenu page that holds nothing but its tooltip area.
    void OnNewSubpageButtons();
    // Timer 1: the tooltip area shows its own text again once no button is hovered.
    void OnTooltipTimer();

    // IPageWindow: the objects' document rectangles are moved by the scroll position.
    void InvalidatePageRect(const RECT& rect, bool erase) override;
    void InvalidatePage(bool erase) override;
    void UpdatePage() override;
    void CapturePageMouse() override;
    void ReleasePageMouse() override;
    void SetPageCursor(LPCWSTR cursor) override;
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsPageEditMode() const override { return true; }
    CWnd* GetPageWnd() const override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnDraw(CDC* dc) override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnTimer(UINT_PTR id) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnDestroy() override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void CopyGridSettings();
    void ReadWindowSettings();
    void LoadBackgroundPicture();
    void GiveObjManagerWindow(int width, int height);
    // A button of the new-button record at the rectangle with the link's text, tooltip and function.
    bool CreateLinkButton(const RECT& rect, UINT textId, UINT tooltipId, int function, const CString& docFile);
    void CreateExitButton();
    void ShowPositionText(const CPoint& point);
    void ShowLimitText();
    void OnPrint();
    LRESULT OnNotifyFromObject(WPARAM wParam, LPARAM lParam);
    // The objects forget this window; the page's object manager is reset.
    void ReleasePage();
    // Whether the bound page is still a page of the menu document (closing a project clears the
    // document before the page windows close).
    bool IsPageAlive() const;
    // Drops the page and its object manager once the document no longer holds the page.
    void Forget();
    static void PostToMainFrame(UINT command);

    std::unique_ptr<COleDropTarget> m_pDropTarget;
    CMenuPage* m_pPage = nullptr; // not owned
    int m_nIsMainPage = 0;
    int m_nDrawnOnce = 0;
    bool m_bInstructionsShown = false;
    int m_nPageWidth = 620;
    int m_nPageHeight = 450;
    CString m_strTitle;
    COLORREF m_crBackground = RGB(192, 192, 192);
    bool m_bBgImage = false;
    CString m_strBgImageFile;
    CRect m_rectPage;
    CBrush m_FrameBrush;
    CPicture m_Picture;
    int m_nPictureLoaded = 0;
    int m_nSnap = 0;
    int m_nShowGrid = 0;
    int m_nGridStep = 10;
    CObjManager* m_pObjManager = nullptr; // not owned: the page's
    int m_nDragOver = 0;
    CString m_strDroppedFile;
    int m_nDropX = 0;
    int m_nDropY = 0;
    int m_nUndoAvailable = 0;
    CString m_strUndoRecord;
    CMFCStatusBar* m_pStatusBar = nullptr; // not owned: the main frame's
    CString m_strHeldTooltip;
    UINT_PTR m_nTimer = 0;
};

// Registers the page windows' texts in German and English; idempotent.
void RegisterViewStrings();
