/*
 * Checks which uses the image drop dialog offers for a picture and what it reports after OK.
 * SetDropInfo comes first, since it hands over the page size and the picture path that the choices
 * are judged by. The enabling rule is tested directly with bare sizes; the modal tests queue a
 * script of control settings, run DoModal and then read the flags.
 */
#include "velmora/dialogs/CImageUsingDlg.h"

#include "AuthoringDialogFixture.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

TEST(CImageUsingDlgChoices, EachChoiceFitsItsSizes)
{
    struct Case {
        int width, height;
        bool enabled[5];
    };
    // Choice 0 starts at 32 pixels: 32x32 passes, 31x100 fails by one pixel of width. 5000x4000 is
    // narrower than the accepted 5787x3600, so its height rules it out. Choice 3 takes 20x20 up to
    // the page's 620x450 and fails at 19 or 621 wide; choice 4 needs exactly 620x450.
    const Case cases[] = {
        {32, 32, {true, true, true, true, false}},      {31, 100, {false, true, true, true, false}},
        {5787, 3600, {true, true, true, false, false}}, {5000, 4000, {false, true, true, false, false}},
        {20, 20, {false, true, true, true, false}},     {620, 450, {true, true, true, true, true}},
        {621, 450, {true, true, true, false, false}},   {19, 450, {false, true, true, false, false}},
    };
    CImageUsingDlg dialog;
    dialog.SetDropInfo(620, 450, "x.png");
    for (const Case& c : cases)
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(dialog.IsChoiceEnabled(i, c.width, c.height), c.enabled[i])
                << c.width << "x" << c.height << " choice " << i;
}

class CImageUsingDlgTest : public AuthoringDialogFixture {};

TEST_F(CImageUsingDlgTest, ALargePicturePreselectsTheHtmlViewerAndOkSetsOneFlag)
{
    const CString picture = Picture("drop/huge.png", 5000, 4000);
    m_dialogs.Script(CImageUsingDlg::IDD).Press(IDOK);
    CImageUsingDlg dialog;
    dialog.SetDropInfo(620, 450, picture);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().caption, CString("Image useage"));
    EXPECT_EQ(m_dialogs.Last().values.at(1052), CString("1"));
    // Comparing the five flags together also proves that the other four stay false.
    EXPECT_EQ(std::vector<bool>({dialog.m_bImageViewer, dialog.m_bHtmlViewer, dialog.m_bRegisteredApp,
                                 dialog.m_bImageObject, dialog.m_bBackground}),
              std::vector<bool>({false, true, false, false, false}));
}

TEST_F(CImageUsingDlgTest, APictureOfThePageSizeMayBecomeTheBackground)
{
    const CString picture = Picture("drop/page.png", 620, 450);
    m_dialogs.Script(CImageUsingDlg::IDD).Set(1024, "1").Press(IDOK);
    CImageUsingDlg dialog;
    dialog.SetDropInfo(620, 450, picture);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bBackground);
    EXPECT_FALSE(dialog.m_bImageViewer);
}

TEST_F(CImageUsingDlgTest, WithoutAPathNothingCanBeChosenAndAnUnreadablePictureAllowsAll)
{
    // Without a path the control is disabled, so this step is refused and the run ends in
    // IDCANCEL.
    m_dialogs.Script(CImageUsingDlg::IDD).Set(1052, "1");
    CImageUsingDlg none;
    none.SetDropInfo(620, 450, CString());
    EXPECT_EQ(none.DoModal(), IDCANCEL);
    EXPECT_NE(m_dialogs.Last().error.Find(CString("disabled")), -1) << m_dialogs.Last().error.toStdString();

    // With no readable size there is nothing to rule a choice out, so even the background is open.
    m_dialogs.Script(CImageUsingDlg::IDD).Set(1024, "1").Press(IDOK);
    CImageUsingDlg unreadable;
    unreadable.SetDropInfo(620, 450, CString(zumo::test::DataPath("pictures/not-a-picture.png")));
    ASSERT_EQ(unreadable.DoModal(), IDOK);
    EXPECT_TRUE(unreadable.m_bBackground);
}

} // namespace
