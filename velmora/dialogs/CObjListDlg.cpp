/*
 * Shows a page's objects as table rows built from the record text, while locking works on the live
 * objects of the object manager. OnInitDialog fills the list from MakeRows, and from then on the
 * id cell of a row is the link back to its object. Choose only stores an id and an action and
 * closes the dialog. OnLock and OnLockAll change the objects at once and then correct the lock
 * cells, so closing the dialog does not take a lock back.
 */
#include "CObjListDlg.h"

#include "CLockAllDlg.h"
#include "CLockDlg.h"
#include "DialogLanguages.h"
#include "PageDialogItems.h"
#include "PropertyDialogHelpers.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"
#include "velmora/shell/CAppState.h"

#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListCtrl.h"

namespace {

using propdlg::Beside;
using propdlg::Sized;
using zumo::ControlKind;
using zumo::DialogTemplate;
using zumo::MakeDialogItem;

struct Column {
    const char* english;
    const char* german;
    int format;
    int width;
};

// The order is fixed by MakeRows, which pushes its cells in the same sequence, and by
// kLockedColumn (7) and kIdColumn (10). A column added or moved here needs the same change in all
// three places.
const Column kColumns[CObjListDlg::kColumnCount] = {
    {"No", "Nr", LVCFMT_RIGHT, 30},       {"Type", "Type", LVCFMT_LEFT, 70},     {"Option", "Option", LVCFMT_LEFT, 80},
    {"x-Pos", "x-Pos", LVCFMT_RIGHT, 40}, {"y-Pos", "y-Pos", LVCFMT_RIGHT, 40},  {"Width", "Breite", LVCFMT_RIGHT, 40},
    {"Height", "Höhe", LVCFMT_RIGHT, 45}, {"Locked", "Locked", LVCFMT_LEFT, 50}, {"Text", "Text", LVCFMT_LEFT, 200},
    {"File", "Datei", LVCFMT_LEFT, 230},  {"ID", "ID", LVCFMT_LEFT, 40},
};

struct Texts {
    const char* caption;
    const char* edit;
    const char* remove;
    const char* lock;
    const char* lockAll;
    const char* close;
};

const Texts kEnglish{
    "Object List", "Edit object...", "Delete object...", "Lock object position...", "Lock position of all objects...",
    "Close"};
const Texts kGerman{"Objektliste",
                    "Objekt bearbeiten...",
                    "Objekt löschen...",
                    "Objektposition sperren...",
                    "Position aller Objekte sperren...",
                    "Schließen"};

DialogTemplate Describe(WORD language, const Texts& t)
{
    DialogTemplate d = pagedlg::Describe(CObjListDlg::IDD, language, t.caption);
    d.items.push_back(
        Sized(MakeDialogItem(ControlKind::ListCtrl, CObjListDlg::kList, "", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER),
              420, 150));
    d.items.push_back(MakeDialogItem(ControlKind::PushButton, CObjListDlg::kEdit, t.edit));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, CObjListDlg::kDelete, t.remove)));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, CObjListDlg::kLock, t.lock)));
    d.items.push_back(Beside(MakeDialogItem(ControlKind::PushButton, CObjListDlg::kLockAll, t.lockAll)));
    // The Close button carries IDCANCEL, so it needs no handler in the constructor.
    d.buttons.push_back(MakeDialogItem(ControlKind::PushButton, IDCANCEL, t.close));
    return d;
}

// Looks at the first letter only; the test for an empty text has to come first because it guards
// the index.
bool IsGermanLanguage(const CString& language)
{
    return !language.IsEmpty() && language[0] == u'G';
}

CString Number(int value)
{
    return CString::Formatted("%d", value);
}

} // namespace

void RegisterObjListDialog()
{
    RegisterInBothLanguages<Describe>(kEnglish, kGerman);
}

CObjListDlg::CObjListDlg(CWnd* parent) : CDialogEx(IDD, parent)
{
    RegisterObjListDialog();
    MapCommand(kEdit, BN_CLICKED, [this] { Choose("EDIT"); });
    MapNotify(kList, NM_DBLCLK, [this](NMHDR*, LRESULT*) { Choose("EDIT"); });
    MapCommand(kDelete, BN_CLICKED, [this] { Choose("DELETE"); });
    MapCommand(kLock, BN_CLICKED, [this] { OnLock(); });
    MapCommand(kLockAll, BN_CLICKED, [this] { OnLockAll(); });
}

CString CObjListDlg::ColumnTitle(int column, bool german)
{
    if (column < 0 || column >= kColumnCount)
        return CString();
    return CString(german ? kColumns[column].german : kColumns[column].english);
}

