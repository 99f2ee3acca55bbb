/*
 * Checks a notice dialog whose OK button stays disabled until its check box is ticked, and the
 * counter in the profile that finally ticks it for good. Opening the dialog adds 1, ticking the
 * box adds another 1 and opening the manual adds 1000; at 1008 the count stops and the box opens
 * ticked. Each test scripts the steps first, then runs a new dialog through Show(), and reads the
 * result from the script record and from the stored count. As the count outlives the dialog, the
 * order of the showings within a test matters.
 */
#include "velmora/dialogs/CWebProjectMsg1_Dlg.h"

#include "AuthoringDialogFixture.h"

#include "platform/core/LaunchRecorder.h"
#include "support/DialogGeometry.h"

#include <gtest/gtest.h>

namespace {

using zumo::launch::ScopedLaunchRecorder;
using zumo::test::AuthoringDialogFixture;

class CWebProjectMsg1_DlgTest : public AuthoringDialogFixture {
protected:
    // Opens the dialog with the script's steps; its result.
    INT_PTR Show()
    {
        // A new dialog for each showing, so only the count in the profile carries over from one to
        // the next.
        CWebProjectMsg1_Dlg dialog;
        return dialog.DoModal();
    }
    static int Count() { return CWebProjectMsg1_Dlg::ReadWebMsgCount(); }

    // Records the launch of the manual instead of opening it, for as long as the test lives.
    ScopedLaunchRecorder m_launches;
};

TEST_F(CWebProjectMsg1_DlgTest, OkIsEnabledOnlyByTickingTheCheck)
{
    // Fresh profile: unticked, OK disabled, so pressing it is refused.
    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(IDOK);
    EXPECT_EQ(Show(), IDCANCEL);
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty());
    EXPECT_EQ(m_dialogs.Last().values.at(CWebProjectMsg1_Dlg::kConfirm), CString("0"));
    EXPECT_EQ(m_dialogs.Last().caption, CString("Platform-independent Web Menu"));
    EXPECT_EQ(Count(), 1);

    // Ticking enables OK; the opening and the click each count.
    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Set(CWebProjectMsg1_Dlg::kConfirm, "1").Press(IDOK);
    EXPECT_EQ(Show(), IDOK);
    // 1 from the showing before, 1 for this opening and 1 for the tick make 3.
    EXPECT_EQ(Count(), 3);

    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(IDCANCEL);
    EXPECT_EQ(Show(), IDCANCEL);
    EXPECT_TRUE(m_dialogs.Last().error.IsEmpty());
}

TEST_F(CWebProjectMsg1_DlgTest, ReadingTheManualCountsAThousandButDoesNotEnableOk)
{
    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(CWebProjectMsg1_Dlg::kReadManual).Press(IDOK);
    EXPECT_EQ(Show(), IDCANCEL);
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty()) << "OK stays disabled";
    // 1 for the opening and 1000 for the manual. The large step brings a reader of the manual
    // close to 1008 without reaching it.
    EXPECT_EQ(Count(), 1001);
    ASSERT_EQ(m_launches.Records().size(), 1u);
    EXPECT_GE(m_launches.Records()[0].parameters.Find("guide-webvelmora.htm"), 0);

    // From here each showing adds 1 until the count reaches 1008; that showing and every later one
    // opens ticked.
    for (int count = 1002; count <= 1008; ++count) {
        m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(IDCANCEL);
        Show();
        // The last pass raises the count from 1007 to 1008 and still finds the box unticked; the
        // showing after the loop is the first to open ticked.
        EXPECT_EQ(m_dialogs.Last().values.at(CWebProjectMsg1_Dlg::kConfirm), CString("0")) << count;
        EXPECT_EQ(Count(), count);
    }
    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Press(IDOK);
    EXPECT_EQ(Show(), IDOK);
    EXPECT_EQ(m_dialogs.Last().values.at(CWebProjectMsg1_Dlg::kConfirm), CString("1"));
    EXPECT_EQ(Count(), 1008);
}

TEST_F(CWebProjectMsg1_DlgTest, AtTheTickedCountTheCheckCannotBeCleared)
{
    // Writing the count directly saves the showings needed to reach it. From here the attempt to
    // clear the box has no effect, OK works at once, and the count does not grow any further.
    WriteProfileIntW("Settings", "WebMsg", 1008);
    m_dialogs.Script(CWebProjectMsg1_Dlg::IDD).Set(CWebProjectMsg1_Dlg::kConfirm, "0").Press(IDOK);
    EXPECT_EQ(Show(), IDOK);
    EXPECT_EQ(m_dialogs.Last().values.at(CWebProjectMsg1_Dlg::kConfirm), CString("1"));
    EXPECT_EQ(Count(), 1008);
}

TEST_F(CWebProjectMsg1_DlgTest, ShowsEveryControlUnclippedInBothLanguages)
{
    const zumo::test::DialogShot shot{"web-notice", CWebProjectMsg1_Dlg::IDD,
                                      [] { return std::make_unique<CWebProjectMsg1_Dlg>(); },
                                      "Platform-independent Web Menu", "Plattformunabhängiges Web-Menu"};
    for (const WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        // Set before the dialog is built, so that its texts are taken in the language whose
        // caption is expected.
        zumo::SetResourceLanguage(language);
        zumo::test::ExpectShot(shot, language, language == LANG_GERMAN ? "de" : "en");
    }
}

} // namespace
