// CObjListDlg: every object of the current page in a table (kind, position, size, lock state, text,
// file, id). The author picks one to edit or delete, which the caller carries out after IDOK, or
// locks the position of one or all objects, which the dialog does at once through the object
// manager.
//
// The caller sets the object list text (CObjManager::GetObjectListText: records each followed by a
// tab, each with CTRLID) and the object manager, runs DoModal and after IDOK reads the object id and
// the action ("EDIT" or "DELETE"); Close ends with IDCANCEL. Edit, Delete and Lock act on the last
// selected row and do nothing for a row whose id is not a positive number; the lock buttons do
// nothing without an object manager or objects.
#pragma once

#include "platform/ui/CDialogEx.h"

#include <vector>

class CListCtrl;
class CObjManager;

class CObjListDlg : public CDialogEx {
public:
    enum { IDD = 377 };
    static constexpr int kList = 1124;
    static constexpr int kDelete = 1125;
    static constexpr int kEdit = 1126;
    static constexpr int kLock = 1526;
    static constexpr int kLockAll = 1528;

    static constexpr int kColumnCount = 11;
    static constexpr int kLockedColumn = 7;
    static constexpr int kIdColumn = 10;

    explicit CObjListDlg(CWnd* parent = nullptr);

    // The rows of the list text: number, type (STATIC... as TEXT), option, left, top, width, height,
    // the yes or no text for POSLOCK, text, picture file, id; missing keys give empty texts.
    using Row = std::vector<CString>;
    static std::vector<Row> MakeRows(const CString& objectListText, const CString& yes, const CString& no);
    static CString ColumnTitle(int column, bool german);

    CString m_strAction;
    CString m_strObjectList;
    int m_nObjectId = -1;
    CString m_strYes = CString("yes");
    CString m_strNo = CString("-");
    CObjManager* m_pObjManager = nullptr; // not owned

protected:
    BOOL OnInitDialog() override;

private:
    // The last selected row, -1 when none.
    int ChosenRow() const;
    // The id in the row's id column; 0 when it is not a number.
    int RowId(int row) const;
    // Ends with the action for the chosen row's object.
    void Choose(const char* action);
    void OnLock();
    void OnLockAll();

    CListCtrl* List() const;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterObjListDialog();
