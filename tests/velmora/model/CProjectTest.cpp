/*
 * Runs CProject against real folders on disk: it creates project trees, opens and saves project
 * files, parses settings records and recycles pages. The fixture supplies a message manager, a
 * project bound to it and a temporary parent folder; a test then either calls Create or writes a
 * project file by hand and calls Open, and compares public fields with what lies on disk. Failure
 * tests first register a fault for one operation and path and then read the text caught by
 * MessageBoxInterceptor, which has to exist before the failing call. Round trips compare the
 * settings records of two separate project objects.
 */
#include "velmora/model/CProject.h"

#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/MessageTexts.h"
#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "support/SaveFaultWalk.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>

using zumo::FaultInjector;
using zumo::FaultOp;
using zumo::MessageBoxInterceptor;

namespace {

const char* const kInternet = "https://www.zu-mo.example";

class ProjectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected message texts in the tests are the English ones, so language and categories
        // are set before a project can report anything.
        m_messages.SetLanguage("ENGLISH");
        RegisterMessageCategories(m_messages);
        m_project.m_pMessageManager = &m_messages;
        m_project.m_strInternet = kInternet;
        m_parent = CString(zumo::test::MakeTempFolder());
    }
    // Faults are set through static calls and would outlive the fixture. TearDown also runs after
    // a failed ASSERT, so a fault cannot reach the next test.
    void TearDown() override { FaultInjector::Clear(); }

    static bool IsFolder(const CString& path) { return zumo::fs::IsDirectory(path); }
    // Folder and file share the name: "Demo" gives <parent>/Demo/Demo.MENUP.
    CString ProjectFile(const char* name) const { return m_parent + "/" + name + "/" + name + ".MENUP"; }
    // A project file with the given [SETTINGS] lines.
    CString WriteProjectFile(const char* name, const CString& settings) const
    {
        // The folder has to exist before the file can be written into it; Create is not involved
        // here.
        QDir().mkpath((m_parent + "/" + name).toQString());
        const CString path = ProjectFile(name);
        // [SETTINGS] comes last so that the caller's lines land in it. NAME=OTHER stands in
        // another section and lets a test check that a save keeps it.
        WriteUnicodeTextFile(path, CString("ENCODING=UNICODE\n[APPLICATION]\nNAME=OTHER\n[SETTINGS]\n") + settings);
        return path;
    }

    // Declared before m_project and therefore destroyed after it, since the project holds a
    // pointer to this object.
    CMessageManager m_messages;
    CProject m_project;
    CString m_parent;
};

TEST_F(ProjectTest, CreateMakesTheFolderTreeAndTheProjectFileByteForByte)
{
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));

    // Paths built by the project are joined with backslashes, even below a parent folder written
    // with slashes, so the string comparisons use them too.
    const CString folder = m_parent + "\\Demo";
    for (const char* sub : {"ROOT", "ROOT/RESOURCE", "ROOT/FILES", "RES_BACKUP", "RECYCLE_BIN", "TEMP"})
        EXPECT_TRUE(IsFolder(folder + "/" + sub)) << sub;
    // The WEB tree does not belong to Create; CreateWebFolders makes it separately.
    EXPECT_FALSE(IsFolder(folder + "/WEB"));
    // Comparing bytes also covers encoding, line ends and key order. The arguments passed to
    // Create have to stay in step with the stored sample.
    EXPECT_EQ(zumo::test::ReadAll(ProjectFile("Demo").toQString()),
              zumo::test::ReadAll(zumo::test::DataPath("model/document/NewProject.MENUP")));
    EXPECT_EQ(m_project.m_strStartPagePath, folder + "\\ROOT\\RESOURCE\\START.MENU");
    EXPECT_EQ(m_project.m_strProjectFile, folder + "\\Demo.MENUP");
    EXPECT_EQ(m_project.m_nOpen, 1);
    EXPECT_EQ(m_project.GetRootPath(), folder + "\\ROOT");
    CString files, filesName;
    m_project.GetFilesPath(files, filesName);
    EXPECT_EQ(files, folder + "\\ROOT\\FILES");
    EXPECT_EQ(filesName, CString("FILES"));
}

