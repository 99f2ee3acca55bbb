/*
 * Tests the text form of scripted clicks and their playback on a real player. The parse test runs
 * a table of texts through ParsePoints. The fixture writes a two-page menu to a temporary folder,
 * and the playback test starts a player on it, lets the clicks run from the event loop and checks
 * which page and which message box they reached.
 */
#include "MenuWindowTestSupport.h"

#include "player/CScriptedClicks.h"

#include "platform/core/MessageBox.h"
#include "support/TempFolderFixture.h"

using namespace player_test;

namespace {

TEST(CScriptedClicksParse, TakesPointsAndRefusesAnythingElse)
{
    struct Case {
        const char* text;
        bool taken;
        std::vector<CPoint> points;
    };
    // A single bad pair refuses the whole text: "1,2;x,3" must give no points although its first
    // pair is good. Empty text is accepted as no clicks.
    const Case cases[] = {
        {"", true, {}},
        {"60,75", true, {CPoint(60, 75)}},
        {"60,75;0,15", true, {CPoint(60, 75), CPoint(0, 15)}},
        {" 1, 2 ;3,4", true, {CPoint(1, 2), CPoint(3, 4)}},
        {"60", false, {}},
        {"60,", false, {}},
        {"-5,10", false, {}},
        {"1,2;x,3", false, {}},
        {"1,2,3", false, {}},
        {"99999999999,1", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with a stale point, so a row with an empty list passes only if ParsePoints clears
        // the vector, on refusal too.
        std::vector<CPoint> points{CPoint(7, 7)};
        EXPECT_EQ(CScriptedClicks::ParsePoints(CString(c.text), points), c.taken);
        EXPECT_EQ(points, c.points);
    }
}

// A start page whose button leads to a page INFO; there, one button shows a message and one ends the
// menu. The clicks after the submenu link land on the new page.
class ScriptedClicksTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        PageContent start;
        start.title = "Start";
        start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Info|FUNC=SUBMENU|"
                                    u"DOC_FILE=INFO.MENU|"));
        PageContent info;
        info.name = "INFO";
        info.title = "About";
        info.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Hello|"
                                   u"FUNC=MESSAGEBOX|PARAM_FILE=Hello|"));
        WriteMenu(P("menu"), {start, info});
    }
};

TEST_F(ScriptedClicksTest, ClicksFollowTheLinksTheyRunAndThenReportTheEnd)
{
    zumo::MessageBoxInterceptor boxes;
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    // (50, 20) lies in the start page's button, which spans y 10 to 40; (50, 60) lies only in
    // INFO's, y 50 to 80.
    CScriptedClicks clicks(run.Wnd(), {CPoint(50, 20), CPoint(50, 60)});
    CString titleAtEnd;
    int ends = 0;
    clicks.m_OnDone = [&] {
        ++ends;
        titleAtEnd = run.Title();
    };
    ASSERT_TRUE(clicks.Start());
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return ends > 0; }));
    // The wait above stops at the first report; this extra time lets a wrongly repeated one show
    // up in the count.
    zumo::test::ProcessEvents(50);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(titleAtEnd, CString("About"));
    // The second click hit the page INFO's button, not the start page's.
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, CString("Hello"));
}

} // namespace
