/*
 * The tests check how CImageObjDlg keeps a picture's rectangle on the page. The fit methods are
 * called on dialogs without a window: Prepare fills in page, position, sizes and ratio, and the
 * method then updates those fields and m_rcResult. The scripted tests go the whole way from a
 * loaded record through the controls to the saved one, with picture files on disk. Where the image
 * browser opens inside the dialog, it follows its own script and the queued file answers.
 */
#include "velmora/dialogs/CImageObjDlg.h"
#include "velmora/dialogs/CImageOpen.h"

#include "AuthoringDialogFixture.h"

#include "foundation/Record.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

// "KEY=value¶..." of the pairs.
CString RecordOf(std::initializer_list<std::pair<const char*, CString>> entries)
{
    // Entries are appended in the order given, and the tests compare whole records, so the order
    // of the pairs matters.
    CString record;
    for (const auto& [key, value] : entries)
        AddRecordString(record, CString(key), value);
    return record;
}

// One fitting case: the dialog's state before the call, then the position and rectangle expected
// after it. Tests that check by hand leave the expected part at zero.
struct Fit {
    int pageWidth, pageHeight;
    int x, y, width, height;
    int imageWidth, imageHeight;
    bool frame;
    // Expected after the fit.
    int fitX, fitY;
    CRect result;
};

void Prepare(CImageObjDlg& dialog, const Fit& c)
{
    dialog.m_nPageWidth = c.pageWidth;
    dialog.m_nPageHeight = c.pageHeight;
    dialog.m_nX = c.x;
    dialog.m_nY = c.y;
    dialog.m_nWidth = c.width;
    dialog.m_nHeight = c.height;
    dialog.m_nImageWidth = c.imageWidth;
    dialog.m_nImageHeight = c.imageHeight;
    // The ratio is width divided by height, computed as double so that 100 x 150 would not become
    // 0. A picture without a height gets 1.0, which avoids a division by zero.
    dialog.m_dRatio = c.imageHeight > 0 ? double(c.imageWidth) / c.imageHeight : 1.0;
    dialog.m_bFrame = c.frame;
    dialog.m_strPicturePath = "picture.png";
}

// BrowseFit starts from the picture's own size and keeps 2 pixels free at the right and bottom. At
// (10,10) on a 620 x 450 page, 800 x 400 is limited to the width 620 - 10 - 2 = 608 and so to the
// height 304; 400 x 800 is limited to the height 438 and so to the width 219. A frame adds 2 to
// both sizes, giving 102 x 52, and negative positions become 0.
TEST(CImageObjDlgFit, BrowseFitShrinksThePictureOntoThePageKeepingItsRatio)
{
    const Fit cases[] = {
        {620, 450, 10, 10, 0, 0, 800, 400, false, 10, 10, {10, 10, 618, 314}},
        {620, 450, 10, 10, 0, 0, 400, 800, false, 10, 10, {10, 10, 229, 448}},
        {2000, 2000, 0, 0, 0, 0, 100, 50, true, 0, 0, {0, 0, 102, 52}},
        {620, 450, -5, -7, 0, 0, 100, 50, false, 0, 0, {0, 0, 100, 50}},
        // x 615 moves to 600; the 100 pixels then shrink to 18 (620 - 600 - 2), height 18 / 2 = 9.
        {620, 450, 615, 10, 0, 0, 100, 50, false, 600, 10, {600, 10, 618, 19}},
    };
    for (const Fit& c : cases) {
        CImageObjDlg dialog;
        Prepare(dialog, c);
        dialog.BrowseFit();
        EXPECT_EQ(dialog.m_nX, c.fitX);
        EXPECT_EQ(dialog.m_nY, c.fitY);
        EXPECT_EQ(dialog.m_rcResult, c.result) << c.imageWidth << "x" << c.imageHeight;
    }
}

