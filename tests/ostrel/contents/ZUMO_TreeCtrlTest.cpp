/*
 * Follows topic lines on their way into the tree and back: splitting a line, building folders and
 * items with their page records, walking and exporting the pages, and saving the tree as lines
 * again. A line has the form "Folder\Name?page", and the name "*" describes the folder itself. The
 * first usable line has to give the root, since later items hang below it. The remaining tests
 * cover the added favourites, the size limits and the command that a selection sends to the parent
 * window.
 */
#include "TreeFixture.h"

#include "ostrel/TextListFiles.h"

#include "support/TempFolderFixture.h"

namespace {

using namespace contentstest;

// The first "?" ends the title part, and the last "\" within the title part of these lines
// separates folder path and name. A "\" in first place does not count as a separator and stays in
// the name.
TEST(TopicLines, SplitIntoFolderPathNameAndPage)
{
    struct Case {
        const char16_t* line;
        const char16_t* folderPath;
        const char16_t* name;
        const char16_t* page;
    };
    const Case cases[] = {
        {u"Help\\*?start.htm", u"Help", u"*", u"start.htm"},
        {u"A\\B\\Page?p.htm", u"A\\B", u"Page", u"p.htm"},
        {u"Title?page.htm", u"", u"Title", u"page.htm"},
        {u"\\Title?page.htm", u"", u"\\Title", u"page.htm"}, // the only "\" first: no folder
        {u"A\\B", u"A", u"B", u""},
        {u"A\\?x.htm?y", u"A", u"", u"x.htm?y"}, // the first "?" splits
        {u"", u"", u"", u""},
    };
    for (const Case& c : cases) {
        // The preset text proves that parts missing from the line come back empty instead of
        // keeping an old value.
        CString folderPath = u"old";
        CString name = u"old";
        CString page = u"old";
        ZUMO_TreeCtrl::SplitTopicLine(c.line, folderPath, name, page);
        EXPECT_EQ(folderPath, CString(c.folderPath)) << CString(c.line).toQString().toStdString();
        EXPECT_EQ(name, CString(c.name)) << CString(c.line).toQString().toStdString();
        EXPECT_EQ(page, CString(c.page)) << CString(c.line).toQString().toStdString();
    }
    // A leading space alone makes a line a comment, while one "/" or a "<" without "!" does not.
    for (const char16_t* comment : {u"<!-- x", u"// note", u"/* x", u"#1", u" Indented\\Page?p.htm"})
        EXPECT_TRUE(ZUMO_TreeCtrl::IsCommentLine(comment)) << CString(comment).toQString().toStdString();
    for (const char16_t* item : {u"", u"/", u"/x", u"<p", u"Help\\*?start.htm"})
        EXPECT_FALSE(ZUMO_TreeCtrl::IsCommentLine(item)) << CString(item).toQString().toStdString();
}

// The same host and tree as in TreeTest, but with a temporary folder. The window is destroyed
// before the folder is removed.
class ContentsFileTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(host.Create(CString(), u"host", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 400), nullptr, 0));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), &host, 4));
    }
    void TearDown() override
    {
        host.DestroyWindow();
        TempFolderFixture::TearDown();
    }
    CommandHost host;
    ZUMO_TreeCtrl tree;
};

// Each of the ten lines gives one item: a "\*" line fills in its folder and adds no child. The
// literals are cut after "\xDC" and "\xD6" because a hex escape takes in all hex digits that
// follow, here "be" and "ff".
TEST_F(ContentsFileTest, AContentsListFileReloadsAndIsWrittenBackByteForByte)
{
    // The written form: every folder on a line of its own before its content.
    const QByteArray file = "Handbuch\\*?start.htm\r\n"
                            "Erste Schritte\\*?start.htm\r\n"
                            "Erste Schritte\\Installation?install.htm\r\n"
                            "Erste Schritte\\\xDC"
                            "bersicht?overview.htm\r\n"
                            "Referenz\\*\r\n"
                            "Referenz\\Men\xFCs\\*?open.htm\r\n"
                            "Referenz\\Men\xFCs\\\xD6"
                            "ffnen?open.htm\r\n"
                            "Referenz\\Men\xFCs\\Speichern?save.htm\r\n"
                            "Referenz\\Web?https://example.org/help?x=1\r\n"
                            "Kontakt?contact.htm\r\n";
    Write("Help.qbvc", file);
    CTextList list;
    ASSERT_TRUE(list.LoadFromFile(P("Help.qbvc")));
    tree.LoadFromList(list);
    EXPECT_EQ(tree.GetCount(), 10u);

    CTextList written;
    tree.SaveToList(written);
    ASSERT_TRUE(written.SaveToFile(P("again.qbvc"), true));
    EXPECT_EQ(Read("again.qbvc"), file);
}

