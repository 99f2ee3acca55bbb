// Pixel samples of every button type, frame and state on an offscreen canvas. The button covers
// (20, 20, 140, 50) on a canvas of one background colour; text is left out where surfaces are sampled.
#include "velmora/model/CUIButton.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "foundation/ColorShades.h"
#include "platform/ui/CImageDC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Page, surface, frame and text have different colours, so a sampled pixel tells which layer was
// painted there last.
constexpr COLORREF kPage = RGB(30, 160, 90);
constexpr COLORREF kBk = RGB(200, 120, 40);
constexpr COLORREF kFrame = RGB(0, 100, 0);
constexpr COLORREF kText = RGB(0, 0, 200);
constexpr COLORREF kGrey = RGB(128, 128, 128);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// Right and bottom are exclusive: the rectangle is 120 by 30 pixels and ends at column 139 and row
// 49. Some frames paint beyond it, which is why samples at 140 to 142 occur.
const CRect kRect(20, 20, 140, 50);

// The pairs with a hover part test precedence, that is, which look wins when two conditions hold
// at once. Selected stands for a button picked in the editor.
enum class State { Normal, Hover, Pressed, PressedHover, Disabled, DisabledHover, Selected };

const char* StateName(State s)
{
    switch (s) {
    case State::Normal:
        return "normal";
    case State::Hover:
        return "hovered";
    case State::Pressed:
        return "pressed";
    case State::PressedHover:
        return "pressed and hovered";
    case State::Disabled:
        return "disabled";
    case State::DisabledHover:
        return "disabled and hovered";
    case State::Selected:
        return "selected";
    }
    return "";
}

// Holds one button with its window and paints it on demand. The order of use is construction, then
// Apply if a state is wanted, then Draw, which can be repeated after the button's members were
// changed.
class ButtonCanvas {
public:
    ButtonCanvas(const CString& type, const CString& frame, const CString& extra = CString())
    {
        // The record is put together from entries that each end in a bar, so extra must bring its
        // own closing bar. The text tests expect a single ink colour, which the font can give only
        // if its edges are not smoothed.
        const CString record = Rec(u"TYPE=") + type + Rec(u"|FRAMETYPE=") + frame + Rec(u"|TEXTCOLOR=") +
                               ColorText(kText) + Rec(u"|BKCOLOR=") + ColorText(kBk) + Rec(u"|FRCOLOR=") +
                               ColorText(kFrame) + Rec(u"|") + CString(CrispFont()) + extra;
        button.Create(record, CRect(0, 0, 200, 100), &window, 5000, kRect);
    }

    // Flags are added and none is cleared, so a canvas should get one state; a second call would
    // mix both.
    void Apply(State state)
    {
        switch (state) {
        case State::Normal:
            break;
        case State::Hover:
            button.m_dwStyle |= UIOBJ_STYLE_HOVER;
            break;
        case State::Pressed:
            button.m_dwStyle |= UIOBJ_STYLE_PRESSED;
            break;
        case State::PressedHover:
            button.m_dwStyle |= UIOBJ_STYLE_PRESSED | UIOBJ_STYLE_HOVER;
            break;
        case State::Disabled:
            button.Enable(false);
            break;
        case State::DisabledHover:
            button.Enable(false);
            button.m_dwStyle |= UIOBJ_STYLE_HOVER;
            break;
        case State::Selected:
            // The object draws its selection frame only in edit mode, so both settings are needed
            // for the editor's look.
            button.m_bEditMode = true;
            button.Select(true);
            break;
        }
    }

    QImage Draw()
    {
        // Each call starts from an empty page, so nothing painted in an earlier state can pass for
        // the current one.
        QImage image = MakeCanvas(200, 100, kPage);
        CImageDC dc(image);
        dc.SetBkMode(TRANSPARENT); // as the page window paints
        button.Draw(&dc);
        return image;
    }

    // The button is given this window's address in Create. Standing first, the window is destroyed
    // after the button.
    FakePageWindow window;
    CUIButton button;
};

// A point on the canvas and the colour it must have. A tolerance of 0 asks for the exact colour;
// blended and graded surfaces allow some slack for rounding.
struct Sample {
    int x, y;
    COLORREF expected;
    int tolerance = 0;
};

struct LookCase {
    const char16_t* type;
    const char16_t* frame;
    State state;
    std::vector<Sample> samples;
};

