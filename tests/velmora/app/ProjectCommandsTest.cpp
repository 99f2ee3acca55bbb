// The project commands: the repository, the empty-project road, the template import, loading with
// the restore offer and the submenu question, the recent files and the read-only compiled project.
#include "VelmoraAppFixture.h"

#include "velmora/app/CRepositoryDlg.h"
#include "velmora/app/ProjectCommandTexts.h"
#include "velmora/app/TemplateImport.h"

#include "velmora/deploy/CProjectCompiler.h"
#include "velmora/dialogs/CProjectNewDlg.h"

#include "foundation/Record.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CDocument.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/ScopedEnv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <optional>

#include <gtest/gtest.h>

namespace {

using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

// Runs the project commands of an in-process application object and checks what they leave behind
// in files, profile settings, message boxes and the main frame. SetUp provides a repository
// folder, a program folder and the frame in a temporary folder. Dialogs and message boxes are
// answered by interceptors, which must exist and hold their answers before the command that raises
// the box. Cases about loading first create a project through the New command, close it and then
// open its file again, so that the state under test comes from disk.
class ProjectCommandsTest : public zumo::test::VelmoraAppFixture {
protected:
    void SetUp() override
    {
        // The base creates m_app and reads the program state, so it has to run before the lines
        // below that use them.
        VelmoraAppFixture::SetUp();
        // Only the folder and the profile entry are made here; State().m_strRepositoryFolder is
        // not touched, and a case that relies on that field sets it itself.
        UseRepository();
        QDir().mkpath(Q("program"));
        State().m_strProgramFolder = P("program");
        // The first call creates and shows the main frame, later calls return the same one.
        Frame();
    }

    // A project "Big" with `count` submenu pages, saved and closed.
    CString ProjectWithSubmenus(int count)
    {
        CreateEmptyProject("Big");
        for (int i = 0; i < count; ++i) {
            CString path;
            // EXPECT rather than ASSERT, because a gtest ASSERT can't be used in a function that
            // returns a value. The names run PAGE00, PAGE01 and so on, each page hanging under
            // START.
            EXPECT_EQ(m_app->CreateSubmenuPage(CString::Formatted("PAGE%02d", i), CString(u"START"), path), 1);
        }
        // The path is copied while the project is still open; callers need it to open the closed
        // project again.
        const CString file = State().m_project.m_strProjectFile;
        m_app->OnCloseProject();
        return file;
    }

    // The start page has a child frame of its own, so a project with 30 submenu pages open counts
    // 31.
    std::size_t ChildCount() { return Frame().GetChildFrames().size(); }

