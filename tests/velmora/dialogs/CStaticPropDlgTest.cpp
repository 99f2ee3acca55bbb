// The static text dialog: its record, the rules of OK, the font button and the refused number field,
// driven through the dialog seam.
#include "PropertyDialogFixture.h"

#include "velmora/dialogs/CStaticPropDlg.h"

namespace {

using StaticPropDlgTest = PropertyDialogFixture;

// The FONT value saved when the record brings none: face name, then height -13, with the weight
// 400 in sixth place and the character set 1 in tenth.
const char* const kFont = "(ARIAL,-13,0,0,0,400,0,0,0,1,0,0,0,0)";

TEST_F(StaticPropDlgTest, RecordIsReadWithDefaultsAndWrittenInItsOrder)
{
    CStaticPropDlg dialog;
    // Only three keys are given, so the colours, the frame and the font in the saved record below
    // are defaults.
    dialog.LoadFromRecord(Record({{"POSITION", "(5,6,105,46)"}, {"TEXT", "one<BR>two"}, {"BKTRANSPARENT", "0"}}));
    EXPECT_EQ(dialog.m_strText, CString("one\r\ntwo"));
    // The background choice runs opposite to the key: BKTRANSPARENT=0 loads as 1.
    EXPECT_EQ(dialog.m_nBackground, 1);
    // The record holds edges, while the dialog holds sizes: 105 - 5 = 100 wide and 46 - 6 = 40
    // high.
    EXPECT_EQ(dialog.m_nWidth, 100);
    EXPECT_EQ(dialog.m_nHeight, 40);

    CString record;
    dialog.SaveToRecord(record);
    // Saving without running the dialog leaves the CR LF in the text. Turning breaks back into
    // "<BR>" belongs to OK, as the next test shows.
    EXPECT_EQ(record, Record({{"POSITION", "(5,6,105,46)"},
                              {"TEXT", "one\r\ntwo"},
                              {"TEXTCOLOR", "(0,0,0)"},
                              {"BKCOLOR", "(255,255,255)"},
                              {"FRCOLOR", "(0,0,128)"},
                              {"BFRAME", "0"},
                              {"BKTRANSPARENT", "0"},
                              {"FONT", kFont}}));
}

TEST_F(StaticPropDlgTest, OkWithoutChangesKeepsTheStoredLineBreaksAndShowsTheCount)
{
    CStaticPropDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(10,10,200,60)"}, {"TEXT", "Hello<BR>World"}}));
    m_dialogs.Script(IDD_STATIC_PROPERTIES).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    const zumo::DialogRecord run = m_dialogs.Last();
    EXPECT_EQ(run.values.at(IDC_STATIC_TEXT), CString("Hello\r\nWorld"));
    // The count takes CR and LF as one character each: 5 + 2 + 5 = 12.
    EXPECT_EQ(run.values.at(IDC_STATIC_CHARCOUNT), CString("12"));
    EXPECT_EQ(run.values.at(IDC_STATIC_TRANSPARENT), CString("1"));
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(Value(record, "TEXT"), CString("Hello<BR>World"));
    EXPECT_EQ(Value(record, "POSITION"), CString("(10,10,200,60)"));
    EXPECT_EQ(Keys(record), CString("POSITION,TEXT,TEXTCOLOR,BKCOLOR,FRCOLOR,BFRAME,BKTRANSPARENT,FONT"));
}

TEST_F(StaticPropDlgTest, TypingUpdatesTheCountAndOkStoresTheText)
{
    struct Case {
        CString typed;
        CString stored;
        const char* count;
    };
    // The cut to 1900 characters comes before the line breaks become "<BR>": the CR of the break at
    // 1899 stays inside the cut and is dropped as an outer line break.
    const CString a1899(u'a', 1899);
    // The count is that of the typed text, before anything is cut: "abc" with two breaks gives 3 +
    // 4 = 7, and 1899 + 2 + 4 = 1905. Breaks at either end are dropped, while inner ones become
    // "<BR>", so the second text is stored as "x<BR>y". The separator is the exception, as it is
    // not counted either.
    const Case cases[] = {
        {CString("abc\r\n\r\n"), CString("abc"), "7"},      {CString("\r\nx\r\ny"), CString("x<BR>y"), "6"},
        {CString(u'b', 2000), CString(u'b', 1900), "2000"}, {a1899 + CString("\r\nbbbb"), a1899, "1905"},
        {CString("a\u00B6b"), CString("ab"), "2"}, // a record separator is not taken
    };
    for (const Case& c : cases) {
        CStaticPropDlg dialog;
        dialog.LoadFromRecord(Record({{"POSITION", "(0,0,100,20)"}}));
        m_dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_TEXT, c.typed).Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.typed.toStdString();
        EXPECT_EQ(m_dialogs.Last().values.at(IDC_STATIC_CHARCOUNT), CString(c.count)) << c.typed.toStdString();
        CString record;
        dialog.SaveToRecord(record);
        EXPECT_EQ(Value(record, "TEXT"), c.stored) << c.typed.toStdString();
    }
}