// "Folder\Name?second.htm" has no folder line before it, so the folder is created on the way and
// takes over the page of that first item. Saving therefore writes a line "Folder\*?second.htm"
// that was not in the input, and the comment line is lost. Item information shows a folder's text
// with a "\" at the end, though the tree displays it without.
TEST_F(TreeTest, TheRootLineGivesTheRootAndLaterLinesFoldersAndPagesBelowIt)
{
    Load({u"// Contents", u"Help\\*?first.htm", u"Folder\\Name?second.htm"});
    HTREEITEM root = tree.GetRootItem();
    ASSERT_TRUE(root);
    EXPECT_EQ(Children(TVI_ROOT), std::vector<CString>{u"Help"});
    EXPECT_EQ(InfoOf(root), (Info{u"Help\\", u"first.htm", true}));
    HTREEITEM folder = tree.GetChildItem(root);
    EXPECT_EQ(InfoOf(folder), (Info{u"Folder\\", u"second.htm", true}));
    EXPECT_EQ(InfoOf(tree.GetChildItem(folder)), (Info{u"Name", u"second.htm", false}));
    EXPECT_EQ(InfoOf(nullptr), Info{});
    // Fully expanded, in the order of the lines.
    EXPECT_NE(tree.GetItemState(root, TVIS_EXPANDED), 0u);
    EXPECT_NE(tree.GetItemState(folder, TVIS_EXPANDED), 0u);
    EXPECT_EQ(Saved(),
              (std::vector<CString>{u"Help\\*?first.htm", u"Folder\\*?second.htm", u"Folder\\Name?second.htm"}));
}

// Neither first line names a folder, so there is no root and the second line has nothing to hang
// from. No record may remain either. Saving such a tree still gives one line, the empty root line
// "*?".
TEST_F(TreeTest, LinesThatCannotHangBelowARootLeaveTheTreeEmpty)
{
    for (const char16_t* first : {u"Title?page.htm", u""}) {
        Load({first, u"Folder\\Name?second.htm"});
        EXPECT_EQ(tree.GetCount(), 0u);
        EXPECT_EQ(tree.GetRecords().GetCount(), 0);
        EXPECT_EQ(Saved(), std::vector<CString>{u"*?"});
    }
}

// A line without a page, such as "Guide\Intro", creates its folder but no item of its own. The
// folder keeps no page and is recorded as "*Guide", even though "Start" with a page follows later.
// The folder "guide" has a page from its first line and therefore counts in navigation and export.
TEST_F(TreeTest, FoldersWithoutPageAreSkippedByNavigationAndThePageExport)
{
    Load({u"Help\\*?", u"Guide\\Intro", u"Guide\\Start?start.htm", u"guide\\Other?other.htm",
          u" Guide\\Indented?indented.htm", u"Links\\Web?https://example.org "});
    HTREEITEM root = tree.GetRootItem();
    // Letter case makes another folder; the indented line is a comment.
    EXPECT_EQ(Children(root), (std::vector<CString>{u"Guide", u"guide", u"Links"}));
    HTREEITEM guide = tree.GetChildItem(root);
    EXPECT_EQ(Children(guide), std::vector<CString>{u"Start"});
    EXPECT_EQ(InfoOf(guide), (Info{u"Guide\\", u"", true}));
    HTREEITEM record = nullptr;
    CString page;
    ASSERT_TRUE(tree.GetRecords().GetItem(1, record, page));
    EXPECT_EQ(record, guide);
    EXPECT_EQ(page, u"*Guide");

    const CHtmlTreeItems& records = tree.GetRecords();
    // The root and "Guide" have no page, so the first real page is "Start", and going back from it
    // finds none.
    HTREEITEM start = records.GetNextPageItem(root);
    EXPECT_EQ(tree.GetItemText(start), u"Start");
    EXPECT_EQ(records.GetPreviousPageItem(start), nullptr); // no earlier real page

    CTextList pages;
    pages.AddLine(u"stale");
    tree.ExportPageList(pages);
    EXPECT_EQ(Lines(pages), (std::vector<CString>{u"Start?start.htm", u"guide?other.htm", u"Other?other.htm",
                                                  u"Links?https://example.org", u"Web?https://example.org"}));
    EXPECT_EQ(Saved(), (std::vector<CString>{u"Help\\*?", u"Guide\\*", u"Guide\\Start?start.htm", u"guide\\*?other.htm",
                                             u"guide\\Other?other.htm", u"Links\\*?https://example.org ",
                                             u"Links\\Web?https://example.org "}));
}

