/*
 * Checks what the player does with each kind of link, from a click on a button to the launch,
 * message box or host call that results. Most tests write a menu with one button per link, start
 * the player on it and click by index, while recorders stand in for the launcher, message boxes
 * and folder dialogs. One test calls the link runner directly with a fake host. The unpack tests
 * build real archives and look at the files that land on disk. Recorders must exist before the
 * click, since they see only what happens during their lifetime.
 */
#include "MenuWindowTestSupport.h"

#include "player/CLinkRunner.h"
#include "player/PlayerTexts.h"

#include "velmora/model/CLink.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"

#include "foundation/CFileArchive.h"
#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "platform/core/FileSystem.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "support/BusRecorder.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QFileInfo>

using namespace player_test;
using zumo::CommonDialogInterceptor;
using zumo::MessageBoxInterceptor;
using zumo::launch::LaunchAction;
using zumo::launch::ScopedLaunchRecorder;

namespace {

// Stands in for the player window and notes each request, so the runner can be tested without a
// menu.
class FakeHost : public ILinkHost {
public:
    bool OpenPage(const CString& name) override
    {
        // The request is noted even when it is refused. False for this one name makes the runner
        // report a missing page.
        pages.push_back(name);
        return name != "MISSING.MENU";
    }
    void ExitMenu() override { ++exits; }
    // Path and settings are joined by a bar so that one string comparison covers both.
    void ShowImage(const CString& path, const CString& settings) override { images.push_back(path + "|" + settings); }
    void PlaySoundFile(const CString& path) override { sounds.push_back(path); }

