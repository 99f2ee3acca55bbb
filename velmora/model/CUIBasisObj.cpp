/*
 * Holds what page objects share: type, text, rectangle, selection and the record entries for them.
 * In edit mode a press selects the object and hands the point to the selection frame, moves go to
 * that frame alone, and the release copies the frame back into the object's rectangle. The page
 * window pointer doubles as the sign that the object has been created, and without it positions
 * stay unchanged and no repaint is requested.
 */
#include "CUIBasisObj.h"

#include "IPageWindow.h"
#include "RecordText.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CDC.h"

#include <string_view>
#include <utility>

IMPLEMENT_DYNAMIC(CUIBasisObj, CObject)

namespace {

const char* const kTypeList = "STATIC,BUTTON,IMAGE,LISTBOX,GROUPBOX,TEXTVIEWER,TOOLTIP,|STATIC";

// Compared with the type names as they stand, without making a text of them.
bool IsType(const CString& type, std::u16string_view name)
{
    return std::u16string_view(type.Units(), static_cast<std::size_t>(type.GetLength())) == name;
}

} // namespace

// The comparison is exact, so "button" gives Other. A new type needs an entry here as well as in
// kTypeList.
ObjectKind KindOfType(const CString& type)
{
    constexpr std::pair<std::u16string_view, ObjectKind> kKinds[] = {
        {u"STATIC", ObjectKind::Static},   {u"BUTTON", ObjectKind::Button},     {u"IMAGE", ObjectKind::Image},
        {u"LISTBOX", ObjectKind::Listbox}, {u"GROUPBOX", ObjectKind::GroupBox}, {u"TEXTVIEWER", ObjectKind::TextViewer},
        {u"TOOLTIP", ObjectKind::Tooltip},
    };
    for (const auto& [name, kind] : kKinds)
        if (IsType(type, name))
            return kind;
    return ObjectKind::Other;
}

// The type tests, each by the one list of names KindOfType holds.
bool IsButtonType(const CString& type)
{
    return KindOfType(type) == ObjectKind::Button;
}

bool IsStaticType(const CString& type)
{
    return KindOfType(type) == ObjectKind::Static;
}

bool IsImageType(const CString& type)
{
    return KindOfType(type) == ObjectKind::Image;
}

bool IsGroupBoxType(const CString& type)
{
    return KindOfType(type) == ObjectKind::GroupBox;
}

bool IsTooltipType(const CString& type)
{
    return KindOfType(type) == ObjectKind::Tooltip;
}

bool IsTextViewerType(const CString& type)
{
    return KindOfType(type) == ObjectKind::TextViewer;
}

CUIBasisObj::CUIBasisObj()
{
    m_Type.Parse(kTypeList);
    m_kind = KindOfType(m_Type.GetCurrentName());
}

void CUIBasisObj::SetTypeName(const CString& typeName)
{
    m_Type.SetName(typeName);
    m_kind = KindOfType(typeName);
}

void CUIBasisObj::Create(const CString& typeName, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect)
{
    // A null pWnd leaves this test open, so a later call fills the members again.
    if (m_pWnd)
        return;
    SetTypeName(typeName);
    m_rect = rect;
    m_rectBounds = bounds;
    m_pWnd = pWnd;
    m_nID = id;
}

void CUIBasisObj::UpdateText(const CString& record)
{
    SetText(GetRecordString(record, "TEXT", "-"));
}

// The bool and the style bit change together because drawing code may read either. Nothing is
// repainted here; that is left to the caller.
void CUIBasisObj::Enable(bool enable)
{
    m_bEnabled = enable;
    if (enable)
        m_dwStyle &= ~UIOBJ_STYLE_DISABLED;
    else
        m_dwStyle |= UIOBJ_STYLE_DISABLED;
}

void CUIBasisObj::Select(bool select)
{
    const bool changed = m_bSelected != select;
    m_bSelected = select;
    if (select) {
        m_dwStyle |= UIOBJ_STYLE_SELECTED;
        // The frame is rebuilt from m_rect on each selecting call, also when already selected:
        // 10,10,110,40 gives a frame of 5,5,115,45.
        CRect frame(m_rect);
        frame.InflateRect(FRAME_MARGIN, FRAME_MARGIN);
        m_SelectFrame.m_pWnd = m_pWnd;
        m_SelectFrame.SetFrame(frame);
        m_SelectFrame.m_rectBounds = m_rectBounds;
        m_SelectFrame.m_bVisible = true;
    } else {
        m_dwStyle &= ~UIOBJ_STYLE_SELECTED;
        m_SelectFrame.Reset();
    }
    if (changed)
        InvalidateArea();
}

