// Gaskel run as a process, as a produced menu starts it: the viewers' command line shows the document
// in the placed window with its title, and the broadcast close messages end it.
#include "support/BusTool.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

class GaskelProcess : public zumo::test::TempFolderFixture {
protected:
    void TearDown() override
    {
        for (auto& viewer : m_viewers)
            zumo::test::StopIfRunning(*viewer);
        TempFolderFixture::TearDown();
    }

    // Starts Gaskel; it writes its window as first shown into the snapshot file.
    QProcess& Start(const QStringList& arguments, const QString& snapshot)
    {
        auto viewer = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_GASKEL_SNAPSHOT", Q(snapshot));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        viewer->setProcessEnvironment(env);
        viewer->start(zumo::test::ProgramPath("Gaskel.exe"), arguments);
        viewer->waitForStarted(10000);
        m_viewers.push_back(std::move(viewer));
        return *m_viewers.back();
    }
    bool Shown(const QString& snapshot)
    {
        return zumo::test::ProcessEventsUntil([&] { return QFileInfo(Q(snapshot)).size() > 0; }, 20000);
    }
    static bool Ends(QProcess& viewer) { return zumo::test::WaitForEnd(viewer, 20000); }

    std::vector<std::unique_ptr<QProcess>> m_viewers;
};

// The number of pixels darker than mid-grey: text drawn in the window.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
}

TEST_F(GaskelProcess, ShowsTheDocumentAsTheLinkSaysAndEndsOnTheCloseAllBroadcast)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Gaskel.exe")).isFile());
    Write("Manual.rtf", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs48 Hello {\\b World}\\par}");
    // The link builder's line, split as the player hands it over.
    QProcess& viewer = Start(
        {Q("Manual.rtf"), "/CLOSEALL=0", "/MENUBAR=0", "/TITLETEXT=1", "/TITLE=My Manual", "/WINDOW=10,10,600,400"},
        "shown.png");
    ASSERT_TRUE(Shown("shown.png"));
    const QImage shot(Q("shown.png"));
    EXPECT_EQ(shot.text("Title"), "My Manual");
    EXPECT_EQ(shot.size(), QSize(600, 400)); // placed as asked, no menu bar
    EXPECT_GT(DarkPixels(shot), 100);
    EXPECT_EQ(viewer.state(), QProcess::Running);

    EXPECT_GE(zumo::test::RunBusTool({"send", "ZUMO_APPLS_CLOSEALL", "0", "0"}).trimmed().toInt(), 1);
    ASSERT_TRUE(Ends(viewer));
    EXPECT_EQ(viewer.exitCode(), 0);
}

// A viewer started with CLOSEALL=1 ends the earlier one and stays; without TITLETEXT the title is the
// document's file name.
TEST_F(GaskelProcess, CloseAllOnItsCommandLineEndsOnlyTheEarlierInstance)
{
    Write("first.rtf", "{\\rtf1 first}");
    Write("Second.TXT", "second");
    QProcess& first = Start({Q("first.rtf")}, "first.png");
    ASSERT_TRUE(Shown("first.png"));
    QProcess& second = Start({Q("Second.TXT"), "/CLOSEALL=1", "/TITLETEXT=0", "/TITLE=ignored"}, "second.png");
    ASSERT_TRUE(Shown("second.png"));
    ASSERT_TRUE(Ends(first));
    EXPECT_EQ(QImage(Q("second.png")).text("Title"), "Second.TXT");
    zumo::test::ProcessEvents(500);
    EXPECT_EQ(second.state(), QProcess::Running);
    zumo::test::RunBusTool({"send", "ZUMO_APPLS_CLOSEALL", "0", "0"});
    ASSERT_TRUE(Ends(second));
}

// A document that cannot be opened is reported and the viewer ends; a link into an archive opens no
// file and shows the about text.
TEST_F(GaskelProcess, AMissingDocumentEndsTheViewerAndAnArchiveLinkShowsTheAboutText)
{
    QProcess& missing = Start({Q("missing.rtf")}, "missing.png");
    ASSERT_TRUE(Ends(missing));
    EXPECT_FALSE(QFileInfo::exists(Q("missing.png")));
    EXPECT_TRUE(Read("boxes.log").contains("missing.rtf"));

    QProcess& archive = Start({Q("pack.cdma?entry.rtf")}, "archive.png");
    ASSERT_TRUE(Shown("archive.png"));
    EXPECT_GT(DarkPixels(QImage(Q("archive.png"))), 100);
    EXPECT_EQ(archive.state(), QProcess::Running);
}

} // namespace
