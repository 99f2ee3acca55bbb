// The media player dialogs: the player settings record, the switches of the link, which players count
// as found (stored paths, the registry store, the download dialog), and the sound usage question.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CDownloadDlg.h"
#include "velmora/dialogs/CMediaPlayerAssistantDlg.h"
#include "velmora/dialogs/CMediaPlayerDlg.h"
#include "velmora/dialogs/CSoundUsingDlg.h"
#include "velmora/model/CLink.h"

#include "foundation/Record.h"

namespace {

// Holds what several player tests would otherwise spell out: the registry key under which a player
// can be found, and the text shown when OK meets a player that has not been found. Paths, launches
// and scripts come from the base fixture.
class MediaPlayerDlgTest : public zumo::test::LinkDialogFixture {
protected:
    static constexpr const char* kHomeCinemaKey = "Software\\MPC-HC\\MPC-HC";
    const CString kInstall = CString("Please install the player first. \n Please click on the button: \" Install "
                                     "Media Player Classic\"");
};

TEST_F(MediaPlayerDlgTest, AnEmptyRecordOpensWithWindowsMediaPlayerOnTheEntireScreen)
{
    // An empty record must leave usable settings behind: player 0, screen 0, 600 by 400, closing
    // switched on and neither of the other players found.
    CMediaPlayerDlg dialog;
    dialog.LoadFromRecord(CString());
    EXPECT_EQ(dialog.m_nPlayerType, 0);
    EXPECT_EQ(dialog.m_nScreenType, 0);
    EXPECT_EQ(dialog.m_nWidth, 600);
    EXPECT_EQ(dialog.m_nHeight, 400);
    EXPECT_TRUE(dialog.m_bClose);
    EXPECT_FALSE(dialog.m_bMPlayerCFound);
    EXPECT_FALSE(dialog.m_bMpcHcFound);
    // The first OK has no media file, so it shows the message and leaves the dialog open; the
    // script then types a path and the second OK closes it.
    m_dialogs.Script(IDD_MEDIAPLAYER).Press(IDOK).Set(IDC_MEDIAPLAYER_FILE, "/media/film.mp4").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please specify a media file.")});

    CLink link;
    // Filled in beforehand to prove that building the command clears a document left over from an
    // earlier link.
    link.m_strDocFile = "stale";
    BuildMediaPlayerCommand(dialog, link);
    // Player 0 with screen 0 gives the full screen switch alone. The space at its end belongs to
    // the result, since every switch is written with one after it.
    EXPECT_EQ(link.m_strParamFile, CString("/fullscreen "));
    EXPECT_EQ(link.m_strLinkText, CString("Play media file."));
    // Only the file name goes into the tooltip, without the folder it was typed with.
    EXPECT_EQ(link.m_strTooltip, CString("Play: film.mp4"));
    EXPECT_EQ(link.GetFunction(), LINK_STARTEXE);
    EXPECT_EQ(link.m_strOption, CString("MEDIAPLAYER"));
    EXPECT_TRUE(link.m_strDocFile.IsEmpty());

    CString record;
    dialog.SaveToRecord(record);
    // The whole text is compared, so the order of the keys counts, and so does the separator after
    // the last value. The media file is not among the keys, and the close check is written as 1.
    EXPECT_EQ(record, CString("MPLAYERC=\u00B6MPC-HC=\u00B6MPLAYERTYPE=0\u00B6MPLAYERSCREENTYPE=0\u00B6MPLAYERWIDTH=600"
                              "\u00B6MPLAYERHEIGHT=400\u00B6MPLAYERCLOSE=1\u00B6"));
}

TEST_F(MediaPlayerDlgTest, SwitchesFollowThePlayerTheScreenAndTheCloseCheck)
{
    // Players 1 and 2 get "/play", then "/close" if the check is set, then either "/fullscreen"
    // for screen 0 or the fixed size for screen 1. Player 0 knows only "/fullscreen", given when
    // screen 0 is chosen or its own full screen check is set; with screen 1 and no check the
    // result is empty.
    const struct {
        int player;
        int screen;
        bool close;
        bool wmpFullScreen;
        const char* switches;
    } cases[] = {
        {1, 1, true, false, "/play /close /fixedsize 640,480 "},
        {1, 0, true, false, "/play /close /fullscreen "},
        {2, 1, false, false, "/play /fixedsize 640,480 "},
        {0, 1, true, true, "/fullscreen "},
        {0, 1, true, false, ""},
        {0, 0, false, false, "/fullscreen "},
    };
    for (const auto& c : cases) {
        CMediaPlayerDlg dialog;
        dialog.m_nPlayerType = c.player;
        dialog.m_nScreenType = c.screen;
        dialog.m_bClose = c.close;
        dialog.m_bWmpFullScreen = c.wmpFullScreen;
        dialog.m_nWidth = 640;
        dialog.m_nHeight = 480;
        EXPECT_EQ(dialog.BuildSwitches(), CString(c.switches)) << c.player << c.screen << c.close << c.wmpFullScreen;
    }
}

TEST_F(MediaPlayerDlgTest, TheOptionsOpenForMediaPlayerClassicAndTheSizeForTheWindow)
{
    // The screen and close options depend on the player alone, the size on both the player and the
    // window screen. That is why the first row keeps the size closed although its screen is 1:
    // player 0 has no window size. The last column is the reverse of the options column.
    const struct {
        int player;
        int screen;
        bool options;   // 1176, 1177, 1178
        bool size;      // 1005, 1006
        bool wmpScreen; // 1179
    } cases[] = {{0, 1, false, false, true}, {1, 0, true, false, false}, {2, 1, true, true, false}};
    for (const auto& c : cases) {
        for (int id : {IDC_MEDIAPLAYER_FULLSCREEN, IDC_MEDIAPLAYER_WINDOW, IDC_MEDIAPLAYER_CLOSE})
            EXPECT_EQ(CMediaPlayerDlg::IsControlEnabled(id, c.player, c.screen), c.options) << id;
        for (int id : {IDC_MEDIAPLAYER_WIDTH, IDC_MEDIAPLAYER_HEIGHT})
            EXPECT_EQ(CMediaPlayerDlg::IsControlEnabled(id, c.player, c.screen), c.size) << id;
        EXPECT_EQ(CMediaPlayerDlg::IsControlEnabled(IDC_MEDIAPLAYER_WMP_FULLSCREEN, c.player, c.screen), c.wmpScreen);
    }
    // Through the dialog: the width cannot be typed for Windows Media Player; clicking Media Player
    // Classic with the window size opens it.
    CMediaPlayerDlg dialog;
    // The window size is chosen already, so that only the player can be what keeps the width
    // closed.
    dialog.m_nScreenType = 1;
    dialog.m_strMediaFile = "/m/a.mp3";
    m_dialogs.Script(IDD_MEDIAPLAYER).Set(IDC_MEDIAPLAYER_WIDTH, "700");
    dialog.DoModal();
    // A step on a closed control does not throw but leaves an error in the script's result, and
    // that error names the control's number.
    EXPECT_NE(m_dialogs.Last().error.Find(CString("1005")), -1) << m_dialogs.Last().error.toStdString();
    // Set by hand because OK would otherwise refuse a player that has not been found.
    dialog.m_bMpcHcFound = true;
    // The player has to be clicked before the width is typed, since the click is what opens the
    // field. The height is not touched and stays 400.
    m_dialogs.Script(IDD_MEDIAPLAYER).Set(IDC_MEDIAPLAYER_MPCHC, "1").Set(IDC_MEDIAPLAYER_WIDTH, "700").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.BuildSwitches(), CString("/play /close /fixedsize 700,400 "));
}

