/*
 * Draws a button in one of eight looks, reads and writes its record, and turns mouse input into
 * state changes and messages. Create and ApplyRecord read the record first and then run FitToType,
 * which loads the picture and settles type, frame and size in that order. Draw picks a drawing
 * method by the type name and gives it a rectangle widened for the frame. The mouse handlers keep
 * the pressed and hover bits in m_dwStyle and repaint for them only when the look changes. A
 * release in edit mode settles and reports the new position; outside it, a release on the button
 * reports a click.
 */
#include "CUIButton.h"

#include "CGrid.h"
#include "CMenuDoc.h"
#include "CUIListbox.h"
#include "CUIPopupMenu.h"
#include "IPageWindow.h"
#include "ObjectPosition.h"
#include "UIObjNotify.h"
#include "foundation/ColorShades.h"
#include "foundation/DrawingHelpers.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CClientDC.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPen.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CUIButton, CUIBasisObj)

namespace {

const char* const kTypeList = "WINDOWS,COLOR,COLORGRADIENT,HALFTRANSPARENT,TRANSPARENT,HYPERTEXT,BITMAP,IMAGE,|WINDOWS";
const char* const kFrameList = "NULL,FRAME3D,FRAMECOLOR,FRAMEFOCUS,|FRAME3D";
const RECT kDefaultPosition = {0, 0, 100, 30};
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr int kMinSize = CUIButton::MIN_SIZE;
// DT_VCENTER works only together with DT_SINGLELINE, which also makes DrawText ignore line breaks;
// text with line breaks is therefore split up beforehand.
constexpr UINT kTextFormat = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_SINGLELINE;
constexpr int kTabSquare = 20;

// Colours of the WINDOWS type in one state.
struct WindowsLook {
    // The outline, the fill of the rounded rectangle, and the two halves of the area inside it.
    COLORREF pen, outer, upper, lower;
};
constexpr WindowsLook kWindowsNormal = {RGB(112, 112, 112), RGB(250, 250, 250), RGB(240, 240, 240), RGB(214, 214, 214)};
constexpr WindowsLook kWindowsHover = {RGB(60, 127, 177), RGB(248, 252, 254), RGB(230, 245, 253), RGB(188, 229, 252)};
constexpr WindowsLook kWindowsPressed = {RGB(44, 98, 139), RGB(188, 176, 186), RGB(216, 238, 250), RGB(134, 198, 232)};
constexpr WindowsLook kWindowsDisabled = {RGB(64, 64, 64), RGB(96, 96, 96), RGB(128, 128, 128), RGB(160, 160, 160)};

// A key that is present but empty also gets the default, so the type and frame lists are not set
// to an empty name by a record.
CString ReadName(const CString& record, const char* key, const char* defaultName)
{
    const CString value = GetRecordString(record, key, CString());
    return value.IsEmpty() ? CString(defaultName) : value;
}

} // namespace

// The font object exists from here on and is only ever replaced by another, so the methods use
// m_pFont without a null test.
CUIButton::CUIButton() : m_pFont(std::make_unique<CZUMO_Font>())
{
    SetTypeName("BUTTON");
    m_rect.SetRect(0, 0, 100, 30);
    m_ButtonType.Parse(kTypeList);
    m_FrameType.Parse(kFrameList);
}

CUIButton::~CUIButton() = default;

int CUIButton::GetFrameWidth(const CString& frameType)
{
    if (frameType == "FRAME3D")
        return 3;
    if (frameType == "FRAMECOLOR" || frameType == "FRAMEFOCUS")
        return 2;
    return 0;
}

// Only right and bottom grow: 0,0,100,30 with FRAME3D becomes 0,0,103,33. Drawing starts from this
// rectangle, and the press and hover tests use it too.
CRect CUIButton::GetFrameRect() const
{
    CRect r(m_rect);
    const int width = GetFrameWidth(GetFrameType());
    r.right += width;
    r.bottom += width;
    return r;
}

// Records

