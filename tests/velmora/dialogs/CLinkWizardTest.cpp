/*
 * Drives the link wizard page by page and checks its route, its messages and the link it builds.
 * Start queues the first page's steps and returns the script, so a test can append the steps of
 * later pages before Run. Run plays the wizard and copies the recorded calls, from which Route and
 * Value read. Both therefore need a finished Run, while the link itself is read from the wizard.
 */
#include "velmora/dialogs/CLinkWizard.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "LinkEditorFixture.h"

#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::DialogScript;
using zumo::test::LinkEditorFixture;

class LinkWizardTest : public LinkEditorFixture {
protected:
    // A script that enters the file on the first page and presses Next.
    DialogScript& Start(const char* file)
    {
        // The script is returned by reference, and steps added to it act on whatever page is
        // active by then; the Next queued here already leaves the file page.
        return m_dialogs.Script(CLinkWizardFile::IDD).Set(CLinkWizardFile::kPath, P(file)).Press(ID_WIZNEXT);
    }
    // The pages in the order they were activated. The list of calls is empty until Run has filled
    // it, so this must not be used earlier.
    const std::vector<UINT>& Route() const { return m_calls.back().activated; }
    INT_PTR Run()
    {
        const INT_PTR result = m_wizard.DoModal();
        // Copied after the run, so that the last entry is the call just made, even when a test
        // runs the wizard several times.
        m_calls = m_dialogs.Calls();
        return result;
    }
    // Looks up a control's recorded text; at() throws if the page was not part of the run or has
    // no such control.
    CString Value(UINT page, int id) const { return m_calls.back().pages.at(page).at(id); }

    CLinkWizard m_wizard{CString("Link-Wizard")};
    std::vector<zumo::DialogRecord> m_calls;
};

TEST_F(LinkWizardTest, EmptyPathStaysOnTheFilePage)
{
    m_dialogs.Script(CLinkWizardFile::IDD).Press(ID_WIZNEXT);
    EXPECT_EQ(Run(), IDCANCEL);
    // Next is refused on an empty path: one message appears, and the route still holds the file
    // page alone when the script ends.
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_WIZARD_NO_FILE)});
    EXPECT_EQ(Route(), std::vector<UINT>{CLinkWizardFile::IDD});
}

