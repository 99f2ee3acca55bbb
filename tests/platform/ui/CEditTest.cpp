/*
 * Drives CEdit through its own calls and checks the result on the Qt side, in the clipboard or the
 * QLineEdit. Each test creates a control on the fixture's host, and its style decides what is
 * checked: line ends, filtered typing or hidden text.
 */
#include "StandardControlsFixture.h"

#include "platform/ui/CEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

using CEditTest = StandardControlsTest;

TEST_F(CEditTest, MultiLineTextTravelsWithCrLfAndSelectionsCountThem)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 60), &host, 10));
    edit.SetWindowText("ab\r\ncd\nef");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("ab\r\ncd\r\nef"));
    // The lone LF gained a CR, so the nine characters set are ten here: three pairs of letters and
    // two CR LF pairs.
    EXPECT_EQ(edit.GetWindowTextLength(), 10);
    edit.SetSel(4, 6); // "cd", after the CR LF
    int start = 0;
    int end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 4);
    EXPECT_EQ(end, 6);
    edit.SetSel(0, -1);
    edit.Copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("ab\r\ncd\r\nef"));
}

TEST_F(CEditTest, TypingHonoursDigitsOnlyAndTheLimitButTheProgramDoesNot)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_NUMBER, CRect(0, 0, 100, 20), &host, 11));
    edit.SetLimitText(3);
    edit.SetWindowText("12345x");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("12345x"));
    edit.SetWindowText("1");
    auto* line = qobject_cast<QLineEdit*>(edit.GetWidget());
    line->setFocus();
    // The caret goes behind the "1" without selecting it, so typed keys are appended.
    line->end(false);
    // "a" is no digit, "2" and "3" fill the limit of three, and "4" is one too many: "123"
    // remains.
    for (const char* key : {"a", "2", "3", "4"}) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromLatin1(key));
        QApplication::sendEvent(line, &press);
    }
    edit.GetWindowText(text);
    EXPECT_EQ(text, CString("123"));
}

TEST_F(CEditTest, PasswordTextIsHiddenAndNeverCopied)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | ES_PASSWORD, CRect(0, 0, 100, 20), &host, 12));
    edit.SetWindowText("secret");
    EXPECT_EQ(qobject_cast<QLineEdit*>(edit.GetWidget())->echoMode(), QLineEdit::Password);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    // Everything is selected first, so an untouched clipboard cannot be put down to an empty
    // selection.
    edit.SetSel(0, -1);
    edit.SendMessage(WM_COPY);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
}

} // namespace
