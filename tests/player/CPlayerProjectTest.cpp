#include "MenuWindowTestSupport.h"

#include "player/CPlayerProject.h"

#include "velmora/model/CUIButton.h"

#include "foundation/CPicture.h"
#include "support/TempFolderFixture.h"

using player_test::CompileMenu;
using player_test::EmbedMenu;
using player_test::PageContent;
using player_test::Rec;
using player_test::WriteMenu;

namespace {

using Source = CPlayerProject::Source;
using Error = CPlayerProject::Error;

// A menu of a start page with a background picture and a button to its submenu page INFO.
std::vector<PageContent> TwoPages(const char* title)
{
    PageContent start;
    start.title = title;
    start.width = 520;
    start.height = 340;
    start.backgroundPicture = "back.png";
    start.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Info|FUNC=SUBMENU|"
                                u"DOC_FILE=INFO.MENU|"));
    PageContent info;
    info.name = "INFO";
    info.title = "About";
    info.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,10,130,40)|OBJECT=BUTTON|LINKTEXT=Exit|FUNC=EXIT|"));
    info.buttons.push_back(Rec(u"TYPE=COLOR|POSITION=(10,50,130,80)|OBJECT=BUTTON|LINKTEXT=Home|FUNC=SUBMENU|"
                               u"DOC_FILE=START.MENU|"));
    return {start, info};
}

class PlayerProjectTest : public zumo::test::TempFolderFixture {
protected:
    CString Program() const { return P("menu/MENU.EXE"); }
    CString Root() const { return P("menu"); }
};

// Each form is found beside the program, and in each the pages, their objects and the pictures are
// read from it; the archive forms have no loose files left to read from.
TEST_F(PlayerProjectTest, FindsTheMenuInEachOfItsForms)
{
    enum Form { kStartPageArgument, kEmbedded, kArchiveFile, kPageFiles };
    for (Form form : {kStartPageArgument, kEmbedded, kArchiveFile, kPageFiles}) {
        SCOPED_TRACE(form);
        QDir(Q("menu")).removeRecursively();
        WriteMenu(Root(), TwoPages("Welcome"));
        std::vector<CString> arguments;
        Source expected = Source::PageFiles;
        if (form == kStartPageArgument) {
            arguments.push_back(P("menu/RESOURCE/START.MENU"));
            expected = Source::StartPageFile;
        } else if (form == kArchiveFile) {
            CompileMenu(Root());
            expected = Source::ArchiveFile;
        } else if (form == kEmbedded) {
            CompileMenu(Root());
            EmbedMenu(Program(), Read("menu/RESOURCE/MENU.DAT"));
            QFile::remove(Q("menu/RESOURCE/MENU.DAT"));
            expected = Source::EmbeddedResource;
        }

        CPlayerProject project;
        ASSERT_TRUE(project.Open(Program(), arguments));
        EXPECT_EQ(project.GetSource(), expected);
        EXPECT_EQ(project.GetProjectFolder(), Root());
        CMenuPage* start = project.GetStartPage();
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(start->m_strTitle, CString("Welcome"));
        EXPECT_EQ(start->m_nWidth, 520);
        EXPECT_EQ(start->m_nHeight, 340);
        CPicture picture;
        ASSERT_TRUE(LoadPagePicture(start->m_strBgImageFile, picture));
        EXPECT_EQ(picture.GetWidth(), 2);

        CMenuPage* info = project.GetPage("INFO.MENU");
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->m_strTitle, CString("About"));
        // Submenu pages take the start page's window size.
        EXPECT_EQ(info->m_nWidth, 520);
        info->m_ObjManager.LoadObjects(info->m_Profile);
        ASSERT_GE(info->m_ObjManager.GetObjectCount(), 2);
        auto* exit = dynamic_cast<CUIButton*>(info->m_ObjManager.GetObject(0));
        ASSERT_NE(exit, nullptr);
        EXPECT_EQ(exit->m_Link.GetFunctionName(), CString("EXIT"));
        EXPECT_EQ(project.GetPage("%CURRENTDIR%\\RESOURCE\\start.menu"), start);

        // The running window shows the start page with its title and size.
        player_test::StartedPlayer run(Program(), arguments);
        ASSERT_TRUE(run.started);
        EXPECT_EQ(run.Title(), CString("Welcome"));
        CRect client;
        run.Wnd().GetClientRect(&client);
        EXPECT_EQ(client.Size(), CSize(520, 340));
    }
}