void CUIButton::ReadButtonRecord(const CString& record)
{
    m_ButtonType.SetName(ReadName(record, "TYPE", "WINDOWS"));
    m_rect = ReadObjectPosition(record, kDefaultPosition);
    m_crText = GetRecordColor(record, "TEXTCOLOR", RGB(0, 0, 0));
    m_crBk = GetRecordColor(record, "BKCOLOR", RGB(255, 255, 255));
    m_crFrame = GetRecordColor(record, "FRCOLOR", RGB(0, 0, 128));
    m_FrameType.SetName(ReadName(record, "FRAMETYPE", "FRAME3D"));
    m_bBkTransparent = GetRecordBool(record, "BKTRANSPARENT", true);
    m_strImageFile = GetRecordString(record, "IMAGEFILE", CString());
    m_pFont->m_LogFont.ReadRecord(record);
    CUIBasisObj::ReadRecord(record);
    m_Link.ReadRecord(record);
    // The link's text replaces the TEXT that the base class has just read, so this has to come
    // after both reads.
    SetText(m_Link.m_strLinkText);
}

void CUIButton::WriteButtonKeys(CString& record) const
{
    // Unlike the base class's WriteRecord, which appends, this discards what the record held.
    record.Truncate(0); // keeps the room reserved by the caller
    RecordWriter writer(record);
    WriteButtonEntries(writer);
}

void CUIButton::WriteButtonEntries(RecordWriter& writer) const
{
    namespace entry = zumo::record;
    writer.Write(entry::String(u"TYPE", GetButtonType()), entry::Rect(u"POSITION", m_rect),
                 entry::Color(u"TEXTCOLOR", m_crText), entry::Bool(u"BKTRANSPARENT", m_bBkTransparent),
                 entry::Color(u"BKCOLOR", m_crBk), entry::String(u"FRAMETYPE", GetFrameType()),
                 entry::Color(u"FRCOLOR", m_crFrame), entry::String(u"IMAGEFILE", m_strImageFile));
    m_pFont->m_LogFont.WriteRecord(writer);
    WriteBasisEntries(writer);
}

void CUIButton::WriteRecord(CString& record) const
{
    // Has to run first because it empties the record; the link's entries are then added behind the
    // button's own.
    WriteButtonKeys(record);
    CString link;
    m_Link.WriteRecord(link);
    record += link;
}

void CUIButton::GetKeyList(CString& keyList)
{
    // Keys of the button's own entries; the link's keys are not collected here. An entry added to
    // WriteButtonEntries needs its key in this list as well.
    for (const char* key : {"TEXT", "OBJECT", "OPTION", "POSLOCK", "POSITION", "TYPE", "TEXTCOLOR", "BKTRANSPARENT",
                            "BKCOLOR", "FRAMETYPE", "FRCOLOR", "IMAGEFILE", "FONT"})
        AddRecordKey(keyList, key);
}

// Set-up

void CUIButton::FitToType()
{
    // Comes first because a picture that fails to load changes the type to WINDOWS, and because
    // FitSize takes the picture's measures from here.
    PrepareImage();
    // Also a picture type that fell back to WINDOWS: it is drawn without a frame.
    if (m_ButtonType.IsName("WINDOWS"))
        m_FrameType.SetName("NULL");
    FitSize();
}

void CUIButton::Create(const CString& record, const RECT& bounds, IPageWindow* pWnd, int id, const RECT& rect)
{
    ReadButtonRecord(record);
    // Replaces the POSITION just read with the given rectangle and sets the window. FitToType has
    // to wait for both: it adjusts that rectangle, and for HYPERTEXT it measures the text through
    // the window.
    CUIBasisObj::Create("BUTTON", bounds, pWnd, id, rect);
    FitToType();
}

void CUIButton::ReleaseImage()
{
    m_Picture.Release();
    m_Bitmap.DeleteObject();
    // Makes the next paint of a BITMAP button render its strip again from the new picture.
    m_bBitmapMade = false;
}

void CUIButton::ApplyRecord(const CString& record, const RECT& rect)
{
    // Marks the old place while m_rect still holds it; the call after FitToType marks the new one,
    // whose size may differ from the rectangle passed in.
    InvalidateArea();
    ReleaseImage();
    // The font is made again from the new record at the next paint.
    m_pFont = std::make_unique<CZUMO_Font>();
    ReadButtonRecord(record);
    m_rect = rect;
    FitToType();
    InvalidateArea();
    if (m_pWnd) {
        m_pWnd->InvalidatePageRect(m_rect, true);
        m_pWnd->UpdatePage();
    }
}

