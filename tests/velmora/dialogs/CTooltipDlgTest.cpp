// The tooltip dialog: which settings are enabled, and the default text's line breaks.
#include "PropertyDialogFixture.h"

#include "velmora/dialogs/CTooltipDlg.h"

#include "platform/ui/CButton.h"

namespace {

using TooltipDlgTest = PropertyDialogFixture;

// The controls that follow the area switch. IDC_TOOLTIP_ENABLE is left out because it has to stay
// usable in each state; otherwise a disabled area could not be switched on again.
const int kSettings[] = {IDC_TOOLTIP_X,      IDC_TOOLTIP_Y,           IDC_TOOLTIP_WIDTH,
                         IDC_TOOLTIP_HEIGHT, IDC_TOOLTIP_TRANSPARENT, IDC_TOOLTIP_BKCOLOR,
                         IDC_TOOLTIP_FONT,   IDC_TOOLTIP_TEXTCOLOR,   IDC_TOOLTIP_TEXT};

TEST_F(TooltipDlgTest, SettingsFollowTheAreaSwitchAndTheBackgroundTheTransparency)
{
    CTooltipDlg dialog;
    dialog.LoadFromRecord(Record({{"TOOLTIPEN", "0"}, {"TRANSPARENT", "1"}}));
    ASSERT_TRUE(dialog.Create(IDD_TOOLTIP_PROPERTIES));
    // IsWindowEnabled returns a BOOL, which is compared with FALSE to get a real bool for
    // EXPECT_EQ.
    const auto enabledOf = [&dialog](int id) { return dialog.GetDlgItem(id)->IsWindowEnabled() != FALSE; };
    auto* area = dynamic_cast<CButton*>(dialog.GetDlgItem(IDC_TOOLTIP_ENABLE));
    auto* transparent = dynamic_cast<CButton*>(dialog.GetDlgItem(IDC_TOOLTIP_TRANSPARENT));
    // dynamic_cast gives null when the control is absent or is not a button, so the test stops
    // here before a click could go through a null pointer.
    ASSERT_TRUE(area && transparent);

    struct Step {
        CButton* click; // null: the state after loading
        bool enabled;
        bool transparent;
    };
    // The steps build on each other, since each click starts from the state the previous one left.
    // After transparency is cleared in the third step, switching the area off and on again must
    // not bring it back, so the last step expects the background colour enabled.
    const Step steps[] = {{nullptr, false, true},
                          {area, true, true},
                          {transparent, true, false},
                          {area, false, false},
                          {area, true, false}};
    for (const Step& step : steps) {
        if (step.click)
            step.click->Click();
        EXPECT_TRUE(enabledOf(IDC_TOOLTIP_ENABLE));
        for (int id : kSettings) {
            // The background colour needs both conditions: with the area on and transparency
            // ticked it is disabled while the other settings are enabled. Transparency itself
            // depends on the area alone.
            const bool expected = id == IDC_TOOLTIP_BKCOLOR ? step.enabled && !step.transparent : step.enabled;
            EXPECT_EQ(enabledOf(id), expected)
                << "area " << step.enabled << " transparent " << step.transparent << " control " << id;
            // The static rule is checked against the same expectation as the live window, so the
            // two cannot drift apart.
            EXPECT_EQ(CTooltipDlg::IsControlEnabled(id, step.enabled, step.transparent), expected);
        }
    }
    // The window was opened with Create rather than DoModal, so no dialog loop closes it.
    dialog.DestroyWindow();
}

TEST_F(TooltipDlgTest, DefaultTextOfTwoLinesTravelsWithBR)
{
    CTooltipDlg dialog;
    // TRANSPARENT, the colours and the font are missing here on purpose: the saved record below
    // must contain them with their defaults, while POSITION comes back unchanged.
    dialog.LoadFromRecord(Record({{"TOOLTIPEN", "1"}, {"POSITION", "(10,400,310,430)"}, {"TEXT", "one<BR>two"}}));
    EXPECT_EQ(dialog.m_strDefaultText, CString("one\r\ntwo"));
    m_dialogs.Script(IDD_TOOLTIP_PROPERTIES).Set(IDC_TOOLTIP_TEXT, "first\r\nsecond").Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_TOOLTIP_TEXT), CString("first\r\nsecond"));
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(record, Record({{"TOOLTIPEN", "1"},
                              {"POSITION", "(10,400,310,430)"},
                              {"TRANSPARENT", "0"},
                              {"BKCOLOR", "(255,255,255)"},
                              {"TEXTCOLOR", "(0,0,0)"},
                              {"TEXT", "first<BR>second"},
                              {"FONT", "(ARIAL,-13,0,0,0,400,0,0,0,1,0,0,0,0)"}}));

    // Reading the saved record into a second dialog shows that the line break survives the whole
    // way: \r\n in the field, <BR> in the record, \r\n again.
    CTooltipDlg again;
    again.LoadFromRecord(record);
    EXPECT_EQ(again.m_strDefaultText, CString("first\r\nsecond"));
}

TEST_F(TooltipDlgTest, ADisabledAreaCannotBeEdited)
{
    CTooltipDlg dialog;
    dialog.LoadFromRecord(Record({{"TOOLTIPEN", "0"}}));
    // The script tries to fill a field that the switched-off area keeps disabled. The step is
    // refused, the dialog ends with IDCANCEL and the reason is kept in Last().error.
    m_dialogs.Script(IDD_TOOLTIP_PROPERTIES).Set(IDC_TOOLTIP_X, "5");
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_NE(m_dialogs.Last().error.toQString().indexOf("1150"), -1) << m_dialogs.Last().error.toStdString();
}

} // namespace
