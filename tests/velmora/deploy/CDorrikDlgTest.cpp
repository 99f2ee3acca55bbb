/*
 * Fills a folder with archives and checks which archives and entries the dialog lists and what it
 * returns. Some cases create the dialog without running it and read its list boxes; others run it
 * from a script up to OK or cancel. A choice comes back as the archive path, a question mark and
 * the entry name. Archives that cannot be read stay in the first list but offer no entries, so OK
 * answers with a message.
 */
#include "velmora/deploy/CDorrikDlg.h"

#include "ArchiveTestSupport.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Lines = std::vector<CString>;

// Needs a created dialog; a control that is missing gives an empty result.
Lines LinesOf(CDorrikDlg& dialog, int id)
{
    auto* list = static_cast<CListBox*>(dialog.GetDlgItem(id));
    Lines lines;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString text;
        list->GetText(i, text);
        lines.push_back(text);
    }
    return lines;
}

// Gives LB_ERR when nothing is selected. Unlike LinesOf it does not test the pointer, so the list
// must exist.
int Selected(CDorrikDlg& dialog, int id)
{
    return static_cast<CListBox*>(dialog.GetDlgItem(id))->GetCurSel();
}

class CDorrikDlgTest : public archive_test::EnglishFolderFixture {
protected:
    // The source files go below src, outside the searched folder R. A failed ASSERT leaves this
    // helper but not the test that called it.
    void Archive(const QString& relative, const QStringList& names, const QString& password = QString())
    {
        ASSERT_TRUE(archive_test::MakeArchive(Q("src/" + relative), names, Q("R/" + relative), password));
    }
};

TEST_F(CDorrikDlgTest, SingleArchiveListsItsEntriesAtOnce)
{
    Archive("one.zumoar", {"a.txt", "docs/b.txt"});
    Archive("sub/two.zumoar", {"c.txt"}); // the mask enters only folders whose names match it
    {
        CDorrikDlg shown;
        shown.m_strRootFolder = P("R");
        ASSERT_TRUE(shown.Create(IDD_DORRIK));
        EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ARCHIVES), (Lines{"one.zumoar"}));
        // The entries of a single archive are listed although its line is not selected.
        EXPECT_EQ(Selected(shown, IDC_DORRIK_ARCHIVES), LB_ERR);
        EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ENTRIES), (Lines{"a.txt", "docs\\b.txt"}));
        shown.DestroyWindow();
    }
    zumo::DialogInterceptor dialogs;
    // The script has no OK step: the double-click on the second entry closes the dialog with IDOK.
    dialogs.Script(IDD_DORRIK).DoubleClick(IDC_DORRIK_ENTRIES, 1);
    CDorrikDlg dialog;
    dialog.m_strRootFolder = P("R");
    ASSERT_EQ(dialog.DoModal(), IDOK) << dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_strResult, P("R") + "\\one.zumoar?docs\\b.txt") << "the entry's folder part stays";
}

