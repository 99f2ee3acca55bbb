// Velmora's project and page commands run as a process: creating an empty project, reopening it from
// the recent list and test-running it, opening a project of many submenu pages and deleting one.
#include "VelmoraProcess.h"

#include "velmora/model/CMenuDoc.h"
#include "velmora/model/CProject.h"

#include "foundation/CMessageManager.h"
#include "foundation/MessageTexts.h"
#include "platform/core/PrivateProfile.h"

#include <QDateTime>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using zumo::test::VelmoraRun;

class VelmoraProject : public zumo::test::VelmoraProcessFixture {
protected:
    // A project of the repository with the given number of submenu pages PAGE00, PAGE01, ...
    CString FixtureProject(const char* name, int submenus)
    {
        CMessageManager messages;
        messages.SetLanguage(CString(u"ENGLISH"));
        RegisterMessageCategories(messages);
        CProject project;
        project.m_pMessageManager = &messages;
        EXPECT_TRUE(project.Create(P("repo"), CString(name), CString(u"020115"), CString(u"ENGLISH")));
        CMenuDoc doc;
        doc.SetProject(CString(u"ZUMO-Vandora-V1"), CString(u"020115"), CString(u"ENGLISH"), CString(u"RESOURCE"));
        doc.m_pProject = &project;
        const CString root = project.GetRootPath();
        EXPECT_TRUE(doc.CreateStartPage(root));
        for (int i = 0; i < submenus; ++i)
            EXPECT_NE(doc.AddSubmenu(root, CString::Formatted("PAGE%02d", i), CString()), nullptr);
        EXPECT_TRUE(doc.SaveAll());
        return project.m_strProjectFile;
    }

    static QString Line(const VelmoraRun& run, const char* start)
    {
        for (const QString& line : run.description)
            if (line.startsWith(start))
                return line;
        return QString();
    }

    static QString Slashed(const CString& path) { return QString(path.toQString()).replace('\\', '/'); }

    static bool BoxShown(const VelmoraRun& run, const QString& text)
    {
        for (const QString& box : run.boxes)
            if (box.section('\t', 1, 1).contains(text))
                return true;
        return false;
    }
};

TEST_F(VelmoraProject, AnEmptyProjectIsCreatedReopenedAndTestRun)
{
    const VelmoraRun created =
        Run({}, "ENGLISH", "32771", "dialog 462\nset 1023 1\npress 1\ndialog 311\nset 1000 Demo\npress 1\n");
    ASSERT_EQ(created.exitCode, 0);
    EXPECT_TRUE(QFile::exists(Q("repo/Demo/Demo.MENUP")));
    EXPECT_TRUE(QFile::exists(Q("repo/Demo/ROOT/RESOURCE/START.MENU")));
    EXPECT_TRUE(QFile::exists(Q("repo/Demo/ROOT/MENU.EXE"))); // the runtime came with it
    EXPECT_EQ(Line(created, "windows"), "windows 1");

    // The recent list brings it back; the test run starts its player on the start page.
    const VelmoraRun reopened = Run({}, "ENGLISH", "57616,32778");
    ASSERT_EQ(reopened.exitCode, 0);
    EXPECT_EQ(Line(reopened, "windows"), "windows 1");
    EXPECT_TRUE(Line(reopened, "title").contains("Demo")) << Line(reopened, "title").toStdString();
    const QString root = Q("repo/Demo/ROOT");
    bool started = false;
    for (const auto& launch : reopened.launches)
        if (Slashed(launch.file) == root + "/MENU.EXE") {
            started = true;
            EXPECT_EQ(Slashed(launch.parameters), root + "/RESOURCE/START.MENU");
            EXPECT_EQ(Slashed(launch.directory), root);
        }
    EXPECT_TRUE(started);

    // Without its player the test run shows FILE 6 and starts nothing, after saving the project.
    QFile::remove(root + "/MENU.EXE");
    const QDateTime saved = QFileInfo(Q("repo/Demo/Demo.MENUP")).lastModified();
    const VelmoraRun missing = Run({}, "ENGLISH", "57616,32778");
    EXPECT_TRUE(BoxShown(missing, "MENU.EXE"));
    for (const auto& launch : missing.launches)
        EXPECT_FALSE(launch.file.toQString().endsWith("MENU.EXE"));
    EXPECT_GE(QFileInfo(Q("repo/Demo/Demo.MENUP")).lastModified(), saved);
}

TEST_F(VelmoraProject, OpeningManySubmenuPagesStopsAtThirtyAndADeletedPageIsRecycled)
{
    const CString project = FixtureProject("Many", 35);
    WritePrivateProfileStringW(CString(u"Recent File List"), CString(u"File1"), project, RegistryFile());
    m_boxAnswers = "IDYES,IDOK,IDYES"; // open the pages; the limit note; NOTE 7 of the deletion
    const VelmoraRun run = Run({}, "ENGLISH", "57616,32794", "dialog 357\nset 1069 PAGE00\npress 1071\n");
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(BoxShown(run, "It will only automatically open the first 30 submenu pages."));
    // 31 tabs were open; the deleted page's tab is closed and its file lies in the recycle folder.
    EXPECT_EQ(Line(run, "windows"), "windows 30");
    EXPECT_TRUE(QFile::exists(Q("repo/Many/RECYCLE_BIN/PAGE00.MENU")));
    EXPECT_FALSE(QFile::exists(Q("repo/Many/ROOT/RESOURCE/PAGE00.MENU")));
}

} // namespace
