// The copy tool run as a process: it copies, tells the outcome in its box and answers "JOSTAL_READY"
// on the bus, which this test listens to.
#include "platform/core/LaunchRecorder.h"

#include "support/BusRecorder.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Runs Jostal.exe on a src and a dst folder and observes it from outside: the copied files, the
// box log, the launch log and the bus. Run is for command lines after which the tool ends by
// itself, RunUntilBox for those that leave it open. Tests that look at the bus create their
// BusRecorder before starting the tool, so that it is already listening when the answer is sent.
// Answer then reduces the recorded messages to the one result.
class JostalCopy : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Jostal.exe")).isFile());
        QDir().mkpath(Q("dst"));
    }

    // Runs the tool to its end; false when it did not end by itself.
    bool Run(const QStringList& arguments, const QStringList& faults = {})
    {
        QProcess jostal;
        jostal.setProcessEnvironment(Environment(faults));
        jostal.start(zumo::test::ProgramPath("Jostal.exe"), arguments);
        const bool ended = zumo::test::FinishedWithin(jostal);
        // The exit code means something only after a normal exit, so a crash and a timeout are
        // ruled out first.
        return ended && jostal.exitStatus() == QProcess::NormalExit && jostal.exitCode() == 0;
    }

    // Runs the tool until its first box was shown, then ends it: the runs whose window stays open.
    QStringList RunUntilBox(const QStringList& arguments)
    {
        QProcess jostal;
        jostal.setProcessEnvironment(Environment({}));
        jostal.start(zumo::test::ProgramPath("Jostal.exe"), arguments);
        QElapsedTimer clock;
        clock.start();
        // The box log is polled because the process is not expected to end here; without a box the
        // wait stops after 20 seconds.
        while (Boxes().isEmpty() && clock.elapsed() < 20000 && jostal.state() != QProcess::NotRunning)
            QThread::msleep(20);
        QThread::msleep(300); // time for an answer that must not come
        zumo::test::StopIfRunning(jostal);
        // Read again after the pause, so a second box shown in the meantime is returned too and
        // fails the comparison.
        return Boxes();
    }

    QProcessEnvironment Environment(const QStringList& faults)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        env.insert("ZUMO_LAUNCH_LOG", Q("launches.log"));
        env.insert("ZUMO_LAUNCH_DRY", "1");
        // Several faults go into one variable, separated by semicolons, as in
        // "openwrite=A;openwrite=B".
        if (!faults.isEmpty())
            env.insert("ZUMO_FAULTS", faults.join(';'));
        return env;
    }

    // The texts of the boxes shown so far.
    QStringList Boxes() const
    {
        // A log line has fields separated by tabs, and the text is the second one, index 1. Line
        // breaks inside a text are logged as a backslash and an n, which is why the expected texts
        // contain "\\n" and splitting at real line breaks keeps a box in one piece.
        QStringList texts;
        for (const QString& line : QString::fromUtf8(Read("boxes.log")).split('\n', Qt::SkipEmptyParts))
            texts << line.section('\t', 1, 1);
        return texts;
    }

    // Spreads the files over the folders 0, 1 and 2 and gives each its own size, so a mixed-up
    // copy shows. File 11 becomes src/2/f11.txt with 111 bytes, since 11 % 3 is 2.
    void MakeFiles(int count)
    {
        for (int i = 0; i < count; ++i)
            Touch(QString("src/%1/f%2.txt").arg(i % 3).arg(i), QByteArray(100 + i, 'x'));
    }

    // The one "JOSTAL_READY" answer: its wParam, or -1 when none came.
    long long Answer(zumo::test::BusRecorder& bus, LPARAM jobId)
    {
        // The result is not checked here: without an answer the loop finds nothing and -1 is
        // returned, which differs from an answer of 0 copied files.
        bus.WaitFor(1, 3000);
        long long wParam = -1;
        int answers = 0;
        for (const zumo::bus::BusMessage& message : bus.Messages()) {
            if (message.name.CompareNoCase(CString("JOSTAL_READY")) != 0)
                continue;
            // Counts on after the first match, so that a second answer fails the test.
            ++answers;
            EXPECT_EQ(message.lParam, jobId);
            wParam = static_cast<long long>(message.wParam);
        }
        EXPECT_LE(answers, 1);
        return wParam;
    }

    QString Source() const { return "/SRC=" + Q("src"); }
    QString Destination() const { return "/DST=" + Q("dst"); }
};

