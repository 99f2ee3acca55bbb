/*
 * Runs CFilesCopyDlg on real folders and checks its return value, WasCopied and the one message
 * box it shows. SetCopyJob has to come before DoModal, because the copy runs inside the modal loop
 * without a button being pressed.
 */
#include "velmora/deploy/CFilesCopyDlg.h"

#include "ArchiveTestSupport.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using CFilesCopyDlgTest = archive_test::EnglishFolderFixture;

TEST_F(CFilesCopyDlgTest, CopiesOnItsFirstPaintAndTellsTheOutcome)
{
    Touch("R/a.txt");
    Touch("R/sub/b.txt");
    QDir().mkpath(Q("R/e"));
    zumo::MessageBoxInterceptor boxes;
    CFilesCopyDlg dialog;
    dialog.SetCopyJob(P("R"), TRUE, "*.*", P("D"));
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.WasCopied());
    EXPECT_EQ(Entries("D"), (QStringList{"a.txt", "e", "sub"}));
    ASSERT_EQ(boxes.Count(), 1);
    // The count is of files only: the empty folder "e" is copied too but does not make it 3.
    EXPECT_EQ(boxes.Last().text, " 2 of files were copied successfully.");
    EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OK);
}

TEST_F(CFilesCopyDlgTest, EmptySourceIsAFailureInEitherLanguage)
{
    QDir().mkpath(Q("R"));
    for (const auto& [language, text] :
         {std::pair{LANG_ENGLISH, "ERROR \n\n Not all files could be copied."},
          std::pair{LANG_GERMAN, "FEHLER \n\n Es konnten nicht alle Dateien kopiert werden"}}) {
        // The language is set before the dialog is created, and both rounds must fail alike,
        // differing only in the text.
        zumo::SetResourceLanguage(language);
        zumo::MessageBoxInterceptor boxes;
        CFilesCopyDlg dialog;
        dialog.SetCopyJob(P("R"), TRUE, "*.*", P("D"));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_FALSE(dialog.WasCopied());
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, text);
    }
}

} // namespace
