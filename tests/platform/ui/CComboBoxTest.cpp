#include "StandardControlsFixture.h"

#include "platform/ui/CComboBox.h"

#include <vector>

namespace {

using CComboBoxTest = StandardControlsTest;

std::vector<CString> Entries(const CComboBox& combo)
{
    std::vector<CString> entries;
    for (int i = 0; i < combo.GetCount(); ++i) {
        CString text;
        combo.GetLBText(i, text);
        entries.push_back(text);
    }
    return entries;
}

TEST_F(CComboBoxTest, SortedListIgnoresCaseAndKeepsTheSelection)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST | CBS_SORT, CRect(0, 0, 100, 20), &host, 10));
    EXPECT_EQ(combo.AddString("beta"), 0);
    EXPECT_EQ(combo.AddString("Alpha"), 0);
    ASSERT_EQ(combo.SetCurSel(1), 1); // beta
    EXPECT_EQ(combo.AddString("alpha2"), 1);
    EXPECT_EQ(combo.AddString("Gamma"), 3);
    EXPECT_EQ(Entries(combo), (std::vector<CString>{"Alpha", "alpha2", "beta", "Gamma"}));
    EXPECT_EQ(combo.GetCurSel(), 2);
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString("beta"));
}

TEST_F(CComboBoxTest, FindingWrapsRoundAndIgnoresCase)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWNLIST, CRect(0, 0, 100, 20), &host, 10));
    for (const char* name : {"OPENDOC", "open", "EXIT", "Opera"})
        combo.AddString(name);
    EXPECT_EQ(combo.FindString(-1, "op"), 0);
    EXPECT_EQ(combo.FindString(1, "op"), 3);
    EXPECT_EQ(combo.FindString(3, "op"), 0); // past the end: from the start
    EXPECT_EQ(combo.FindStringExact(-1, "OPEN"), 1);
    EXPECT_EQ(combo.FindStringExact(-1, "ope"), CB_ERR);
    EXPECT_EQ(combo.SelectString(-1, "ex"), 2);
    EXPECT_EQ(combo.SelectString(-1, "none"), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.SetCurSel(9), CB_ERR);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

TEST_F(CComboBoxTest, EditFieldTextNeedNotBeAnEntry)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | CBS_DROPDOWN, CRect(0, 0, 100, 20), &host, 10));
    combo.AddString("Arial");
    combo.SetCurSel(0);
    combo.SetWindowText("Arial Black");
    CString text;
    combo.GetWindowText(text);
    EXPECT_EQ(text, CString("Arial Black"));
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
}

} // namespace
