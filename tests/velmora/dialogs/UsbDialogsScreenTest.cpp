// The two dialogs of the USB copy on the offscreen screen in both languages, in either display mode of
// the start screen: nothing clipped, nothing overlapping. The screenshots go to ZUMO_SCREENSHOT_DIR
// when it is set.
#include "velmora/dialogs/CCopyToUsbDlg.h"
#include "velmora/dialogs/CUSBSplashDlg.h"
#include "velmora/shell/CAppState.h"

#include "support/DialogGeometry.h"
#include "support/TestSupport.h"

#include "platform/ui/StringTable.h"

#include <QDir>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// The language is given twice, as the resource language in id and as the state's own language text
// in language; a row must keep the two in step. The short name ends the screenshot and test names.
struct Language {
    WORD id;
    const char* name;
    const char* language;
    const char* splashCaption;
};

class UsbDialogsScreenTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override
    {
        zumo::SetResourceLanguage(GetParam().id);
        m_state.SetUiLanguage(GetParam().language);
        SetAppState(&m_state);
    }
    // The fixture owns the state that the global pointer refers to, so the pointer is cleared
    // before m_state is destroyed.
    void TearDown() override
    {
        SetAppState(nullptr);
        zumo::SetResourceLanguage(LANG_NEUTRAL);
    }

    void Check(CDialog& dialog, UINT id, const char* name)
    {
        ASSERT_TRUE(dialog.Create(id)) << name;
        // Pending events run first, so that the geometry is read and the picture taken after the
        // window has had a chance to lay itself out and paint.
        zumo::test::ProcessEvents(50);
        // Problems are added as non-fatal failures: one run lists all that were found and still
        // takes the screenshot.
        for (const std::string& problem : zumo::test::GeometryProblems(dialog))
            ADD_FAILURE() << GetParam().name << " " << name << ": " << problem;
        const QImage shot = dialog.GetWidget()->grab().toImage();
        EXPECT_FALSE(shot.isNull()) << name;
        // An unset and an empty variable both mean that nothing is written. Otherwise the folder
        // is created when needed and a failed save fails the test; "usb-destination" in German
        // becomes usb-destination-de.png.
        if (const QByteArray folder = qgetenv("ZUMO_SCREENSHOT_DIR"); !folder.isEmpty()) {
            QDir().mkpath(QString::fromLocal8Bit(folder));
            EXPECT_TRUE(shot.save(QString::fromLocal8Bit(folder) +
                                  QStringLiteral("/%1-%2.png").arg(name, QString::fromUtf8(GetParam().name))));
        }
        dialog.DestroyWindow();
    }

    CAppState m_state;
};

TEST_P(UsbDialogsScreenTest, BothDialogsShowEveryControl)
{
    CUSBSplashDlg text;
    Check(text, CUSBSplashDlg::IDD, "usb-splash-text");
    CUSBSplashDlg picture;
    // Display type 1 is the picture mode; the dialog before this one keeps the starting mode, with
    // text lines. The members are filled before Check, since the window is created in there.
    picture.m_nDisplayType = 1;
    picture.m_strImage = "/home/author/Pictures/a-start-screen-of-480x320.png";
    Check(picture, CUSBSplashDlg::IDD, "usb-splash-picture");
    CCopyToUsbDlg destination;
    destination.m_strDestination = "/media/author/USB-STICK";
    Check(destination, CCopyToUsbDlg::IDD, "usb-destination");
}

TEST_P(UsbDialogsScreenTest, TheStartScreenTakesTheLanguagesDefaults)
{
    CUSBSplashDlg dialog;
    ASSERT_TRUE(dialog.Create(CUSBSplashDlg::IDD));
    CString caption;
    dialog.GetWindowText(caption);
    EXPECT_EQ(caption, CString(GetParam().splashCaption));
    CString line;
    dialog.GetDlgItemText(CUSBSplashDlg::IDC_LINE1, line);
    // The expected line comes from the same function that supplies the defaults, so this checks
    // the choice of language, not the wording. SelectsGerman is asked of the state whose language
    // SetUp has set.
    EXPECT_EQ(line, DefaultUsbStartScreen(m_state.SelectsGerman()).line1);
    dialog.DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, UsbDialogsScreenTest,
                         ::testing::Values(Language{LANG_ENGLISH, "en", "ENGLISH", "Copy project to USB device"},
                                           Language{LANG_GERMAN, "de", "GERMAN", "Projekt auf USB-Device kopieren"}),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
