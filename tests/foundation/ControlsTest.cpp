/*
 * Drives a tooltip window, two static preview controls and a rich edit control as real windows and
 * checks their state, placement and painted pixels. Small fixtures create a parent window first,
 * put the control inside it and destroy the parent at the end. Since showing and painting go
 * through timers and events, a test changes a control, lets the event loop run and then grabs the
 * widget into an image. Tip places are in the parent's client coordinates, so they serve directly
 * as pixel positions in a grab of the parent.
 */
#include "foundation/CColorStatic.h"
#include "foundation/CImageStatic.h"
#include "foundation/CZUMO_RichEditCtrl.h"
#include "foundation/CZUMO_TooltipWnd.h"

#include "platform/ui/CWnd.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTextEdit>
#include <QWidget>

namespace {

using zumo::test::ProcessEvents;
using zumo::test::ProcessEventsUntil;

// Renders the widget into an image through Qt, without reading the screen. The conversion to RGB32
// makes every pixel opaque, so pixel() can be compared directly with qRgb() values, whose alpha is
// 0xFF.
QImage Grab(CWnd& wnd)
{
    return wnd.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The tip's rectangle in its parent's client coordinates.
CRect PlaceOf(CWnd& tip, CWnd& parent)
{
    CRect rect;
    tip.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

// The same colour as the tip's COLORREF 0xE1FFFF: COLORREF keeps red in the lowest byte, so red
// and green are 0xFF and blue is 0xE1.
constexpr QRgb kPaleYellow = qRgb(0xFF, 0xFF, 0xE1);

struct TipFixture {
    TipFixture()
    {
        EXPECT_TRUE(parent.Create(CString(), CString(), WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 300, 200), nullptr, 0));
        parent.GetClientRect(&area);
        EXPECT_TRUE(tip.Create(&parent, area));
    }
    // The body runs before the members are destroyed, so the parent window goes away while the tip
    // object still exists.
    ~TipFixture() { parent.DestroyWindow(); }

    // Shows a tip the way a caller does: text, anchor, then a show timer of the window.
    void Show(const char* text, const CRect& anchor)
    {
        tip.SetTipText(CString(text));
        tip.SetAnchorRect(anchor);
        tip.SetActive(true);
        // The window appears when this 10 ms timer fires, which is why the next line has to run
        // the event loop instead of checking at once.
        tip.SetShowTimer(tip.SetTimer(1, 10));
        EXPECT_TRUE(ProcessEventsUntil([this] { return tip.IsWindowVisible() != FALSE; }));
        ProcessEvents(100);
    }

    CWnd parent;
    CZUMO_TooltipWnd tip;
    CRect area;
};

} // namespace

TEST(CZUMO_TooltipWnd, CreatedHiddenWithItsIdColoursAndFont)
{
    TipFixture f;
    EXPECT_EQ(f.tip.GetDlgCtrlID(), 4901);
    EXPECT_FALSE(f.tip.IsWindowVisible());
    EXPECT_EQ(f.tip.GetStyle() & WS_CHILD, WS_CHILD);
    EXPECT_EQ(f.tip.GetParent(), &f.parent);
    EXPECT_EQ(PlaceOf(f.tip, f.parent), CRect(0, 0, 20, 100));
    EXPECT_EQ(f.tip.GetBackgroundColor(), COLORREF(0xE1FFFF));
    EXPECT_EQ(f.tip.GetTextColor(), COLORREF(0));
    EXPECT_EQ(f.tip.GetShowTimer(), -1);
    EXPECT_EQ(f.tip.GetHideTimer(), -1);
}

TEST(CZUMO_TooltipWnd, ShowsBelowItsAnchorWithFrameBackgroundAndText)
{
    TipFixture f;
    const CRect anchor(50, 40, 120, 70);
    f.Show("Open the manual", anchor);
    // The show timer is used up once the tip is visible, and a hide timer with id 2 has taken its
    // place. The tests send WM_TIMER with that id to hide the tip without waiting.
    EXPECT_EQ(f.tip.GetShowTimer(), -1);
    EXPECT_EQ(f.tip.GetHideTimer(), 2);
    EXPECT_TRUE(f.tip.IsActive());

    const CRect place = PlaceOf(f.tip, f.parent);
    EXPECT_EQ(place.left, 50);
    EXPECT_EQ(place.top, 70);
    EXPECT_GT(place.Width(), 30);
    EXPECT_LT(place.Width(), 150);
    // The text height depends on the font in use, so it is checked as a range, between 8 and 20
    // pixels; the 6 is the margin added to the text.
    EXPECT_GT(place.Height(), 6 + 8);
    EXPECT_LT(place.Height(), 6 + 20);

    const QImage shot = Grab(f.parent);
    // A 1-pixel black frame around a pale yellow area, white outside.
    EXPECT_EQ(shot.pixel(place.left, place.top), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(place.right - 1, place.bottom - 1), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(place.left + 20, place.top), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(place.left, place.top + 5), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(place.left + 1, place.top + 1), kPaleYellow);
    EXPECT_EQ(shot.pixel(place.right - 2, place.bottom - 2), kPaleYellow);
    EXPECT_EQ(shot.pixel(place.left - 1, place.top), qRgb(255, 255, 255));
    EXPECT_EQ(shot.pixel(place.right, place.bottom), qRgb(255, 255, 255));
    // Dark text pixels inside, from (2, 2) on; none outside the tip.
    int dark = 0;
    // The bounds leave out the frame, whose black pixels would otherwise be counted as text.
    for (int y = place.top + 2; y < place.bottom - 1; ++y)
        for (int x = place.left + 2; x < place.right - 1; ++x)
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 20);

