// Message boxes: the interceptor's record and script, the environment's script and the real window.
#include "platform/core/MessageBox.h"
#include "platform/ui/MessageBoxWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

#include <cstdlib>

namespace {

// Each row pairs a type with its button ids, in order, and the id given when nobody chooses. The
// default-button flag picks by position: MB_YESNO | MB_DEFBUTTON2 takes the second of IDYES and
// IDNO, so IDNO.
TEST(MessageBoxTest, ButtonsAndDefaultAnswerFollowTheType)
{
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int defaultAnswer;
    } cases[] = {
        {MB_OK | MB_ICONERROR, {IDOK}, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, {IDOK, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON3, {IDYES, IDNO}, IDYES}, // no third button: the first
        {MB_RETRYCANCEL, {IDRETRY, IDCANCEL}, IDRETRY},
    };
    for (const Case& c : cases) {
        // On failure the type is printed in hexadecimal, so it can be matched with the flags:
        // MB_YESNO | MB_DEFBUTTON2 shows as 104.
        EXPECT_EQ(zumo::MessageBoxButtons(c.type), c.buttons) << std::hex << c.type;
        EXPECT_EQ(zumo::MessageBoxDefaultAnswer(c.type), c.defaultAnswer) << std::hex << c.type;
    }
}

TEST(MessageBoxTest, InterceptorRecordsEveryBoxAndAnswersFromItsScript)
{
    // AfxMessageBox takes no caption, so the application name set here is what the first recorded
    // call must show.
    QCoreApplication::setApplicationName("Velmora");
    zumo::MessageBoxInterceptor boxes;
    // Two answers serve three boxes on purpose, so that the last one has to fall back on its
    // type's default.
    boxes.Answer({IDNO, IDCANCEL});

    EXPECT_EQ(AfxMessageBox("Close the project now ?", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(MessageBox("Can not allocate enough memory\t", "CPicture Error", MB_OKCANCEL | MB_ICONSTOP), IDCANCEL);
    EXPECT_EQ(MessageBoxEx("text", "", MB_YESNO | MB_DEFBUTTON2, LANG_ENGLISH), IDNO); // script used up: default
    EXPECT_EQ(boxes.PendingAnswers(), 0u);

    // An assertion, because the indexing below would run past the end if a box were missing.
    ASSERT_EQ(boxes.Count(), 3);
    const auto& calls = boxes.Calls();
    EXPECT_EQ(calls[0].caption, "Velmora");
    EXPECT_EQ(calls[0].text, "Close the project now ?");
    EXPECT_EQ(calls[0].Buttons(), (std::vector<int>{IDYES, IDNO}));
    EXPECT_EQ(calls[0].Icon(), MB_ICONQUESTION);
    EXPECT_EQ(calls[1].caption, "CPicture Error");
    EXPECT_EQ(calls[1].text, "Can not allocate enough memory\t");
    // MB_ICONSTOP and MB_ICONERROR are two names for the same value.
    EXPECT_EQ(calls[1].Icon(), MB_ICONERROR);
    EXPECT_EQ(calls[2].caption, "Error"); // an empty caption, as the system shows it
    EXPECT_EQ(calls[2].languageId, LANG_ENGLISH);
    EXPECT_EQ(calls[2].answer, IDNO);
    EXPECT_EQ(boxes.Last().text, "text");
}

TEST(MessageBoxTest, InnermostInterceptorTakesTheBoxes)
{
    zumo::MessageBoxInterceptor outer;
    {
        zumo::MessageBoxInterceptor inner;
        inner.Answer(IDYES);
        EXPECT_EQ(AfxMessageBox("inner", MB_YESNO), IDYES);
        EXPECT_EQ(inner.Count(), 1);
    }
    // The inner interceptor has gone out of scope by now, so this box must reach the outer one. A
    // count of 1 also shows that the inner box was not recorded twice.
    AfxMessageBox("outer");
    EXPECT_EQ(outer.Count(), 1);
    EXPECT_EQ(outer.Last().text, "outer");
}

TEST(MessageBoxTest, EnvironmentScriptAnswersAndLogsWithoutAWindow)
{
    const QString log = zumo::test::MakeTempFolder() + "/boxes.log";
    // The script may mix names and numbers: 2 is IDCANCEL. The third box finds it used up and gets
    // its default, IDNO.
    setenv("ZUMO_MESSAGEBOX_ANSWERS", "IDNO, 2", 1);
    setenv("ZUMO_MESSAGEBOX_LOG", log.toLocal8Bit().constData(), 1);
    EXPECT_EQ(MessageBox("first\nline", "Cap", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox("second", "Cap", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MessageBox("third", "Cap", MB_YESNO | MB_DEFBUTTON2), IDNO);
    // Environment variables last as long as the process, so they are cleared before later tests
    // open boxes.
    unsetenv("ZUMO_MESSAGEBOX_ANSWERS");
    unsetenv("ZUMO_MESSAGEBOX_LOG");
    // Each line holds caption, text, type in hexadecimal and answer, split by tabs. A line break
    // in the text is written as a backslash and n, which keeps one line per box.
    EXPECT_EQ(zumo::test::ReadAll(log), QByteArray("Cap\tfirst\\nline\t4\t7\nCap\tsecond\t1\t2\nCap\tthird\t104\t7\n"));
}

// Clicks the button with the label in the next modal box, and notes the labels it shows.
void ClickWhenShown(const QString& label, QStringList* labels)
{
    // The box call blocks in its own event loop, so the click has to be queued beforehand. The
    // list must outlive the timer, which keeps only a pointer to it.
    QTimer::singleShot(0, [label, labels] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The timer can fire before the box is up; it then queues itself again.
        if (!box) {
            ClickWhenShown(label, labels);
            return;
        }
        // The labels are gathered before the click, which closes the box.
        for (QAbstractButton* button : box->buttons()) {
            *labels << button->text();
        }
        for (QAbstractButton* button : box->buttons())
            if (button->text() == label)
                button->click();
    });
}

TEST(MessageBoxTest, WindowShowsTheButtonsInTheBoxLanguageAndGivesTheClickedOne)
{
    zumo::InstallMessageBoxWindow();
    ASSERT_NE(zumo::GetMessageBoxPresenter(), nullptr);

    QStringList labels;
    ClickWhenShown("Nein", &labels);
    EXPECT_EQ(MessageBoxEx("Submenu jetzt löschen?", "Velmora", MB_YESNO | MB_ICONQUESTION, LANG_GERMAN), IDNO);
    EXPECT_EQ(labels, (QStringList{"Ja", "Nein"}));

    // ClickWhenShown appends, so the German labels have to go first.
    labels.clear();
    ClickWhenShown("Cancel", &labels);
    EXPECT_EQ(MessageBoxEx("text", "caption", MB_YESNOCANCEL, LANG_ENGLISH), IDCANCEL);
    EXPECT_EQ(labels, (QStringList{"Yes", "No", "Cancel"}));
}

} // namespace
