/*
 * Tests the menu window dialog by loading it from a record, setting controls through a script,
 * pressing OK and reading the saved record back. Size limits and the rules for picture, frame,
 * icon and sound take effect on OK, so most tests compare the record from before with the one
 * after. Tests of enabled controls create the window without running it modally and ask the
 * controls directly. Message boxes and file dialogs are intercepted; a file dialog's answer must
 * be queued before the run that opens it.
 */
#include "PageDialogTestSupport.h"

#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CMenuWindowDlg.h"
#include "velmora/dialogs/PageDialogTexts.h"

#include "foundation/Record.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CommonDialogInterceptor.h"
#include "platform/ui/DialogScript.h"

#include <gtest/gtest.h>

using D = CMenuWindowDlg;
using zumo::DialogInterceptor;
using zumo::MessageBoxInterceptor;

namespace {

// Adds the usual round trip to the shared dialog fixture: Run loads, plays the steps and presses
// OK, and Saved turns the resulting fields back into a record.
class MenuWindowDlgTest : public pagedlg_test::DialogTest {
protected:
    // Opens the dialog on the record with the script's steps, then presses OK.
    INT_PTR Run(D& dialog, const CString& record, const std::function<void(zumo::DialogScript&)>& steps = {})
    {
        dialog.LoadFromRecord(record);
        zumo::DialogScript& script = m_dialogs.Script(D::IDD);
        // Calling an empty std::function throws, so a run without steps goes straight to OK.
        if (steps)
            steps(script);
        // OK is the last step. If the dialog refuses it, no step is left to close the window and
        // DoModal returns IDCANCEL, which the refusal tests rely on.
        script.Press(IDOK);
        return dialog.DoModal();
    }
    // Starts from an empty record, so what it holds was written by the dialog and not left over
    // from the loaded text.
    static CString Saved(const D& dialog)
    {
        CString record;
        dialog.SaveToRecord(record);
        return record;
    }
};

TEST_F(MenuWindowDlgTest, ARecordWithoutKeysGivesTheDefaultsInOrder)
{
    D dialog;
    ASSERT_EQ(Run(dialog, CString()), IDOK);
    // These are the texts of the controls by their numbers, so the test covers what the user sees
    // as well as what is saved.
    const auto& shown = m_dialogs.Last().values;
    EXPECT_EQ(shown.at(D::kWidth), CString("620"));
    EXPECT_EQ(shown.at(D::kHeight), CString("450"));
    EXPECT_EQ(shown.at(D::kTitle), CString("MENU"));
    EXPECT_EQ(shown.at(D::kColorRadio), CString("1"));
    EXPECT_EQ(shown.at(D::kColor), CString("#C0C0C0"));
    for (int check : {D::kFrameless, D::kOwnIcon, D::kSound, D::kSoundRepeat})
        EXPECT_EQ(shown.at(check), CString("0")) << check;
    // The colour shown as #C0C0C0 is saved in decimal, C0 being 12 * 16 = 192 for each part. Empty
    // file names are written too, and the key order is part of the comparison.
    EXPECT_EQ(Saved(dialog), CString(u"WIDTH=620\u00B6HEIGHT=450\u00B6TITLE=MENU\u00B6BGIMAGE=0\u00B6BGIMAGEFILE=\u00B6"
                                     u"BFRAMELESS=0\u00B6BGCOLOR=(192,192,192)\u00B6ICONFILE=\u00B6BBGSOUND=0\u00B6"
                                     u"BGSOUNDFILE=\u00B6BGSOUNDREPEAT=0\u00B6"));
}

TEST_F(MenuWindowDlgTest, TheSizeIsClampedAndShownBeforeTheDialogCloses)
{
    struct Case {
        const char* width;
        const char* height;
        int keptWidth;
        int keptHeight;
    };
    // Widths are held between 300 and 800, heights between 200 and 600. So 1000 x 100 becomes 800
    // x 200 and 299 x 601 becomes 300 x 600, while values on the limits stay as they are.
    for (const Case c : {Case{"1000", "100", 800, 200}, Case{"299", "601", 300, 600}, Case{"0", "0", 300, 200},
                         Case{"800", "200", 800, 200}}) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        D dialog;
        ASSERT_EQ(Run(dialog, CString(), [&](auto& s) { s.Set(D::kWidth, c.width).Set(D::kHeight, c.height); }), IDOK);
        // The controls must show the corrected numbers too, not just the saved record.
        EXPECT_EQ(m_dialogs.Last().values[D::kWidth], CString::Formatted("%d", c.keptWidth));
        EXPECT_EQ(m_dialogs.Last().values[D::kHeight], CString::Formatted("%d", c.keptHeight));
        EXPECT_EQ(GetRecordInt(Saved(dialog), "WIDTH", 0), c.keptWidth);
        EXPECT_EQ(GetRecordInt(Saved(dialog), "HEIGHT", 0), c.keptHeight);
    }
}

