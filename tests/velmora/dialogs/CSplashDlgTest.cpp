/*
 * Checks how the splash screen settings travel from a record through the dialog and back into a
 * record. Most tests load or type values, press OK through a script and compare the saved text, so
 * they cover defaults, key order, the picture check and the limits on the display time together.
 * Another creates the window without a modal loop to read which controls are enabled. The last
 * nests the picture chooser inside the dialog and answers its file dialog from a queue.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CSplashDlg.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CSplashDlg;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

class SplashDlgTest : public pagedlg_test::DialogTest {};

TEST_F(SplashDlgTest, OkChecksThePictureAndClampsTheDisplayTime)
{
    Touch("splash.png");
    struct Case {
        const char* what;
        bool enable;
        CString file;
        bool autoClose;
        int duration;
        CString message; // a part of the refusal's text; empty: accepted
        int stored;
    };
    // With auto-close on, the time is brought into 3 to 15: 0 and 2 become 3, 20 becomes 15.
    // Without it, 20 is kept. In the last row the splash screen is off, so the empty file name is
    // accepted, yet the time 0 is still raised to 3.
    const Case cases[] = {
        {"0 with auto-close", true, P("splash.png"), true, 0, "", 3},
        {"2 with auto-close", true, P("splash.png"), true, 2, "", 3},
        {"20 with auto-close", true, P("splash.png"), true, 20, "", 15},
        {"20 without auto-close", true, P("splash.png"), false, 20, "", 20},
        {"no picture", true, "", false, 5, "Please enter a graphic file:", 0},
        {"missing picture", true, P("gone.png"), false, 5, P("gone.png"), 0},
        {"off with an empty file", false, "", true, 0, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString record;
        AddRecordBool(record, "ENABLE", c.enable);
        AddRecordString(record, "BGIMAGEFILE", c.file);
        AddRecordBool(record, "AUTOCLOSE", c.autoClose);
        AddRecordInt(record, "DURATION", c.duration);
        D dialog;
        dialog.m_pMessages = &m_state->m_messages;
        dialog.LoadFromRecord(record);
        // Local to the loop body, so Last() and Calls() below speak of this case alone.
        DialogInterceptor dialogs;
        dialogs.Script(D::IDD).Press(IDOK);
        MessageBoxInterceptor boxes;
        const INT_PTR result = dialog.DoModal();
        if (!c.message.IsEmpty()) {
            EXPECT_EQ(result, IDCANCEL);
            ASSERT_EQ(boxes.Calls().size(), 1u);
            // Find gives -1 when the part is absent. For the missing picture the expected part is
            // the path itself, so the refusal has to name the file.
            EXPECT_NE(boxes.Calls()[0].text.Find(c.message), -1) << boxes.Calls()[0].text.toStdString();
            continue;
        }
        ASSERT_EQ(result, IDOK) << dialogs.Last().error.toStdString();
        EXPECT_TRUE(boxes.Calls().empty());
        CString saved;
        dialog.SaveToRecord(saved);
        // The expected output is the input record with only the time replaced, which also proves
        // that the other three values and the key order come through unchanged.
        SetRecordString(record, "DURATION", CString::Formatted("%d", c.stored));
        EXPECT_EQ(saved, record);
        // The corrected time is put back into the field as well, not just into the record.
        EXPECT_EQ(dialogs.Last().values[D::kDuration], CString::Formatted("%d", c.stored));
    }
}

TEST_F(SplashDlgTest, TypedEntriesAreRead)
{
    Touch("splash.png");
    D dialog;
    dialog.m_pMessages = &m_state->m_messages;
    DialogInterceptor dialogs;
    dialogs.Script(D::IDD)
        .Set(D::kEnable, "1")
        .Set(D::kImageFile, P("splash.png"))
        .Set(D::kAutoClose, "1")
        .Set(D::kDuration, "40")
        .Press(IDOK);
    // The typed 40 is above the limit and auto-close is on, so 15 is saved.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(record, CString(u"ENABLE=1\u00B6BGIMAGEFILE=") + P("splash.png") +
                          CString(u"\u00B6AUTOCLOSE=1\u00B6DURATION=15\u00B6"));
}

TEST_F(SplashDlgTest, ARecordWithoutKeysGivesTheDefaultsInOrder)
{
    D dialog;
    dialog.LoadFromRecord(CString());
    DialogInterceptor dialogs;
    dialogs.Script(D::IDD).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString record;
    dialog.SaveToRecord(record);
    // The default time of 5 is written even though auto-close is off, and the last value ends with
    // the separator too.
    EXPECT_EQ(record, CString(u"ENABLE=0\u00B6BGIMAGEFILE=\u00B6AUTOCLOSE=0\u00B6DURATION=5\u00B6"));
}

TEST_F(SplashDlgTest, ThePictureAndTheTimeFollowTheirChecks)
{
    const std::vector<int> ids = {D::kImageFile, D::kImageButton, D::kAutoClose, D::kDuration};
    struct Case {
        const char16_t* record;
        std::map<int, bool> enabled;
    };
    // The time field needs both checks. AUTOCLOSE=1 without ENABLE=1 leaves all four controls
    // disabled, as the last row shows.
    const Case cases[] = {
        {u"", {{D::kImageFile, false}, {D::kImageButton, false}, {D::kAutoClose, false}, {D::kDuration, false}}},
        {u"ENABLE=1\u00B6",
         {{D::kImageFile, true}, {D::kImageButton, true}, {D::kAutoClose, true}, {D::kDuration, false}}},
        {u"ENABLE=1\u00B6AUTOCLOSE=1\u00B6",
         {{D::kImageFile, true}, {D::kImageButton, true}, {D::kAutoClose, true}, {D::kDuration, true}}},
        {u"AUTOCLOSE=1\u00B6",
         {{D::kImageFile, false}, {D::kImageButton, false}, {D::kAutoClose, false}, {D::kDuration, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.record).toStdString());
        D dialog;
        dialog.LoadFromRecord(CString(c.record));
        // Created modeless so that the controls can be queried while the window exists;
        // DestroyWindow then ends it before the next case.
        ASSERT_TRUE(dialog.Create(D::IDD));
        EXPECT_EQ(pagedlg_test::EnabledStates(dialog, ids), c.enabled);
        dialog.DestroyWindow();
    }
    D dialog;
    dialog.LoadFromRecord(CString(u"ENABLE=1\u00B6"));
    ASSERT_TRUE(dialog.Create(D::IDD));
    CString error;
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kAutoClose), "1", &error));
    EXPECT_TRUE(dialog.GetDlgItem(D::kDuration)->IsWindowEnabled());
    // Clearing the outer check has to disable the time field too, although auto-close was set just
    // before.
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kEnable), "0", &error));
    EXPECT_FALSE(dialog.GetDlgItem(D::kDuration)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(D::kAutoClose)->IsWindowEnabled());
    dialog.DestroyWindow();
}

TEST_F(SplashDlgTest, TheBrowserTakesOnlyAPictureInsideTheLimits)
{
    Write("big.png", zumo::test::Encoded(zumo::test::Canvas(640, 480), "PNG"));
    Write("fits.png", zumo::test::Encoded(zumo::test::Canvas(300, 300), "PNG"));
    zumo::CommonDialogInterceptor files;
    // Answers are used in the order queued: the first browse gets the 640 x 480 picture, the
    // second the 300 x 300 one.
    files.AnswerPath(P("big.png"));
    files.AnswerPath(P("fits.png"));
    DialogInterceptor dialogs;
    // The chooser opens from inside the other dialog, so its script must be ready beforehand. Its
    // first OK must not close it, or the second browse would never be reached.
    dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK).Press(CImageOpen::kBrowse).Press(IDOK);
    // The enable check comes first because the picture button is disabled without it.
    dialogs.Script(D::IDD).Set(D::kEnable, "1").Press(D::kImageButton).Press(IDOK);
    MessageBoxInterceptor boxes;
    D dialog;
    dialog.m_pMessages = &m_state->m_messages;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Only the large picture is refused.
    ASSERT_FALSE(boxes.Calls().empty());
    // The number of boxes is left open, but each must give the size of the large picture, so a
    // refusal of the small one would fail here.
    for (const auto& box : boxes.Calls())
        EXPECT_NE(box.text.Find(CString("640 x 480")), -1) << box.text.toStdString();
    EXPECT_EQ(dialog.m_strImageFile, P("fits.png"));
}

} // namespace
