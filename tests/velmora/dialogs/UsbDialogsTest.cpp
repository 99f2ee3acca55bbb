/*
 * Drives the two dialogs of the USB copy with scripted input and checks what they accept, refuse
 * and store, first each alone and at the end through the whole copy command. A test queues the
 * scripts, the answers to message boxes and the paths for the file dialogs before it calls
 * DoModal, which then uses them up without a person. Results are read from the dialog's members or
 * record, from what the interceptors captured and from the files on disk. A local
 * MessageBoxInterceptor collects the boxes of one step or case apart from the earlier ones. The
 * fixture creates a project first, because the picture copy and the check of the destination need
 * its folders.
 */
#include "velmora/dialogs/CCopyToUsbDlg.h"
#include "velmora/dialogs/CImageOpen.h"
#include "velmora/dialogs/CUSBSplashDlg.h"
#include "velmora/dialogs/CUsbCopyDialogs.h"

#include "AuthoringDialogFixture.h"

#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/PathRules.h"

#include "support/ScopedEnv.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using zumo::test::AuthoringDialogFixture;

// The bounds belong to the range: the tests have 0 refused and 10 accepted. Text mode and picture
// mode show the same message.
const CString kRangeMessage("Enter an integer between 1 and 10.");

class UsbDialogsTest : public AuthoringDialogFixture {
protected:
    void SetUp() override
    {
        // The base part comes first, since the lines below work on m_state and the fixture's
        // folders. A failed ASSERT in SetUp keeps the test body from running without a project.
        AuthoringDialogFixture::SetUp();
        QDir().mkpath(Q("repo"));
        ASSERT_TRUE(m_state->m_project.Create(P("repo"), "Demo", "021500", "ENGLISH"));
        // Refreshed once the project exists, because Root() asks the state for the folder and not
        // the project.
        m_state->UpdateProjectFolders();
    }
    CString Root() const { return m_state->GetRootFolder(); }
};

TEST_F(UsbDialogsTest, TextModeNeedsALineAndDelaysWithinOneToTen)
{
    // All three lines empty: 1430, the dialog stays open.
    m_dialogs.Script(CUSBSplashDlg::IDD)
        .Set(CUSBSplashDlg::IDC_HEADLINE, "")
        .Set(CUSBSplashDlg::IDC_LINE1, "")
        .Set(CUSBSplashDlg::IDC_LINE2, "")
        .Press(IDOK);
    CUSBSplashDlg empty;
    // The script is at its end after the refused OK, and a dialog still open then ends with
    // IDCANCEL. That result is therefore the sign that OK did not close it; the other tests rely
    // on this too.
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Please enter at least one line of text.")});

    // A delay out of range keeps the text-mode dialog open until it is mended.
    zumo::MessageBoxInterceptor boxes;
    // One script carries on through the refusal: 0 is below the range and brings up the message,
    // then 10, the highest value allowed, lets the second OK through.
    m_dialogs.Script(CUSBSplashDlg::IDD)
        .Set(CUSBSplashDlg::IDC_DELAY1, "0")
        .Press(IDOK)
        .Set(CUSBSplashDlg::IDC_DELAY1, "10")
        .Set(CUSBSplashDlg::IDC_DRIVE_LABEL, "MY STICK")
        .Press(IDOK);
    CUSBSplashDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // An ASSERT, because front() on an empty list would be undefined. The number of boxes is left
    // open and just the first is compared.
    ASSERT_GE(boxes.Count(), 1);
    EXPECT_EQ(boxes.Calls().front().text, kRangeMessage);
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(GetRecordInt(record, "DELAY1", 0), 10);
    EXPECT_EQ(GetRecordString(record, "DRIVELABEL", ""), CString("MY STICK"));
    // The script never types into this line, so the English default must pass through OK into the
    // record unchanged.
    EXPECT_EQ(GetRecordString(record, "LINE1", ""), CString("Starting the vandora."));
}