    CString Title()
    {
        CString title;
        Frame().GetWindowText(title);
        return title;
    }
};

TEST_F(ProjectCommandsTest, TheRepositoryIsTakenCreatedOrLeftEmpty)
{
    const CString settings(u"SETTINGS");
    const CString key(u"REPOSITORY");
    // An ordinary file stands where the second case needs a folder, so "plainfile/projects" can't
    // be created and the confirmed answer is still refused.
    Touch("plainfile");
    struct Case {
        CString answer; // the chosen folder typed into the dialog; empty: cancelled
        bool set;
        CString stored;
    };
    const Case cases[] = {
        {P("new/projects"), true, P("new/projects")},
        {P("plainfile/projects"), false, CString()},
        {CString(), false, CString()},
    };
    for (const Case& c : cases) {
        // Entry and field are emptied so that the check has to ask in each round. An empty entry
        // read back after the refused folder shows that the folder was not stored.
        m_app->WriteProfileString(settings, key, CString());
        State().m_strRepositoryFolder.Empty();
        // A null key removes the whole section, as in MFC. The cancelled case then starts without
        // an entry, and reading back the default "none" tells "nothing written" from "written as
        // empty".
        if (c.answer.IsEmpty())
            m_app->WriteProfileString(settings, nullptr, nullptr);
        // A new interceptor in each round keeps Count() to this round's dialog. The cancelled case
        // scripts nothing; its dialog is still counted and ends without a choice.
        DialogInterceptor dialogs;
        if (!c.answer.IsEmpty())
            dialogs.Script(CRepositoryDlg::IDD)
                .Set(CRepositoryDlg::kChosenMode, "1")
                .Set(CRepositoryDlg::kChosenFolder, c.answer)
                .Press(IDOK);
        EXPECT_EQ(m_app->CheckRepositoryFolder(), c.set) << c.answer.toQString().toStdString();
        EXPECT_EQ(dialogs.Count(), 1);
        EXPECT_EQ(State().m_strRepositoryFolder, c.set ? c.stored : CString());
        if (c.answer.IsEmpty()) // cancelled: nothing is written, the next start asks again
            EXPECT_EQ(m_app->GetProfileString(settings, key, CString(u"none")), "none");
        else
            EXPECT_EQ(m_app->GetProfileString(settings, key, CString(u"none")), c.stored);
    }
    // Neither "new" nor "projects" existed before, so accepting the answer also creates the
    // missing folders.
    EXPECT_TRUE(QDir(Q("new/projects")).exists());
}

TEST_F(ProjectCommandsTest, TheRepositoryDialogOffersTheRunOfDrivesFromC)
{
    struct Case {
        int volumes;
        std::vector<CString> drives;
        const char* preselected;
    };
    // Each folder below the media root stands for one volume, lettered from D: upwards after the
    // fixed C:. Three volumes give C: to F: with D: preselected; without a volume only C: is left
    // to preselect.
    const Case cases[] = {
        {0, {"C:"}, "C:"},
        {3, {"C:", "D:", "E:", "F:"}, "D:"},
    };
    for (const Case& c : cases) {
        const QString media = Q(QString("media%1").arg(c.volumes));
        QDir().mkpath(media);
        for (int i = 0; i < c.volumes; ++i)
            QDir().mkpath(media + QString("/vol%1").arg(i));
        // The variable holds until the end of the round, because the dialog below needs the same
        // drives as the two static calls.
        zumo::test::ScopedEnv roots("ZUMO_MEDIA_ROOTS", media);
        EXPECT_EQ(CRepositoryDlg::DriveTexts(), c.drives);
        EXPECT_EQ(CRepositoryDlg::PreselectedDrive(), c.preselected);

        // The default mode takes the default folder name on the drive; the dialog shows the rule.
        DialogInterceptor dialogs;
        // Only OK is pressed, so the drive and the folder read below are the dialog's own
        // defaults.
        dialogs.Script(CRepositoryDlg::IDD).Press(IDOK);
        CRepositoryDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialogs.Last().values.at(CRepositoryDlg::kDrive), c.preselected);
        EXPECT_TRUE(dialog.m_strFolder.toQString().endsWith("Vandora-Projects"))
            << dialog.m_strFolder.toQString().toStdString();
    }
}

TEST_F(ProjectCommandsTest, ChangingTheRepositoryWhileAProjectIsOpenDoesNothing)
{
    CreateEmptyProject("Demo");
    DialogInterceptor dialogs;
    // The command goes through the frame as from the menu. No dialog may appear, and the entry
    // keeps the folder that SetUp stored.
    Frame().SendMessage(WM_COMMAND, ID_PROJECT_REPOSITORY);
    EXPECT_EQ(dialogs.Count(), 0);
    EXPECT_EQ(m_app->GetProfileString(CString(u"SETTINGS"), CString(u"REPOSITORY")), P("repo"));
}

