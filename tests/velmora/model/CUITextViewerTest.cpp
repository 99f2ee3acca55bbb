/*
 * Tests a text viewer object that shows a plain or rich text file in a read-only child window.
 * Records, defaults and window styles are checked without a page; the remaining tests use a
 * fixture with a real window and a temporary folder. Create reads the record, makes the child and
 * loads the file, and ApplyRecord repeats this with a new child under the same id. Whether the
 * child accepts input is settled at the first Draw and depends on the edit mode, so the mode must
 * be set before painting.
 */
#include "velmora/model/CUITextViewer.h"

#include "FakePageWindow.h"
#include "RecordLiteral.h"

#include "foundation/CZUMO_RichEditCtrl.h"
#include "support/TestSupport.h"
#include "velmora/model/CWndPageWindow.h"

#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

const CRect kBounds(0, 0, 640, 465);

TEST(CUITextViewerTest, RecordDefaultsAndOrder)
{
    CUITextViewer area;
    EXPECT_EQ(area.GetTypeName(), CString("TEXTVIEWER"));
    EXPECT_STREQ(area.GetRuntimeClass()->m_lpszClassName, "CUITextViewer");
    for (const char16_t* record : {u"", u"POSITION=|BHSCROLL=|BVSCROLL=|BFRAME=|BKCOLOR=|"}) {
        SCOPED_TRACE(CString(record).toStdString());
        // The same object is created again for each record. The null page leaves it without a
        // window, so this tests the reading of the record alone.
        area.Create(Rec(record), nullptr, 5102, kBounds);
        EXPECT_EQ(area.m_rect, CRect(0, 0, 200, 200));
        EXPECT_TRUE(area.m_bHScroll);
        EXPECT_TRUE(area.m_bVScroll);
        EXPECT_TRUE(area.m_bFrame);
        EXPECT_EQ(area.m_crBk, RGB(255, 255, 255));
        EXPECT_TRUE(area.m_strTextFile.IsEmpty());
    }

    area.Create(Rec(u"POSITION=(10,20,310,220)|BHSCROLL=0|BVSCROLL=1|BKCOLOR=(1,2,3)|BFRAME=0|TEXTFILE=a.rtf|TEXT=x|"),
                nullptr, 5102, kBounds);
    CString record = Rec(u"KEEP=1|");
    area.WriteRecord(record);
    // The earlier KEEP entry stays, because the viewer appends its keys; its own come first and
    // TEXT, OBJECT, OPTION and POSLOCK follow.
    EXPECT_EQ(record, Rec(u"KEEP=1|POSITION=(10,20,310,220)|BHSCROLL=0|BVSCROLL=1|BKCOLOR=(1,2,3)|BFRAME=0|"
                          u"TEXTFILE=a.rtf|TEXT=x|OBJECT=TEXTVIEWER|OPTION=|POSLOCK=0|"));
    CString keys;
    CUITextViewer::GetKeyList(keys);
    EXPECT_EQ(keys, Rec(u"POSITION|BHSCROLL|BVSCROLL|BKCOLOR|BFRAME|TEXTFILE|TEXT|OBJECT|OPTION|POSLOCK|"));
}

TEST(CUITextViewerTest, WindowStyleOfFrameAndScrollBars)
{
    EXPECT_EQ(CUITextViewer::GetWindowStyle(false, false, false), 0x50000804u);
    EXPECT_EQ(CUITextViewer::GetWindowStyle(true, false, false), 0x50800804u);
    // The second argument adds 0x00200000 and the third 0x00100000, and either one also brings
    // 0x00800000, the bit the first argument sets alone. All three together add 0x00B00000 to the
    // base of 0x50000804, with the shared bit counted once.
    EXPECT_EQ(CUITextViewer::GetWindowStyle(false, true, false), 0x50A00804u);
    EXPECT_EQ(CUITextViewer::GetWindowStyle(false, false, true), 0x50900804u);
    EXPECT_EQ(CUITextViewer::GetWindowStyle(true, true, true), 0x50B00804u);
}

// A real page window and a folder for the text files.
class CUITextViewerWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(wnd.Create(CString(), u"page", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480), nullptr, 0));
        page.Attach(&wnd);
        folder = zumo::test::MakeTempFolder();
    }
    void TearDown() override { wnd.DestroyWindow(); }
    CString Write(const char* name, const QByteArray& bytes)
    {
        zumo::test::WriteAll(folder + "/" + name, bytes);
        return CString(folder + "/" + name);
    }
    CString Shown(const char* name, const QByteArray& bytes)
    {
        // The viewer lives only for this call, so its text is copied out before the object goes. A
        // missing window gives a readable text in the failure message instead of a null access.
        CUITextViewer area;
        area.Create(Rec(u"POSITION=(10,10,310,210)|TEXTFILE=") + Write(name, bytes) + Rec(u"|"), &page, 5102, kBounds);
        return area.GetTextWindow() ? area.GetTextWindow()->GetText() : CString("(no window)");
    }
    CRect Placed(CWnd* child)
    {
        // Child positions are compared in page coordinates, while GetWindowRect answers in screen
        // coordinates.
        CRect r;
        child->GetWindowRect(&r);
        wnd.ScreenToClient(&r);
        return r;
    }

    CWnd wnd;
    CWndPageWindow page;
    QString folder;
};