    // The hide timer hides the tip and clears it.
    f.tip.SendMessage(WM_TIMER, 2);
    EXPECT_FALSE(f.tip.IsWindowVisible());
    EXPECT_FALSE(f.tip.IsActive());
    EXPECT_EQ(f.tip.GetHideTimer(), -1);
    // Killing the timers of a hidden tip does not fail.
    EXPECT_FALSE(f.tip.KillTimer(2));
}

TEST(CZUMO_TooltipWnd, KeepsInsideTheArea)
{
    TipFixture f;
    // Wider than the area: cut to the area width - 8 plus the margin, moved to start at x = 1.
    f.Show("A very long tip text that cannot fit into the width of the page area at all, not even close",
           CRect(200, 20, 260, 40));
    CRect place = PlaceOf(f.tip, f.parent);
    // With an area 300 wide the text is cut to 292, the margin brings the tip to 298, and it spans
    // x 1 to 299, one pixel short of both sides.
    EXPECT_EQ(place.Width(), f.area.Width() - 8 + 6);
    EXPECT_EQ(place.left, 1);
    EXPECT_EQ(place.right, f.area.Width() - 1);
    EXPECT_EQ(place.top, 40);

    // Near the right edge: moved left to end at the area width - 1.
    f.tip.SendMessage(WM_TIMER, 2);
    // The previous tip had to be hidden first: Show waits until the window is visible, and with
    // the old tip still up that wait would end at once.
    f.Show("Right", CRect(280, 20, 300, 40));
    place = PlaceOf(f.tip, f.parent);
    EXPECT_EQ(place.right, f.area.Width() - 1);
    EXPECT_LT(place.left, 280);

    // Near the bottom: above the anchor instead of below it.
    f.tip.SendMessage(WM_TIMER, 2);
    const CRect low(40, f.area.Height() - 30, 90, f.area.Height() - 10);
    f.Show("Bottom", low);
    place = PlaceOf(f.tip, f.parent);
    const int textHeight = place.Height() - 6;
    EXPECT_EQ(place.left, 40);
    // The tip moves up by its text height without the 6-pixel margin, so its bottom edge lies 6
    // pixels below the top of the anchor.
    EXPECT_EQ(place.top, low.top - textHeight);
    EXPECT_LT(place.top, low.top);
    const QImage shot = Grab(f.parent);
    EXPECT_EQ(shot.pixel(place.left, place.top), qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(place.left + 1, place.top + 1), kPaleYellow);
}

TEST(CZUMO_TooltipWnd, TimersAreKilledWhenTheTipGoesAway)
{
    CWnd parent;
    ASSERT_TRUE(parent.Create(CString(), CString(), WS_OVERLAPPED, CRect(0, 0, 100, 100), nullptr, 0));
    {
        CZUMO_TooltipWnd tip;
        ASSERT_TRUE(tip.Create(&parent, CRect(0, 0, 100, 100)));
        // Five seconds is far longer than this scope lasts, so the timer is still pending when the
        // tip is destroyed at the closing brace.
        tip.SetShowTimer(tip.SetTimer(1, 5000));
    }
    {
        CZUMO_TooltipWnd never; // never created
    }
    ProcessEvents(20);
    parent.DestroyWindow();
}