TEST_F(MenuWindowDlgTest, APictureIsKeptOnlyWhenChosenWithAFileAndFramelessOnlyWithAPicture)
{
    struct Case {
        const char* what;
        const char16_t* record;
        bool chooseImage;
        bool bgImage;
        bool frameless;
    };
    // In the first case the missing file drops the picture, and the frameless check falls with it.
    // In the last the file is still in the record, but the colour radio wins and again takes the
    // frameless setting away.
    const Case cases[] = {
        {"image radio without file", u"BFRAMELESS=1\u00B6", true, false, false},
        {"image with file", u"BGIMAGE=1\u00B6BGIMAGEFILE=bg.png\u00B6BFRAMELESS=1\u00B6", false, true, true},
        {"colour chosen over the image", u"BGIMAGE=1\u00B6BGIMAGEFILE=bg.png\u00B6BFRAMELESS=1\u00B6", false, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D dialog;
        // The case is recognised by the word "colour" in its label, so changing a label can change
        // which radio is clicked.
        const bool toColour = CString(c.what).Find(CString("colour")) >= 0;
        ASSERT_EQ(Run(dialog, CString(c.record),
                      [&](auto& s) {
                          if (c.chooseImage)
                              s.Set(D::kImageRadio, "1").Set(D::kFrameless, "1");
                          if (toColour)
                              s.Set(D::kColorRadio, "1");
                      }),
                  IDOK);
        // The default passed in is the opposite of the expected value, so a key missing from the
        // record fails the test instead of passing by luck.
        EXPECT_EQ(GetRecordBool(Saved(dialog), "BGIMAGE", !c.bgImage), c.bgImage);
        EXPECT_EQ(GetRecordBool(Saved(dialog), "BFRAMELESS", !c.frameless), c.frameless);
    }
}

TEST_F(MenuWindowDlgTest, ASoundNeedsAFileAndAnIconIsKeptOnlyWithItsCheck)
{
    D withoutFile;
    // The sound check is set without a file, so OK is refused and the dialog stays open.
    EXPECT_EQ(Run(withoutFile, CString(u"ICONFILE=a.ico\u00B6"), [](auto& s) { s.Set(D::kSound, "1"); }), IDCANCEL);
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(m_boxes.Calls()[0].text, CString("Please specify a sound file."));
    EXPECT_EQ(withoutFile.m_strIconFile, CString("a.ico")); // the refusal comes before the icon rule

    D soundOff;
    // The loaded icon would be kept; unticking its check is what clears the file name on OK.
    ASSERT_EQ(Run(soundOff, CString(u"ICONFILE=a.ico\u00B6"), [](auto& s) { s.Set(D::kOwnIcon, "0"); }), IDOK);
    // Still the one message from the first dialog, so this run added none.
    EXPECT_EQ(m_boxes.Calls().size(), 1u);
    // The default "-" tells a key written with an empty value from a key that is missing.
    EXPECT_EQ(GetRecordString(Saved(soundOff), "ICONFILE", "-"), CString());
    EXPECT_EQ(GetRecordBool(Saved(soundOff), "BBGSOUND", true), false);

    D iconOn;
    ASSERT_EQ(Run(iconOn, CString(u"ICONFILE=a.ico\u00B6BBGSOUND=1\u00B6BGSOUNDFILE=s.mp3\u00B6")), IDOK);
    // The check is not stored in the record; it follows from the icon file name being present.
    EXPECT_EQ(m_dialogs.Last().values[D::kOwnIcon], CString("1"));
    EXPECT_EQ(GetRecordString(Saved(iconOn), "ICONFILE", ""), CString("a.ico"));
    EXPECT_EQ(GetRecordString(Saved(iconOn), "BGSOUNDFILE", ""), CString("s.mp3"));
}

TEST_F(MenuWindowDlgTest, ControlsAreEnabledByTheBackgroundThePageAndTheChecks)
{
    // The controls whose state depends on the rules. Those not listed in a case are expected to be
    // closed, so an extra open control fails as well.
    const std::vector<int> ids = {D::kWidth,     D::kHeight,   D::kTitle,      D::kImageFile, D::kImageButton,
                                  D::kFrameless, D::kIconFile, D::kIconButton, D::kSoundFile, D::kSoundButton};
    struct Case {
        const char* what;
        const char16_t* record;
        bool startPage;
        std::vector<int> enabled;
    };
    // On a start page a picture closes width and height and opens the frameless check. On a
    // submenu page title, size and frameless stay closed whatever the background.
    const Case cases[] = {
        {"start page, colour", u"", true, {D::kWidth, D::kHeight, D::kTitle}},
        {"start page, picture, icon, sound",
         u"BGIMAGE=1\u00B6BGIMAGEFILE=b.png\u00B6ICONFILE=a.ico\u00B6BBGSOUND=1\u00B6",
         true,
         {D::kTitle, D::kImageFile, D::kImageButton, D::kFrameless, D::kIconFile, D::kIconButton, D::kSoundFile,
          D::kSoundButton}},
        // At opening the icon rule runs after the page rule, so the own-icon check still rules the icon button.
        {"submenu page, picture, icon",
         u"BGIMAGE=1\u00B6BGIMAGEFILE=b.png\u00B6ICONFILE=a.ico\u00B6",
         false,
         {D::kImageFile, D::kImageButton, D::kIconFile, D::kIconButton}},
        {"submenu page, colour", u"", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        D dialog;
        dialog.LoadFromRecord(CString(c.record));
        dialog.m_bStartPage = c.startPage;
        // The page kind must be set before this call, because the rules are applied while the
        // window is being created. A window that is not modal can be questioned without a script.
        ASSERT_TRUE(dialog.Create(D::IDD));
        std::map<int, bool> expected;
        for (int id : ids)
            expected[id] = std::find(c.enabled.begin(), c.enabled.end(), id) != c.enabled.end();
        EXPECT_EQ(pagedlg_test::EnabledStates(dialog, ids), expected);
        dialog.DestroyWindow();
    }
}

TEST_F(MenuWindowDlgTest, ClickingTheRadiosAndChecksAppliesTheirRules)
{
    D dialog;
    dialog.m_bStartPage = false;
    dialog.LoadFromRecord(CString(u"ICONFILE=a.ico\u00B6"));
    ASSERT_TRUE(dialog.Create(D::IDD));
    CString error;
    // Open at first because the loaded icon ticks its check, even on a submenu page.
    EXPECT_TRUE(dialog.GetDlgItem(D::kIconButton)->IsWindowEnabled());
    // Setting the radio acts like a click and runs the page rule again, which now closes the icon
    // button as well.
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kImageRadio), "1", &error)) << error.toStdString();
    EXPECT_TRUE(dialog.GetDlgItem(D::kImageButton)->IsWindowEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(D::kFrameless)->IsWindowEnabled()); // a submenu page keeps its frame
    EXPECT_FALSE(dialog.GetDlgItem(D::kIconButton)->IsWindowEnabled());
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kSound), "1", &error));
    EXPECT_TRUE(dialog.GetDlgItem(D::kSoundButton)->IsWindowEnabled());
    EXPECT_TRUE(dialog.GetDlgItem(D::kSoundFile)->IsWindowEnabled());
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kOwnIcon), "0", &error));
    EXPECT_FALSE(dialog.GetDlgItem(D::kIconFile)->IsWindowEnabled());
    // Ticking the check again runs the icon rule last, so the button closed by the radio opens
    // once more.
    ASSERT_TRUE(zumo::SetControlValue(dialog.GetDlgItem(D::kOwnIcon), "1", &error));
    EXPECT_TRUE(dialog.GetDlgItem(D::kIconButton)->IsWindowEnabled());
    dialog.DestroyWindow();
}