    std::vector<CString> pages, images, sounds;
    int exits = 0;
};

CLink MakeLink(const char* function, const CString& doc, const CString& exe, const CString& param,
               const CString& folder = CString())
{
    // The link text is the same for all links made here, and it comes back as the caption of a
    // MESSAGEBOX link's box.
    CLink link;
    link.m_strDocFile = doc;
    link.m_strExeFile = exe;
    link.m_strParamFile = param;
    link.m_strFolderFile = folder;
    link.SetFunction(CString(function));
    link.m_strLinkText = "Button";
    return link;
}

// The button record that carries the link, at the given place on the page.
CString ButtonRecord(const CLink& link, int top)
{
    CString record;
    AddRecordString(record, "TYPE", "COLOR");
    // A button is 120 wide and 25 high, so top 10 gives (10,10,130,35). Top and the click position
    // rely on this size.
    AddRecordString(record, "POSITION", CString::Formatted("(10,%d,130,%d)", top, top + 25));
    AddRecordString(record, "OBJECT", "BUTTON");
    CString linkRecord;
    link.WriteRecord(linkRecord);
    return record + linkRecord;
}

// Fills a menu folder with one file of each kind the links need, and offers helpers to start a
// player on a list of links and to click them.
class LinkRunnerTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        // The base goes first, because the files below are created in its temporary folder.
        TempFolderFixture::SetUp();
        // The message checks compare English wording. This manager serves the runner that is built
        // directly; the players started by the tests are not given it.
        m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_messages);
        m_messages.AddCategory("PLAYER", g_MsgPlayerGerman, g_MsgPlayerEnglish);
        Touch("menu/FILES/manual.pdf");
        Touch("menu/FILES/my notes.txt");
        Touch("menu/FILES/doc.rtf");
        Touch("menu/Setup/setup.bat");
        Touch("menu/Setup/setup.msi");
        TouchProgram("menu/tools/viewer");
        TouchProgram("menu/Gaskel.exe");
        TouchProgram("menu/Cobrin.exe");
        // "MZ" is the signature of a Windows program. The files made with TouchProgram carry an
        // ELF header instead, even where their names end in .exe, so the content and not the
        // extension marks a native program.
        Touch("menu/Players/mpc-hc.exe", "MZ");
        Touch("menu/Setup/setup.exe", "MZ");
        Touch("menu/FILES/film.mp4");
        Touch("menu/FILES/page.htm");
        TouchProgram("menu/Jostal.exe");
    }

    // A native program: an ELF header and the execute bit.
    void TouchProgram(const QString& relative) const
    {
        // The literal is split because E is a hexadecimal digit and would otherwise be read as
        // part of the escape. The length 7 is one byte, the three letters and three more header
        // bytes.
        Touch(relative, QByteArray("\x7f"
                                   "ELF\x02\x01\x01",
                                   7));
        QFile::setPermissions(Q(relative), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    CString Root() const { return P("menu"); }
    CString Temp() const
    {
        CString temp;
        GetTempPathW(temp);
        // Expected command lines continue directly after the folder, as in "/DST=" followed by the
        // path and a blank, so a closing slash would spoil the comparison.
        if (temp.Right(1) == "/")
            temp = temp.Left(temp.GetLength() - 1);
        return temp;
    }

    // Starts the player on a start page with a button for each link (or the link of each case), one
    // below the other.
    template <class Item> void StartWithLinks(const std::vector<Item>& items)
    {
        // Accepts plain links or test cases that hold one, with LinkOf taking the link out of
        // either. The page grows with the list: twelve links give a height of 40 + 35 * 12 = 460,
        // so the last button still lies on it.
        PageContent start;
        start.title = "Links";
        start.height = 40 + kRowHeight * static_cast<int>(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            start.buttons.push_back(ButtonRecord(LinkOf(items[i]), Top(i)));
        WriteMenu(Root(), {start});
        // On a second call the new player is constructed before the old one is destroyed, so both
        // exist for a moment.
        m_run = std::make_unique<StartedPlayer>(Root() + "\\MENU.EXE");
        // A failed assertion leaves only this helper, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(m_run->started);
    }
    // A click on the button of the link with that index, as the user gives it.
    void ClickLink(std::size_t index) { Click(m_run->Wnd(), 70, Top(index) + 12); }

    // For a plain link this overload wins over the template, which would look for a member named
    // link.
    static const CLink& LinkOf(const CLink& link) { return link; }
    template <class Case> static const CLink& LinkOf(const Case& c) { return c.link; }

    // Buttons are 25 high, so 35 leaves a gap of 10 between them and a click cannot hit a
    // neighbour.
    static constexpr int kRowHeight = 35;
    // Places the button and aims the click alike. Index 2 gives 10 + 70 = 80, so the button spans
    // 80 to 105 and ClickLink hits it at (70,92).
    static int Top(std::size_t index) { return 10 + kRowHeight * static_cast<int>(index); }

    CMessageManager m_messages;
    FakeHost m_host;
    std::unique_ptr<StartedPlayer> m_run;
};

// What each starting link hands the launcher when its button is clicked: the placeholders resolved to
// the menu's folder, paths in angle brackets passed on quoted, and the working folder.
TEST_F(LinkRunnerTest, StartsProgramsAndDocumentsWithTheirParametersAndFolder)
{
    struct Case {
        const char* what;
        CLink link;
        CString verb, file, parameters, directory;
        CString desktop = {}; // the document the desktop is handed in place of a Windows program
    };
    const CString root = Root();
    // Where a link names no folder, the program or document starts in its own, so tools\viewer
    // runs in tools, while a web address has none. In the e-mail case the bar separates subject
    // from body, <BR> becomes %0D%0A, and blanks and the at sign are escaped. A parameter in angle
    // brackets arrives in double quotes with the rest unchanged.
    const std::vector<Case> cases = {
        {"document", MakeLink("OPENDOC", "%CURRENTDIR%\\FILES\\manual.pdf", "", ""), "open",
         root + "\\FILES\\manual.pdf", "", root + "\\FILES"},
        {"web address", MakeLink("OPENDOC", "https://example.org/start", "", ""), "open", "https://example.org/start",
         "", ""},
        {"program with parameters",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\tools\\viewer", "<%CURRENTDIR%\\FILES\\my notes.txt> /X"), "open",
         root + "\\tools\\viewer", "\"" + root + "\\FILES\\my notes.txt\" /X", root + "\\tools"},
        {"program in a working folder",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\tools\\viewer", "", "%CURRENTDIR%\\FILES"), "open",
         root + "\\tools\\viewer", "", root + "\\FILES"},
        {"RTF viewer",
         MakeLink("STARTEXE", "", "%GASKEL%",
                  "<%CURRENTDIR%\\FILES\\doc.rtf> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"Read me\" "
                  "/WINDOW=10,10,600,400"),
         "open", root + "\\Gaskel.exe",
         "\"" + root +
             "\\FILES\\doc.rtf\" /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"Read me\" /WINDOW=10,10,600,400",
         root},
        {"copy tool into the temporary folder",
         MakeLink("STARTEXE", "", "JOSTAL",
                  "/SRC=\"%CURRENTDIR%\\Setup\" /DST=%TMP% /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0"),
         "open", root + "\\Jostal.exe",
         "/SRC=\"" + root + "\\Setup\" /DST=" + Temp() + " /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0", root},
        {"explorer", MakeLink("EXPLORE", "", "", "", "%CURRENTDIR%\\FILES"), "explore", root + "\\FILES", "", ""},
        // There is no system search: the search link opens its start folder like the explorer link.
        {"search", MakeLink("FIND", "", "", "", "%CURRENTDIR%\\FILES"), "explore", root + "\\FILES", "", ""},
        {"e-mail", MakeLink("EMAIL", "info@example.org", "", "Hello there|Line one<BR>Line two"), "open",
         "mailto:info%40example.org?subject=Hello%20there&body=Line%20one%0D%0ALine%20two", "", ""},
        {"HTML viewer", MakeLink("STARTEXE", "", "%COBRIN%", "<%CURRENTDIR%\\FILES\\page.htm> /MENUBAR=0"), "open",
         root + "\\Cobrin.exe", "\"" + root + "\\FILES\\page.htm\" /MENUBAR=0", root},
        // Windows programs that only open a document (a media player in the menu, Notepad): the desktop
        // opens the document.
        {"media player",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\Players\\mpc-hc.exe", "<%CURRENTDIR%\\FILES\\film.mp4> /play"), "open",
         root + "\\Players\\mpc-hc.exe", "\"" + root + "\\FILES\\film.mp4\" /play", root + "\\Players",
         root + "/FILES/film.mp4"},
        {"Notepad", MakeLink("STARTEXE", "", "%OS%notepad.exe", "<%CURRENTDIR%\\FILES\\my notes.txt>"), "open",
         "%OS%notepad.exe", "\"" + root + "\\FILES\\my notes.txt\"", "", root + "/FILES/my notes.txt"},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(cases));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // A new recorder for each click keeps the counts separate, so exactly one record belongs
        // to this case.
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        ClickLink(i);
        ASSERT_EQ(launches.Records().size(), 1u);
        const auto& record = launches.Records()[0];
        EXPECT_EQ(record.verb, c.verb);
        EXPECT_EQ(record.file, c.file);
        EXPECT_EQ(record.parameters, c.parameters);
        EXPECT_EQ(record.directory, c.directory);
        // The record still describes the Windows program that was asked for. What the desktop
        // really gets is the last argument, with forward slashes after the menu folder.
        if (!c.desktop.IsEmpty()) {
            EXPECT_EQ(record.action, LaunchAction::Desktop);
            ASSERT_FALSE(record.arguments.empty());
            EXPECT_EQ(record.arguments.back(), c.desktop);
        }
        // The text after the check is evaluated only when it fails, so there is a first box to
        // read by then.
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text.toQString().toStdString();
    }
}

// The folder the user picks stands for "%USER%"; each click asks anew, and a cancelled choice starts
// nothing.
TEST_F(LinkRunnerTest, TheCopyToolGetsTheFolderTheUserChooses)
{
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(
        std::vector<CLink>{MakeLink("STARTEXE", "", "JOSTAL", "/SRC=\"%CURRENTDIR%\\Setup\" /DST=%USER% /ID=0")}));
    // Recorder and interceptor span all the clicks of this test, so the counts below add up.
    ScopedLaunchRecorder launches;
    CommonDialogInterceptor dialogs;
    // Only one answer is queued. The second click finds none, which counts as Cancel, so the
    // dialog count rises to two while the launches stay at one.
    dialogs.AnswerPath(P("target"));
    ClickLink(0);
    ASSERT_EQ(dialogs.Count(), 1);
    EXPECT_EQ(dialogs.Last().request.kind, zumo::CommonDialogKind::Folder);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, Root() + "\\Jostal.exe");
    EXPECT_EQ(launches.Records()[0].parameters, "/SRC=\"" + Root() + "\\Setup\" /DST=" + P("target") + " /ID=0");

    ClickLink(0);
    EXPECT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(launches.Records().size(), 1u);

    // A folder with blanks stays one argument of the copy tool; so does the quoted source.
    Touch("menu/Setup Files/a.txt");
    // Only the source is quoted here. The chosen folder and the temporary folder will hold blanks
    // without any quotes around their placeholders.
    CLink withBlanks = MakeLink("STARTEXE", "", "JOSTAL",
                                "/SRC=\"%CURRENTDIR%\\Setup Files\" /DST=%USER% /FILESPEC=*.* /RUN=%TMP%\\go /ID=0");
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(std::vector<CLink>{withBlanks}));
    // Set after the player has started, so the temporary folder has to be looked up at the click
    // and not at the start.
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("my temp"));
    dialogs.AnswerPath(P("My Files"));
    ClickLink(0);
    ASSERT_EQ(launches.Records().size(), 2u);
    // The second launch is checked as separate arguments. Each switch stays whole with its path,
    // and the quotes around the source are gone.
    EXPECT_EQ(launches.Records()[1].arguments,
              (std::vector<CString>{"/SRC=" + Root() + "\\Setup Files", "/DST=" + P("My Files"), "/FILESPEC=*.*",
                                    "/RUN=" + P("my temp") + "\\go", "/ID=0"}));
}

