// The copy tool's window in process, in both languages: without folders its check stops with message 1
// in a box titled "Jostal"; the form fits its frame without clipped or overlapping controls. A whole
// run shows its lines in the order of its steps.
#include "companions/jostal/CJostalApp.h"
#include "companions/jostal/CJostalView.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/StringTable.h"

#include "support/BusRecorder.h"
#include "support/DialogGeometry.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// One run of the window test: the resource language, the name used for the test and its
// screenshot, and the text expected in the box.
struct Language {
    WORD id;
    const char* name;
    const char* noParameters;
};

// Owns the application under test, so that a test can end it and start another, and cleans up what
// is global to the process.
class JostalApp : public zumo::test::TempFolderFixture {
protected:
    // The application goes first, while its folders still exist, and the base class removes the
    // temporary folder last. The resource language is global, so it is set back for the tests that
    // follow.
    void TearDown() override
    {
        EndApp();
        zumo::SetResourceLanguage(LANG_NEUTRAL);
        TempFolderFixture::TearDown();
    }
    // The window is destroyed while the application object is still there. It may also be called
    // with no application, as in the first pass of the run test.
    void EndApp()
    {
        if (m_app && m_app->m_pMainWnd)
            m_app->m_pMainWnd->DestroyWindow();
        m_app.reset();
    }
    // Counts on the disk, one folder level deep, which fits the d0 to d3 layout of the run test.
    // It needs no event processing, so it can be polled while the workers' posts are left waiting.
    int CopiedFiles() const
    {
        int files = 0;
        for (const QString& folder : QDir(Q("dst")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            files += static_cast<int>(QDir(Q("dst/" + folder)).entryList(QDir::Files).size());
        return files;
    }
    // Needs an application. The result is null when the main window is not a frame or its active
    // view is of another type.
    CJostalView* View() const
    {
        auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
        return frame ? dynamic_cast<CJostalView*>(frame->GetActiveView()) : nullptr;
    }
    std::unique_ptr<CJostalApp> m_app;
};

class JostalWindow : public JostalApp, public ::testing::WithParamInterface<Language> {};

TEST_P(JostalWindow, WithoutFoldersTheCheckStopsAndTheFormFits)
{
    // The message texts follow this variable and the form follows the resource language, so both
    // are set, and before the application is built.
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", GetParam().id == LANG_GERMAN ? "GERMAN" : "ENGLISH");
    zumo::SetResourceLanguage(GetParam().id);
    // In place before InitInstance, so that the box is recorded and does not wait for a user.
    zumo::MessageBoxInterceptor boxes;
    m_app = std::make_unique<CJostalApp>();
    ASSERT_TRUE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_messages.IsGerman(), GetParam().id == LANG_GERMAN);
    // The check runs from the event loop and not inside InitInstance, so events have to be
    // processed until its box has come.
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Count() == 1; }));
    EXPECT_EQ(boxes.Last().text, CString(GetParam().noParameters));
    EXPECT_EQ(boxes.Last().caption, "Jostal");

    CJostalView* view = View();
    ASSERT_NE(view, nullptr);
    auto* frame = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    EXPECT_TRUE(view->GetLines().empty()); // nothing was started
    // Gives the form time to finish its layout before positions are measured and the picture is
    // taken.
    zumo::test::ProcessEvents(50);
    for (const std::string& problem : zumo::test::GeometryProblems(*view))
        ADD_FAILURE() << GetParam().name << ": " << problem;
    const QImage shot = frame->GetWidget()->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    zumo::test::KeepScreenshot(shot, QStringLiteral("jostal-%1").arg(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, JostalWindow,
                         ::testing::Values(Language{LANG_ENGLISH, "english", "No run-time parameters are specified\n"},
                                           Language{LANG_GERMAN, "german",
                                                    "Es wurden keine Laufzeitparameter angegeben\n"}),
                         [](const auto& param) { return std::string(param.param.name); });

// The copy worker runs alongside the search; the lines must still read search, count, copy, end.
TEST_F(JostalApp, AWholeRunShowsItsLinesInTheOrderOfItsSteps)
{
    zumo::test::ScopedEnv language("ZUMO_LANGUAGE", "ENGLISH");
    // The answer goes over the message bus; a folder of its own keeps it apart from other programs
    // and tests.
    zumo::test::ScopedEnv bus("ZUMO_BUS_DIR", Q("bus"));
    zumo::SetResourceLanguage(LANG_ENGLISH);
    const struct {
        int files;
        bool fromCommandLine; // the run starts before the window exists
        const char* found;    // an empty source is itself an empty folder: one entry
        const char* box;
    } cases[] = {
        {240, false, "***** file list ready,  240 files found",
         "Copy complete.\n\n 240 files have been copied.\n\nNo errors."},
        {240, true, "***** file list ready,  240 files found",
         "Copy complete.\n\n 240 files have been copied.\n\nNo errors."},
        {0, false, "***** file list ready,  1 files found",
         "Copy complete.\n\n 0 files have been copied.\n\nNo errors."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.files << (c.fromCommandLine ? " from the command line" : ""));
        // Both trees are emptied for each case. Files left over from the previous 240 would
        // satisfy the wait on the disk before the new run had copied anything.
        QDir(Q("src")).removeRecursively();
        QDir(Q("dst")).removeRecursively();
        QDir().mkpath(Q("src"));
        QDir().mkpath(Q("dst"));
        for (int i = 0; i < c.files; ++i)
            Touch(QString("src/d%1/f%2.txt").arg(i % 4).arg(i));
        zumo::MessageBoxInterceptor boxes;
        zumo::test::BusRecorder answers(zumo::bus::BusFolder()); // made private first
        // The previous case's window and workers have to be gone before the next application is
        // built.
        EndApp();
        m_app = std::make_unique<CJostalApp>();
        if (c.fromCommandLine) {
            // Stands for a parsed command line, so the seen flag has to be set by hand as well.
            // AutoExit is off because the view's lines are read after the run.
            m_app->m_cmdInfo.m_strSourceFolder = P("src");
            m_app->m_cmdInfo.m_strDestinationFolder = P("dst");
            m_app->m_cmdInfo.m_bAutoExit = FALSE;
            m_app->m_cmdInfo.m_bSwitchSeen = TRUE;
        }
        ASSERT_TRUE(m_app->InitInstance());
        if (!c.fromCommandLine) {
            // Taken before the check runs, as from "/SRC=" and "/DST=".
            m_app->m_strSourceFolder = P("src");
            m_app->m_strDestinationFolder = P("dst");
        }
        // Until the search has started; then the workers' commands queue up while both finish, so
        // the copy's arrive before the view's own copy step.
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return !View()->GetLines().empty(); }));
        // No events are processed in this loop, so whatever the workers post stays queued. With no
        // files the condition is false at once. The ten seconds keep a stuck copy from hanging the
        // test.
        QElapsedTimer clock;
        clock.start();
        while (CopiedFiles() < c.files && clock.elapsed() < 10000)
            QThread::msleep(5);
        // The last file can be on the disk a little before its worker has sent its last posts; the
        // pause lets those reach the queue too.
        QThread::msleep(100);
        ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return boxes.Count() == 1; }));
        EXPECT_EQ(boxes.Last().text, CString(c.box));
        ASSERT_TRUE(answers.WaitFor(1));
        // The plain count, which also means that the error bit is not set. For the empty source it
        // is 0, although the list had one entry, because that entry is a folder.
        EXPECT_EQ(answers.Messages()[0].wParam, static_cast<WPARAM>(c.files));

        const std::vector<CString> lines = View()->GetLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(lines.front(), "***** assemble file list");
        const auto found = std::find(lines.begin(), lines.end(), CString(c.found));
        ASSERT_NE(found, lines.end());
        const auto isCopiedFile = [](const CString& line) { return line.Right(4) == ".txt"; };
        EXPECT_EQ(std::count_if(lines.begin(), found, isCopiedFile), 0); // nothing copied shows before the count
        // The line after the count is read next, so it must exist.
        ASSERT_LT(found + 1, lines.end());
        EXPECT_EQ(*(found + 1), "***** copy file list");
        // The range starts after the "copy file list" line and leaves out the closing line.
        // Together with the next check it proves that there is one line for each file and nothing
        // else in between.
        EXPECT_EQ(std::count_if(found + 2, lines.end() - 1, isCopiedFile), c.files);
        EXPECT_EQ(lines.end() - 1 - (found + 2), c.files);
        EXPECT_EQ(lines.back(), "***** copy files complete");
        // i % 4 spreads the files over four folders; an empty source creates none.
        EXPECT_EQ(QDir(Q("dst")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), c.files ? 4 : 0);
    }
}

} // namespace
