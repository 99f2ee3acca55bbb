#include "platform/core/ShellExecute.h"
#include "platform/core/LaunchRecorder.h"

#include "support/BusTool.h"
#include "support/ScopedEnv.h"
#include "support/TempFolderFixture.h"

#include <QDir>
#include <QFile>
#include <QThread>

namespace {

using zumo::launch::LaunchAction;
using zumo::launch::LaunchRecord;
using zumo::launch::ScopedLaunchRecorder;

INT_PTR Code(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result);
}

class ShellExecuteTest : public zumo::test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        ASSERT_TRUE(zumo::test::CopyBusTool(Q("Tool.exe")));
        Touch("Docs/Readme.txt");
        Touch("run.bat", "@echo off\r\n");
        Touch("setup.msi");
        Touch("Windows.exe", "MZ\x90\x00");
        Touch("script.sh", "#!/bin/sh\necho hi\n");
        QFile::setPermissions(Q("script.sh"), QFile::permissions(Q("script.sh")) | QFileDevice::ExeOwner);
        Touch("NotRunnable.exe", QByteArray("\x7f"
                                            "ELF",
                                            4) +
                                     QByteArray(60, '\0'));
    }
};

TEST_F(ShellExecuteTest, NativeProgramGetsItsArgumentsAndRawTextInItsWorkingFolder)
{
    ScopedLaunchRecorder recorder(/*carryOut=*/true);
    const CString parameters = "cmdline \"" + P("out.txt") + "\" \"two words\" x\\\"y  \"\"";
    // Another letter case and "\" separators still find the program.
    CString program = P("tool.EXE");
    program.Replace(u'/', u'\\');
    const INT_PTR result = Code(ShellExecuteW(nullptr, "open", program, parameters, P("Docs"), 1));
    ASSERT_GT(result, 32);
    ASSERT_TRUE(zumo::test::ProcessEventsUntil([&] { return QFile::exists(Q("out.txt")); }, 10000));
    QThread::msleep(100);
    const QStringList lines = QString::fromUtf8(Read("out.txt")).split('\n');
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[0], "\"" + Q("Tool.exe") + "\" " + parameters.toQString());
    EXPECT_EQ(lines[1], parameters.toQString()); // the raw text, blanks and quotes as given
    EXPECT_EQ(QDir(lines[2]).canonicalPath(), QDir(Q("Docs")).canonicalPath());
    EXPECT_EQ(lines.mid(3, 5), QStringList({"cmdline", Q("out.txt"), "two words", "x\"y", ""}));

    ASSERT_EQ(recorder.Records().size(), 1u);
    const LaunchRecord& record = recorder.Records()[0];
    EXPECT_EQ(record.action, LaunchAction::Program);
    EXPECT_EQ(record.file, program);
    EXPECT_EQ(record.parameters, parameters);
    EXPECT_EQ(record.directory, P("Docs"));
    EXPECT_EQ(record.program, P("Tool.exe"));
}

struct LaunchCase {
    const char* verb;
    QString file; // relative names lie in the case's folder
    QString parameters;
    INT_PTR result;
    LaunchAction action;
    QString target; // what the desktop or file manager is given; relative names lie in the folder
};

