/*
 * Tests the link dialog from loading a link to storing it back. A link goes in through
 * LoadFromLink, a queued script plays the user's steps during DoModal, and StoreToLink writes the
 * result into a second link for comparison. Scripts and the file chooser's answer must be queued
 * before DoModal, because the dialog consumes them while it runs. The rule for chosen files is a
 * static function and is tested without a dialog.
 */
#include "velmora/dialogs/CLinkDlg.h"
#include "velmora/dialogs/CButPage_Link.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "LinkEditorFixture.h"

#include "foundation/Record.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::LinkEditorFixture;

// The file arguments default to empty, so a table row names only the fields its function needs,
// and the others count as not filled in.
CLink LinkOf(const char* function, const char* text, const char* doc = "", const char* exe = "",
             const char* folder = "")
{
    CLink link;
    link.SetFunction(CString(function));
    link.m_strLinkText = text;
    link.m_strDocFile = doc;
    link.m_strExeFile = exe;
    link.m_strFolderFile = folder;
    return link;
}

class LinkDlgTest : public LinkEditorFixture {};

TEST_F(LinkDlgTest, OkChecksTheFieldsOfTheChosenFunction)
{
    struct Case {
        const char* name;
        CLink link;
        UINT message; // 0: OK closes the dialog
    };
    // The first row lacks both text and function and expects the text message, which fixes the
    // order of the checks. A program needs a fitting extension, in either case, so notes.txt is
    // refused; the placeholders %LISTBOX% and %COMSPEC% have no extension and still pass.
    const Case cases[] = {
        {"no text before no function", LinkOf("UNDEF", ""), IDS_LINK_NO_TEXT},
        {"no function", LinkOf("UNDEF", "Go"), IDS_SELECT_FUNCTION},
        {"no document", LinkOf("OPENDOC", "Go"), IDS_LINK_NO_DOCUMENT},
        {"no program", LinkOf("STARTEXE", "Go"), IDS_LINK_NO_PROGRAM},
        {"text file as program", LinkOf("STARTEXE", "Go", "", "notes.txt"), IDS_LINK_PROGRAM_EXE_OR_BAT},
        {"list entry as program", LinkOf("STARTEXE", "Go", "", "%LISTBOX%"), 0},
        {"batch link", LinkOf("STARTEXE", "Go", "", "%COMSPEC%"), 0},
        {"program", LinkOf("STARTEXE", "Go", "", "%CURRENTDIR%\\tool.EXE"), 0},
        {"explore without folder", LinkOf("EXPLORE", "Go"), IDS_LINK_NO_FOLDER},
        {"find in a folder", LinkOf("FIND", "Go", "", "", "%CURRENTDIR%"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message list belongs to the fixture and outlives a round, so it is emptied before
        // the exact comparison below.
        m_boxes.Clear();
        CLinkDlg dialog;
        dialog.LoadFromLink(c.link);
        m_dialogs.Script(CLinkDlg::IDD).Press(IDOK);
        const INT_PTR result = dialog.DoModal();
        if (c.message) {
            // The refused OK keeps the dialog open; the script has no further step, and the run
            // ends in IDCANCEL. Exactly one message is expected, so the checks stop at the first
            // failure.
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(c.message)});
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(dialog.m_strFunction, c.link.GetFunctionName()) << "the name, not the description";
        // Storing into a new link shows that the function comes from the dialog and is not left
        // over from the loaded link.
        CLink stored;
        dialog.StoreToLink(stored);
        EXPECT_EQ(stored.GetFunction(), c.link.GetFunction());
    }
}

TEST_F(LinkDlgTest, FunctionChosenInTheComboAndTextWithLineBreaksReachTheLink)
{
    CLinkDlg dialog;
    dialog.LoadFromLink(LinkOf("UNDEF", "Two<BR>lines"));
    m_dialogs.Script(CLinkDlg::IDD)
        .Select(CButPage_Link::kFunction, LINK_EXIT)
        .Set(CLinkDlg::kTooltip, "Leave")
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    // Line breaks change form on the way: BR tags in the link, CR LF in the edit control, and BR
    // tags again in the written record.
    EXPECT_EQ(m_dialogs.Last().values.at(CLinkDlg::kText), CString("Two\r\nlines"));
    CLink link;
    dialog.StoreToLink(link);
    EXPECT_EQ(link.GetFunctionName(), CString("EXIT"));
    EXPECT_EQ(link.m_strTooltip, CString("Leave"));
    CString record;
    link.WriteRecord(record);
    EXPECT_EQ(GetRecordString(record, "LINKTEXT", CString()), CString("Two<BR>lines"));
}

TEST_F(LinkDlgTest, FolderBrowserTakesOnlyFoldersInsideTheStartFolder)
{
    QDir().mkpath(Root().toQString() + "/Sub");
    QDir().mkpath(Root().toQString() + "2");
    struct Case {
        CString chosen;
        const char* stored; // null: refused with 1312
    };
    // The second folder is the root's path with "2" appended, a sibling that a plain prefix
    // comparison would take for a subfolder. An accepted folder is stored relative to %CURRENTDIR%
    // with backslashes.
    const Case cases[] = {{Root() + "/Sub", "%CURRENTDIR%\\Sub"}, {Root() + "2", nullptr}, {P("drop"), nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        m_boxes.Clear();
        CLinkDlg dialog;
        dialog.LoadFromLink(LinkOf("EXPLORE", "Go"));
        dialog.m_strStartFolder = m_state->GetRootFolder();
        m_files.AnswerPath(c.chosen);
        // The browser fills the member at once, so the folder can be read although the dialog is
        // cancelled.
        m_dialogs.Script(CLinkDlg::IDD).Press(CButPage_Link::kBrowseFolder).Press(IDCANCEL);
        dialog.DoModal();
        if (c.stored) {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_EQ(dialog.m_strFolderFile, CString(c.stored));
        } else {
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_ONLY_ROOT_FOLDER)});
            EXPECT_TRUE(dialog.m_strFolderFile.IsEmpty());
        }
    }
}