// Paints each case on a canvas of its own and compares all its points. A wrong point does not end
// the run, so one failing frame shows all its deviations together, with type, frame and state
// named by the trace.
void CheckLooks(const std::vector<LookCase>& cases)
{
    for (const LookCase& c : cases) {
        SCOPED_TRACE(CString(c.type).toStdString() + " " + CString(c.frame).toStdString() + " " + StateName(c.state));
        ButtonCanvas canvas(c.type, c.frame);
        canvas.Apply(c.state);
        const QImage image = canvas.Draw();
        for (const Sample& s : c.samples) {
            const COLORREF got = PixelAt(image, s.x, s.y);
            EXPECT_TRUE(Near(got, s.expected, s.tolerance))
                << "at (" << s.x << "," << s.y << ") " << ColorText(got).toStdString() << " instead of "
                << ColorText(s.expected).toStdString();
        }
    }
}

// The shade that surfaces and coloured frames take while pressed. The link text uses a step of 32
// instead of 24.
COLORREF Dark(COLORREF c)
{
    return DarkenColor(c, 24);
}
// The counterpart for a button under the pointer, also used for the upper end of a gradient.
COLORREF Light(COLORREF c)
{
    return LightenColor(c, 24);
}

TEST(CUIButtonDrawTest, WindowsTypeInEveryState)
{
    // Pen on the edge, the outer brush inside it, then the upper and the lower half.
    const auto look = [](COLORREF pen, COLORREF outer, COLORREF upper, COLORREF lower) {
        // The halves meet in the middle of the height: (20 + 50) / 2 = 35, so row 34 is still the
        // upper brush and row 35 is the lower one. The samples at rows 25 and 47 lie near the ends
        // of the two halves and show that each is a single colour.
        return std::vector<Sample>{{30, 20, pen},   {20, 35, pen},   {21, 35, outer}, {30, 48, outer},
                                   {30, 25, upper}, {30, 34, upper}, {30, 35, lower}, {30, 47, lower}};
    };
    // These greys are fixed. The BKCOLOR and FRCOLOR entries that the canvas writes into the
    // record have no influence on this type.
    const auto normal = look(RGB(112, 112, 112), RGB(250, 250, 250), RGB(240, 240, 240), RGB(214, 214, 214));
    // Disabled, disabled under the pointer and selected share one look, so a selected button
    // appears switched off in the editor.
    const auto off = look(RGB(64, 64, 64), RGB(96, 96, 96), RGB(128, 128, 128), RGB(160, 160, 160));
    // Pressed and pressed under the pointer share this look; the press outranks the hover.
    const auto pressed = look(RGB(44, 98, 139), RGB(188, 176, 186), RGB(216, 238, 250), RGB(134, 198, 232));
    CheckLooks({
        {u"WINDOWS", u"NULL", State::Normal, normal},
        {u"WINDOWS", u"NULL", State::Hover,
         look(RGB(60, 127, 177), RGB(248, 252, 254), RGB(230, 245, 253), RGB(188, 229, 252))},
        {u"WINDOWS", u"NULL", State::Pressed, pressed},
        {u"WINDOWS", u"NULL", State::PressedHover, pressed},
        {u"WINDOWS", u"NULL", State::Disabled, off},
        {u"WINDOWS", u"NULL", State::DisabledHover, off},
        {u"WINDOWS", u"NULL", State::Selected, off},
    });
}

