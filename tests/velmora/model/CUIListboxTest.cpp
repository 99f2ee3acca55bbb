/*
 * Tests a list box object that shows the files of one type in one folder. The record supplies
 * place, folder and file type; with a real page window behind it, Create also makes a child list
 * window and fills it, while a null or fake page leaves the object without one. Placement is
 * therefore tested on a fake page, and listing on the fixture, which builds a window and a folder
 * of sample files. Moving the object, applying a new record or deleting it must carry over to the
 * child window.
 */
#include "velmora/model/CUIListbox.h"

#include "FakePageWindow.h"
#include "RecordLiteral.h"

#include "platform/ui/CListBox.h"
#include "support/TestSupport.h"
#include "velmora/model/CWndPageWindow.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const CRect kBounds(0, 0, 640, 465);

std::vector<CString> Entries(const CListBox* list)
{
    // A null list gives an empty vector, so a comparison fails cleanly where no window was made.
    std::vector<CString> names;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CString name;
        list->GetText(i, name);
        names.push_back(name);
    }
    return names;
}

TEST(CUIListboxTest, RecordDefaultsAndOrder)
{
    CUIListbox list;
    EXPECT_EQ(list.GetTypeName(), CString("LISTBOX"));
    EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CUIListbox");
    list.Create(Rec(u"TEXT=ignored|"), nullptr, 4910, kBounds);
    EXPECT_EQ(list.m_rect, CRect(0, 0, 200, 200));
    EXPECT_TRUE(list.m_strFolder.IsEmpty());
    EXPECT_TRUE(list.m_strFileType.IsEmpty());
    EXPECT_EQ(list.m_nID, 4910);
    EXPECT_EQ(list.GetListWindow(), nullptr) << "no real page window";

    list.UpdateText(Rec(u"POSITION=(10,20,160,120)|FOLDER=%CURRENTDIR%\\docs|FILETYPE=*.txt|"));
    CString record = Rec(u"STALE=1|");
    list.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"POSITION=(10,20,160,120)|FOLDER=%CURRENTDIR%\\docs|FILETYPE=txt|"))
        << "no base entries; the file type without \"*.\"";
    // The id comes from Create alone; UpdateText takes a new record but must leave it unchanged.
    EXPECT_EQ(list.m_nID, 4910);
}

TEST(CUIListboxTest, PlacedAboveItsButton)
{
    FakePageWindow window;
    CUIListbox list;
    list.Create(Rec(u"POSITION=(0,0,150,100)|"), &window, 4910, kBounds);
    // The height of 100 comes from the record and the width of 120 from the button. The bottom is
    // 300 - 10 = 290, so the top is 290 - 100 = 190.
    EXPECT_EQ(CRect(list.PlaceAboveButton(CRect(200, 300, 320, 330))), CRect(200, 190, 320, 290));
    EXPECT_EQ(list.m_rect, CRect(200, 190, 320, 290)) << "with the button's width, 10 above it";
    // Here the top would be 50 - 10 - 100 = -60. It is held at 0 with the height kept, so the list
    // overlaps the button.
    EXPECT_EQ(CRect(list.PlaceAboveButton(CRect(200, 50, 320, 80))), CRect(200, 0, 320, 100)) << "no room above";
    // The button ends at 680, beyond the page's 640. The list is shifted left, not narrowed: 640 -
    // 120 = 520.
    EXPECT_EQ(CRect(list.PlaceAboveButton(CRect(560, 300, 680, 330))), CRect(520, 190, 640, 290))
        << "against the page's right edge, with its own width";
    EXPECT_GT(window.updates, 0);
}

// A real page window with a folder of files.
class CUIListboxFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The window must exist before the page object is attached to it, as the list windows
        // become its children.
        ASSERT_TRUE(wnd.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, 0));
        page.Attach(&wnd);
        folder = zumo::test::MakeTempFolder();
        QDir(folder).mkdir("Docs");
        // Only the first two names should match txt. The others check that a different extension,
        // a leading dot and a further extension after .txt are left out, and the directory sub.txt
        // below checks that folders are not listed.
        for (const char* name : {"b.txt", "A.TXT", "c.pdf", ".hidden.txt", "notes.txt.bak"})
            zumo::test::WriteAll(folder + "/Docs/" + name, "x");
        QDir(folder + "/Docs").mkdir("sub.txt");
    }
    void TearDown() override { wnd.DestroyWindow(); }
    CString Record(const char* folderName, const char* type)
    {
        return Rec(u"POSITION=(10,20,160,120)|FOLDER=") + CString(folder) + "/" + folderName + Rec(u"|FILETYPE=") +
               type + Rec(u"|");
    }

    CWnd wnd;
    CWndPageWindow page;
    QString folder;
};