TEST_F(LinkWizardTest, ProgramTakesItsRunTimeParameterAndFinishes)
{
    Start("drop/tool.exe").Set(CLinkWizardExeParam::kParameter, "-silent").Press(ID_WIZNEXT).Press(ID_WIZFINISH);
    ASSERT_EQ(Run(), ID_WIZFINISH) << m_calls.back().error.toStdString();
    // From the file page a program leads to its parameter page, 369, and then to the finish page,
    // 370. A batch file skips 369, as the next test shows.
    EXPECT_EQ(Route(), (std::vector<UINT>{363, 369, 370}));
    EXPECT_EQ(m_wizard.m_link.GetFunctionName(), CString("STARTEXE"));
    EXPECT_EQ(m_wizard.m_link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\tool.exe")) << "copied into the project";
    EXPECT_EQ(m_wizard.m_link.m_strParamFile, CString("-silent"));
}

TEST_F(LinkWizardTest, BatchFileGoesStraightToFinishThroughTheCommandInterpreter)
{
    Start("drop/run.bat").Press(ID_WIZFINISH);
    ASSERT_EQ(Run(), ID_WIZFINISH) << m_calls.back().error.toStdString();
    EXPECT_EQ(Route(), (std::vector<UINT>{363, 370}));
    EXPECT_EQ(m_wizard.m_link.m_strExeFile, CString("%COMSPEC%"));
    // Trim makes the comparison independent of blanks around the parameter. The command
    // interpreter is the program here, so the batch file itself moves into the parameter behind
    // /C.
    EXPECT_EQ(CString(m_wizard.m_link.m_strParamFile).Trim(), CString("/C <%CURRENTDIR%\\FILES\\run.bat>"));
}

TEST_F(LinkWizardTest, ViewerPageIsPresetByTheFileAndChangedByTheMode)
{
    struct Case {
        const char* file;
        const char* mode; // the mode radio's state of 1112, 1113, 1114
        const char* viewer;
    };
    const Case cases[] = {{"drop/info.htm", "100", "0001"},
                          {"drop/notes.rtf", "001", "0100"},
                          {"drop/a.pdf", "100", "1000"},
                          {"drop/image.xyz", "100", "0001"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Start(c.file);
        // The script stops on the viewer page, so IDCANCEL is the expected end and the page's
        // values are still its presets.
        ASSERT_EQ(Run(), IDCANCEL);
        ASSERT_EQ(Route().back(), CLinkWizardViewer::IDD);
        CString mode;
        // The radio states are joined in the order of the control ids, one digit each: "001" for
        // notes.rtf means that the third mode is selected and the other two are not.
        for (int id : CLinkWizardViewer::kModeIds)
            mode += Value(CLinkWizardViewer::IDD, id);
        CString viewer;
        for (int id : CLinkWizardViewer::kViewerIds)
            viewer += Value(CLinkWizardViewer::IDD, id);
        EXPECT_EQ(mode, CString(c.mode));
        EXPECT_EQ(viewer, CString(c.viewer));
    }
}

TEST_F(LinkWizardTest, DocumentShownByTheHtmlViewerOnly)
{
    Start("drop/info.htm")
        .Set(CLinkWizardViewer::kModeIds[2], "1")
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZFINISH);
    ASSERT_EQ(Run(), ID_WIZFINISH) << m_calls.back().error.toStdString();
    // The route runs from the file page through the viewer page, 371, and the error page, 367, to
    // the finish page. The page for a viewer of the user's own is skipped, as an htm file is shown
    // by Cobrin.
    EXPECT_EQ(Route(), (std::vector<UINT>{363, 371, 367, 370}));
    // The finish page shows the placeholder, whereas the finished link names the viewer's copy in
    // the project.
    EXPECT_EQ(Value(CLinkWizardFinish::IDD, CLinkWizardFinish::kProgram), CString("%COBRIN%"));
    EXPECT_EQ(m_wizard.m_link.GetFunctionName(), CString("STARTEXE"));
    EXPECT_EQ(m_wizard.m_link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\Cobrin.exe"));
    EXPECT_EQ(CString(m_wizard.m_link.m_strParamFile).Trim(), CString("<%CURRENTDIR%\\FILES\\info.htm>"));
    EXPECT_EQ(m_wizard.m_link.m_strErrorFile, CString("%INTERN%")) << "the error page starts in mode 1";
}

TEST_F(LinkWizardTest, OwnViewerIsRequiredForOtherFilesOpenedByAViewer)
{
    // The same mode that takes info.htm straight on to the error page leads here to the page for
    // the user's own viewer, and the second Next is refused because no program has been entered.
    Start("drop/image.xyz").Set(CLinkWizardViewer::kModeIds[2], "1").Press(ID_WIZNEXT).Press(ID_WIZNEXT);
    EXPECT_EQ(Run(), IDCANCEL);
    EXPECT_EQ(Route().back(), CLinkWizardUserViewer::IDD);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("Bitte zuerst ein Programm als Viewer auswählen")});
}

