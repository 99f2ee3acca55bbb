// Data exchange: every kind both ways, and the refused values with their standard messages.
#include "DialogGallery.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/StringTable.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"

namespace {

using namespace gallery;

// The modeless gallery dialog is created afresh for each test, so a test starts from the members'
// initial values and cannot see another's changes. If Create fails, the ASSERT in SetUp keeps the
// test body from running, but TearDown still does.
class CDataExchangeTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create(kGalleryId)); }
    void TearDown() override { dialog.DestroyWindow(); }
    CString Text(int id) { return dialog.GetDlgItemText(id); }

    // Declared ahead of the dialog, so it is constructed first and destroyed last and covers the
    // dialog's whole life.
    zumo::MessageBoxInterceptor unexpectedBoxes; // no test may wait for a person
    CGalleryDlg dialog;
};

TEST_F(CDataExchangeTest, FillsTheControlsFromTheMembers)
{
    // The members' starting values, as OnInitDialog put them into the controls.
    EXPECT_EQ(Text(kName), CString("Menu"));
    EXPECT_EQ(Text(kCount), CString("5"));
    EXPECT_EQ(Text(kSize), CString("640"));
    EXPECT_EQ(Text(kFactor), CString("1.5"));
    EXPECT_EQ(Text(kText), CString("first\r\nsecond"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kFrame), BST_UNCHECKED);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kTransparent, kBackground), kTransparent);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kSolid, kGradient), kGradient);
    EXPECT_EQ(Text(kFunction), CString("STARTEXE"));
    EXPECT_EQ(Text(kFont), CString("arial")); // the entry that begins with the text, whatever its case
    EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(kPages))->GetCurSel(), 1); // Alpha, beta, Delta, gamma
    EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(kFiles))->GetCurSel(), LB_ERR);
    ASSERT_NE(dialog.m_frameColor, nullptr);
    // The member must point to the very control object that GetDlgItem returns, not to a second
    // one for the same id.
    EXPECT_EQ(dialog.m_frameColor, dialog.GetDlgItem(kFrameColor));

    dialog.m_count = -42;
    // Above 2147483647, so a conversion through a signed 32-bit int would show -294967296 instead.
    dialog.m_size = 4000000000u;
    dialog.m_factor = 0.1;
    dialog.m_mixed = BST_INDETERMINATE;
    // -1 stands for no choice: no button of the group stays checked, and GetCheckedRadioButton
    // then answers 0.
    dialog.m_background = -1;
    dialog.m_function = -1;
    dialog.m_fontName = "Wingdings"; // not in the list: the edit field takes it
    dialog.m_page = "zeta";          // not in the list: the selection stays
    dialog.m_file = 2;
    // FALSE carries the members to the controls. The range 1 to 10 is not enforced in this
    // direction: -42 is shown and the call still succeeds.
    ASSERT_TRUE(dialog.UpdateData(FALSE));
    EXPECT_EQ(Text(kCount), CString("-42"));
    EXPECT_EQ(Text(kSize), CString("4000000000"));
    EXPECT_EQ(Text(kFactor), CString("0.1"));
    EXPECT_EQ(dialog.IsDlgButtonChecked(kMixed), BST_INDETERMINATE);
    EXPECT_EQ(dialog.GetCheckedRadioButton(kTransparent, kBackground), 0);
    EXPECT_EQ(Text(kFunction), CString());
    EXPECT_EQ(Text(kFont), CString("Wingdings"));
    EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(kPages))->GetCurSel(), 1);
    EXPECT_EQ(static_cast<CListBox*>(dialog.GetDlgItem(kFiles))->GetCurSel(), 2);
}

TEST_F(CDataExchangeTest, ReadsTheControlsIntoTheMembers)
{
    dialog.SetDlgItemText(kName, "Start");
    // Blanks around the number and a leading plus sign are accepted.
    dialog.SetDlgItemText(kCount, " +7 ");
    dialog.SetDlgItemText(kSize, "+17");
    // Exponent notation is read too: 2.5e1 is 25.
    dialog.SetDlgItemText(kFactor, "2.5e1");
    dialog.SetDlgItemText(kPassword, "secret");
    dialog.SetDlgItemText(kText, "a\r\n\r\nb");
    dialog.CheckDlgButton(kFrame, BST_CHECKED);
    // A radio group is stored as the offset from its first button, so kBackground gives 1 here and
    // kSolid gives 0 in the next group.
    dialog.CheckRadioButton(kTransparent, kBackground, kBackground);
    dialog.CheckRadioButton(kSolid, kGradient, kSolid);
    dialog.SetDlgItemText(kFunction, "IMAGE_VIEWER");
    dialog.SetDlgItemText(kFont, "Courier New");
    // The two lists are stored differently: m_page takes the text of the selected row, here row 3,
    // "gamma", while m_file takes the row's index.
    static_cast<CListBox*>(dialog.GetDlgItem(kPages))->SetCurSel(3);
    static_cast<CListBox*>(dialog.GetDlgItem(kFiles))->SetCurSel(0);
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name, CString("Start"));
    EXPECT_EQ(dialog.m_count, 7);
    EXPECT_EQ(dialog.m_size, 17u);
    EXPECT_DOUBLE_EQ(dialog.m_factor, 25.0);
    EXPECT_EQ(dialog.m_password, CString("secret"));
    EXPECT_EQ(dialog.m_text, CString("a\r\n\r\nb"));
    EXPECT_EQ(dialog.m_frame, BST_CHECKED);
    EXPECT_EQ(dialog.m_background, 1);
    EXPECT_EQ(dialog.m_barStyle, 0);
    EXPECT_EQ(dialog.m_function, 3);
    EXPECT_EQ(dialog.m_fontName, CString("Courier New"));
    EXPECT_EQ(dialog.m_page, CString("gamma"));
    EXPECT_EQ(dialog.m_file, 0);
    EXPECT_EQ(unexpectedBoxes.Count(), 0);
}

