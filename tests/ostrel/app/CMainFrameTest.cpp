// The help viewer's frame: its panes and bars, and how other instances and programs steer it by the
// registered message "Ostrel" and by WM_COPYDATA.
#include "ostrel/CMainFrame.h"
#include "ostrel/OstrelResources.h"

#include "platform/core/RegisteredMessage.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ProcessBus.h"
#include "platform/ui/StringTable.h"

#include "support/TestSupport.h"

#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace ostrel;

// A frame that keeps the commands it posts itself instead of carrying them out, and answers topic
// numbers from a small table.
class RecordingFrame : public CMainFrame {
public:
    // Kept in order of arrival, with repeats, so that a test can also notice a command that came
    // twice.
    std::vector<UINT> commands;
    // When set, topic numbers are looked up by the base class in the contents tree instead of in
    // the table below.
    bool realContents = false;
    int Count(UINT id) const { return static_cast<int>(std::count(commands.begin(), commands.end(), id)); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The command ID is in the low word. Returning TRUE reports these three as handled, so the
        // base class never sees them and the frame stays usable after an exit command; other
        // commands take the normal path.
        const UINT id = LOWORD(wParam);
        if (id == ID_APP_EXIT || id == ID_SHOW_REQUESTED_PAGE || id == ID_EXPORT_FILE_LIST) {
            commands.push_back(id);
            return TRUE;
        }
        return CMainFrame::OnCommand(wParam, lParam);
    }
    bool FindTopicPage(int number, CString& page) override
    {
        if (realContents)
            return CMainFrame::FindTopicPage(number, page);
        // Topics 1 and 2 exist. For other numbers the result is false and the page is left
        // untouched.
        if (number < 1 || number > 2)
            return false;
        page = number == 1 ? CString("index.htm") : CString("Public\\second.htm");
        return true;
    }
};

// Creates frames through Make and clears up after each test. Options and resource language are
// shared by all frames of the process, so both are reset in TearDown; otherwise a later test would
// start with the values of this one.
class MainFrame : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (RecordingFrame* frame : frames)
            frame->DestroyWindow(); // each frame deletes itself
        CMainFrame::SetOptions({});
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }
    RecordingFrame* Make(int helpId)
    {
        CMainFrame::Options options;
        options.helpId = helpId;
        options.paneWidth = 230;
        // The options are static and must be set before the frame is created. A later Make
        // replaces them, so a frame has to keep its own help ID: tests with several frames rely on
        // it.
        CMainFrame::SetOptions(options);
        auto* frame = new RecordingFrame;
        // EXPECT rather than ASSERT, because this function returns a value. The frame is listed
        // even after a failure, so TearDown still destroys it.
        EXPECT_TRUE(frame->LoadFrame(IDR_MAINFRAME));
        frames.push_back(frame);
        return frame;
    }
    std::vector<RecordingFrame*> frames;
};

// Packs a command into the low four bits and the topic above them: topic 9 of command 1 is 1 + 144
// = 145. A command must therefore stay below 16.
WPARAM Command(UINT command, UINT topic = 0)
{
    return command | (topic << 4);
}

// Packs dwData as command in bits 0 to 3, length in bits 4 to 12 and the UTF-16 mark in bit 13:
// command 1 with length 8 in UTF-16 is 1 + 128 + 8192 = 8321. A length above 511 would run into
// the mark. lpData only points into the given bytes, so a caller that keeps the block must keep
// the bytes alive as well.
COPYDATASTRUCT Block(UINT command, int length, bool utf16, const QByteArray& bytes)
{
    COPYDATASTRUCT data;
    data.dwData = command | (static_cast<UINT>(length) << 4) | (utf16 ? 0x2000u : 0u);
    data.cbData = static_cast<DWORD>(bytes.size());
    data.lpData = bytes.constData();
    return data;
}

