/*
 * Tests the item list of a popup menu in its two stored forms: one text that starts with ITEMS=
 * and holds a line per item, and the numbered keys Item-00, Item-01 and so on in a section of a
 * profile file. Either form can be loaded into the menu and written out again, so the tests go
 * from one to the other and compare. Line builds the item lines, and PageFile supplies a profile
 * in a temporary folder to write to and read from.
 */
#include "velmora/model/CUIPopupMenu.h"

#include "RecordLiteral.h"

#include "foundation/CProfile.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

CString Line(const char16_t* text, const char16_t* function = u"OPENDOC")
{
    // The keys stand in the order in which the menu writes them, which lets a test compare whole
    // texts. The closing line feed ends the item; a line feed on its own makes an empty line,
    // which ends the list.
    return Rec(u"TEXT=") + CString(text) + Rec(u"|LINKTEXT=|FUNC=") + CString(function) +
           Rec(u"|DOC_FILE=|EXE_FILE=|PARAM_FILE=|FOLDER_FILE=|ERROR_FILE=|TOOLTIP=|OPTION=|") + "\n";
}

class PageFile {
public:
    PageFile() : path(CString(zumo::test::MakeTempFolder()) + "/START.MENU")
    {
        profile.SetUnicode(true);
        EXPECT_TRUE(profile.Create(path, "START"));
    }
    CString Value(const CString& key)
    {
        // A second CProfile is opened on the path, so a check sees what reached the file and not
        // the state of the writing object. A missing key gives the empty default.
        CProfile reader;
        EXPECT_TRUE(reader.Open(path));
        CString value;
        reader.GetString("BUTTON-000", key, value, CString());
        return value;
    }
    CString path;
    CProfile profile;
};

TEST(CUIPopupMenuTest, ItemsTextFillsUpToTheFirstEmptyLineOr30Items)
{
    CUIPopupMenu menu;
    menu.SetItemsText("ITEMS=" + Line(u"One", u"EXIT") + Line(u"Two") + "\n" + Line(u"Hidden"));
    EXPECT_TRUE(menu.HasItems());
    EXPECT_EQ(menu.GetItem(0).strText, CString("One"));
    EXPECT_EQ(menu.GetItem(0).link.GetFunctionName(), CString("EXIT"));
    EXPECT_EQ(menu.GetItem(1).strText, CString("Two"));
    EXPECT_TRUE(menu.GetItem(2).strText.IsEmpty()) << "the empty line ends the list";

    CString many("ITEMS=");
    // This makes 31 items, numbered 0 to 30. The last one kept is at index 29, and the text of
    // item 30 must not appear in what is written back.
    for (int i = 0; i < 31; ++i)
        many += Line(CString::Formatted("Item %d", i).GetString());
    menu.SetItemsText(many);
    EXPECT_EQ(menu.GetItem(29).strText, CString("Item 29"));
    EXPECT_EQ(menu.GetItemsText().Find(CString("Item 30")), -1);

    menu.SetItemsText(CString());
    EXPECT_FALSE(menu.HasItems());
    EXPECT_TRUE(menu.GetItem(0).strText.IsEmpty()) << "setting clears the old items";
}

TEST(CUIPopupMenuTest, ItemsTextIsWrittenInTheFormItIsRead)
{
    CUIPopupMenu menu;
    const CString text = "ITEMS=" + Line(u"A") + Line(u"B", u"EXIT");
    menu.SetItemsText(text);
    EXPECT_EQ(menu.GetItemsText(), text);
    menu.ClearItems();
    EXPECT_FALSE(menu.HasItems());
    // A menu without items still writes the prefix, not an empty string.
    EXPECT_EQ(menu.GetItemsText(), CString("ITEMS="));
}

