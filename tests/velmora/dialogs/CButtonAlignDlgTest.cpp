/*
 * Runs the button alignment dialog with scripted entries and compares the members it keeps with
 * the texts it shows. A fresh dialog and interceptor per case keep values and records of one case
 * out of the next. The second test presses OK without typing, which pins the values a new dialog
 * starts with.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CButtonAlignDlg.h"

#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CButtonAlignDlg;
using zumo::DialogInterceptor;

namespace {

class ButtonAlignDlgTest : public pagedlg_test::DialogTest {};

// Each entry is clamped into its range on OK and the dialog shows the kept value; a button is never
// laid out smaller than 10 pixels.
TEST_F(ButtonAlignDlgTest, OkClampsEveryEntryIntoItsRange)
{
    struct Case {
        int id;
        const char* typed;
        // A pointer to member lets one loop check whichever field belongs to the control.
        int D::*member;
        int kept;
    };
    // The rows go past a limit or sit exactly on it: 1000 stays 1000 but 1200 drops to it, and 9
    // rises to 10. A distance may be 0, a width or height may not.
    const Case cases[] = {
        {D::kX, "1200", &D::m_nX, 1000},
        {D::kX, "-5", &D::m_nX, 0},
        {D::kY, "1000", &D::m_nY, 1000},
        {D::kWidth, "600", &D::m_nWidth, 500},
        {D::kWidth, "0", &D::m_nWidth, 10},
        {D::kHeight, "0", &D::m_nHeight, 10},
        {D::kHeight, "9", &D::m_nHeight, 10},
        {D::kHorizontalDistance, "250", &D::m_nHorizontalDistance, 200},
        {D::kVerticalDistance, "-1", &D::m_nVerticalDistance, 0},
        {D::kVerticalDistance, "0", &D::m_nVerticalDistance, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " " + c.typed);
        D dialog;
        DialogInterceptor dialogs;
        dialogs.Script(D::IDD).Set(c.id, c.typed).Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.*c.member, c.kept);
        // The control must show the corrected number too, so typing "600" as width leaves "500" in
        // the field.
        EXPECT_EQ(dialogs.Last().values[c.id], CString::Formatted("%d", c.kept));
    }
}

TEST_F(ButtonAlignDlgTest, ThePresetsAreShownAndKept)
{
    D dialog;
    DialogInterceptor dialogs;
    dialogs.Script(D::IDD).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const std::map<int, CString> shown = {{D::kX, "10"},
                                          {D::kY, "10"},
                                          {D::kWidth, "120"},
                                          {D::kHeight, "30"},
                                          {D::kHorizontalDistance, "10"},
                                          {D::kVerticalDistance, "10"}};
    for (const auto& [id, text] : shown)
        EXPECT_EQ(dialogs.Last().values[id], text) << id;
}

} // namespace
