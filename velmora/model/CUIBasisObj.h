// CUIBasisObj: the base of every page object. It knows its rectangle in the page window, paints into a
// device context the window hands it, and takes the window's mouse input through its object manager.
#pragma once

#include "CSelectFrame.h"
#include "foundation/OptionList.h"
#include "platform/core/CObject.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"

class CDC;
class CGrid;
class IPageWindow;
class RecordWriter;

// Style flags.
constexpr DWORD UIOBJ_STYLE_SELECTED = 0x04;
constexpr DWORD UIOBJ_STYLE_HOVER = 0x08;
constexpr DWORD UIOBJ_STYLE_PRESSED = 0x10;
constexpr DWORD UIOBJ_STYLE_DISABLED = 0x20;

// Type tests on the OBJECT value of a record (exact, case-sensitive).
bool IsButtonType(const CString& type);
bool IsStaticType(const CString& type);
bool IsImageType(const CString& type);
bool IsGroupBoxType(const CString& type);
bool IsTooltipType(const CString& type);
bool IsTextViewerType(const CString& type);

// The kind of page object its type name names (ObjectKind::Other for any other name).
enum class ObjectKind : unsigned char { Other, Static, Button, Image, Listbox, GroupBox, TextViewer, Tooltip };
ObjectKind KindOfType(const CString& type);

class CUIBasisObj : public CObject {
    DECLARE_DYNAMIC(CUIBasisObj)

public:
    CUIBasisObj();

    // Sets up a new object once; an object that already has a page window stays as it is.
    void Create(const CString& typeName, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect);

    // Text = TEXT of the record, "-" when missing; "<BR>" becomes a line break.
    virtual void UpdateText(const CString& record);
    virtual void Enable(bool enable);
    virtual void Select(bool select);
    // The selection frame, when selected in edit mode.
    virtual void Draw(CDC* pDC);
    virtual void SetPosition(int left, int top, int right, int bottom, bool updateNow);
    virtual void MoveBy(int dx, int dy);
    // Edit mode: selects or deselects by the point, then starts a move or resize of the frame.
    virtual void OnLButtonDown(UINT flags, int x, int y);
    // Edit mode: a dragged frame, less its margin, becomes the object's rectangle.
    virtual void OnLButtonUp(UINT flags, int x, int y);
    virtual void OnMouseMove(UINT flags, int x, int y);
    // Appends TEXT, OBJECT, OPTION and POSLOCK.
    virtual void WriteRecord(CString& record) const;
    // The same entries among the entries a writer appends.
    void WriteBasisEntries(RecordWriter& writer) const;
    // TEXT (default empty), OPTION, POSLOCK.
    virtual void ReadRecord(const CString& record);

    const CString& GetTypeName() const { return m_Type.GetCurrentName(); }
    // The allowed type names, the current one among them.
    const OptionList& GetTypeList() const { return m_Type; }
    // KindOfType(GetTypeName()), known since the name was set.
    ObjectKind GetKind() const { return m_kind; }
    bool IsButton() const { return m_kind == ObjectKind::Button; }
    bool IsImage() const { return m_kind == ObjectKind::Image; }
    bool IsGroupBox() const { return m_kind == ObjectKind::GroupBox; }
    bool IsTextViewer() const { return m_kind == ObjectKind::TextViewer; }
    bool IsTooltip() const { return m_kind == ObjectKind::Tooltip; }
    bool HasListbox() const;
    bool HasPopupMenu() const;

    // Text = the given text with "<BR>" as line breaks; the record separators are removed.
    void SetText(const CString& text);
    // The text with its line breaks as "<BR>".
    CString GetRecordText() const;

    // Marks the rectangle inflated by the repaint margin for repainting, with the background erased.
    void InvalidateArea() const;
    void InvalidateArea(const CRect& rect) const;

    // Area repainted around an object: it holds the frame, its handles and shadows.
    static constexpr int REPAINT_MARGIN = 20;
    // Distance of the selection frame from the object's rectangle.
    static constexpr int FRAME_MARGIN = 5;

protected:
    // The type name (OBJECT) and the kind it names: set together, by the classes' constructors and Create.
    void SetTypeName(const CString& typeName);

public:
    CRect m_rect;
    CRect m_rectBounds;
    IPageWindow* m_pWnd = nullptr; // not owned
    int m_nID = 0;
    CString m_strText; // line breaks as "\r\n"
    bool m_bSelected = false;
    bool m_bEditMode = false;
    bool m_bEnabled = true;
    CString m_strOption;
    bool m_bPosLock = false;
    DWORD m_dwStyle = 0;
    CSelectFrame m_SelectFrame;
    CGrid* m_pGrid = nullptr; // not owned

private:
    OptionList m_Type;
    ObjectKind m_kind = ObjectKind::Other;
};