TEST_F(MediaPlayerDlgTest, AStoredPlayerCountsAsFoundOnlyWhenItIsThatPlayersProgramFile)
{
    Touch("players/mpc/MPlayerC.EXE");
    Touch("players/hc/mpc-hc.exe/readme.txt"); // a folder of the program's name
    Touch("players/other/mplayerc.exe.bak");
    // A player counts only if the path leads to a real file with the program's name, in upper or
    // lower case. A folder of that name, a missing file, a name with a further ending and a bare
    // name without a folder do not count.
    const struct {
        CString mplayerc;
        CString mpchc;
        bool mplayercFound;
        bool mpchcFound;
    } cases[] = {
        {P("players/mpc/MPlayerC.EXE"), P("players/hc/mpc-hc.exe"), true, false},
        {P("players/gone/mplayerc.exe"), CString(), false, false},
        {P("players/other/mplayerc.exe.bak"), CString(), false, false},
        {CString("mplayerc.exe"), CString(), false, false},
    };
    for (const auto& c : cases) {
        CString record;
        AddRecordString(record, CString("MPLAYERC"), c.mplayerc);
        AddRecordString(record, CString("MPC-HC"), c.mpchc);
        AddRecordInt(record, CString("MPLAYERTYPE"), 1);
        CMediaPlayerDlg dialog;
        dialog.LoadFromRecord(record);
        EXPECT_EQ(dialog.m_bMPlayerCFound, c.mplayercFound) << c.mplayerc.toStdString();
        EXPECT_EQ(dialog.m_bMpcHcFound, c.mpchcFound) << c.mpchc.toStdString();
    }
    // The same missing program is now taken through the dialog: OK shows the install message and
    // stays open, so it is the cancel step that closes it.
    CString record;
    AddRecordString(record, CString("MPLAYERC"), P("players/gone/mplayerc.exe"));
    AddRecordInt(record, CString("MPLAYERTYPE"), 1);
    CMediaPlayerDlg dialog;
    dialog.LoadFromRecord(record);
    dialog.m_strMediaFile = "/m/a.mp3";
    m_dialogs.Script(IDD_MEDIAPLAYER).Press(IDOK).Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kInstall});
}