void CUIButton::ApplyStyle(const CString& record)
{
    // ApplyRecord overwrites link, text, option and lock from the record, so copies are taken
    // beforehand and put back afterwards.
    const CLink link(m_Link);
    const CString text(m_strText);
    // The kind (OPTION, which keeps a list box or popup menu with its button) and the position lock
    // are no part of the look.
    const CString option(m_strOption);
    const bool locked = m_bPosLock;
    const CRect size(ReadObjectPosition(record, kDefaultPosition));
    // The button keeps its top left corner and takes only the size from the record: at 50,60 with
    // a POSITION of 0,0,80,25 it becomes 50,60,130,85.
    const CRect place(m_rect.left, m_rect.top, m_rect.left + size.Width(), m_rect.top + size.Height());
    CString styled(record);
    SetRecordRect(styled, "POSITION", place);
    ApplyRecord(styled, place);
    m_strOption = option;
    m_bPosLock = locked;
    SetLink(link, text);
}

void CUIButton::SetLink(const CLink& link, const CString& text)
{
    m_Link.Assign(link);
    // With an empty text only the link changes: the present text stays and nothing is repainted.
    if (text.IsEmpty())
        return;
    SetText(text);
    InvalidateArea();
    if (m_pWnd) {
        m_pWnd->InvalidatePageRect(m_rect, true);
        m_pWnd->UpdatePage();
    }
}

// The button takes ownership, and a menu it held before is deleted. Passing null removes the menu
// but leaves OPTION as it is.
void CUIButton::SetPopupMenu(CUIPopupMenu* menu)
{
    m_pPopupMenu.reset(menu);
    if (menu)
        m_strOption = "POPUPMENU";
}

void CUIButton::SetListbox(CUIListbox* listbox)
{
    m_pListbox.reset(listbox);
    if (!listbox)
        return;
    m_strOption = "LISTBOX";
    // The list box receives the button's link as it stands now; SetLink does not pass later
    // changes on to it.
    listbox->m_Link.Assign(m_Link);
}

void CUIButton::PrepareImage()
{
    const bool bitmap = m_ButtonType.IsName("BITMAP");
    if (!bitmap && !m_ButtonType.IsName("IMAGE"))
        return;
    // The tests run from left to right, so the height is asked for only after a successful load. A
    // missing name, a failed load or a picture without height all turn the button into a WINDOWS
    // one, and the picture measures keep their former values.
    if (m_strImageFile.IsEmpty() || !LoadPagePicture(m_strImageFile, m_Picture) || m_Picture.GetHeight() == 0) {
        m_ButtonType.SetName("WINDOWS");
        return;
    }
    m_nPictureWidth = m_Picture.GetWidth();
    m_nPictureHeight = m_Picture.GetHeight();
    // A strip of three states holds one separating row.
    if (bitmap && m_nPictureHeight % 3 == 1)
        m_nStateHeight = m_nPictureHeight / 3;
}

void CUIButton::FitSize()
{
    CRect& r = m_rect;
    // Only the edge moves, so a button at -20 to 80 becomes 0 to 80 and loses 20 of its width. The
    // minimum size is therefore checked afterwards.
    if (r.left < 0)
        r.left = 0;
    if (r.top < 0)
        r.top = 0;
    const auto keepMinimum = [&r] {
        if (r.Width() < kMinSize)
            r.right += kMinSize;
        if (r.Height() < kMinSize)
            r.bottom = r.top + kMinSize;
    };
    keepMinimum();

    const CString& type = GetButtonType();
    // These types are not left without a frame; a NULL frame from the record becomes FRAME3D.
    if (type == "HALFTRANSPARENT" || type == "COLOR" || type == "COLORGRADIENT") {
        if (m_FrameType.IsName("NULL"))
            m_FrameType.SetName("FRAME3D");
    } else if (type == "HYPERTEXT") {
        CClientDC dc(m_pWnd ? m_pWnd->GetPageWnd() : nullptr);
        const CSize text = dc.GetTextExtent(m_strText);
        if (r.Width() < text.cx)
            r.right = r.left + text.cx;
        if (r.Height() < text.cy)
            r.bottom += text.cy;
    } else if (type == "BITMAP") {
        // The picture alone decides the size, so a resize by dragging changes no more than the
        // position: a strip of 90 x 61 gives a button of 90 x 20. The states are drawn without a
        // frame.
        m_FrameType.SetName("NULL");
        r.right = r.left + m_nPictureWidth;
        r.bottom = r.top + m_nStateHeight;
        // A strip without a state height would leave a button of no height.
        keepMinimum();
    } else if (type == "IMAGE") {
        r.right = r.left + m_nPictureWidth;
        r.bottom = r.top + m_nPictureHeight;
    }
}