TEST_F(ShellExecuteTest, EachKindOfTargetGetsItsActionAndResult)
{
    const INT_PTR ok = kShellExecuteSucceeded;
    const LaunchCase cases[] = {
        {"open", "Docs/Readme.txt", "ignored", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"Open", "script.sh", "", ok, LaunchAction::Desktop, "script.sh"}, // no ELF header: a document
        {"open", "Docs", "", ok, LaunchAction::FileManager, "Docs"},
        {"explore", "Docs", "", ok, LaunchAction::FileManager, "Docs"},
        {"open", "mailto:support@example.com?subject=Hi%20there", "", ok, LaunchAction::Desktop,
         "mailto:support@example.com?subject=Hi%20there"},
        {"Open", "https://example.com/de/download.htm", "", ok, LaunchAction::Desktop,
         "https://example.com/de/download.htm"},
        {"open", "Missing.txt", "", SE_ERR_FNF, LaunchAction::Failed, ""},
        {"open", "NoFolder/Missing.exe", "", SE_ERR_PNF, LaunchAction::Failed, ""},
        {"explore", "Docs/Readme.txt", "", SE_ERR_PNF, LaunchAction::Failed, ""},
        {"explore", "Gone", "", SE_ERR_FNF, LaunchAction::Failed, ""},
        {"print", "Docs/Readme.txt", "", SE_ERR_NOASSOC, LaunchAction::Failed, ""},
        {"open", "NotRunnable.exe", "", SE_ERR_ACCESSDENIED, LaunchAction::Failed, ""},
        // Windows-only things are not run
        {"open", "run.bat", "", ERROR_BAD_FORMAT, LaunchAction::Refused, ""},
        {"open", "setup.msi", "", ERROR_BAD_FORMAT, LaunchAction::Refused, ""},
        {"open", "Windows.exe", "", ERROR_BAD_FORMAT, LaunchAction::Refused, ""},
        {"open", "%COMSPEC%", "/C <run.bat>", ERROR_BAD_FORMAT, LaunchAction::Refused, ""},
        {"open", "%OS%msiexec.exe", "/a <setup.msi>", ERROR_BAD_FORMAT, LaunchAction::Refused, ""},
        // outside programs that only open a document hand it to the desktop
        {"open", "Notepad.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "NotePad.exe", "", SE_ERR_NOASSOC, LaunchAction::Failed, ""},
        {"open", "WordPad.exe", "\"Docs/Readme.txt\"", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "WordPad.exe", "", SE_ERR_NOASSOC, LaunchAction::Failed, ""},
        {"open", "%OS%iexplore.exe", "https://example.com/", ok, LaunchAction::Desktop, "https://example.com/"},
        {"open", "wmplayer.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "C:\\Program Files\\MPC-HC\\mpc-hc.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop,
         "Docs/Readme.txt"},
        {"open", "mplayerc.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "Fennick.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "Tandrel.exe", "Docs/Readme.txt", ok, LaunchAction::Desktop, "Docs/Readme.txt"},
        {"open", "explorer.exe", "Docs", ok, LaunchAction::FileManager, "Docs"},
    };
    for (const LaunchCase& c : cases) {
        ScopedLaunchRecorder recorder;
        const CString shown = c.target.isEmpty() || c.target.contains(':') ? CString(c.target) : P(c.target);
        const INT_PTR result = Code(ShellExecuteW(nullptr, c.verb, c.file, c.parameters, CString(m_root), 1));
        EXPECT_EQ(result, c.result) << c.verb << " " << c.file.toStdString();
        ASSERT_EQ(recorder.Records().size(), 1u);
        const LaunchRecord& record = recorder.Records()[0];
        EXPECT_EQ(record.action, c.action) << c.file.toStdString();
        EXPECT_EQ(record.result, c.result);
        EXPECT_EQ(record.verb, CString(c.verb));
        EXPECT_EQ(record.parameters, CString(c.parameters));
        if (!c.target.isEmpty()) {
            EXPECT_EQ(record.program, CString("xdg-open")) << c.file.toStdString();
            EXPECT_EQ(record.arguments, std::vector<CString>{shown}) << c.file.toStdString();
        }
    }
}

TEST_F(ShellExecuteTest, DocumentReachesTheDesktopAsAFullPathNeverAsAnOption)
{
    Touch("--help");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_root));
    ScopedLaunchRecorder recorder;
    ShellExecuteW(nullptr, "open", "Notepad.exe", "--help", CString(), 1);
    ShellExecuteW(nullptr, "open", "--help", CString(), CString(), 1);
    QDir::setCurrent(before);
    ASSERT_EQ(recorder.Records().size(), 2u);
    for (const LaunchRecord& record : recorder.Records())
        EXPECT_EQ(record.arguments, std::vector<CString>{P("--help")});
}

TEST_F(ShellExecuteTest, MissingWorkingFolderIsAMissingPath)
{
    ScopedLaunchRecorder recorder;
    EXPECT_EQ(Code(ShellExecuteW(nullptr, "open", P("Tool.exe"), "", P("Nowhere"), 1)), SE_ERR_PNF);
    EXPECT_EQ(recorder.Records().at(0).action, LaunchAction::Failed);
}

TEST_F(ShellExecuteTest, EnvironmentLogRecordsWithoutStartingWhenDry)
{
    zumo::test::ScopedEnv log("ZUMO_LAUNCH_LOG", Q("launch.log"));
    zumo::test::ScopedEnv dry("ZUMO_LAUNCH_DRY", "1");
    const CString parameters = "cmdline \"" + P("never.txt") + "\"\tsecond";
    EXPECT_GT(Code(ShellExecuteW(nullptr, "open", P("Tool.exe"), parameters, CString(), 1)), 32);
    EXPECT_GT(Code(ShellExecuteW(nullptr, "explore", P("Docs"), CString(), CString(), 1)), 32);

    const std::vector<LaunchRecord> records = zumo::launch::ReadLaunchLog(P("launch.log"));
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].verb, CString("open"));
    EXPECT_EQ(records[0].file, P("Tool.exe"));
    EXPECT_EQ(records[0].parameters, parameters); // the tab survives the log
    EXPECT_EQ(records[0].action, LaunchAction::Program);
    EXPECT_EQ(records[0].arguments, (std::vector<CString>{"cmdline", P("never.txt"), "second"}));
    EXPECT_EQ(records[1].action, LaunchAction::FileManager);
    EXPECT_EQ(records[1].arguments, std::vector<CString>{P("Docs")});
    QThread::msleep(300);
    EXPECT_FALSE(QFile::exists(Q("never.txt")));
}

} // namespace