TEST_F(CDataExchangeTest, RefusedValueShowsItsMessageFocusesTheFieldAndStopsThere)
{
    // The rows sit just outside what is accepted: 21 characters against 20, 0 and 11 against the
    // range 1 to 10, and 4294967296, one more than a 32-bit unsigned can hold. 99999999999 does
    // not fit an int and gets the same message as text that is no number.
    struct Case {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {kName, "123456789012345678901", "Enter no more than 20 characters."},
        {kCount, "", "Enter an integer."},
        {kCount, "3x", "Enter an integer."},
        {kCount, "99999999999", "Enter an integer."},
        {kCount, "0", "Enter an integer between 1 and 10."},
        {kCount, "11", "Enter an integer between 1 and 10."},
        {kSize, "-1", "Enter a positive integer."},
        {kSize, "4294967296", "Enter a positive integer."},
        {kFactor, "1,5", "Enter a number."},
        {kFactor, "100.5", "Enter a number between 0 and 100."},
    };
    for (const Case& c : cases) {
        // A new dialog per row, since a refused exchange leaves some members changed and the
        // refused text in its field.
        CGalleryDlg fresh;
        ASSERT_TRUE(fresh.Create(kGalleryId));
        // Text set by the program is not cut to the edit's limit, otherwise the 21-character name
        // could not reach its check.
        fresh.SetDlgItemText(c.id, c.text);
        fresh.SetDlgItemText(kPassword, "later field"); // after every failing field
        // Nested inside the fixture's interceptor and made anew per row, so the count covers this
        // UpdateData alone.
        zumo::MessageBoxInterceptor boxes;
        EXPECT_FALSE(fresh.UpdateData(TRUE)) << c.text;
        ASSERT_EQ(boxes.Count(), 1) << c.text;
        EXPECT_EQ(boxes.Last().text, CString(c.message)) << c.text;
        EXPECT_EQ(boxes.Last().Icon(), MB_ICONEXCLAMATION);
        // focusWidget() names the child that holds the focus within its window even when that
        // window is not active, so no activation is needed first.
        EXPECT_EQ(fresh.GetWidget()->focusWidget(), fresh.GetDlgItem(c.id)->GetWidget()) << c.text;
        EXPECT_EQ(fresh.m_password, CString()) << c.text; // the exchange stopped at the failing field
        // Picks the rows "0" and "11". They parse as integers and fail only the range, so the
        // member already holds the refused number when UpdateData returns FALSE.
        if (c.id == kCount && std::string(c.message).find("between") != std::string::npos) {
            EXPECT_EQ(fresh.m_count, CString(c.text).toQString().toInt()); // a range check follows its read
        }
        fresh.DestroyWindow();
    }
}

TEST_F(CDataExchangeTest, FieldsBeforeTheFailingOneAreTaken)
{
    // The count of 12 breaks the range. The name before it is stored, 12 itself is stored, and the
    // size after it keeps its starting 640 although the field says 99. After a FALSE the members
    // are therefore a mix of new and old values.
    dialog.SetDlgItemText(kName, "taken");
    dialog.SetDlgItemText(kCount, "12");
    dialog.SetDlgItemText(kSize, "99");
    zumo::MessageBoxInterceptor boxes;
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_name, CString("taken"));
    EXPECT_EQ(dialog.m_count, 12);
    EXPECT_EQ(dialog.m_size, 640u);
}

TEST_F(CDataExchangeTest, StandardMessagesFollowTheResourceLanguage)
{
    // Set after SetUp has created the dialog, so the message's language must be decided when the
    // message is shown, not when the dialog is made.
    zumo::test::ScopedEnv german("ZUMO_LANGUAGE", "GERMAN");
    dialog.SetDlgItemText(kCount, "0");
    zumo::MessageBoxInterceptor boxes;
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(boxes.Last().text, CString("Geben Sie eine ganze Zahl zwischen 1 und 10 ein."));
    // A valid count lets the exchange go on to the size field, whose message is wanted next.
    dialog.SetDlgItemText(kCount, "1");
    dialog.SetDlgItemText(kSize, "-3");
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(boxes.Last().text, CString("Geben Sie eine positive ganze Zahl ein."));
}

TEST_F(CDataExchangeTest, MaxCharsLimitsWhatTheUserTypes)
{
    auto* name = static_cast<CEdit*>(dialog.GetDlgItem(kName));
    // The 20 that the exchange enforces is also the edit's own typing limit, in place as soon as
    // Create returns.
    EXPECT_EQ(name->GetLimitText(), 20u);
}

} // namespace