// A picture decoded ahead is what loading it gives, and only for its own path; one that does not
// decode fails as loading it fails.
TEST_F(PlayerProjectTest, APictureDecodedAheadLoadsAsThePictureItself)
{
    std::vector<PageContent> pages = TwoPages("Welcome");
    pages[1].backgroundPicture = "info.png";
    WriteMenu(Root(), pages);
    zumo::test::WriteAll(Q("menu/RESOURCE/info.png"),
                         zumo::test::Encoded(zumo::test::Canvas(3, 1, qRgb(1, 2, 3)), "PNG"));
    zumo::test::WriteAll(Q("menu/RESOURCE/broken.png"), QByteArray("\x89PNG\r\n\x1a\n not a picture"));
    CompileMenu(Root());
    CPlayerProject project;
    ASSERT_TRUE(project.Open(Program(), {}));
    const CString back = project.GetStartPage()->m_strBgImageFile;
    const CString info = project.GetPage("INFO")->m_strBgImageFile;
    const CString broken = Root() + "\\RESOURCE\\broken.png";

    struct Case {
        const char* what;
        CString ahead;
        CString loaded;
        bool loads;
    };
    const Case cases[] = {
        {"the picture decoded ahead", back, back, true},
        {"another picture than the one decoded ahead", back, info, true},
        {"a picture that does not decode", broken, broken, false},
        {"a name the archive does not hold", Root() + "\\RESOURCE\\missing.png", back, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        project.DecodeAhead(c.ahead);
        CPicture picture;
        CPicture reference;
        EXPECT_EQ(project.LoadPicture(c.loaded, picture), c.loads);
        EXPECT_EQ(LoadPagePicture(c.loaded, reference), c.loads);
        EXPECT_EQ(picture.GetWidth(), reference.GetWidth());
        EXPECT_EQ(picture.GetHeight(), reference.GetHeight());
        EXPECT_EQ(picture.GetErrorText(), reference.GetErrorText());
    }
    // A decode still running when the project is opened anew ends before the archive goes.
    project.DecodeAhead(back);
    ASSERT_TRUE(project.Open(Program(), {}));
    CPicture picture;
    EXPECT_TRUE(project.LoadPicture(back, picture));
    EXPECT_EQ(picture.GetWidth(), 2);
}

TEST_F(PlayerProjectTest, TakesTheFirstFormPresent)
{
    WriteMenu(Root(), TwoPages("Archive"));
    CompileMenu(Root());
    WriteMenu(P("other"), TwoPages("Test run"));
    {
        // The start page named on the command line comes first; an argument that names no file is not one.
        CPlayerProject project;
        ASSERT_TRUE(project.Open(Program(), {CString("/NOSUCH"), P("other/RESOURCE/START.MENU")}));
        EXPECT_EQ(project.GetStartPage()->m_strTitle, CString("Test run"));
        EXPECT_EQ(project.GetProjectFolder(), P("other"));
    }
    {
        // The embedded menu comes before the MENU.DAT beside the program.
        WriteMenu(P("embedded"), TwoPages("Embedded"));
        CompileMenu(P("embedded"));
        EmbedMenu(Program(), Read("embedded/RESOURCE/MENU.DAT"));
        CPlayerProject project;
        ASSERT_TRUE(project.Open(Program(), {}));
        EXPECT_EQ(project.GetSource(), Source::EmbeddedResource);
        EXPECT_EQ(project.GetStartPage()->m_strTitle, CString("Embedded"));
    }
}

// A form that is present but damaged ends the search: the player does not run an older form instead.
TEST_F(PlayerProjectTest, ReportsADamagedMenuAndDoesNotFallBack)
{
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<Case> cases = {
        {"truncated MENU.DAT",
         [this] {
             CompileMenu(Root());
             Write("menu/RESOURCE/MENU.DAT", Read("menu/RESOURCE/MENU.DAT").left(400));
             WriteMenu(Root(), TwoPages("Loose pages"));
         }},
        {"archive without start page",
         [this] {
             QFile::remove(Q("menu/RESOURCE/START.MENU"));
             CompileMenu(Root());
         }},
        {"embedded bytes that are no archive",
         [this] { EmbedMenu(Program(), QByteArray("ZUMO-AR001 and nothing else")); }},
        {"start page edited by hand",
         [this] {
             QByteArray page = Read("menu/RESOURCE/START.MENU");
             QString text =
                 QString::fromUtf16(reinterpret_cast<const char16_t*>(page.constData() + 2), (page.size() - 2) / 2);
             text.replace("WIDTH=520", "WIDTH=900");
             Write("menu/RESOURCE/START.MENU", zumo::test::Utf16File(text));
         }},
        {"program file with a broken resource table",
         [this] {
             EmbedMenu(Program(), QByteArray("x"));
             QByteArray bytes = Read("menu/MENU.EXE");
             bytes[bytes.size() - 3] = char(0x7f);
             Write("menu/MENU.EXE", bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(Q("menu")).removeRecursively();
        WriteMenu(Root(), TwoPages("Welcome"));
        c.damage();
        CPlayerProject project;
        EXPECT_FALSE(project.Open(Program(), {}));
        EXPECT_EQ(project.GetError(), Error::Damaged);
        EXPECT_EQ(project.GetSource(), Source::None);
    }
}

TEST_F(PlayerProjectTest, FindsNothingInAnEmptyFolder)
{
    Touch("menu/RESOURCE/readme.txt");
    CPlayerProject project;
    EXPECT_FALSE(project.Open(Program(), {}));
    EXPECT_EQ(project.GetError(), Error::NotFound);
}

// Only the pages the start page lists belong to the menu; a name never reaches outside its folder.
TEST_F(PlayerProjectTest, OpensOnlyTheListedPages)
{
    WriteMenu(Root(), TwoPages("Welcome"));
    WriteMenu(P("menu/RESOURCE/sub"), TwoPages("Elsewhere"));
    CPlayerProject project;
    ASSERT_TRUE(project.Open(Program(), {}));
    EXPECT_NE(project.GetPage("info"), nullptr);
    EXPECT_EQ(project.GetPage("OTHER.MENU"), nullptr);
    EXPECT_EQ(project.GetPage("..\\START.MENU"), project.GetStartPage()); // the file name part only
    EXPECT_EQ(project.GetPage("sub\\..\\..\\INFO"), project.GetPage("INFO"));
    EXPECT_EQ(project.GetPage(""), nullptr);
}

} // namespace