TEST_F(StaticPropDlgTest, SizeGrowsToTheTextAndStaysOnThePage)
{
    struct Case {
        int x, y, width, height;
        CSize text;
        CRect expected;
    };
    // A negative x or y becomes 0, and the least size is 20 x 10, so the first row ends at 20 and
    // 3 + 10 = 13. A text of 50 x 16 needs 54 x 20, which is 4 more each way, giving the right
    // edge 4 + 54 = 58. A field already larger than its text keeps its size, as in the third row.
    const Case cases[] = {
        {-5, 3, 3, 5, CSize(0, 0), CRect(0, 3, 20, 13)},
        {4, -1, 10, 5, CSize(50, 16), CRect(4, 0, 58, 20)},
        {7, 8, 300, 100, CSize(50, 16), CRect(7, 8, 307, 108)},
        // Typed numbers beyond the record's coordinates are clamped, so right and bottom cannot overflow.
        {INT_MAX, 0, INT_MAX, 10, CSize(0, 0), CRect(kMaxCoordinate, 0, 2 * kMaxCoordinate, 10)},
    };
    for (const Case& c : cases) {
        CStaticPropDlg dialog;
        dialog.m_nX = c.x;
        dialog.m_nY = c.y;
        dialog.m_nWidth = c.width;
        dialog.m_nHeight = c.height;
        // The text size is passed in here, so these results do not depend on the font used for
        // measuring.
        dialog.FitToTextSize(c.text);
        EXPECT_EQ(dialog.m_rectPosition, c.expected) << c.x << "," << c.y;
    }

    // The same through the dialog, where the text is measured: x -5 and width 3 give x 0 and at least
    // 20 x 10 for an empty text, and a text wider than the field widens it.
    for (const char* text : {"", "A rather long line of text that is wider than twenty pixels"}) {
        CStaticPropDlg dialog;
        dialog.LoadFromRecord(Record({{"POSITION", "(0,0,100,20)"}}));
        // The typed height of 1 is also below the minimum, so one run covers x, width and height
        // together.
        m_dialogs.Script(IDD_STATIC_PROPERTIES)
            .Set(IDC_STATIC_X, "-5")
            .Set(IDC_STATIC_WIDTH, "3")
            .Set(IDC_STATIC_HEIGHT, "1")
            .Set(IDC_STATIC_TEXT, text)
            .Press(IDOK);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_rectPosition.left, 0);
        // Only lower bounds are checked, because the measured width depends on the font. The long
        // text must give at least 100 although the typed width is 3.
        EXPECT_GE(dialog.m_rectPosition.Width(), CString(text).IsEmpty() ? 20 : 100) << text;
        EXPECT_GE(dialog.m_rectPosition.Height(), 10) << text;
        EXPECT_EQ(m_dialogs.Last().values.at(IDC_STATIC_X), CString("0")); // written back into its field
    }
}

TEST_F(StaticPropDlgTest, InsertionRectangleWinsOverTheRecordsPosition)
{
    CStaticPropDlg dialog;
    // The rectangle is set before loading, and LoadFromRecord must leave it alone when it is
    // already filled. The fields then show 130 - 30 = 100 and 70 - 40 = 30 instead of numbers from
    // (1,2,3,4).
    dialog.m_rectPosition = CRect(30, 40, 130, 70);
    dialog.LoadFromRecord(Record({{"POSITION", "(1,2,3,4)"}, {"TEXT", ""}}));
    // Cancel is enough, as only the values shown in the fields matter here.
    m_dialogs.Script(IDD_STATIC_PROPERTIES).Press(IDCANCEL);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const zumo::DialogRecord run = m_dialogs.Last();
    EXPECT_EQ(run.values.at(IDC_STATIC_X), CString("30"));
    EXPECT_EQ(run.values.at(IDC_STATIC_Y), CString("40"));
    EXPECT_EQ(run.values.at(IDC_STATIC_WIDTH), CString("100"));
    EXPECT_EQ(run.values.at(IDC_STATIC_HEIGHT), CString("30"));
}