// Batch files, installer packages and Windows programs are not run; the user learns why, with the
// file named.
// A menu on a medium whose folder holds a blank: the program a link starts gets its paths whole.
TEST_F(LinkRunnerTest, AMenuFolderWithBlanksGivesWholeArguments)
{
    // This menu lies in a folder of its own, so the test writes and starts it directly instead of
    // using StartWithLinks, which works in Root().
    const CString root = P("MY DISC");
    TouchProgram("MY DISC/Jostal.exe");
    const CLink copy = MakeLink("STARTEXE", "", "JOSTAL",
                                "/SRC=\"%CURRENTDIR%\\Setup\" /DST=%TMP% /RUN=%CURRENTDIR%\\Setup\\go /ID=0");
    PageContent start;
    start.buttons.push_back(ButtonRecord(copy, Top(0)));
    WriteMenu(root, {start});
    StartedPlayer run(root + "\\MENU.EXE");
    ASSERT_TRUE(run.started);
    ScopedLaunchRecorder launches;
    Click(run.Wnd(), 70, Top(0) + 12);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].action, LaunchAction::Program);
    // The path after /RUN= has no quotes in the link, so cutting the finished line at its blanks
    // would break it off after "MY". The expected list shows that the blank from the menu folder
    // does not split it.
    EXPECT_EQ(launches.Records()[0].arguments, (std::vector<CString>{"/SRC=" + root + "\\Setup", "/DST=" + Temp(),
                                                                     "/RUN=" + root + "\\Setup\\go", "/ID=0"}));
}

