/*
 * Checks what the player puts around the menu window: the desktop cover, the splash screen and the
 * background sound. Each test fills a PageContent, writes it as the start page and only then
 * starts a player on that folder, because the files must be on disk by then. While a splash screen
 * is up there is no menu window, so run.Wnd(), which dereferences it, may be used only after
 * GetMenuWnd() returns non-null.
 */
#include "MenuWindowTestSupport.h"

#include "platform/ui/Screen.h"
#include "support/TempFolderFixture.h"

using namespace player_test;

namespace {

class StartScreensTest : public zumo::test::TempFolderFixture {
protected:
    void WriteStart(const PageContent& start) { WriteMenu(P("menu"), {start}); }
    PageContent Start() const
    {
        PageContent start;
        start.title = "Menu";
        return start;
    }
};

TEST_F(StartScreensTest, TheDesktopCoverLiesBehindTheMenuUntilItEnds)
{
    PageContent start = Start();
    start.desktop = true;
    start.desktopColor = RGB(12, 34, 56);
    WriteStart(start);
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    CDesktopWnd* cover = run.player->GetDesktopWnd();
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->IsWindowVisible());
    const CRect screen = zumo::ScreenRect();
    EXPECT_EQ(cover->GetWidget()->size(), QSize(screen.Width(), screen.Height()));
    EXPECT_EQ(cover->GetWidget()->grab().toImage().pixel(5, 5), qRgb(12, 34, 56));
    EXPECT_TRUE(run.Wnd().IsWindowVisible());

    // Escape ends the menu. The cover is read again afterwards, so its window object must outlive
    // the exit and merely be hidden.
    PressKey(run.Wnd(), Qt::Key_Escape);
    EXPECT_EQ(run.exits, 1);
    EXPECT_FALSE(cover->IsWindowVisible());
}

TEST_F(StartScreensTest, AnAutoClosingSplashScreenOpensTheMenuAfterItsDuration)
{
    PageContent start = Start();
    start.splashPicture = "splash.png";
    start.autoClose = true;
    start.duration = 1;
    WriteStart(start);
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    CSplashWnd* splash = run.player->GetSplashWnd();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->IsWindowVisible());
    // WriteMenu draws the splash picture at 40 x 30, and the window is expected to take exactly
    // that size.
    EXPECT_EQ(splash->GetWidget()->size(), QSize(40, 30));
    EXPECT_EQ(run.player->GetMenuWnd(), nullptr);

    // The limit of 5000 leaves ample room beyond the duration of 1; the wait returns as soon as
    // the menu window exists.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return run.player->GetMenuWnd() != nullptr; }, 5000));
    EXPECT_FALSE(splash->IsWindowVisible());
    EXPECT_TRUE(run.Wnd().IsWindowVisible());
}

TEST_F(StartScreensTest, ASplashScreenWithoutAutoCloseWaitsForAClick)
{
    PageContent start = Start();
    start.splashPicture = "splash.png";
    // With autoClose left false, even a duration of 0 must not open the menu by itself; the wait
    // below would reveal it.
    start.duration = 0;
    WriteStart(start);
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    zumo::test::ProcessEvents(100);
    EXPECT_EQ(run.player->GetMenuWnd(), nullptr);
    Click(*run.player->GetSplashWnd(), 20, 15);
    ASSERT_NE(run.player->GetMenuWnd(), nullptr);
    EXPECT_TRUE(run.Wnd().IsWindowVisible());
}

TEST_F(StartScreensTest, ASplashPictureThatCannotBeReadIsLeftOut)
{
    PageContent start = Start();
    start.splashPicture = "splash.png";
    WriteStart(start);
    // WriteMenu creates the picture itself, so it can be removed only after WriteStart; the page
    // still names it.
    QFile::remove(Q("menu/RESOURCE/splash.png"));
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    EXPECT_EQ(run.player->GetSplashWnd(), nullptr);
    ASSERT_NE(run.player->GetMenuWnd(), nullptr);
}

// The background sound plays from the menu's archive, and stops with the menu.
TEST_F(StartScreensTest, TheBackgroundSoundPlaysFromTheArchiveUntilTheMenuEnds)
{
    PageContent start = Start();
    start.sound = "music.wav";
    WriteStart(start);
    zumo::test::WriteAll(Q("menu/RESOURCE/music.wav"), zumo::test::WaveFile(2000));
    // Packs the sound into MENU.DAT and deletes the loose files, so the archive is the only source
    // left. It has to come after the sound is written, or the archive would lack it.
    CompileMenu(P("menu"));
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    zumo::SoundPlayer& sound = run.player->GetSound();
    // Waiting for failure as well ends the wait at once when loading fails, and the next check
    // then reports it.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return sound.IsLoaded() || sound.HasFailed(); }, 5000));
    EXPECT_TRUE(sound.IsLoaded());
    EXPECT_TRUE(sound.IsPlaying());
    PressKey(run.Wnd(), Qt::Key_Escape);
    EXPECT_FALSE(sound.IsPlaying());
}

} // namespace
