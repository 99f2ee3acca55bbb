/*
 * Runs the list box dialog from queued input: a test loads it from a record and a link, queues
 * button presses and, where a browser opens, the path it answers, then calls DoModal and checks
 * what is left in the dialog. Results are read from the dialog's fields, the message texts and,
 * for new folders, the disk. Scripts and answers must be queued before the DoModal call that uses
 * them. The record carries the rectangle, folder and file type, while the link travels beside it
 * as a separate object.
 */
#include "velmora/dialogs/CListBoxDlg.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "LinkEditorFixture.h"

#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::LinkEditorFixture;

class ListBoxDlgTest : public LinkEditorFixture {
protected:
    void SetUp() override
    {
        LinkEditorFixture::SetUp();
        TouchInRoot("Docs/a.pdf");
        m_docs = Root() + "/Docs";
    }
    // Puts together the record text the dialog loads. The default rectangle is 200 wide and 150
    // high (210 - 10 and 160 - 10), well above the smallest size that the first test checks.
    CString Record(const CString& folder, const char* type, RECT rect = RECT{10, 10, 210, 160}) const
    {
        CString record;
        AddRecordRect(record, "POSITION", rect);
        AddRecordString(record, "FOLDER", folder);
        AddRecordString(record, "FILETYPE", type);
        return record;
    }
    // The root folder is set first so that it is already known while the record is being loaded.
    void Load(const CString& record, const CLink& link = CLink())
    {
        m_dialog.m_strRootFolder = m_state->GetRootFolder();
        m_dialog.LoadFromRecord(record, link);
    }

    CString m_docs;
    CListBoxDlg m_dialog;
};

TEST_F(ListBoxDlgTest, OpeningFindsAnExampleOfTheTypeOrSaysTheFolderIsEmpty)
{
    // The 50 by 30 rectangle is smaller than the dialog accepts, so both sides must come back
    // raised to 100.
    Load(Record(m_docs, "pdf", RECT{0, 0, 50, 30}));
    m_dialogs.Script(CListBoxDlg::IDD).Press(IDCANCEL);
    m_dialog.DoModal();
    EXPECT_TRUE(BoxTexts().empty());
    // The folder keeps its own spelling with a forward slash, and the file name is joined to it
    // with a backslash.
    EXPECT_EQ(m_dialog.m_strExampleFile, m_docs + "\\a.pdf");
    EXPECT_EQ(m_dialog.m_nWidth, 100);
    EXPECT_EQ(m_dialog.m_nHeight, 100);

    CListBoxDlg other;
    // SetUp puts only a PDF into the folder, so looking for "txt" finds nothing and the one
    // message appears.
    other.LoadFromRecord(Record(m_docs, "txt"), CLink());
    m_dialogs.Script(CListBoxDlg::IDD).Press(IDCANCEL);
    other.DoModal();
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_FOLDER_EMPTY)});
}

TEST_F(ListBoxDlgTest, ChosenFileTypeResetsTheLinkOnlyWhenItChanges)
{
    TouchInRoot("Docs/setup.exe");
    TouchInRoot("Docs/notes.txt");
    TouchInRoot("Docs/other.txt");
    Load(Record(m_docs, "pdf"));
    // The type goes from pdf to exe, so the link is rebuilt to start a program: the placeholder
    // goes into the program field and the document field is emptied.
    m_files.AnswerPath(m_docs + "/setup.exe");
    m_dialogs.Script(CListBoxDlg::IDD).Press(CListBoxDlg::kBrowseFile).Press(IDCANCEL);
    m_dialog.DoModal();
    EXPECT_EQ(m_dialog.m_link.GetFunctionName(), CString("STARTEXE"));
    EXPECT_EQ(m_dialog.m_link.m_strExeFile, CString("%LISTBOX%"));
    EXPECT_TRUE(m_dialog.m_link.m_strDocFile.IsEmpty());

    // The same dialog runs again and still holds the exe link, so a txt file now moves the
    // placeholder back to the document field.
    m_files.AnswerPath(m_docs + "/notes.txt");
    m_dialogs.Script(CListBoxDlg::IDD).Press(CListBoxDlg::kBrowseFile).Press(IDCANCEL);
    m_dialog.DoModal();
    EXPECT_EQ(m_dialog.m_link.GetFunctionName(), CString("OPENDOC"));
    EXPECT_EQ(m_dialog.m_link.m_strDocFile, CString("%LISTBOX%"));
    EXPECT_TRUE(m_dialog.m_link.m_strExeFile.IsEmpty());

    // The parameter serves as a marker: going from txt to txt must not rebuild the link, so the
    // marker has to survive.
    m_dialog.m_link.m_strParamFile = "/p";
    m_files.AnswerPath(m_docs + "/other.txt");
    m_dialogs.Script(CListBoxDlg::IDD).Press(CListBoxDlg::kBrowseFile).Press(IDCANCEL);
    m_dialog.DoModal();
    EXPECT_EQ(m_dialog.m_link.m_strParamFile, CString("/p")) << "the same type leaves the link";
}

