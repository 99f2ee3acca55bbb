/*
 * Shows a folder path in the dialog, presses its two buttons and checks that the path reaches the
 * file manager and the clipboard unshortened.
 */
#include "velmora/deploy/CCDRecDlg.h"

#include "platform/core/LaunchRecorder.h"
#include "platform/ui/DialogScript.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(CCDRecDlg, ShowsTheFolderOpensItAndCopiesItWhole)
{
    const CString folder("/home/author/Vandora-Projects/A project with a rather long name/ROOT");
    // Known other text, so that the later match can only come from the button.
    QGuiApplication::clipboard()->setText("something else");
    zumo::launch::ScopedLaunchRecorder launches;
    zumo::DialogInterceptor dialogs;
    // Neither button closes the dialog, so one script can press both before OK.
    dialogs.Script(CCDRecDlg::IDD).Press(CCDRecDlg::IDC_EXPLORER).Press(CCDRecDlg::IDC_CLIPBOARD).Press(IDOK);
    CCDRecDlg dialog;
    dialog.m_strFolder = folder;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialogs.Last().values[CCDRecDlg::IDC_FOLDER], folder);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), folder.toQString());
    ASSERT_EQ(launches.Records().size(), 1u);
    EXPECT_EQ(launches.Records()[0].verb, CString("explore"));
    EXPECT_EQ(launches.Records()[0].file, folder);
}

} // namespace