TEST_F(StaticPropDlgTest, ChoicesAreWrittenBack)
{
    CStaticPropDlg dialog;
    // Starts with a filled background, so that the transparent choice made in the script is a real
    // change.
    dialog.LoadFromRecord(Record({{"POSITION", "(0,0,100,20)"}, {"BKTRANSPARENT", "0"}, {"TEXT", "x"}}));
    EXPECT_EQ(dialog.m_nBackground, 1);
    m_dialogs.Script(IDD_STATIC_PROPERTIES)
        .Set(IDC_STATIC_TRANSPARENT, "1")
        .Set(IDC_STATIC_FRAME, "1")
        .Set(IDC_STATIC_FRCOLOR, "#102030")
        .Set(IDC_STATIC_BKCOLOR, "#FF0000")
        .Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(Value(record, "BKTRANSPARENT"), CString("1"));
    EXPECT_EQ(Value(record, "BFRAME"), CString("1"));
    // The colour field takes hexadecimal and the record stores decimal: 10, 20 and 30 hex are 16,
    // 32 and 48.
    EXPECT_EQ(Value(record, "FRCOLOR"), CString("(16,32,48)"));
    EXPECT_EQ(Value(record, "BKCOLOR"), CString("(255,0,0)"));
}

TEST_F(StaticPropDlgTest, FontButtonTakesTheFontAndAChangedColour)
{
    LOGFONTW chosen{};
    chosen.lfHeight = -20;
    chosen.lfWeight = 700;
    chosen.lfCharSet = 1;
    const std::u16string face = u"Courier New";
    // copy() writes no terminating zero. The zero-initialised structure supplies it, since the 11
    // characters leave room in lfFaceName.
    face.copy(reinterpret_cast<char16_t*>(chosen.lfFaceName), face.size());
    // Queued before DoModal, because the font button asks for its answer while the script is
    // playing.
    m_common.AnswerFont(chosen, RGB(0, 128, 0));

    CStaticPropDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(0,0,100,20)"}, {"TEXTCOLOR", "(1,2,3)"}}));
    m_dialogs.Script(IDD_STATIC_PROPERTIES).Press(IDC_STATIC_FONT).Press(IDOK);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_common.Count(), 1);
    EXPECT_EQ(m_common.Last().request.kind, zumo::CommonDialogKind::Font);
    // The font dialog has to open with the text colour from the record, not with a default.
    EXPECT_EQ(m_common.Last().request.colour, RGB(1, 2, 3));
    EXPECT_EQ(m_dialogs.Last().values.at(IDC_STATIC_TEXTCOLOR), CString("#008000"));
    CString record;
    dialog.SaveToRecord(record);
    EXPECT_EQ(Value(record, "TEXTCOLOR"), CString("(0,128,0)"));
    // The height, weight and character set chosen above land in the second, sixth and tenth
    // places, after the face name.
    EXPECT_EQ(Value(record, "FONT"), CString("(Courier New,-20,0,0,0,700,0,0,0,1,0,0,0,0)"));
}

TEST_F(StaticPropDlgTest, ANumberFieldWithoutANumberKeepsTheDialogOpen)
{
    CStaticPropDlg dialog;
    dialog.LoadFromRecord(Record({{"POSITION", "(0,0,100,20)"}}));
    m_dialogs.Script(IDD_STATIC_PROPERTIES).Set(IDC_STATIC_Y, "ten").Press(IDOK);
    // OK is refused, so the script runs out with the dialog open and the result is IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_EQ(m_boxes.Count(), 1);
    EXPECT_EQ(m_boxes.Last().text, CString("Enter an integer."));
    EXPECT_FALSE(m_dialogs.Last().error.IsEmpty()); // the steps ended with the dialog still open
}

} // namespace
