/*
 * Checks list boxes placed in a real dialog window: sorted and unsorted filling, selection through
 * methods and through messages, and filling from a folder. The fixture creates the dialog before
 * each test and destroys it afterwards. Tests read the rows back as a vector, so one comparison
 * covers count, order and text.
 */
#include "platform/ui/CListBox.h"

#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

class CListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dialog.Create(CString(), u"dialog", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 300), nullptr, 0));
    }
    void TearDown() override { dialog.DestroyWindow(); }
    // Reads the rows by index from 0 and also checks that the length GetText returns agrees with
    // the text it delivered.
    std::vector<CString> Texts(const CListBox& list) const
    {
        std::vector<CString> texts;
        for (int i = 0; i < list.GetCount(); ++i) {
            CString text;
            const int length = list.GetText(i, text);
            EXPECT_EQ(length, text.GetLength());
            texts.push_back(text);
        }
        return texts;
    }

    CWnd dialog;
};

TEST_F(CListBoxTest, SortedListsPlaceEachTextWithoutRegardToCase)
{
    CListBox sorted, plain;
    ASSERT_TRUE(sorted.Create(WS_CHILD | WS_VISIBLE | LBS_SORT, CRect(0, 0, 100, 100), &dialog, 10));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 100, 200), &dialog, 11));
    for (const char* text : {"delta", "Alpha", "charlie", "Bravo"}) {
        sorted.AddString(text);
        plain.AddString(text);
    }
    EXPECT_EQ(Texts(sorted), (std::vector<CString>{"Alpha", "Bravo", "charlie", "delta"}));
    EXPECT_EQ(Texts(plain), (std::vector<CString>{"delta", "Alpha", "charlie", "Bravo"}));
    // "b" belongs between "Alpha" and "Bravo", hence 1 and not the end of the list.
    EXPECT_EQ(sorted.AddString("b"), 1) << "the index of its sorted place";
}

TEST_F(CListBoxTest, SelectionAndMessages)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &dialog, 10));
    EXPECT_EQ(list.GetCurSel(), LB_ERR);
    EXPECT_EQ(list.SetCurSel(0), LB_ERR) << "an empty list";
    list.AddString("one");
    list.AddString("two");
    EXPECT_EQ(list.SendMessage(LB_SETCURSEL, 1), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    // LB_ERR has two effects to tell apart: the call reports it, and the row selected before is no
    // longer selected.
    EXPECT_EQ(list.SetCurSel(5), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_GETCURSEL), LB_ERR) << "an index outside the list clears the selection";
    CString text;
    EXPECT_EQ(list.GetText(2, text), LB_ERR);
    EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 2);
    list.SendMessage(LB_RESETCONTENT);
    EXPECT_EQ(list.GetCount(), 0);

    // Without Create there is no window, and even the count is LB_ERR, not 0.
    CListBox unmade;
    EXPECT_EQ(unmade.AddString("x"), LB_ERR);
    EXPECT_EQ(unmade.GetCount(), LB_ERR);
}

TEST_F(CListBoxTest, DirectoryListingByKind)
{
    const QString folder = zumo::test::MakeTempFolder();
    for (const char* name : {"b.txt", "A.txt", ".hidden.txt", "c.pdf"})
        zumo::test::WriteAll(folder + "/" + name, "x");
    // A folder whose name fits the pattern shows that the kind of entry is tested as well as the
    // name.
    QDir(folder).mkdir("sub.txt");
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_SORT, CRect(0, 0, 100, 100), &dialog, 20));
    list.AddString("old");
    // The backslash and the capital extension are deliberate: the pattern must still find "b.txt"
    // and "A.txt".
    const CString pattern = CString(folder) + "\\*.TXT";

    // The listing replaces what was there, so "old" is gone. Without the extra flags the hidden
    // file and the folder stay out.
    EXPECT_TRUE(DlgDirList(&dialog, pattern, 20, 0, DDL_ARCHIVE));
    EXPECT_EQ(Texts(list), (std::vector<CString>{"A.txt", "b.txt"}));
    EXPECT_TRUE(DlgDirList(&dialog, pattern, 20, 0, DDL_ARCHIVE | DDL_HIDDEN | DDL_DIRECTORY));
    // Folders are put in brackets, and the sort works on the bracketed text, which places it ahead
    // of the letters.
    EXPECT_EQ(Texts(list), (std::vector<CString>{".hidden.txt", "[sub.txt]", "A.txt", "b.txt"}));
    // A missing folder still counts as success and empties the list; only a missing list box or
    // dialog gives FALSE.
    EXPECT_TRUE(DlgDirList(&dialog, CString(folder) + "/missing/*.txt", 20, 0, DDL_ARCHIVE));
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(DlgDirList(&dialog, pattern, 21, 0, DDL_ARCHIVE)) << "no list box of that id";
    EXPECT_FALSE(DlgDirList(nullptr, pattern, 20, 0, DDL_ARCHIVE));
}

} // namespace
