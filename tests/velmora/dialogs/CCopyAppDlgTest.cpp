// The file copy application dialog: the source folder inside the Setup folder, the program to start,
// and the copy tool's command line that the link carries.
#include "LinkDialogFixture.h"

#include "velmora/dialogs/CCopyAppDlg.h"
#include "velmora/model/CLink.h"

namespace {

class CopyAppDlgTest : public zumo::test::LinkDialogFixture {
protected:
    CString Setup() const { return m_state->GetSetupFolder(); }
    // Builds the link as the dialog's caller would get it and returns its parameters, so a test
    // can look at the command line alone.
    CString Params(const CCopyAppDlg& dialog) const
    {
        CLink link;
        BuildCopyAppCommand(dialog, link);
        return link.m_strParamFile;
    }
    // Takes the recorder as an argument because the table tests count boxes per case with a local
    // one, not with the fixture's.
    static std::vector<CString> Texts(const zumo::MessageBoxInterceptor& boxes)
    {
        std::vector<CString> texts;
        for (const zumo::MessageBoxCall& call : boxes.Calls())
            texts.push_back(call.text);
        return texts;
    }
};

TEST_F(CopyAppDlgTest, CreatingASubfolderMakesTheSetupFolderAndAValidName)
{
    // The test starts without a Setup folder, as it is to show that Create makes the folder
    // itself.
    ASSERT_FALSE(FileExists(Setup()));
    CCopyAppDlg dialog;
    // Without a Setup folder the source folder cannot be browsed for.
    m_dialogs.Script(IDD_COPYAPP).Press(IDC_COPYAPP_SOURCE_BROWSE);
    dialog.DoModal();
    // A step that cannot be carried out shows up as an error in the dialog record, not as a
    // message box.
    EXPECT_NE(m_dialogs.Last().error.Find(CString("1192")), -1) << m_dialogs.Last().error.toStdString();

    m_dialogs.Script(IDD_COPYAPP)
        .Press(IDC_COPYAPP_CREATE)
        .Set(IDC_COPYAPP_SUBFOLDER, "..")
        .Press(IDC_COPYAPP_CREATE)
        .Set(IDC_COPYAPP_SUBFOLDER, "my files: 2")
        .Press(IDC_COPYAPP_CREATE)
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    // The first Create finds no name and the second refuses "..", so there are two boxes in this
    // order. The third succeeds without one.
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{CString("Please specify a name for the folder first."),
                                                CString("ERROR: \n\n The sub-folder cannot be created.")}));
    // The name is corrected instead of refused: blanks become "_" and the colon becomes "~", which
    // turns "my files: 2" into "my_files~_2".
    EXPECT_EQ(dialog.m_strSourceFolder, Setup() + "\\my_files~_2");
    EXPECT_TRUE(FileExists(Setup() + "\\my_files~_2"));
    EXPECT_EQ(dialog.m_strButtonText, CString("Copy files"));
}