// Hovering lightens the surface and pressing darkens it, and a coloured frame goes along with it.
// The white and black lines of the 3-D frame keep their colours. Disabled and selected turn the
// frame grey but leave the surface in its plain colour. The colour frame draws its right line at
// column 140, just past the rectangle, and column 141 is page again.
TEST(CUIButtonDrawTest, ColorTypeWithEveryFrame)
{
    CheckLooks({
        // Raised 3-D frame: white top and left, black right and bottom, a dark grey shadow outside.
        {u"COLOR",
         u"FRAME3D",
         State::Normal,
         {{50, 20, kWhite},
          {20, 35, kWhite},
          {141, 35, kBlack},
          {50, 51, kBlack},
          {142, 35, RGB(64, 64, 64)},
          {50, 52, RGB(64, 64, 64)},
          {30, 30, kBk},
          {21, 21, kBk}}},
        {u"COLOR", u"FRAME3D", State::Hover, {{50, 20, kWhite}, {141, 35, kBlack}, {30, 30, Light(kBk)}}},
        // Sunken: black top and left, white right and bottom, a grey inner line.
        {u"COLOR",
         u"FRAME3D",
         State::Pressed,
         {{50, 20, kBlack},
          {20, 35, kBlack},
          {142, 35, kWhite},
          {50, 52, kWhite},
          {21, 35, kGrey},
          {50, 21, kGrey},
          {30, 30, Dark(kBk)},
          {22, 22, Dark(kBk)}}},
        {u"COLOR", u"FRAME3D", State::PressedHover, {{50, 20, kBlack}, {30, 30, Dark(kBk)}}},
        // Disabled: one grey line, one pixel in at right and bottom.
        {u"COLOR",
         u"FRAME3D",
         State::Disabled,
         {{20, 35, kGrey}, {141, 35, kGrey}, {50, 51, kGrey}, {142, 35, kPage}, {30, 30, kBk}}},
        {u"COLOR", u"FRAME3D", State::Selected, {{20, 35, kGrey}, {141, 35, kGrey}, {30, 30, kBk}}},

        {u"COLOR",
         u"FRAMECOLOR",
         State::Normal,
         {{20, 35, kFrame}, {140, 35, kFrame}, {50, 50, kFrame}, {141, 35, kPage}, {30, 30, kBk}, {21, 21, kBk}}},
        {u"COLOR", u"FRAMECOLOR", State::Hover, {{20, 35, Light(kFrame)}, {30, 30, Light(kBk)}}},
        {u"COLOR", u"FRAMECOLOR", State::Pressed, {{20, 35, Dark(kFrame)}, {30, 30, Dark(kBk)}}},
        {u"COLOR", u"FRAMECOLOR", State::Disabled, {{20, 35, kGrey}, {30, 30, kBk}}},
        {u"COLOR", u"FRAMECOLOR", State::Selected, {{20, 35, kGrey}, {140, 35, kGrey}, {30, 30, kBk}}},

        // A focus frame shows only under the pointer or while pressed; the surface keeps its place.
        {u"COLOR", u"FRAMEFOCUS", State::Normal, {{20, 35, kPage}, {140, 35, kPage}, {21, 21, kBk}, {30, 30, kBk}}},
        {u"COLOR", u"FRAMEFOCUS", State::Hover, {{20, 35, kFrame}, {140, 35, kFrame}, {30, 30, Light(kBk)}}},
        {u"COLOR", u"FRAMEFOCUS", State::Pressed, {{20, 35, Dark(kFrame)}, {30, 30, Dark(kBk)}}},
        {u"COLOR", u"FRAMEFOCUS", State::DisabledHover, {{20, 35, kGrey}}},
        {u"COLOR", u"FRAMEFOCUS", State::Disabled, {{20, 35, kPage}, {30, 30, kBk}}},
    });
}

TEST(CUIButtonDrawTest, ColorGradientRunsFromLighterToDarker)
{
    // Inside a colour frame the surface spans rows 21 to 49.
    const auto gradient = [](COLORREF base) {
        // The frame sample is fixed to the plain frame colour, so this helper fits the normal
        // state; the other states list their points in full. The first row must match exactly,
        // while the last may fall a little short of the dark end and gets a tolerance of 10.
        return std::vector<Sample>{{20, 35, kFrame}, {30, 21, Light(base)}, {30, 49, Dark(base), 10}};
    };
    // The state changes the base colour first and the gradient is built around the result. A
    // hovered button therefore runs from Light(Light(kBk)) to Dark(Light(kBk)), and a pressed one
    // from Light(Dark(kBk)) to Dark(Dark(kBk)).
    CheckLooks({
        {u"COLORGRADIENT", u"FRAMECOLOR", State::Normal, gradient(kBk)},
        {u"COLORGRADIENT",
         u"FRAMECOLOR",
         State::Disabled,
         {{20, 35, kGrey}, {30, 21, Light(kBk)}, {30, 49, Dark(kBk), 10}}},
        {u"COLORGRADIENT", u"FRAME3D", State::Normal, {{50, 20, kWhite}, {30, 21, Light(kBk)}}},
        {u"COLORGRADIENT",
         u"FRAMECOLOR",
         State::Hover,
         {{20, 35, Light(kFrame)}, {30, 21, Light(Light(kBk))}, {30, 49, Dark(Light(kBk)), 10}}},
        {u"COLORGRADIENT",
         u"FRAMECOLOR",
         State::Pressed,
         {{20, 35, Dark(kFrame)}, {30, 21, Light(Dark(kBk))}, {30, 49, Dark(Dark(kBk)), 10}}},
    });
}