// OkFit starts from the size in the fields, not from the picture's own, and uses the page up to
// its edge without the 2 free pixels. In the last case x and y move back to 20 pixels before the
// edges, 600 and 430, and the 10 x 10 size then fits unchanged.
TEST(CImageObjDlgFit, OkFitCutsAtThePageEdgesAndAddsNoFrame)
{
    const Fit cases[] = {
        // 200 x 100 at x 500 on a page 620 wide: width 120, height 60.
        {620, 450, 500, 10, 200, 100, 200, 100, false, 500, 10, {500, 10, 620, 70}},
        // A framed rectangle that fits stays exactly as it was.
        {620, 450, 10, 10, 102, 52, 100, 50, true, 10, 10, {10, 10, 112, 62}},
        {620, 450, 615, 440, 10, 10, 100, 100, false, 600, 430, {600, 430, 610, 440}},
    };
    for (const Fit& c : cases) {
        CImageObjDlg dialog;
        Prepare(dialog, c);
        dialog.OkFit();
        EXPECT_EQ(dialog.m_nX, c.fitX);
        EXPECT_EQ(dialog.m_nY, c.fitY);
        EXPECT_EQ(dialog.m_rcResult, c.result);
    }

    // Without a measured picture only x and y move, and the result stays unset.
    CImageObjDlg unmeasured;
    // An image height of 0 stands for a picture whose size is unknown.
    Prepare(unmeasured, {620, 450, 615, 10, 50, 50, 0, 0, false, 0, 0, {}});
    unmeasured.OkFit();
    EXPECT_EQ(unmeasured.m_nX, 600);
    EXPECT_TRUE(unmeasured.m_rcResult.IsRectEmpty());
}

TEST(CImageObjDlgFit, LeavingASizeFieldFollowsTheRatioOnlyWithKeepRatio)
{
    CImageObjDlg dialog;
    // The picture is 200 x 100, so the ratio is 2, while the fields start at 300 x 40 and do not
    // match it.
    Prepare(dialog, {620, 450, 10, 10, 300, 40, 200, 100, false, 0, 0, {}});
    dialog.WidthChanged();
    EXPECT_EQ(dialog.m_nHeight, 40);
    EXPECT_EQ(dialog.m_rcResult, CRect(10, 10, 310, 50));

    // The same call now derives the height from the width: 300 / 2 = 150.
    dialog.m_bKeepRatio = true;
    dialog.WidthChanged();
    EXPECT_EQ(dialog.m_nHeight, 150);
    EXPECT_EQ(dialog.m_rcResult, CRect(10, 10, 310, 160));

    // Height 400 wants width 800, which passes the right edge: width 620 - 10 - 2 = 608, height 304.
    dialog.m_nHeight = 400;
    dialog.HeightChanged();
    EXPECT_EQ(dialog.m_nWidth, 608);
    EXPECT_EQ(dialog.m_nHeight, 304);
    // A width whose height would pass the bottom is cut there: height 450 - 10 - 2 = 438, width 876.
    dialog.m_nWidth = 1000;
    dialog.WidthChanged();
    EXPECT_EQ(dialog.m_nHeight, 438);
    EXPECT_EQ(dialog.m_nWidth, 876);
}

class CImageObjDlgTest : public AuthoringDialogFixture {};