namespace {

struct ControlFixture {
    ControlFixture()
    {
        EXPECT_TRUE(parent.Create(CString(), CString(), WS_OVERLAPPED | WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 0));
    }
    ~ControlFixture() { parent.DestroyWindow(); }

    void Place(CWnd& control, const CRect& rect, UINT id)
    {
        EXPECT_TRUE(control.Create(CString(), CString(), WS_CHILD | WS_VISIBLE, rect, &parent, id));
        ProcessEvents(50);
    }

    CWnd parent;
};

QString WritePng(int width, int height, QRgb color)
{
    const QImage image = zumo::test::Canvas(width, height, color);
    const QString path = zumo::test::MakeTempFolder() + "/picture.png";
    image.save(path, "PNG");
    return path;
}

} // namespace

TEST(CColorStatic, PaintsItsClientAreaInItsColour)
{
    ControlFixture f;
    CColorStatic preview;
    f.Place(preview, CRect(10, 10, 40, 30), 1511);
    EXPECT_EQ(preview.GetColor(), COLORREF(0xCCCCCC));
    QImage shot = Grab(preview);
    ASSERT_EQ(shot.size(), QSize(30, 20));
    EXPECT_EQ(shot.pixel(0, 0), qRgb(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(shot.pixel(29, 19), qRgb(0xCC, 0xCC, 0xCC));

    // Three different channel values reveal a swapped red and blue, which the grey default would
    // hide.
    preview.SetColor(RGB(128, 192, 255));
    ProcessEvents(50);
    shot = Grab(preview);
    EXPECT_EQ(shot.pixel(0, 0), qRgb(128, 192, 255));
    EXPECT_EQ(shot.pixel(15, 10), qRgb(128, 192, 255));
    EXPECT_EQ(shot.pixel(29, 19), qRgb(128, 192, 255));
}

TEST(CImageStatic, EmptyPaintsLightGreyAndAPictureFitsInsideAOnePixelMargin)
{
    ControlFixture f;
    CImageStatic preview;
    f.Place(preview, CRect(0, 0, 50, 30), 1512);
    QImage shot = Grab(preview);
    ASSERT_EQ(shot.size(), QSize(50, 30));
    for (const QPoint p : {QPoint(0, 0), QPoint(49, 29), QPoint(25, 15)})
        EXPECT_EQ(shot.pixel(p), qRgb(0xC0, 0xC0, 0xC0));

    EXPECT_FALSE(preview.LoadImage(CString(zumo::test::MakeTempFolder() + "/missing.png")));
    EXPECT_FALSE(preview.GetPicture().IsValid());

    // 96 x 28 in the box (1,1,49,29): fitted to (2,9,50,23).
    ASSERT_TRUE(preview.LoadImage(CString(WritePng(96, 28, qRgb(200, 0, 0)))));
    ProcessEvents(50);
    shot = Grab(preview);
    // Halving 96 x 28 fills the box's width of 48 and gives 14 rows, 9 to 22. The neighbours to
    // the left, above and below must differ; on the right there is none, as x 49 is the control's
    // last column.
    EXPECT_EQ(shot.pixel(2, 9), qRgb(200, 0, 0));
    EXPECT_EQ(shot.pixel(49, 22), qRgb(200, 0, 0));
    EXPECT_NE(shot.pixel(2, 8), qRgb(200, 0, 0));
    EXPECT_NE(shot.pixel(1, 9), qRgb(200, 0, 0));
    EXPECT_NE(shot.pixel(2, 23), qRgb(200, 0, 0));

    // A missing file and a file that is no picture keep the picture shown.
    EXPECT_FALSE(preview.LoadImage(CString(zumo::test::MakeTempFolder() + "/missing.png")));
    EXPECT_FALSE(preview.LoadImage(CString(zumo::test::DataPath("pictures/not-a-picture.png"))));
    EXPECT_TRUE(preview.GetPicture().IsValid());
    EXPECT_EQ(preview.GetPicture().GetWidth(), 96);
    ProcessEvents(50);
    EXPECT_EQ(Grab(preview).pixel(25, 15), qRgb(200, 0, 0));
}

namespace {

// The base constructor runs first, so the parent exists when the edit control is created in it. On
// the way out the edit object is destroyed before the base destructor closes the parent window.
struct RichEditFixture : ControlFixture {
    RichEditFixture()
    {
        EXPECT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY | WS_VSCROLL, CRect(0, 0, 200, 100),
                                &parent, 5100));
        ProcessEvents(20);
    }
    long Stream(const QByteArray& bytes, UINT format)
    {
        return edit.StreamInData(reinterpret_cast<const BYTE*>(bytes.constData()), DWORD(bytes.size()), format);
    }
    CZUMO_RichEditCtrl edit;
};

// Sends one mouse event straight to the widget, at a point in its own coordinates. The buttons
// argument is the state after the event, so a release reports no button held.
void Click(QWidget* target, QEvent::Type type, const QPoint& at)
{
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace

TEST(CZUMO_RichEditCtrl, StreamsTextWithAndWithoutByteOrderMark)
{
    RichEditFixture f;
    // The text has 13 UTF-16 units, counting \r and \n, of two bytes each; the byte order mark is
    // not part of the returned count.
    EXPECT_EQ(f.Stream(zumo::test::Utf16File(QString::fromUtf8("Grüße\r\nzwei €")), SF_TEXT), 2 * 13);
    EXPECT_EQ(f.edit.GetText(), CString("Grüße\r\nzwei €"));

    // Without the mark the bytes are 8-bit text of the ANSI code page; the content is replaced.
    EXPECT_EQ(f.Stream(QByteArray("Caf\xE9 \x80"), SF_TEXT), 6);
    EXPECT_EQ(f.edit.GetText(), CString("Café €"));

    f.Stream(QByteArray(), SF_TEXT);
    EXPECT_EQ(f.edit.GetText(), CString());
    EXPECT_EQ(f.edit.StreamInData(nullptr, 10, SF_TEXT), 0);
}

TEST(CZUMO_RichEditCtrl, StreamsLargeRichTextExactlyOnce)
{
    RichEditFixture f;
    QByteArray rtf("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n");
    int lines = 0;
    // Each line adds 15 bytes to the 40 of the header, so the loop stops at exactly 100000 after
    // 6664 lines. The zero-padded numbers keep one line's text from being found inside another's,
    // which the counts below rely on.
    while (rtf.size() < 100000)
        rtf += QByteArray("Line ") + QByteArray::number(lines++).rightJustified(5, '0') + "\\par\n";
    rtf += "}";
    ASSERT_GE(rtf.size(), 100000);
    EXPECT_EQ(f.Stream(rtf, SF_RTF), rtf.size());

    const QString text = f.edit.GetText().toQString();
    EXPECT_EQ(text.count(QStringLiteral("Line ")), lines);
    EXPECT_EQ(text.count(QStringLiteral("Line 00000")), 1);
    const QString last = QStringLiteral("Line ") + QString::number(lines - 1).rightJustified(5, '0');
    EXPECT_EQ(text.count(last), 1);
    EXPECT_FALSE(text.contains(QStringLiteral("rtf1")));
}

TEST(CZUMO_RichEditCtrl, ClicksNeitherMoveTheCaretNorSelect)
{
    RichEditFixture f;
    f.Stream(QByteArray("Some text to click into\r\nand a second line"), SF_TEXT);
    auto* textEdit = qobject_cast<QTextEdit*>(f.edit.GetWidget());
    ASSERT_NE(textEdit, nullptr);
    // A QTextEdit takes its mouse input on the viewport, and cursorRect gives viewport
    // coordinates, so the point can be used for the clicks unchanged.
    QWidget* viewport = textEdit->viewport();
    const QPoint inText = textEdit->cursorRect(textEdit->document()->find(QStringLiteral("click"))).center();
    ASSERT_EQ(textEdit->textCursor().position(), 0);

    Click(viewport, QEvent::MouseButtonPress, inText);
    Click(viewport, QEvent::MouseButtonRelease, inText);
    Click(viewport, QEvent::MouseButtonDblClick, inText);
    Click(viewport, QEvent::MouseButtonRelease, inText);
    EXPECT_EQ(textEdit->textCursor().position(), 0);
    EXPECT_FALSE(textEdit->textCursor().hasSelection());

    // The plain control does move its caret on the same click.
    CRichEditCtrl plain;
    ASSERT_TRUE(
        plain.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, CRect(0, 0, 200, 100), &f.parent, 5101));
    auto* plainEdit = qobject_cast<QTextEdit*>(plain.GetWidget());
    // The same text in a control of the same size puts the click point on the same word, so the
    // two results can be compared.
    plainEdit->setPlainText(textEdit->toPlainText());
    ProcessEvents(20);
    Click(plainEdit->viewport(), QEvent::MouseButtonPress, inText);
    Click(plainEdit->viewport(), QEvent::MouseButtonRelease, inText);
    EXPECT_NE(plainEdit->textCursor().position(), 0);
}