TEST_F(LinkRunnerTest, WindowsOnlyFilesGiveAClearMessage)
{
    // The field named holds the file the message has to mention. For a batch file or package that
    // is the file in the parameters, not the interpreter or installer in front of it.
    struct Case {
        const char* what;
        CLink link;
        const char* named;
    };
    // In the last case a document is given, yet the program is refused, unlike the media player in
    // the starting test. Both files hold just "MZ", so their content does not make the difference.
    const std::vector<Case> cases = {
        {"batch file", MakeLink("STARTEXE", "", "%COMSPEC%", "/C <%CURRENTDIR%\\Setup\\setup.bat>"), "setup.bat"},
        {"installer package", MakeLink("STARTEXE", "", "%OS%msiexec.exe", "/a <%CURRENTDIR%\\Setup\\setup.msi>"),
         "setup.msi"},
        {"batch file as a document", MakeLink("OPENDOC", "%CURRENTDIR%\\Setup\\setup.bat", "", ""), "setup.bat"},
        {"installer package as a document", MakeLink("OPENDOC", "%CURRENTDIR%\\Setup\\setup.msi", "", ""), "setup.msi"},
        {"Windows program", MakeLink("STARTEXE", "", "%CURRENTDIR%\\Setup\\setup.exe", "/S"), "setup.exe"},
        {"Windows program given a document",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\Setup\\setup.exe", "<%CURRENTDIR%\\FILES\\manual.pdf>"), "setup.exe"},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(cases));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        ClickLink(i);
        // A refusal is recorded too, so there is one record here as well, and its action is what
        // shows that nothing was started.
        ASSERT_EQ(launches.Records().size(), 1u);
        EXPECT_EQ(launches.Records()[0].action, LaunchAction::Refused);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const CString text = boxes.Calls()[0].text;
        EXPECT_NE(text.Find(CString("cannot be run on this system")), -1) << text.toQString().toStdString();
        // The message must give the full path in the menu, not just the file name.
        EXPECT_NE(text.Find(Root() + "\\Setup\\" + cases[i].named), -1) << text.toQString().toStdString();
    }
}

// A link that cannot be carried out says so and names what is missing; the link's error file, where
// it exists, is opened in place of the message.
TEST_F(LinkRunnerTest, ALinkThatCannotRunIsReported)
{
    Touch("menu/FILES/help.htm");
    CLink withErrorFile = MakeLink("OPENDOC", "%CURRENTDIR%\\FILES\\gone.pdf", "", "");
    withErrorFile.m_strErrorFile = "%CURRENTDIR%\\FILES\\help.htm";
    // Both links share the missing document and differ in their error file alone, of which only
    // the first exists.
    CLink withMissingErrorFile = withErrorFile;
    withMissingErrorFile.m_strErrorFile = "%CURRENTDIR%\\FILES\\nohelp.htm";
    // The list opened holds what reached the launcher, including attempts that failed. It stays
    // empty for a missing page, picture or archive, because these are found missing before any
    // launch.
    struct Case {
        const char* what;
        CLink link;
        const char* message; // nullptr: none
        CString named;
        std::vector<CString> opened;
    };
    const CString root = Root();
    const std::vector<Case> cases = {
        {"missing document",
         MakeLink("OPENDOC", "%CURRENTDIR%\\FILES\\gone.pdf", "", ""),
         "cannot be opened",
         root + "\\FILES\\gone.pdf",
         {root + "\\FILES\\gone.pdf"}},
        {"missing program",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\tools\\gone", ""),
         "cannot be opened",
         root + "\\tools\\gone",
         {root + "\\tools\\gone"}},
        {"missing folder to search",
         MakeLink("FIND", "", "", "", "%CURRENTDIR%\\nowhere"),
         "cannot be opened",
         root + "\\nowhere",
         {root + "\\nowhere"}},
        {"missing page", MakeLink("SUBMENU", "GONE.MENU", "", ""), "is not part of this menu", "GONE.MENU", {}},
        {"missing picture",
         MakeLink("IMAGE_VIEWER", "%CURRENTDIR%\\FILES\\gone.jpg", "", ""),
         "cannot be opened",
         root + "\\FILES\\gone.jpg",
         {}},
        {"missing archive",
         MakeLink("UNPACK", "%CURRENTDIR%\\gone.zumoar", "", "/TARGET=%TEMP%"),
         "cannot be unpacked",
         root + "\\gone.zumoar",
         {}},
        {"missing document with its error file",
         withErrorFile,
         nullptr,
         "",
         {root + "\\FILES\\gone.pdf", root + "\\FILES\\help.htm"}},
        {"missing document whose error file is missing too",
         withMissingErrorFile,
         "cannot be opened",
         root + "\\FILES\\gone.pdf",
         {root + "\\FILES\\gone.pdf"}},
    };
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(cases));
    // Remembered so that a failed link, above all the one to a missing page, can be shown to leave
    // the user on the same page.
    CMenuPage* start = m_run->Wnd().GetCurrentPage();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        ClickLink(i);
        std::vector<CString> opened;
        for (const auto& record : launches.Records())
            opened.push_back(record.file);
        // The order counts: the document is tried first, and its error file only after that has
        // failed.
        EXPECT_EQ(opened, c.opened);
        if (!c.message) {
            EXPECT_TRUE(boxes.Calls().empty());
            continue;
        }
        ASSERT_EQ(boxes.Calls().size(), 1u);
        const CString text = boxes.Calls()[0].text;
        EXPECT_NE(text.Find(CString(c.message)), -1) << text.toQString().toStdString();
        EXPECT_NE(text.Find(c.named), -1) << text.toQString().toStdString();
        EXPECT_EQ(m_run->Wnd().GetCurrentPage(), start);
    }
}