TEST_F(CUITextViewerWindowTest, ShowsPlainUtf16AndRichText)
{
    // The byte 0x80 must arrive as U+20AC, which shows that the bytes are converted through the
    // code page and not taken over one by one.
    EXPECT_EQ(Shown("plain.txt", "Price \x80 5\r\nsecond line"), CString(u"Price \u20AC 5\r\nsecond line"))
        << "8-bit text in the ANSI code page";
    // The bytes are FF FE, 41 00, E4 00. The literal is split after the mark because A is a hex
    // digit and would be drawn into the escape before it. The length of 6 is given since the data
    // contains zero bytes.
    EXPECT_EQ(Shown("wide.txt", QByteArray("\xFF\xFE"
                                           "A\0\xE4\0",
                                           6)),
              CString(u"A\u00E4"))
        << "without the mark";
    // The extension counts in capitals too, and the control words are gone from the shown text.
    EXPECT_EQ(Shown("rich.RTF", "{\\rtf1\\ansi {\\b Bold} text}"), CString("Bold text"));
    EXPECT_EQ(Shown("looks-rich.txt", "{\\rtf1 x}"), CString("{\\rtf1 x}")) << "the extension decides";

    CUITextViewer missing;
    missing.Create(Rec(u"TEXTFILE=/nowhere/gone.txt|"), &page, 5103, kBounds);
    // A file that cannot be found still gives a window, only an empty one.
    ASSERT_NE(missing.GetTextWindow(), nullptr);
    EXPECT_TRUE(missing.GetTextWindow()->GetText().IsEmpty());
}

TEST_F(CUITextViewerWindowTest, AReadOnlyChildThatEnablesOnlyInATestRun)
{
    CUITextViewer area;
    area.Create(Rec(u"POSITION=(10,20,310,220)|BKCOLOR=(250,240,200)|"), &page, 5102, kBounds);
    CZUMO_RichEditCtrl* text = area.GetTextWindow();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(wnd.GetDlgItem(5102), text);
    EXPECT_EQ(Placed(text), CRect(10, 20, 310, 220));
    EXPECT_TRUE(text->IsReadOnly());
    EXPECT_FALSE(text->IsWindowEnabled());
    EXPECT_EQ(text->GetWidget()->palette().color(QPalette::Base), QColor(250, 240, 200));

    // The mode is set after Create but before the first Draw. No device context is needed, as
    // these calls are made only for their effect on the child window.
    area.m_bEditMode = true;
    area.Draw(nullptr);
    EXPECT_FALSE(text->IsWindowEnabled()) << "in the editor it cannot be scrolled or focused";

    // A second viewer with its own id, in the normal mode, so that its first Draw can be seen to
    // enable the child.
    CUITextViewer run;
    run.Create(Rec(u"POSITION=(10,20,310,220)|"), &page, 5103, kBounds);
    run.Draw(nullptr);
    EXPECT_TRUE(run.GetTextWindow()->IsWindowEnabled());
    // Disabled by hand after the first paint. If every Draw enabled the child, the next one would
    // undo this.
    run.GetTextWindow()->EnableWindow(FALSE);
    run.Draw(nullptr);
    EXPECT_FALSE(run.GetTextWindow()->IsWindowEnabled()) << "only the first paint sets it";
}

TEST_F(CUITextViewerWindowTest, KeepsAtLeast100By100AndItsSelection)
{
    CUITextViewer area;
    area.Create(Rec(u"POSITION=(10,20,310,220)|"), &page, 5102, kBounds);
    area.m_bEditMode = true;
    area.Select(true);
    // The requested size is 80 by 60. Both sides are raised to 100 while the top-left corner
    // stays, so right becomes 50 + 100 = 150 and bottom 60 + 100 = 160.
    area.SetPosition(50, 60, 130, 120, false);
    EXPECT_EQ(area.m_rect, CRect(50, 60, 150, 160));
    EXPECT_EQ(Placed(area.GetTextWindow()), CRect(50, 60, 150, 160));
    EXPECT_TRUE(area.m_bSelected);
    // The selection frame follows the corrected rectangle, 5 pixels outside it on each side.
    EXPECT_EQ(area.m_SelectFrame.m_rectFrame, CRect(45, 55, 155, 165));

    area.Select(false);
    area.SetPosition(0, 0, 300, 300, true);
    EXPECT_FALSE(area.m_bSelected) << "a move by a command does not select";
}

TEST_F(CUITextViewerWindowTest, ApplyRecordMakesTheWindowAnew)
{
    CUITextViewer area;
    area.Create(Rec(u"POSITION=(10,20,310,220)|TEXTFILE=") + Write("a.txt", "first") + Rec(u"|"), &page, 5102, kBounds);
    area.m_bEditMode = true;
    area.ApplyRecord(Rec(u"BFRAME=0|TEXTFILE=") + Write("b.txt", "second") + Rec(u"|"), CRect(100, 100, 400, 300));
    ASSERT_NE(area.GetTextWindow(), nullptr);
    // Looking up the id must give the new child; one left over from before could be found in its
    // place.
    EXPECT_EQ(wnd.GetDlgItem(5102), area.GetTextWindow());
    EXPECT_EQ(area.m_rect, CRect(100, 100, 400, 300));
    EXPECT_EQ(Placed(area.GetTextWindow()), CRect(100, 100, 400, 300));
    EXPECT_EQ(area.GetTextWindow()->GetText(), CString("second"));
    EXPECT_FALSE(area.m_bFrame);
    EXPECT_TRUE(area.m_bEditMode);
    // The edit mode outlives the change of window, so the first paint of the new child leaves it
    // disabled.
    area.Draw(nullptr);
    EXPECT_FALSE(area.GetTextWindow()->IsWindowEnabled());
}

} // namespace
