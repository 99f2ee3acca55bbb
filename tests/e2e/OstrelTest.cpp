// Ostrel run as a process with the argument the authoring program gives it: a help container, "?"
// and a page. It shows that page from its working folder, a later instance for the same help ID
// ends the earlier one, and another program steers it with WM_COPYDATA.
#include "support/BusTool.h"
#include "support/HelpContainerWriter.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class OstrelProcess : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        zumo::test::ContainerWriter writer;
        writer.SetFixed(1, "config.ini",
                        "[APP]\nNAME=Manual\n[OPTIONS]\ntitle=The Manual\n[WINDOW]\nwidth=500\nheight=400\n");
        writer.Add("index.htm", "<html><body bgcolor=\"#FFFFFF\"><p>Start</p></body></html>");
        writer.Add("Public\\page.htm",
                   "<html><head><title>Page</title></head><body bgcolor=\"#1E64B4\"><p>Archive</p></body></html>");
        QDir().mkpath(Q("help"));
        Write("help/Help.qbvf", writer.Build());
        QDir().mkpath(Q("appdata"));
        QDir().mkpath(Q("bus"));
        QFile::setPermissions(Q("bus"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    void TearDown() override
    {
        for (auto& process : m_processes)
            zumo::test::StopIfRunning(*process);
        TempFolderFixture::TearDown();
    }

    QProcess* Start(const QStringList& arguments, const QString& snapshot = QString())
    {
        auto ostrel = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_APPDATA_DIR", Q("appdata"));
        env.insert("ZUMO_REGISTRY_DIR", Q("registry"));
        env.insert("ZUMO_BUS_DIR", Q("bus"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        if (!snapshot.isEmpty())
            env.insert("ZUMO_OSTREL_SNAPSHOT", Q(snapshot));
        env.insert("ZUMO_OSTREL_PAGE_LOG", Q("pages.log"));
        ostrel->setProcessEnvironment(env);
        ostrel->start(zumo::test::ProgramPath("Ostrel.exe"), arguments);
        if (!ostrel->waitForStarted(10000))
            return nullptr;
        m_processes.push_back(std::move(ostrel));
        return m_processes.back().get();
    }

    // The members of the test's bus: one socket per running program that made its window.
    int BusMembers() const { return static_cast<int>(QDir(Q("bus")).entryList({"*.sock"}, QDir::System).size()); }

    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(OstrelProcess, ShowsThePageNamedAfterTheContainerAndEndsAfterTheSnapshot)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Ostrel.exe")).isFile());
    QProcess* ostrel = Start({Q("help/Help.qbvf") + "?Public/page.htm"}, "shown.png");
    ASSERT_NE(ostrel, nullptr);
    ASSERT_TRUE(ostrel->waitForFinished(20000));
    EXPECT_EQ(ostrel->exitCode(), 0);

    QImage shown;
    ASSERT_TRUE(shown.load(Q("shown.png")));
    EXPECT_EQ(shown.text("Title"), QString("The Manual"));
    // The page's blue in the middle of the window, right of the docked panes.
    EXPECT_EQ(shown.pixel(shown.width() * 3 / 4, shown.height() / 2), qRgb(0x1E, 0x64, 0xB4));
    // Shown from the working folder; the container there is a copy, the named one stays.
    EXPECT_TRUE(QFileInfo(Q("appdata/ZU-MO/Ostrel/Manual/Public/page.htm")).isFile());
    EXPECT_TRUE(QFileInfo(Q("appdata/ZU-MO/Ostrel/Manual/Help.qbvf")).isFile());
    EXPECT_TRUE(QFileInfo(Q("help/Help.qbvf")).isFile());
}

TEST_F(OstrelProcess, ALaterInstanceForTheSameHelpIdEndsTheEarlierOne)
{
    QProcess* earlier = Start({"/ID=77", Q("help/Help.qbvf")});
    ASSERT_NE(earlier, nullptr);
    QProcess* otherHelp = Start({"/ID=78", Q("help/Help.qbvf")});
    ASSERT_NE(otherHelp, nullptr);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return BusMembers() == 2; }, 20000));
    zumo::test::ProcessEvents(300);
    EXPECT_EQ(earlier->state(), QProcess::Running); // its own announcement ended nothing

    QProcess* later = Start({"/id=77", Q("help/Help.qbvf") + "?Public/page.htm"}, "later.png");
    ASSERT_NE(later, nullptr);
    ASSERT_TRUE(earlier->waitForFinished(20000));
    EXPECT_EQ(earlier->exitCode(), 0);
    ASSERT_TRUE(later->waitForFinished(20000));
    EXPECT_TRUE(QFile::exists(Q("later.png")));
    zumo::test::ProcessEvents(300);
    EXPECT_EQ(otherHelp->state(), QProcess::Running);
}

// The bus tool as the other program: it finds the viewer's main window and sends it a block; the
// viewer answers at once and shows the page afterwards.
QByteArray SendCopyData(const QString& dwData, const QString& encoding, const QString& text)
{
    QProcess tool;
    tool.start(zumo::test::BusToolPath(), {"copydata", "CMainFrame", "-", dwData, encoding, text});
    tool.waitForFinished(15000);
    return tool.readAllStandardOutput();
}

TEST_F(OstrelProcess, AnotherProgramShowsAPageAndClosesTheViewerWithCopyData)
{
    zumo::test::ScopedEnv bus("ZUMO_BUS_DIR", Q("bus"));
    QProcess* ostrel = Start({Q("help/Help.qbvf")});
    ASSERT_NE(ostrel, nullptr);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Read("pages.log").contains("index.htm"); }, 20000));

    // Command 1, the page as 15 UTF-16 characters (bit 13).
    const QString page("Public\\page.htm");
    const QString showPage = QString::number(1 | (page.size() << 4) | 0x2000);
    EXPECT_EQ(SendCopyData(showPage, "utf16", page), QByteArray("0\n"));
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return Read("pages.log").contains("Public\\page.htm"); }, 10000))
        << Read("pages.log").toStdString();

    // Command 9 ends it, whatever its help ID.
    EXPECT_EQ(SendCopyData("9", "ansi", ""), QByteArray("0\n"));
    ASSERT_TRUE(ostrel->waitForFinished(15000));
    EXPECT_EQ(ostrel->exitCode(), 0);
    // With no viewer left, nobody answers.
    EXPECT_EQ(SendCopyData("9", "ansi", ""), QByteArray("none\n"));
}

} // namespace
