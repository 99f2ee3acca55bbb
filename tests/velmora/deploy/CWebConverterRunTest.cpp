/*
 * Runs the whole web export on a small project on disk and checks the files, the report and the
 * launches it leaves behind. The fixture builds a start page with one submenu page and saves it,
 * and each test then spoils one precondition, such as the template archive, the start page or
 * write access, before it calls the export. What remains on disk shows how far the run got. The
 * recorder and the message box interceptor live as long as the test, so they gather the results of
 * all its exports.
 */
#include "WebExportTestSupport.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"

#include <gtest/gtest.h>

namespace {

using zumo::FaultInjector;
using zumo::FaultOp;
using zumo::launch::ScopedLaunchRecorder;

// A project whose start page "Demo Menu" (620 x 450) has the submenu page Products.
class WebExportRunTest : public WebExportFixture {
protected:
    void SetUp() override
    {
        WebExportFixture::SetUp();
        CMenuPage* start = MakeStartPage("Demo Menu");
        ASSERT_TRUE(start);
        // The two colours differ so that the page test can tell them apart: the body must take the
        // desktop colour, B9CFE7, and not 102030.
        start->m_crDesktopBgColor = RGB(185, 207, 231);
        start->m_crBgColor = RGB(16, 32, 48);
        ASSERT_TRUE(m_state.m_menuDoc.AddSubmenu(m_state.GetRootFolder(), "Products", CString()));
        ASSERT_TRUE(m_state.m_menuDoc.SaveAll());
        Touch("prog/Autorun.inf", "[AutoRun]\r\nOPEN=Start.exe\r\n");
        Touch("prog/Start.exe", "start");
    }
    void Export()
    {
        // A new converter for each run starts with empty lists, which is why a second export does
        // not repeat the files of the first in its report.
        CWebConverter converter;
        converter.ConvertToWeb(&m_state.m_project);
    }
    QByteArray Report() const { return Read("projects/Demo/TEMP/WebFilesReport.txt"); }
    QString Project(const QString& relative) const { return Q("projects/Demo/" + relative); }

