// The object palette: where its items lie, what a drag carries, what a click posts and how a pointed
// item is highlighted.
#include "VelmoraAppFixture.h"

#include "velmora/app/CRessourceBar.h"

#include "platform/ui/DragDropInterceptor.h"

#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Drives the object palette in the application's main frame with made-up mouse events and checks
// what comes of them: item rectangles, drag text, painted pixels and the command that reaches the
// frame. Tests feed the palette through Mouse() and look at its painted state through Shown(). The
// palette starts out disabled, so a test that drags, highlights or clicks calls SetEnabled(1)
// first. Expected tints are calculated by Blended() and compared through Near().
class CRessourceBarTest : public zumo::test::VelmoraAppFixture {
protected:
    CRessourceBar& Palette() { return Frame().GetPalette(); }

    // Coordinates are relative to the palette widget. `buttons` is the state after the event, so a
    // release passes Qt::NoButton and a move during a drag passes Qt::LeftButton.
    void Mouse(QEvent::Type type, int x, int y, Qt::MouseButtons buttons)
    {
        // Qt names a causing button only for presses and releases; a move carries NoButton even
        // while a button is held.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, QPointF(x, y), QPointF(x, y), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(Palette().GetWidget(), &event);
    }

    QImage Shown()
    {
        // Pending painting is done before the grab. The conversion to RGB32 gives opaque pixels,
        // so they can be compared directly with qRgb() values.
        Palette().UpdateWindow();
        return Palette().GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The highlight blue at the opacity over a colour (the palette's grey by default).
QRgb Blended(int alpha, QRgb under = qRgb(224, 224, 224))
{
    // Integer mix that truncates. Opacity 48 over grey 224 gives red and green 224 * 207 / 255 =
    // 181 and blue (224 * 207 + 255 * 48) / 255 = 229; opacity 80 gives 153 and 233.
    auto mix = [alpha](int below, int above) { return (below * (255 - alpha) + above * alpha) / 255; };
    return qRgb(mix(qRed(under), 0), mix(qGreen(under), 0), mix(qBlue(under), 255));
}

// Allows 2 steps per channel, because the painter may round a blend differently from the
// truncating division in Blended().
bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 &&
           std::abs(qBlue(a) - qBlue(b)) <= 2;
}

TEST_F(CRessourceBarTest, SeventeenItemsLieInAColumnOfThirtyPixelRowsWithAPitchOf35)
{
    const CResBarButtons& items = Palette().GetItems();
    ASSERT_EQ(items.GetCount(), 17);
    // Command ids by item index. They are not in ascending order, and the later tests rely on this
    // table: item 3 is 325, item 5 is 321.
    const int commands[] = {318, 319, 332, 325, 320, 321, 327, 326, 330, 322, 333, 331, 323, 324, 328, 329, 334};
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(items.Get(i)->m_rect, CRect(2, 35 * i + 10, 162, 35 * i + 40)) << i;
        EXPECT_EQ(items.Get(i)->m_nCommandId, commands[i]) << i;
        EXPECT_EQ(items.Get(i)->m_nEnabled, 0) << i;
    }
    EXPECT_EQ(items.Get(16)->m_rect, CRect(2, 570, 162, 600));
    // Right and bottom edges are exclusive: x 161 and y 39 still hit item 0, x 162 and y 40 do
    // not. The rows 40 to 44 form the gap before item 1, which starts at 45.
    struct Hit {
        int x, y, index;
    } const hits[] = {{2, 10, 0},  {161, 39, 0}, {162, 10, -1},  {50, 40, -1},  {50, 44, -1},
                      {50, 45, 1}, {1, 20, -1},  {100, 599, 16}, {100, 600, -1}};
    for (const Hit& hit : hits)
        EXPECT_EQ(items.HitTest(hit.x, hit.y), hit.index) << hit.x << "," << hit.y;

    // The list holds at most 29 items: of 40 additions the last 11 are dropped without growing it.
    // After Clear() no item counts as pressed, which is written as -1.
    CResBarButtons full;
    for (int i = 0; i < 40; ++i)
        full.Add(317, 318);
    EXPECT_EQ(full.GetCount(), 29);
    full.Clear();
    EXPECT_EQ(full.GetCount(), 0);
    EXPECT_EQ(full.m_nPressed, -1);
}

TEST_F(CRessourceBarTest, ADragCarriesTheKindNameAndTheCommandIdAsText)
{
    Palette().SetEnabled(1);
    struct Case {
        int item;
        const char16_t* text;
    } const cases[] = {{0, u"Button;CommandID=318"},
                       {3, u"Unknown;CommandID=325"},
                       {2, u"Textarea;CommandID=332"},
                       {16, u"Messagebox;CommandID=334"}};
    for (const Case& c : cases) {
        // A new interceptor for each case keeps the call count at one per drag. It answers as a
        // cancelled drop, so no target is needed.
        zumo::DragDropInterceptor drags;
        drags.AnswerCancel();
        const CRect& rect = Palette().GetItems().Get(c.item)->m_rect;
        Mouse(QEvent::MouseMove, rect.left + 20, rect.top + 10, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, rect.left + 20, rect.top + 10, Qt::LeftButton);
        // Moving 5 pixels right and 2 down with the button held starts the drag; the hover and the
        // press before it must not start one of their own.
        Mouse(QEvent::MouseMove, rect.left + 25, rect.top + 12, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, rect.left + 25, rect.top + 12, Qt::NoButton);
        ASSERT_EQ(drags.Calls().size(), 1u) << c.item;
        const zumo::DragCall& call = drags.Calls().front();
        EXPECT_TRUE(call.data.IsDataAvailable(CF_TEXT));
        EXPECT_EQ(call.data.GetText(), CString(c.text));
        EXPECT_EQ(call.allowedEffects, DROPEFFECT_COPY);
        // The drag ends the pointing: nothing stays highlighted.
        EXPECT_EQ(Palette().GetItems().Get(c.item)->m_nHovered, 0);
    }
    // An id without a kind name falls back to "Unknown" but keeps its number, as item 3 with 325
    // does above.
    EXPECT_EQ(Palette().DragText(999), CString(u"Unknown;CommandID=999"));
}

TEST_F(CRessourceBarTest, ADisabledPaletteNeitherDragsNorHighlights)
{
    const CRect rect = Palette().GetItems().Get(1)->m_rect;
    // The pixel compared below lies just inside the right edge of the item, where a resting item
    // shows plain grey 224, so even a faint tint would change it.
    const QImage before = Shown();
    zumo::DragDropInterceptor drags;
    Mouse(QEvent::MouseMove, rect.left + 20, rect.top + 10, Qt::NoButton);
    Mouse(QEvent::MouseButtonPress, rect.left + 20, rect.top + 10, Qt::LeftButton);
    Mouse(QEvent::MouseMove, rect.left + 25, rect.top + 12, Qt::LeftButton);
    EXPECT_TRUE(drags.Calls().empty());
    EXPECT_EQ(Shown().pixel(rect.right - 3, rect.top + 15), before.pixel(rect.right - 3, rect.top + 15));
    EXPECT_EQ(Shown().pixel(rect.right - 3, rect.top + 15), qRgb(224, 224, 224));
    Mouse(QEvent::MouseButtonRelease, rect.left + 25, rect.top + 12, Qt::NoButton);
}

TEST_F(CRessourceBarTest, APointedItemIsFramedInNavyAndTintedBlueMoreStronglyWhilePressed)
{
    Palette().SetEnabled(1);
    const CRect rect = Palette().GetItems().Get(4)->m_rect;
    const CRect other = Palette().GetItems().Get(5)->m_rect;
    Mouse(QEvent::MouseMove, rect.left + 50, rect.top + 10, Qt::NoButton);
    // Over navy the tint at opacity 48 gives blue (128 * 207 + 255 * 48) / 255 = 151 with red and
    // green 0, which is the frame colour expected here.
    QImage shown = Shown();
    // The navy frame lies under the tint.
    const QRgb frame = Blended(48, qRgb(0, 0, 128));
    EXPECT_TRUE(Near(shown.pixel(rect.left + 80, rect.top), frame))
        << std::hex << shown.pixel(rect.left + 80, rect.top);
    EXPECT_TRUE(Near(shown.pixel(rect.left, rect.top + 15), frame));
    // The rectangle excludes its right and bottom edges, so the last framed pixel is at right - 1,
    // bottom - 1.
    EXPECT_TRUE(Near(shown.pixel(rect.right - 1, rect.bottom - 1), frame));
    EXPECT_TRUE(Near(shown.pixel(rect.right - 3, rect.top + 15), Blended(48)))
        << std::hex << shown.pixel(rect.right - 3, rect.top + 15);
    EXPECT_EQ(shown.pixel(other.right - 3, other.top + 15), qRgb(224, 224, 224));

    Mouse(QEvent::MouseButtonPress, rect.left + 50, rect.top + 10, Qt::LeftButton);
    shown = Shown();
    EXPECT_TRUE(Near(shown.pixel(rect.right - 3, rect.top + 15), Blended(80)))
        << std::hex << shown.pixel(rect.right - 3, rect.top + 15);
    Mouse(QEvent::MouseButtonRelease, rect.left + 50, rect.top + 10, Qt::NoButton);
    // The release posts the item's command; the queue is run so that it is delivered before the
    // highlight is looked at again.
    zumo::test::ProcessEvents(10);

    // Leaving the items removes the highlight.
    Mouse(QEvent::MouseMove, 200, 5, Qt::NoButton);
    EXPECT_EQ(Shown().pixel(rect.right - 3, rect.top + 15), qRgb(224, 224, 224));
}

TEST_F(CRessourceBarTest, ReleasingOnAnItemPostsItsKindToTheMainFrame)
{
    int received = 0;
    m_app->OnPaletteCommand = [&received](UINT id) { received = static_cast<int>(id); };
    Palette().SetEnabled(1);
    const CRect rect = Palette().GetItems().Get(5)->m_rect;
    // No move comes first: a press and a release on the same item are enough to post the command,
    // without hovering.
    Mouse(QEvent::MouseButtonPress, rect.left + 20, rect.top + 10, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, rect.left + 20, rect.top + 10, Qt::NoButton);
    EXPECT_EQ(received, 0); // posted, not sent
    EXPECT_TRUE(zumo::test::ProcessEventsUntil([&received] { return received != 0; }, 1000));
    EXPECT_EQ(received, 321);
    EXPECT_EQ(Palette().GetLastCommand(), 321);
}

} // namespace
