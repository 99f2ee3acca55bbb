// The slideshow programs and the slideshow wizard: finding the programs in the registry store, the show
// file and its backup, the editor's and the player's command lines, and the wizard's pages, with fake
// programs registered in the case's registry store.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CFNWizard.h"
#include "velmora/dialogs/CFennick.h"
#include "velmora/dialogs/CFennickMsgDlg.h"

#include "platform/ui/WinMessages.h"

namespace {

// Programs have to be registered before a CFennick is constructed, since the tests read its
// availability and player path right after construction.
class FNWizardTest : public zumo::test::LinkDialogFixture {
protected:
    // Registers a version with the given program files (created when `present`).
    void RegisterVersion(int version, const char* value, bool present = true)
    {
        const QString folder = QStringLiteral("tandrel%1").arg(version);
        // With `present` false the registry still names both programs, but no files are created,
        // which stands for an installation that was deleted without being unregistered.
        if (present) {
            Touch(folder + "/Fennick.exe", "player");
            Touch(folder + "/Tandrel.exe", "editor");
        }
        // The number in the key and the VERSION value are independent, so a test can register key
        // 5 with the value "299".
        const CString key = CString("Software\\ZU-MO\\Tandrel V") + CString(QString::number(version)) + "\\Settings";
        SetRegistry(key.toStdString().c_str(), {{"VERSION", CString(value)},
                                                {"FN_APP_PATHNAME", P(folder + "/Fennick.exe")},
                                                {"TD_APP_PATHNAME", P(folder + "/Tandrel.exe")}});
    }
    CString ShowFolder() const { return InRoot("Show"); }
};

// An installation is usable when its VERSION value is high enough and its files exist; the highest
// usable key wins. The value 300 passes while 299 and 250 do not, so key 5 with "299" loses to key
// 3 with "310". Key 6 with "600" loses to key 4 because its files are absent.
TEST_F(FNWizardTest, TheNewestUsableVersionIsFound)
{
    const struct {
        std::vector<std::pair<int, const char*>> versions;
        const char* missingFiles; // a version whose files are absent
        int used;                 // 0: none
    } cases[] = {
        {{{5, "500"}, {3, "300"}}, nullptr, 5},
        {{{5, "299"}, {3, "310"}}, nullptr, 3},
        {{{6, "600"}, {4, "400"}}, "6", 4},
        {{{3, "250"}}, nullptr, 0},
        {{}, nullptr, 0},
    };
    int round = 0;
    for (const auto& c : cases) {
        // Each round gets a registry folder of its own, so versions registered in an earlier round
        // cannot be found in a later one.
        zumo::test::ScopedEnv store("ZUMO_REGISTRY_DIR", Q(QStringLiteral("store%1").arg(++round)));
        for (const auto& [version, value] : c.versions)
            RegisterVersion(version, value, !(c.missingFiles && version == QString(c.missingFiles).toInt()));
        CFennick fennick;
        EXPECT_EQ(fennick.m_bAvailable != 0, c.used != 0) << "round " << round;
        if (c.used) {
            EXPECT_EQ(fennick.m_strPlayerPath, P(QStringLiteral("tandrel%1/Fennick.exe").arg(c.used)));
        }
        QDir(Q("tandrel6")).removeRecursively();
    }
}

TEST_F(FNWizardTest, CreatingAShowBacksUpTheOldShowAndStartsTheEditor)
{
    RegisterVersion(5, "510");
    CFennick fennick;
    ASSERT_TRUE(fennick.m_bAvailable);
    // Both files exist beforehand, so the backup has to replace an older backup and not merely
    // create one.
    TouchInRoot("Show/Show.ini", "current");
    TouchInRoot("Show/Show_bak.ini", "older");
    CString showFile;
    ASSERT_TRUE(fennick.CreateShow(ShowFolder(), showFile));
    EXPECT_EQ(showFile, ShowFolder() + "\\Show.ini");
    EXPECT_EQ(zumo::test::ReadAll(InRoot("Show/Show_bak.ini").toQString()), QByteArray("current"));
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].verb, CString("open"));
    EXPECT_EQ(Launches()[0].file, P("tandrel5/Tandrel.exe"));
    // The editor gets a switch and the quoted path, /C to create and /O to open, whereas the
    // player further down gets the bare path without quotes.
    EXPECT_EQ(Launches()[0].parameters, CString("/C \"") + showFile + "\"");

    EXPECT_TRUE(fennick.OpenShow(showFile));
    EXPECT_EQ(Launches()[1].parameters, CString("/O \"") + showFile + "\"");
    // A show file that does not exist is refused before anything is started, which is why the
    // player's launch comes next at index 2.
    EXPECT_FALSE(fennick.OpenShow(ShowFolder() + "\\Missing.ini"));
    fennick.PlayShow(showFile);
    // The player is started from the show's own folder, not from the folder it is registered in.
    EXPECT_EQ(Launches()[2].file, ShowFolder() + "\\Fennick.exe");
    EXPECT_EQ(Launches()[2].parameters, showFile);
    EXPECT_EQ(Launches().size(), 3u);

    // A missing folder makes CreateShow fail before the editor is started, so the number of
    // launches stays at 3.
    EXPECT_FALSE(fennick.CreateShow(InRoot("Nowhere"), showFile));
    EXPECT_EQ(Launches().size(), 3u);
}

