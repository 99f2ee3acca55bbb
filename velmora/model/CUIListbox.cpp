/*
 * Fills a child list window with the file names that match a folder and a file type, and places it
 * by its button. The window exists only when there is a page window to hold it; the record values
 * are kept either way. Changing the record replaces the window.
 */
#include "CUIListbox.h"

#include "IPageWindow.h"
#include "ObjectPosition.h"
#include "foundation/Record.h"
#include "platform/ui/CListBox.h"

IMPLEMENT_DYNAMIC(CUIListbox, CUIBasisObj)

namespace {

const RECT kDefaultPosition = {0, 0, 200, 200};
constexpr int kMaxPattern = 299;

} // namespace

CUIListbox::CUIListbox()
{
    SetTypeName("LISTBOX");
}

// Defined here because m_pList needs the complete CListBox type to delete it.
CUIListbox::~CUIListbox()
{
    DestroyList();
}

void CUIListbox::DestroyList()
{
    if (m_pList)
        m_pList->DestroyWindow();
    m_pList.reset();
}

void CUIListbox::ReadListRecord(const CString& record)
{
    m_rect = ReadObjectPosition(record, kDefaultPosition);
    m_strFolder = GetRecordString(record, "FOLDER", CString());
    m_strFileType = GetRecordString(record, "FILETYPE", CString());
}

void CUIListbox::Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds)
{
    ReadListRecord(record);
    CUIBasisObj::Create("LISTBOX", bounds, pWnd, id, m_rect);
    CWnd* parent = m_pWnd ? m_pWnd->GetPageWnd() : nullptr;
    if (parent) {
        auto list = std::make_unique<CListBox>();
        if (list->Create(LIST_STYLE, m_rect, parent, UINT(m_nID)))
            m_pList = std::move(list);
    }
    FillList();
}

void CUIListbox::UpdateText(const CString& record)
{
    // The old window goes first, as the new one takes the same id, by which DlgDirList finds the
    // list.
    DestroyList();
    Create(record, m_pWnd, m_nID, m_rectBounds);
}

void CUIListbox::FillList()
{
    // The star must go before the dot: "*.txt" becomes ".txt", then "txt". The member itself
    // changes, so WriteRecord stores the short form. A lone "*" ends up empty and lists nothing.
    if (m_strFileType.Left(1) == "*")
        m_strFileType = m_strFileType.Mid(1);
    if (m_strFileType.Left(1) == ".")
        m_strFileType = m_strFileType.Mid(1);
    if (!m_pList || m_strFolder.IsEmpty() || m_strFileType.IsEmpty())
        return;
    const CString pattern = (m_strFolder + "\\*." + m_strFileType).Left(kMaxPattern);
    DlgDirList(m_pList->GetParent(), pattern, m_nID, 0, DDL_ARCHIVE);
    if (m_pList->GetCount() > 0)
        m_pList->SetCurSel(0);
}

RECT CUIListbox::PlaceAboveButton(const RECT& button)
{
    const int width = m_rect.Width();
    const int height = m_rect.Height();
    const int pageRight = m_rectBounds.right;
    CRect place;
    // The list keeps its own width only at the page edge; otherwise it takes the button's.
    if (pageRight < button.right) {
        place.left = pageRight - width;
        place.right = pageRight;
    } else {
        place.left = button.left;
        place.right = button.right;
    }
    // A list 200 high over a button with its top at 400 lies at 190..390; with the top at 150 it
    // lies at 0..200.
    if (button.top - height - BUTTON_GAP >= 0) {
        place.top = button.top - height - BUTTON_GAP;
        place.bottom = button.top - BUTTON_GAP;
    } else {
        place.top = 0;
        place.bottom = height;
    }
    if (m_pList)
        m_pList->MoveWindow(&place, TRUE);
    SetPosition(place.left, place.top, place.right, place.bottom, true);
    return place;
}

void CUIListbox::WriteRecord(CString& record) const
{
    record.Empty();
    AddRecordRect(record, "POSITION", m_rect);
    AddRecordString(record, "FOLDER", m_strFolder);
    AddRecordString(record, "FILETYPE", m_strFileType);
}
