// The group box dialog: its record with defaults and key order, the bar style choice and the least
// height below the title bar.
#include "PropertyDialogFixture.h"

#include "velmora/dialogs/CGroupBoxDlg.h"

namespace {

using GroupBoxDlgTest = PropertyDialogFixture;

TEST_F(GroupBoxDlgTest, EmptyRecordGivesTheDefaultsInTheWrittenOrder)
{
    CGroupBoxDlg dialog;
    // Loading an empty record is what fills in the defaults; the comparison below covers the order
    // of the keys as well as their values.
    dialog.LoadFromRecord(CString());
    CString record;
    dialog.SaveToRecord(record);
    // A missing POSITION reads as the empty rectangle; the height then grows to bar height + 20.
    EXPECT_EQ(record, Record({{"POSITION", "(0,0,0,40)"},
                              {"TEXT", ""},
                              {"BARHEIGHT", "20"},
                              {"BARSTYLE", "SOLID"},
                              {"TEXTCOLOR", "(0,0,0)"},
                              {"FRCOLOR", "(0,0,128)"},
                              {"BARCOLOR", "(0,0,128)"},
                              {"BKCOLOR", "(255,255,255)"},
                              {"BKTRANSPARENT", "1"},
                              {"ALIGNCENTER", "1"},
                              {"FONT", "(ARIAL,-13,0,0,0,400,0,0,0,1,0,0,0,0)"}}));
}

TEST_F(GroupBoxDlgTest, BarStyleAndBackgroundSelectTheirRadioButtons)
{
    struct Case {
        const char* barStyle;
        const char* transparent;
        int checkedBar;
        int checkedBackground;
    };
    // The third case holds a style the dialog does not know; "ROUND" falls back to the solid bar.
    const Case cases[] = {
        {"WIN8", "1", IDC_GROUPBOX_WIN8, IDC_GROUPBOX_TRANSPARENT},
        {"GRADIENT", "0", IDC_GROUPBOX_GRADIENT, IDC_GROUPBOX_BKCOLORED},
        {"ROUND", "1", IDC_GROUPBOX_SOLID, IDC_GROUPBOX_TRANSPARENT},
    };
    for (const Case& c : cases) {
        CGroupBoxDlg dialog;
        dialog.LoadFromRecord(
            Record({{"POSITION", "(0,0,100,100)"}, {"BARSTYLE", c.barStyle}, {"BKTRANSPARENT", c.transparent}}));
        // Cancel is enough here, because the run records what the controls showed and nothing has
        // to be saved.
        m_dialogs.Script(IDD_GROUPBOX_PROPERTIES).Press(IDCANCEL);
        dialog.DoModal();
        const zumo::DialogRecord run = m_dialogs.Last();
        // All five buttons are checked, not just the expected two, so a second button left on
        // within a group would be noticed.
        for (int id : {IDC_GROUPBOX_SOLID, IDC_GROUPBOX_WIN8, IDC_GROUPBOX_GRADIENT, IDC_GROUPBOX_TRANSPARENT,
                       IDC_GROUPBOX_BKCOLORED}) {
            const bool checked = id == c.checkedBar || id == c.checkedBackground;
            EXPECT_EQ(run.values.at(id), CString(checked ? "1" : "0")) << c.barStyle << " " << id;
        }
    }
}

TEST_F(GroupBoxDlgTest, EditedEntriesAreSavedWithTheHeightBelowTheBar)
{
    CGroupBoxDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(10,20,210,220)"}, {"TEXT", "Title<BR>two"}}));
    // A stored <BR> becomes a real line break for editing and is turned back into <BR> when the
    // record is saved.
    EXPECT_EQ(dialog.m_strText, CString("Title\r\ntwo"));
    // The typed height of 40 is less than the bar height of 30 plus 20, so it is raised to 50, and
    // the bottom edge becomes 20 + 50 = 70. The width is the largest int; adding the left edge of
    // 10 to it would overflow, so it has to be limited before the right edge is computed.
    m_dialogs.Script(IDD_GROUPBOX_PROPERTIES)
        .Set(IDC_GROUPBOX_BARHEIGHT, "30")
        .Set(IDC_GROUPBOX_HEIGHT, "40")
        .Set(IDC_GROUPBOX_GRADIENT, "1")
        .Set(IDC_GROUPBOX_BKCOLORED, "1")
        .Set(IDC_GROUPBOX_CENTER, "0")
        .Set(IDC_GROUPBOX_BARCOLOR, "#00FF00")
        .Set(IDC_GROUPBOX_WIDTH, "2147483647")
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString record;
    dialog.SaveToRecord(record);
    // The width is clamped to the record's coordinates, so the right edge stays right of the left.
    EXPECT_EQ(Value(record, "POSITION"), CString::Formatted("(10,20,%d,70)", 10 + kMaxCoordinate));
    EXPECT_EQ(Value(record, "TEXT"), CString("Title<BR>two"));
    EXPECT_EQ(Value(record, "BARHEIGHT"), CString("30"));
    EXPECT_EQ(Value(record, "BARSTYLE"), CString("GRADIENT"));
    EXPECT_EQ(Value(record, "BARCOLOR"), CString("(0,255,0)"));
    EXPECT_EQ(Value(record, "BKTRANSPARENT"), CString("0"));
    EXPECT_EQ(Value(record, "ALIGNCENTER"), CString("0"));
    // The loaded record had two keys, yet all eleven are written, in the same order as for an
    // empty record.
    EXPECT_EQ(Keys(record), CString("POSITION,TEXT,BARHEIGHT,BARSTYLE,TEXTCOLOR,FRCOLOR,BARCOLOR,BKCOLOR,"
                                    "BKTRANSPARENT,ALIGNCENTER,FONT"));
}

} // namespace
