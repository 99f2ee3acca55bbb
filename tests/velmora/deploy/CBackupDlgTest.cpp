/*
 * Presets the fields of the backup dialog, runs it from a script and then checks its result, its
 * fields and the messages shown. The cases cover the fall-back to the local destination when there
 * is no cloud folder, the folder test behind OK, and the browse button. A script step that the
 * dialog does not allow ends the run with IDCANCEL and leaves an error text in the record, which
 * is how disabled controls are tested.
 */
#include "velmora/deploy/CBackupDlg.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

class CBackupDlgTest : public zumo::test::TempFolderFixture {
protected:
    // Runs the dialog with the fields given and the script's steps.
    INT_PTR Run(CBackupDlg& dialog, const std::function<void(zumo::DialogScript&)>& steps)
    {
        zumo::DialogInterceptor dialogs;
        steps(dialogs.Script(CBackupDlg::IDD));
        const INT_PTR result = dialog.DoModal();
        // The record is copied out because the interceptor goes away when Run returns, and the
        // tests look at values and errors afterwards.
        m_record = dialogs.Last();
        return result;
    }
    zumo::DialogRecord m_record;
};

TEST_F(CBackupDlgTest, WithoutCloudFolderTheLocalDestinationIsTaken)
{
    // The folder must exist, since OK tests it for the local destination.
    QDir().mkpath(Q("save"));
    CBackupDlg dialog;
    dialog.m_nCloudAvailable = 0;
    // The cloud is preset although it is not available; the dialog has to turn this 1 into 0 by
    // itself.
    dialog.m_nDestination = 1;
    dialog.m_strRepositoryFolder = P("repo");
    dialog.m_strChosenFolder = P("save");
    EXPECT_EQ(Run(dialog, [](zumo::DialogScript& s) { s.Press(IDOK); }), IDOK);
    EXPECT_EQ(dialog.m_nDestination, 0);
    EXPECT_EQ(m_record.values[CBackupDlg::IDC_REPOSITORY], P("repo"));

    // The cloud choice cannot be made.
    EXPECT_EQ(Run(dialog, [](zumo::DialogScript& s) { s.Set(CBackupDlg::IDC_DESTINATION_CLOUD, "1").Press(IDOK); }),
              IDCANCEL);
    // The error text tells a refused script step from an ordinary cancel.
    EXPECT_FALSE(m_record.error.IsEmpty());
}

TEST_F(CBackupDlgTest, OkTestsTheChosenFolderOnlyForTheLocalDestination)
{
    const struct {
        const char* name;
        int destination;
        const char* folder; // below the case's folder; null: none chosen
        INT_PTR result;
        const char* message;
    } cases[] = {
        {"cloud, no folder", 1, nullptr, IDOK, nullptr},
        {"local, no folder", 0, nullptr, IDCANCEL, "Please specify a folder for the backup."},
        {"local, a folder that has gone", 0, "gone", IDCANCEL, "Backup folder cannot be accessed."},
        {"local, an existing folder", 0, "save", IDOK, nullptr},
    };
    QDir().mkpath(Q("save"));
    for (const auto& c : cases) {
        // A new dialog for each case keeps the folder and destination of one row out of the next.
        CBackupDlg dialog;
        // Without this the cloud radio button could not be set, and the first row would fail in
        // its script.
        dialog.m_nCloudAvailable = 1;
        dialog.m_nSource = 1;
        dialog.m_strChosenFolder = c.folder ? P(c.folder) : CString();
        const int radio = c.destination ? CBackupDlg::IDC_DESTINATION_CLOUD : CBackupDlg::IDC_DESTINATION_FOLDER;
        zumo::MessageBoxInterceptor boxes;
        // A refused OK leaves the dialog open with no steps left, so the run comes back as
        // IDCANCEL although nothing pressed Cancel.
        EXPECT_EQ(Run(dialog, [&](zumo::DialogScript& s) { s.Set(radio, "1").Press(IDOK); }), c.result) << c.name;
        ASSERT_EQ(boxes.Count(), c.message ? 1 : 0) << c.name;
        if (c.message) {
            EXPECT_EQ(boxes.Last().text, CString(c.message)) << c.name;
        }
        if (c.result == IDOK) {
            EXPECT_EQ(dialog.m_nDestination, c.destination) << c.name;
            EXPECT_EQ(dialog.m_nSource, 1) << c.name;
        }
    }
}

TEST_F(CBackupDlgTest, BrowseTakesTheChosenFolderAndCancelKeepsTheOldOne)
{
    QDir().mkpath(Q("old"));
    QDir().mkpath(Q("new"));
    zumo::CommonDialogInterceptor browser;
    // The answers are used in this order: the first browse is cancelled, the second returns the
    // new folder.
    browser.AnswerCancel();
    browser.AnswerPath(P("new"));
    CBackupDlg dialog;
    dialog.m_nCloudAvailable = 1;
    dialog.m_strChosenFolder = P("old");
    EXPECT_EQ(Run(dialog,
                  [](zumo::DialogScript& s) {
                      // The source is changed between the two browses, so the check of m_nSource
                      // shows that the second browse does not reset it.
                      s.Press(CBackupDlg::IDC_BROWSE).Set(CBackupDlg::IDC_SOURCE_REPOSITORY, "1");
                      s.Press(CBackupDlg::IDC_BROWSE).Press(IDOK);
                  }),
              IDOK);
    ASSERT_EQ(browser.Count(), 2);
    EXPECT_EQ(browser.Last().request.caption, CString("Destination folder for backup."));
    EXPECT_EQ(dialog.m_strChosenFolder, P("new"));
    EXPECT_EQ(dialog.m_nSource, 1); // the user's entries are kept over the browse

    // The browse button follows the destination choice.
    EXPECT_EQ(Run(dialog,
                  [](zumo::DialogScript& s) {
                      // Choosing the cloud disables the browse button, so the press after it is
                      // the step that fails.
                      s.Set(CBackupDlg::IDC_DESTINATION_CLOUD, "1").Press(CBackupDlg::IDC_BROWSE);
                  }),
              IDCANCEL);
    EXPECT_FALSE(m_record.error.IsEmpty());
    EXPECT_EQ(Run(dialog,
                  [](zumo::DialogScript& s) {
                      s.Set(CBackupDlg::IDC_DESTINATION_CLOUD, "1").Set(CBackupDlg::IDC_DESTINATION_FOLDER, "1");
                      s.Press(CBackupDlg::IDC_BROWSE).Press(IDOK);
                  }),
              IDOK);
}

} // namespace
