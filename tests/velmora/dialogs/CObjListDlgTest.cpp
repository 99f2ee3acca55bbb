/*
 * Tests the object list dialog at two levels: first the static helpers that turn a list text into
 * rows and give the column titles, then whole dialog runs driven by scripts. The fixture's manager
 * holds two buttons and one static text, and its list text fills the dialog. Scripts are queued
 * before DoModal, because the dialogs take their input from them while they run. Afterwards the
 * tests read the dialog's members, the recorded dialog calls and the lock flags of the manager's
 * objects.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CLockAllDlg.h"
#include "velmora/dialogs/CLockDlg.h"
#include "velmora/dialogs/CObjListDlg.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIBasisObj.h"

#include "foundation/Record.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CObjListDlg;
using zumo::DialogInterceptor;

namespace {

CString Object(const char* type, const RECT& rect, bool locked, const char* text, const char* file, int id)
{
    CString record;
    AddRecordString(record, "TEXT", text);
    AddRecordString(record, "OBJECT", type);
    AddRecordString(record, "OPTION", "");
    AddRecordBool(record, "POSLOCK", locked);
    AddRecordRect(record, "POSITION", rect);
    AddRecordString(record, "IMAGEFILE", file);
    AddRecordInt(record, "CTRLID", id);
    return record;
}

TEST(ObjListRowsTest, EveryRecordBecomesARowWithItsColumns)
{
    // A tab ends a record. The double tab after the second one leaves an empty record, which gives
    // no row and takes no number, so IMAGE is row 3. The last record has no entry but its type,
    // which covers missing keys.
    const CString list = Object("BUTTON", {10, 20, 130, 50}, true, "Start", "", 5000) + "\t" +
                         Object("STATIC", {0, 0, 200, 30}, false, "Title", "", 5100) + "\t\t" +
                         Object("IMAGE", {5, 5, 55, 45}, false, "", "C:\\p\\logo.png", 5101) + "\t" +
                         CString("OBJECT=GROUPBOX\u00B6") + "\t";
    using Row = D::Row;
    // Width and height are differences of the rectangle's edges: left 10 and right 130 give 120,
    // top 20 and bottom 50 give 30. STATIC is shown as TEXT. The GROUPBOX row has empty position
    // cells instead of zeros and counts as not locked.
    EXPECT_EQ(D::MakeRows(list, "ja", "-"),
              (std::vector<Row>{
                  {"1", "BUTTON", "", "10", "20", "120", "30", "ja", "Start", "", "5000"},
                  {"2", "TEXT", "", "0", "0", "200", "30", "-", "Title", "", "5100"},
                  {"3", "IMAGE", "", "5", "5", "50", "40", "-", "", "C:\\p\\logo.png", "5101"},
                  {"4", "GROUPBOX", "", "", "", "", "", "-", "", "", ""},
              }));
    EXPECT_TRUE(D::MakeRows("", "yes", "-").empty());
}

TEST(ObjListRowsTest, ColumnTitlesFollowTheLanguage)
{
    std::vector<CString> english, german;
    for (int column = 0; column < D::kColumnCount; ++column) {
        english.push_back(D::ColumnTitle(column, false));
        german.push_back(D::ColumnTitle(column, true));
    }
    EXPECT_EQ(english, (std::vector<CString>{"No", "Type", "Option", "x-Pos", "y-Pos", "Width", "Height", "Locked",
                                             "Text", "File", "ID"}));
    EXPECT_EQ(german, (std::vector<CString>{"Nr", "Type", "Option", "x-Pos", "y-Pos", "Breite", u"Höhe", "Locked",
                                            "Text", "Datei", "ID"}));
}

// A page with three objects whose list the dialog shows.
class ObjListDlgTest : public pagedlg_test::DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        m_objects.m_rectBounds = CRect(0, 0, 620, 435);
        CString button;
        AddRecordRect(button, "POSITION", RECT{10, 10, 130, 40});
        // The same record serves for both buttons. Later tests rely on the ids the manager hands
        // out: 5001 for the second button and 5100 for the text.
        ASSERT_TRUE(m_objects.CreateButton(button));
        ASSERT_TRUE(m_objects.CreateButton(button));
        CString text;
        AddRecordString(text, "TEXT", "Title");
        AddRecordString(text, "OBJECT", "STATIC");
        ASSERT_TRUE(m_objects.CreateStatic(text));
    }
    INT_PTR Run(const std::function<void(zumo::DialogScript&)>& steps)
    {
        m_dialog.m_strObjectList = m_objects.GetObjectListText();
        m_dialog.m_pObjManager = &m_objects;
        steps(m_dialogs.Script(D::IDD));
        return m_dialog.DoModal();
    }
    std::vector<bool> Locks() const
    {
        std::vector<bool> locks;
        for (int i = 0; i < m_objects.GetObjectCount(); ++i)
            locks.push_back(m_objects.GetObject(i)->m_bPosLock);
        return locks;
    }

    CObjManager m_objects;
    D m_dialog;
};

TEST_F(ObjListDlgTest, EditAndDeleteChooseTheLastSelectedRow)
{
    struct Case {
        const char* rows;
        int button; // 0: a double click on row 2
        const char* action;
        int id;
    };
    // With rows 0 and 2 selected Edit takes row 2, the text with id 5100; with rows 0 and 1 Delete
    // takes 5001. The test gives this dialog no manager, so action and id come from the list text.
    for (const Case& c : {Case{"0,2", D::kEdit, "EDIT", 5100}, Case{"1", D::kDelete, "DELETE", 5001},
                          Case{"0,1", D::kDelete, "DELETE", 5001}, Case{"", 0, "EDIT", 5100}}) {
        SCOPED_TRACE(c.rows);
        D dialog;
        dialog.m_strObjectList = m_objects.GetObjectListText();
        auto& script = m_dialogs.Script(D::IDD);
        if (c.button)
            script.Set(D::kList, c.rows).Press(c.button);
        else
            script.DoubleClick(D::kList, 2);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_strAction, CString(c.action));
        EXPECT_EQ(dialog.m_nObjectId, c.id);
    }
}

TEST_F(ObjListDlgTest, WithoutAUsableRowNothingIsChosen)
{
    // A row without an id, and then no row at all.
    m_dialog.m_strObjectList = "OBJECT=BUTTON\u00B6TEXT=x\u00B6\t";
    // Edit, Delete and Lock must each leave the dialog open, otherwise the later steps could not
    // run. The empty error text below confirms that the script got through to Cancel.
    m_dialogs.Script(D::IDD)
        .Set(D::kList, "0")
        .Press(D::kEdit)
        .Press(D::kDelete)
        .Press(D::kLock)
        .Set(D::kList, "")
        .Press(D::kEdit)
        .Press(IDCANCEL);
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_dialogs.Last().error.IsEmpty()) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(m_dialog.m_nObjectId, -1);
    EXPECT_TRUE(m_dialog.m_strAction.IsEmpty());
    EXPECT_EQ(m_dialogs.Count(), 1); // no lock dialog opened
}

TEST_F(ObjListDlgTest, LockingOneObjectPresetsByItsStateAndUpdatesItsRow)
{
    m_objects.GetObject(1)->m_bPosLock = true;
    // The two lock scripts are used in the order they are queued: the first answers for row 1, the
    // second for row 0.
    m_dialogs.Script(CLockDlg::IDD).Press(IDOK);                           // keeps "unlock"
    m_dialogs.Script(CLockDlg::IDD).Set(CLockDlg::kLock, "1").Press(IDOK); // locks the first
    EXPECT_EQ(
        Run([](auto& s) { s.Set(D::kList, "1").Press(D::kLock).Set(D::kList, "0").Press(D::kLock).Press(IDCANCEL); }),
        IDCANCEL);
    ASSERT_EQ(m_dialogs.Count(), 3);
    // A nested dialog is recorded when it closes, so the lock dialogs come before the list dialog
    // that opened them. Object 1 starts locked and is therefore offered Unlock.
    EXPECT_EQ(m_dialogs.Calls()[0].values.at(CLockDlg::kUnlock), CString("1"));
    EXPECT_EQ(m_dialogs.Calls()[1].values.at(CLockDlg::kLock), CString("1"));
    EXPECT_EQ(Locks(), (std::vector<bool>{true, false, false}));
}

TEST_F(ObjListDlgTest, LockingAllObjectsThenOneOfThemOffersToUnlockIt)
{
    m_dialogs.Script(CLockAllDlg::IDD).Set(CLockDlg::kLock, "1").Press(IDOK);
    m_dialogs.Script(CLockDlg::IDD).Press(IDCANCEL);
    // Run takes the list text before everything is locked, so the Unlock preset for row 2 shows
    // that the dialog follows the new state. Cancel in the lock dialog leaves that state alone.
    Run([](auto& s) { s.Press(D::kLockAll).Set(D::kList, "2").Press(D::kLock).Press(IDCANCEL); });
    ASSERT_EQ(m_dialogs.Count(), 3);
    EXPECT_EQ(m_dialogs.Calls()[0].dialogId, static_cast<UINT>(CLockAllDlg::IDD));
    EXPECT_EQ(Locks(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(m_dialogs.Calls()[1].dialogId, static_cast<UINT>(CLockDlg::IDD));
    EXPECT_EQ(m_dialogs.Calls()[1].values.at(CLockDlg::kUnlock), CString("1"));
}

TEST_F(ObjListDlgTest, TheLockedColumnShowsYesOrNoInTheProgramsLanguage)
{
    for (const char* language : {"ENGLISH", "GERMAN"}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        m_objects.GetObject(0)->m_bPosLock = true;
        D dialog;
        dialog.m_strObjectList = m_objects.GetObjectListText();
        // Create opens the dialog without a modal loop, so the list control can be read directly.
        ASSERT_TRUE(dialog.Create(D::IDD));
        auto* list = static_cast<CListCtrl*>(dialog.GetDlgItem(D::kList));
        ASSERT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetItemText(0, D::kLockedColumn), CString(language[0] == 'G' ? "ja" : "yes"));
        EXPECT_EQ(list->GetItemText(1, D::kLockedColumn), CString("-"));
        EXPECT_EQ(list->GetItemText(2, 1), CString("TEXT"));
        dialog.DestroyWindow();
    }
}

TEST_F(ObjListDlgTest, LockDialogsGiveLockOrUnlock)
{
    // Choice 0 means lock and gives 1, choice 1 gives 0. The second dialog gets the opposite
    // choice, so with choice 0 the two results are 1 and 0.
    for (int choice : {0, 1}) {
        CLockDlg one;
        one.m_nChoice = choice;
        m_dialogs.Script(CLockDlg::IDD).Press(IDOK);
        ASSERT_EQ(one.DoModal(), IDOK);
        EXPECT_EQ(one.m_nLockResult, choice == 0 ? 1 : 0);
        CLockAllDlg all;
        all.m_nChoice = 1 - choice;
        m_dialogs.Script(CLockAllDlg::IDD).Press(IDOK);
        ASSERT_EQ(all.DoModal(), IDOK);
        EXPECT_EQ(all.m_nLockResult, choice == 0 ? 0 : 1);
    }
}

} // namespace
