// The new-project chooser and the wait window: the road chosen and the texts shown.
#include "velmora/app/CVelmoraSelectDlg.h"
#include "velmora/app/CWaitModlessDlg.h"

#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

namespace {

// Checks two dialogs on their own, without an application object: the chooser run with scripted
// input and read back through its flags, and the wait window read through its text members and one
// control.
TEST(ProjectDialogsTest, TheChooserSetsExactlyTheFlagOfTheChosenRoad)
{
    struct Case {
        int radio; // 0: the preselected one left as it is
        bool wizard, empty, tmpl;
    };
    const Case cases[] = {
        {0, true, false, false},
        {CVelmoraSelectDlg::kEmpty, false, true, false},
        {CVelmoraSelectDlg::kTemplate, false, false, true},
        {CVelmoraSelectDlg::kWizard, true, false, false},
    };
    for (const Case& c : cases) {
        zumo::DialogInterceptor dialogs;
        zumo::DialogScript& script = dialogs.Script(CVelmoraSelectDlg::IDD);
        if (c.radio)
            script.Set(c.radio, "1");
        script.Press(IDOK);
        CVelmoraSelectDlg dialog;
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.radio;
        EXPECT_EQ(dialog.m_bWizard, c.wizard) << c.radio;
        EXPECT_EQ(dialog.m_bEmpty, c.empty) << c.radio;
        EXPECT_EQ(dialog.m_bTemplate, c.tmpl) << c.radio;
    }
}

TEST(ProjectDialogsTest, TheWaitWindowShowsTheCompileOrCopyTextsOfTheLanguage)
{
    // A new wait window starts with the compile texts; SetCopyTexts replaces them in the same
    // language.
    CWaitModlessDlg english(CString(u"ENGLISH"));
    EXPECT_EQ(english.m_strText1, "The compiler has been started ");
    english.SetCopyTexts();
    EXPECT_EQ(english.m_strText1, "Resource files are being copied.");
    EXPECT_EQ(english.m_strText2, "The process can take a few seconds.");
    EXPECT_EQ(english.m_strText3, "Please be patient!");

    CWaitModlessDlg german(CString(u"GERMAN"));
    // The copy texts are set before Show, so the control read below proves that the window
    // displays the members as they stand when it opens.
    german.SetCopyTexts();
    EXPECT_EQ(german.m_strText1, "Die Resource Dateien werden kopiert.");
    EXPECT_EQ(german.m_strText3, "Bitte haben Sie einen Augenblick Geduld !");
    ASSERT_TRUE(german.Show());
    CString shown;
    german.GetDlgItem(CWaitModlessDlg::kFirst)->GetWindowText(shown);
    EXPECT_EQ(shown, "Die Resource Dateien werden kopiert.");
    // The window is modeless and stays open after Show, so the case closes it itself.
    german.DestroyWindow();
}

} // namespace