    ScopedLaunchRecorder m_launches;
    zumo::MessageBoxInterceptor m_boxes;
};

TEST_F(WebExportRunTest, WritesThePagesTheEntryPageTheAutorunEntryAndTheReportAndOpensBoth)
{
    Export();
    for (const char* folder : {"WEB/WEBSERVER/menu/files", "WEB/WEBSERVER/menu/resource", "WEB/CD-USB/WINDOWS"})
        EXPECT_TRUE(QFileInfo(Project(folder)).isDir()) << folder;
    EXPECT_EQ(Entries("projects/Demo/WEB/WEBSERVER/menu"),
              QStringList({"files", "index.htm", "products.htm", "resource"}));
    EXPECT_TRUE(QFile::exists(W("index.htm")));
    // The Autorun.inf laid down in SetUp has no such entry, so the line must come from the export.
    EXPECT_TRUE(Read("projects/Demo/WEB/CD-USB/WINDOWS/Autorun.inf").contains("ZUMO-DOC=menu\\index.htm"));

    const QString start = QString::fromUtf8(zumo::test::ReadAll(W("menu/index.htm")));
    EXPECT_TRUE(start.contains("<title>Demo Menu</title>"));
    EXPECT_TRUE(start.contains("body{background-color:#B9CFE7;"));

    // The entry page is opened first, the report second.
    ASSERT_EQ(m_launches.Records().size(), 2u);
    EXPECT_EQ(Slashed(m_launches.Records()[0].file), W("index.htm"));
    EXPECT_EQ(Slashed(m_launches.Records()[0].directory), Q("projects/Demo/WEB/WEBSERVER"));
    EXPECT_EQ(Slashed(m_launches.Records()[1].file), Project("TEMP/WebFilesReport.txt"));
    // The menu pages are listed in the order start page, submenu page, and the entry page follows
    // them because it is written last.
    const QByteArray created = "Created files:\r\n--------------\r\n  " + W("menu/index.htm").toUtf8() + "\r\n  " +
                               W("menu/products.htm").toUtf8() + "\r\n  " + W("index.htm").toUtf8() + "\r\n \r\n";
    EXPECT_TRUE(Report().contains(created)) << Report().toStdString();
    EXPECT_TRUE(Report().endsWith("Errors:\r\n-------\r\n\r\n\r\n"));
    EXPECT_EQ(m_boxes.Count(), 0);

    // A second run writes the same names again and reports only itself.
    const QByteArray firstReport = Report();
    Export();
    EXPECT_EQ(Report(), firstReport);
    EXPECT_EQ(Entries("projects/Demo/WEB/WEBSERVER/menu"),
              QStringList({"files", "index.htm", "products.htm", "resource"}));
}

TEST_F(WebExportRunTest, WithoutTemplatesNothingIsCreated)
{
    QFile::remove(Q(QString("prog/") + kWebTemplateArchiveName));
    Export();
    // Not even the web folder exists, so the templates are checked before any folder is made.
    EXPECT_FALSE(QFile::exists(Project("WEB")));
    EXPECT_TRUE(m_launches.Records().empty());
}

TEST_F(WebExportRunTest, WithoutAStartPageOnlyTheFoldersAreCreated)
{
    m_state.m_pMainPage = nullptr;
    Export();
    EXPECT_TRUE(QFileInfo(Project("WEB/WEBSERVER/menu")).isDir());
    // The folders are made before the start page is looked at, so they stay behind when the run
    // stops there.
    EXPECT_EQ(Entries("projects/Demo/WEB/WEBSERVER/menu"), QStringList({"files", "resource"}));
    EXPECT_TRUE(m_launches.Records().empty());
}

TEST_F(WebExportRunTest, AnUnusableMenuTemplateLeavesOutEveryMenuPageAndIsReported)
{
    // The full set is unpacked first. The export then finds all templates present and leaves the
    // damaged one as it is, instead of restoring it from the archive.
    CWebConverter restore;
    ASSERT_TRUE(restore.EnsureWebTemplates());
    // Long enough and with a doctype, but without the author line, which gives error code 1.
    zumo::test::WriteAll(TemplatePath("menu.htm"), "<!DOCTYPE html>\n" + QByteArray(900, 'x'));
    Export();
    EXPECT_EQ(Entries("projects/Demo/WEB/WEBSERVER/menu"), QStringList({"files", "resource"}));
    EXPECT_TRUE(QFile::exists(W("index.htm")));
    // The template is loaded for each menu page, so the project's two pages give the same line
    // twice.
    const QByteArray line = "  1, " + TemplatePath("menu.htm").toUtf8() + ",  file corrupt\r\n";
    EXPECT_TRUE(Report().contains("Errors:\r\n-------\r\n" + line + line + "\r\n\r\n")) << Report().toStdString();
}

TEST_F(WebExportRunTest, AnEntryPageThatCannotBeWrittenOpensNoBrowserButTheReport)
{
    ASSERT_TRUE(m_state.m_project.CreateWebFolders());
    // This is the entry page above the menu folder; menu/index.htm has the same name but is still
    // written.
    FaultInjector::Fail(FaultOp::OpenWrite, CString(W("index.htm")));
    FaultInjector::Fail(FaultOp::Rename, CString(W("index.htm")));
    Export();
    EXPECT_FALSE(QFile::exists(W("index.htm")));
    ASSERT_EQ(m_launches.Records().size(), 1u);
    EXPECT_EQ(Slashed(m_launches.Records()[0].file), Project("TEMP/WebFilesReport.txt"));
    // The blank line that closes the section follows products.htm directly, so the failed entry
    // page is not listed as created.
    EXPECT_TRUE(Report().contains("  " + W("menu/products.htm").toUtf8() + "\r\n \r\n")) << Report().toStdString();
}

} // namespace
