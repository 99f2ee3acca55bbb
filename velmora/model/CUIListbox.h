// CUIListbox: the list of the files of one type in one folder that belongs to a LISTBOX button. It
// carries the button's link, sits above the button and shows its names in a child window of the page
// window.
#pragma once

#include "CLink.h"
#include "CUIBasisObj.h"

#include <memory>

class CListBox;

class CUIListbox : public CUIBasisObj {
    DECLARE_DYNAMIC(CUIListbox)

public:
    CUIListbox();
    ~CUIListbox() override;

    // Reads the record, creates the list window over the rectangle and fills it.
    void Create(const CString& record, IPageWindow* pWnd, int id, const RECT& bounds);
    // Re-creates the list window from an edited record.
    void UpdateText(const CString& record) override;
    // Places the list box above the button (or at the page top when there is no room), against the
    // page's right edge when the button reaches past it; gives the new rectangle.
    RECT PlaceAboveButton(const RECT& button);
    // Lists the folder's files of the file type, the first one selected.
    void FillList();

    // Clears the record: POSITION, FOLDER, FILETYPE.
    void WriteRecord(CString& record) const override;
    // POSITION (default 200 x 200), FOLDER, FILETYPE.
    void ReadListRecord(const CString& record);

    CListBox* GetListWindow() const { return m_pList.get(); }

    // Window style: child, visible, border, both scroll bars, notify, sort.
    static constexpr DWORD LIST_STYLE = 0x50B00003;
    static constexpr int BUTTON_GAP = 10; // between the list box and its button

    CString m_strFolder;
    CString m_strFileType; // without "*."
    CLink m_Link;

private:
    void DestroyList();

    std::unique_ptr<CListBox> m_pList;
};