// Drawing

void CUIButton::Draw(CDC* pDC)
{
    if (!pDC)
        return;
    // The selection frame is painted first, so the button lies on top where they overlap.
    CUIBasisObj::Draw(pDC);

    const int saved = pDC->SaveDC();
    m_pFont->SelectFont(pDC);
    pDC->SetTextColor(m_bEnabled ? m_crText : kGrey);
    // A working copy: the drawing methods may shrink it while m_rect stays untouched.
    CRect r = GetFrameRect();
    const CString& type = GetButtonType();
    // A name that matches none of the tests is drawn as TRANSPARENT.
    if (type == "COLOR")
        DrawColorType(pDC, r);
    else if (type == "WINDOWS")
        DrawWindowsType(pDC, r);
    else if (type == "HALFTRANSPARENT")
        DrawHalfTransparentType(pDC, r);
    else if (type == "COLORGRADIENT")
        DrawColorGradientType(pDC, r);
    else if (type == "HYPERTEXT")
        DrawHypertextType(pDC, r);
    else if (type == "BITMAP")
        DrawBitmapType(pDC, r);
    else if (type == "IMAGE")
        DrawImageType(pDC, r);
    else
        DrawTransparentType(pDC, r);
    pDC->RestoreDC(saved); // the font it replaced comes back too

    // Comes after RestoreDC, so the number uses the device context's own font and colours, and
    // lies over the finished button.
    if (m_bShowTabNumber)
        DrawTabNumber(pDC);
}

COLORREF CUIButton::SurfaceColor() const
{
    // Pressed is tested before hovered because both bits are set while the button is held down
    // under the pointer.
    if (IsPressed())
        return DarkenColor(m_crBk, SHADE);
    if (IsHovered())
        return LightenColor(m_crBk, SHADE);
    return m_crBk;
}

void CUIButton::DrawFrame(CDC* pDC, CRect& r) const
{
    const CString& frame = GetFrameType();
    if (frame == "FRAME3D") {
        if (IsDisabled()) {
            // The shared brush used below has to exist before it is passed to FrameRect.
            CreateSharedGdiObjects();
            r.right -= 1;
            r.bottom -= 1;
            pDC->FrameRect(&r, &g_brushGrey);
            r.DeflateRect(1, 1);
            return;
        }
        Draw3DFrame(pDC, r, IsPressed());
        if (m_bSelected)
            Draw3DFrame(pDC, r, false);
        return;
    }
    const bool colorFrame = frame == "FRAMECOLOR";
    if (!colorFrame && frame != "FRAMEFOCUS")
        return;
    COLORREF color = m_crFrame;
    // The order decides: disabled wins over all, and a selected colour frame keeps its plain
    // colour even when pressed. A focus frame darkens when pressed but is not lightened under the
    // pointer.
    if (IsDisabled())
        color = kGrey;
    else if (colorFrame && m_bSelected)
        color = m_crFrame;
    else if (IsPressed())
        color = DarkenColor(m_crFrame, SHADE);
    else if (colorFrame && IsHovered())
        color = LightenColor(m_crFrame, SHADE);
    // FrameRect draws a line one unit wide. For a button of 0,0,100,30 the widened rectangle
    // 0,0,102,32 becomes 0,0,101,31 for the line, and 1,1,100,30 is left for the content.
    r.right -= 1;
    r.bottom -= 1;
    // A focus frame shows only under the pointer.
    if (colorFrame || IsPressed() || IsHovered()) {
        CBrush brush(color);
        pDC->FrameRect(&r, &brush);
    }
    // Runs even when a focus frame is not shown, so the content does not shift when it appears.
    r.DeflateRect(1, 1);
}