TEST_F(FNWizardTest, OnlyThePlayerProgramItselfIsCopiedIntoTheProject)
{
    RegisterVersion(5, "500");
    TouchInRoot("Show/a.gif");
    const struct {
        CString player;
        bool copied;
    } cases[] = {
        {P("tandrel5/Fennick.exe"), true},
        {P("tandrel5/Tandrel.exe"), false}, // exists, but is not the player
        {P("tandrel5"), false},             // a folder
    };
    for (const auto& c : cases) {
        CFennick fennick;
        // The path found by the constructor is replaced, so CopyPlayerToFolder has to judge the
        // file by itself: it must exist, be a file and carry the player's name.
        fennick.m_strPlayerPath = c.player;
        EXPECT_EQ(fennick.CopyPlayerToFolder(ShowFolder()), c.copied) << c.player.toStdString();
    }
    EXPECT_TRUE(FileExists(InRoot("Show/Fennick.exe")));
    EXPECT_FALSE(FileExists(InRoot("Show/Tandrel.exe")));
}

TEST_F(FNWizardTest, WithoutRootOrProgramsTheWizardDoesNotRun)
{
    {
        // Without a root folder the wizard gives up before it opens any dialog, even the one about
        // the missing programs.
        CFNWizard wizard;
        EXPECT_EQ(wizard.DoModal(), IDCANCEL);
        EXPECT_EQ(m_dialogs.Count(), 0);
    }
    CFNWizard wizard;
    wizard.m_strRootFolder = Root();
    // With a root but no registered program, this dialog takes the place of the pages. The
    // download button starts the page and leaves the dialog open, so the script still needs Cancel
    // to close it.
    m_dialogs.Script(IDD_FENNICK_MISSING).Press(IDC_FENNICK_DOWNLOAD).Press(IDCANCEL);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL);
    ASSERT_EQ(m_dialogs.Count(), 1);
    EXPECT_EQ(m_dialogs.Last().dialogId, IDD_FENNICK_MISSING);
    EXPECT_FALSE(wizard.m_bSuccess);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].file, CFennickMsgDlg::DownloadPage());
    // The address depends on the interface language at the time of the call, so switching to
    // German changes the result.
    m_state->SetUiLanguage(CString("GERMAN"));
    EXPECT_NE(CFennickMsgDlg::DownloadPage(), Launches()[0].file);
}

TEST_F(FNWizardTest, TheFolderMustLieBelowTheRootAndHoldPictures)
{
    RegisterVersion(5, "500");
    TouchInRoot("Show/readme.txt");
    CFNWizard wizard;
    wizard.m_strRootFolder = Root();
    // The answers are used in order, one for each press of 1201: the root itself, a folder outside
    // it, and finally a folder below it.
    m_files.AnswerPath(Root());
    m_files.AnswerPath(P("outside"));
    m_files.AnswerPath(ShowFolder());
    // The first three boxes come from Next without a folder, from choosing the root and from
    // choosing the outside folder. The third choice is accepted, so the following Next reaches the
    // image page, where another Next is refused because readme.txt is not a picture.
    m_dialogs.Script(CFNSL_Folder::IDD)
        .Press(ID_WIZNEXT)
        .Press(1201)
        .Press(1201)
        .Press(1201)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Press(IDCANCEL);
    EXPECT_EQ(wizard.DoModal(), IDCANCEL) << m_dialogs.Last().error.toStdString();
    const CString belowRoot = CString("Please first specify a folder below the root folder. \n Root-folder: ") +
                              zumo::path::ToSlashes(Root());
    EXPECT_EQ(BoxTexts(),
              (std::vector<CString>{belowRoot, belowRoot, belowRoot,
                                    CString("Please first copy the image files in the slideshow folder using "
                                            "Windows Explorer.")}));
    // A refused Next activates no page, so each of the two pages appears once.
    EXPECT_EQ(m_dialogs.Last().activated, (std::vector<UINT>{CFNSL_Folder::IDD, CFNSL_EXPLORER::IDD}));
    EXPECT_EQ(wizard.m_strShowFolder, ShowFolder());
    EXPECT_FALSE(wizard.m_bSuccess);
}