TEST_F(UsbDialogsTest, PictureModeTakesAPictureIntoTheProject)
{
    const CString outside = Picture("pics/start.png", 480, 320);
    // The picture mode disables the text lines: typing into them is refused.
    m_dialogs.Script(CUSBSplashDlg::IDD).Set(CUSBSplashDlg::IDC_IMAGE_MODE, "1").Set(CUSBSplashDlg::IDC_HEADLINE, "x");
    CUSBSplashDlg disabled;
    EXPECT_EQ(disabled.DoModal(), IDCANCEL);
    // A refused entry is not a test failure by itself; it is kept as the error of the dialog's
    // record, which is why it is asked for here.
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty());

    // The browser offers only 480 x 320; OK copies the picture into RESOURCE. Delays 0 and 12 show the
    // range message once, are clamped (delay 2 keeps its value: the take-over stopped at delay 1) and
    // the dialog closes.
    m_files.AnswerPath(outside);
    // This script is queued first although the image browser opens second, from within the start
    // screen dialog: a script is found by its dialog's id, not by its place among the scripts of
    // other dialogs.
    m_dialogs.Script(CImageOpen::IDD).Press(CImageOpen::kBrowse).Press(IDOK);
    m_dialogs.Script(CUSBSplashDlg::IDD)
        .Set(CUSBSplashDlg::IDC_IMAGE_MODE, "1")
        .Press(CUSBSplashDlg::IDC_BROWSE_IMAGE)
        .Set(CUSBSplashDlg::IDC_DELAY1, "0")
        .Set(CUSBSplashDlg::IDC_DELAY2, "12")
        .Press(IDOK);
    CUSBSplashDlg dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toQString().toStdString();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{kRangeMessage});
    // The browser closes before the dialog that opened it, so its record is the last but one:
    // Count() - 2, with the start screen's own at Count() - 1.
    const zumo::DialogRecord browser = m_dialogs.Calls()[m_dialogs.Count() - 2];
    EXPECT_EQ(browser.values.at(CImageOpen::kMinimumText), CString("480 x 320 Pixel"));
    EXPECT_EQ(browser.values.at(CImageOpen::kMaximumText), CString("480 x 320 Pixel"));
    EXPECT_EQ(dialog.m_nDisplayType, 1);
    EXPECT_EQ(dialog.m_nDelay1, 1);
    // A 12 clamped to the range would read 10; the 2 shows that the typed value never reached this
    // member.
    EXPECT_EQ(dialog.m_nDelay2, 2);
    // The member now names the copy through the %CURRENTDIR% placeholder and no longer the file
    // outside. The next check looks for that copy on disk, with the root turned into a path with
    // slashes for QFile.
    EXPECT_EQ(dialog.m_strImage, CString("%CURRENTDIR%\\RESOURCE\\start.png"));
    EXPECT_TRUE(QFile::exists(zumo::path::ToSlashes(Root()).toQString() + "/RESOURCE/start.png"));
}

TEST_F(UsbDialogsTest, PictureModeRefusesAMissingOrUncopiablePicture)
{
    const CString outside = Picture("pics/start.png", 480, 320);
    struct Case {
        const char* name;
        CString image;
        bool copyFails;
        CString message;
    };
    // The last row has no message because its text depends on the picture's path; the loop
    // searches the box for that path instead of comparing the whole text.
    const Case cases[] = {
        {"none", CString(), false, "Please enter an image file (480 x 320 Pixels)."},
        {"missing", P("pics/gone.png"), false, "The graphic file cannot be accessed."},
        {"copy fails", outside, true, ""},
    };
    for (const Case& c : cases) {
        zumo::MessageBoxInterceptor boxes;
        // The fault hits opening for writing at the project's RESOURCE folder, so the picture
        // itself exists and can be found while its copy cannot be made.
        if (c.copyFails)
            zumo::FaultInjector::Fail(zumo::FaultOp::OpenWrite, Root() + "\\RESOURCE");
        m_dialogs.Script(CUSBSplashDlg::IDD).Set(CUSBSplashDlg::IDC_IMAGE_MODE, "1").Press(IDOK);
        CUSBSplashDlg dialog;
        dialog.m_strImage = c.image;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        // Cleared before the ASSERT below, which may return from the test and would otherwise
        // leave the fault active for the tests that follow.
        zumo::FaultInjector::Clear();
        ASSERT_EQ(boxes.Count(), 1) << c.name;
        if (c.copyFails) { // the copy's own report names the picture
            EXPECT_GE(boxes.Last().text.Find(zumo::path::ToSlashes(outside)), 0)
                << boxes.Last().text.toQString().toStdString();
        } else {
            EXPECT_EQ(boxes.Last().text, c.message) << c.name;
        }
        // A refusal must not touch the member: after the failed copy it still names the outside
        // picture, not a path in RESOURCE that has no file behind it.
        EXPECT_EQ(dialog.m_strImage, c.image) << c.name;
    }
}