TEST_F(CDorrikDlgTest, SeveralArchivesWaitForAChoiceAndOnlyReadableOnesListEntries)
{
    Archive("one.zumoar", {"a.txt"});
    Archive("locked.zumoar", {"secret.txt"}, "pw");
    Touch("R/fake.zumoar", "not an archive at all, but long enough to hold a header of thirty-two bytes and more");
    Archive("cut.zumoar", {"lost.txt"}, "pw");
    const QByteArray whole = Read("R/cut.zumoar");
    // Losing its last byte is enough to make the archive unreadable, while its name still matches
    // the mask.
    Write("R/cut.zumoar", whole.left(whole.size() - 1));
    CDorrikDlg shown;
    shown.m_strRootFolder = P("R");
    ASSERT_TRUE(shown.Create(IDD_DORRIK));
    EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ARCHIVES), (Lines{"cut.zumoar", "fake.zumoar", "locked.zumoar", "one.zumoar"}));
    EXPECT_TRUE(LinesOf(shown, IDC_DORRIK_ENTRIES).empty());
    shown.DestroyWindow();

    zumo::DialogInterceptor dialogs;
    zumo::MessageBoxInterceptor boxes;
    // The archives are sorted, so 0 is the cut one, 1 the fake and 2 the locked one. OK on the
    // first two shows a message and keeps the dialog open; the third has an entry to choose.
    dialogs.Script(IDD_DORRIK)
        .Select(IDC_DORRIK_ARCHIVES, 0)
        .Press(IDOK)
        .Select(IDC_DORRIK_ARCHIVES, 1)
        .Press(IDOK)
        .Select(IDC_DORRIK_ARCHIVES, 2)
        .Select(IDC_DORRIK_ENTRIES, 0)
        .Press(IDOK);
    CDorrikDlg dialog;
    dialog.m_strRootFolder = P("R");
    ASSERT_EQ(dialog.DoModal(), IDOK) << dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_strResult, P("R") + "\\locked.zumoar?secret.txt") << "a protected archive lists its names";
    ASSERT_EQ(boxes.Count(), 2) << "the damaged and the fake archive listed nothing to choose";
    EXPECT_EQ(boxes.Last().text, "Please select a file first.");
}

TEST_F(CDorrikDlgTest, PresetArchiveIsTheOnlyOneOffered)
{
    Archive("one.zumoar", {"a.txt"});
    Archive("two.zumoar", {"b.txt"});
    ASSERT_TRUE(archive_test::MakeArchive(Q("src/out"), {"c.txt"}, Q("elsewhere/out.zumoar")));
    // An archive below the root is shown by its relative name, one from elsewhere by its full
    // path.
    for (const auto& [preset, line] : {std::pair{P("R/two.zumoar"), CString("two.zumoar")},
                                       std::pair{P("elsewhere/out.zumoar"), P("elsewhere/out.zumoar")}}) {
        CDorrikDlg shown;
        shown.m_strRootFolder = P("R");
        shown.m_strChosenArchive = preset;
        ASSERT_TRUE(shown.Create(IDD_DORRIK));
        EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ARCHIVES), (Lines{line}));
        EXPECT_EQ(Selected(shown, IDC_DORRIK_ARCHIVES), 0);
        EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ENTRIES).size(), 1u);
        shown.DestroyWindow();
    }
}

TEST_F(CDorrikDlgTest, EntryNamesThatLeaveTheirFolderAreNotOffered)
{
    // The archive is packed with plain names, which are then overwritten in the file by names of
    // equal length, so the stored lengths and positions still fit. In a..b.txt the dots are part
    // of a name and not a step to the parent folder, so it stays listed.
    Archive("bad.zumoar", {"xx/evil.txt", "yabs.txt", "Cx/d.txt", "a..b.txt", "ok/fine.txt"});
    ASSERT_TRUE(archive_test::RenameStoredEntries(
        Q("R/bad.zumoar"), {{"xx\\evil.txt", "..\\evil.txt"}, {"yabs.txt", "\\abs.txt"}, {"Cx\\d.txt", "C:\\d.txt"}}));
    CDorrikDlg shown;
    shown.m_strRootFolder = P("R");
    ASSERT_TRUE(shown.Create(IDD_DORRIK));
    EXPECT_EQ(LinesOf(shown, IDC_DORRIK_ENTRIES), (Lines{"a..b.txt", "ok\\fine.txt"}));
    shown.DestroyWindow();
}

TEST_F(CDorrikDlgTest, ProjectWithoutArchivesAsksForAFile)
{
    Touch("R/a.txt");
    zumo::DialogInterceptor dialogs;
    zumo::MessageBoxInterceptor boxes;
    // OK with nothing to choose shows the message and leaves the dialog open, so the script has to
    // cancel it.
    dialogs.Script(IDD_DORRIK).Press(IDOK).Press(IDCANCEL);
    CDorrikDlg dialog;
    dialog.m_strRootFolder = P("R");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Please select a file first.");
    EXPECT_TRUE(dialog.m_strResult.IsEmpty());
}

} // namespace
