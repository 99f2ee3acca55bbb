// The text area dialog: scroll bars that bring the frame, the least size, the missing document and
// the document chooser.
#include "PropertyDialogFixture.h"

#include "velmora/dialogs/CTextAreaDlg.h"

#include "support/TempFolderFixture.h"

namespace {

// Adds one helper that runs a dialog and hands back what it would save, so a test can compare the
// whole record or a single value.
class TextAreaDlgTest : public PropertyDialogFixture {
protected:
    // A wrong result is reported without ending the helper, so the record is still returned for
    // the caller's own checks.
    CString Run(CTextAreaDlg& dialog, INT_PTR expected = IDOK)
    {
        EXPECT_EQ(dialog.DoModal(), expected);
        CString record;
        dialog.SaveToRecord(record);
        return record;
    }
};

TEST_F(TextAreaDlgTest, MissingFlagsOpenWithScrollBarsAndFrame)
{
    CTextAreaDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(1,2,301,202)"}, {"TEXTFILE", "%CURRENTDIR%\\FILES\\a.rtf"}}));
    m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Press(IDOK);
    // Both scroll bar keys are absent and load as on, and they bring the frame with them. The
    // output also shows the saved order, in which BFRAME precedes the scroll bars.
    EXPECT_EQ(Run(dialog), Record({{"POSITION", "(1,2,301,202)"},
                                   {"BFRAME", "1"},
                                   {"BHSCROLL", "1"},
                                   {"BVSCROLL", "1"},
                                   {"BKCOLOR", "(255,255,255)"},
                                   {"TEXTFILE", "%CURRENTDIR%\\FILES\\a.rtf"}}));
    for (int id : {IDC_TEXTAREA_HSCROLL, IDC_TEXTAREA_VSCROLL, IDC_TEXTAREA_FRAME})
        EXPECT_EQ(m_dialogs.Last().values.at(id), CString("1")) << id;
}

TEST_F(TextAreaDlgTest, AScrollBarSwitchesTheFrameOn)
{
    // All three flags start at 0, so a frame in the result can only come from the scroll bar the
    // script switches on.
    const CString plain = Record(
        {{"POSITION", "(0,0,200,200)"}, {"BHSCROLL", "0"}, {"BVSCROLL", "0"}, {"BFRAME", "0"}, {"TEXTFILE", "a.txt"}});
    for (int scrollBar : {IDC_TEXTAREA_HSCROLL, IDC_TEXTAREA_VSCROLL}) {
        CTextAreaDlg dialog;
        dialog.LoadFromRecord(plain);
        m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Set(scrollBar, "1").Press(IDOK);
        EXPECT_EQ(Value(Run(dialog), "BFRAME"), CString("1")) << scrollBar;
    }

    // The frame switched off while a scroll bar is on is saved as off, and comes back on loading.
    CTextAreaDlg dialog;
    // There is no BFRAME key; the frame is on at first because of the horizontal scroll bar, which
    // gives the script something to switch off.
    dialog.LoadFromRecord(Record({{"BHSCROLL", "1"}, {"BVSCROLL", "0"}, {"TEXTFILE", "a.txt"}}));
    m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Set(IDC_TEXTAREA_FRAME, "0").Press(IDOK);
    const CString saved = Run(dialog);
    EXPECT_EQ(Value(saved, "BFRAME"), CString("0"));
    CTextAreaDlg again;
    again.LoadFromRecord(saved);
    // The saved record holds BFRAME=0 next to BHSCROLL=1, and on loading the scroll bar wins. A
    // record therefore does not always load as it was saved.
    EXPECT_TRUE(again.m_bFrame);
}

TEST_F(TextAreaDlgTest, SizeIsAtLeastOneHundredEachWay)
{
    CTextAreaDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(5,5,55,85)"}, {"TEXTFILE", "a.txt"}}));
    m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Press(IDOK);
    // The stored rectangle is 50 x 80. Both sides grow to 100 while the corner stays, so right and
    // bottom become 5 + 100 = 105.
    EXPECT_EQ(Value(Run(dialog), "POSITION"), CString("(5,5,105,105)"));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_TEXTAREA_WIDTH), CString("100"));
}

TEST_F(TextAreaDlgTest, OkWithoutADocumentAsksForOneAndStaysOpen)
{
    for (WORD language : {LANG_ENGLISH, LANG_GERMAN}) {
        // Set before the dialog is built and run, so that its texts come from the language under
        // test.
        zumo::SetResourceLanguage(language);
        zumo::MessageBoxInterceptor boxes;
        CTextAreaDlg dialog; // a new text area: the construction values
        // The first OK is refused and must leave the dialog open, as the script then types a file
        // name and presses OK again.
        m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Press(IDOK).Set(IDC_TEXTAREA_FILE, "b.rtf").Press(IDOK);
        const CString record = Run(dialog);
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_EQ(boxes.Last().text, CString(language == LANG_GERMAN ? "Bitte geben Sie zuerst eine anzuzeigende "
                                                                       "Datei an."
                                                                     : "Please first specify a file to be displayed."));
        // A new text area starts with its scroll bars off, whereas a loaded record without those
        // keys has them on. The starting size is 200 x 200 at (10,10).
        EXPECT_EQ(record, Record({{"POSITION", "(10,10,210,210)"},
                                  {"BFRAME", "0"},
                                  {"BHSCROLL", "0"},
                                  {"BVSCROLL", "0"},
                                  {"BKCOLOR", "(255,255,255)"},
                                  {"TEXTFILE", "b.rtf"}}));
    }
}

// Adds a temporary folder with one real document, for the test that needs files on disk.
class TextAreaBrowseTest : public TextAreaDlgTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so the inherited fixture is ready before the folder is
        // added.
        TextAreaDlgTest::SetUp();
        m_folder = zumo::test::MakeTempFolder();
        zumo::test::WriteAll(m_folder + "/doc.rtf", "{\\rtf1 x}");
    }
    QString m_folder;
};

TEST_F(TextAreaBrowseTest, ChosenDocumentIsTakenOnlyWhenItExists)
{
    const CString existing(m_folder + "/doc.rtf");
    // Only doc.rtf was written, so this path names no file. It answers the first press of the
    // browse button, and the existing document answers the second.
    m_common.AnswerPath(CString(m_folder + "/missing.rtf"));
    m_common.AnswerPath(existing);
    CTextAreaDlg dialog;
    dialog.LoadFromRecord(Record({{"TEXTFILE", "old.txt"}}));
    m_dialogs.Script(IDD_TEXTAREA_PROPERTIES).Press(IDC_TEXTAREA_BROWSE).Press(IDC_TEXTAREA_BROWSE).Press(IDOK);
    EXPECT_EQ(Value(Run(dialog), "TEXTFILE"), existing);

    // Both presses must have opened the file dialog; the check also guards the access to the first
    // call below.
    ASSERT_EQ(m_common.Count(), 2);
    const zumo::CommonDialogRequest& request = m_common.Calls()[0].request;
    EXPECT_EQ(request.kind, zumo::CommonDialogKind::FileOpen);
    EXPECT_EQ(request.filter, CString("Text Files (txt, rtf)|*.txt;*.rtf|(txt)|*.txt|(rtf)|*.rtf||"));
    EXPECT_TRUE(request.multipleFiles);
}

} // namespace
