/*
 * Scripts type steps into CGridDlg and check what is kept: a step from 0 upwards is pulled into
 * the range 5 to 20, while a negative one is refused with a message box.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CGridDlg.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using zumo::DialogInterceptor;

namespace {

class GridDlgTest : public pagedlg_test::DialogTest {};

TEST_F(GridDlgTest, TheStepIsClampedAndTheChecksAreKept)
{
    struct Case {
        const char* typed;
        UINT kept;
    };
    for (const Case c : {Case{"3", 5}, Case{"0", 5}, Case{"5", 5}, Case{"12", 12}, Case{"20", 20}, Case{"40", 20}}) {
        SCOPED_TRACE(c.typed);
        CGridDlg dialog;
        dialog.m_nSnap = 1;
        DialogInterceptor dialogs;
        dialogs.Script(CGridDlg::IDD).Set(CGridDlg::kStep, c.typed).Set(CGridDlg::kShow, "1").Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_nStep, c.kept);
        // The field itself shows the clamped step too, not the number that was typed.
        EXPECT_EQ(dialogs.Last().values[CGridDlg::kStep], CString::Formatted("%u", c.kept));
        // The script never touches this check, so its preset value has to survive the run.
        EXPECT_EQ(dialog.m_nSnap, 1);
        EXPECT_EQ(dialog.m_nShow, 1);
    }
}

TEST_F(GridDlgTest, ANegativeStepIsRefusedAndTheDialogStaysOpen)
{
    CGridDlg dialog;
    DialogInterceptor dialogs;
    dialogs.Script(CGridDlg::IDD).Set(CGridDlg::kStep, "-3").Press(IDOK);
    zumo::MessageBoxInterceptor boxes;
    // The refused OK leaves the dialog open and the script has no further step, so the run ends as
    // IDCANCEL with the initial step of 10 untouched.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(boxes.Calls().size(), 1u);
    EXPECT_EQ(dialog.m_nStep, 10u);
}

} // namespace