// Page changes, the end, pictures, sounds and message boxes stay in the player.
TEST_F(LinkRunnerTest, HandsPagesPicturesSoundsAndTheEndToThePlayer)
{
    ScopedLaunchRecorder launches;
    MessageBoxInterceptor boxes;
    // No menu is started here. The root folder is passed in, and it is what %CURRENTDIR% stands
    // for in the links below.
    CLinkRunner runner(m_host, m_messages, Root());
    runner.Run(MakeLink("SUBMENU", "INFO.MENU", "", ""));
    runner.Run(MakeLink("SUBMENU", "MISSING.MENU", "", ""));
    // No such picture has been created, and the sound below is missing as well. The runner passes
    // both paths on without a message, so finding the files is left to the host.
    runner.Run(MakeLink("IMAGE_VIEWER", "%CURRENTDIR%\\RESOURCE\\photo.jpg", "",
                        "SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)"));
    runner.Run(MakeLink("PLAYSOUND", "%CURRENTDIR%\\RESOURCE\\jingle.wav", "", ""));
    runner.Run(MakeLink("MESSAGEBOX", "", "", "First line<BR>Second line"));
    runner.Run(MakeLink("EXIT", "", "", ""));

    EXPECT_EQ(m_host.pages, (std::vector<CString>{"INFO.MENU", "MISSING.MENU"}));
    EXPECT_EQ(m_host.images,
              (std::vector<CString>{Root() + "\\RESOURCE\\photo.jpg|SIZETYPE=2;WIDTH=750;HEIGHT=500;BGCOLOR=(0,0,0)"}));
    EXPECT_EQ(m_host.sounds, (std::vector<CString>{Root() + "\\RESOURCE\\jingle.wav"}));
    EXPECT_EQ(m_host.exits, 1);
    EXPECT_TRUE(launches.Records().empty());
    // The two boxes come from the missing page and the MESSAGEBOX link, in the order in which the
    // links ran. The EXIT link and the page that was found give none.
    ASSERT_EQ(boxes.Calls().size(), 2u);
    EXPECT_NE(boxes.Calls()[0].text.Find(CString("MISSING.MENU")), -1);
    EXPECT_EQ(boxes.Calls()[1].text, CString("First line\r\nSecond line"));
    EXPECT_EQ(boxes.Calls()[1].caption, CString("Button"));
}