// Two bytes for each UTF-16 unit and no terminator. The constructor copies them, so the result
// doesn't depend on the string's lifetime.
QByteArray Utf16Bytes(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

TEST_F(MainFrame, DocksThePanesAsTabsInOrderWithBarsInTheUserLanguage)
{
    for (WORD language : {LANG_GERMAN, LANG_ENGLISH}) {
        // Set before the frame is made, since the pane titles and the menu are checked in this
        // language. Both frames exist until TearDown.
        zumo::SetResourceLanguage(language);
        RecordingFrame* frame = Make(-1);
        auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
        ASSERT_NE(window, nullptr);
        const bool german = language == LANG_GERMAN;
        auto* contents = qobject_cast<QDockWidget*>(frame->GetContentsPane().GetWidget());
        auto* search = qobject_cast<QDockWidget*>(frame->GetSearchPane().GetWidget());
        auto* favourites = qobject_cast<QDockWidget*>(frame->GetFavouritesPane().GetWidget());
        ASSERT_TRUE(contents && search && favourites);
        EXPECT_EQ(contents->windowTitle(), german ? "Inhalt" : "Content");
        EXPECT_EQ(search->windowTitle(), german ? "Suchen" : "Search");
        EXPECT_EQ(favourites->windowTitle(), german ? "Favoriten" : "Favorites");
        EXPECT_EQ(window->dockWidgetArea(contents), Qt::LeftDockWidgetArea);
        // Qt lists only the other docks of the tab group, not the one asked about, so contents
        // being first follows from its absence here.
        EXPECT_EQ(window->tabifiedDockWidgets(contents), (QList<QDockWidget*>{search, favourites}));
        EXPECT_EQ(frame->GetContentsPane().GetDlgCtrlID(), 133);
        EXPECT_EQ(frame->GetSearchPane().GetDlgCtrlID(), 317);
        EXPECT_EQ(frame->GetFavouritesPane().GetDlgCtrlID(), 318);

        EXPECT_EQ(frame->GetStatusBar().GetCount(), 4);
        const std::vector<UINT> buttons = frame->GetToolBar().GetButtons();
        EXPECT_EQ(buttons, ToolBarCommands());
        // Loading a frame announces nothing; only a call of Announce may raise this flag.
        EXPECT_FALSE(frame->GetAnnouncementFlag());

        // The Print menu (the fourth): the German one also lists the preview.
        CMenu* menu = frame->GetMenu();
        ASSERT_NE(menu, nullptr);
        CMenu* print = menu->GetSubMenu(3);
        ASSERT_NE(print, nullptr);
        std::vector<UINT> printIds;
        for (int i = 0; i < print->GetMenuItemCount(); ++i)
            printIds.push_back(print->GetMenuItemID(i));
        const std::vector<UINT> expected =
            german ? std::vector<UINT>{ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PRINT_SETUP}
                   : std::vector<UINT>{ID_FILE_PRINT, ID_FILE_PRINT_SETUP};
        EXPECT_EQ(printIds, expected);
    }
}

TEST_F(MainFrame, ScreenshotShowsBarsPanesAndTheEmptyViewPlace)
{
    RecordingFrame* frame = Make(-1);
    frame->MoveWindow(0, 0, 800, 560);
    frame->ShowWindow(SW_SHOW);
    // Showing and layout need a turn of the event loop; without it the grab and the geometry
    // checks would see an unfinished window.
    zumo::test::ProcessEvents(50);
    auto* window = qobject_cast<QMainWindow*>(frame->GetWidget());
    const QImage shot = window->grab().toImage();
    zumo::test::KeepScreenshot(shot, "ostrel-frame");
    // The grab is measured in device pixels and the window in logical ones, so the comparison
    // relies on a device pixel ratio of 1.
    EXPECT_EQ(shot.size(), window->size());
    auto* contents = qobject_cast<QDockWidget*>(frame->GetContentsPane().GetWidget());
    EXPECT_TRUE(contents->isVisible());
    EXPECT_GE(contents->width(), 100);
    EXPECT_TRUE(window->findChild<QToolBar*>()->isVisible());
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(window->rect().contains(contents->geometry()));
}

TEST_F(MainFrame, CloseForAllEndsEveryInstanceAndOtherAddressesAreIgnored)
{
    RecordingFrame* withId = Make(5);
    RecordingFrame* withoutId = Make(-1);
    // Address 7 is the help ID of neither frame. Address 0, sent further down, means everyone for
    // this command, even the frame without a help ID.
    for (RecordingFrame* frame : {withId, withoutId})
        frame->SendMessage(OstrelMessage(), kCloseInstances, 7);
    // Commands are posted, not carried out within SendMessage. Without this turn the count would
    // be 0 even if a frame had wrongly reacted.
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(withId->Count(ID_APP_EXIT) + withoutId->Count(ID_APP_EXIT), 0);

    for (RecordingFrame* frame : {withId, withoutId})
        frame->SendMessage(OstrelMessage(), kCloseInstances, 0);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return withId->Count(ID_APP_EXIT) == 1; }));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return withoutId->Count(ID_APP_EXIT) == 1; }));
}

