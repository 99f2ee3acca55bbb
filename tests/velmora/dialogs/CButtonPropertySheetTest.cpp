/*
 * Drives the button property sheet through its modes, from a record loaded into it to the record
 * it saves. Most tests load a record, register scripts for the sheet and for the dialogs it opens,
 * call DoModal and then read members, message boxes and dialog records. The scripts must exist
 * before DoModal, since nested dialogs run inside that call. The last tests carry the saved record
 * on into an object manager, write a page file and load it again, to show that nothing is lost on
 * the way.
 */
#include "velmora/dialogs/CButtonPropertySheet.h"
#include "velmora/dialogs/CListBoxDlg.h"
#include "velmora/dialogs/CMessageboxDlg.h"
#include "velmora/dialogs/CPopupDlg.h"
#include "velmora/dialogs/LinkEditorStrings.h"

#include "AuthoringDialogFixture.h"

#include "velmora/model/CObjManager.h"
#include "velmora/model/CUIButton.h"
#include "velmora/model/CUIListbox.h"
#include "velmora/model/CUIPopupMenu.h"
#include "velmora/model/IPageWindow.h"

#include "foundation/CProfile.h"
#include "foundation/Record.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/StringTable.h"

#include <gtest/gtest.h>

namespace {

using zumo::DialogScript;
using zumo::test::AuthoringDialogFixture;

// A button record: the button keys, then the link keys flat.
CString ButtonRecord(const char* type, const char* option, const char* function, const char* exe = "",
                     const char* param = "", const char* text = "Go")
{
    // The position is always 100 x 30 at (20, 30). The link is written by CLink itself, so these
    // records use the same link keys as the code under test.
    CString record;
    AddRecordRect(record, "POSITION", RECT{20, 30, 120, 60});
    AddRecordString(record, "TYPE", type);
    AddRecordString(record, "OPTION", option);
    CLink link;
    link.SetFunction(CString(function));
    link.m_strExeFile = exe;
    link.m_strParamFile = param;
    link.m_strLinkText = text;
    CString linkRecord;
    link.WriteRecord(linkRecord);
    return record + linkRecord;
}

class ButtonPropertySheetTest : public AuthoringDialogFixture {
protected:
    // Runs the sheet in its editing mode with OK pressed on the first page.
    INT_PTR PressOk(CButtonPropertySheet& sheet)
    {
        // The sheet is scripted under the id of its first page, which is the text page unless the
        // style-only mode is on.
        m_dialogs.Script(CButPage_Text::IDD).Press(IDOK);
        return sheet.DoModal();
    }
    CString Text(UINT id) { return LoadString(id); }
};

TEST_F(ButtonPropertySheetTest, OkCheckNamesTheFirstMissingValueOnItsPage)
{
    struct Case {
        const char* name;
        CString record;
        UINT message; // 0: the sheet closes with OK
        UINT page;
    };
    // Each refused record lacks or spoils one value only, so the message can be tied to that
    // value. This one has a function but no text.
    CString noText = ButtonRecord("WINDOWS", "", "EXIT", "", "", "");
    CString explore = ButtonRecord("WINDOWS", "", "EXPLORE");
    // Not every odd looking target is refused: the command processor with a batch file as
    // parameter passes, and so does %LISTBOX%, which stands in the program field in place of a
    // real file name.
    const Case cases[] = {
        {"no text", noText, IDS_ENTER_BUTTON_TEXT_FIRST, CButPage_Text::IDD},
        {"bitmap without image", ButtonRecord("BITMAP", "", "EXIT"), IDS_IMAGE_BUTTON_NO_FILE, CButPage_Style::IDD},
        {"no function", ButtonRecord("WINDOWS", "", "UNDEF"), IDS_SELECT_FUNCTION, CButPage_Link::IDD},
        {"document missing", ButtonRecord("WINDOWS", "", "OPENDOC"), IDS_DOCUMENT_IN_DOCUMENT_FIELD,
         CButPage_Link::IDD},
        {"program missing", ButtonRecord("WINDOWS", "", "STARTEXE"), IDS_PROGRAM_IN_PROGRAM_FIELD, CButPage_Link::IDD},
        {"text file as program", ButtonRecord("WINDOWS", "", "STARTEXE", "readme.txt"), IDS_PROGRAM_EXE_OR_BAT,
         CButPage_Link::IDD},
        {"batch link", ButtonRecord("WINDOWS", "", "STARTEXE", "%COMSPEC%", "/C <run.bat>"), 0, 0},
        {"list entry as program", ButtonRecord("WINDOWS", "", "STARTEXE", "%LISTBOX%"), 0, 0},
        {"folder missing", explore, IDS_FOLDER_FOR_OPENING, CButPage_Link::IDD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The box recorder is shared by all cases, so boxes of the previous case have to go first.
        m_boxes.Clear();
        CButtonPropertySheet sheet(CString("Button"));
        sheet.LoadFromRecord(c.record);
        const INT_PTR result = PressOk(sheet);
        if (c.message == 0) {
            EXPECT_EQ(result, IDOK);
            EXPECT_TRUE(BoxTexts().empty());
            continue;
        }
        // A refused OK keeps the sheet open. The script has no step left then, and the run ends as
        // cancelled.
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(BoxTexts(), std::vector<CString>{Text(c.message)});
        // The sheet turns to the page that holds the missing value, so the page activated last is
        // the one to compare.
        EXPECT_EQ(m_dialogs.Last().activated.back(), c.page);
    }
}

TEST_F(ButtonPropertySheetTest, ModesChooseThePages)
{
    struct Case {
        int styleOnly;
        int linkOnly;
        std::vector<UINT> pages;
    };
    // The full sheet shows text, style and link pages in that order. The link-only mode leaves out
    // the style page, which moves the link page from tab 2 to tab 1; scripts that select a tab
    // depend on this.
    const Case cases[] = {{0, 0, {410, 412, 411}}, {1, 0, {412}}, {0, 1, {410, 411}}};
    for (const Case& c : cases) {
        CButtonPropertySheet sheet(CString("Button"));
        sheet.m_bStyleOnly = c.styleOnly;
        sheet.m_bLinkOnly = c.linkOnly;
        m_dialogs.Script(c.pages.front()).Press(IDCANCEL);
        sheet.DoModal();
        std::vector<UINT> pages;
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            pages.push_back(sheet.GetPage(i)->GetTemplateId());
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(m_dialogs.Last().activated.front(), c.pages.front());
    }
}

TEST_F(ButtonPropertySheetTest, StyleOnlyModeNeedsNeitherTextNorFunction)
{
    CButtonPropertySheet sheet(CString("Button"));
    sheet.m_bStyleOnly = 1;
    // Text and function are both empty here, and either would stop OK in the full sheet.
    sheet.LoadFromRecord(ButtonRecord("COLOR", "", "UNDEF", "", "", ""));
    m_dialogs.Script(CButPage_Style::IDD).Set(CButPage_Style::kWidth, "5").Press(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(BoxTexts().empty());
    // The typed width of 5 is raised to the smallest size of 10 instead of being refused.
    EXPECT_EQ(sheet.m_nWidth, 10);
}

TEST_F(ButtonPropertySheetTest, PositionComesFromThePresetOrTheRecordAndIsSavedInRange)
{
    CButtonPropertySheet none(CString("Button"));
    none.LoadFromRecord(CString());
    // An empty record still gives a usable button of 100 x 30 at the origin.
    EXPECT_EQ(CRect(none.m_nX, none.m_nY, none.m_nX + none.m_nWidth, none.m_nY + none.m_nHeight), CRect(0, 0, 100, 30));

    CButtonPropertySheet preset(CString("Button"));
    // A preset rectangle wins over the POSITION of the record, which would give x = 20 and a width
    // of 100.
    preset.m_rcPreset = CRect(5, 6, 55, 36);
    preset.LoadFromRecord(ButtonRecord("WINDOWS", "", "EXIT"));
    EXPECT_EQ(preset.m_nX, 5);
    EXPECT_EQ(preset.m_nWidth, 50);

    CButtonPropertySheet sheet(CString("Button"));
    CString record;
    // ButtonRecord adds a POSITION of its own further on; the one in front is the one that counts.
    // It is 5 wide and 500 high and starts left of the page.
    AddRecordRect(record, "POSITION", RECT{-3, 4, 2, 504});
    sheet.LoadFromRecord(record + ButtonRecord("WINDOWS", "", "EXIT").Mid(0));
    sheet.m_rcPreset.SetRectEmpty();
    sheet.m_strText = "Go";
    sheet.m_nFunction = LINK_EXIT;
    sheet.m_strFunction = "EXIT";
    EXPECT_TRUE(sheet.ValidateButton());
    CString saved;
    sheet.SaveToRecord(saved);
    // The left edge moves from -3 to 0, the width grows from 5 to 10 and the height shrinks from
    // 500 to 200. The top of 4 is in range and stays, so the bottom is 4 + 200 = 204.
    EXPECT_EQ(CRect(GetRecordRect(saved, "POSITION", CRect())), CRect(0, 4, 10, 204));
}

TEST_F(ButtonPropertySheetTest, SavedRecordHoldsButtonKeysBeforeTheFlatLinkKeys)
{
    CButtonPropertySheet sheet(CString("Button"));
    // The program is a bare batch file, which saving turns into a call of the command processor
    // with the batch file as its parameter.
    sheet.LoadFromRecord(ButtonRecord("COLOR", "COPYAPP", "STARTEXE", "run.bat"));
    sheet.m_strText = "Two\r\nlines";
    CString saved;
    sheet.SaveToRecord(saved);
    // FONT is a button key and LINKTEXT a link key, so their places show which group is written
    // first.
    EXPECT_LT(saved.Find(CString("FONT=")), saved.Find(CString("LINKTEXT=")));
    EXPECT_EQ(GetRecordString(saved, "OPTION", CString()), CString("COPYAPP"));
    // The line break of the text must survive the record, although the record itself is made of
    // text.
    EXPECT_EQ(GetRecordString(saved, "LINKTEXT", CString()), CString("Two\r\nlines"));
    EXPECT_EQ(GetRecordString(saved, "EXE_FILE", CString()), CString("%COMSPEC%")) << "the batch rule applies";
    EXPECT_EQ(GetRecordString(saved, "PARAM_FILE", CString()), CString("/C <run.bat>"));
}

TEST_F(ButtonPropertySheetTest, KindOfTheLinkDecidesLabelAndEditability)
{
    struct Case {
        const char* name;
        CString record;
        const char* label; // null: no special kind
        int editable;
    };
    // The first row would also match the HTML viewer by its program, but its URLLINK option
    // decides. The https address makes a web link without any option, and the viewer's name is
    // matched whatever its case.
    const Case cases[] = {
        {"web link over the viewer", ButtonRecord("WINDOWS", "URLLINK", "STARTEXE", "%CURRENTDIR%\\Cobrin.exe"),
         "URL-Link", 1},
        {"https address", ButtonRecord("WINDOWS", "", "STARTEXE", "%OS%iexplore.exe", "https://example.org"),
         "URL-Link", 1},
        {"html viewer", ButtonRecord("WINDOWS", "", "STARTEXE", "%CURRENTDIR%\\COBRIN.EXE", "<a.htm>"), "Cobrin", 1},
        {"list box", ButtonRecord("WINDOWS", "LISTBOX", "OPENDOC"), "Listbox", 0},
        {"popup menu", ButtonRecord("WINDOWS", "POPUPMENU", "POPUPMENU"), "Popupmenu", 0},
        {"message box", ButtonRecord("WINDOWS", "", "MESSAGEBOX"), "Messagebox", 1},
        {"plain document", ButtonRecord("WINDOWS", "", "OPENDOC"), nullptr, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButtonPropertySheet sheet(CString("Button"));
        sheet.LoadFromRecord(c.record);
        // The kind has to be worked out from the link before SetKindTexts can choose its label.
        sheet.ClassifyLinkTarget();
        sheet.SetKindTexts();
        EXPECT_EQ(sheet.m_bSpecialKind, c.label ? 1 : 0);
        // A link of no special kind gets a text from the string table instead of an empty label.
        EXPECT_EQ(sheet.m_strKindLabel, c.label ? CString(c.label) : Text(IDS_NO_OBJECT_PROPERTIES));
        // List box and popup menu links are not editable, in contrast to the other kinds listed
        // here.
        EXPECT_EQ(sheet.m_bLinkEditable, c.editable);
    }
}

TEST_F(ButtonPropertySheetTest, PropertiesOpensTheDialogOfTheKind)
{
    struct Case {
        const char* name;
        CString record;
        UINT dialog;
    };
    const Case cases[] = {
        {"web link", ButtonRecord("WINDOWS", "URLLINK", "OPENDOC"), 394},
        {"e-mail", ButtonRecord("WINDOWS", "", "EMAIL"), 379},
        {"message box", ButtonRecord("WINDOWS", "", "MESSAGEBOX"), CMessageboxDlg::IDD},
        {"html viewer", ButtonRecord("WINDOWS", "", "STARTEXE", "%CURRENTDIR%\\Cobrin.exe", "\"a.htm\""), 360},
        {"image viewer", ButtonRecord("WINDOWS", "", "IMAGE_VIEWER"), 388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CButtonPropertySheet sheet(CString("Button"));
        sheet.LoadFromRecord(c.record);
        // Tab 2 is the link page of the full sheet. Properties opens the dialog of the kind from
        // there, and the sheet's second Cancel step waits until that dialog has closed.
        m_dialogs.Script(CButPage_Text::IDD)
            .Select(AFX_IDC_TAB_CONTROL, 2)
            .Press(CButPage_Link::kProperties)
            .Press(IDCANCEL);
        m_dialogs.Script(c.dialog).Press(IDCANCEL);
        sheet.DoModal();
        ASSERT_GE(m_dialogs.Count(), 2);
        // The inner dialog closes before the sheet and is therefore recorded just before it.
        EXPECT_EQ(m_dialogs.Calls()[m_dialogs.Calls().size() - 2].dialogId, c.dialog);
        // A script left over would mean that the expected dialog never opened.
        EXPECT_EQ(m_dialogs.PendingScripts(), 0u);
    }
}

// A page window that does nothing: the object manager only needs one to create objects.
class QuietPageWindow : public IPageWindow {
public:
    void InvalidatePageRect(const RECT&, bool) override {}
    void InvalidatePage(bool) override {}
    void UpdatePage() override {}
    void CapturePageMouse() override {}
    void ReleasePageMouse() override {}
    void SetPageCursor(LPCWSTR) override {}
    LRESULT SendPageMessage(UINT, WPARAM, LPARAM) override { return 0; }
    bool IsPageEditMode() const override { return true; }
    CWnd* GetPageWnd() const override { return nullptr; }
};

// Adds the way through a page file to the sheet tests: create the button in one manager, save it,
// and load it into another.
class ButtonPageFileTest : public ButtonPropertySheetTest {
protected:
    void Prepare(CObjManager& objects)
    {
        // The window belongs to the fixture, which outlives the managers that the tests hold as
        // local variables.
        objects.m_pWnd = &m_window;
        objects.m_bEditMode = true;
        objects.m_rectBounds = CRect(0, 0, 620, 435);
        objects.m_Grid.m_rectBounds = objects.m_rectBounds;
    }
    // Writes the objects' buttons into a page file and reads them into a fresh manager.
    void SaveAndLoad(CObjManager& objects, CObjManager& loaded)
    {
        const CString path = P("START.MENU");
        CProfile profile;
        profile.SetUnicode(true);
        // A failed ASSERT leaves only this helper; the calling test goes on after it.
        ASSERT_TRUE(profile.Create(path, "START"));
        ASSERT_TRUE(objects.SaveButtons(profile));
        // A second profile opened from the path makes sure the buttons come from the file and not
        // from what the first one still holds in memory.
        CProfile reopened;
        ASSERT_TRUE(reopened.Open(path));
        // The fresh manager gets the same window, mode and bounds as the saving one, so a
        // difference found later comes from the file.
        Prepare(loaded);
        loaded.LoadButtons(reopened);
        ASSERT_EQ(loaded.GetObjectCount(), objects.GetObjectCount());
    }
    // Gives the button's keys as one text for comparing two managers. The tests compare the menu
    // items or the list box record separately.
    static CString ButtonKeys(const CObjManager& objects)
    {
        CString keys;
        dynamic_cast<const CUIButton*>(objects.GetObject(0))->WriteButtonKeys(keys);
        return keys;
    }
    QuietPageWindow m_window;
};

TEST_F(ButtonPageFileTest, PopupMenuButtonOfThreeItemsEditedInTheSheetLoadsBackEqual)
{
    CButtonPropertySheet sheet(CString("Button"));
    sheet.LoadFromRecord(ButtonRecord("COLOR", "POPUPMENU", "POPUPMENU", "", "", "Menu"));
    // The sheet, on the link page in its object view, opens the popup menu dialog, which adds three
    // items through the sheet in its popup mode.
    m_dialogs.Script(CButPage_Text::IDD).Select(AFX_IDC_TAB_CONTROL, 2).Press(CButPage_Link::kProperties).Press(IDOK);
    // This reference stays in use while the loop below registers more scripts, so it has to remain
    // valid across those calls.
    DialogScript& popup = m_dialogs.Script(CPopupDlg::IDD);
    popup.Set(CPopupDlg::kButtonText, "Menu").Set(CPopupDlg::kTooltip, "Choose");
    for (const char* item : {"One", "Two", "Two\nlines"}) {
        // Every Add opens another sheet and needs a script of its own. They share the id of the
        // outer sheet's script and are taken in the order of registration: the outer sheet takes
        // the first, the items "One", "Two" and the two-line text take the rest.
        popup.Press(CPopupDlg::kAdd);
        m_dialogs.Script(CButPage_Text::IDD)
            .Set(CButPage_Text::kText, item)
            .Select(AFX_IDC_TAB_CONTROL, 1)
            .Select(CButPage_Link::kFunction, LINK_EXIT)
            .Press(IDOK);
    }
    popup.Press(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    // Text and tooltip were typed in the popup menu dialog, and its OK hands them back to the
    // sheet.
    EXPECT_EQ(sheet.m_strText, CString("Menu"));
    EXPECT_EQ(sheet.m_strTooltip, CString("Choose"));

    CString record;
    sheet.SaveToRecord(record);
    CObjManager objects;
    Prepare(objects);
    // The button record does not carry the menu items; they travel beside it in the sheet's popup
    // lines.
    ASSERT_TRUE(objects.CreatePopupMenuButton(record, sheet.m_strPopupLines));
    const CUIPopupMenu* menu = dynamic_cast<const CUIButton*>(objects.GetObject(0))->GetPopupMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->GetItem(0).strText, CString("One"));
    EXPECT_EQ(menu->GetItem(2).strText, CString("Two<BR>lines")) << "an item text stays on its line";
    EXPECT_EQ(menu->GetItem(1).link.GetFunction(), LINK_EXIT);
    // Index 3 lies behind the three items and gives an empty item, which shows that no fourth one
    // was made.
    EXPECT_TRUE(menu->GetItem(3).strText.IsEmpty());

    CObjManager loaded;
    SaveAndLoad(objects, loaded);
    EXPECT_EQ(ButtonKeys(loaded), ButtonKeys(objects));
    const CUIPopupMenu* loadedMenu = dynamic_cast<const CUIButton*>(loaded.GetObject(0))->GetPopupMenu();
    ASSERT_TRUE(loadedMenu);
    EXPECT_EQ(loadedMenu->GetItemsText(), menu->GetItemsText());
}

TEST_F(ButtonPageFileTest, ListBoxButtonEditedInTheSheetLoadsBackEqual)
{
    QDir().mkpath(Q("root/Docs"));
    // The temporary QFile closes itself at once and leaves an empty a.pdf, so the folder holds a
    // file of the type the list shows.
    QFile(Q("root/Docs/a.pdf")).open(QIODevice::WriteOnly);
    CButtonPropertySheet sheet(CString("Button"));
    sheet.LoadFromRecord(ButtonRecord("COLOR", "LISTBOX", "OPENDOC", "", "", "Open"));
    CString list;
    // The list box starts 200 wide and 150 high. Its dialog changes only the width, to 250, so the
    // right edge moves to 10 + 250 = 260 and the bottom stays at 160.
    AddRecordRect(list, "POSITION", RECT{10, 10, 210, 160});
    AddRecordString(list, "FOLDER", P("root/Docs"));
    AddRecordString(list, "FILETYPE", "pdf");
    sheet.SetListboxRecord(list);
    m_dialogs.Script(CButPage_Text::IDD).Select(AFX_IDC_TAB_CONTROL, 2).Press(CButPage_Link::kProperties).Press(IDOK);
    m_dialogs.Script(CListBoxDlg::IDD).Set(CListBoxDlg::kWidth, "250").Press(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK) << m_dialogs.Last().error.toStdString();
    EXPECT_TRUE(BoxTexts().empty());
    // The record names no document, which the check on OK would refuse for OPENDOC. The list box
    // puts this placeholder into the document field, so no message appears.
    EXPECT_EQ(sheet.m_strDocFile, CString("%LISTBOX%"));

    CString record;
    sheet.SaveToRecord(record);
    CObjManager objects;
    Prepare(objects);
    // The list box record comes first here and the button record second, the reverse of
    // CreatePopupMenuButton.
    ASSERT_TRUE(objects.CreateListboxButton(sheet.m_strListboxRecord, record));
    const CUIListbox* box = dynamic_cast<const CUIButton*>(objects.GetObject(0))->GetListbox();
    ASSERT_TRUE(box);
    CString boxRecord;
    box->WriteRecord(boxRecord);
    EXPECT_EQ(CRect(GetRecordRect(boxRecord, "POSITION", CRect())), CRect(10, 10, 260, 160));

    CObjManager loaded;
    SaveAndLoad(objects, loaded);
    EXPECT_EQ(ButtonKeys(loaded), ButtonKeys(objects));
    const CUIListbox* loadedBox = dynamic_cast<const CUIButton*>(loaded.GetObject(0))->GetListbox();
    ASSERT_TRUE(loadedBox);
    CString loadedRecord;
    loadedBox->WriteRecord(loadedRecord);
    // Comparing whole records covers the folder and file type as well as the changed rectangle.
    EXPECT_EQ(loadedRecord, boxRecord);
}

} // namespace