void CUIButton::DrawButtonText(CDC* pDC, const CString& text, const CRect& r) const
{
    if (text.Find(u'\n') >= 0) {
        DrawMultilineText(pDC, text, r);
        return;
    }
    CRect area(r);
    pDC->DrawText(text, &area, kTextFormat);
}

void CUIButton::DrawMultilineText(CDC* pDC, const CString& text, const CRect& r) const
{
    std::vector<CString> lines;
    if (text[0] == u'\n') {
        lines.push_back(text);
    } else {
        int start = 0;
        // Text beyond MAX_TEXT_LINES lines is dropped. A text that ends in a line break yields a
        // last, empty line, which counts when the block is centred.
        while (int(lines.size()) < MAX_TEXT_LINES) {
            const int end = text.Find(u'\n', start);
            lines.push_back(end < 0 ? text.Mid(start) : text.Mid(start, end - start));
            if (end < 0)
                break;
            start = end + 1;
        }
    }
    // GDI takes no notice of line breaks when measuring, so the height of the whole text is that
    // of one line. The test below also guards the division.
    const int lineHeight = pDC->GetTextExtent(text).cy;
    if (lineHeight <= 0)
        return;
    // Only whole lines are drawn, centred as a block: three lines of 13 in a height of 30 leave
    // two, starting 2 below the top.
    const int count = std::min<int>(int(lines.size()), r.Height() / lineHeight);
    int y = r.top + (r.Height() - count * lineHeight) / 2;
    for (int i = 0; i < count; ++i, y += lineHeight) {
        CString line(lines[i]);
        // Line breaks are stored as "\r\n" and the split was made at "\n", so each line but the
        // last may still end in "\r".
        line.Remove(u'\r');
        CRect area(r.left, y, r.right, y + lineHeight);
        pDC->DrawText(line, &area, kTextFormat);
    }
}

void CUIButton::DrawTransparentType(CDC* pDC, CRect& r) const
{
    DrawFrame(pDC, r);
    if (!IsDisabled() && IsHovered())
        FillRectAlpha(RGB(0, 0, 0), r.left, r.top, r.right, r.bottom, pDC, 16);
    if (!m_strText.IsEmpty())
        DrawButtonText(pDC, m_strText, r);
}

void CUIButton::DrawHalfTransparentType(CDC* pDC, CRect& r) const
{
    DrawFrame(pDC, r);
    // The state shows in how strongly the colour covers the page: 32 at rest, 64 under the
    // pointer, 96 when pressed. Disabled keeps 32 and changes the colour to grey.
    COLORREF color = m_crBk;
    int alpha = 32;
    if (IsDisabled())
        color = kGrey;
    else if (IsPressed())
        alpha = 96;
    else if (IsHovered())
        alpha = 64;
    FillRectAlpha(color, r.left, r.top, r.right, r.bottom, pDC, alpha);
    DrawButtonText(pDC, m_strText, r);
}

void CUIButton::DrawColorType(CDC* pDC, CRect& r) const
{
    DrawFrame(pDC, r);
    // The frame comes first because DrawFrame shrinks r to the area inside it; filling the full
    // rectangle afterwards would cover the frame.
    pDC->FillSolidRect(&r, SurfaceColor());
    if (!m_strText.IsEmpty()) {
        r.DeflateRect(2, 2);
        DrawButtonText(pDC, m_strText, r);
    }
}

void CUIButton::DrawColorGradientType(CDC* pDC, CRect& r) const
{
    DrawFrame(pDC, r);
    // The shades are taken from the state's colour, not from m_crBk, so the whole gradient moves
    // lighter or darker with the state.
    const COLORREF base = SurfaceColor();
    DrawVerticalGradient(LightenColor(base, SHADE), r, pDC, DarkenColor(base, SHADE));
    if (!m_strText.IsEmpty()) {
        r.DeflateRect(2, 2);
        DrawButtonText(pDC, m_strText, r);
    }
}