TEST_F(MainFrame, ShowTopicGoesToTheAddressedInstanceAndItsPage)
{
    struct Case {
        int helpId;
        LPARAM address;
        bool addressed;
    };
    // The address counts by its remainder modulo 65535: 65540 leaves 5 and 65535 leaves 0, so it
    // reaches help ID 0 but not help ID 65535. The remainder of -1 stays -1 and reaches the frame
    // without a help ID, while 65534 does not.
    const Case cases[] = {{5, 5, true},       {5, 65540, true},      {5, 6, false},    {-1, -1, true},
                          {-1, 65534, false}, {65535, 65535, false}, {0, 65535, true}, {0, 0, true}};
    for (const Case& c : cases) {
        RecordingFrame* frame = Make(c.helpId);
        frame->SendMessage(OstrelMessage(), Command(kShowTopic, 2), c.address);
        zumo::test::ProcessEvents(10);
        EXPECT_EQ(frame->Count(ID_SHOW_REQUESTED_PAGE), c.addressed ? 1 : 0)
            << "help ID " << c.helpId << ", address " << c.address;
        // A frame that isn't addressed must not store the page either, so its text stays empty.
        EXPECT_EQ(frame->GetRequestedPage(), c.addressed ? CString("Public\\second.htm") : CString());
    }
    // Wparam 33 is topic 2 of command 1; a topic without a page changes nothing.
    RecordingFrame* frame = Make(3);
    frame->SendMessage(OstrelMessage(), 33, 3);
    frame->SendMessage(OstrelMessage(), Command(kShowTopic, 9), 3);
    frame->SendMessage(OstrelMessage(), Command(4), 3); // an unknown command
    // Lets any command posted by the last two messages arrive, so that the count of 1 really
    // excludes them.
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(frame->Count(ID_SHOW_REQUESTED_PAGE), 1);
    EXPECT_EQ(frame->GetRequestedPage(), CString("Public\\second.htm"));
    EXPECT_EQ(frame->Count(ID_APP_EXIT), 0);
}

TEST_F(MainFrame, TopicNumbersCountThePagesOfTheContentsTree)
{
    RecordingFrame* frame = Make(8);
    frame->realContents = true;
    // Topics are numbered over lines that have a page: index.htm is 1, intro.htm is 2 and
    // Public\second.htm is 3. The comment line and the folder "Chapter" without a page take no
    // number.
    CTextList contents;
    for (const char* line : {"Help\\*?index.htm", "// a comment", "Chapter\\*?", "Chapter\\Intro?intro.htm",
                             "Chapter\\Second?Public\\second.htm"})
        contents.AddLine(line);
    frame->GetContentsPane().GetTree().LoadFromList(contents);

    frame->SendMessage(OstrelMessage(), 33, 8); // topic 2: the root's page counts first, the folder not
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return frame->Count(ID_SHOW_REQUESTED_PAGE) == 1; }));
    EXPECT_EQ(frame->GetRequestedPage(), CString("intro.htm"));
    // The size 2 takes in the terminating NUL, while the length passed in the block is 1, the
    // digit alone.
    const QByteArray three("3", 2);
    COPYDATASTRUCT topic = Block(kCopyShowTopic, 1, false, three);
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&topic));
    // Can be checked at once, because the page is stored while SendMessage runs; only the command
    // that shows it is posted.
    EXPECT_EQ(frame->GetRequestedPage(), CString("Public\\second.htm"));
    // Topic 4 lies past the last page, so the count stays at the two commands from before.
    frame->SendMessage(OstrelMessage(), Command(kShowTopic, 4), 8);
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(frame->Count(ID_SHOW_REQUESTED_PAGE), 2);
}

// Two instances in one program, as two programs would be on the bus: the newer one's announcement
// ends the older one for the same help ID; its own copy and other help IDs end nobody.
TEST_F(MainFrame, ANewerInstanceForTheSameHelpIdEndsTheOlderOne)
{
    RecordingFrame* older = Make(12);
    RecordingFrame* other = Make(13);
    RecordingFrame* newer = Make(12);
    // The announcement travels over the process bus, so without having joined it the waits below
    // could not succeed.
    ASSERT_TRUE(zumo::bus::IsProcessBusJoined());
    ASSERT_TRUE(newer->Announce());
    EXPECT_TRUE(newer->GetAnnouncementFlag());
    // The sender also receives its own announcement. The flag tells it to ignore that one copy,
    // and is cleared by doing so; otherwise the newer frame would end itself along with the older
    // one.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return !newer->GetAnnouncementFlag(); }));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return older->Count(ID_APP_EXIT) == 1; }));
    // Leaves time for a late exit command, as the next two checks expect that nothing happened.
    zumo::test::ProcessEvents(50);
    EXPECT_EQ(newer->Count(ID_APP_EXIT), 0);
    EXPECT_EQ(other->Count(ID_APP_EXIT), 0);

    // A later announcement for 12 ends the newer one too: its flag was used up by its own copy.
    newer->SendMessage(OstrelMessage(), kInstanceStarted, 12);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return newer->Count(ID_APP_EXIT) == 1; }));
}