TEST_F(MediaPlayerDlgTest, APlayerLinkedThroughItsInstallButtonPassesOkAtOnce)
{
    const CString program = P("players/hc/mpc-hc.exe");
    Touch("players/hc/mpc-hc.exe");
    // Both passes press the same buttons in the player dialog; only the outcome of the download
    // dialog differs.
    for (const bool linked : {false, true}) {
        // Created anew in each pass, so the count below starts at zero.
        zumo::MessageBoxInterceptor boxes;
        CMediaPlayerDlg dialog;
        dialog.LoadFromRecord(CString("MPLAYERTYPE=2\u00B6"));
        dialog.m_strMediaFile = "/m/film.mkv";
        // The player must start out as not found, or the install step would prove nothing.
        ASSERT_FALSE(dialog.m_bMpcHcFound);
        // The install button opens the download dialog from within this one, so both scripts must
        // be queued before DoModal. When linking works, OK closes the dialog and the cancel step
        // is not needed; otherwise OK is refused with one message and cancel ends the run.
        m_dialogs.Script(IDD_MEDIAPLAYER).Press(IDC_MEDIAPLAYER_INSTALL_MPCHC).Press(IDOK).Press(IDCANCEL);
        if (linked) {
            m_files.AnswerPath(program);
            m_dialogs.Script(IDD_DOWNLOAD).Press(IDC_DOWNLOAD_BROWSE).Press(IDOK);
        } else {
            m_dialogs.Script(IDD_DOWNLOAD).Press(IDCANCEL);
        }
        EXPECT_EQ(dialog.DoModal(), linked ? IDOK : IDCANCEL);
        EXPECT_EQ(dialog.m_bMpcHcFound, linked);
        // Cancelling the download dialog must leave the stored path empty, not half filled.
        EXPECT_EQ(dialog.m_strMpcHc, linked ? program : CString());
        EXPECT_EQ(boxes.Count(), linked ? 0 : 1);
    }
}

TEST_F(MediaPlayerDlgTest, TheRegistryValueIsTakenUncheckedButOkRefusesAMissingProgram)
{
    // The registry names a program that is not on disk.
    SetRegistry(kHomeCinemaKey, {{"ExePath", P("nowhere/mpc-hc.exe")}});
    CDownloadDlg dialog;
    dialog.SetParams(CString(), MediaPlayerClassicHomeCinema());
    // Finding succeeds because the registry value is taken as it stands; whether the file exists
    // is decided only when OK is pressed.
    EXPECT_TRUE(dialog.FindPlayer());
    EXPECT_EQ(dialog.m_strPath, P("nowhere/mpc-hc.exe"));
    m_dialogs.Script(IDD_DOWNLOAD).Press(IDOK).Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // An assertion rather than an expectation, since the lines below index into the list.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], CString("The player software is already installed and linked."));
    EXPECT_EQ(BoxTexts()[1], CString("Please click on \"Link\" or \"Browse...\" to link to the player software. \n If "
                                     "necessary, the software must be installed first."));
    // After the refusal Browse and Link are open again.
    EXPECT_TRUE(m_dialogs.Last().error.IsEmpty()) << m_dialogs.Last().error.toStdString();
}

