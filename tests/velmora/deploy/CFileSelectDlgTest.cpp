/*
 * Drives CFileSelectDlg with scripted button presses and prepared answers for the file dialog and
 * the archive dialog it opens. A choice that yields a file closes the dialog with IDOK and leaves
 * the path in m_strResult; a choice that yields nothing leaves it open for the next press.
 */
#include "velmora/deploy/CFileSelectDlg.h"
#include "velmora/deploy/CDorrikDlg.h"

#include "ArchiveTestSupport.h"

#include "platform/ui/CFileDialog.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"
#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

namespace {

using CFileSelectDlgTest = zumo::test::TempFolderFixture;

TEST_F(CFileSelectDlgTest, FileOfThePcIsTakenOnlyWhenItExists)
{
    Touch("R/doc.pdf");
    zumo::DialogInterceptor dialogs;
    zumo::CommonDialogInterceptor files;
    // The answers are used up in this order, one for each press of the PC button. The cancel and
    // the missing file keep the dialog open; the third answer names a file that exists and closes
    // it, so the script needs no final IDOK.
    files.AnswerCancel();
    files.AnswerPath(Q("R/missing.pdf"));
    files.AnswerPath(Q("R/doc.pdf"));
    dialogs.Script(IDD_FILE_SELECT)
        .Press(IDOK) // Enter without a chosen file gives nothing back
        .Press(IDC_FILE_SELECT_PC)
        .Press(IDC_FILE_SELECT_PC)
        .Press(IDC_FILE_SELECT_PC);
    CFileSelectDlg dialog;
    dialog.SetBrowseOptions(P("R"), "", "pdf", "");
    ASSERT_EQ(dialog.DoModal(), IDOK) << dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_strResult, P("R/doc.pdf"));
    ASSERT_EQ(files.Count(), 3);
    const zumo::CommonDialogRequest& request = files.Last().request;
    EXPECT_EQ(request.kind, zumo::CommonDialogKind::FileOpen);
    EXPECT_EQ(request.filter, "All Files (*)|*.*||") << "an empty filter offers every file";
    EXPECT_EQ(request.initialFolder, P("R"));
    EXPECT_EQ(request.defaultExtension, "pdf");
    EXPECT_EQ(request.flags, DWORD(OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT));
}

TEST_F(CFileSelectDlgTest, CancelledChoicesLeaveTheDialogOpen)
{
    zumo::DialogInterceptor dialogs;
    zumo::CommonDialogInterceptor files;
    files.AnswerCancel();
    dialogs.Script(IDD_FILE_SELECT).Press(IDC_FILE_SELECT_PC).Press(IDC_FILE_SELECT_ARCHIVE).Press(IDCANCEL);
    dialogs.Script(IDD_DORRIK).Press(IDCANCEL);
    CFileSelectDlg dialog;
    dialog.SetBrowseOptions(P("R"), "Executable Files (exe, bat)|*.exe;*.bat||", "", "");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The two dialogs counted are the selection itself and the archive dialog it opened; the file
    // dialog is counted apart, by its own interceptor.
    EXPECT_EQ(dialogs.Count(), 2);
    EXPECT_EQ(files.Last().request.filter, "Executable Files (exe, bat)|*.exe;*.bat||");
    EXPECT_TRUE(dialog.m_strResult.IsEmpty());
}

TEST_F(CFileSelectDlgTest, ArchiveEntryOfTheInitialFolder)
{
    ASSERT_TRUE(archive_test::MakeArchive(Q("src"), {"a.txt", "sub/b.txt"}, Q("R/set.zumoar")));
    zumo::DialogInterceptor dialogs;
    dialogs.Script(IDD_FILE_SELECT).Press(IDC_FILE_SELECT_ARCHIVE);
    // Row 1 is the second entry, sub/b.txt.
    dialogs.Script(IDD_DORRIK).Select(IDC_DORRIK_ENTRIES, 1).Press(IDOK);
    CFileSelectDlg dialog;
    dialog.SetBrowseOptions(P("R"), "", "", "");
    ASSERT_EQ(dialog.DoModal(), IDOK) << dialogs.Last().error.toStdString();
    // A file inside an archive is named by the archive's path, a question mark and the entry's
    // path, which comes back with a backslash although it was packed with a slash.
    EXPECT_EQ(dialog.m_strResult, P("R") + "\\set.zumoar?sub\\b.txt");
}

} // namespace