TEST(CUIButtonDrawTest, HalfTransparentBlendsOverThePage)
{
    // The expected colour is a mix of the veil colour and the page. The two levels of tolerance
    // cover rounding in the blend.
    const auto veil = [](COLORREF color, int alpha) { return Sample{30, 30, BlendColor(color, kPage, alpha), 2}; };
    // The veil gets stronger by 32 with each step: 32 at rest, 64 under the pointer, 96 while
    // pressed. Pressed outranks hover. A disabled button takes grey in place of its own colour and
    // stays at 32, even under the pointer.
    CheckLooks({
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::Normal, {{20, 35, kFrame}, veil(kBk, 32)}},
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::Hover, {veil(kBk, 64)}},
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::Pressed, {veil(kBk, 96)}},
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::PressedHover, {veil(kBk, 96)}},
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::Disabled, {{20, 35, kGrey}, veil(kGrey, 32)}},
        {u"HALFTRANSPARENT", u"FRAMECOLOR", State::DisabledHover, {veil(kGrey, 32)}},
        {u"HALFTRANSPARENT", u"FRAME3D", State::Normal, {{50, 20, kWhite}, {141, 35, kBlack}, veil(kBk, 32)}},
        {u"HALFTRANSPARENT", u"FRAMEFOCUS", State::Normal, {{20, 35, kPage}, {21, 21, BlendColor(kBk, kPage, 32), 2}}},
    });
}

TEST(CUIButtonDrawTest, TransparentDarkensOnlyUnderThePointer)
{
    // The surface stays unpainted except under the pointer, where black is blended in at 16. A
    // press alone changes the frame but not the surface, and a disabled button does not react to
    // the pointer. Without a frame the veil reaches the corner at (20, 20).
    CheckLooks({
        {u"TRANSPARENT", u"NULL", State::Normal, {{20, 20, kPage}, {30, 30, kPage}}},
        {u"TRANSPARENT", u"NULL", State::Hover, {{20, 20, BlendColor(kBlack, kPage, 16), 2}}},
        {u"TRANSPARENT", u"NULL", State::DisabledHover, {{30, 30, kPage}}},
        {u"TRANSPARENT",
         u"FRAMECOLOR",
         State::Hover,
         {{20, 35, Light(kFrame)}, {30, 30, BlendColor(kBlack, kPage, 16), 2}}},
        {u"TRANSPARENT", u"FRAMEFOCUS", State::Pressed, {{20, 35, Dark(kFrame)}, {30, 30, kPage}}},
        // A type name the painters do not know draws as TRANSPARENT.
        {u"ROUND", u"FRAMECOLOR", State::Hover, {{20, 35, Light(kFrame)}, {30, 30, BlendColor(kBlack, kPage, 16), 2}}},
    });
}

