/*
 * Tests the dialogs that edit a pop-up menu button and a message box button. The pop-up dialog
 * keeps its entries in two parallel vectors, texts and link records, and entry i of one has to
 * stay matched to entry i of the other. Input arrives through scripts queued before DoModal, and
 * message boxes are collected by the fixture, so a test reads their texts afterwards. The last
 * test covers the image files a run copies and what Cancel does with them.
 */
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CMessageboxDlg.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "LinkEditorFixture.h"

#include "foundation/Record.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::test::LinkEditorFixture;

// A lines text of entries with these texts, each with an EXIT link.
CString Lines(std::initializer_list<const char*> texts)
{
    CString lines;
    for (const char* text : texts) {
        CLink link;
        link.SetFunction(LINK_EXIT);
        // The link carries the same text as its entry, so a test can tell from a record alone
        // which text it belongs to.
        link.m_strLinkText = text;
        CString record;
        link.WriteRecord(record);
        AddRecordString(lines, "TEXT", text);
        AddRecordString(lines, "LINK", record);
        // The line break ends an entry, so texts of this kind can be joined end to end, as the
        // test with 30 entries does.
        lines += "\n";
    }
    return lines;
}

class PopupDlgTest : public LinkEditorFixture {
protected:
    INT_PTR Run(CPopupDlg& dialog, const char* buttonText = "Menu")
    {
        dialog.m_strButtonText = buttonText;
        return dialog.DoModal();
    }
};

TEST_F(PopupDlgTest, LinesWithoutTextAreLeftOutOnOpening)
{
    CPopupDlg dialog;
    dialog.m_strLinesIn = Lines({"One", "", "Three"});
    m_dialogs.Script(CPopupDlg::IDD).Press(IDCANCEL);
    Run(dialog);
    EXPECT_EQ(dialog.m_texts, (std::vector<CString>{"One", "Three"}));
    EXPECT_EQ(dialog.m_nSelected, 0);
}

TEST_F(PopupDlgTest, DeletingAndMovingKeepTextsAndLinksTogether)
{
    struct Case {
        const char* name;
        int selected;
        int action; // 0 delete, -1 up, +1 down
        std::vector<CString> texts;
        int selectedAfter;
    };
    // Deleting index 2 of three moves the selection to the new last index 1; deleting index 0
    // leaves it at 0, which is now B. A move past either end changes nothing. Moving index 1 up
    // swaps it with index 0, and the selection follows the moved entry.
    const Case cases[] = {{"delete last", 2, 0, {"A", "B"}, 1},
                          {"delete first", 0, 0, {"B", "C"}, 0},
                          {"first up", 0, -1, {"A", "B", "C"}, 0},
                          {"last down", 2, 1, {"A", "B", "C"}, 2},
                          {"middle up", 1, -1, {"B", "A", "C"}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPopupDlg dialog;
        dialog.ReadLines(Lines({"A", "B", "C"}));
        dialog.m_nSelected = c.selected;
        if (c.action == 0)
            dialog.DeleteSelected();
        else
            dialog.MoveSelected(c.action);
        EXPECT_EQ(dialog.m_texts, c.texts);
        EXPECT_EQ(dialog.m_nSelected, c.selectedAfter);
        for (std::size_t i = 0; i < dialog.m_texts.size(); ++i) {
            CLink link;
            link.ReadRecord(dialog.m_records[i]);
            EXPECT_EQ(link.m_strLinkText, dialog.m_texts[i]);
        }
    }
}

TEST_F(PopupDlgTest, EditAndDeleteNeedALineAndMovingNeedsTwo)
{
    CPopupDlg dialog;
    dialog.m_strLinesIn = Lines({"Only"});
    // A step on a disabled control ends the script with an error that names the control's id, here
    // 1087 for Up.
    m_dialogs.Script(CPopupDlg::IDD).Press(CPopupDlg::kUp);
    Run(dialog);
    EXPECT_NE(m_dialogs.Last().error.Find(CString("1087")), -1) << "Up is disabled with one line";

    CPopupDlg single;
    single.m_strLinesIn = Lines({"Only"});
    // Delete removes the one line first, which disables Edit, so the script fails at its second
    // step.
    m_dialogs.Script(CPopupDlg::IDD).Press(CPopupDlg::kDelete).Press(CPopupDlg::kEdit);
    Run(single);
    EXPECT_TRUE(single.m_texts.empty());
    EXPECT_NE(m_dialogs.Last().error.Find(CString("1080")), -1) << "Edit is disabled without lines";
}

TEST_F(PopupDlgTest, AddingNeedsAButtonTextAndRoomForTheLine)
{
    CPopupDlg noText;
    m_dialogs.Script(CPopupDlg::IDD).Press(CPopupDlg::kAdd).Press(IDCANCEL);
    Run(noText, "");
    EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(IDS_POPUP_NO_BUTTON_TEXT)});

    m_boxes.Clear();
    CString thirty;
    for (int i = 0; i < CPopupDlg::kMaxLines; ++i)
        thirty += Lines({"Line"});
    CPopupDlg full;
    full.m_strLinesIn = thirty;
    m_dialogs.Script(CPopupDlg::IDD).Press(CPopupDlg::kAdd).Press(IDCANCEL);
    Run(full);
    EXPECT_EQ(BoxTexts(), std::vector<CString>{CString("The maximal number of items (30) has been reached.")});
    EXPECT_EQ(full.GetLineCount(), 30);
    EXPECT_EQ(m_dialogs.Count(), 2) << "no sheet was opened";
}

