// A project built and changed by separate runs of the model driver: every change is saved to the
// project and page files and read back by the next run.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ToolRun {
    int exitCode = -1;
    QString output;
};

class ModelToolTest : public ::testing::Test {
protected:
    ToolRun Tool(const QStringList& args, const QString& messageLog = QString())
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        if (!messageLog.isEmpty())
            env.insert(QStringLiteral("ZUMO_MESSAGEBOX_LOG"), messageLog);
        tool.setProcessEnvironment(env);
        tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/modeltool"), args);
        ToolRun run;
        if (!tool.waitForFinished(30000))
            return run;
        run.exitCode = tool.exitCode();
        run.output = QString::fromUtf8(tool.readAllStandardOutput());
        return run;
    }

    static int Count(const QString& dump, const QString& kind)
    {
        int n = 0;
        for (const QString& line : dump.split(QLatin1Char('\n')))
            n += line.startsWith(kind + QLatin1Char('\t')) ? 1 : 0;
        return n;
    }

    QTemporaryDir folder;
};

TEST_F(ModelToolTest, ProjectPagesAndObjectsSurviveFromRunToRun)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(Tool({"create", folder.path(), "Demo"}).exitCode, 0);
    const QString project = folder.path() + QStringLiteral("/Demo/Demo.MENUP");
    ASSERT_TRUE(QFile::exists(project));
    ASSERT_TRUE(QFile::exists(folder.path() + QStringLiteral("/Demo/ROOT/RESOURCE/START.MENU")));

    ASSERT_EQ(Tool({"add-page", project, "Info"}).exitCode, 0);
    ASSERT_EQ(Tool({"add", project, "START", "button", "2", "LINKTEXT=Hello", "TYPE=COLOR"}).exitCode, 0);
    ASSERT_EQ(Tool({"add", project, "Info", "static", "TEXT=Hi"}).exitCode, 0);

    const ToolRun start = Tool({"dump", project, "START"});
    ASSERT_EQ(start.exitCode, 0);
    EXPECT_TRUE(start.output.contains(QStringLiteral("SUBMENUS\tInfo|")));
    EXPECT_EQ(Count(start.output, QStringLiteral("BUTTON")), 2);
    EXPECT_TRUE(start.output.contains(QStringLiteral("TYPE=COLOR")));
    EXPECT_TRUE(start.output.contains(QStringLiteral("LINKTEXT=Hello")));

    const ToolRun info = Tool({"dump", project, "Info"});
    ASSERT_EQ(info.exitCode, 0);
    EXPECT_TRUE(info.output.contains(QStringLiteral("TEXT=Hi")));
    EXPECT_EQ(Count(info.output, QStringLiteral("BUTTON")), 0);
}

TEST_F(ModelToolTest, ThePageLimitRefusesTheHundredAndFirstButtonWithItsMessage)
{
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(Tool({"create", folder.path(), "Full"}).exitCode, 0);
    const QString project = folder.path() + QStringLiteral("/Full/Full.MENUP");
    const QString log = folder.path() + QStringLiteral("/boxes.log");
    EXPECT_EQ(Tool({"add", project, "START", "button", "101"}, log).exitCode, 3);

    QFile boxes(log);
    ASSERT_TRUE(boxes.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(boxes.readAll())
                    .contains(QStringLiteral("Only 100 buttons max per menu page are possible.")));
    EXPECT_EQ(Count(Tool({"dump", project, "START"}).output, QStringLiteral("BUTTON")), 100);
}

} // namespace