TEST(CUIButtonDrawTest, TextColourFollowsTheState)
{
    // One text sample. The surfaces are the colours to be disregarded in the area, so that what
    // remains is the ink. An empty rectangle in area stands for the default.
    struct Case {
        const char16_t* type;
        State state;
        COLORREF text;
        std::set<COLORREF> surfaces;
        CRect area; // inside the button by default
    };
    // On coloured and Windows buttons a normal text has its own colour, and disabled or selected
    // gives grey. Only the link type is tested with shades for hover and press, and the press wins
    // when both hold.
    const Case cases[] = {
        {u"COLOR", State::Normal, kText, {kBk}, CRect()},
        {u"COLOR", State::Disabled, kGrey, {kBk}, CRect()},
        {u"COLOR", State::Selected, kGrey, {kBk}, CRect()},
        {u"WINDOWS", State::Normal, kText, {RGB(240, 240, 240), RGB(214, 214, 214)}, CRect()},
        // Grey text on the grey upper half: sampled on the lower half.
        {u"WINDOWS", State::Selected, kGrey, {RGB(160, 160, 160)}, CRect(23, 36, 137, 47)},
        {u"HYPERTEXT", State::Normal, kText, {kPage}, CRect()},
        {u"HYPERTEXT", State::Hover, LightenColor(kText, 32), {kPage}, CRect()},
        {u"HYPERTEXT", State::Pressed, DarkenColor(kText, 32), {kPage}, CRect()},
        {u"HYPERTEXT", State::PressedHover, DarkenColor(kText, 32), {kPage}, CRect()},
        {u"HYPERTEXT", State::Disabled, kGrey, {kPage}, CRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.type).toStdString() + " " + StateName(c.state));
        ButtonCanvas canvas(c.type, "NULL", Rec(u"LINKTEXT=Mm|"));
        canvas.Apply(c.state);
        const QImage image = canvas.Draw();
        CRect inside(canvas.button.m_rect);
        // Three pixels less on each side gives (23, 23, 137, 47). That leaves out the edge and the
        // outer brush of the Windows type, whose colours are not in the list of surfaces.
        inside.DeflateRect(3, 3);
        if (!c.area.IsRectNull())
            inside = c.area;
        const std::set<COLORREF> ink = ColoursBesides(image, inside, c.surfaces);
        // The set must hold exactly the text colour. If no text were drawn it would be empty and
        // the check would fail too.
        EXPECT_EQ(ink, std::set<COLORREF>{c.text});
    }
}

TEST(CUIButtonDrawTest, HypertextStandsAtTheTopLeftAndMovesInWithAFrame)
{
    ButtonCanvas plain("HYPERTEXT", "NULL", Rec(u"LINKTEXT=Mm|"));
    ButtonCanvas framed("HYPERTEXT", "FRAMECOLOR", Rec(u"LINKTEXT=Mm|"));
    // Both buttons get the same rectangle, so a difference in the place of the text can come only
    // from the frame.
    framed.button.m_rect = plain.button.m_rect;
    const QImage a = plain.Draw();
    const QImage b = framed.Draw();
    CRect inside(plain.button.m_rect);
    inside.DeflateRect(1, 1); // inside the frame line
    const CRect inkA = InkBounds(a, inside, kPage);
    const CRect inkB = InkBounds(b, inside, kPage);
    ASSERT_FALSE(inkA.IsRectEmpty());
    EXPECT_LT(inkA.left - kRect.left, 6) << "the text begins at the left edge";
    // The frame takes one pixel and the text moves in by 2 more.
    EXPECT_EQ(inkB.left - inkA.left, 3);
    EXPECT_EQ(inkB.top - inkA.top, 3);
}

TEST(CUIButtonDrawTest, TextIsCentredAndAtMostFiveLinesShow)
{
    ButtonCanvas single("COLOR", "NULL", Rec(u"LINKTEXT=Mm|"));
    // The rectangle (20, 10, 180, 90) has its centre at (100, 50), the values expected below. The
    // slack is wider for the height, since the ink of the letters need not fill the line evenly.
    single.button.m_rect = CRect(20, 10, 180, 90);
    const QImage one = single.Draw();
    const CRect ink = InkBounds(one, CRect(22, 12, 178, 88), kBk);
    EXPECT_NEAR((ink.left + ink.right) / 2, 100, 2);
    EXPECT_NEAR((ink.top + ink.bottom) / 2, 50, 4);

    ButtonCanvas six("COLOR", "NULL", Rec(u"LINKTEXT=1<BR>2<BR>3<BR>4<BR>5<BR>6|"));
    six.button.m_rect = CRect(0, 0, 200, 100);
    // This button is higher than the 100 rows that the canvas's own Draw provides, so it is
    // painted by hand on a larger image.
    QImage image = MakeCanvas(200, 300, kPage);
    six.button.m_rect = CRect(0, 0, 200, 300);
    {
        // The context ends with this block, before the image is read.
        CImageDC dc(image);
        dc.SetBkMode(TRANSPARENT);
        six.button.Draw(&dc);
    }
    // Each line of text leaves one band of ink. A button 40 rows high shows one line further
    // below, so 300 rows have room for six, and the five bands come from the limit on lines and
    // not from the height.
    EXPECT_EQ(InkBands(image, CRect(2, 2, 198, 298), kBk), 5);

    // Three lines are under the limit of five, so here the height of 40 alone decides how many are
    // drawn.
    ButtonCanvas low("COLOR", "NULL", Rec(u"LINKTEXT=1<BR>2<BR>3|"));
    low.button.m_rect = CRect(20, 20, 180, 60);
    const QImage clipped = low.Draw();
    EXPECT_EQ(InkBands(clipped, CRect(22, 22, 178, 58), kBk), 1) << "only as many lines as the height holds";
}

