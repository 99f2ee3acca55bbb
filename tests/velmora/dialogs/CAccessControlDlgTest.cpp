/*
 * Runs the access control dialog through scripted modal sessions and compares what it accepts,
 * refuses and writes back. A typical case loads a settings record, queues the key presses and
 * entries for the dialog's id, calls DoModal and then reads the saved record, the message boxes or
 * the dialog's last control values. The interceptors and their scripts must be in place before
 * DoModal, because the whole session runs inside that call. One case creates the dialog modeless
 * instead, to look at its controls between two changes.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CAccessControlDlg.h"
#include "velmora/dialogs/PageDialogTexts.h"

#include "foundation/Record.h"
#include "platform/core/LaunchRecorder.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CAccessControlDlg;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

class AccessControlDlgTest : public pagedlg_test::DialogTest {};

// Builds a whole settings record with its six entries in the order the dialog writes them. The
// tests compare complete records, so a changed order, a missing key or an extra one fails just
// like a wrong value.
CString Record(const char16_t* licence, const char16_t* licenceFile, const char16_t* note, const char16_t* noteFile,
               const char16_t* passwordOn, const char16_t* password)
{
    CString record;
    AddRecordString(record, "LICENSE_EN", licence);
    AddRecordString(record, "LICENSEFILE", licenceFile);
    AddRecordString(record, "NOTE_EN", note);
    AddRecordString(record, "NOTEFILE", noteFile);
    AddRecordString(record, "PASSWORD_EN", passwordOn);
    AddRecordString(record, "PASSWORD", password);
    return record;
}

TEST_F(AccessControlDlgTest, AllOffIsAcceptedWithEmptyEntriesAndWritesTheSixKeysInOrder)
{
    D dialog;
    // An empty record stands for settings never saved. The result must still hold all six keys,
    // with "0" for a check that is off and not a missing entry.
    dialog.LoadFromRecord(CString());
    DialogInterceptor dialogs;
    dialogs.Script(D::IDD).Press(IDOK);
    MessageBoxInterceptor boxes;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(boxes.Calls().empty());
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(record, Record(u"0", u"", u"0", u"", u"0", u""));
}

// The checks of OK in their order: the first failing one is shown and the dialog stays open.
TEST_F(AccessControlDlgTest, OkRefusesMissingFilesAndPasswordsInOrder)
{
    struct Case {
        const char* what;
        const char* licence;
        const char* note;
        const char* password; // nullptr: the password check stays off
        UINT refusal;         // 0: accepted
    };
    // Rows one and two break a later rule as well, which proves the order: with both files missing
    // the licence is reported, and with the note file and the password missing the note is. The 7
    // and 8 character rows mark the limit of the length check. The last row shows that OK does not
    // look for typed files on disk.
    const Case cases[] = {
        {"licence without file", "", "", "secret123", IDS_ACCESS_NO_LICENSE_FILE},
        {"note without file", "a.txt", "", "", IDS_ACCESS_NO_NOTE_FILE},
        {"empty password", "a.txt", "b.rtf", "", IDS_ACCESS_NO_PASSWORD},
        {"7 characters", "a.txt", "b.rtf", "1234567", IDS_ACCESS_SHORT_PASSWORD},
        {"8 characters", "a.txt", "b.rtf", "12345678", 0},
        {"typed paths that do not exist", "/nowhere/licence.txt", "/nowhere/note.rtf", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D dialog;
        DialogInterceptor dialogs;
        auto& script = dialogs.Script(D::IDD);
        script.Set(D::kLicense, "1").Set(D::kLicenseFile, c.licence).Set(D::kNote, "1").Set(D::kNoteFile, c.note);
        // An empty string and nullptr differ here: "" switches the password check on and leaves
        // its field empty, which is refused, while nullptr leaves the check off, so no password is
        // needed.
        if (c.password)
            script.Set(D::kPasswordOn, "1").Set(D::kPassword, c.password);
        script.Press(IDOK);
        MessageBoxInterceptor boxes;
        const INT_PTR result = dialog.DoModal();
        if (c.refusal) {
            // The script has no step after OK, so a dialog that refuses it ends with IDCANCEL.
            // That result and the single message box together show the refusal.
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            EXPECT_EQ(boxes.Calls()[0].text, LoadString(c.refusal));
            EXPECT_EQ(dialogs.Last().values[D::kLicenseFile], CString(c.licence)); // entries kept
        } else {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(boxes.Calls().empty());
        }
    }
}

TEST_F(AccessControlDlgTest, TheStoredPasswordIsNeverShownAndTheTypedOneIsWritten)
{
    D dialog;
    // The record has the password check on and a stored value. The dialog shows the check but an
    // empty field, so pressing OK without typing is refused as if no password had been given.
    dialog.LoadFromRecord(Record(u"0", u"", u"0", u"", u"1", u"08-0000000800-1234567890"));
    {
        // The block ends the first session's interceptors before the second session sets up its
        // own.
        DialogInterceptor dialogs;
        dialogs.Script(D::IDD).Press(IDOK);
        MessageBoxInterceptor boxes;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialogs.Last().values[D::kPasswordOn], CString("1"));
        EXPECT_EQ(dialogs.Last().values[D::kPassword], CString());
        ASSERT_EQ(boxes.Calls().size(), 1u);
        EXPECT_EQ(boxes.Calls()[0].text, LoadString(IDS_ACCESS_NO_PASSWORD));
    }
    DialogInterceptor dialogs;
    // The same dialog object runs again with its password check still on, so the script just types
    // the text. It has 11 characters, passes the length check and is written to the record as
    // typed.
    dialogs.Script(D::IDD).Set(D::kPassword, "open sesame").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(record, Record(u"0", u"", u"0", u"", u"1", u"open sesame"));
}

TEST_F(AccessControlDlgTest, EachPathAndItsButtonFollowTheirCheck)
{
    const std::vector<int> ids = {D::kLicenseFile, D::kLicenseButton, D::kNoteFile, D::kNoteButton, D::kPassword};
    D dialog;
    // The start values are mixed, with the note on and the licence and password off. Flipping all
    // three below therefore shows each listed control both enabled and disabled.
    dialog.LoadFromRecord(Record(u"0", u"", u"1", u"n.txt", u"0", u""));
    ASSERT_TRUE(dialog.Create(D::IDD));
    EXPECT_EQ(pagedlg_test::EnabledStates(dialog, ids), (std::map<int, bool>{{D::kLicenseFile, false},
                                                                             {D::kLicenseButton, false},
                                                                             {D::kNoteFile, true},
                                                                             {D::kNoteButton, true},
                                                                             {D::kPassword, false}}));
    CString error;
    // Setting the value has to reach the dialog's own handling of the check, since the enabled
    // states are read again without any other call in between.
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kLicense), "1", &error)) << error.toStdString();
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kNote), "0", &error));
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kPasswordOn), "1", &error));
    EXPECT_EQ(pagedlg_test::EnabledStates(dialog, ids), (std::map<int, bool>{{D::kLicenseFile, true},
                                                                             {D::kLicenseButton, true},
                                                                             {D::kNoteFile, false},
                                                                             {D::kNoteButton, false},
                                                                             {D::kPassword, true}}));
    dialog.DestroyWindow();
}

TEST_F(AccessControlDlgTest, BrowsingTakesOnlyAFileThatExists)
{
    Touch("licence.rtf");
    D dialog;
    dialog.LoadFromRecord(Record(u"1", u"old.txt", u"1", u"note.txt", u"0", u""));
    zumo::CommonDialogInterceptor files;
    // Answers are used up in the order they are queued, matching the presses below: the note
    // button gets missing.txt, which was never created, and the licence button gets licence.rtf,
    // created by Touch. So note.txt stays and old.txt is replaced.
    files.Answer(zumo::CommonDialogAnswer::Path(P("missing.txt")));
    files.Answer(zumo::CommonDialogAnswer::Path(P("licence.rtf")));
    DialogInterceptor dialogs;
    dialogs.Script(D::IDD).Press(D::kNoteButton).Press(D::kLicenseButton).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(files.Calls().size(), 2u);
    EXPECT_EQ(files.Calls()[0].request.filter, CString("Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||"));
    EXPECT_EQ(dialog.m_strNoteFile, CString("note.txt"));
    EXPECT_EQ(dialog.m_strLicenseFile, P("licence.rtf"));
}

TEST_F(AccessControlDlgTest, TheWordPadButtonStartsWordPad)
{
    D dialog;
    zumo::launch::ScopedLaunchRecorder launches;
    DialogInterceptor dialogs;
    // Cancel can follow the WordPad press because starting the program leaves the dialog open.
    dialogs.Script(D::IDD).Press(D::kWordPad).Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].file, CString("WordPad.exe"));
    EXPECT_EQ(launches.Records()[0].verb, CString("open"));
}

} // namespace