TEST_F(ProjectCommandsTest, AnEmptyProjectGetsItsFilesAndTheDefaultStartPage)
{
    CreateEmptyProject("Demo");
    const CProject& project = State().m_project;
    EXPECT_TRUE(zumo::path::SamePath(project.m_strProjectFile, P("repo/Demo/Demo.MENUP")));
    EXPECT_TRUE(QFile::exists(Q("repo/Demo/Demo.MENUP")));
    EXPECT_TRUE(zumo::path::SamePath(project.m_strStartPagePath, P("repo/Demo/ROOT/RESOURCE/START.MENU")));
    ASSERT_TRUE(QFile::exists(Q("repo/Demo/ROOT/RESOURCE/START.MENU")));
    EXPECT_EQ(State().GetRootFolder(), project.GetRootPath());

    // The start page file holds the defaults of a new page.
    CMenuPage reread;
    // The page is loaded into a new object, so the values come from the saved file and not from
    // the open document.
    ASSERT_TRUE(reread.Load(project.m_strStartPagePath, State().GetRootFolder(), nullptr));
    CString window;
    reread.WriteWindowRecord(window);
    // The fallback values differ from the expected ones, here 0 against 650 and below true against
    // a false ENABLE, so a missing key fails instead of passing by its fallback.
    EXPECT_EQ(GetRecordInt(window, CString(u"WIDTH"), 0), 650);
    EXPECT_EQ(GetRecordInt(window, CString(u"HEIGHT"), 0), 450);
    EXPECT_EQ(GetRecordString(window, CString(u"TITLE"), CString()), "Menu");
    CString desktop;
    reread.WriteDesktopRecord(desktop);
    EXPECT_FALSE(GetRecordBool(desktop, CString(u"ENABLE"), true));
    CString splash;
    reread.WriteSplashRecord(splash);
    EXPECT_EQ(GetRecordInt(splash, CString(u"DURATION"), 0), 5);

    // Its window is open, the project is the first recent entry and the title names it.
    EXPECT_EQ(ChildCount(), 1u);
    // An ASSERT, because the title check below dereferences this document.
    ASSERT_NE(State().m_pMainPageDoc, nullptr);
    ASSERT_GE(m_app->GetRecentFileList()->GetCount(), 1);
    EXPECT_EQ((*m_app->GetRecentFileList())[0], project.m_strProjectFile);
    EXPECT_EQ(Title(), "ZUMO-Vandora-V1  -  Demo  -  " + State().m_pMainPageDoc->GetPathName());
    // The button creator has taken over the width of the new page, the same 650 as in its window
    // record.
    EXPECT_EQ(m_app->m_buttonCreator.m_nPageWidth, 650);
}

TEST_F(ProjectCommandsTest, TheTemplateImportCopiesListedFilesInsideTheWorkFolderOnly)
{
    const QString work = "repo/_TambloFiles";
    // Each file holds its own name, so the content of a copy tells which source it came from.
    // "d.png" is never listed and must not turn up in the target.
    for (const char* name : {"a.gif", "b.txt", "c.jpg", "d.png", "start.menu"})
        Touch(work + "/" + name, name);
    Touch("elsewhere/secret.txt", "secret");
    const QString list =
        QString("[FILES]\nFILECNT=5\nFILE-000=%1\nFILE-001=%2\nFILE-002=%3\nFILE-003=%4\n"
                "FILE-004=%5\nFILE-005=%6\n[STARTMENU]\nFILE=%7\n")
            .arg(Q(work + "/a.gif"), Q(work + "/../elsewhere/secret.txt"), Q(work + "/missing.gif"), Q(work + "/b.txt"),
                 Q("elsewhere/secret.txt"), Q(work + "/c.jpg"), Q(work + "/start.menu"));
    Write(work + "/ResourceFiles.ini", list.toUtf8());
    QDir().mkpath(Q("target"));

    TemplateImportResult result = ImportTemplateFiles(P(work), P("target"));
    ASSERT_TRUE(result.listOpened);
    // FILECNT=5 takes FILE-000 to FILE-004; the missing file is passed over; FILE-005 is ignored.
    QStringList copied = Entries("target");
    // The sort puts capitals before small letters, hence START.MENU first. With a.gif and b.txt it
    // makes up the three counted copies, so the start page counts as well.
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"START.MENU", "a.gif", "b.txt"}));
    EXPECT_EQ(Read("target/START.MENU"), "start.menu");
    EXPECT_EQ(result.copied, 3);
    // The path through ".." and the one elsewhere are both left out.
    EXPECT_FALSE(QFile::exists(Q("target/secret.txt")));
    ASSERT_FALSE(result.outside.empty());
    // The last path left out is FILE-004, the last entry that FILECNT still covers.
    EXPECT_EQ(result.outside.back(), P("elsewhere/secret.txt"));
    EXPECT_TRUE(result.failed.empty());
    EXPECT_TRUE(TemplateImportReport(result, false).toQString().contains("secret.txt"));

    // A copy that fails is reported, not passed over.
    zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, P("target/b.txt"));
    zumo::FaultInjector::Fail(zumo::FaultOp::Rename, P("target/b.txt"));
    // The target still holds the files of the first run. Only b.txt may fail, so copying over the
    // existing a.gif and START.MENU has to work.
    result = ImportTemplateFiles(P(work), P("target"));
    // The faults are cleared at once so that they can't hit later file work.
    zumo::FaultInjector::Clear();
    ASSERT_EQ(result.failed.size(), 1u);
    EXPECT_TRUE(result.failed.front().toQString().endsWith("b.txt"));
    EXPECT_TRUE(TemplateImportReport(result, true).toQString().contains("konnten nicht kopiert"));
}

