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
#include "support/TempFolderFixture.h"

#include <QFileInfo>

using namespace player_test;
using zumo::CommonDialogInterceptor;
using zumo::MessageBoxInterceptor;
using zumo::launch::LaunchAction;
using zumo::launch::ScopedLaunchRecorder;

namespace {

class FakeHost : public ILinkHost {
public:
    bool OpenPage(const CString& name) override
    {
        pages.push_back(name);
        return name != "MISSING.MENU";
    }
    void ExitMenu() override { ++exits; }
    void ShowImage(const CString& path, const CString& settings) override { images.push_back(path + "|" + settings); }
    void PlaySoundFile(const CString& path) override { sounds.push_back(path); }

    std::vector<CString> pages, images, sounds;
    int exits = 0;
};

CLink MakeLink(const char* function, const CString& doc, const CString& exe, const CString& param,
               const CString& folder = CString())
{
    CLink link;
    link.m_strDocFile = doc;
    link.m_strExeFile = exe;
    link.m_strParamFile = param;
    link.m_strFolderFile = folder;
    link.SetFunction(CString(function));
    link.m_strLinkText = "Button";
    return link;
}

class LinkRunnerTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_messages);
        m_messages.AddCategory("PLAYER", g_MsgPlayerGerman, g_MsgPlayerEnglish);
        Touch("menu/FILES/manual.pdf");
        Touch("menu/FILES/my notes.txt");
        Touch("menu/FILES/doc.rtf");
        Touch("menu/Setup/setup.bat");
        Touch("menu/Setup/setup.msi");
        // A native program: an ELF header and the execute bit.
        Touch("menu/tools/viewer", QByteArray("\x7f"
                                              "ELF\x02\x01\x01",
                                              7));
        QFile::setPermissions(Q("menu/tools/viewer"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Touch("menu/Gaskel.exe", QByteArray("\x7f"
                                            "ELF\x02\x01\x01",
                                            7));
        QFile::setPermissions(Q("menu/Gaskel.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Touch("menu/Cobrin.exe", QByteArray("\x7f"
                                            "ELF\x02\x01\x01",
                                            7));
        QFile::setPermissions(Q("menu/Cobrin.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Touch("menu/Players/mpc-hc.exe", "MZ");
        Touch("menu/FILES/film.mp4");
        Touch("menu/FILES/page.htm");
        Touch("menu/Jostal.exe", QByteArray("\x7f"
                                            "ELF\x02\x01\x01",
                                            7));
        QFile::setPermissions(Q("menu/Jostal.exe"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    CString Root() const { return P("menu"); }
    CString Temp() const
    {
        CString temp;
        GetTempPathW(temp);
        if (temp.Right(1) == "/")
            temp = temp.Left(temp.GetLength() - 1);
        return temp;
    }

    CMessageManager m_messages;
    FakeHost m_host;
};

// The button record that carries the link, at the given place on the page.
CString ButtonRecord(const CLink& link, int top)
{
    CString record;
    AddRecordString(record, "TYPE", "COLOR");
    AddRecordString(record, "POSITION", CString::Formatted("(10,%d,130,%d)", top, top + 25));
    AddRecordString(record, "OBJECT", "BUTTON");
    CString linkRecord;
    link.WriteRecord(linkRecord);
    return record + linkRecord;
}

// What each starting link hands the launcher when its button is clicked: the placeholders resolved to
// the menu's folder, paths in angle brackets passed on quoted, and the working folder.
TEST_F(LinkRunnerTest, StartsProgramsAndDocumentsWithTheirParametersAndFolder)
{
    struct Case {
        const char* what;
        CLink link;
        CString verb, file, parameters, directory;
    };
    const CString root = Root();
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
        {"e-mail", MakeLink("EMAIL", "info@example.org", "", "Hello there|Line one<BR>Line two"), "open",
         "mailto:info%40example.org?subject=Hello%20there&body=Line%20one%0D%0ALine%20two", "", ""},
        {"HTML viewer", MakeLink("STARTEXE", "", "%COBRIN%", "<%CURRENTDIR%\\FILES\\page.htm> /MENUBAR=0"), "open",
         root + "\\Cobrin.exe", "\"" + root + "\\FILES\\page.htm\" /MENUBAR=0", root},
        // A Windows media player in the menu only opens the film: the desktop plays it.
        {"media player",
         MakeLink("STARTEXE", "", "%CURRENTDIR%\\Players\\mpc-hc.exe", "<%CURRENTDIR%\\FILES\\film.mp4> /play"), "open",
         root + "\\Players\\mpc-hc.exe", "\"" + root + "\\FILES\\film.mp4\" /play", root + "\\Players"},
    };
    PageContent start;
    start.height = 40 + 35 * static_cast<int>(cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i)
        start.buttons.push_back(ButtonRecord(cases[i].link, 10 + 35 * static_cast<int>(i)));
    WriteMenu(root, {start});
    StartedPlayer run(root + "\\MENU.EXE");
    ASSERT_TRUE(run.started);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        Click(run.Wnd(), 70, 20 + 35 * static_cast<int>(i));
        ASSERT_EQ(launches.Records().size(), 1u);
        const auto& record = launches.Records()[0];
        EXPECT_EQ(record.verb, c.verb);
        EXPECT_EQ(record.file, c.file);
        EXPECT_EQ(record.parameters, c.parameters);
        EXPECT_EQ(record.directory, c.directory);
        if (c.link.m_strExeFile.Find(CString("mpc-hc")) >= 0) {
            EXPECT_EQ(record.action, LaunchAction::Desktop);
            ASSERT_FALSE(record.arguments.empty());
            EXPECT_EQ(record.arguments.back(), root + "/FILES/film.mp4");
        }
        EXPECT_TRUE(boxes.Calls().empty()) << boxes.Calls()[0].text.toQString().toStdString();
    }
}

TEST_F(LinkRunnerTest, TheCopyToolGetsTheFolderTheUserChooses)
{
    ScopedLaunchRecorder launches;
    CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("target"));
    CLinkRunner runner(m_host, m_messages, Root());
    runner.Run(MakeLink("STARTEXE", "", "JOSTAL", "/SRC=\"%CURRENTDIR%\\Setup\" /DST=%USER% /ID=0"));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].parameters, "/SRC=\"" + Root() + "\\Setup\" /DST=" + P("target") + " /ID=0");

    // Cancelling the choice starts nothing.
    runner.Run(MakeLink("STARTEXE", "", "JOSTAL", "/SRC=\"%CURRENTDIR%\\Setup\" /DST=%USER% /ID=0"));
    EXPECT_EQ(launches.Records().size(), 1u);
}

