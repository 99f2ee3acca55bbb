/*
 * Drives the link page of the button property sheet and checks which link fields the sheet holds
 * afterwards. A case queues a script that opens the sheet, switches to tab 2, may choose a
 * function and presses buttons; scripts and answers for the dialogs opened from there are queued
 * before DoModal too. The sessions end with Cancel and the fields are still expected to be filled,
 * so the page writes to the sheet's members while it is open and not on OK. Refusals are read from
 * the recorded message boxes.
 */
#include "velmora/deploy/CFileSelectDlg.h"
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CEmailDlg.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "LinkEditorFixture.h"

#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::DialogScript;
using zumo::test::LinkEditorFixture;

class ButPageLinkTest : public LinkEditorFixture {
protected:
    // The sheet on its link page with the function chosen (none for UNDEF), then the steps of `more`.
    void RunOnLinkPage(int function, const std::function<void(DialogScript&)>& more)
    {
        // Known values for text and tooltip let a case tell whether an action kept or replaced
        // them.
        m_sheet.m_strText = "Go";
        m_sheet.m_strTooltip = "Tip";
        DialogScript& script = m_dialogs.Script(CButPage_Text::IDD).Select(AFX_IDC_TAB_CONTROL, 2);
        if (function > 0)
            script.Select(CButPage_Link::kFunction, function);
        // `more` runs now, while the script is being built, and not while the sheet is open. It
        // can therefore add steps and also queue scripts for further dialogs.
        more(script);
        script.Press(IDCANCEL);
        m_sheet.DoModal();
    }

    CButtonPropertySheet m_sheet{CString("Button")};
};

TEST_F(ButPageLinkTest, WithoutAFunctionTheBrowsersOpenNothing)
{
    RunOnLinkPage(0, [](DialogScript& s) { s.Press(CButPage_Link::kBrowseParameter); });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_SELECT_FUNCTION)});
    EXPECT_TRUE(m_files.Calls().empty());
}

TEST_F(ButPageLinkTest, BrowsedFilesAreCheckedAndStoredInTheProjectForm)
{
    struct Case {
        int browse;
        const char* file;
        UINT refusal;
        CString CButtonPropertySheet::*field;
        const char* stored;
    };
    // A refused row has no field to read, so its last two entries are null. Accepted files from
    // "drop" are expected under FILES in the project, with the root written as %CURRENTDIR%. A
    // file chosen as parameter is also put in angle brackets, which a document is not.
    const Case cases[] = {
        {CButPage_Link::kBrowseDocument, "drop/run.bat", IDS_PROGRAM_IN_PROGRAM_FIELD, nullptr, nullptr},
        {CButPage_Link::kBrowseProgram, "drop/a.pdf", IDS_DOCUMENT_IN_DOCUMENT_FIELD, nullptr, nullptr},
        {CButPage_Link::kBrowseDocument, "drop/a.pdf", 0, &CButtonPropertySheet::m_strDocFile,
         "%CURRENTDIR%\\FILES\\a.pdf"},
        {CButPage_Link::kBrowseParameter, "drop/info.htm", 0, &CButtonPropertySheet::m_strParamFile,
         "<%CURRENTDIR%\\FILES\\info.htm>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The recorder lives as long as the test, so without this the refusals of earlier rows
        // would be counted in later ones.
        m_boxes.Clear();
        CButtonPropertySheet sheet(CString("Button"));
        sheet.m_strText = "Go";
        m_dialogs.Script(IDD_FILE_SELECT).Press(IDC_FILE_SELECT_PC);
        m_files.AnswerPath(P(c.file));
        m_dialogs.Script(CButPage_Text::IDD)
            .Select(AFX_IDC_TAB_CONTROL, 2)
            .Select(CButPage_Link::kFunction, LINK_OPENDOC)
            .Press(c.browse)
            .Press(IDCANCEL);
        sheet.DoModal();
        if (c.refusal) {
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(c.refusal)});
            EXPECT_TRUE(sheet.m_strDocFile.IsEmpty() && sheet.m_strExeFile.IsEmpty());
            // Leaves before `field` is used, which is a null member pointer in the refused rows.
            continue;
        }
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(CString(sheet.*c.field).Trim(), CString(c.stored));
    }
}

TEST_F(ButPageLinkTest, FolderMustLieInsideTheRootAtASeparator)
{
    QDir().mkpath(Root().toQString() + "/Sub");
    // This sibling's path begins with the full text of the root path, so a plain prefix comparison
    // would take it for a folder inside. For a root ".../ROOT" the answer ".../ROOT2" must be
    // refused, while ".../ROOT/Sub" becomes %CURRENTDIR%\Sub.
    QDir().mkpath(Root().toQString() + "2");
    m_files.AnswerPath(Root() + "2");
    m_files.AnswerPath(Root() + "/Sub");
    RunOnLinkPage(LINK_EXPLORE,
                  [](DialogScript& s) { s.Press(CButPage_Link::kBrowseFolder).Press(CButPage_Link::kBrowseFolder); });
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_ONLY_ROOT_FOLDER)});
    EXPECT_EQ(m_sheet.m_strFolderFile, CString("%CURRENTDIR%\\Sub"));
    EXPECT_EQ(m_sheet.m_strFunction, CString("EXPLORE"));
}