TEST_F(MainFrame, AnAnnouncementForHelpId65535LeavesTheInstanceForZero)
{
    RecordingFrame* zero = Make(0);
    RecordingFrame* last = Make(65535);
    // Raised by hand in place of Announce, so the message below counts as this frame's own copy:
    // it clears the flag. Unlike the address of a show request, 65535 isn't reduced to 0 here, so
    // the frame for help ID 0 must stay.
    last->SetAnnouncementFlag(true);
    for (RecordingFrame* frame : {zero, last})
        frame->SendMessage(OstrelMessage(), kInstanceStarted, 65535);
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(zero->Count(ID_APP_EXIT), 0);
    EXPECT_FALSE(last->GetAnnouncementFlag());
}

TEST(CopyDataText, ReadsNoMoreThanTheBlockAndTheLimitsAllow)
{
    const QString long400(400, QLatin1Char('u'));
    // UTF-16 text that is too long is cut to 300 units, whereas ANSI text over its limit further
    // down is dropped altogether.
    EXPECT_EQ(ReadCopyDataText(Block(1, 400, true, Utf16Bytes(long400))).GetLength(), 300);
    // The length counts UTF-16 units, not bytes: the eight units end after "ä".
    EXPECT_EQ(ReadCopyDataText(Block(1, 8, true, Utf16Bytes("Public/ä.htm"))), CString(u"Public/ä"));
    // The length may not reach past the block.
    EXPECT_EQ(ReadCopyDataText(Block(1, 20, true, Utf16Bytes("a.htm"))), CString("a.htm"));
    EXPECT_TRUE(ReadCopyDataText(Block(1, 0, true, Utf16Bytes("a.htm"))).IsEmpty());

    // ANSI: up to the NUL, in the code page; 600 characters with the terminator at most.
    EXPECT_EQ(ReadCopyDataText(Block(1, 9, false, QByteArray("gr\xFC\xDF.htm\0rest", 13))), CString(u"grüß.htm"));
    // No NUL within the block: the text ends with the block's five bytes instead.
    EXPECT_EQ(ReadCopyDataText(Block(1, 5, false, QByteArray("a.htm", 5))), CString("a.htm"));
    // The length field can't express more than 511, yet 599 characters are read below, so for ANSI
    // the block and its NUL decide. 599 characters plus the NUL make exactly 600 and pass; 600
    // plus the NUL are refused.
    EXPECT_TRUE(ReadCopyDataText(Block(1, 511, false, QByteArray(700, 'a') + '\0')).IsEmpty());
    EXPECT_EQ(ReadCopyDataText(Block(1, 511, false, QByteArray(599, 'a') + '\0')).GetLength(), 599);
    EXPECT_TRUE(ReadCopyDataText(Block(1, 511, false, QByteArray(600, 'a') + '\0')).IsEmpty());
}

TEST_F(MainFrame, CopyDataShowsPagesAndTopicsExportsAndCloses)
{
    RecordingFrame* frame = Make(40);
    const QByteArray page = Utf16Bytes("Public/guide.htm");
    // Length 16 is the number of UTF-16 units in the path. Its slash comes back unchanged, as the
    // text is not rewritten on this way.
    COPYDATASTRUCT show = Block(kCopyShowPage, 16, true, page);
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&show));
    EXPECT_EQ(frame->GetRequestedPage(), CString("Public/guide.htm"));

    const QByteArray number("1", 2);
    COPYDATASTRUCT topic = Block(kCopyShowTopic, 1, false, number);
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&topic));
    EXPECT_EQ(frame->GetRequestedPage(), CString("index.htm"));

    // An empty text and an unknown topic show nothing.
    COPYDATASTRUCT empty = Block(kCopyShowPage, 0, true, page);
    const QByteArray unknown("77", 3);
    COPYDATASTRUCT noTopic = Block(kCopyShowTopic, 2, false, unknown);
    // The length 0 decides, although the block still carries the bytes of a valid page.
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&empty));
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&noTopic));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return frame->Count(ID_SHOW_REQUESTED_PAGE) == 2; }));
    // The wait above ends as soon as the count is 2; this extra turn would reveal a third command
    // from the empty or unknown request.
    zumo::test::ProcessEvents(20);
    EXPECT_EQ(frame->Count(ID_SHOW_REQUESTED_PAGE), 2);
    EXPECT_EQ(frame->GetRequestedPage(), CString("index.htm"));

    COPYDATASTRUCT exportList = Block(kCopyExportFileList, 0, false, QByteArray());
    COPYDATASTRUCT close = Block(kCopyExit, 0, false, QByteArray());
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&exportList));
    frame->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&close));
    // The export was requested before the exit, so once the exit has arrived the export must have
    // been recorded too and needs no wait of its own.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return frame->Count(ID_APP_EXIT) == 1; }));
    EXPECT_EQ(frame->Count(ID_EXPORT_FILE_LIST), 1);
}

} // namespace