// The template browser lists the pictures of its library by full path and names its start page
// "Templ.ini" in the work folder.
TEST_F(ProjectCommandsTest, TheTemplateImportTakesTheLibrarysPicturesAndTheStartPageOfTheWorkFolder)
{
    const QString work = "repo/_TambloFiles";
    Touch("library/Background/bg.bmp", "bg");
    Touch("library/Titlebar/Data/close.bmp", "close");
    Touch(work + "/Templ.ini", "page");
    Touch("elsewhere/secret.txt", "secret");
    // Here FILECNT follows the entries and the start page is a bare name, where the case above has
    // the count first and a full path; both forms must be read.
    const QString list = QString("[FILES]\nFILE-000=%1\nFILE-001=%2\nFILE-002=%3\nFILECNT=3\n[STARTMENU]\nFILE=Templ.ini\n")
                             .arg(Q("library/Background/bg.bmp"), Q("library/Titlebar/Data/close.bmp"),
                                  Q("library/../elsewhere/secret.txt"));
    Write(work + "/ResourceFiles.ini", list.toUtf8());
    QDir().mkpath(Q("target"));

    const TemplateImportResult result = ImportTemplateFiles(P(work), P("target"), P("library"));
    QStringList copied = Entries("target");
    copied.sort();
    EXPECT_EQ(copied, (QStringList{"START.MENU", "bg.bmp", "close.bmp"}));
    EXPECT_EQ(Read("target/START.MENU"), "page");
    // The third path begins with the library folder but leaves it through "..", so comparing the
    // beginning of the text alone would let it in.
    ASSERT_EQ(result.outside.size(), 1u);
    // Without the library its pictures stay outside.
    QDir(Q("target")).removeRecursively();
    // The target starts empty again, so nothing from the first import is left in it.
    QDir().mkpath(Q("target"));
    EXPECT_EQ(ImportTemplateFiles(P(work), P("target"), CString()).outside.size(), 3u);
}

TEST_F(ProjectCommandsTest, TheTemplateAnswerMakesAProjectFromTheBrowsersFiles)
{
    // The import runs without a project having been created first, and SetUp wrote only the
    // profile entry, so the field is set directly.
    State().m_strRepositoryFolder = P("repo");
    Touch("repo/_TambloFiles/logo.gif", "gif");
    Touch("repo/_TambloFiles/start.menu", "not a page");
    Write("repo/_TambloFiles/ResourceFiles.ini",
          QString("[FILES]\nFILECNT=1\nFILE-000=%1\n[STARTMENU]\nFILE=%2\n")
              .arg(Q("repo/_TambloFiles/logo.gif"), Q("repo/_TambloFiles/start.menu"))
              .toUtf8());
    DialogInterceptor dialogs;
    dialogs.Script(CProjectNewDlg::IDD).Set(CProjectNewDlg::kName, "FromTemplate").Press(IDOK);
    // The listed start page holds no page data, so boxes may come up; the interceptor takes them,
    // and the case checks just the copied picture and the project file.
    MessageBoxInterceptor boxes;
    m_app->ImportTemplateProject();
    EXPECT_EQ(Read("repo/FromTemplate/ROOT/RESOURCE/logo.gif"), "gif");
    EXPECT_TRUE(QFile::exists(Q("repo/FromTemplate/FromTemplate.MENUP")));
}