// Batch files and installer packages are not run; the user learns why, with the file named.
TEST_F(LinkRunnerTest, BatchFilesAndInstallersGiveAClearMessage)
{
    const std::vector<CLink> links = {
        MakeLink("STARTEXE", "", "%COMSPEC%", "/C <%CURRENTDIR%\\Setup\\setup.bat>"),
        MakeLink("STARTEXE", "", "%OS%msiexec.exe", "/a <%CURRENTDIR%\\Setup\\setup.msi>"),
        MakeLink("OPENDOC", "%CURRENTDIR%\\Setup\\setup.bat", "", ""),
    };
    for (const CLink& link : links) {
        SCOPED_TRACE(link.m_strParamFile.toQString().toStdString());
        ScopedLaunchRecorder launches;
        MessageBoxInterceptor boxes;
        CLinkRunner(m_host, m_messages, Root()).Run(link);
        ASSERT_EQ(launches.Records().size(), 1u);
        EXPECT_EQ(launches.Records()[0].action, LaunchAction::Refused);
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_NE(boxes.Calls()[0].text.Find(CString("cannot be run on this system")), -1);
        EXPECT_NE(boxes.Calls()[0].text.Find(Root() + "\\Setup\\setup."), -1);
    }
}

TEST_F(LinkRunnerTest, AFileThatCannotBeOpenedIsReported)
{
    ScopedLaunchRecorder launches;
    MessageBoxInterceptor boxes;
    CLinkRunner(m_host, m_messages, Root()).Run(MakeLink("OPENDOC", "%CURRENTDIR%\\FILES\\gone.pdf", "", ""));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.Find(CString("cannot be opened")), -1);
}

// Page changes, the end, pictures, sounds and message boxes stay in the player.
TEST_F(LinkRunnerTest, HandsPagesPicturesSoundsAndTheEndToThePlayer)
{
    ScopedLaunchRecorder launches;
    MessageBoxInterceptor boxes;
    CLinkRunner runner(m_host, m_messages, Root());
    runner.Run(MakeLink("SUBMENU", "INFO.MENU", "", ""));
    runner.Run(MakeLink("SUBMENU", "MISSING.MENU", "", ""));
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
        archive.SetBaseFolder(P("src"));
        ASSERT_TRUE(archive.AddFile(P("src/readme.txt")));
        ASSERT_TRUE(archive.AddFile(P("src/docs/guide.txt")));
        std::vector<QByteArray> placeholders;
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
            const int at = bytes.indexOf(placeholders[i] + '\0');
            ASSERT_GT(at, 0);
            bytes.replace(at, unsafeNames[i].size(), unsafeNames[i]);
        }
        Write("menu/data.zumoar", bytes);
    }
};