TEST_F(ProjectTest, OpenChangeAndSaveRoundTrip)
{
    // GERMAN differs from the ENGLISH that parsing falls back to, so finding it after Open proves
    // that it came from the file.
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "GERMAN"));
    // Reset closes the project, so the values checked after Open have to be read from disk.
    m_project.Reset();
    EXPECT_EQ(m_project.m_nOpen, 0);
    ASSERT_TRUE(m_project.Open(ProjectFile("Demo"), true));
    EXPECT_EQ(m_project.m_strLanguage, CString("GERMAN"));
    EXPECT_EQ(m_project.m_strName, CString("Demo"));

    m_project.SetCompileSettings(2, "Maker", "Menu of the disc", "MENU", "(c) Maker");
    // The paragraph sign U+00B6 goes in, but the broken bar U+00A6 is what the file and the
    // reopened project hold.
    m_project.SetUsbSettings("/media/stick", u"TITLE=Start\u00B6SHOW=1\u00B6");
    m_project.SetMediaPlayer(u"PLAYER=2\u00B6");
    m_project.SetSubmenuTemplate("RESOURCE\\Template.MENU");
    // Both values differ from what a project file without settings gives (0 and true), so a save
    // that dropped them would show up.
    m_project.m_nCompiled = 1;
    m_project.m_bStrictImageSize = false;
    ASSERT_TRUE(m_project.SaveSettings());

    CString text;
    ReadUnicodeTextFile(ProjectFile("Demo"), text);
    // Find returns a position, so 0 is a hit as well.
    EXPECT_GE(text.Find(CString(u"USBDATA=TITLE=Start\u00A6SHOW=1\u00A6\r\n")), 0);
    EXPECT_GE(text.Find(CString("VERSION=021500\r\n")), 0) << "the header read from the file is written back";

    // A second object shares no fields with the first; equal records mean that everything in the
    // record went through the file.
    CProject reopened;
    reopened.m_pMessageManager = &m_messages;
    ASSERT_TRUE(reopened.Open(ProjectFile("Demo"), true));
    EXPECT_EQ(reopened.BuildSettingsRecord(), m_project.BuildSettingsRecord());
    EXPECT_EQ(reopened.m_nCompilerMethod, 2);
    EXPECT_EQ(reopened.m_strFileDescription, CString("Menu of the disc"));
    EXPECT_EQ(reopened.m_strUsbData, CString(u"TITLE=Start\u00A6SHOW=1\u00A6"));
    EXPECT_FALSE(reopened.m_bStrictImageSize);
    EXPECT_EQ(reopened.m_nCompiled, 1);
}

TEST_F(ProjectTest, AParentFolderThatCannotBeWrittenShowsTheFolderMessage)
{
    // The fault sits on the parent, while the message names the Demo folder below it, converted to
    // slashes.
    FaultInjector::Fail(FaultOp::Mkdir, m_parent);
    MessageBoxInterceptor boxes;

    EXPECT_FALSE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text,
              "Error\n\nCannot create folder: \n\"" + zumo::path::ToSlashes(m_parent + "\\Demo") + "\"\n");
    EXPECT_EQ(m_project.m_nOpen, 0);
}

TEST_F(ProjectTest, AProjectFileThatCannotBeCreatedShowsTheFileMessage)
{
    // The folders can still be made here; just opening the project file for writing fails.
    FaultInjector::Fail(FaultOp::OpenWrite, m_parent + "/Demo/Demo.MENUP");
    MessageBoxInterceptor boxes;

    EXPECT_FALSE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    // Just the last box is compared, so further boxes before it would not fail the test.
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text,
              "Error\n\nCannot create file: \n\"" + zumo::path::ToSlashes(m_parent) + "/Demo/Demo.MENUP\"\n");
}