TEST_F(ProjectCommandsTest, StartingTheTemplateBrowserPassesThisProgramAndTheWorkFolder)
{
    // The recorder must exist before the call, since the launch is read back from it.
    zumo::launch::ScopedLaunchRecorder launches;
    m_app->StartTemplateBrowser();
    ASSERT_EQ(launches.Records().size(), 1u);
    const auto& launch = launches.Records().front();
    EXPECT_EQ(launch.verb, "open");
    EXPECT_EQ(launch.file, P("program") + "\\Tamblo.exe");
    // The whole text is compared, including the two spaces between the switches. The quotes keep a
    // path with spaces together as one argument.
    EXPECT_EQ(launch.parameters,
              "/VELMORA=\"" + P("program") + "\\Velmora.exe\"  /RESOURCEFOLDER=\"" + P("repo") + "\\_TambloFiles\"");
    // SetUp makes only "repo", so the work folder inside it was created by the command.
    EXPECT_TRUE(QDir(Q("repo/_TambloFiles")).exists());
}

TEST_F(ProjectCommandsTest, LoadingAsksToOpenTheSubmenuPagesAndOpensAtMostThirty)
{
    // The counts lie on the limit and above it. Both end at 31 windows, the start page and 30
    // submenu pages; with 35, five stay closed and a further box says so.
    for (int count : {30, 35}) {
        const CString file = ProjectWithSubmenus(count);
        ASSERT_EQ(ChildCount(), 0u);
        MessageBoxInterceptor boxes;
        boxes.Answer(IDYES);
        m_app->OpenProjectFile(file);
        EXPECT_EQ(ChildCount(), 31u) << count;
        ASSERT_GE(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_OPEN_SUBMENUS));
        // The limit notice is the last box if it comes at all; with 30 pages the last box has to
        // be another one.
        const bool limitShown = boxes.Calls().back().text == LoadString(IDS_FIRST_30_SUBMENUS);
        EXPECT_EQ(limitShown, count > 30) << count;
        m_app->OnCloseProject();
        // The next round creates "Big" again and needs its folder gone.
        QDir(Q("repo/Big")).removeRecursively();
    }
}

TEST_F(ProjectCommandsTest, ARecentEntryWhoseProjectWasDeletedLeavesTheOpenProject)
{
    CreateEmptyProject("Gone");
    const CString gone = State().m_project.m_strProjectFile;
    m_app->OnCloseProject();
    // Opening "Demo" last puts it at index 0 of the recent files and moves "Gone" to index 1, the
    // entry chosen below.
    CreateEmptyProject("Demo");
    QDir(Q("repo/Gone")).removeRecursively();
    CRecentFileList& list = *m_app->GetRecentFileList();
    ASSERT_EQ(list[1], gone);

    MessageBoxInterceptor boxes;
    Frame().SendMessage(WM_COMMAND, ID_FILE_MRU_FILE1 + 1);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    CString text;
    ASSERT_TRUE(State().m_messages.GetMessageText(CString(u"FILE"), 6, text));
    EXPECT_TRUE(boxes.Calls().front().text.toQString().contains(gone.toQString()));
    EXPECT_EQ(State().m_project.m_strName, "Demo");
    EXPECT_EQ(ChildCount(), 1u);
    EXPECT_EQ(list[1], gone); // until the next clean-up
}