TEST_F(PopupDlgTest, OkNeedsAButtonTextAndALine)
{
    struct Case {
        const char* text;
        CString lines;
        UINT message;
    };
    // Each case lacks one thing: the first has a line but no button text, the second a button text
    // but no line. A refused OK leaves the dialog open, and with no step left in the script the
    // run ends with IDCANCEL.
    const Case cases[] = {{"", Lines({"A"}), IDS_ENTER_BUTTON_TEXT_FIRST}, {"Menu", CString(), IDS_POPUP_NO_LINE}};
    for (const Case& c : cases) {
        m_boxes.Clear();
        CPopupDlg dialog;
        dialog.m_strLinesIn = c.lines;
        m_dialogs.Script(CPopupDlg::IDD).Press(IDOK);
        EXPECT_EQ(Run(dialog, c.text), IDCANCEL);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{LoadString(c.message)});
    }
}

TEST_F(PopupDlgTest, EditedLineTakesTheSheetsLinkAndTextOnOneLine)
{
    CPopupDlg dialog;
    dialog.m_strLinesIn = Lines({"A", "B"});
    // Edit opens the property sheet, whose script is queued under the id of its text page. The
    // outer script goes on with IDOK once the sheet has closed.
    m_dialogs.Script(CPopupDlg::IDD).Select(CPopupDlg::kList, 1).Press(CPopupDlg::kEdit).Press(IDOK);
    m_dialogs.Script(CButPage_Text::IDD).Set(CButPage_Text::kText, "New\r\ntext").Press(IDOK);
    ASSERT_EQ(Run(dialog), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_EQ(dialog.m_texts, (std::vector<CString>{"A", "New<BR>text"}));
    CLink link;
    CString lines;
    dialog.StoreToLink(link, lines);
    EXPECT_EQ(link.GetFunctionName(), CString("POPUPMENU"));
    EXPECT_EQ(link.m_strLinkText, CString("Menu"));
    // Replacing the line break by itself changes nothing and returns the number found. Two entries
    // give 2; a raw break left in the edited text would add to the count and split the entry.
    EXPECT_EQ(lines.Replace(CString("\n"), CString("\n")), 2) << "one line per entry";
    CLink edited;
    edited.ReadRecord(dialog.m_records[1]);
    EXPECT_EQ(edited.GetFunctionName(), CString("EXIT"));
}

TEST_F(PopupDlgTest, MessageBoxKeepsItsLinesAsBreaksInTheParameter)
{
    struct Case {
        const char* name;
        const char* function;
        const char* param;
        const char* shown;
    };
    const Case cases[] = {{"message box", "MESSAGEBOX", "Hello<BR>world", "Hello\r\nworld"},
                          {"other function", "STARTEXE", "-x", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLink link;
        link.SetFunction(CString(c.function));
        link.m_strParamFile = c.param;
        link.m_strExeFile = "tool.exe";
        link.m_strDocFile = "doc.txt";
        link.m_strLinkText = "Info";
        // This dialog is cancelled and not stored, so the link reaches the second dialog
        // unchanged.
        CMessageboxDlg shown;
        shown.LoadFromLink(&link);
        m_dialogs.Script(CMessageboxDlg::IDD).Press(IDCANCEL);
        shown.DoModal();
        EXPECT_EQ(m_dialogs.Last().values.at(CMessageboxDlg::kMessage), CString(c.shown));
        EXPECT_EQ(m_dialogs.Last().values.at(CMessageboxDlg::kButtonText), CString("Info"));

        CMessageboxDlg dialog;
        dialog.LoadFromLink(&link);
        m_dialogs.Script(CMessageboxDlg::IDD).Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        ASSERT_EQ(dialog.StoreToLink(), &link);
        EXPECT_EQ(link.GetFunctionName(), CString("MESSAGEBOX"));
        // The parameter -x belongs to another function, so it is shown as empty and stored as
        // empty; the leading dash picks that case. The program and document files are cleared in
        // both cases.
        EXPECT_EQ(link.m_strParamFile, CString(c.param[0] == '-' ? "" : c.param));
        EXPECT_TRUE(link.m_strExeFile.IsEmpty() && link.m_strDocFile.IsEmpty());
    }
    CLink typed;
    CMessageboxDlg dialog;
    dialog.LoadFromLink(&typed);
    m_dialogs.Script(CMessageboxDlg::IDD).Set(CMessageboxDlg::kMessage, "Two\r\nlines").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.StoreToLink()->m_strParamFile, CString("Two<BR>lines"));

    CMessageboxDlg empty;
    // A null link is accepted, and StoreToLink then hands back null instead of a link.
    empty.LoadFromLink(nullptr);
    EXPECT_EQ(empty.StoreToLink(), nullptr);
}

} // namespace

