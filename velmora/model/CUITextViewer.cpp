/*
 * Runs a read-only rich-edit child window on behalf of a page object. Create reads the record,
 * sets up the base object, makes the child window and streams the text file into it; ApplyRecord
 * destroys that window and goes through Create again. The window starts disabled, and the first
 * Draw after each creation settles its enabled state by edit mode. Without a parent window the
 * object still exists, but has no text window, and the other methods check for that.
 */
#include "CUITextViewer.h"

#include "CMenuDoc.h"
#include "IPageWindow.h"
#include "ObjectPosition.h"
#include "foundation/CByteBuffer2.h"
#include "foundation/CZUMO_RichEditCtrl.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"

IMPLEMENT_DYNAMIC(CUITextViewer, CUIBasisObj)

namespace {

const RECT kDefaultPosition = {0, 0, 200, 200};
constexpr DWORD kTextStyle = WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE; // 0x50000804

} // namespace

CUITextViewer::CUITextViewer()
{
    SetTypeName("TEXTVIEWER");
}

CUITextViewer::~CUITextViewer()
{
    DestroyTextWindow();
}

DWORD CUITextViewer::GetWindowStyle(bool frame, bool vScroll, bool hScroll)
{
    DWORD style = kTextStyle;
    if (frame)
        style |= WS_BORDER;
    // Either scroll bar brings the border with it, even with the frame off: only vScroll set gives
    // 0x50A00804.
    if (vScroll)
        style |= WS_BORDER | WS_VSCROLL;
    if (hScroll)
        style |= WS_BORDER | WS_HSCROLL;
    return style;
}

void CUITextViewer::DestroyTextWindow()
{
    // The window is destroyed while its control object still exists; with no window made, the call
    // does nothing.
    if (m_pTextWnd)
        m_pTextWnd->DestroyWindow();
    m_pTextWnd.reset();
}

void CUITextViewer::ReadTextRecord(const CString& record)
{
    m_rect = ReadObjectPosition(record, kDefaultPosition);
    m_bHScroll = GetRecordBool(record, "BHSCROLL", true);
    m_bVScroll = GetRecordBool(record, "BVSCROLL", true);
    m_bFrame = GetRecordBool(record, "BFRAME", true);
    m_crBk = GetRecordColor(record, "BKCOLOR", RGB(255, 255, 255));
    m_strTextFile = GetRecordString(record, "TEXTFILE", CString());
    CUIBasisObj::ReadRecord(record);
}

void CUITextViewer::Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds)
{
    ReadTextRecord(record);
    CUIBasisObj::Create("TEXTVIEWER", bounds, pWnd, id, m_rect);
    // No parent is a valid state: the object keeps its settings and simply has no child window.
    CWnd* parent = m_pWnd ? m_pWnd->GetPageWnd() : nullptr;
    if (!parent)
        return;
    auto text = std::make_unique<CZUMO_RichEditCtrl>();
    if (!text->Create(GetWindowStyle(m_bFrame, m_bVScroll, m_bHScroll), m_rect, parent, UINT(m_nID)))
        return;
    // Handed over only after the window was created, so a failed creation leaves no half-made
    // control here. LoadText below needs this member set.
    m_pTextWnd = std::move(text);
    m_pTextWnd->SetReadOnly(TRUE);
    m_pTextWnd->EnableWindow(FALSE);
    m_pTextWnd->SetBackgroundColor(FALSE, m_crBk);
    if (!m_strTextFile.IsEmpty())
        LoadText(m_strTextFile);
    // Makes the next Draw choose the enabled state for this new window.
    m_bEnabledSet = false;
}

void CUITextViewer::ApplyRecord(const CString& record, const RECT& rect)
{
    // Create takes the rectangle from the record, so the new one is put into a copy, replacing
    // POSITION or adding it.
    CString placed(record);
    if (placed.Find(CString("POSITION=")) >= 0)
        SetRecordRect(placed, "POSITION", rect);
    else
        AddRecordRect(placed, "POSITION", rect);
    // Frame and scroll bars enter only through the creation style, so changing them takes a new
    // window. The old one must go before Create fills the member again.
    DestroyTextWindow();
    Create(placed, m_pWnd, m_nID, m_rectBounds);
}

bool CUITextViewer::LoadText(const CString& file)
{
    CByteBuffer2 buffer;
    if (!m_pTextWnd || !LoadPageFile(buffer, file))
        return false;
    // The reader ends the text with two zero bytes that are not part of it.
    const DWORD size = buffer.GetSize() - 2;
    m_pTextWnd->StreamInData(buffer.GetData(), size, HasFileExtension(file, "rtf") ? SF_RTF : SF_TEXT);
    return true;
}

void CUITextViewer::Draw(CDC* pDC)
{
    CUIBasisObj::Draw(pDC);
    // Done once per window; later paints leave the enabled state alone.
    if (m_bEnabledSet || !m_pTextWnd)
        return;
    m_pTextWnd->EnableWindow(m_bEditMode ? FALSE : TRUE);
    m_bEnabledSet = true;
}

void CUITextViewer::SetPosition(int left, int top, int right, int bottom, bool /*updateNow*/)
{
    const bool wasSelected = m_bSelected;
    Select(false);
    // Left and top stay fixed and the far edge gives way: left 50 with right 90 is only 40 wide,
    // so right becomes 150.
    if (right - left < MIN_SIZE)
        right = left + MIN_SIZE;
    if (bottom - top < MIN_SIZE)
        bottom = top + MIN_SIZE;
    CUIBasisObj::SetPosition(left, top, right, bottom, false);
    // Takes m_rect, not the arguments, so the child window sits where the base class put the
    // object.
    if (m_pTextWnd)
        m_pTextWnd->MoveWindow(&m_rect, TRUE);
    // The selection comes back as it was: an object moved by a command stays unselected.
    Select(wasSelected);
    // Updated at once in any case: the text window has moved already.
    if (m_pWnd)
        m_pWnd->UpdatePage();
}

void CUITextViewer::WriteRecord(CString& record) const
{
    RecordWriter writer(record);
    writer.Rect(u"POSITION", m_rect);
    writer.Bool(u"BHSCROLL", m_bHScroll);
    writer.Bool(u"BVSCROLL", m_bVScroll);
    writer.Color(u"BKCOLOR", m_crBk);
    writer.Bool(u"BFRAME", m_bFrame);
    writer.String(u"TEXTFILE", m_strTextFile);
    WriteBasisEntries(writer);
}

void CUITextViewer::GetKeyList(CString& keyList)
{
    for (const char* key :
         {"POSITION", "BHSCROLL", "BVSCROLL", "BKCOLOR", "BFRAME", "TEXTFILE", "TEXT", "OBJECT", "OPTION", "POSLOCK"})
        AddRecordKey(keyList, key);
}