TEST_F(MenuWindowDlgTest, ASubmenuPageWritesItsLoadedValuesBackUnderTheOkRules)
{
    D dialog;
    dialog.m_bStartPage = false;
    // The fields are closed on a submenu page, yet OK still checks the loaded values: the width
    // 1000 drops to 800, the height 480 is in range, and frameless is lost because there is no
    // picture.
    ASSERT_EQ(Run(dialog, CString(u"WIDTH=1000\u00B6HEIGHT=480\u00B6TITLE=Shop\u00B6BFRAMELESS=1\u00B6")), IDOK);
    const CString record = Saved(dialog);
    EXPECT_EQ(GetRecordInt(record, "WIDTH", 0), 800);
    EXPECT_EQ(GetRecordInt(record, "HEIGHT", 0), 480);
    EXPECT_EQ(GetRecordString(record, "TITLE", ""), CString("Shop"));
    EXPECT_FALSE(GetRecordBool(record, "BFRAMELESS", true));
}

TEST_F(MenuWindowDlgTest, ANumberFieldRefusesText)
{
    D dialog;
    // Text in a number field makes OK fail with one message, and the width keeps the 620 it was
    // loaded with.
    EXPECT_EQ(Run(dialog, CString(), [](auto& s) { s.Set(D::kWidth, "wide"); }), IDCANCEL);
    ASSERT_EQ(m_boxes.Calls().size(), 1u);
    EXPECT_EQ(dialog.m_nWidth, 620u);
}

