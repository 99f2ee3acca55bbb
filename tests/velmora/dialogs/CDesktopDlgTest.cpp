/*
 * Scripted runs of CDesktopDlg, and one window created directly, show that the check governs the
 * colour button and that ENABLE and BGCOLOR of a record reach the dialog's fields.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CDesktopDlg.h"

#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using zumo::DialogInterceptor;

namespace {

class DesktopDlgTest : public pagedlg_test::DialogTest {};

TEST_F(DesktopDlgTest, ARecordWithoutKeysShowsLightGreyWithTheColourButtonDisabled)
{
    CDesktopDlg dialog;
    dialog.LoadFromRecord(CString());
    DialogInterceptor dialogs;
    // The colour button cannot be used before the check is on.
    dialogs.Script(CDesktopDlg::IDD).Set(CDesktopDlg::kColor, "#000080");
    // Scripts are used up in order, one per DoModal, so this one drives the second run. The check
    // has to come first here, because it enables the button that the next step uses.
    dialogs.Script(CDesktopDlg::IDD).Set(CDesktopDlg::kEnable, "1").Set(CDesktopDlg::kColor, "#000080").Press(IDOK);
    // The refused colour step ends the first run as IDCANCEL and leaves its reason in the error
    // text.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialogs.Last().values[CDesktopDlg::kColor], CString("#E0E0E0"));
    EXPECT_NE(dialogs.Last().error.Find(CString("disabled")), -1) << dialogs.Last().error.toStdString();

    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nEnable, 1);
    EXPECT_EQ(dialog.m_crColor, RGB(0, 0, 128));
}

TEST_F(DesktopDlgTest, TheRecordIsRead)
{
    CDesktopDlg dialog;
    dialog.LoadFromRecord(CString(u"ENABLE=1\u00B6BGCOLOR=(1,2,3)\u00B6"));
    EXPECT_EQ(dialog.m_nEnable, 1);
    EXPECT_EQ(dialog.m_crColor, RGB(1, 2, 3));
    ASSERT_TRUE(dialog.Create(CDesktopDlg::IDD));
    EXPECT_TRUE(dialog.GetDlgItem(CDesktopDlg::kColor)->IsWindowEnabled());
    dialog.DestroyWindow();
}

} // namespace
