// The image viewer link dialog: its parameters record with ";" separators, the defaults of new and
// loaded links, the size fields that follow the size choice, and the checks on OK.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CImageViewerDlg.h"

namespace {

using ImageViewerDlgTest = zumo::test::LinkDialogFixture;

// The record has to come back from the dialog's controls with the same key order and closing ";",
// so OK must rebuild exactly what LoadFromParameters took in.
TEST_F(ImageViewerDlgTest, ParametersRoundTripAndMissingKeysTakeTheirDefaults)
{
    CImageViewerDlg dialog;
    dialog.m_strPicturePath = "%CURRENTDIR%\\RESOURCE\\photo.jpg";
    dialog.m_strButtonText = "Photo";
    dialog.LoadFromParameters(CString("SIZETYPE=1;WIDTH=800;HEIGHT=600;BGCOLOR=(0,0,128);"));
    m_dialogs.Script(IDD_IMAGEVIEWER_LINK).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_strParameters, CString("SIZETYPE=1;WIDTH=800;HEIGHT=600;BGCOLOR=(0,0,128);"));

    CImageViewerDlg fresh;
    EXPECT_EQ(fresh.m_nHeight, 450);
    EXPECT_EQ(fresh.BuildParameters(), CString("SIZETYPE=0;WIDTH=640;HEIGHT=450;BGCOLOR=(0,0,0);"));
    // A missing key does not keep the value the dialog held before: HEIGHT was 450 in the new
    // dialog and becomes 400 once a record without it is loaded.
    fresh.LoadFromParameters(CString("SIZETYPE=2;WIDTH=300;"));
    EXPECT_EQ(fresh.BuildParameters(), CString("SIZETYPE=2;WIDTH=300;HEIGHT=400;BGCOLOR=(0,0,0);"));
}

// Size type 2 opens the fields. The clicks check that they follow the radio buttons at run time
// too: from 0 the limited choice opens them, from 2 either of the others closes them.
TEST_F(ImageViewerDlgTest, SizeFieldsAreOpenOnlyForTheLimitedWindow)
{
    const struct {
        int sizeType;
        int click; // 0: none
        bool enabled;
    } cases[] = {
        {0, 0, false},
        {2, 0, true},
        {0, IDC_IMAGEVIEWER_LIMITED, true},
        {2, IDC_IMAGEVIEWER_PICTURESIZE, false},
        {2, IDC_IMAGEVIEWER_MAXIMUM, false},
    };
    for (const auto& c : cases) {
        CImageViewerDlg dialog;
        dialog.m_nSizeType = c.sizeType;
        dialog.m_strPicturePath = "/p/a.jpg";
        dialog.m_strButtonText = "Look";
        zumo::DialogScript& script = m_dialogs.Script(IDD_IMAGEVIEWER_LINK);
        // The click is queued before the width, so that the new size choice has taken effect when
        // the text is typed.
        if (c.click)
            script.Set(c.click, "1");
        script.Set(IDC_IMAGEVIEWER_WIDTH, "500").Press(IDOK);
        dialog.DoModal();
        // Typing into a disabled field is refused by the seam.
        EXPECT_EQ(m_dialogs.Last().error.IsEmpty(), c.enabled) << c.sizeType << " " << c.click;
    }
}

// One dialog object runs twice. The second run starts with a picture path, so the check moves on
// to the button text. A refused OK leaves the dialog open, which lets the script carry on with
// Cancel or with the missing text.
TEST_F(ImageViewerDlgTest, OkNeedsAPictureAndAButtonText)
{
    CImageViewerDlg dialog;
    m_dialogs.Script(IDD_IMAGEVIEWER_LINK).Press(IDOK).Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    dialog.m_strPicturePath = "/p/a.jpg";
    m_dialogs.Script(IDD_IMAGEVIEWER_LINK).Press(IDOK).Set(IDC_IMAGEVIEWER_BUTTONTEXT, "Look").Press(IDOK);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The messages of both runs gather in one list, in order; the size is asserted first because
    // the next lines index into it.
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_NE(BoxTexts()[0].Find(CString("Please enter a graphic file")), -1) << BoxTexts()[0].toStdString();
    EXPECT_EQ(BoxTexts()[1], CString("Please enter a text for the button first."));
    EXPECT_EQ(dialog.m_strButtonText, CString("Look"));
}

TEST_F(ImageViewerDlgTest, TheBrowserTakesThePictureWithinItsLimitsAndLeavesTheViewerSize)
{
    const CString picture = Picture("pics/wide.png", 64, 40);
    CImageViewerDlg dialog;
    m_files.AnswerPath(picture);
    // Browse opens CImageOpen inside this dialog, and its own Browse button asks the file chooser,
    // so all answers are queued before DoModal. The path is taken over when the inner dialog
    // closes with OK, hence it survives Cancel here.
    m_dialogs.Script(IDD_IMAGEVIEWER_LINK).Press(IDC_IMAGEVIEWER_BROWSE).Press(IDCANCEL);
    m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
    dialog.DoModal();
    EXPECT_EQ(dialog.m_strPicturePath, picture);
    EXPECT_EQ(dialog.m_nPictureWidth, 64);
    EXPECT_EQ(dialog.m_nPictureHeight, 40);
    // 64 / 40 = 1.6. The viewer window keeps its 640 x 450 and is not fitted to the picture.
    EXPECT_DOUBLE_EQ(dialog.m_dAspectRatio, 1.6);
    EXPECT_EQ(dialog.m_nWidth, 640);
    EXPECT_EQ(dialog.m_nHeight, 450);

    // 20 x 20 is below the viewer's minimum of 32 x 32.
    CImageViewerDlg small;
    m_files.AnswerPath(Picture("pics/small.png", 20, 20));
    m_dialogs.Script(IDD_IMAGEVIEWER_LINK).Press(IDC_IMAGEVIEWER_BROWSE).Press(IDCANCEL);
    m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
    small.DoModal();
    EXPECT_TRUE(small.m_strPicturePath.IsEmpty());
}

} // namespace