TEST_F(MediaPlayerDlgTest, TheDownloadDialogFindsLinksOrBrowsesForThePlayer)
{
    CDownloadDlg dialog;
    dialog.SetParams(CString(), MediaPlayerClassicHomeCinema());
    // With no stored path and no registry value there is nothing to find.
    EXPECT_FALSE(dialog.FindPlayer());
    Touch("players/hc/mpc-hc.exe");
    Touch("players/hc/mpc-hc-old.exe");
    // The answers are used up in the order given: the first press of Browse gets a file with the
    // wrong name, which is not accepted, and the second gets the right one.
    m_files.AnswerPath(P("players/hc/mpc-hc-old.exe"));
    m_files.AnswerPath(P("players/hc/mpc-hc.exe"));
    m_dialogs.Script(IDD_DOWNLOAD)
        .Press(IDC_DOWNLOAD_WEBPAGE)
        .Press(IDC_DOWNLOAD_LINK)
        .Press(IDC_DOWNLOAD_BROWSE)
        .Press(IDC_DOWNLOAD_BROWSE)
        .Press(IDOK);
    // OK closes the dialog only with the second path, so this result also shows that the first was
    // not kept as the player.
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_strPath, P("players/hc/mpc-hc.exe"));
    EXPECT_NE(BoxTexts().at(0).Find(CString("could not be found automatically")), -1);
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_DOWNLOAD_HEADING),
              CString("Install and link Media Player Classic Home Cinema"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_DOWNLOAD_ADDRESS),
              CString("Download the player from: ") + MediaPlayerClassicHomeCinema().webPage);
    EXPECT_EQ(m_files.Last().request.filter, CString("Executable Files (exe)|*.exe||"));
    // Only the web page button starts something outside the dialog; linking and browsing add no
    // launch.
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].file, MediaPlayerClassicHomeCinema().webPage);

    // Found when it opens: Browse and Link are closed.
    CDownloadDlg found;
    // The stored path leads to the file created above, so the player is found although the
    // registry key given here was not filled by this test.
    found.SetParams(P("players/hc/mpc-hc.exe"), CString("mpc-hc.exe"), CString("hc"), CString("https://x.example"),
                    CString("Software\\None"), CString("ExePath"));
    m_dialogs.Script(IDD_DOWNLOAD).Press(IDC_DOWNLOAD_BROWSE);
    found.DoModal();
    // The press on the closed Browse button is what fails, and the error carries that button's
    // number.
    EXPECT_NE(m_dialogs.Last().error.Find(CString("1201")), -1) << m_dialogs.Last().error.toStdString();
}

TEST_F(MediaPlayerDlgTest, ValidPlayerPaths)
{
    Touch("p/MPC/mplayerc.exe");
    // The path has to lead to an existing file with the expected name. A folder on the right path,
    // a missing folder in between, a bare name and an empty path are refused.
    const struct {
        CString path;
        bool valid;
    } cases[] = {
        {P("p/MPC/mplayerc.exe"), true},
        {P("p/MPC/MPLAYERC.EXE"), true}, // the layer finds the file without regard to case
        {CString("mplayerc.exe"), false},
        {P("p/MPC/missing/mplayerc.exe"), false},
        {P("p/MPC"), false},
        {CString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CDownloadDlg::IsValidPlayerPath(c.path, CString("mplayerc.exe")), c.valid) << c.path.toStdString();
}

TEST_F(MediaPlayerDlgTest, TheAssistantOpensThePlayersPages)
{
    CMediaPlayerAssistantDlg assistant;
    // The three page buttons leave the dialog open, which is why one script can press them in turn
    // before OK. The launches are recorded in the order of the presses.
    m_dialogs.Script(IDD_MEDIAPLAYER_ASSISTANT)
        .Press(IDC_ASSISTANT_FILETYPES)
        .Press(IDC_ASSISTANT_MPC)
        .Press(IDC_ASSISTANT_MPCHC)
        .Press(IDOK);
    EXPECT_EQ(assistant.DoModal(), IDOK);
    ASSERT_EQ(Launches().size(), 3u);
    EXPECT_EQ(Launches()[0].file, CMediaPlayerAssistantDlg::FileTypesPage());
    EXPECT_EQ(Launches()[1].file, MediaPlayerClassic().webPage);
    EXPECT_EQ(Launches()[2].file, MediaPlayerClassicHomeCinema().webPage);
    for (const auto& launch : Launches())
        EXPECT_EQ(launch.verb, CString("open"));
}

using SoundUsingDlgTest = zumo::test::LinkDialogFixture;

TEST_F(SoundUsingDlgTest, TheChoiceSetsExactlyOneFlag)
{
    // The two radios exclude each other, while the repeat check is carried over independently of
    // them.
    const struct {
        int radio;
        bool repeat;
        bool button;
        bool background;
    } cases[] = {{IDC_SOUND_BUTTON, false, true, false}, {IDC_SOUND_BACKGROUND, true, false, true}};
    for (const auto& c : cases) {
        CSoundUsingDlg dialog;
        m_dialogs.Script(IDD_SOUND_USING).Set(c.radio, "1").Set(IDC_SOUND_REPEAT, c.repeat ? "1" : "0").Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_bButton, c.button);
        EXPECT_EQ(dialog.m_bBackground, c.background);
        EXPECT_EQ(dialog.m_bRepeat, c.repeat);
    }
    CSoundUsingDlg cancelled;
    // Cancelling without a choice must leave both flags off, so that a caller reading them sees no
    // usage selected.
    m_dialogs.Script(IDD_SOUND_USING).Press(IDCANCEL);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    EXPECT_FALSE(cancelled.m_bButton || cancelled.m_bBackground);
}

} // namespace