// The archive of an UNPACK link as the archive dialog builds it: every entry goes into the chosen
// folder, and an entry whose name would leave it is never written.
class UnpackTest : public LinkRunnerTest {
protected:
    // An archive with readme.txt, docs\guide.txt and entries renamed to the given unsafe names.
    void WriteArchive(const std::vector<QByteArray>& unsafeNames)
    {
        Touch("src/readme.txt", "read me");
        Touch("src/docs/guide.txt", "guide");
        CFileArchive archive;
        // Entry names are relative to this folder, so it is set before the files are added and the
        // guide is stored under docs.
        archive.SetBaseFolder(P("src"));
        ASSERT_TRUE(archive.AddFile(P("src/readme.txt")));
        ASSERT_TRUE(archive.AddFile(P("src/docs/guide.txt")));
        std::vector<QByteArray> placeholders;
        // A file cannot be created under such a name, so it is added under a harmless one of the
        // same length and renamed in the finished archive. "..\evil1.txt" has 12 characters and
        // becomes an "a" followed by eleven "z". The first letter differs for each entry, which
        // keeps names of equal length apart.
        for (std::size_t i = 0; i < unsafeNames.size(); ++i) {
            QByteArray name = QByteArray(unsafeNames[i].size(), 'z');
            name[0] = char('a' + i);
            placeholders.push_back(name);
            Touch("src/" + QString::fromLatin1(name), "evil");
            ASSERT_TRUE(archive.AddFile(P("src/" + QString::fromLatin1(name))));
        }
        ASSERT_TRUE(archive.Save(P("menu/data.zumoar")));
        QByteArray bytes = Read("menu/data.zumoar");
        for (std::size_t i = 0; i < unsafeNames.size(); ++i) {
            // The closing zero byte makes the search match the end of a stored name. As old and
            // new name are equally long, the replacement moves nothing else in the archive.
            const int at = bytes.indexOf(placeholders[i] + '\0');
            ASSERT_GT(at, 0);
            bytes.replace(at, unsafeNames[i].size(), unsafeNames[i]);
        }
        Write("menu/data.zumoar", bytes);
    }
};

