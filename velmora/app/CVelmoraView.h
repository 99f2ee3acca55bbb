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
class CUIBasisObj;
class CUIButton;
class CUIListbox;
class CLink;
class COleDataObject;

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
// Editing commands of the page windows.
constexpr UINT ID_EDIT_OBJECT = 317;
constexpr UINT ID_DELETE_OBJECT = 350;
constexpr UINT ID_TOGGLE_POSLOCK = 32898;
constexpr UINT ID_UNDO_DELETE = 32829;
constexpr UINT ID_OBJECT_LIST = 32808;
constexpr UINT ID_RESTYLE_BUTTONS = 32814;
constexpr UINT ID_ALIGN_ROWS = 32815;
constexpr UINT ID_ALIGN_COLUMNS = 32817;
constexpr UINT ID_TAB_ORDER = 32819;
constexpr UINT ID_ACCESS_CONTROL = 32844;
constexpr UINT ID_TOOLTIP_AREA = 32893;
constexpr UINT IDS_EDIT_SELECTED = 1389;
constexpr UINT IDS_DELETE_SELECTED = 1390;
constexpr UINT IDS_LOCK_POSITION = 15010;
constexpr UINT IDS_UNLOCK_POSITION = 15011;
// Inserting objects: kinds 318 to 334 (the palette's ids), the menu's commands 32875 to 32891.
constexpr UINT ID_INSERT_OBJECT_FIRST = 318;
constexpr UINT ID_INSERT_BUTTON = 318;
constexpr UINT ID_INSERT_STATIC = 319;
constexpr UINT ID_INSERT_SUBMENU = 320;
constexpr UINT ID_INSERT_IMAGE = 321;
constexpr UINT ID_INSERT_TEXTVIEWER_LINK = 322;
constexpr UINT ID_INSERT_POPUPMENU = 323;
constexpr UINT ID_INSERT_LISTBOX = 324;
constexpr UINT ID_INSERT_GROUPBOX = 325;
constexpr UINT ID_INSERT_SLIDESHOW = 326;
constexpr UINT ID_INSERT_IMAGEVIEWER = 327;
constexpr UINT ID_INSERT_WEBLINK = 328;
constexpr UINT ID_INSERT_EMAIL = 329;
constexpr UINT ID_INSERT_MEDIA = 330;
constexpr UINT ID_INSERT_COPYAPP = 331;
constexpr UINT ID_INSERT_TEXTAREA = 332;
constexpr UINT ID_INSERT_ARCHIVE_LINK = 333;
constexpr UINT ID_INSERT_MESSAGEBOX = 334;
constexpr UINT ID_INSERT_OBJECT_LAST = 347;
constexpr UINT ID_MENU_INSERT_FIRST = 32875;
constexpr UINT ID_MENU_INSERT_LAST = 32891;
constexpr UINT ID_PAGE_DROP = 364;
constexpr UINT IDS_OPEN_FILE_TOOLTIP = 1317;
constexpr UINT IDS_PLAYER_COPY_FAILED = 1392;
constexpr UINT IDS_COPYAPP_COPY_FAILED = 1393;
constexpr UINT IDS_DROP_PATH_TOO_LONG = 1491; // an id of our own: none of the tables uses it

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

    // Inserting (CVelmoraViewInsert.cpp). CreatePageObject opens the kind's dialog with a prepared
    // record and creates the object on OK; kinds limited per page check the limit before any dialog
    // opens or any file is copied. The kind name is accepted and not used.
    void CreatePageObject(const RECT& rect, UINT kind, const CString& kindName);
    // The rectangle a kind gets from the menu or the palette's command: (0, 0, w, h).
    static CRect InsertRectForKind(UINT kind);
    // Keeps a dropped file and its point until command 364 (ID_PAGE_DROP) turns it into an object;
    // false for a path longer than MAX_PATH (after a message).
    bool KeepDroppedFile(const CString& path, const CPoint& point);
    void OnPageDrop();
    // Puts the link on the button under the point (re-linking it) or on a new button there; the
    // tooltip becomes "Open file." and an empty link text the file's title.
    bool PlaceLinkButton(CLink& link, int x, int y);
    // A palette text "<kind>;CommandID=<id>": the id when it lies in 318 to 347, else 0.
    static UINT ParsePaletteText(const CString& text, CString* kindName = nullptr);

    // Editing (CVelmoraViewEdit.cpp). An object's full record is its settings record followed by
    // "LISTBOX=" and its list box's record or "POPUPMENU=" and its popup menu's items text.
    static CString FullRecord(CUIBasisObj* object);
    void OnEditObject();
    void EditObject(CUIBasisObj* object);
    void OnDeleteObject();
    void OnUndoDelete();
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnTogglePosLock();
    void OnObjectList();
    void OnRestyleButtons();
    void OnAlign(bool rows);
    void OnTabOrder();
    void OnAccessControl();
    void OnTooltipArea();
    void OnAutoCreateButtons();
    void ShowContextMenu(CPoint screenPoint);
    bool CanUndo() const { return m_nUndoAvailable != 0 && !m_strUndoRecord.IsEmpty(); }
    const CString& GetUndoRecord() const { return m_strUndoRecord; }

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
    void OnRButtonUp(UINT flags, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;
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
    void SelectListbox(int id, UINT flags, const POINT& point);
    // The objects forget this window; the page's object manager is reset.
    void ReleasePage();
    // Whether the bound page is still a page of the menu document (closing a project clears the
    // document before the page windows close).
    bool IsPageAlive() const;
    // Drops the page and its object manager once the document no longer holds the page.
    void Forget();
    static void PostToMainFrame(UINT command);
    void AddEditCommands();
    void AddInsertCommands();
    // The new-button record with POSITION (x, y) and the new-button size (120 x 30 without one).
    CString NewButtonRecordAt(int x, int y) const;
    // Writes the link's keys into the record, creates the button and, when asked, selects it.
    bool CreateButtonFromRecord(CString& record, const CLink& link, bool select);
    // Both of the above: a new button at (x, y) with the link.
    bool CreateLinkButtonAt(int x, int y, const CLink& link, bool select);
    void PageChanged();
    // Command 364's branches by the dropped file's kind: archive, sound, picture, any other file.
    void DropFile(const CString& path, int x, int y);
    void DropArchive(const CString& path, int x, int y);
    void DropSound(const CString& path, int x, int y);
    void DropImage(const CString& path, int x, int y);
    void DropLinkFile(const CString& path, int x, int y);
    void DeleteSelected(bool keepUndo);
    bool EditButton(CUIButton& button);
    void KeepButtonBelowListbox(CUIButton& button, CUIListbox& listbox, CString& record);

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