TEST_F(FNWizardTest, FinishWithShowAndPlayerCopySetsSuccess)
{
    RegisterVersion(4, "420");
    // The upper-case extension shows that pictures are recognised whatever the case of their
    // ending.
    TouchInRoot("Show/picture.GIF");
    // No editor really runs here, so the show file has to be there already; otherwise Next on the
    // image page would wait for it. It also gives CreateShow something to back up.
    TouchInRoot("Show/Show.ini", "from an earlier run");
    CFNWizard wizard;
    wizard.m_strRootFolder = Root();
    m_files.AnswerPath(ShowFolder());
    // The Next that leaves the image page creates the show. The presses of 1134 and 1137 on the
    // last page then account for the open and the play launch, in that order.
    m_dialogs.Script(CFNSL_Folder::IDD)
        .Press(1201)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT) // no button text yet
        .Set(1135, "Holiday")
        .Press(ID_WIZNEXT)
        .Press(1134)
        .Press(1137)
        .Press(ID_WIZFINISH);
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please enter a text for the button first.")});
    EXPECT_TRUE(wizard.m_bSuccess);
    EXPECT_EQ(wizard.m_strButtonText, CString("Holiday"));
    // The wizard's paths may contain backslashes, so they are brought to forward slashes before
    // they are compared with InRoot.
    EXPECT_EQ(zumo::path::ToSlashes(wizard.m_strShowFile), InRoot("Show/Show.ini"));
    EXPECT_EQ(zumo::path::ToSlashes(wizard.m_strPlayerCopy), InRoot("Show/Fennick.exe"));
    EXPECT_TRUE(FileExists(InRoot("Show/Show_bak.ini")));
    ASSERT_EQ(Launches().size(), 3u); // create, open, play
    EXPECT_EQ(Launches()[0].parameters.Left(3), CString("/C "));
    EXPECT_EQ(Launches()[1].parameters.Left(3), CString("/O "));
    EXPECT_EQ(Launches()[2].parameters, wizard.m_strShowFile);
}

TEST_F(FNWizardTest, AMissingPlayerCopyLeavesSuccessOff)
{
    RegisterVersion(4, "420");
    TouchInRoot("Show/picture.jpg");
    TouchInRoot("Show/Show.ini");
    CFNWizard wizard;
    wizard.m_strRootFolder = Root();
    // This has to follow the wizard's construction, which has already filled in the registered
    // player's path.
    wizard.m_Fennick.m_strPlayerPath = P("tandrel4/Tandrel.exe"); // not the player: nothing is copied
    m_files.AnswerPath(ShowFolder());
    m_dialogs.Script(CFNSL_Folder::IDD)
        .Press(1201)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Set(1135, "Holiday")
        .Press(ID_WIZNEXT)
        .Press(ID_WIZFINISH);
    // The wizard still returns ID_WIZFINISH when the copy fails. A caller must therefore look at
    // m_bSuccess, not at the result of DoModal, before using the slideshow.
    ASSERT_EQ(wizard.DoModal(), ID_WIZFINISH) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("The slideshow could not be created.")});
    EXPECT_FALSE(wizard.m_bSuccess);
}

TEST_F(FNWizardTest, TheWaitForTheShowFileKeepsTheWindowAliveAndEnds)
{
    RegisterVersion(4, "420");
    TouchInRoot("Show/picture.png");
    for (const bool written : {true, false}) {
        // A new interceptor in each round keeps the box counts apart: none when the file arrives,
        // one when the wait runs out.
        zumo::MessageBoxInterceptor boxes;
        CFNWizard wizard;
        wizard.m_strRootFolder = Root();
        // No file dialog is scripted here, so the folder page is given its root and its folder
        // directly.
        wizard.m_pageFolder.m_strRootFolder = Root();
        wizard.m_pageFolder.m_strFolder = ShowFolder();
        // The wait ends after at most 20 ticks at an interval of 10, which keeps the round without
        // a file short.
        wizard.m_nShowWaitInterval = 10;
        wizard.m_nShowWaitTicks = 20;
        // The first round leaves a Show.ini behind; without this deletion the second round would
        // find it and never wait.
        DeleteFileW(InRoot("Show/Show.ini"));
        // The wizard is created without a modal loop so that the test can act while the wait is
        // still running.
        ASSERT_TRUE(wizard.Create(CFNSL_Folder::IDD));
        const auto next = [&wizard] { wizard.SendMessage(WM_COMMAND, ID_WIZNEXT, 0); };
        next();
        next();
        // The editor has not written the show yet: the wizard waits on the image page, responsive.
        ASSERT_EQ(wizard.GetActivePage(), &wizard.m_pageExplorer);
        ASSERT_TRUE(wizard.m_pageExplorer.IsWaiting());
        // A further Next during the wait must not leave the page.
        next();
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_pageExplorer);
        if (written)
            TouchInRoot("Show/Show.ini");
        // The wait advances through events, so they have to be processed here; a plain sleep would
        // leave it standing.
        EXPECT_TRUE(zumo::test::ProcessEventsUntil([&] { return !wizard.m_pageExplorer.IsWaiting(); }));
        // Both outcomes lead on to the button page; running out of time adds the message but does
        // not hold the user back.
        EXPECT_EQ(wizard.GetActivePage(), &wizard.m_pageButton) << written;
        EXPECT_EQ(boxes.Count(), written ? 0 : 1);
        wizard.DestroyWindow();
    }
}

} // namespace