TEST_F(LinkWizardTest, ErrorHandlingByMode)
{
    struct Case {
        int mode;
        const char* file;
        const char* program;
        const char* error; // null: the page stays with its message
        UINT message;
    };
    // Modes 0 and 1 need no further entry and give an empty text or %INTERN%. Modes 2 and 3 are
    // refused without their file or program; the last row shows that mode 3 passes once a program
    // is given.
    const Case cases[] = {{0, "", "", "", 0},
                          {1, "", "", "%INTERN%", 0},
                          {2, "", "", nullptr, IDS_WIZARD_NO_ERROR_FILE},
                          {3, "", "", nullptr, IDS_WIZARD_NO_ERROR_PROGRAM},
                          {3, "", "drop/tool.exe", "drop/tool.exe", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m_boxes.Clear();
        // The pdf's preset viewer choice is accepted as it stands, so this Next arrives at the
        // error page.
        DialogScript& script = Start("drop/a.pdf").Press(ID_WIZNEXT);
        if (c.mode == 0) {
            // A file chosen in mode 2 before is dropped again by mode 0.
            script.Set(CLinkWizardMsg::kModeIds[2], "1").Set(CLinkWizardMsg::kFile, P("drop/info.htm"));
        }
        script.Set(CLinkWizardMsg::kModeIds[c.mode], "1");
        if (*c.program)
            script.Set(CLinkWizardMsg::kProgram, P(c.program));
        script.Press(ID_WIZNEXT).Press(ID_WIZFINISH);
        const INT_PTR result = Run();
        // A refused Next keeps the error page active, so Finish is not reached and the run ends in
        // IDCANCEL.
        if (!c.error) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(c.message)});
            continue;
        }
        ASSERT_EQ(result, ID_WIZFINISH) << m_calls.back().error.toStdString();
        // Empty texts and placeholders beginning with "%" are compared as written; other entries
        // are names of test files, which P turns into the full path that was typed.
        EXPECT_EQ(Value(CLinkWizardFinish::IDD, CLinkWizardFinish::kError),
                  *c.error && c.error[0] != '%' ? P(c.error) : CString(c.error));
    }
}

TEST_F(LinkWizardTest, ListBoxModeNamesTheListEntry)
{
    TouchInRoot("Docs/b.pdf");
    m_wizard.m_bListboxMode = 1;
    // The preset file stands in for typing a path, so the script can begin with Next. It already
    // lies in the root folder, which is why it is later reported under Docs and not as a copy in
    // FILES.
    m_wizard.SetFile(Root() + "/Docs/b.pdf");
    m_dialogs.Script(CLinkWizardFile::IDD)
        .Press(ID_WIZNEXT)
        .Set(CLinkWizardViewer::kModeIds[1], "1")
        .Press(ID_WIZNEXT)
        .Press(ID_WIZNEXT)
        .Press(ID_WIZFINISH);
    ASSERT_EQ(Run(), ID_WIZFINISH) << m_calls.back().error.toStdString();
    EXPECT_EQ(m_wizard.m_link.GetFunctionName(), CString("OPENDOC"));
    // In list box mode the link holds the placeholder in both fields; the file picked in the
    // wizard remains available through GetChosenFile.
    EXPECT_EQ(m_wizard.m_link.m_strDocFile, CString("%LISTBOX%"));
    EXPECT_EQ(m_wizard.m_link.m_strParamFile, CString("%LISTBOX%"));
    EXPECT_EQ(m_wizard.GetChosenFile(), CString("%CURRENTDIR%\\Docs\\b.pdf"));
}

TEST_F(LinkWizardTest, RestrictedBrowserRefusesFilesOutsideTheFolderAtASeparatorBoundary)
{
    TouchInRoot("Docs2/c.pdf");
    m_wizard.m_bRestrict = 1;
    // "Docs2" begins with "Docs", so comparing the bare beginnings of the paths would accept the
    // file; the folder name has to end at a separator.
    m_wizard.m_strRestrictFolder = Root() + "/Docs";
    m_files.AnswerPath(Root() + "/Docs2/c.pdf");
    m_dialogs.Script(CLinkWizardFile::IDD).Press(CLinkWizardFile::kBrowse);
    EXPECT_EQ(Run(), IDCANCEL);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_TRUE(BoxTexts().front().Find(CString("Only files from the folder")) == 0);
    // The refused path must not reach the edit field either.
    EXPECT_TRUE(Value(CLinkWizardFile::IDD, CLinkWizardFile::kPath).IsEmpty());
}

} // namespace