TEST_F(ProjectTest, CreateWithoutMessageManagerCreatesNothing)
{
    // A local project is used because SetUp has already given m_project its message manager.
    // Create has to refuse before it touches the disk.
    CProject project;
    EXPECT_FALSE(project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    EXPECT_FALSE(FileExists(m_parent + "/Demo"));
}

TEST_F(ProjectTest, ProjectNamesThatAreNoSingleFolderNameAreRefused)
{
    MessageBoxInterceptor boxes;
    // Covers parent and current folder, both separators, an absolute path, a drive prefix and the
    // empty name. The folder "inner" does not exist beforehand, so a refusal that came too late
    // would leave it behind, and "../Outside" would end up as <parent>/Outside.
    for (const char* name : {"..", ".", "../Outside", "a/b", "a\\b", "/tmp/x", "C:x", ""}) {
        // Without clearing, the count would grow with each name instead of being 1 for each.
        boxes.Clear();
        EXPECT_FALSE(m_project.Create(m_parent + "/inner", name, "021500", "ENGLISH")) << name;
        EXPECT_EQ(boxes.Count(), 1) << name;
    }
    EXPECT_FALSE(FileExists(m_parent + "/Outside"));
    EXPECT_FALSE(FileExists(m_parent + "/inner"));
}

TEST_F(ProjectTest, FolderSettingsThatLeadOutOfTheProjectTakeTheStandardNames)
{
    // Some values start harmlessly and climb later: ROOT\..\..\FILES enters ROOT, goes back to
    // Evil and then up to the parent, so it would end as <parent>/FILES. Looking at the first part
    // alone would not catch it.
    const CString path = WriteProjectFile("Evil", "ROOTFOLDER=..\\..\\home\nBACKUPFOLDER=/etc\n"
                                                  "RECYCLEFOLDER=C:\\Windows\nTEMPFOLDER=TEMP/../../x\n"
                                                  "FILESFOLDER=ROOT\\..\\..\\FILES\nRESOURCEFOLDER=\\\\server\\share\n"
                                                  "SUBMENUTEMPLATE=..\\..\\Other.MENU\n");
    ASSERT_TRUE(m_project.Open(path, true));
    EXPECT_EQ(m_project.m_strRootFolder, CString("ROOT"));
    EXPECT_EQ(m_project.m_strBackupFolder, CString("RES_BACKUP"));
    EXPECT_EQ(m_project.m_strRecycleFolder, CString("RECYCLE_BIN"));
    EXPECT_EQ(m_project.m_strTempFolder, CString("TEMP"));
    EXPECT_EQ(m_project.m_strFilesFolder, CString("ROOT\\FILES"));
    EXPECT_EQ(m_project.m_strResourceFolder, CString("ROOT\\RESOURCE"));
    // The submenu template has no standard name to fall back on, so a path leading outside leaves
    // it empty.
    EXPECT_TRUE(m_project.m_strSubmenuTemplate.IsEmpty());
    EXPECT_TRUE(zumo::path::IsInsideFolder(m_project.GetRecyclePath(), m_parent + "/Evil"));
    // The folder keeps the slashes passed to Open and the project's own parts follow with
    // backslashes, hence the mixed path.
    EXPECT_EQ(m_project.m_strStartPagePath, m_parent + "/Evil\\ROOT\\RESOURCE\\START.MENU");
}

// A section without a single line leaves the texts empty, which differs from parsing an empty
// record directly: that gives defaults such as ENGLISH and ROOT.
TEST_F(ProjectTest, AnEmptySettingsSectionOpensWithEmptyTexts)
{
    const CString path = WriteProjectFile("Empty", CString());
    ASSERT_TRUE(m_project.Open(path, true));
    for (const CString* text : {&m_project.m_strLanguage, &m_project.m_strName, &m_project.m_strRootFolder,
                                &m_project.m_strMainPage, &m_project.m_strCompany, &m_project.m_strCopyright})
        EXPECT_TRUE(text->IsEmpty());
    EXPECT_EQ(m_project.m_nCompiled, 0);
    EXPECT_EQ(m_project.m_nCompilerMethod, 0);
    EXPECT_TRUE(m_project.m_bStrictImageSize);
    // With an empty root folder name the root path is the project folder followed by a backslash.
    EXPECT_EQ(m_project.GetRootPath(), m_parent + "/Empty\\");

    ASSERT_TRUE(m_project.SaveSettings());
    CString text;
    ReadUnicodeTextFile(path, text);
    // The save writes START.MENU although m_strMainPage is empty, and the NAME of the
    // [APPLICATION] section survives.
    EXPECT_GE(text.Find(CString("MAINPAGE=START.MENU\r\n")), 0);
    EXPECT_GE(text.Find(CString("NAME=OTHER\r\n")), 0);
}

TEST_F(ProjectTest, ARecordWithoutKeysGivesTheDefaults)
{
    // Set beforehand to tell two kinds of keys apart: a missing company leaves the field as it
    // was, while a missing language or folder overwrites it with a default.
    m_project.m_strCompany = "Kept";
    m_project.ParseSettingsRecord(CString());
    EXPECT_EQ(m_project.m_strLanguage, CString("ENGLISH"));
    EXPECT_EQ(m_project.m_strName, CString("START"));
    EXPECT_EQ(m_project.m_strRootFolder, CString("ROOT"));
    EXPECT_EQ(m_project.m_strResourceFolder, CString("ROOT\\RESOURCE"));
    EXPECT_EQ(m_project.m_strMainPage, CString("START.MENU"));
    EXPECT_EQ(m_project.m_strCompany, CString("Kept"));
    EXPECT_TRUE(m_project.m_bStrictImageSize);
}

// The comparison is exact and case-sensitive; other values, the empty one included, mean strict.
TEST_F(ProjectTest, OnlyLiberalInCapitalsGivesLiberalImageSizes)
{
    const struct {
        const char* value;
        bool strict;
    } cases[] = {{"LIBERAL", false}, {"liberal", true}, {"", true}, {"STRICT", true}, {"LOOSE", true}};
    for (const auto& c : cases) {
        CString record;
        AddRecordString(record, "IMAGESIZEMODE", c.value);
        m_project.ParseSettingsRecord(record);
        EXPECT_EQ(m_project.m_bStrictImageSize, c.strict) << c.value;
    }
    CString record;
    AddRecordString(record, "FILEDESCRIPTION", "misspelt elsewhere");
    m_project.ParseSettingsRecord(record);
    EXPECT_TRUE(m_project.m_strFileDescription.IsEmpty());
}

TEST_F(ProjectTest, OpeningAMissingFileShowsTheOpenMessage)
{
    MessageBoxInterceptor boxes;
    EXPECT_FALSE(m_project.Open(m_parent + "/none/none.MENUP", true));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().text, "Error\n\nCannot open file: \n\"" + m_parent + "/none/none.MENUP\"\n");
}