void CUIBasisObj::Draw(CDC* pDC)
{
    if (!pDC || !m_pWnd || !m_bSelected || !m_bEditMode)
        return;
    const int saved = pDC->SaveDC();
    m_SelectFrame.Draw(pDC);
    pDC->RestoreDC(saved);
}

void CUIBasisObj::SetPosition(int left, int top, int right, int bottom, bool updateNow)
{
    if (!m_pWnd)
        return;
    // Marked before and after the change, so that the old place is erased and the new one painted.
    InvalidateArea();
    m_rect.SetRect(left, top, right, bottom);
    InvalidateArea();
    if (updateNow)
        m_pWnd->UpdatePage();
}

void CUIBasisObj::MoveBy(int dx, int dy)
{
    if (!m_pWnd)
        return;
    InvalidateArea();
    m_rect.OffsetRect(dx, dy);
    InvalidateArea();
    m_pWnd->UpdatePage();
}

void CUIBasisObj::OnLButtonDown(UINT flags, int x, int y)
{
    if (!m_pWnd || !m_bEditMode)
        return;
    const CPoint pt(x, y);
    // The frame is tested first because it reaches beyond m_rect: a press on an outer handle must
    // start a resize, not deselect the object. When the press has only just selected the object,
    // the same point goes on to the new frame, so one press can both select and start a move.
    if (!m_bSelected || !m_SelectFrame.HitTest(pt)) {
        if (!m_rect.PtInRect(pt)) {
            Select(false);
            return;
        }
        Select(true);
    }
    m_SelectFrame.OnLButtonDown(flags, pt);
}

void CUIBasisObj::OnLButtonUp(UINT /*flags*/, int /*x*/, int /*y*/)
{
    if (!m_pWnd || !m_bEditMode)
        return;
    // Undoes the margin added by Select: a frame of 5,5,115,45 gives 10,10,110,40. An empty frame
    // is passed over, since deflating it would turn the rectangle inside out.
    if (m_bSelected && !m_SelectFrame.m_rectFrame.IsRectEmpty()) {
        CRect r(m_SelectFrame.m_rectFrame);
        r.DeflateRect(FRAME_MARGIN, FRAME_MARGIN);
        SetPosition(r.left, r.top, r.right, r.bottom, true);
    }
    m_SelectFrame.EndDrag();
}

void CUIBasisObj::OnMouseMove(UINT flags, int x, int y)
{
    if (!m_pWnd || !m_bSelected)
        return;
    m_SelectFrame.OnMouseMove(flags, CPoint(x, y));
}

void CUIBasisObj::WriteRecord(CString& record) const
{
    RecordWriter writer(record);
    WriteBasisEntries(writer);
}

void CUIBasisObj::WriteBasisEntries(RecordWriter& writer) const
{
    namespace entry = zumo::record;
    CString stored;
    writer.Write(entry::String(u"TEXT", StoredLineBreaks(m_strText, stored)), entry::String(u"OBJECT", GetTypeName()),
                 entry::String(u"OPTION", m_strOption), entry::Bool(u"POSLOCK", m_bPosLock));
}

// OBJECT is written but not read back here; the type changes only through SetTypeName.
void CUIBasisObj::ReadRecord(const CString& record)
{
    SetText(GetRecordString(record, "TEXT", CString()));
    m_strOption = GetRecordString(record, "OPTION", CString());
    m_bPosLock = GetRecordBool(record, "POSLOCK", false);
}

bool CUIBasisObj::HasListbox() const
{
    return m_strOption.Find(CString("LISTBOX")) >= 0;
}

bool CUIBasisObj::HasPopupMenu() const
{
    return m_strOption.Find(CString("POPUPMENU")) >= 0;
}

void CUIBasisObj::SetText(const CString& text)
{
    m_strText = text;
    // Separators go before "<BR>" is expanded, so this step cannot touch the line breaks inserted
    // next.
    RemoveRecordSeparators(m_strText);
    m_strText.Replace(CString("<BR>"), CString("\r\n"));
}

CString CUIBasisObj::GetRecordText() const
{
    CString stored;
    return StoredLineBreaks(m_strText, stored);
}

void CUIBasisObj::InvalidateArea() const
{
    InvalidateArea(m_rect);
}

void CUIBasisObj::InvalidateArea(const CRect& rect) const
{
    if (!m_pWnd)
        return;
    CRect area(rect);
    area.InflateRect(REPAINT_MARGIN, REPAINT_MARGIN);
    m_pWnd->InvalidatePageRect(area, true);
}