// The link as the unpack dialog builds it: the archive as document, the file to start in angle brackets
// before the target switch. Everything lands in the target; the file to start is opened, else the user
// is told where the files are. A cancelled folder choice unpacks nothing.
TEST_F(UnpackTest, UnpacksIntoTheTargetAndOpensTheFileToStart)
{
    WriteArchive({});
    struct Case {
        const char* what;
        const char* parameters;
        const char* chosen; // the folder answered for "%USER%", nullptr: Cancel
        QString target;     // where the entries land, empty: nowhere
        const char* opened; // the entry opened, nullptr: none
        bool told;
    };
    // README.TXT is written in another case than the entry readme.txt. It must still be found, and
    // the launcher gets the name as the link spells it. Without a file to start, the user is told
    // the folder instead.
    const std::vector<Case> cases = {
        {"chosen folder and a file to start", "<%CURRENTDIR%\\data.zumoar?docs\\guide.txt> /TARGET=%USER%", "chosen",
         "chosen", "docs\\guide.txt", false},
        {"temporary folder and a file to start", "<%CURRENTDIR%\\data.zumoar?README.TXT> /TARGET=%TEMP%", nullptr,
         "tmp", "README.TXT", false},
        {"temporary folder", "/TARGET=%TEMP%", nullptr, "tmp", nullptr, true},
        {"folder choice cancelled", "<%CURRENTDIR%\\data.zumoar?readme.txt> /TARGET=%USER%", nullptr, "", nullptr,
         false},
    };
    std::vector<CLink> links;
    for (const Case& c : cases)
        links.push_back(MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "", c.parameters));
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(links));
    // Both the player and Temp() follow this variable, so the expected paths below point to the
    // same folder as the unpacking.
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("tmp"));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        // The cases share their target folders, so what an earlier one unpacked must not count for
        // the next.
        QDir(Q("tmp")).removeRecursively();
        QDir(Q("chosen")).removeRecursively();
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        CommonDialogInterceptor dialogs;
        if (c.chosen)
            dialogs.AnswerPath(P(c.chosen));
        ClickLink(i);
        if (c.target.isEmpty()) {
            // The question was asked once and cancelled, after which neither target may hold
            // anything.
            EXPECT_EQ(dialogs.Count(), 1);
            EXPECT_FALSE(QFileInfo::exists(Q("chosen")));
            EXPECT_TRUE(Entries("tmp").isEmpty());
        } else {
            EXPECT_EQ(Read(c.target + "/readme.txt"), QByteArray("read me"));
            EXPECT_EQ(Read(c.target + "/docs/guide.txt"), QByteArray("guide"));
        }
        // The temporary folder is taken from Temp() because the player uses that form of the path
        // in launches and messages.
        const CString folder = c.target == "tmp" ? Temp() : P(c.target);
        if (c.opened) {
            ASSERT_EQ(launches.Records().size(), 1u);
            EXPECT_EQ(launches.Records()[0].file, folder + "\\" + c.opened);
        } else {
            EXPECT_TRUE(launches.Records().empty());
        }
        if (c.told) {
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_NE(boxes.Calls()[0].text.Find(CString("unpacked to")), -1);
            EXPECT_NE(boxes.Calls()[0].text.Find(folder), -1);
        } else {
            EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text.toQString().toStdString();
        }
    }
}

// Entries whose names hold "..", begin with a separator or name a drive are never written, in either
// target; the rest are, and the user is told the archive was not unpacked whole. The file to start is
// not opened then.
TEST_F(UnpackTest, NeverWritesOutsideTheTargetFolder)
{
    // One name for each way out of the target: a parent step with a backslash, parent steps behind
    // a folder, an absolute path and a drive. The second goes into sub, back to the target and
    // then one level above it, so counting only leading dots would miss it.
    WriteArchive({"..\\evil1.txt", "sub/../../evil2.txt", "/tmp/evil3.txt", "C:evil4.txt"});
    // The first link asks to start an entry that is not written, the second one that is. Neither
    // may be opened, since the unpacking is incomplete in both.
    ASSERT_NO_FATAL_FAILURE(StartWithLinks(std::vector<CLink>{
        MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "", "<%CURRENTDIR%\\data.zumoar?..\\evil1.txt> /TARGET=%USER%"),
        MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "", "<%CURRENTDIR%\\data.zumoar?readme.txt> /TARGET=%TEMP%"),
    }));
    QDir().mkpath(Q("out"));
    // Both targets lie directly below out, so an entry that climbs one level would turn up in the
    // listing of that folder.
    zumo::test::ScopedEnv temp("ZUMO_TEMP_DIR", Q("out/tmp"));
    for (const char* target : {"chosen", "tmp"}) {
        SCOPED_TRACE(target);
        QDir(Q("out")).removeRecursively();
        QDir().mkpath(Q("out"));
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        CommonDialogInterceptor dialogs;
        // Queued in both rounds, though only the first link has %USER% in its target.
        dialogs.AnswerPath(P("out/chosen"));
        // The conversion to a string makes this a comparison of the text; two plain pointers would
        // be compared by address.
        ClickLink(target == std::string("chosen") ? 0 : 1);
        const QString folder = QString("out/") + target;
        EXPECT_EQ(Read(folder + "/readme.txt"), QByteArray("read me"));
        EXPECT_EQ(Read(folder + "/docs/guide.txt"), QByteArray("guide"));
        // A full listing also catches an entry that was written into the target under a changed
        // name. The listing of out does the same one level up.
        EXPECT_EQ(Entries(folder), QStringList({"docs", "readme.txt"}));
        EXPECT_EQ(Entries("out"), QStringList({target}));
        for (const char* path : {"evil1.txt", "evil2.txt", "menu/evil1.txt"})
            EXPECT_FALSE(QFileInfo::exists(Q(path))) << path;
        EXPECT_FALSE(QFileInfo::exists("/tmp/evil3.txt"));
        EXPECT_FALSE(QFileInfo::exists("/evil4.txt"));
        EXPECT_TRUE(launches.Records().empty());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_NE(boxes.Calls()[0].text.Find(CString("cannot be unpacked")), -1);
    }
}

