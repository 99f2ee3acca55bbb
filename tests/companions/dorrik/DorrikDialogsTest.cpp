// The archive tool's dialogs: the password rules of both modes, the hide box, the capacity values,
// and every dialog laid out in both languages (texts fit, nothing overlaps; screenshots kept in
// ZUMO_SCREENSHOT_DIR when it is set).
#include "companions/dorrik/CAboutDlg.h"
#include "companions/dorrik/CCapacityDlg.h"
#include "companions/dorrik/CFileManagerDlg.h"
#include "companions/dorrik/CPasswordDlg.h"
#include "companions/dorrik/DorrikTexts.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CEdit.h"
#include "platform/ui/DialogScript.h"
#include "platform/ui/StringTable.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace dorrik;

// The result is the string number of the message to show, or 0 when the password is accepted. The
// cases with 7 and 8 characters mark the two sides of the length limit.
TEST(PasswordEntry, EncodeModeWantsEightCharactersTypedTwiceEnterOnlyTakesAnything)
{
    const struct {
        const char* password;
        const char* repeat;
        bool enterOnly;
        UINT problem;
    } cases[] = {
        {"1234567", "1234567", false, IDS_PASSWORD_TOO_SHORT},
        {"", "", false, IDS_PASSWORD_TOO_SHORT},
        {"12345678", "12345678", false, 0},
        {"12345678", "12345679", false, IDS_PASSWORDS_DIFFER},
        {"Geheimnis", "geheimnis", false, IDS_PASSWORDS_DIFFER}, // exact comparison
        {"x", "", true, 0},
        {"", "", true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PasswordEntryProblem(c.password, c.repeat, c.enterOnly), c.problem) << c.password << "/" << c.repeat;
}

class DorrikDialogs : public ::testing::Test {
protected:
    // The tests compare English texts, so the language is fixed here. It is shared by the whole
    // process, so TearDown sets it back for the tests that follow.
    void SetUp() override { zumo::SetResourceLanguage(LANG_ENGLISH); }
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
    // As members, both interceptors are in place before a case opens its first dialog: DoModal
    // then follows a script instead of waiting for a user, and message boxes are recorded.
    zumo::DialogInterceptor m_dialogs;
    zumo::MessageBoxInterceptor m_boxes;
};

TEST_F(DorrikDialogs, EncodeModeStaysOpenOnAShortOrUnequalPasswordAndClosesOnTwoEqualOnes)
{
    // OK is pressed three times within one DoModal. Seven characters are too short; then eight in
    // the first field meet the old seven in the second and differ; then both are equal and the
    // dialog closes. The middle step relies on the repeat field keeping its text after the first
    // refusal.
    m_dialogs.Script(IDD_PASSWORD)
        .Set(IDC_PASSWORD, "1234567")
        .Set(IDC_REPEAT_PASSWORD, "1234567")
        .Press(IDOK)
        .Set(IDC_PASSWORD, "12345678")
        .Press(IDOK)
        .Set(IDC_REPEAT_PASSWORD, "12345678")
        .Press(IDOK);
    CPasswordDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_strPassword, CString("12345678"));
    ASSERT_EQ(m_boxes.Count(), 2);
    EXPECT_EQ(m_boxes.Calls()[0].text, CString("The password must contain at least 8 characters"));
    EXPECT_EQ(m_boxes.Calls()[1].text, CString("The passwords do not match"));
}

TEST_F(DorrikDialogs, EnterOnlyModeDisablesTheRepeatFieldAndTakesAShortPassword)
{
    m_dialogs.Script(IDD_PASSWORD).Set(IDC_PASSWORD, "abc").Press(IDOK);
    CPasswordDlg dialog;
    // Must be set before DoModal, which runs the whole script before it returns.
    dialog.m_bEnterOnly = true;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strPassword, CString("abc"));
    EXPECT_EQ(m_boxes.Count(), 0);

    // A step on the disabled repeat field is refused: the dialog ends with Cancel.
    m_dialogs.Script(IDD_PASSWORD).Set(IDC_REPEAT_PASSWORD, "abc").Press(IDOK);
    CPasswordDlg again;
    again.m_bEnterOnly = true;
    // The script stops at the refused step, so its IDOK is not reached, and the reason is left in
    // the error text.
    EXPECT_EQ(again.DoModal(), IDCANCEL);
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty());
}

TEST_F(DorrikDialogs, TheHideBoxShowsBothFieldsPlainlyAndHiddenAgainKeepingTheirTexts)
{
    CPasswordDlg dialog;
    // Opened without DoModal, because the fields are examined between the steps; the test
    // therefore has to destroy the window itself at the end.
    ASSERT_TRUE(dialog.Create(IDD_PASSWORD));
    auto* password = dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_PASSWORD));
    auto* repeat = dynamic_cast<CEdit*>(dialog.GetDlgItem(IDC_REPEAT_PASSWORD));
    ASSERT_TRUE(password && repeat);
    EXPECT_EQ(password->GetPasswordChar(), u'*');
    EXPECT_EQ(repeat->GetPasswordChar(), u'*');
    dialog.SetDlgItemText(IDC_PASSWORD, "secret12");
    dialog.SetDlgItemText(IDC_REPEAT_PASSWORD, "secret13");
    // The fields start out hidden, so unchecking comes first: this order goes through both
    // changes, to plain and back to hidden.
    for (const UINT check : {BST_UNCHECKED, BST_CHECKED}) {
        CString error;
        ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(IDC_HIDE_PASSWORD), check ? "1" : "0", &error))
            << error.toStdString();
        // A password character of 0 makes an edit field show its text as it is.
        const WCHAR expected = check ? u'*' : 0;
        EXPECT_EQ(password->GetPasswordChar(), expected);
        EXPECT_EQ(repeat->GetPasswordChar(), expected);
        EXPECT_EQ(dialog.GetDlgItemText(IDC_PASSWORD), CString("secret12"));
        EXPECT_EQ(dialog.GetDlgItemText(IDC_REPEAT_PASSWORD), CString("secret13"));
    }
    dialog.DestroyWindow();
}