TEST_F(ProjectCommandsTest, ACompiledProjectOpenedWithoutRestoringIsReadOnly)
{
    const CString file = ProjectWithSubmenus(1);
    const CString root = P("repo/Big/ROOT");
    CProject project;
    // The compiled state is built with the project classes directly: first the archive, then the
    // flag, then the saved settings that the application will read.
    ASSERT_TRUE(project.Open(file, true));
    CProjectCompiler compiler;
    ASSERT_EQ(compiler.CompileToArchive(root, CString(u"RESOURCE"), project.GetBackupPath()), 1);
    project.m_nCompiled = 1;
    ASSERT_TRUE(project.SaveSettings());
    // Compiling took the page file out of the folder, so pages shown later can't come from loose
    // files.
    ASSERT_FALSE(QFile::exists(Q("repo/Big/ROOT/RESOURCE/START.MENU")));

    MessageBoxInterceptor boxes;
    boxes.Answer({IDNO, IDYES}); // keep it compiled; open the submenu pages
    m_app->OpenProjectFile(file);
    ASSERT_GE(boxes.Calls().size(), 1u);
    EXPECT_EQ(boxes.Calls().front().text, LoadString(IDS_RESTORE_EDIT_MODE));
    EXPECT_TRUE(State().IsProjectReadOnly());
    // The start page and the one submenu page.
    EXPECT_EQ(ChildCount(), 2u); // the pages come from the archive
    EXPECT_TRUE(Title().toQString().endsWith(LoadString(IDS_READ_ONLY_PROJECT).toQString()))
        << Title().toQString().toStdString();

    // Nothing of the pages can be changed or written back.
    DialogInterceptor dialogs;
    // The commands are sent straight to the frame, past any greyed menu item, so they themselves
    // have to do nothing. The update handler that greys the item is checked separately below.
    Frame().SendMessage(WM_COMMAND, ID_PAGE_DESKTOP);
    Frame().SendMessage(WM_COMMAND, ID_PAGE_SPLASH);
    EXPECT_EQ(dialogs.Count(), 0);
    CCmdUI ui(ID_PAGE_DESKTOP);
    m_app->OnUpdateProjectEditable(&ui);
    EXPECT_EQ(ui.Enabled(), std::optional<bool>(false));
    // Saving must not write the pages from the archive back into the folder as loose files.
    m_app->SaveProject();
    EXPECT_FALSE(QFile::exists(Q("repo/Big/ROOT/RESOURCE/START.MENU")));
    EXPECT_FALSE(QFile::exists(Q("repo/Big/ROOT/RESOURCE/PAGE00.MENU")));
    m_app->OnCloseProject();

    // Restoring brings the page files back and leaves the project editable.
    boxes.Answer({IDYES, IDNO});
    m_app->OpenProjectFile(file);
    EXPECT_FALSE(State().IsProjectReadOnly());
    EXPECT_TRUE(QFile::exists(Q("repo/Big/ROOT/RESOURCE/START.MENU")));
    // A second object reads the project file, which shows that the compiled flag was cleared on
    // disk and not only in the open project.
    CProject reread;
    ASSERT_TRUE(reread.Open(file, true));
    EXPECT_EQ(reread.m_nCompiled, 0);
}

TEST_F(ProjectCommandsTest, ASubmenuPageNameThatLeavesTheResourceFolderIsRefused)
{
    CreateEmptyProject("Demo");
    // This file lies exactly where the first two names lead from the RESOURCE folder, so they are
    // refused for their path and not for a missing file.
    Touch("repo/Demo/ROOT/outside.MENU");
    for (const char* name : {"..\\outside", "../outside", "sub\\page"}) {
        MessageBoxInterceptor boxes;
        m_app->OpenSubmenuPage(CString(name));
        ASSERT_EQ(boxes.Calls().size(), 1u) << name;
        EXPECT_EQ(boxes.Calls().front().text, CString::Formatted(LoadString(IDS_SUBMENU_NOT_OPENED), CString(name)));
    }
    // Only the start page window is open; none of the refused names added one.
    EXPECT_EQ(ChildCount(), 1u);
}

} // namespace