namespace {

TEST_F(PopupDlgTest, CancelRemovesTheImagesThisRunCopiedButNoOlderFile)
{
    Touch("drop/new.png", "new");
    Touch("drop/old.png", "old");
    // This file stands in RESOURCE before the dialog copies one of the same name, so that copy has
    // to go beside it under another name.
    const CString kept = TouchInRoot("RESOURCE/old.png");
    CPopupDlg dialog;
    dialog.m_strRootFolder = m_state->GetRootFolder();
    CString added = P("drop/new.png");
    CString same = P("drop/old.png");
    dialog.CopyImage(added, false);
    dialog.CopyImage(same, false);
    const CString copied = Root() + "/RESOURCE/new.png";
    // Makes sure the copy was there before Cancel, without which the check after the run would
    // prove nothing.
    ASSERT_TRUE(QFile::exists(copied.toQString()));
    m_dialogs.Script(CPopupDlg::IDD).Press(IDCANCEL);
    Run(dialog);
    EXPECT_FALSE(QFile::exists(copied.toQString()));
    EXPECT_TRUE(QFile::exists(kept.toQString()));
    EXPECT_EQ(QDir(Root().toQString() + "/RESOURCE").entryList(QDir::Files), QStringList{"old.png"})
        << "the copy beside the older file is gone too";
}

} // namespace
