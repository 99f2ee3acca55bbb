// The template browser run as a process, as the authoring program starts it: the choices made
// through its form's command seam and the selection dialog's script, then "Create project" writes
// the new project's files into the exchange folder and "TAMBLO_READY" arrives on the bus, also when
// that folder is missing.
#include "../tools/tamblo/TemplateLibrary.h"

#include "support/BusRecorder.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class TambloProcess : public zumo::test::TempFolderFixture {
protected:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("ZUMO_LANGUAGE", "ENGLISH");
        env.insert("ZUMO_APPDATA_DIR", Q("appdata"));
        env.insert("ZUMO_MESSAGEBOX_LOG", Q("boxes.log"));
        env.insert("ZUMO_MESSAGEBOX_ANSWERS", "IDOK");
        return env;
    }
    // Runs Tamblo to its end; false when it did not end by itself.
    bool Run(const QProcessEnvironment& env, const QStringList& arguments) const
    {
        QProcess tamblo;
        tamblo.setProcessEnvironment(env);
        tamblo.start(zumo::test::ProgramPath("Tamblo.exe"), arguments);
        const bool ended = zumo::test::FinishedWithin(tamblo);
        return ended && tamblo.exitStatus() == QProcess::NormalExit && tamblo.exitCode() == 0;
    }
};

TEST_F(TambloProcess, CreatingTheProjectWritesItsFilesAndAnnouncesThem)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Tamblo.exe")).isFile());
    tamblo::test::MakeTemplateLibrary(Q("appdata/ZUMO/ZUMO-Vandora-Templates"));
    Touch("prog/Velmora.exe");
    Write("dialogs.txt", "dialog 310\nselect 1007 0\npress 1\ndialog 310\nselect 1007 0\npress 1\n");

    const struct {
        const char* exchange;
        bool written;
    } cases[] = {{"work/_TambloFiles", true}, {"work/missing", false}};
    QDir().mkpath(Q("work/_TambloFiles"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exchange);
        zumo::test::BusRecorder bus;
        QProcessEnvironment env = Environment();
        env.insert("ZUMO_DIALOG_SCRIPT", Q("dialogs.txt"));
        env.insert("ZUMO_DIALOG_LOG", Q("dialogs.log"));
        env.insert("ZUMO_TAMBLO_COMMANDS", "1000,1001,1005");
        ASSERT_TRUE(Run(env, {"/VELMORA=" + Q("prog/Velmora.exe"), "/RESOURCEFOLDER=" + Q(c.exchange)}));
        EXPECT_TRUE(Read("boxes.log").isEmpty()) << Read("boxes.log").toStdString();

        ASSERT_TRUE(bus.WaitFor(1, 5000));
        int answers = 0;
        for (const zumo::bus::BusMessage& message : bus.Messages()) {
            if (message.name != "TAMBLO_READY")
                continue;
            ++answers;
            EXPECT_EQ(message.wParam, 0u);
            EXPECT_EQ(message.lParam, 0);
        }
        EXPECT_EQ(answers, 1);

        EXPECT_EQ(QFileInfo::exists(Q(QString(c.exchange) + "/Templ.ini")), c.written);
        if (!c.written) {
            EXPECT_FALSE(QFileInfo::exists(Q(c.exchange)));
            continue;
        }
        const QByteArray bytes = Read(QString(c.exchange) + "/ResourceFiles.ini");
        ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
        const QString list =
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
        EXPECT_TRUE(list.contains("FILE-000=" + Q("appdata") + "\\ZUMO\\ZUMO-Vandora-Templates\\Background\\bg1.bmp"))
            << list.toStdString();
        EXPECT_TRUE(list.contains("FILECNT=3\r\n[STARTMENU]\r\nFILE=Templ.ini\r\n")) << list.toStdString();
    }
}

// Started by hand: the trace boxes, then how to start it, and it ends by itself without an answer.
TEST_F(TambloProcess, StartedWithoutTheAuthoringProgramItExplainsAndEnds)
{
    ASSERT_TRUE(QFileInfo(zumo::test::ProgramPath("Tamblo.exe")).isFile());
    zumo::test::BusRecorder bus;
    ASSERT_TRUE(Run(Environment(), {"/TRACE=1"}));
    const QList<QByteArray> boxes = Read("boxes.log").split('\n');
    ASSERT_GE(boxes.size(), 3);
    EXPECT_TRUE(boxes[0].startsWith("Tamblo\tTRACE \\n\\nCommandLine:\\n")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("/TRACE=1"));
    EXPECT_TRUE(boxes[1].startsWith("Tamblo\tTRACE \\n\\n Template-Folder:\\n\t")) << boxes[1].toStdString();
    EXPECT_TRUE(boxes[2].startsWith("Tamblo\tTo use the Tamblo, proceed as follows:")) << boxes[2].toStdString();
    bus.WaitFor(1, 300);
    for (const zumo::bus::BusMessage& message : bus.Messages())
        EXPECT_NE(message.name, "TAMBLO_READY");
}

} // namespace
