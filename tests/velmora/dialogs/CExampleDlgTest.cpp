/*
 * Scripted runs cover two dialogs. One lists the subfolders of a folder, shows the text file named
 * like the selected folder, and returns the selected name; the other stores its check when it is
 * closed with OK. Each script is queued before the DoModal that uses it, and the stored check
 * carries over from one run to the next.
 */
#include "velmora/dialogs/CExampleDlg.h"
#include "velmora/dialogs/CInstructionDlg.h"

#include "AuthoringDialogFixture.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

class CExampleDlgTest : public AuthoringDialogFixture {};

TEST_F(CExampleDlgTest, ListsTheExampleFoldersSortedWithTheDescriptionOfTheSelectedOne)
{
    // Shop is created before Company, so the expected order has to come from sorting. Readme.txt
    // has no folder of that name; were it listed, index 1 would not be Shop.
    QDir().mkpath(Q("Examples/Shop"));
    QDir().mkpath(Q("Examples/Company"));
    Write("Examples/Company.txt", zumo::test::Utf16File(u"Company presentation"));
    Touch("Examples/Readme.txt");

    // Company comes first and shows its description; Shop has none, so Company's stays.
    m_dialogs.Script(CExampleDlg::IDD).Select(CExampleDlg::kList, 1).Press(IDOK);
    CExampleDlg dialog;
    dialog.m_strExamplesFolder = P("Examples");
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().caption, CString("Load and edit project examples"));
    EXPECT_EQ(m_dialogs.Last().values.at(CExampleDlg::kList), CString("Shop"));
    // The line break at the end is added by the dialog, as the file holds none.
    EXPECT_EQ(m_dialogs.Last().values.at(CExampleDlg::kDescription), CString("Company presentation\r\n"));
    EXPECT_EQ(dialog.m_strSelected, CString("Shop"));

    // Without a selection step, OK returns the first entry, which is therefore selected from the
    // start.
    m_dialogs.Script(CExampleDlg::IDD).Press(IDOK);
    CExampleDlg first;
    first.m_strExamplesFolder = P("Examples");
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(first.m_strSelected, CString("Company"));
}

TEST_F(CExampleDlgTest, NoExamplesGiveAnEmptyName)
{
    QDir().mkpath(Q("Examples"));
    // An empty folder and a missing one behave alike: OK still returns IDOK, so a caller has to
    // test the name for being empty.
    for (const CString& folder : {P("Examples"), P("missing")}) {
        m_dialogs.Script(CExampleDlg::IDD).Press(IDOK);
        CExampleDlg dialog;
        dialog.m_strExamplesFolder = folder;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_TRUE(dialog.m_strSelected.IsEmpty());
        EXPECT_TRUE(dialog.m_strDescription.IsEmpty());
    }
}

TEST(CExampleDlgNames, OnlyFoldersOfTheListingAreExamples)
{
    // A name counts when it stands in brackets, is not empty and is not "..". The brackets are
    // dropped and a bar follows each name, the last one included.
    EXPECT_EQ(CExampleDlg::JoinFolderNames(
                  {CString("[..]"), CString("[Shop]"), CString("Shop.txt"), CString("[]"), CString("[A b]")}),
              CString("Shop|A b|"));
}

class CInstructionDlgTest : public AuthoringDialogFixture {};

TEST_F(CInstructionDlgTest, CloseWritesTheCheckAndEscapeWritesNothing)
{
    EXPECT_TRUE(CInstructionDlg::ShouldShow());
    struct Case {
        const char* check;
        int button;
        int stored;
    };
    // The order of the cases matters, because each starts from the setting the previous one left:
    // OK stores 1, Cancel keeps it despite the cleared check, OK stores 0, and Cancel keeps that.
    const Case cases[] = {{"1", IDOK, 1}, {"0", IDCANCEL, 1}, {"0", IDOK, 0}, {"1", IDCANCEL, 0}};
    for (const Case& c : cases) {
        m_dialogs.Script(CInstructionDlg::IDD).Set(CInstructionDlg::kDoNotShow, c.check).Press(c.button);
        CInstructionDlg dialog;
        dialog.m_nDoNotShow = CInstructionDlg::ReadSetting();
        EXPECT_EQ(dialog.DoModal(), c.button);
        EXPECT_EQ(CInstructionDlg::ReadSetting(), c.stored) << c.check << " " << c.button;
        EXPECT_EQ(CInstructionDlg::ShouldShow(), c.stored == 0);
    }
    EXPECT_EQ(m_dialogs.Last().caption, CString("Instructions"));
}

} // namespace
