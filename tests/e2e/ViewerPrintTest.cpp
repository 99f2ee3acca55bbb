// The viewers' print switch run as processes, with the PDF seam in place of the printer: Gaskel
// prints the document and ends; Cobrin prints the page once after start-up and stays until the
// menu player's close-all broadcast ends it.
#include "support/BusTool.h"
#include "support/PdfPages.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The one QProcess member serves every start of a case, so a case must see the current viewer end
// before it starts the next.
class ViewerPrint : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        // Start copies this process's environment, so the bus folder has to be set before it for
        // the viewer to receive it.
        m_bus = std::make_unique<zumo::test::ScopedEnv>("ZUMO_BUS_DIR", Q("bus"));
    }
    void TearDown() override
    {
        // A failed ASSERT leaves the case with its viewer still running, so it is stopped first,
        // before the bus setting and the temporary folder it uses go away.
        zumo::test::StopIfRunning(m_viewer);
        m_bus.reset();
        TempFolderFixture::TearDown();
    }
    // Returns without waiting for the program: each case waits on m_viewer for the state it needs.
    // Boxes and dialogs get their answers in advance and are logged, so none holds up a run and a
    // case can check that none appeared.
    void Start(const char* program, const QStringList& arguments, const QString& pdf)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_PRINT_TO", pdf);
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        env.insert("ZUMO_COMMONDIALOG_LOG", Q("dialogs.log"));
        env.insert("ZUMO_COMMONDIALOG_ANSWERS", "CANCEL");
        m_viewer.setProcessEnvironment(env);
        m_viewer.start(zumo::test::ProgramPath(program), arguments);
    }

    std::unique_ptr<zumo::test::ScopedEnv> m_bus;
    QProcess m_viewer;
};

TEST_F(ViewerPrint, GaskelPrintsTheDocumentGivenWithPAndEnds)
{
    QByteArray rtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ");
    for (int i = 0; i < 200; ++i)
        rtf += "Line " + QByteArray::number(i) + " of the manual\\par ";
    Write("Manual.rtf", rtf + "}");
    Write("Short.txt", "one line");
    const struct {
        const char* document;
        bool several;
    } cases[] = {{"Manual.rtf", true}, {"Short.txt", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.document);
        const QString pdf = Q(QString(c.document) + ".pdf");
        Start("Gaskel.exe", {"/p", Q(c.document)}, pdf);
        // An ASSERT, because going on would start the next document while the process object is
        // still busy.
        ASSERT_TRUE(m_viewer.waitForFinished(30000));
        EXPECT_EQ(m_viewer.exitStatus(), QProcess::NormalExit);
        const QByteArray pages = zumo::test::ReadAll(pdf);
        ASSERT_TRUE(pages.startsWith("%PDF-"));
        // Compares only whether there is more than one page; the exact number depends on font and
        // page layout.
        EXPECT_EQ(zumo::test::PdfPageCount(pages) > 1, c.several) << zumo::test::PdfPageCount(pages);
    }
    EXPECT_TRUE(Read("boxes.log").isEmpty()) << Read("boxes.log").toStdString();
    EXPECT_TRUE(Read("dialogs.log").isEmpty()) << Read("dialogs.log").toStdString();
}

TEST_F(ViewerPrint, CobrinPrintsThePageOnceAfterStartUp)
{
    Write("info.htm", "<html><head><title>Info</title></head><body><h1>Info</h1><p>Printed page</p></body></html>");
    Start("Cobrin.exe", {"/p", Q("info.htm")}, Q("info.pdf"));
    ASSERT_TRUE(m_viewer.waitForStarted(5000));
    // Cobrin does not exit after printing, so the PDF itself is polled as the signal, for up to 15
    // seconds.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Read("info.pdf").startsWith("%PDF-"); }, 15000));
    EXPECT_EQ(zumo::test::PdfPageCount(Read("info.pdf")), 1);
    EXPECT_EQ(m_viewer.state(), QProcess::Running);

    // With the first PDF gone, a second print at any time up to the exit would create the file
    // again and fail the check below.
    QFile::remove(Q("info.pdf"));
    zumo::test::RunBusTool({"send", "ZUMO_VDR_APPLS_CLOSEALL", "0", "0"});
    ASSERT_TRUE(m_viewer.waitForFinished(15000));
    EXPECT_FALSE(QFileInfo::exists(Q("info.pdf")));
    EXPECT_TRUE(Read("boxes.log").isEmpty()) << Read("boxes.log").toStdString();
}

} // namespace