TEST(CUIButtonDrawTest, BitmapStripShowsOneRowPerState)
{
    // Three 30-row bands (red, green, blue) and a magenta separating row that gives the transparent
    // colour; the first 10 columns of every band are magenta too and stay unpainted.
    QImage strip(120, 91, QImage::Format_RGB32);
    strip.fill(Qt::magenta);
    const QColor bands[] = {Qt::red, Qt::green, Qt::blue};
    for (int band = 0; band < 3; ++band)
        for (int y = band * 30; y < band * 30 + 30; ++y)
            for (int x = 10; x < 120; ++x)
                strip.setPixelColor(x, y, bands[band]);
    const QString file = zumo::test::MakeTempFolder() + "/strip.bmp";
    ASSERT_TRUE(strip.save(file));

    const COLORREF red = RGB(255, 0, 0), green = RGB(0, 255, 0), blue = RGB(0, 0, 255);
    // A press shows the third band with or without the pointer. A disabled button goes back to the
    // first band and does not change under the pointer.
    const std::pair<State, COLORREF> cases[] = {{State::Normal, red},   {State::Hover, green},
                                                {State::Pressed, blue}, {State::PressedHover, blue},
                                                {State::Disabled, red}, {State::DisabledHover, red}};
    for (const auto& [state, band] : cases) {
        SCOPED_TRACE(StateName(state));
        ButtonCanvas canvas("BITMAP", "NULL", Rec(u"IMAGEFILE=") + CString(file) + Rec(u"|"));
        ASSERT_EQ(canvas.button.GetButtonType(), CString("BITMAP"));
        // The points below are fixed to this rectangle, 120 wide and one band of 30 high, so a
        // different size ends the test here.
        ASSERT_EQ(canvas.button.m_rect, CRect(20, 20, 140, 50));
        canvas.Apply(state);
        const QImage image = canvas.Draw();
        // Canvas column 40 is strip column 40 - 20 = 20, inside the painted part. Column 25 is
        // strip column 5, among the ten that are left out.
        EXPECT_EQ(PixelAt(image, 40, 21), band);
        EXPECT_EQ(PixelAt(image, 139, 49), band);
        EXPECT_EQ(PixelAt(image, 25, 35), kPage) << "the transparent colour is left out";
        EXPECT_EQ(PixelAt(image, 40, 50), kPage) << "one state row high";
    }
}

TEST(CUIButtonDrawTest, BitmapTextKeepsItsColourWhenDisabled)
{
    QImage strip(120, 91, QImage::Format_RGB32);
    strip.fill(Qt::white);
    // The last row gives the transparent colour. If it were white like the rest, the white surface
    // would be left out and the page would show through.
    for (int x = 0; x < 120; ++x)
        strip.setPixelColor(x, 90, Qt::magenta);
    const QString file = zumo::test::MakeTempFolder() + "/white.bmp";
    ASSERT_TRUE(strip.save(file));
    ButtonCanvas canvas("BITMAP", "NULL", Rec(u"LINKTEXT=Mm|IMAGEFILE=") + CString(file) + Rec(u"|"));
    canvas.Apply(State::Disabled);
    const QImage image = canvas.Draw();
    // The text keeps the colour from the record, while the other types tested with a disabled
    // state turn it grey.
    EXPECT_EQ(ColoursBesides(image, CRect(22, 22, 138, 48), {kWhite}), std::set<COLORREF>{kText});
}