void CUIButton::DrawWindowsType(CDC* pDC, const CRect& r) const
{
    const WindowsLook& look = !m_bEnabled   ? kWindowsDisabled
                              : IsPressed() ? kWindowsPressed
                              : IsHovered() ? kWindowsHover
                                            : kWindowsNormal;
    CPen pen(PS_SOLID, 1, look.pen);
    CBrush outer(look.outer);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&outer);
    pDC->RoundRect(r.left, r.top, r.right, r.bottom, 6, 6);
    // The old objects go back before pen and outer are destroyed at the end of the method; GDI
    // does not delete an object that is still selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);

    CRect inner(r);
    inner.DeflateRect(2, 2);
    // For 0,0,100,30 the inner area is 2,2,98,28 and the middle 15, so both halves are 13 high.
    // The lower height is taken from the bottom edge, so an odd height leaves no gap.
    const int middle = inner.top + inner.Height() / 2;
    pDC->FillSolidRect(inner.left, inner.top, inner.Width(), middle - inner.top, look.upper);
    pDC->FillSolidRect(inner.left, middle, inner.Width(), r.bottom - 2 - middle, look.lower);
    if (!m_strText.IsEmpty())
        DrawButtonText(pDC, m_strText, inner);
}

void CUIButton::DrawHypertextType(CDC* pDC, CRect& r) const
{
    DrawFrame(pDC, r);
    COLORREF color = m_crText;
    if (IsDisabled())
        color = kGrey;
    else if (IsPressed())
        color = DarkenColor(m_crText, HYPERTEXT_SHADE);
    else if (IsHovered())
        color = LightenColor(m_crText, HYPERTEXT_SHADE);
    // Replaces the colour set in Draw, which knows nothing of the pressed and hover shades.
    pDC->SetTextColor(color);
    const int indent = m_FrameType.IsName("NULL") ? 0 : 2;
    pDC->TextOut(r.left + indent, r.top + indent, m_strText);
}

void CUIButton::DrawBitmapType(CDC* pDC, const CRect& r)
{
    // The strip is rendered at the first paint, when there is a device context to render for, and
    // then kept until ReleaseImage. If rendering fails, the next paint tries again and only the
    // text is drawn.
    if (!m_bBitmapMade && m_Picture.HasPicture() &&
        m_Picture.RenderToBitmap(pDC, &m_Bitmap, m_nPictureWidth, m_nPictureHeight)) {
        GetBitmapTransparentColor(&m_Bitmap, pDC, m_crTransparent);
        m_bBitmapMade = true;
    }
    if (m_bBitmapMade) {
        // Disabled and normal share the first state. With states of 20 rows, a pressed button is
        // copied from row 40 of the strip.
        const int row = IsDisabled() ? 0 : IsPressed() ? 2 : IsHovered() ? 1 : 0;
        DrawTransparentBitmap(m_nStateHeight, r.Width(), pDC, r.left, r.top, &m_Bitmap, row * m_nStateHeight,
                              m_crTransparent);
    }
    pDC->SetTextColor(m_crText);
    if (!m_strText.IsEmpty()) {
        CRect area = GetFrameRect();
        area.DeflateRect(2, 2);
        DrawButtonText(pDC, m_strText, area);
    }
}

void CUIButton::DrawImageType(CDC* pDC, CRect& r)
{
    DrawFrame(pDC, r);
    m_Picture.Draw(r, pDC);
    if (!m_strText.IsEmpty()) {
        r.DeflateRect(2, 2);
        DrawButtonText(pDC, m_strText, r);
    }
}

void CUIButton::DrawTabNumber(CDC* pDC) const
{
    pDC->FillSolidRect(m_rect.left, m_rect.top, kTabSquare, kTabSquare, RGB(255, 0, 0));
    pDC->TextOut(m_rect.left + 2, m_rect.top + 2, CString::Formatted("%d", m_nTabNumber));
}

// Mouse

void CUIButton::Select(bool select)
{
    CUIBasisObj::Select(select);
    // A selected button takes the disabled look while it is being edited. Deselecting always
    // enables it, even if it was disabled before the selection.
    Enable(!select);
}

void CUIButton::OnLButtonDown(UINT flags, int x, int y)
{
    CUIBasisObj::OnLButtonDown(flags, x, y);
    if (!m_bSelected)
        Enable(true);
    if (!GetFrameRect().PtInRect(CPoint(x, y)))
        return;
    m_dwStyle |= UIOBJ_STYLE_PRESSED;
    // The flag remembers that the pressed look was already requested, so repeated presses without
    // a release cause one repaint.
    if (!m_bPressedShown) {
        m_bPressedShown = true;
        InvalidateArea();
    }
}

