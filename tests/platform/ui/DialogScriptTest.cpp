// The dialog script's file form, and a program run as a process with its dialogs scripted by the
// environment.
#include "DialogGallery.h"

#include "platform/ui/DialogScript.h"

#include <QDir>
#include <QStringList>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <cstdlib>

namespace {

using zumo::DialogScript;

// Checks the script text at two levels. Parse is called directly to see how lines become runs, one
// for each "dialog" line, with the steps below it, and which lines it refuses. Then the test
// program starts itself as a child that shows the gallery modally, with script and log paths given
// through environment variables. The parent judges the child by its exit code, its printed result
// line and the two logs it leaves behind.
TEST(DialogScriptTest, ParsesRunsOfStepsPerDialog)
{
    std::vector<zumo::DialogScriptRun> runs;
    QString error;
    ASSERT_TRUE(DialogScript::Parse(QStringLiteral("# a comment\r\n"
                                                   "dialog 351\n"
                                                   "set 1039 10\n"
                                                   "set 1021 two words\\nand a \\\\ backslash\n"
                                                   "set 1011 \n"
                                                   "\n"
                                                   "select 1057 3\n"
                                                   "focus 1040\n"
                                                   "dblclick 1069\n"
                                                   "dblclick 1124 2\n"
                                                   "press 1\n"
                                                   "dialog 356\n"
                                                   "press 2\n"),
                                    runs, &error))
        << error.toStdString();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].dialogId, 351u);
    const std::vector<DialogScript::Step>& steps = runs[0].script.Steps();
    // Three set, one select, one focus, two dblclick and one press make eight; the comment and the
    // blank line add no step.
    ASSERT_EQ(steps.size(), 8u);
    EXPECT_EQ(steps[1].value, CString("two words\nand a \\ backslash"));
    // A set with nothing after the space is a valid step that empties the control, not a malformed
    // line.
    EXPECT_EQ(steps[2].value, CString());
    EXPECT_EQ(steps[3].action, DialogScript::Action::Select);
    EXPECT_EQ(steps[3].index, 3);
    // Step 5 is the dblclick without an item, which reads as -1; step 6 names item 2.
    EXPECT_EQ(steps[5].index, -1);
    EXPECT_EQ(steps[6].index, 2);
    EXPECT_EQ(steps[7].action, DialogScript::Action::Press);
    EXPECT_EQ(runs[1].script.Steps().size(), 1u);
}

TEST(DialogScriptTest, RefusesMalformedLines)
{
    // In order: a step before any dialog line, an id that is no number, a press without an id, a
    // press with a word too many, an index that is no number, an unknown action, and the dialog id
    // 0.
    for (const char* text : {"set 1039 10\n", "dialog x\n", "dialog 351\npress\n", "dialog 351\npress 1 now\n",
                             "dialog 351\nselect 1057 three\n", "dialog 351\nclick 1\n", "dialog 0\n"}) {
        std::vector<zumo::DialogScriptRun> runs;
        QString error;
        EXPECT_FALSE(DialogScript::Parse(QString::fromLatin1(text), runs, &error)) << text;
        EXPECT_TRUE(error.startsWith(QStringLiteral("line "))) << text;
    }
}

// Run only as the child process of the test below: the gallery as a program shows it, unattended.
TEST(DialogScriptProgram, ShowsTheGalleryModally)
{
    // In an ordinary run this variable is unset and the test skips, because DoModal without a
    // script would wait for input.
    if (!std::getenv("ZUMO_TEST_GALLERY_PROGRAM"))
        GTEST_SKIP() << "runs as the child of DialogScriptTest.ProgramRunsItsDialogsFromTheEnvironment";
    gallery::CGalleryDlg dialog;
    const INT_PTR result = dialog.DoModal();
    // The parent test searches the child's output for this line, so its wording must match the
    // expectation there.
    std::printf("result=%d count=%d placed=%d\n", static_cast<int>(result), dialog.m_count,
                static_cast<int>(dialog.m_placedResult));
}

TEST(DialogScriptTest, ProgramRunsItsDialogsFromTheEnvironment)
{
    const QString folder = zumo::test::MakeTempFolder();
    // 12 is outside 1 to 10, so the first press of OK (1) brings up a message box and the gallery
    // stays open. With 7 the value is valid. Pressing 1070 opens dialog 9002, which follows its
    // own run and ends with Cancel (2); the last press of OK then closes the gallery. Hence
    // result=1, count=7 and placed=2.
    zumo::test::WriteAll(folder + QStringLiteral("/steps.txt"), "dialog 9001\n"
                                                                "set 1002 12\n"
                                                                "press 1\n"
                                                                "set 1002 7\n"
                                                                "set 1007 one\\r\\ntwo\n"
                                                                "press 1070\n"
                                                                "press 1\n"
                                                                "dialog 9002\n"
                                                                "press 2\n");
    const zumo::test::ChildRun program =
        zumo::test::RunTestAsChild(QStringLiteral("DialogScriptProgram.ShowsTheGalleryModally"),
                                   {{QStringLiteral("ZUMO_TEST_GALLERY_PROGRAM"), QStringLiteral("1")},
                                    {QStringLiteral("ZUMO_LANGUAGE"), QStringLiteral("ENGLISH")},
                                    {QStringLiteral("ZUMO_DIALOG_SCRIPT"), folder + QStringLiteral("/steps.txt")},
                                    {QStringLiteral("ZUMO_DIALOG_LOG"), folder + QStringLiteral("/dialogs.log")},
                                    {QStringLiteral("ZUMO_MESSAGEBOX_LOG"), folder + QStringLiteral("/boxes.log")}});
    ASSERT_TRUE(program.finished) << "the program waited for a person";
    EXPECT_EQ(program.exitCode, 0) << program.errors.toStdString();
    EXPECT_TRUE(program.output.contains("result=1 count=7 placed=2"));

    const QStringList runs = QString::fromUtf8(zumo::test::ReadAll(folder + QStringLiteral("/dialogs.log")))
                                 .split(u'\n', Qt::SkipEmptyParts);
    // A line is logged when a dialog ends, so the nested dialog 9002 comes before the gallery that
    // opened it.
    ASSERT_EQ(runs.size(), 2);
    EXPECT_TRUE(runs[0].startsWith(QStringLiteral("9002\t2\tPlaced controls\t\t"))) << runs[0].toStdString();
    const QStringList gallery = runs[1].split(u'\t');
    ASSERT_GE(gallery.size(), 4);
    EXPECT_EQ(gallery.mid(0, 4), (QStringList{"9001", "1", "Control gallery", ""}));
    EXPECT_TRUE(gallery.contains(QStringLiteral("1002=7")));
    EXPECT_TRUE(gallery.contains(QStringLiteral("1007=one\\r\\ntwo")));
    // The read-only count follows the text: "one", CR LF and "two" are 3 + 2 + 3 = 8 characters.
    EXPECT_TRUE(gallery.contains(QStringLiteral("1006=8")));
    const QString boxes = QString::fromUtf8(zumo::test::ReadAll(folder + QStringLiteral("/boxes.log")));
    // The box text is the trace of the refused 12; without it the first OK could have gone
    // unnoticed.
    EXPECT_TRUE(boxes.contains(QStringLiteral("\tEnter an integer between 1 and 10.\t"))) << boxes.toStdString();
}

} // namespace
