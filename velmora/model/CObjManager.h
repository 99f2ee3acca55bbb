// CObjManager: the objects of one menu page. It creates them from settings records with ids from its
// CIDManager and within the per-page limits, re-applies edited records, removes and pastes objects,
// writes and reads their sections of the page file, and hands the page window's mouse input and
// painting on to them (selection, drag frame, alignment, tab order).
//
// Object sections: IMAGE-%03d, BUTTON-%03d, TEXT-%03d, GROUPBOX-%03d, TEXTAREA-%03d (numbered from 000
// on every save) and TOOLTIP. A button section holds its link nested as LINK, a popup menu as the keys
// Item-%02d and a list box as the record LISTBOX.
#pragma once

#include "CAccessControl.h"
#include "CGrid.h"
#include "CIDManager.h"
#include "CSelectFrame.h"

#include "foundation/CZUMO_TooltipWnd.h"
#include "platform/core/CObject.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/Collections.h"

class CDC;
class CProfile;
class CUIBasisObj;
class CUIButton;
class CUIGroupBox;
class CUIImage;
class CUIListbox;
class CUIPopupMenu;
class CUIStatic;
class CUITextViewer;
class CUITooltip;
class IPageWindow;

// The command the editor view sets as limit command: it shows the pending limit text.
constexpr UINT ID_OBJECT_LIMIT = 380;

class CObjManager : public CObject {
public:
    static constexpr int MAX_BUTTONS = 100;
    static constexpr int MAX_ITEMS = 100;
    static constexpr int MAX_LISTBOXES = 10;
    static constexpr int MAX_TEXTAREAS = 10;
    static constexpr int MAX_POPUPMENUS = 10;
    static constexpr int MAX_TAB_ORDER = 100;

    CObjManager();
    ~CObjManager() override;
    CObjManager(const CObjManager&) = delete;
    CObjManager& operator=(const CObjManager&) = delete;

    // Limits: false below the limit. At the limit true; in edit mode the limit text is formatted and
    // the limit command (when set) sent to the page window.
    bool CheckButtonLimit();
    bool CheckItemLimit();
    bool CheckListboxLimit();
    bool CheckTextAreaLimit();
    bool CheckPopupMenuLimit();

    // Allocation: the limit check, a new object with the first free id of its table, its count raised.
    CUIButton* NewButton();
    CUIStatic* NewStatic();
    CUIImage* NewImage();
    CUIGroupBox* NewGroupBox();
    CUITooltip* NewTooltip();
    CUITextViewer* NewTextViewer();
    CUIListbox* NewListbox();
    CUIPopupMenu* CreatePopupMenu();

    // Creators from a record; none when a limit or a full id table refuses the object.
    CUIButton* CreateButton(const CString& record);
    CUIStatic* CreateStatic(const CString& record);
    CUIImage* CreateImage(const CString& record);
    CUIGroupBox* CreateGroupBox(const CString& record);
    CUITooltip* CreateTooltip(const CString& record);
    CUITextViewer* CreateTextViewer(const CString& record);
    CUIButton* CreatePopupMenuButton(const CString& buttonRecord, const CString& itemsText);
    // The button goes below the list box; returns the list box.
    CUIListbox* CreateListboxButton(const CString& listRecord, const CString& buttonRecord);
    // A button with the popup menu ("POPUPMENU=" items text) or list box ("LISTBOX=" record) its
    // record carries; a missing or refused attachment removes the button again.
    CUIButton* CreateButtonWithAttachments(const CString& record);

    // Updaters: the object takes the record (POSITION snapped), is deselected and repainted.
    void UpdateButton(CUIButton* button, const CString& record);
    void UpdateStatic(CUIStatic* object, const CString& record);
    void UpdateImage(CUIImage* object, const CString& record);
    void UpdateTextViewer(CUITextViewer* object, const CString& record);
    void UpdateObject(CUIBasisObj* object, const CString& record);
    void UpdatePopupMenu(CUIButton* button, const CString& itemsText);
    void UpdateObjectText(CUIBasisObj* object, const CString& record);
    // Every button takes the style of the record.
    void ApplyButtonStyle(const CString& record);

    // Removal by kind; each deselects and hides the drag frame.
    void DeleteObject(CUIBasisObj* object);
    void RemoveObject(CUIBasisObj* object);
    void RemoveButton(CUIButton* button);
    void RemoveImageOrTextArea(CUIBasisObj* object);
    void RemoveTooltip(CUIBasisObj* object);
    void DeleteAllObjects();
    void Reset();

    // The last object with the id.
    CUIBasisObj* FindById(int id) const;
    CUITooltip* FindTooltip();