// Through the menu window: a click on a button runs its link with the menu's own folder.
TEST_F(LinkRunnerTest, AClickOnAButtonRunsItsLinkAndTheEndClosesTheViewers)
{
    PageContent start;
    start.title = "Links";
    // These records are written by hand and the menu is compiled, so the links reach the window
    // through the archive and not through the helpers above.
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Manual|FUNC=OPENDOC|"
                                u"DOC_FILE=%CURRENTDIR%\\FILES\\manual.pdf|"));
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Exit|FUNC=EXIT|"));
    WriteMenu(Root(), {start});
    CompileMenu(Root());

    // Listening starts before the player does, so no message of this run is missed.
    zumo::test::BusRecorder bus;
    ScopedLaunchRecorder launches;
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    // This point lies in the first button, which spans 10 to 40 from top to bottom. The later
    // click at 60 falls into the second one, from 50 to 80.
    Click(run.Wnd(), 50, 20);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, Root() + "\\FILES\\manual.pdf");

    Click(run.Wnd(), 50, 60);
    EXPECT_EQ(run.exits, 1);
    // The viewers' close-all messages, not the close messages the viewers send each other.
    ASSERT_TRUE(bus.WaitFor(2));
    // The two expected messages are already in. The extra time lets a surplus one arrive, which
    // the exact comparison would then reveal.
    zumo::test::ProcessEvents(50);
    std::vector<CString> names;
    for (const auto& message : bus.Messages())
        names.push_back(message.name);
    // The order in which the two messages arrive is left open, so the names are sorted first.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{"ZUMO_APPLS_CLOSEALL", "ZUMO_VDR_APPLS_CLOSEALL"}));
}

// A list box button runs its link on the file chosen in its list: without a program it opens the file,
// with one it hands the program the file as one argument, blanks and all.
TEST_F(LinkRunnerTest, AListBoxButtonRunsItsLinkOnTheChosenFile)
{
    // Together with "my notes.txt" this makes two text files. The other files in the folder are
    // kept out of the list by its txt filter.
    Touch("menu/FILES/a.txt");
    // An empty link adds no program to the button, so the chosen file itself is opened. The second
    // case adds a program and takes the file through %LISTBOX%.
    const struct {
        const char16_t* link;
        CString file;
        std::vector<CString> arguments; // checked when the program is started
    } cases[] = {
        {u"", Root() + "\\FILES\\my notes.txt", {}},
        {u"EXE_FILE=%CURRENTDIR%\\tools\\viewer|PARAM_FILE=%LISTBOX% /X|",
         Root() + "\\tools\\viewer",
         {Root() + "\\FILES\\my notes.txt", "/X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toQString().toStdString());
        PageContent start;
        start.title = "Documents";
        // Each entry pairs the record of the list with the record of the button that works on it.
        start.listButtons.push_back(
            {Rec(u"POSITION=(10,10,210,110)|FOLDER=%CURRENTDIR%\\FILES|FILETYPE=txt|"),
             Rec((u"TYPE=COLOR|POSITION=(10,120,130,150)|OBJECT=BUTTON|LINKTEXT=Open|FUNC=LISTBOX|" +
                  std::u16string(c.link))
                     .c_str())});
        WriteMenu(Root(), {start});
        ScopedLaunchRecorder launches;
        StartedPlayer run(P("menu/MENU.EXE"));
        ASSERT_TRUE(run.started);
        CUIButton* button = FindListboxButton(run.Wnd());
        ASSERT_NE(button, nullptr);
        CListBox* list = button->GetListbox()->GetListWindow();
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetCount(), 2); // a.txt and "my notes.txt"
        // Index 1 is "my notes.txt", chosen for its blank. A player that took the first entry
        // regardless of the selection would open a.txt and fail.
        list->SetCurSel(1);
        Click(run.Wnd(), button->m_rect.CenterPoint().x, button->m_rect.CenterPoint().y);
        ASSERT_EQ(launches.Records().size(), 1u);
        EXPECT_EQ(launches.Records()[0].file, c.file);
        if (!c.arguments.empty()) {
            EXPECT_EQ(launches.Records()[0].action, LaunchAction::Program);
            // %LISTBOX% has no quotes in the link, yet the path must arrive as one argument with
            // /X as the second.
            EXPECT_EQ(launches.Records()[0].arguments, c.arguments);
        }
    }
}

} // namespace