// Each row must end up with kColumnCount cells: 3 at the start, 4 for the position, then lock,
// text, file and id, which makes 11. OnInitDialog indexes all of them without a check.
std::vector<CObjListDlg::Row> CObjListDlg::MakeRows(const CString& objectListText, const CString& yes,
                                                    const CString& no)
{
    std::vector<Row> rows;
    CString rest = objectListText;
    while (!rest.IsEmpty()) {
        CString record;
        SplitAtSeparator(record, rest, CString("\t"));
        // Empty records are skipped without using up a number, since the row number comes from
        // rows.size(): with two records and an empty one between them, the rows are numbered 1 and
        // 2.
        if (record.IsEmpty())
            continue;
        const auto text = [&record](const char* key) { return GetRecordString(record, key, ""); };
        CString type = text("OBJECT");
        if (type.Left(6) == CString("STATIC"))
            type = CString("TEXT");
        Row row = {Number(static_cast<int>(rows.size()) + 1), type, text("OPTION")};
        if (FindRecordKey(record, "POSITION") >= 0) {
            // The record holds a rectangle, the table shows its size: left 10, top 20, right 110,
            // bottom 50 gives the cells 10, 20, 100 and 30.
            const CRect rect(GetRecordRect(record, "POSITION", CRect()));
            for (int value : {static_cast<int>(rect.left), static_cast<int>(rect.top), rect.Width(), rect.Height()})
                row.push_back(Number(value));
        } else {
            // Four empty cells keep the later columns in place when the record has no position.
            row.insert(row.end(), 4, CString());
        }
        row.push_back(GetRecordBool(record, "POSLOCK", false) ? yes : no);
        row.push_back(text("TEXT"));
        row.push_back(text("IMAGEFILE"));
        // A missing CTRLID gives an empty cell instead of 0; RowId reads both as 0, so Choose and
        // OnLock ignore the row.
        row.push_back(FindRecordKey(record, "CTRLID") >= 0 ? Number(GetRecordInt(record, "CTRLID", 0)) : CString());
        rows.push_back(row);
    }
    return rows;
}

CListCtrl* CObjListDlg::List() const
{
    return static_cast<CListCtrl*>(GetDlgItem(kList));
}

BOOL CObjListDlg::OnInitDialog()
{
    // HasAppState is asked first so that the dialog also opens without an application state, then
    // in English.
    const bool german = HasAppState() && IsGermanLanguage(AppState().GetUiLanguage());
    // Both texts are replaced at every opening, so values the caller put there do not last. OnLock
    // and OnLockAll use them again for the cells they rewrite.
    m_strYes = CString(german ? "ja" : "yes");
    m_strNo = CString("-");
    CDialogEx::OnInitDialog();
    CListCtrl* list = List();
    list->SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    for (int column = 0; column < kColumnCount; ++column)
        list->InsertColumn(column, ColumnTitle(column, german), kColumns[column].format, kColumns[column].width);
    for (const Row& row : MakeRows(m_strObjectList, m_strYes, m_strNo)) {
        // InsertItem sets column 0 and returns the item's index, which the loop needs for the
        // remaining columns.
        const int item = list->InsertItem(list->GetItemCount(), row[0]);
        for (int column = 1; column < kColumnCount; ++column)
            list->SetItemText(item, column, row[static_cast<std::size_t>(column)]);
    }
    // Clears the result of an earlier run, so that an id and action are present only after Choose
    // has set them.
    m_nObjectId = -1;
    m_strAction.Empty();
    return TRUE;
}

// Walks through the whole selection and keeps the last index: with rows 2 and 5 selected the
// result is 5.
int CObjListDlg::ChosenRow() const
{
    int row = -1;
    POSITION position = List()->GetFirstSelectedItemPosition();
    while (position)
        row = List()->GetNextSelectedItem(position);
    return row;
}

int CObjListDlg::RowId(int row) const
{
    return ParseLeadingInt(List()->GetItemText(row, kIdColumn));
}

// The id and the action are set together and only after both checks have passed; otherwise the
// dialog stays open with its result unchanged.
void CObjListDlg::Choose(const char* action)
{
    const int row = ChosenRow();
    if (row < 0)
        return;
    const int id = RowId(row);
    if (id <= 0)
        return;
    m_nObjectId = id;
    m_strAction = CString(action);
    EndDialog(IDOK);
}

void CObjListDlg::OnLock()
{
    if (!m_pObjManager)
        return;
    const int row = ChosenRow();
    if (row < 0)
        return;
    const int id = RowId(row);
    // The manager is searched only for a positive id; an id it does not find ends the method
    // before the lock dialog opens.
    CUIBasisObj* object = id > 0 ? m_pObjManager->FindById(id) : nullptr;
    if (!object)
        return;
    CLockDlg dialog(this);
    dialog.m_nChoice = object->m_bPosLock ? 1 : 0;
    dialog.m_nLockResult = 0;
    if (dialog.DoModal() != IDOK)
        return;
    // The object is changed first and the cell is then written from the object, so the table shows
    // the state that really applies. Only this cell needs rewriting.
    object->m_bPosLock = dialog.m_nLockResult != 0;
    List()->SetItemText(row, kLockedColumn, object->m_bPosLock ? m_strYes : m_strNo);
}

void CObjListDlg::OnLockAll()
{
    // The null test must stay in front, as the count is read through the pointer.
    if (!m_pObjManager || m_pObjManager->GetObjectCount() == 0)
        return;
    CLockAllDlg dialog(this);
    dialog.m_nChoice = 1;
    dialog.m_nLockResult = 0;
    if (dialog.DoModal() != IDOK)
        return;
    const bool locked = dialog.m_nLockResult != 0;
    // Runs over the manager's objects and not over the rows, so an object whose row has no usable
    // id is locked or released too.
    for (int i = 0; i < m_pObjManager->GetObjectCount(); ++i)
        m_pObjManager->GetObject(i)->m_bPosLock = locked;
    for (int row = 0; row < List()->GetItemCount(); ++row)
        List()->SetItemText(row, kLockedColumn, locked ? m_strYes : m_strNo);
}