    // Page file.
    // The objects' sections: images, buttons, static texts, group boxes, text areas, then the first
    // tooltip area; each kind numbered from 000 in the order of the objects. False when a write failed
    // (the others are still made).
    bool SaveObjects(CProfile& profile) const;
    bool SaveButtons(CProfile& profile) const;
    // Images, group boxes, static texts, buttons, text areas, the tooltip area, then [ACCESS].
    void LoadObjects(CProfile& profile);
    void LoadImages(CProfile& profile);
    void LoadGroupBoxes(CProfile& profile);
    void LoadStatics(CProfile& profile);
    void LoadButtons(CProfile& profile);
    void LoadTextViewers(CProfile& profile);
    // Every loaded page has one tooltip area: a missing section gives a disabled one.
    void LoadTooltip(CProfile& profile);
    // The record of a button section: its keys, LINK and (for a list box) LISTBOX.
    // `record` is working room: emptied and filled with the button's record.
    bool WriteButtonSection(CProfile& profile, const CString& section, CUIButton* button, CString& record) const;
    void ReadButtonSection(CProfile& profile, const CString& section);
    // The project folder becomes "%CURRENTDIR%" (without regard to case), and back.
    CString ToPlaceholderPath(const CString& text) const;
    CString FromPlaceholderPath(const CString& text) const;

    // Paste (at the page's bottom-left corner) or restore a full object record.
    void PasteObject(const CString& record, bool placeAtCorner);
    void SetTooltipText(const CString& text);

    // Selection and lookup.
    CUIBasisObj* GetSelectedObject();
    int HitTest(const POINT& pt) const;
    void DeselectAll();
    void EnableAll();
    CUIButton* FindHoveredButton() const;
    void SelectObjectById(int id, UINT flags, int x, int y);

    // Mouse and painting of the page window.
    void OnLButtonDown(UINT flags, int x, int y);
    void OnMouseMove(UINT flags, int x, int y);
    void OnLButtonUp(UINT flags, int x, int y);
    void Draw(CDC* pDC);

    // The frame of a new object dragged over the page.
    void ShowDragFrame(const POINT& pt);
    void StartDragFrame(const POINT& pt);
    void SetDragFrame(const RECT& rect);
    CRect EndDragFrame(const POINT& pt);
    void HideSelectFrame();

    // Layout and tab order.
    void AlignButtonsHorizontally(int startX, int startY, int width, int height, int gapX, int gapY);
    void AlignButtonsVertically(int startX, int startY, int width, int height, int gapX, int gapY);
    void NumberButtons();
    void ShowTabNumbers(bool on);
    void TabOrderClick(const POINT& pt);
    void EndTabOrderMode();

    // Every object's record with CTRLID, each followed by a tab.
    CString GetObjectListText() const;

    int GetObjectCount() const { return m_Objects.GetSize(); }
    CUIBasisObj* GetObject(int index) const { return m_Objects[index]; }
    const CString& GetLimitText() const { return m_strLimitText; }
    void ClearLimitText() { m_strLimitText.Empty(); }

    IPageWindow* m_pWnd = nullptr; // not owned
    UINT m_nLimitCommandId = 0;
    CSelectFrame m_DragFrame;
    CZUMO_TooltipWnd m_TooltipWnd;
    CUITooltip* m_pTooltip = nullptr; // not owned: one of the objects
    CString m_strLastButtonRecord;
    CString m_strLastStaticRecord;
    CString m_strLastImageRecord;
    CString m_strLastGroupBoxRecord;
    CString m_strProjectFolder;
    int m_nButtonCount = 0;
    int m_nItemCount = 0;
    int m_nListboxCount = 0;
    int m_nPopupMenuCount = 0;
    int m_nTextAreaCount = 0;
    CString m_strLimitText;
    CAccessControl m_AccessControl;
    CArray<CUIBasisObj*> m_Objects; // owned
    CIDManager m_IDManager;
    CRect m_rectBounds;
    CUIButton* m_TabOrder[MAX_TAB_ORDER] = {};
    int m_nNextTabPlace = 0;
    bool m_bTabOrderMode = false;
    int m_nSelected = -1;
    bool m_bEditMode = false;
    CGrid m_Grid;
    // The page's objects are in memory (read, or the page is new); a page saved without them keeps the
    // objects of its file. Cleared by Reset, set by LoadObjects.
    bool m_bObjectsLoaded = false;

private:
    bool CheckLimit(int count, int limit, UINT stringId);
    CRect SnappedPosition(const CString& record, const RECT& defaultRect) const;
    void Append(CUIBasisObj* object);
    // Takes the object out of the array (and the tab-order list); true when it was there.
    bool Detach(CUIBasisObj* object);
    void DeleteButton(CUIButton* button);
    void AfterRemoval();
    void Deselected(CUIBasisObj* object);
    void AttachListbox(CUIButton* button, CUIListbox* listbox, const CString& record);
    // The numbers of the sections "<prefix>nnn" the page file holds, in increasing order.
    static CArray<int> NumberedSections(CProfile& profile, const CString& prefix);
    template <class Create>
    void LoadNumbered(CProfile& profile, const char* prefix, const CString& keyList, const char* presenceKey,
                      bool objectMarksPresence, Create create);
    // test(i) tells whether m_Objects[i] is saved.
    // The sections of the objects that pass `test`, numbered in their order; `record` is the room
    // each object's record is built in (emptied before each).
    template <class Test> bool SaveNumbered(CProfile& profile, const char* prefix, Test test, CString& record) const;
    template <class Test> bool SaveButtonsWhere(CProfile& profile, Test test, CString& record) const;
    int ButtonCountInArray() const;
};