TEST_F(CopyAppDlgTest, OnlyAFolderBelowTheSetupFolderBecomesTheSource)
{
    ASSERT_TRUE(CreateFolderPath(Setup() + "\\Tools\\bin"));
    // The refusal shows the Setup path with forward slashes, so the expected text needs the same
    // form.
    const QString setupShown = zumo::path::ToSlashes(Setup()).toQString();
    const struct {
        CString chosen;
        const char* subfolder; // null: refused with 1328
    } cases[] = {
        {Setup(), nullptr},
        {Root(), nullptr},
        {P("elsewhere"), nullptr},
        {Setup() + "\\Tools", "Tools"},
        {Setup() + "\\Tools\\bin", "Tools/bin"},
    };
    for (const auto& c : cases) {
        zumo::MessageBoxInterceptor boxes; // this case's boxes
        CCopyAppDlg dialog;
        // The answer has to be waiting before DoModal, because the Browse step asks for it during
        // that call.
        m_files.AnswerPath(c.chosen);
        m_dialogs.Script(IDD_COPYAPP).Press(IDC_COPYAPP_SOURCE_BROWSE).Press(IDCANCEL);
        dialog.DoModal();
        if (c.subfolder) {
            EXPECT_TRUE(Texts(boxes).empty()) << c.chosen.toStdString();
            EXPECT_EQ(zumo::path::ToSlashes(dialog.m_strSubfolder), CString(c.subfolder));
            // The script ends with Cancel, yet the members are set: a folder chosen by Browse is
            // taken over at once, not on OK.
            EXPECT_EQ(zumo::path::ToSlashes(dialog.m_strSourceFolder), zumo::path::ToSlashes(c.chosen));
        } else {
            ASSERT_EQ(Texts(boxes).size(), 1u) << c.chosen.toStdString();
            EXPECT_EQ(Texts(boxes)[0], CString("Please create or select a folder within the folder setup.\n setup "
                                               "folder:\n") +
                                           CString(setupShown));
            // A refused folder must leave no trace in the dialog.
            EXPECT_TRUE(dialog.m_strSourceFolder.IsEmpty());
        }
    }
}

TEST_F(CopyAppDlgTest, TheProgramMustLieInTheSourceFolderAndHoldNoBlank)
{
    ASSERT_TRUE(CreateFolderPath(Setup() + "\\Tools\\bin"));
    const CString source = Setup() + "\\Tools";
    // Only the first program is taken. The others lie outside the source folder, hold a blank or
    // hold a quotation mark.
    const struct {
        CString chosen;
        const char* message; // null: taken
    } cases[] = {
        {source + "\\bin\\run.exe", nullptr},
        {P("other/run.exe"), "The file to be started must be within the selected source folder"},
        {source + "\\my tool.exe", "must not contain blanks or quotation marks"},
        {source + "\\a\"b.exe", "must not contain blanks or quotation marks"},
    };
    for (const auto& c : cases) {
        zumo::MessageBoxInterceptor boxes; // this case's boxes
        CCopyAppDlg dialog;
        dialog.m_strSourceFolder = source;
        m_files.AnswerPath(c.chosen);
        m_dialogs.Script(IDD_COPYAPP).Press(IDC_COPYAPP_PROGRAM_BROWSE).Press(IDOK);
        // The program is optional, so OK succeeds even after the chosen one was refused; the
        // source folder set above is enough.
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(m_files.Last().request.initialFolder, source);
        EXPECT_EQ(m_files.Last().request.filter, CString("Executable Files (exe)|*.exe||"));
        if (c.message) {
            ASSERT_EQ(Texts(boxes).size(), 1u);
            EXPECT_NE(Texts(boxes)[0].Find(CString(c.message)), -1) << Texts(boxes)[0].toStdString();
            EXPECT_TRUE(dialog.m_strProgram.IsEmpty());
        } else {
            EXPECT_TRUE(Texts(boxes).empty());
            EXPECT_EQ(zumo::path::ToSlashes(dialog.m_strProgram), zumo::path::ToSlashes(c.chosen));
            // The part of the path up to the Setup folder is replaced by %CURRENTDIR%, and the
            // value ends with a blank.
            EXPECT_NE(Params(dialog).Find(CString("/RUN=%CURRENTDIR%\\Setup\\Tools\\bin\\run.exe ")), -1);
        }
    }
}