TEST_F(ButPageLinkTest, TheLinkWizardFillsTheFieldsAndKeepsTextAndTooltip)
{
    ScriptWizardForTool();
    RunOnLinkPage(0, [](DialogScript& s) { s.Press(CButPage_Link::kWizard); });
    EXPECT_TRUE(BoxTexts().empty());
    EXPECT_EQ(m_sheet.m_strFunction, CString("STARTEXE"));
    EXPECT_EQ(m_sheet.m_nFunction, LINK_STARTEXE);
    EXPECT_EQ(m_sheet.m_strExeFile, CString("%CURRENTDIR%\\FILES\\tool.exe"));
    EXPECT_EQ(m_sheet.m_strParamFile, CString("-silent"));
    EXPECT_EQ(m_sheet.m_strText, CString("Go"));
    EXPECT_EQ(m_sheet.m_strTooltip, CString("Tip"));
    // The preset keeps the full path of the picked file, while m_strExeFile holds the project
    // form. Slashes are unified first, as the two paths may differ in their separators.
    EXPECT_EQ(zumo::path::ToSlashes(m_sheet.m_pageLink.m_strPresetFile), P("drop/tool.exe"));
}

TEST_F(ButPageLinkTest, ResetKeepsTextAndTooltipOfTheRecordAndShowsNoFunction)
{
    CLink link;
    link.SetFunction(CString("STARTEXE"));
    link.m_strExeFile = "%CURRENTDIR%\\tool.exe";
    link.SetTextAndTooltip(CString("Start"), CString("Starts the tool"));
    CString record;
    link.WriteRecord(record);
    m_sheet.LoadFromRecord(record);
    // "Changed" is typed before the reset to show that the text comes back from the loaded record
    // ("Start") and is neither kept as typed nor emptied. Function and program, also in that
    // record, are cleared.
    m_dialogs.Script(CButPage_Text::IDD)
        .Set(CButPage_Text::kText, "Changed")
        .Select(AFX_IDC_TAB_CONTROL, 2)
        .Press(CButPage_Link::kReset)
        .Press(IDCANCEL);
    m_sheet.DoModal();
    EXPECT_EQ(m_sheet.m_strText, CString("Start"));
    EXPECT_EQ(m_sheet.m_strTooltip, CString("Starts the tool"));
    EXPECT_EQ(m_sheet.m_nFunction, 0);
    EXPECT_TRUE(m_sheet.m_strExeFile.IsEmpty());
    EXPECT_EQ(m_dialogs.Last().pages.at(CButPage_Link::IDD).at(CButPage_Link::kFunction),
              CLink::GetFunctionDescription(CString("ENGLISH"), 0));
}

TEST_F(ButPageLinkTest, EmailFunctionOffersOnlyAnAddressAndStoresSubjectAndTextInTheParameter)
{
    struct Case {
        const char* document;
        bool offered; // else OK finds no recipient and the dialog is cancelled
    };
    // An address needs something before its "@": "@example.org" is not offered as recipient, and
    // neither is a name without "@". OK then shows one message box and the mail dialog ends
    // cancelled.
    const Case cases[] = {{"info@example.org", true}, {"@example.org", false}, {"readme.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        m_boxes.Clear();
        CButtonPropertySheet sheet(CString("Button"));
        sheet.m_strText = "Mail";
        sheet.m_strDocFile = c.document;
        sheet.m_strParamFile = "Hello|Body";
        sheet.m_strExeFile = "tool.exe";
        m_dialogs.Script(CButPage_Text::IDD)
            .Select(AFX_IDC_TAB_CONTROL, 2)
            .Select(CButPage_Link::kFunction, LINK_EMAIL)
            .Press(IDCANCEL);
        m_dialogs.Script(IDD_EMAIL_LINK).Press(IDOK);
        sheet.DoModal();
        // The mail dialog closes before the sheet that opened it, so its record is the last but
        // one and the sheet's is the last.
        const zumo::DialogRecord& mail = m_dialogs.Calls()[m_dialogs.Calls().size() - 2];
        ASSERT_EQ(mail.dialogId, IDD_EMAIL_LINK);
        EXPECT_EQ(mail.values.at(IDC_EMAIL_SUBJECT), CString("Hello"));
        // The function is EMAIL in both outcomes. What depends on the mail dialog are the other
        // fields: accepting it clears the program, cancelling leaves tool.exe in place.
        EXPECT_EQ(sheet.m_strFunction, CString("EMAIL"));
        if (c.offered) {
            EXPECT_TRUE(BoxTexts().empty());
            EXPECT_EQ(sheet.m_strDocFile, CString(c.document));
            EXPECT_EQ(sheet.m_strParamFile.Left(6), CString("Hello|"));
            EXPECT_TRUE(sheet.m_strExeFile.IsEmpty());
        } else {
            EXPECT_EQ(BoxTexts().size(), 1u);
            EXPECT_EQ(sheet.m_strDocFile, CString(c.document));
            EXPECT_EQ(sheet.m_strExeFile, CString("tool.exe")) << "a cancelled dialog changes nothing";
        }
    }
}

TEST_F(ButPageLinkTest, MessageBoxFunctionTakesTheMessageFromItsDialog)
{
    RunOnLinkPage(0, [this](DialogScript& s) {
        s.Select(CButPage_Link::kFunction, LINK_MESSAGEBOX);
        // The line break typed in the message is stored as <BR>, so the parameter stays on one
        // line. Unlike the link wizard, this dialog also replaces the button text, "Go" becoming
        // "Say".
        m_dialogs.Script(475).Set(1515, "Hello\r\nworld").Set(1135, "Say").Press(IDOK);
    });
    EXPECT_EQ(m_sheet.m_strFunction, CString("MESSAGEBOX"));
    EXPECT_EQ(m_sheet.m_strParamFile, CString("Hello<BR>world"));
    EXPECT_EQ(m_sheet.m_strText, CString("Say"));
}

} // namespace