TEST_F(ProjectTest, CreatingAgainOverAnExistingProjectRewritesItsFile)
{
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    // The saved file now differs from the stored sample, so the last comparison can hold only if
    // the second Create really rewrites it.
    m_project.m_nCompiled = 1;
    ASSERT_TRUE(m_project.SaveSettings());
    m_project.Reset();
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    EXPECT_EQ(zumo::test::ReadAll(ProjectFile("Demo").toQString()),
              zumo::test::ReadAll(zumo::test::DataPath("model/document/NewProject.MENUP")));
}

TEST_F(ProjectTest, WebFoldersAndRecycling)
{
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    ASSERT_TRUE(m_project.CreateWebFolders());
    CString web, server, cdUsb, windows, fifth;
    m_project.GetWebFolders(web, server, cdUsb, windows, fifth);
    EXPECT_EQ(server, m_parent + "\\Demo\\WEB\\WEBSERVER");
    EXPECT_EQ(windows, m_parent + "\\Demo\\WEB\\CD-USB\\WINDOWS");
    // The parts below WEBSERVER are made in the same call, not just the folders that GetWebFolders
    // returns.
    EXPECT_TRUE(IsFolder(server + "/menu/resource"));
    EXPECT_TRUE(fifth.IsEmpty());

    // Recycling drops the folder part: ROOT\RESOURCE\Old.MENU becomes RECYCLE_BIN/Old.MENU, and
    // the source has to be gone, so a mere copy would fail.
    const CString page = m_project.GetRootPath() + "\\RESOURCE\\Old.MENU";
    WriteUnicodeTextFile(page, "ENCODING=UNICODE");
    ASSERT_TRUE(m_project.MoveToRecycleFolder(page));
    EXPECT_FALSE(FileExists(page));
    EXPECT_TRUE(FileExists(m_parent + "/Demo/RECYCLE_BIN/Old.MENU"));

    // The folder exists from the first call, so it is also removed; CreateWebFolders then has to
    // make it again and meets the fault.
    FaultInjector::Fail(FaultOp::Mkdir, m_parent + "/Demo/WEB/CD-USB");
    QDir(QString(m_parent.toQString() + "/Demo/WEB/CD-USB")).removeRecursively();
    MessageBoxInterceptor boxes;
    EXPECT_FALSE(m_project.CreateWebFolders());
    EXPECT_EQ(boxes.Count(), 1);
}

// Every file operation of a project save fails in turn: the project file and its backup stay as they were.
TEST_F(ProjectTest, ASaveThatFailsKeepsTheProjectFileAndItsBackup)
{
    ASSERT_TRUE(m_project.Create(m_parent, "Demo", "021500", "ENGLISH"));
    // The first save after Create leaves the Demo.bak that the walk watches, which is asserted
    // before the walk starts.
    ASSERT_TRUE(m_project.SaveSettings());
    int round = 0;
    zumo::test::SaveFaultWalk walk;
    walk.folder = (m_parent + "/Demo").toQString();
    walk.watched = QStringList{walk.folder + "/Demo.MENUP", walk.folder + "/Demo.bak"};
    ASSERT_TRUE(QFile::exists(walk.watched[1]));
    // A new company for each round makes the record differ from the one on disk, so a save that
    // went through by mistake would change the watched file.
    walk.prepare = [&] { m_project.m_strCompany = CString::Formatted("Maker %d", ++round); };
    walk.save = [&] { return m_project.SaveSettings(); };
    // The lower bound keeps the test from passing on a walk that ended after hardly any round.
    EXPECT_GT(walk.Run(), 3);

    // The company changed in each round, so equal records here require that the last save of the
    // walk succeeded and reached the file.
    CProject reopened;
    reopened.m_pMessageManager = &m_messages;
    ASSERT_TRUE(reopened.Open(ProjectFile("Demo"), true));
    EXPECT_EQ(reopened.BuildSettingsRecord(), m_project.BuildSettingsRecord());
}

} // namespace