TEST_F(UnpackTest, UnpacksIntoTheChosenFolderAndOpensTheFileToStart)
{
    WriteArchive({});
    ScopedLaunchRecorder launches;
    MessageBoxInterceptor boxes;
    CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("chosen"));
    CLinkRunner runner(m_host, m_messages, Root());
    runner.Run(MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "",
                        "<%CURRENTDIR%\\data.zumoar?docs\\guide.txt> /TARGET=%USER%"));
    EXPECT_EQ(Read("chosen/readme.txt"), QByteArray("read me"));
    EXPECT_EQ(Read("chosen/docs/guide.txt"), QByteArray("guide"));
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, P("chosen") + "\\docs\\guide.txt");
    EXPECT_TRUE(boxes.Calls().empty());
}

TEST_F(UnpackTest, UnpacksIntoTheTemporaryFolder)
{
    WriteArchive({});
    MessageBoxInterceptor boxes;
    CLinkRunner(m_host, m_messages, Root()).Run(MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "", "/TARGET=%TEMP%"));
    EXPECT_TRUE(QFileInfo::exists(Temp().toQString() + "/readme.txt"));
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.Find(Temp()), -1);
}

TEST_F(UnpackTest, NeverWritesOutsideTheChosenFolder)
{
    WriteArchive({"..\\evil1.txt", "sub/../../evil2.txt", "/tmp/evil3.txt", "C:evil4.txt"});
    ScopedLaunchRecorder launches;
    MessageBoxInterceptor boxes;
    CommonDialogInterceptor dialogs;
    dialogs.AnswerPath(P("out/chosen"));
    CLinkRunner(m_host, m_messages, Root())
        .Run(MakeLink("UNPACK", "%CURRENTDIR%\\data.zumoar", "",
                      "<%CURRENTDIR%\\data.zumoar?..\\evil1.txt> /TARGET=%USER%"));
    EXPECT_EQ(Read("out/chosen/readme.txt"), QByteArray("read me"));
    for (const char* path : {"out/evil1.txt", "evil2.txt", "out/evil2.txt"})
        EXPECT_FALSE(QFileInfo::exists(Q(path))) << path;
    EXPECT_FALSE(QFileInfo::exists("/tmp/evil3.txt"));
    EXPECT_FALSE(QFileInfo::exists("/evil4.txt"));
    EXPECT_EQ(Read("out/chosen/docs/guide.txt"), QByteArray("guide"));
    EXPECT_EQ(Entries("out/chosen"), QStringList({"docs", "readme.txt"}));
    EXPECT_EQ(Entries("out"), QStringList({"chosen"}));
    // The unsafe file to start is not opened; the user is told the archive was not unpacked whole.
    EXPECT_TRUE(launches.Records().empty());
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_NE(boxes.Calls()[0].text.Find(CString("cannot be unpacked")), -1);
}

// Through the menu window: a click on a button runs its link with the menu's own folder.
TEST_F(LinkRunnerTest, AClickOnAButtonRunsItsLinkAndTheEndClosesTheViewers)
{
    PageContent start;
    start.title = "Links";
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Manual|FUNC=OPENDOC|"
                                u"DOC_FILE=%CURRENTDIR%\\FILES\\manual.pdf|"));
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Exit|FUNC=EXIT|"));
    WriteMenu(Root(), {start});
    CompileMenu(Root());

    zumo::test::BusRecorder bus;
    ScopedLaunchRecorder launches;
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    Click(run.Wnd(), 50, 20);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, Root() + "\\FILES\\manual.pdf");

    Click(run.Wnd(), 50, 60);
    EXPECT_EQ(run.exits, 1);
    ASSERT_TRUE(bus.WaitFor(2));
    std::vector<CString> names;
    for (const auto& message : bus.Messages())
        names.push_back(message.name);
    EXPECT_NE(std::find(names.begin(), names.end(), CString("GASKEL_CLOSE")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), CString("ZUMO_VDR_COBRIN_CLOSE")), names.end());
}

// A list box button opens the file chosen in its list.
TEST_F(LinkRunnerTest, AListBoxButtonOpensTheChosenFile)
{
    PageContent start;
    start.title = "Documents";
    start.listButtons.push_back(
        {Rec(u"POSITION=(10,10,210,110)|FOLDER=%CURRENTDIR%\\FILES|FILETYPE=txt|"),
         Rec(u"TYPE=COLOR|POSITION=(10,120,130,150)|OBJECT=BUTTON|LINKTEXT=Open|FUNC=LISTBOX|")});
    WriteMenu(Root(), {start});
    Touch("menu/FILES/a.txt");

    ScopedLaunchRecorder launches;
    StartedPlayer run(P("menu/MENU.EXE"));
    ASSERT_TRUE(run.started);
    CUIButton* button = FindListboxButton(run.Wnd());
    ASSERT_NE(button, nullptr);
    CListBox* list = button->GetListbox()->GetListWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 2); // a.txt and "my notes.txt"
    list->SetCurSel(1);
    Click(run.Wnd(), button->m_rect.CenterPoint().x, button->m_rect.CenterPoint().y);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, Root() + "\\FILES\\my notes.txt");
}

} // namespace