TEST(LinkBrowseRulesTest, ChosenFilesFitTheirField)
{
    struct Case {
        LinkField field;
        const char* path;
        UINT refusal;
    };
    // A refusal of 0 means the file fits. For an archive link the entry after "?" decides:
    // pack.ZUMOAR?setup.exe counts as a program, pack.zumoar?readme.txt as a document. Upper and
    // lower case are treated alike, as tool.EXE and help.HTML show.
    const Case cases[] = {
        {LinkField::Document, "/d/run.bat", IDS_PROGRAM_IN_PROGRAM_FIELD},
        {LinkField::Document, "/d/tool.EXE", IDS_PROGRAM_IN_PROGRAM_FIELD},
        {LinkField::Document, "/d/manual.pdf", 0},
        {LinkField::Document, "/d/pack.ZUMOAR?setup.exe", IDS_PROGRAM_IN_PROGRAM_FIELD},
        {LinkField::Document, "/d/pack.zumoar?readme.txt", 0},
        {LinkField::Program, "/d/manual.pdf", IDS_DOCUMENT_IN_DOCUMENT_FIELD},
        {LinkField::Program, "/d/run.bat", 0},
        {LinkField::Parameter, "/d/tool.exe", 0},
        {LinkField::Error, "/d/help.HTML", 0},
        {LinkField::Error, "/d/help.pdf", IDS_ONLY_ERROR_FILE_TYPES},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CButPage_Link::CheckChosenFile(c.field, CString(c.path)), c.refusal) << c.path;
}

TEST_F(LinkDlgTest, TheLinkWizardFillsTheFieldsAndKeepsTextAndTooltip)
{
    CLinkDlg dialog;
    CLink start = LinkOf("UNDEF", "Install");
    start.m_strTooltip = "Runs the tool";
    dialog.LoadFromLink(start);
    m_dialogs.Script(CLinkDlg::IDD).Press(CButPage_Link::kWizard).Press(IDOK);
    // The wizard runs inside the dialog's DoModal when its button is pressed, so its steps are
    // queued beforehand as well.
    ScriptWizardForTool();
    ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    // The preset keeps the path of the file the user picked, while the link below names the
    // project's copy in FILES.
    EXPECT_EQ(zumo::path::ToSlashes(dialog.m_strPresetFile), P("drop/tool.exe"));
    CLink link;
    dialog.StoreToLink(link);
    EXPECT_EQ(link.GetFunctionName(), CString("STARTEXE"));
    EXPECT_EQ(link.m_strExeFile, CString("%CURRENTDIR%\\FILES\\tool.exe"));
    EXPECT_EQ(link.m_strParamFile, CString("-silent"));
    EXPECT_EQ(link.m_strLinkText, CString("Install"));
    EXPECT_EQ(link.m_strTooltip, CString("Runs the tool"));
}

} // namespace