TEST_F(UsbDialogsTest, BrowsingTakesDriveRootsAndAsksForOtherFolders)
{
    QDir().mkpath(Q("media/STICK"));
    // The variable makes "media" the folder whose entries count as drives. So media/STICK is taken
    // as a drive root without a question, while sticks/Test is an ordinary folder.
    zumo::test::ScopedEnv roots("ZUMO_MEDIA_ROOTS", Q("media"));
    const CString question = CString("It is not the root directory of the device / drive\n\n") +
                             "Note:\n If a USB flash drive / USB device is to be used as carriers for the menu, the "
                             "root directory must be selected. (only drive letter eg.: \"E:\")\n\n" +
                             "Is this folder still to be used as destination folder?\n\n";
    // An answer of 0 means that none is queued, as IDYES and IDNO are not zero. The shown text is
    // what the destination field holds after browsing.
    struct Case {
        const char* name;
        CString browsed;
        int answer; // to the question, when one is asked
        CString shown;
        std::vector<CString> boxes;
    };
    const Case cases[] = {
        {"drive root", P("media/STICK"), 0, P("media/STICK"), {}},
        {"folder, yes", P("sticks/Test"), IDYES, P("sticks/Test"), {question}},
        {"folder, no", P("sticks/Test"), IDNO, "E:\\", {question}},
        {"system root",
         "/",
         0,
         "E:\\",
         {"C:\\ is the boot drive of the operating system. Therefore, this root directory is not allowed.\n\n"
          "Please select a different drive/folder."}},
    };
    for (const Case& c : cases) {
        zumo::MessageBoxInterceptor boxes;
        if (c.answer)
            boxes.Answer(c.answer);
        m_files.AnswerPath(c.browsed);
        m_dialogs.Script(CCopyToUsbDlg::IDD).Press(CCopyToUsbDlg::IDC_BROWSE).Press(IDCANCEL);
        CCopyToUsbDlg dialog;
        dialog.m_strDestination = "E:\\";
        dialog.DoModal();
        // Read from the captured values of the field, since the script cancels the dialog and so
        // no OK takes the text over.
        EXPECT_EQ(m_dialogs.Last().values.at(CCopyToUsbDlg::IDC_DESTINATION), c.shown) << c.name;
        std::vector<CString> texts;
        for (const auto& call : boxes.Calls())
            texts.push_back(call.text);
        EXPECT_EQ(texts, c.boxes) << c.name;
        if (c.answer) {
            // The mask leaves the set of buttons, so the icon and the default button may differ
            // without failing the test.
            EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_YESNO) << c.name;
        }
    }
    EXPECT_EQ(m_files.Last().request.caption, CString("USB-root directory / target folder."));
}