TEST_F(JostalCopy, CopiesTwelveFilesShowsTheCountAnswersAndEnds)
{
    MakeFiles(12);
    zumo::test::BusRecorder bus;
    ASSERT_TRUE(Run({Source(), Destination(), "/ID=1002"}));
    EXPECT_EQ(Answer(bus, 1002), 12);
    EXPECT_EQ(Boxes(), QStringList({"Copy complete.\\n\\n 12 files have been copied.\\n\\nNo errors."}));
    EXPECT_EQ(Read("dst/2/f11.txt"), QByteArray(111, 'x'));
}

TEST_F(JostalCopy, FailedFilesSetTheErrorBitAndKeepTheProgramToRunFromStarting)
{
    MakeFiles(14);
    // Placed in the destination beforehand, so the program exists and only the copy errors can
    // keep it from starting. It is not in src and does not add to the count.
    Touch("dst/Start.exe");
    zumo::test::BusRecorder bus;
    ASSERT_TRUE(Run({Source(), Destination(), "/ID=7", "/RUN=%CURRENTDIR%/Start.exe"},
                    {"openwrite=" + Q("dst/0/f0.txt"), "openwrite=" + Q("dst/1/f1.txt")}));
    // 14 files less the 2 that cannot be written leave 12; with the error bit 0x8000 the answer is
    // 32780.
    EXPECT_EQ(Answer(bus, 7), 12 + 0x8000);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].contains("12 files have been copied.\\n\\n2 errors ocurred."));
    EXPECT_TRUE(Boxes()[0].contains("The program \"" + Q("dst") + "/Start.exe\" was not started because errors"));
    EXPECT_TRUE(zumo::launch::ReadLaunchLog(P("launches.log")).empty());
}

TEST_F(JostalCopy, AProgramToRunIsStartedInsteadOfTheBoxAndTheToolEnds)
{
    MakeFiles(2);
    Touch("src/Start.exe");
    zumo::test::BusRecorder bus;
    // Run also demands that the tool ends by itself, here in spite of /AUTOEXIT=0.
    ASSERT_TRUE(Run({Source(), Destination(), "/AUTOEXIT=0", "/RUN=%CURRENTDIR%/Start.exe"}));
    const std::vector<zumo::launch::LaunchRecord> launches = zumo::launch::ReadLaunchLog(P("launches.log"));
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].file, Q("dst") + "/Start.exe");
    EXPECT_TRUE(Boxes().isEmpty());
    // The two text files and Start.exe make 3. Without /ID the answer carries job number 0.
    EXPECT_EQ(Answer(bus, 0), 3);
}

TEST_F(JostalCopy, WithoutMessagesThereIsNoBoxButStillTheAnswer)
{
    MakeFiles(3);
    zumo::test::BusRecorder bus;
    // All files made here end in .txt, so the exclusion leaves nothing to copy and the answer is
    // 0; it matches although the case differs.
    ASSERT_TRUE(Run({Source(), Destination(), "/MESSAGE=0", "/ID=1004", "/EXCLUDE=TXT"}));
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(Answer(bus, 1004), 0);
}

TEST_F(JostalCopy, MissingFoldersStopTheRunWithoutAnswer)
{
    const struct {
        QStringList arguments;
        QString box;
    } cases[] = {
        {{Source()}, "No run-time parameters are specified\\n"},
        {{"/ID=1002"}, "No run-time parameters are specified\\n"},
        {{"/SRC=" + Q("missing"), Destination()},
         "The source folder does not exist or can not be accessed:\\n\"" + Q("missing") + "\""},
    };
    for (const auto& c : cases) {
        // Boxes returns everything in the log, so a line left from the previous case would end the
        // wait at once and spoil the comparison.
        QFile::remove(Q("boxes.log"));
        zumo::test::BusRecorder bus;
        EXPECT_EQ(RunUntilBox(c.arguments), QStringList({c.box})) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(bus.Messages().empty());
    }
}

TEST_F(JostalCopy, CopyOnlyNewerFilesWithEverythingUpToDateCopiesNothing)
{
    MakeFiles(4);
    zumo::test::BusRecorder first;
    ASSERT_TRUE(Run({Source(), Destination(), "/MESSAGE=0", "/ID=5"}));
    EXPECT_EQ(Answer(first, 5), 4);
    // A recorder of its own for the second run: in a shared one Answer would find two answers, one
    // with the wrong job number.
    zumo::test::BusRecorder second;
    ASSERT_TRUE(Run({Source(), Destination(), "/MESSAGE=0", "/ID=6", "/COPYONLYNEWERFILES=1"}));
    EXPECT_EQ(Answer(second, 6), 0);
}

} // namespace