void CUIButton::OnMouseMove(UINT flags, int x, int y)
{
    CUIBasisObj::OnMouseMove(flags, x, y);
    if (!GetFrameRect().PtInRect(CPoint(x, y))) {
        m_dwStyle &= ~UIOBJ_STYLE_HOVER;
        if (m_bHoverShown) {
            m_bHoverShown = false;
            InvalidateArea();
        }
        return;
    }
    m_dwStyle |= UIOBJ_STYLE_HOVER;
    // Further moves inside the button end here: the repaint and the UIN_MOUSEENTER message belong
    // to the entering move alone.
    if (m_bHoverShown)
        return;
    m_bHoverShown = true;
    InvalidateArea();
    if (!m_pWnd)
        return;
    UIOBJ_NOTIFYBLOCK block;
    block.idFrom = m_nID;
    block.code = UIN_MOUSEENTER;
    block.pt = {m_rect.left, m_rect.bottom};
    block.rect = m_rect;
    // The text is borrowed from the link and the block lives on the stack, so a receiver that
    // needs either after the call has to copy it.
    block.pszText = m_Link.m_strTooltip.GetString();
    m_pWnd->SendPageMessage(WM_UIOBJ_NOTIFY, WPARAM(m_nID), ToLParam(block));
}

void CUIButton::OnLButtonUp(UINT flags, int x, int y)
{
    CUIBasisObj::OnLButtonUp(flags, x, y);
    // Both are settled now, before the steps below change selection and position. They exclude
    // each other, since one needs edit mode and the other its absence.
    const bool report = m_pWnd && m_bEditMode && m_SelectFrame.m_bVisible;
    const bool click = m_pWnd && !m_bEditMode && m_rect.PtInRect(CPoint(x, y));
    if (report) {
        CRect r(m_SelectFrame.m_rectFrame);
        r.DeflateRect(FRAME_MARGIN, FRAME_MARGIN);
        if (m_pGrid)
            m_pGrid->SnapTopLeft(r);
        // FitSize works on m_rect, so the snapped rectangle is put there for the call and the
        // former one restored. SetPosition then still marks the former place for repainting.
        const CRect before(m_rect);
        m_rect = r;
        FitSize();
        r = m_rect;
        m_rect = before;
        SetPosition(r.left, r.top, r.right, r.bottom, false);
        // The frame follows the fitted rectangle; it would otherwise stay where the drag left it,
        // away from the snapped button.
        r.InflateRect(FRAME_MARGIN, FRAME_MARGIN);
        m_SelectFrame.SetFrame(r);

        if (m_pListbox) {
            // SetPosition does not move the selection frame, so the button is deselected here and
            // selected again below, which builds the frame around its final place.
            Select(false);
            const CRect list = m_pListbox->PlaceAboveButton(m_rect);
            // The list box has the last word on the place: the button takes its left and right
            // edges and goes BUTTON_GAP below it. With a list bottom of 100 and a button height of
            // 30 it runs from 100 to 130, each plus the gap.
            const CRect below(list.left, list.bottom + CUIListbox::BUTTON_GAP, list.right,
                              list.bottom + CUIListbox::BUTTON_GAP + m_rect.Height());
            if (below != m_rect) {
                SetPosition(below.left, below.top, below.right, below.bottom, false);
                m_pWnd->InvalidatePage(true);
            }
            Select(true);
        }
    }

    // The pressed look ends before the page window hears of the click: its handler may replace the
    // page and delete this button.
    m_dwStyle &= ~UIOBJ_STYLE_PRESSED;
    if (m_bPressedShown) {
        m_bPressedShown = false;
        InvalidateArea();
    }

    // These messages have to stay the last step: no member may be used once either has been sent.
    if (report) {
        UIOBJ_NOTIFYBLOCK block;
        block.idFrom = m_nID;
        block.code = UIN_POSCHANGED;
        block.pt = {x, y};
        block.pt2 = {x, y};
        block.nFlags = flags;
        m_pWnd->SendPageMessage(WM_NOTIFY, WPARAM(m_nID), ToLParam(block));
    } else if (click) {
        m_pWnd->SendPageMessage(UIOBJ_CLICK, WPARAM(m_nID), 0);
    }
}