TEST_F(MenuWindowDlgTest, TheIconAndTheSoundAreChosenInFileDialogsWithTheirFilters)
{
    struct Case {
        int check;
        int button;
        const char* filter;
        const char* key;
    };
    // The check is listed beside its button because the button opens only once the check is set.
    const Case cases[] = {
        {D::kOwnIcon, D::kIconButton, "Icon Files (ico)|*.ico||", "ICONFILE"},
        {D::kSound, D::kSoundButton,
         "Sound Files (mp3, wav, mid, "
         "mp2)|*.mp3;*.mp2;*.wav;*.mid|(*.mp3)|*.mp3|(*.wav)|*.wav|(*.mid)|*.mid|(*.mp2)|*.mp2||",
         "BGSOUNDFILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A separate interceptor for each case, so exactly one file dialog is counted per pass.
        zumo::CommonDialogInterceptor files;
        // This test does not create the file, and its ending fits neither filter; the path is
        // expected in the record just as it was answered.
        files.AnswerPath(P("chosen.file"));
        D dialog;
        ASSERT_EQ(Run(dialog, CString(), [&](auto& s) { s.Set(c.check, "1").Set(D::kTitle, "Typed").Press(c.button); }),
                  IDOK);
        ASSERT_EQ(files.Calls().size(), 1u);
        EXPECT_EQ(files.Calls()[0].request.kind, zumo::CommonDialogKind::FileOpen);
        EXPECT_EQ(files.Calls()[0].request.filter, CString(c.filter));
        EXPECT_EQ(GetRecordString(Saved(dialog), c.key, ""), P("chosen.file"));
        EXPECT_EQ(GetRecordString(Saved(dialog), "TITLE", ""), CString("Typed")); // typed entries are kept
    }
}

TEST_F(MenuWindowDlgTest, APictureChosenInTheBrowserSetsTheWindowSize)
{
    // A real encoded picture is needed because its size is read from the file. 640 x 480 lies
    // within the limits, so clamping cannot change it, and it differs from the default 620 x 450.
    Write("bg.png", zumo::test::Encoded(zumo::test::Canvas(640, 480), "PNG"));
    zumo::CommonDialogInterceptor files;
    files.AnswerPath(P("bg.png"));
    // The picture browser opens from within the menu window dialog, so its script has to be
    // waiting before Run starts.
    m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
    D dialog;
    // The picture radio comes first, as the picture button is closed while the colour is chosen.
    ASSERT_EQ(Run(dialog, CString(), [](auto& s) { s.Set(D::kImageRadio, "1").Press(D::kImageButton); }), IDOK);
    EXPECT_TRUE(m_boxes.Calls().empty());
    const CString record = Saved(dialog);
    EXPECT_EQ(GetRecordInt(record, "WIDTH", 0), 640);
    EXPECT_EQ(GetRecordInt(record, "HEIGHT", 0), 480);
    EXPECT_TRUE(GetRecordBool(record, "BGIMAGE", false));
    EXPECT_EQ(GetRecordString(record, "BGIMAGEFILE", ""), P("bg.png"));
}

} // namespace