TEST_F(CopyAppDlgTest, ASourceFolderIsNeededForTheProgramTheExplorerAndOk)
{
    CCopyAppDlg dialog;
    // None of the first three steps closes the dialog. Each brings the same message, and only
    // Cancel ends the run.
    m_dialogs.Script(IDD_COPYAPP)
        .Press(IDC_COPYAPP_PROGRAM_BROWSE)
        .Press(IDC_COPYAPP_EXPLORER)
        .Press(IDOK)
        .Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const CString missing("ERROR: \n\n Please select or create a source folder first.");
    EXPECT_EQ(BoxTexts(), (std::vector<CString>{missing, missing, missing}));
    // The check comes before the action, so neither a file dialog nor the Explorer is opened.
    EXPECT_EQ(m_files.Count(), 0);
    EXPECT_TRUE(Launches().empty());

    ASSERT_TRUE(CreateFolderPath(Setup() + "\\Tools"));
    // The same dialog object runs again with its source folder set, and now both Explorer and OK
    // go through.
    dialog.m_strSourceFolder = Setup() + "\\Tools";
    m_dialogs.Script(IDD_COPYAPP).Press(IDC_COPYAPP_EXPLORER).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].verb, CString("explore"));
    EXPECT_EQ(Launches()[0].file, Setup() + "\\Tools");
    EXPECT_EQ(Launches()[0].directory, Setup() + "\\Tools");
}

TEST_F(CopyAppDlgTest, TheLinkCarriesTheCopyToolsCommandLine)
{
    // The folder is not created in this test, since the command line is built from the texts
    // alone.
    const CString source = Setup() + "\\Tools";
    const struct {
        // 1 copies to %TMP% and 0 to %USER%.
        int destination;
        CString program;
        const char* parameters;
    } cases[] = {
        {1, CString(), "/SRC=\"%CURRENTDIR%\\Setup\\Tools\" /DST=%TMP% /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0 "},
        {0, source + "\\bin\\run.exe",
         "/SRC=\"%CURRENTDIR%\\Setup\\Tools\" /DST=%USER% /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0 "
         "/RUN=%CURRENTDIR%\\Setup\\Tools\\bin\\run.exe "},
        // A path that could split on the copy tool's command line never reaches it.
        {0, source + "\\my tool.exe",
         "/SRC=\"%CURRENTDIR%\\Setup\\Tools\" /DST=%USER% /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1 /ID=0 "},
    };
    for (const auto& c : cases) {
        CCopyAppDlg dialog;
        dialog.m_strSourceFolder = source;
        dialog.m_nDestination = c.destination;
        dialog.m_strProgram = c.program;
        dialog.m_strButtonText = "Install";
        CLink link;
        // A link can hold values from an earlier use. The old document must be gone afterwards, as
        // the last check of the loop shows.
        link.m_strDocFile = "stale";
        BuildCopyAppCommand(dialog, link);
        EXPECT_EQ(link.m_strParamFile, CString(c.parameters));
        EXPECT_EQ(link.m_strLinkText, CString("Install"));
        EXPECT_EQ(link.m_strTooltip, CString("Install"));
        EXPECT_EQ(link.m_strExeFile, CString("JOSTAL"));
        EXPECT_EQ(link.GetFunction(), LINK_STARTEXE);
        EXPECT_EQ(link.m_strOption, CString("COPYAPP"));
        EXPECT_TRUE(link.m_strDocFile.IsEmpty());
    }
    CCopyAppDlg quoted;
    // Quotation marks inside the folder name are dropped, so the "/DST=x" in it stays within the
    // quoted /SRC value and the /DST that follows is the one that counts. Position 0 means that
    // the parameters begin with this text.
    quoted.m_strSourceFolder = Setup() + "\\a\" /DST=x \"b";
    EXPECT_EQ(Params(quoted).Find(CString("/SRC=\"%CURRENTDIR%\\Setup\\a /DST=x b\" /DST=%USER% ")), 0);
}

TEST_F(CopyAppDlgTest, AGermanInterfaceNamesTheButtonInGerman)
{
    // The constructor picks the default button text, so the language has to be set before the
    // dialog is created. No DoModal is needed to see it.
    m_state->SetUiLanguage(CString("GERMAN"));
    EXPECT_EQ(CCopyAppDlg().m_strButtonText, CString("Dateien kopieren"));
}

} // namespace