TEST_F(DorrikDialogs, CapacityShowsTheLimitsAndTheCurrentValuesInKilobytesAndMegabytes)
{
    m_dialogs.Script(IDD_CAPACITY).Press(IDCANCEL);
    // 3 MB and 1023 bytes are 3146751 bytes, one byte short of 3073 KB, so a rounded result would
    // differ from the truncated 3072 KB expected below.
    CCapacityDlg dialog(3 * 1048576 + 1023, 7);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Taken from the interceptor's record, since the controls no longer exist once DoModal has
    // returned.
    const auto values = m_dialogs.Last().values;
    EXPECT_EQ(values.at(IDC_MAX_ARCHIVE_SIZE), CString("65536 KB (64 MB)"));
    EXPECT_EQ(values.at(IDC_MAX_FILE_COUNT), CString("1000"));
    EXPECT_EQ(values.at(IDC_MAX_FILE_SIZE), CString("16384 KB (16 MB)"));
    EXPECT_EQ(values.at(IDC_MAX_NAME_LENGTH), CString("238"));
    EXPECT_EQ(values.at(IDC_CURRENT_SIZE), CString("3072 KB (3 MB)")); // truncated, not rounded
    EXPECT_EQ(values.at(IDC_CURRENT_COUNT), CString("7"));
}

TEST_F(DorrikDialogs, TheFileManagerButtonExploresTheFolderAndCloseStartsNothing)
{
    zumo::launch::ScopedLaunchRecorder launches;
    // Two scripts wait for the same dialog and are used in this order: the first DoModal presses
    // Cancel, the second the launch button.
    m_dialogs.Script(IDD_FILE_MANAGER).Press(IDCANCEL);
    m_dialogs.Script(IDD_FILE_MANAGER).Press(IDC_LAUNCH_FILE_MANAGER);
    const CString folder(zumo::test::MakeTempFolder());
    EXPECT_EQ(CFileManagerDlg(folder).DoModal(), IDCANCEL);
    EXPECT_TRUE(launches.Records().empty());
    // The launch button closes the dialog with IDOK by itself, and the folder serves both as the
    // thing to explore and as the working directory.
    EXPECT_EQ(CFileManagerDlg(folder).DoModal(), IDOK);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[0].file, folder);
    EXPECT_EQ(launches.Records()[0].directory, folder);
}

using Shot = zumo::test::DialogShot;

// Each dialog is given as a function that makes it, so every test gets a fresh one, created after
// its language has been set. The capacity dialog gets 67108864 bytes and 1000 files, which equal
// the limits it displays, so its current values are laid out at the length of the largest ones.
const Shot kShots[] = {
    {"dorrik_about", IDD_ABOUTBOX,
     [] { return std::make_unique<dorrik::CAboutDlg>(CString("2.1.15.0"), CString("Copyright (C) ZU-MO")); },
     "About Dorrik", "Info über Dorrik"},
    {"dorrik_password", IDD_PASSWORD, [] { return std::make_unique<CPasswordDlg>(); }, "Password", "Passwort-Eingabe"},
    {"dorrik_file_manager", IDD_FILE_MANAGER, [] { return std::make_unique<CFileManagerDlg>(CString("/tmp")); },
     "Launch Windows Explorer", "Windows Explorer starten"},
    {"dorrik_capacity", IDD_CAPACITY, [] { return std::make_unique<CCapacityDlg>(DWORD(67108864), 1000); },
     "Archive Capacity", "Archiv Kapazität"},
};

// The parameter pairs an index into kShots with a resource language.
class DorrikDialogShots : public ::testing::TestWithParam<std::tuple<int, WORD>> {
protected:
    void TearDown() override { zumo::SetResourceLanguage(LANG_NEUTRAL); }
};

TEST_P(DorrikDialogShots, TextsFitAndNothingOverlaps)
{
    const WORD language = std::get<1>(GetParam());
    zumo::SetResourceLanguage(language);
    zumo::test::ExpectShot(kShots[std::get<0>(GetParam())], language, language == LANG_GERMAN ? "de" : "en");
}

// The range follows the size of kShots, so a new entry is tested without a change here; four
// dialogs in two languages make eight tests.
INSTANTIATE_TEST_SUITE_P(BothLanguages, DorrikDialogShots,
                         ::testing::Combine(::testing::Range(0, int(std::size(kShots))),
                                            ::testing::Values(WORD(LANG_ENGLISH), WORD(LANG_GERMAN))),
                         [](const auto& param) {
                             // This becomes part of the test's name, for example dorrik_about_de.
                             // GoogleTest needs these names to be unique and made of letters,
                             // digits and underscores, so the names in kShots must keep to that.
                             return std::string(kShots[std::get<0>(param.param)].name) +
                                    (std::get<1>(param.param) == LANG_GERMAN ? "_de" : "_en");
                         });

} // namespace