TEST_F(CImageObjDlgTest, ReadsItsRecordWithDefaultsAndWritesTheKeysInOrder)
{
    // The picture is as large as the stored rectangle, so pressing OK has nothing to fit and the
    // position comes back unchanged.
    const CString picture = Picture("pictures/logo.png", 200, 100);
    m_dialogs.Script(CImageObjDlg::IDD).Press(IDOK);
    CImageObjDlg dialog;
    dialog.m_nPageWidth = 620;
    dialog.m_nPageHeight = 450;
    dialog.m_pMessages = &m_state->m_messages;
    dialog.LoadFromRecord(RecordOf({{"IMAGEFILE", picture}, {"POSITION", "(30,40,230,140)"}}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    const zumo::DialogRecord run = m_dialogs.Last();
    EXPECT_EQ(run.caption, CString("Image object"));
    EXPECT_EQ(run.values.at(CImageObjDlg::kX), CString("30"));
    // The fields show sizes, while the record holds edges: 140 - 40 gives the height 100.
    EXPECT_EQ(run.values.at(CImageObjDlg::kHeight), CString("100"));
    EXPECT_EQ(run.values.at(CImageObjDlg::kFrame), CString("0"));
    EXPECT_EQ(run.values.at(CImageObjDlg::kFrameColor), CString("#000080"));
    CString record;
    dialog.SaveToRecord(record);
    // The input had IMAGEFILE first and no frame keys; the output has its own fixed order and
    // writes the defaults for the frame.
    EXPECT_EQ(
        record,
        RecordOf({{"POSITION", "(30,40,230,140)"}, {"IMAGEFILE", picture}, {"FRCOLOR", "(0,0,128)"}, {"BFRAME", "0"}}));
}

TEST_F(CImageObjDlgTest, OkWithoutAPictureSaysSoAndKeepsTheDialogOpen)
{
    // The refused OK leaves the dialog open, so the script needs a Cancel to end the run.
    m_dialogs.Script(CImageObjDlg::IDD).Press(IDOK).Press(IDCANCEL);
    CImageObjDlg dialog;
    dialog.m_pMessages = &m_state->m_messages;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_NE(BoxTexts()[0].Find(CString("Please enter a graphic file")), -1) << BoxTexts()[0].toStdString();
}

TEST_F(CImageObjDlgTest, BrowsingFitsThePictureAndAPictureThatDoesNotLoadKeepsThePosition)
{
    // The browse takes a 800 x 400 picture: the browser's limits are 20 x 20 to the page size, so it
    // is refused until a fitting 600 x 300 one is chosen.
    const CString wide = Picture("pictures/wide.png", 800, 400);
    const CString fitting = Picture("pictures/fitting.png", 600, 300);
    m_files.AnswerPath(wide);
    m_files.AnswerPath(fitting);
    // The browser opens while the other dialog is running, so its script has to be queued before
    // that dialog starts. Scripts are kept by dialog id, which lets both wait side by side.
    m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK).Press(CImageOpen::kBrowse).Press(IDOK);
    m_dialogs.Script(CImageObjDlg::IDD)
        .Set(CImageObjDlg::kX, "10")
        .Set(CImageObjDlg::kY, "10")
        .Press(CImageObjDlg::kBrowse)
        .Press(IDOK);
    CImageObjDlg dialog;
    dialog.m_nPageWidth = 620;
    dialog.m_nPageHeight = 450;
    dialog.m_pMessages = &m_state->m_messages;
    dialog.LoadFromRecord(CString());
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The wide picture is reported twice: when it is chosen, and again when OK tries to take it.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{CString("Error\n\nThe graphic is too large: 800 x 400 Pixel"),
                                                CString("Error\n\nThe graphic is too large: 800 x 400 Pixel")}));
    CString record;
    dialog.SaveToRecord(record);
    // The 600 x 300 picture fits at (10,10) without shrinking, so the edges are 10 + 600 and 10 +
    // 300.
    EXPECT_EQ(GetRecordString(record, CString("POSITION"), CString()), CString("(10,10,610,310)"));
    EXPECT_EQ(GetRecordString(record, CString("IMAGEFILE"), CString()), fitting);

    // A stored picture that is gone: OK keeps the object's rectangle.
    m_dialogs.Script(CImageObjDlg::IDD).Press(IDOK);
    CImageObjDlg gone;
    gone.m_nPageWidth = 620;
    gone.m_nPageHeight = 450;
    gone.LoadFromRecord(RecordOf({{"IMAGEFILE", P("pictures/gone.png")}, {"POSITION", "(5,6,105,56)"}}));
    ASSERT_EQ(gone.DoModal(), IDOK);
    // The record still holds the first dialog's entries, so the new position has to take the place
    // of the old one.
    gone.SaveToRecord(record);
    EXPECT_EQ(GetRecordString(record, CString("POSITION"), CString()), CString("(5,6,105,56)"));
}

TEST_F(CImageObjDlgTest, KeepRatioFollowsTheTypedWidthAndOkNeedsAPicture)
{
    const CString picture = Picture("pictures/logo.png", 200, 100);
    // Moving the focus to the height field makes the dialog treat the width as finished. With the
    // ratio of 2, the typed 300 gives the height 150 before OK is pressed.
    m_dialogs.Script(CImageObjDlg::IDD)
        .Set(CImageObjDlg::kKeepRatio, "1")
        .Set(CImageObjDlg::kWidth, "300")
        .Focus(CImageObjDlg::kHeight)
        .Press(IDOK);
    CImageObjDlg dialog;
    dialog.m_nPageWidth = 620;
    dialog.m_nPageHeight = 450;
    dialog.LoadFromRecord(RecordOf({{"IMAGEFILE", picture}, {"POSITION", "(0,0,200,100)"}}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().values.at(CImageObjDlg::kHeight), CString("150"));
    EXPECT_EQ(dialog.m_rcResult, CRect(0, 0, 300, 150));

    m_dialogs.Script(CImageObjDlg::IDD).Press(IDOK);
    CImageObjDlg empty;
    empty.m_pMessages = &m_state->m_messages;
    empty.LoadFromRecord(CString());
    // OK is refused without a picture and the script has no further step, so the run ends as
    // IDCANCEL.
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Error\n\nPlease enter a graphic file:")});
}

} // namespace