TEST_F(UsbDialogsTest, OkRefusesNoDestinationAndOneInsideTheProject)
{
    struct Case {
        CString destination;
        INT_PTR result;
        std::vector<CString> boxes;
    };
    const Case cases[] = {
        {"", IDCANCEL, {"First please enter the destination folder."}},
        {Root() + "\\Sticks",
         IDCANCEL,
         {"The destination folder lies inside the project. Therefore, it is not allowed.\n\nPlease select a "
          "different drive/folder."}},
        {P("stick"), IDOK, {}},
    };
    for (const Case& c : cases) {
        zumo::MessageBoxInterceptor boxes;
        m_dialogs.Script(CCopyToUsbDlg::IDD).Press(IDOK);
        CCopyToUsbDlg dialog;
        dialog.m_strDestination = c.destination;
        // The caller hands over the project's folders, and the second case rests on them: its
        // destination is the root folder with "\Sticks" added.
        dialog.m_strRootFolder = Root();
        dialog.m_strProjectFolder = m_state->GetProjectFolder();
        EXPECT_EQ(dialog.DoModal(), c.result) << c.destination.toQString().toStdString();
        std::vector<CString> texts;
        for (const auto& call : boxes.Calls())
            texts.push_back(call.text);
        EXPECT_EQ(texts, c.boxes) << c.destination.toQString().toStdString();
    }
}

// The command as the application runs it: both dialogs answered by a person, then the copy.
TEST_F(UsbDialogsTest, TheUsbCommandAsksBothDialogsAndCopies)
{
    Touch("program/Autorun.inf", "[autorun]\r\n");
    Touch("program/Start.exe", "launcher");
    // Touch takes a path relative to the fixture's folder, so the project's root is first turned
    // into one. This file stands for the project's content and must arrive under Menu; the two
    // from "program" go to the top of the stick.
    Touch(QDir(Q("")).relativeFilePath(zumo::path::ToSlashes(Root()).toQString() + "/MENU.EXE"), "player");
    QDir().mkpath(Q("stick"));
    RegisterUsbCopyDialogs();
    m_dialogs.Script(CUSBSplashDlg::IDD).Set(CUSBSplashDlg::IDC_HEADLINE, "Hello").Press(IDOK);
    m_files.AnswerPath(P("stick"));
    // "stick" is not a drive root, so browsing to it asks whether to use it all the same. The yes
    // has to be queued before the command runs.
    m_boxes.Answer(IDYES);
    m_dialogs.Script(CCopyToUsbDlg::IDD).Press(CCopyToUsbDlg::IDC_BROWSE).Press(IDOK);
    EXPECT_EQ(CopyToUsbCommand(*m_state), UsbCopyResult::Copied);
    // Taken back before the checks, so that the dialogs do not stay registered for later tests.
    // The line above is an EXPECT, which lets control reach this one even when it fails.
    SetUsbCopyDialogs(nullptr);

    EXPECT_EQ(Entries("stick"), (QStringList{"Autorun.inf", "Menu", "Start.exe"}));
    EXPECT_EQ(Read("stick/Menu/MENU.EXE"), QByteArray("player"));
    // The message counts 1 although Autorun.inf and Start.exe were written to the stick as well,
    // so the number is not that of all files found there.
    EXPECT_EQ(BoxTexts().back(), CString(" 1 of files were copied successfully."));
    CString autorun;
    ReadUnicodeTextFile(P("stick/Autorun.inf"), autorun);
    // The program's Autorun.inf held just its section line; the copy added the label, here with
    // the headline as its text.
    EXPECT_GE(autorun.Find("ZUMO-LABEL=Hello\r\n"), 0) << autorun.toQString().toStdString();
    EXPECT_EQ(m_state->m_project.m_strUsbDrive, P("stick"));
    CString record = m_state->m_project.m_strUsbData;
    // The USB data is kept as a record within a record and uses the nested separator. It must be
    // swapped for the normal one before GetRecordString can tell the entries apart.
    ReplaceChar(record, NESTED_RECORD_SEPARATOR, RECORD_SEPARATOR);
    EXPECT_EQ(GetRecordString(record, "HEADLINE", ""), CString("Hello"));
}

} // namespace
