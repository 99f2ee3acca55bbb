// The e-mail link dialog: the combined subject and text, the stored line breaks (stable over repeated
// edits), the 500-character limit, and the link it writes.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/model/CLink.h"

namespace {

using EmailDlgTest = zumo::test::LinkDialogFixture;

// The split needs a bar with something before it: a bar at position 0 gives two empty parts, just
// as a value without a bar does. Later bars belong to the text, so "a|b|c" splits into "a" and
// "b|c".
TEST_F(EmailDlgTest, LoadingSplitsTheCombinedValueAtItsFirstBar)
{
    const struct {
        const char* combined;
        const char* subject;
        const char* text;
    } cases[] = {
        {"Hello|Dear reader<BR>", "Hello", "Dear reader<BR>"},
        {"|only text", "", ""},
        {"a|b|c", "a", "b|c"},
        {"no bar", "", ""},
    };
    for (const auto& c : cases) {
        CLink link;
        link.m_strDocFile = "info@example.org";
        link.m_strParamFile = c.combined;
        link.m_strLinkText = "Write";
        CEmailDlg dialog;
        dialog.LoadFromLink(&link);
        EXPECT_EQ(dialog.m_strRecipient, CString("info@example.org"));
        EXPECT_EQ(dialog.m_strButtonText, CString("Write"));
        EXPECT_EQ(dialog.m_strSubject, CString(c.subject)) << c.combined;
        EXPECT_EQ(dialog.m_strText, CString(c.text)) << c.combined;
    }
    // A null link is accepted: the fields keep their defaults, and StoreToLink hands back null
    // instead of a link to write.
    CEmailDlg none;
    none.LoadFromLink(nullptr);
    EXPECT_EQ(none.StoreToLink(), nullptr);
    EXPECT_EQ(none.m_strButtonText, CString("Email"));
}

TEST_F(EmailDlgTest, StoredTextKeepsOneBreakAtTheEndHoweverOftenItIsEdited)
{
    CLink link;
    link.m_strFolderFile = "kept";
    link.m_strExeFile = "old.exe";
    link.m_strDocFile = "a@b.c";
    link.m_strParamFile = "Hi|";
    for (int edit = 0; edit < 3; ++edit) {
        CEmailDlg dialog;
        dialog.LoadFromLink(&link);
        zumo::DialogScript& script = m_dialogs.Script(IDD_EMAIL_LINK);
        // Text is typed in the first round alone. The later rounds press OK on what was loaded, so
        // a break added per edit would show up in the comparison below.
        if (edit == 0)
            script.Set(IDC_EMAIL_TEXT, "first line\r\nsecond line");
        script.Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The dialog remembers the link it was loaded from and writes into that same object, so
        // the link must outlive the dialog.
        ASSERT_EQ(dialog.StoreToLink(), &link);
        EXPECT_EQ(link.m_strParamFile, CString("Hi|first line<BR>second line<BR>")) << "edit " << edit;
    }
    // Storing turns the link into an e-mail link: the old program path is cleared, while the
    // folder field is left as it was.
    EXPECT_EQ(link.GetFunction(), LINK_EMAIL);
    EXPECT_TRUE(link.m_strExeFile.IsEmpty());
    EXPECT_EQ(link.m_strFolderFile, CString("kept"));

    // Opened again, the stored break shows as an empty last line.
    CEmailDlg again;
    again.LoadFromLink(&link);
    ASSERT_TRUE(again.Create(IDD_EMAIL_LINK));
    EXPECT_EQ(zumo::ControlValue(again.GetDlgItem(IDC_EMAIL_TEXT)), CString("first line\r\nsecond line\r\n"));
    // The count includes both characters of a line break: 10 for "first line", 11 for "second
    // line" and 2 for each of the two breaks make 25.
    EXPECT_EQ(zumo::ControlValue(again.GetDlgItem(IDC_EMAIL_COUNT)), CString("25"));
    again.DestroyWindow();
}

TEST_F(EmailDlgTest, StoredTextForms)
{
    // The first 500 characters are a space, 498 times x and another space. Trimming has to follow
    // the cut, or the space at the cut would remain before the break.
    const CString long520 = CString(" ") + CString(QString(498, QChar(u'x'))) + CString("  tail-cut-off-here...");
    const struct {
        CString text;
        CString stored;
    } cases[] = {
        {CString(), CString()},
        {CString("one"), CString("one<BR>")},
        {CString("one\r\n\r\n"), CString("one<BR>")},
        {long520, CString(QString(498, QChar(u'x'))) + "<BR>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CEmailDlg::StoredText(c.text), c.stored) << c.text.toStdString();
}

TEST_F(EmailDlgTest, OkNeedsARecipientAndTheCountFollowsTheText)
{
    CEmailDlg dialog;
    // The first OK is refused for want of a recipient and the dialog stays open, so the same
    // script can fill the field in and press OK again.
    m_dialogs.Script(IDD_EMAIL_LINK)
        .Set(IDC_EMAIL_TEXT, "12345")
        .Press(IDOK)
        .Set(IDC_EMAIL_RECIPIENT, "me@example.org")
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please enter an email address.")});
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_EMAIL_COUNT), CString("5"));
    // With an empty subject the combined value starts with the bar.
    EXPECT_EQ(dialog.m_strCombined, CString("|12345<BR>"));
}

} // namespace