TEST_F(ListBoxDlgTest, OkCompletesTheLinkUnlessItsFunctionNeedsNoFile)
{
    struct Case {
        const char* function;
        const char* doc;
        const char* text;
        const char* expectedFunction;
        const char* expectedDoc;
        const char* expectedText;
    };
    // An undefined function is filled in completely, EXIT keeps its empty document because it
    // needs none, and a link that already names a document keeps it instead of getting the
    // placeholder.
    const Case cases[] = {{"UNDEF", "", "", "OPENDOC", "%LISTBOX%", "Open file."},
                          {"EXIT", "", "Bye", "EXIT", "", "Bye"},
                          {"OPENDOC", "%CURRENTDIR%\\a.pdf", "Read", "OPENDOC", "%CURRENTDIR%\\a.pdf", "Read"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.function);
        CLink link;
        link.SetFunction(CString(c.function));
        link.m_strDocFile = c.doc;
        link.m_strLinkText = c.text;
        CListBoxDlg dialog;
        dialog.m_strRootFolder = m_state->GetRootFolder();
        dialog.LoadFromRecord(Record(m_docs, "pdf"), link);
        m_dialogs.Script(CListBoxDlg::IDD).Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
        CString record;
        CLink out;
        dialog.SaveToRecord(record, out);
        EXPECT_EQ(out.GetFunctionName(), CString(c.expectedFunction));
        EXPECT_EQ(out.m_strDocFile, CString(c.expectedDoc));
        EXPECT_EQ(out.m_strLinkText, CString(c.expectedText));
        // The tooltip is filled only together with the default text: an empty text gives "Open
        // file." in both fields, while "Bye" leaves the tooltip empty.
        EXPECT_EQ(out.m_strTooltip, *c.text ? CString() : CString(c.expectedText));
        EXPECT_EQ(GetRecordString(record, "FOLDER", CString()), m_docs);
        EXPECT_EQ(GetRecordString(record, "FILETYPE", CString()), CString("pdf"));
    }
}

TEST_F(ListBoxDlgTest, OkWithoutFolderOrTypeStaysOpen)
{
    Load(Record(CString(), ""));
    // Emptied again after loading, so that the outcome does not depend on what loading makes of an
    // empty folder entry.
    m_dialog.m_strFolder.Empty();
    m_dialogs.Script(CListBoxDlg::IDD).Press(IDOK);
    // The script holds no cancel step; IDCANCEL is the result when the steps run out while the
    // dialog is still open.
    EXPECT_EQ(m_dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_FOLDER_AND_FILE)});
}

TEST_F(ListBoxDlgTest, NewSubfolderIsOnePlainNameBelowTheRoot)
{
    struct Case {
        const char* name;
        const char* created; // null: refused with 1349
    };
    // A space becomes an underscore, whereas a parent reference or a separator of either kind
    // refuses the whole name.
    const Case cases[] = {
        {"My Docs", "My_Docs"}, {"..", nullptr}, {"../outside", nullptr}, {"a/b", nullptr}, {"a\\b", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the message list, so that each case is compared with its own messages only.
        m_boxes.Clear();
        CListBoxDlg dialog;
        dialog.m_strRootFolder = m_state->GetRootFolder();
        dialog.LoadFromRecord(Record(m_docs, "pdf"), CLink());
        m_dialogs.Script(CListBoxDlg::IDD)
            .Set(CListBoxDlg::kFolderName, c.name)
            .Press(CListBoxDlg::kCreate)
            .Press(IDCANCEL);
        dialog.DoModal();
        if (c.created) {
            CString expected;
            BuildPath(m_state->GetRootFolder(), CString(c.created), expected);
            EXPECT_EQ(dialog.m_strFolder, expected);
            EXPECT_TRUE(QDir(Root().toQString() + "/" + c.created).exists());
            EXPECT_TRUE(dialog.m_strFileTypeText.IsEmpty()) << "the new folder holds no file";
        } else {
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_FOLDER_NOT_CREATED)});
            EXPECT_EQ(dialog.m_strFolder, m_docs);
        }
    }
    // The disk is checked as well, because a name handled as a path could leave a folder outside
    // the root, or a first part "a", even after a refusal.
    EXPECT_FALSE(QDir(Root().toQString() + "/../outside").exists());
    EXPECT_FALSE(QDir(Root().toQString() + "/a").exists());
}

TEST_F(ListBoxDlgTest, FolderButtonTakesOnlyFoldersBelowTheRoot)
{
    // This sibling's path begins with the root's full text, so a plain comparison of the
    // beginnings would wrongly count it as lying below the root.
    QDir().mkpath(Root().toQString() + "2");
    struct Case {
        CString chosen;
        UINT message;
    };
    // The root itself and the sibling are refused with different messages; 0 stands for a folder
    // that is accepted without one.
    const Case cases[] = {{Root(), IDS_SELECT_FILE_FIRST}, {Root() + "2", IDS_ONLY_ROOT_FOLDER}, {m_docs, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        m_boxes.Clear();
        CListBoxDlg dialog;
        dialog.m_strRootFolder = m_state->GetRootFolder();
        dialog.LoadFromRecord(Record(CString(), ""), CLink());
        dialog.m_strFolder.Empty();
        m_files.AnswerPath(c.chosen);
        m_dialogs.Script(CListBoxDlg::IDD).Press(CListBoxDlg::kBrowseFolder).Press(IDCANCEL);
        dialog.DoModal();
        if (c.message) {
            EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(c.message)});
            EXPECT_TRUE(dialog.m_strFolder.IsEmpty());
        } else {
            EXPECT_TRUE(BoxTexts().empty());
            // In the root folder's own text, whatever the browser's separators, so that the page
            // file stores the folder as "%CURRENTDIR%\Docs".
            EXPECT_EQ(dialog.m_strFolder, m_state->GetRootFolder() + "\\Docs");
            // The type was loaded empty and now comes from a.pdf, the file found in the chosen
            // folder.
            EXPECT_EQ(dialog.m_strFileTypeText, CString("pdf"));
            EXPECT_EQ(dialog.m_strFolderName, CString("Docs"));
        }
    }
}

} // namespace