TEST(CUIButtonDrawTest, ImageTypeStretchesThePictureInsideTheFrame)
{
    // The picture is as large as the button, so without a frame it is shown pixel for pixel and
    // its colour change at column 60 falls on canvas column 20 + 60 = 80.
    QImage picture(120, 30, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    for (int y = 0; y < 30; ++y)
        for (int x = 60; x < 120; ++x)
            picture.setPixelColor(x, y, Qt::cyan);
    // The colours are compared exactly, so the picture is saved in a format that keeps them
    // without loss.
    const QString file = zumo::test::MakeTempFolder() + "/halves.png";
    ASSERT_TRUE(picture.save(file));
    const COLORREF yellow = RGB(255, 255, 0), cyan = RGB(0, 255, 255);

    ButtonCanvas plain("IMAGE", "NULL", Rec(u"IMAGEFILE=") + CString(file) + Rec(u"|"));
    ASSERT_EQ(plain.button.m_rect, CRect(20, 20, 140, 50));
    QImage image = plain.Draw();
    EXPECT_EQ(PixelAt(image, 20, 20), yellow);
    EXPECT_EQ(PixelAt(image, 79, 49), yellow);
    EXPECT_EQ(PixelAt(image, 80, 20), cyan);
    EXPECT_EQ(PixelAt(image, 139, 49), cyan);
    EXPECT_EQ(PixelAt(image, 140, 35), kPage);

    ButtonCanvas framed("IMAGE", "FRAMECOLOR", Rec(u"IMAGEFILE=") + CString(file) + Rec(u"|"));
    // Under the pointer the frame is lightened but the picture keeps its colours. It now begins at
    // (21, 21), inside the frame line.
    framed.Apply(State::Hover);
    image = framed.Draw();
    EXPECT_EQ(PixelAt(image, 20, 35), Light(kFrame));
    EXPECT_EQ(PixelAt(image, 21, 21), yellow);
    EXPECT_EQ(PixelAt(image, 139, 49), cyan);
}

TEST(CUIButtonDrawTest, TabNumberSquareAtTheTopLeft)
{
    ButtonCanvas canvas("COLOR", "NULL");
    canvas.button.m_nTabNumber = 7;
    canvas.button.m_bShowTabNumber = true;
    const QImage image = canvas.Draw();
    // The square is 20 pixels wide: column 20 is its first, column 39 its last, and column 40
    // shows the button surface again.
    EXPECT_EQ(PixelAt(image, 20, 20), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 39, 21), RGB(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 40, 21), kBk);
    EXPECT_FALSE(ColoursBesides(image, CRect(22, 22, 40, 40), {RGB(255, 0, 0)}).empty()) << "the number";
}

TEST(CUIButtonDrawTest, SelectionFrameSurroundsASelectedButtonInTheEditor)
{
    ButtonCanvas canvas("COLOR", "NULL");
    canvas.Apply(State::Selected);
    const QImage image = canvas.Draw();
    // The frame lies 5 pixels outside the button, so its top edge is at 20 - 5 = 15, and the
    // handle sits at the middle column (20 + 140) / 2 = 80.
    EXPECT_NE(PixelAt(image, 80, 15), kPage) << "the top handle";
    // The button stays selected; leaving edit mode is enough to hide the frame.
    canvas.button.m_bEditMode = false;
    EXPECT_EQ(PixelAt(canvas.Draw(), 80, 15), kPage) << "not in a test run";
}

} // namespace

namespace {

TEST(CUIButtonDrawTest, DrawingLeavesTheContextAsItWas)
{
    // These types paint in different ways, with fixed colours, coloured surfaces, link text or a
    // veil, and each has to put the context back by itself.
    for (const char* type : {"WINDOWS", "COLOR", "HYPERTEXT", "TRANSPARENT"}) {
        SCOPED_TRACE(type);
        ButtonCanvas canvas(type, "FRAMECOLOR", Rec(u"LINKTEXT=Mm|"));
        QImage image = MakeCanvas(200, 100, kPage);
        CImageDC dc(image);
        dc.SetBkMode(TRANSPARENT);
        // A colour that no button here uses, so a text colour left behind by the drawing would be
        // noticed.
        dc.SetTextColor(RGB(1, 2, 3));
        // The pointers are kept for comparison: the very same font, pen and brush must be selected
        // afterwards, and an equal one made anew would not pass.
        CFont* font = dc.GetCurrentFont();
        CPen* pen = dc.GetCurrentPen();
        CBrush* brush = dc.GetCurrentBrush();
        canvas.button.Draw(&dc);
        EXPECT_EQ(dc.GetCurrentFont(), font);
        EXPECT_EQ(dc.GetCurrentPen(), pen);
        EXPECT_EQ(dc.GetCurrentBrush(), brush);
        EXPECT_EQ(dc.GetTextColor(), RGB(1, 2, 3));
        EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
    }
}

} // namespace