// The trimmed page decides whether a favourite is new, so another title for "new.htm" adds
// nothing. The root's own page counts as present too, and an empty title is refused.
TEST_F(TreeTest, AFavoriteIsAddedOnceForItsPageUnderAnyTitle)
{
    Load({u"Help - Favorites\\*?start.htm", u"Old?old.htm"});
    tree.AddFavorite(u"  New page ", u" new.htm ");
    tree.AddFavorite(u"Again", u"new.htm");
    tree.AddFavorite(u"Start again", u"start.htm");
    tree.AddFavorite(u"", u"untitled.htm");
    EXPECT_EQ(Children(tree.GetRootItem()), (std::vector<CString>{u"Old", u"New page"}));
    EXPECT_EQ(Saved(), (std::vector<CString>{u"Help - Favorites\\*?start.htm", u"Old?old.htm", u"New page?new.htm"}));

    // Loading no lines leaves no root, and without one a favourite has no place to go.
    Load({});
    tree.AddFavorite(u"Page", u"page.htm");
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST_F(TreeTest, OutsizedLinesAreSkipped)
{
    CString deep = u"Help\\*?start.htm";
    CString path;
    // The loop includes the limit, so the path is one level deeper than allowed.
    for (int level = 0; level <= ZUMO_TreeCtrl::kMaxFolderLevels; ++level)
        path += u"F\\";
    // The name alone fills the permitted length; the folder and page around it push the line over.
    const CString longName(QString(ZUMO_TreeCtrl::kMaxLineLength, u'x'));
    CTextList list;
    list.AddLine(deep);
    list.AddLine(path + u"Deep?deep.htm");
    list.AddLine(u"Long\\" + longName + u"?long.htm");
    list.AddLine(u"Kept?kept.htm");
    tree.LoadFromList(list);
    // Both lines are left out.
    EXPECT_EQ(tree.GetCount(), 2u); // the root and "Kept"
    EXPECT_EQ(tree.GetRecords().FindItemByPage(u"deep.htm"), nullptr);
    EXPECT_EQ(tree.GetRecords().FindItemByPage(u"long.htm"), nullptr);
    EXPECT_NE(tree.GetRecords().FindItemByPage(u"kept.htm"), nullptr);
}

// A command is sent when an item becomes selected or when the selected folder is expanded again,
// provided a command id has been set. Without one, selecting stays silent.
TEST_F(TreeTest, SelectingAnItemSendsTheSelectionCommandToTheParent)
{
    Load({u"Help\\*?start.htm", u"Folder\\Page?page.htm", u"Other?other.htm"});
    EXPECT_TRUE(host.commands.empty());
    HTREEITEM root = tree.GetRootItem();
    HTREEITEM folder = tree.GetChildItem(root);
    HTREEITEM page = tree.GetChildItem(folder);

    tree.SelectItem(page); // no command set yet
    EXPECT_TRUE(host.commands.empty());
    tree.SetSelectionCommand(313);
    tree.SelectItem(folder); // expanded folder
    tree.SelectItem(tree.GetNextSiblingItem(folder));
    EXPECT_EQ(host.commands, (std::vector<UINT>{313, 313}));
    EXPECT_EQ(tree.GetSelectedPage(), u"other.htm");

    host.commands.clear();
    tree.SelectItem(folder);
    tree.Expand(folder, TVE_COLLAPSE); // selected and collapsed: no command
    tree.Expand(folder, TVE_EXPAND);   // selected and expanded again: the command again
    // Of the three steps, selecting and expanding each sent one command and collapsing none.
    EXPECT_EQ(host.commands, (std::vector<UINT>{313, 313}));
    // Clearing the selection leaves no page and sends nothing, so the count stays at 2.
    tree.SelectItem(nullptr);
    EXPECT_TRUE(tree.GetSelectedPage().IsEmpty());
    EXPECT_EQ(host.commands.size(), 2u);
}

// The whole value is compared, not a single bit: 0x0062 is accepted, yet 0x0022 and 0x0042, which
// both contain 0x0002, are not. Testing just that bit would send commands for states in between.
TEST(TreeSelectionStates, OnlyTheSelectedStatesWithFullExpansionSendTheCommand)
{
    for (UINT state : {0x0002u, 0x0062u, 0x0072u})
        EXPECT_TRUE(ZUMO_TreeCtrl::IsSelectionState(state)) << state;
    for (UINT state : {0x0000u, 0x0042u, 0x0022u, 0x0012u, 0x0060u, 0x0003u})
        EXPECT_FALSE(ZUMO_TreeCtrl::IsSelectionState(state)) << state;
}

// The flag must not survive a reset, or it would be applied to the next help file's tree.
TEST_F(TreeTest, ResetEmptiesTheTreeAndItsRecordsAndClearsTheNavigationFlag)
{
    Load({u"Help\\*?start.htm", u"Page?page.htm"});
    tree.m_navigationFlag = 1;
    tree.Reset();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetRecords().GetCount(), 0);
    EXPECT_EQ(tree.m_navigationFlag, 0);
}

} // namespace