TEST_F(CUIListboxFolderTest, ListsTheFilesOfTheTypeWithTheFirstSelected)
{
    for (const char* type : {"txt", "*.txt", ".txt", "TXT"}) {
        SCOPED_TRACE(type);
        CUIListbox list;
        list.Create(Record("Docs", type), &page, 4910, kBounds);
        ASSERT_NE(list.GetListWindow(), nullptr);
        // b.txt was written first, so this order shows that the entries are sorted.
        EXPECT_EQ(Entries(list.GetListWindow()), (std::vector<CString>{"A.TXT", "b.txt"}));
        EXPECT_EQ(list.GetListWindow()->GetCurSel(), 0);
        // The stored type loses its \"*.\" or \".\" but keeps its letter case, so TXT stays TXT
        // although it matches the same files.
        EXPECT_EQ(list.m_strFileType, CString(type).Right(3));
    }
}

TEST_F(CUIListboxFolderTest, TheChildWindowCarriesIdPlaceAndStyle)
{
    CUIListbox list;
    list.Create(Record("docs", "pdf"), &page, 4912, kBounds);
    CListBox* window = list.GetListWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(wnd.GetDlgItem(4912), window);
    // The mask compares the high word and the two lowest bits only; differences in the remaining
    // style bits do not fail the test.
    EXPECT_EQ(window->GetStyle() & 0xFFFF0003, DWORD(CUIListbox::LIST_STYLE));
    CRect placed;
    // GetWindowRect answers in screen coordinates, so the result is converted before it is
    // compared with the page coordinates of the record.
    window->GetWindowRect(&placed);
    wnd.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(10, 20, 160, 120));
    EXPECT_EQ(Entries(window), (std::vector<CString>{"c.pdf"})) << "the folder is found in any letter case";

    list.PlaceAboveButton(CRect(300, 400, 420, 430));
    window->GetWindowRect(&placed);
    wnd.ScreenToClient(&placed);
    EXPECT_EQ(placed, CRect(300, 290, 420, 390)) << "the window moves with the object";

    // After a new record the window is asked for again instead of using the earlier pointer, and
    // the page must find that same window under the old id.
    list.UpdateText(Record("Docs", "txt"));
    ASSERT_NE(list.GetListWindow(), nullptr);
    EXPECT_EQ(wnd.GetDlgItem(4912), list.GetListWindow());
    EXPECT_EQ(list.GetListWindow()->GetCount(), 2);
}

TEST_F(CUIListboxFolderTest, NothingToListLeavesTheListEmpty)
{
    // In order: a folder that does not exist, an empty type, no FOLDER key at all, and a type that
    // no file has. Each must still give a window, only without entries or selection.
    for (const auto& [name, type] : {std::pair{"Missing", "txt"}, {"Docs", ""}, {"", "txt"}, {"Docs", "doc"}}) {
        SCOPED_TRACE(name);
        CUIListbox list;
        const CString record = *name ? Record(name, type) : Rec(u"FILETYPE=txt|");
        list.Create(record, &page, 4910, kBounds);
        ASSERT_NE(list.GetListWindow(), nullptr);
        EXPECT_EQ(list.GetListWindow()->GetCount(), 0);
        EXPECT_EQ(list.GetListWindow()->GetCurSel(), LB_ERR);
    }
}

TEST_F(CUIListboxFolderTest, DeletingTheObjectRemovesItsWindow)
{
    // Allocated with new so that the test decides when the destructor runs, while the page window
    // is still alive.
    auto* list = new CUIListbox;
    list->Create(Record("Docs", "txt"), &page, 4911, kBounds);
    ASSERT_NE(wnd.GetDlgItem(4911), nullptr);
    delete list;
    EXPECT_EQ(wnd.GetDlgItem(4911), nullptr);
}

} // namespace
