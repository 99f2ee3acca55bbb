/*
 * Checks the rules of the button style page, first through its static functions with no dialog
 * open, then through a style-only sheet driven by scripted input. A script has to be registered
 * before DoModal, because its steps do the typing and pressing while the call runs. Results come
 * back from the sheet's members or from the recorded dialog calls.
 */
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CImageOpen.h"

#include "AuthoringDialogFixture.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

TEST(ButPageStyleRulesTest, ImageFileDisplayShowsTheEndOfLongPaths)
{
    const CString path("/home/author/projects/Demo/ROOT/RESOURCE/buttn.png"); // 50 characters
    ASSERT_EQ(path.GetLength(), 50);
    // Right(35) drops the first 15 of the 50 characters, so the text shown starts with
    // ".....ojects/Demo" and keeps the file name.
    EXPECT_EQ(CButPage_Style::ImageFileDisplay(path), CString(".....") + path.Right(35));
    // The dots are put in front even when nothing is cut off; only an empty path shows "-"
    // instead.
    EXPECT_EQ(CButPage_Style::ImageFileDisplay(CString("a.png")), CString(".....a.png"));
    EXPECT_EQ(CButPage_Style::ImageFileDisplay(CString()), CString("-"));
}

TEST(ButPageStyleRulesTest, ButtonTypeDecidesTheFramesThatMayBeChosen)
{
    struct Case {
        int type;
        int frameBefore;
        int frameAfter;
        const char* radios; // NULL, FRAME3D, FRAMECOLOR, FRAMEFOCUS enabled
        bool frameColor;
    };
    const Case cases[] = {
        {BT_WINDOWS, FT_FRAMECOLOR, FT_FRAMECOLOR, "0000", false},
        {BT_BITMAP, FT_NULL, FT_NULL, "0000", false},
        {BT_COLOR, FT_NULL, FT_FRAME3D, "0111", false},
        {BT_HALFTRANSPARENT, FT_FRAMEFOCUS, FT_FRAMEFOCUS, "0111", true},
        {BT_HYPERTEXT, FT_FRAMECOLOR, FT_NULL, "0000", false},
        {BT_IMAGE, FT_NULL, FT_NULL, "1111", false},
        {BT_TRANSPARENT, FT_FRAMECOLOR, FT_FRAMECOLOR, "1111", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // FrameControlsFor may change this variable. BT_COLOR offers no NULL frame, so FT_NULL
        // becomes FT_FRAME3D, while BT_WINDOWS keeps FT_FRAMECOLOR although its radios are all
        // off.
        int frame = c.frameBefore;
        const CButPage_Style::FrameControls controls = CButPage_Style::FrameControlsFor(c.type, frame);
        CString radios;
        for (bool on : controls.radios)
            radios += on ? "1" : "0";
        EXPECT_EQ(frame, c.frameAfter);
        EXPECT_EQ(radios, CString(c.radios));
        EXPECT_EQ(controls.frameColor, c.frameColor);
    }
}

class ButPageStyleTest : public AuthoringDialogFixture {};

TEST_F(ButPageStyleTest, ChoosingColorOnThePageLiftsAMissingFrame)
{
    CButtonPropertySheet sheet(CString("Button"));
    sheet.m_bStyleOnly = 1;
    sheet.m_nFrameType = FT_NULL;
    m_dialogs.Script(CButPage_Style::IDD).Set(CButPage_Style::kTypeIds[BT_COLOR], "1").Press(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(sheet.m_nButtonType, BT_COLOR);
    EXPECT_EQ(sheet.m_nFrameType, FT_FRAME3D);
}

TEST_F(ButPageStyleTest, ImageBrowserBoundsFollowTheType)
{
    for (const auto& [type, height] : {std::pair{BT_BITMAP, 1201}, std::pair{BT_IMAGE, 400}}) {
        CButtonPropertySheet sheet(CString("Button"));
        sheet.m_bStyleOnly = 1;
        sheet.m_nButtonType = type;
        m_dialogs.Script(CButPage_Style::IDD).Press(CButPage_Style::kChooseImage).Press(IDCANCEL);
        m_dialogs.Script(CImageOpen::IDD).Press(IDCANCEL);
        sheet.DoModal();
        ASSERT_GE(m_dialogs.Count(), 2);
        // The browser opens inside the sheet and closes first, so its record is the last but one.
        // Counting from the end also skips the records of the previous type.
        const zumo::DialogRecord& browser = m_dialogs.Calls()[m_dialogs.Calls().size() - 2];
        EXPECT_EQ(browser.dialogId, CImageOpen::IDD);
        EXPECT_NE(browser.values.at(CImageOpen::kMaximumText).Find(CString::Formatted("%d", height)), -1)
            << browser.values.at(CImageOpen::kMaximumText).toStdString();
    }
}

} // namespace