TEST(CUIPopupMenuTest, ItemKeysStopAtNoItem)
{
    PageFile file;
    CUIPopupMenu menu;
    menu.SetItemsText("ITEMS=" + Line(u"A") + Line(u"B"));
    menu.WriteItemKeys("BUTTON-000", file.profile);
    // The value under a key is the item's record without the line feed that ends it in the items
    // text.
    EXPECT_EQ(file.Value("Item-00"), Rec(u"TEXT=A|LINKTEXT=|FUNC=OPENDOC|DOC_FILE=|EXE_FILE=|PARAM_FILE=|FOLDER_FILE=|"
                                         u"ERROR_FILE=|TOOLTIP=|OPTION=|"));
    EXPECT_EQ(GetRecordString(file.Value("Item-01"), "TEXT", CString()), CString("B"));
    EXPECT_TRUE(file.Value("Item-02").IsEmpty());
}

TEST(CUIPopupMenuTest, ItemsAfterAGapSurviveTheNextSave)
{
    PageFile file;
    // Left cuts off the line feed that Line adds, giving the form a key holds. Item-01 is
    // deliberately not written, which leaves the gap.
    ASSERT_TRUE(file.profile.WriteString("BUTTON-000", "Item-00", Line(u"First").Left(Line(u"First").GetLength() - 1)));
    ASSERT_TRUE(file.profile.WriteString("BUTTON-000", "Item-02", Line(u"Third").Left(Line(u"Third").GetLength() - 1)));
    CUIPopupMenu menu;
    menu.ReadItemKeys("BUTTON-000", file.profile);
    EXPECT_TRUE(menu.HasItems());
    EXPECT_EQ(menu.GetItem(0).strText, CString("First"));
    EXPECT_TRUE(menu.GetItem(1).strText.IsEmpty()) << "the gap stays where it was read";
    EXPECT_EQ(menu.GetItem(2).strText, CString("Third"));

    PageFile saved;
    menu.WriteItemKeys("BUTTON-000", saved.profile);
    EXPECT_EQ(GetRecordString(saved.Value("Item-00"), "TEXT", CString()), CString("First"));
    // Writing closes the gap: the items in slots 0 and 2 go out as Item-00 and Item-01. Had
    // writing stopped at the first empty slot, the third item would be lost on saving.
    EXPECT_EQ(GetRecordString(saved.Value("Item-01"), "TEXT", CString()), CString("Third"));
    EXPECT_NE(menu.GetItemsText().Find(CString("TEXT=Third")), -1) << "the items text keeps it too";

    CUIPopupMenu reloaded;
    reloaded.ReadItemKeys("BUTTON-000", saved.profile);
    EXPECT_EQ(reloaded.GetItem(1).strText, CString("Third"));
}

TEST(CUIPopupMenuTest, ItemTextsWithSeparatorsReloadWhole)
{
    CUIPopupMenu menu;
    menu.SetItemsText(Rec(u"ITEMS=TEXT=Price \u00A6 list|FUNC=EXIT|TOOLTIP=t\u00A6ip|") + "\n");
    // The character U+00A6 inside a value is dropped, but the spaces on both sides of it stay,
    // hence the two spaces here. In the tooltip, t and ip close up to tip.
    EXPECT_EQ(menu.GetItem(0).strText, CString("Price  list"));

    PageFile file;
    menu.WriteItemKeys("BUTTON-000", file.profile);
    CUIPopupMenu reloaded;
    CProfile reader;
    ASSERT_TRUE(reader.Open(file.path));
    reloaded.ReadItemKeys("BUTTON-000", reader);
    EXPECT_EQ(reloaded.GetItem(0).strText, CString("Price  list"));
    EXPECT_EQ(reloaded.GetItem(0).link.GetFunctionName(), CString("EXIT"));
    EXPECT_EQ(reloaded.GetItem(0).link.m_strTooltip, CString("tip"));
    // Nothing of the cut texts may spill over into a second item.
    EXPECT_TRUE(reloaded.GetItem(1).strText.IsEmpty());
}

} // namespace
