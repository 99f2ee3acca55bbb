/*
 * Checks picture loading, drawing and fitting by comparing pixels on in-memory images. Bytes reach
 * a CPicture from a fixture file, a memory block or a module resource, and a CImageDC wraps the
 * QImage canvas that the picture is then drawn on. The picture keeps state between calls: a failed
 * load drops the one held before, after which drawing returns false, and the error text tells
 * which stage failed. Tests on errors put a MessageBoxInterceptor in place before they load, so
 * that they can count the boxes shown.
 */
#include "foundation/CPicture.h"

#include "platform/core/MessageBox.h"
#include "platform/core/Resource.h"
#include "platform/core/ResourceTable.h"
#include "platform/ui/CBitmap.h"
#include "platform/ui/CImageDC.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using zumo::MessageBoxInterceptor;

CString Picture(const char* name)
{
    return CString(zumo::test::DataPath(QStringLiteral("pictures/") + QString::fromUtf8(name)));
}

using zumo::test::Canvas;

using zumo::test::Encoded;

QByteArray Png(int width, int height, QRgb color)
{
    return Encoded(Canvas(width, height, color), "PNG");
}

// Feeds the bytes to the picture without a file. The caller's array stays alive during the call,
// and the result is that of LoadFromMemory, so it serves the failure tests as well.
bool LoadBytes(CPicture& picture, const QByteArray& bytes)
{
    return picture.LoadFromMemory(static_cast<DWORD>(bytes.size()), reinterpret_cast<const BYTE*>(bytes.constData()));
}

// The colours of the 4 x 2 fixtures, row by row.
const QRgb kQuad[2][4] = {{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)},
                          {qRgb(0, 0, 0), qRgb(255, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 255)}};

// The bounding box of the pixels that differ from the fill colour.
QRect PaintedArea(const QImage& image, QRgb fill)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel. An image without
    // any differing pixel therefore returns a null rectangle.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != fill)
                area |= QRect(x, y, 1, 1);
    return area;
}

} // namespace

TEST(CPicture, LoadsTheCommonFormatsAtTheirPixelSize)
{
    for (const char* name : {"quad.bmp", "quad.png", "quad.gif", "quad.ico"}) {
        SCOPED_TRACE(name);
        CPicture picture;
        ASSERT_TRUE(picture.Load(Picture(name)));
        EXPECT_TRUE(picture.IsValid());
        EXPECT_EQ(picture.GetWidth(), 4);
        EXPECT_EQ(picture.GetHeight(), 2);
        EXPECT_EQ(picture.GetPath(), Picture(name));
        // The data size is the length of the encoded file, not that of the decoded pixels.
        EXPECT_EQ(picture.GetDataSize(), DWORD(zumo::test::ReadAll(Picture(name).toQString()).size()));

        QImage canvas = Canvas(6, 4, qRgb(10, 20, 30));
        CImageDC dc(canvas);
        // The target is 5 x 3 and the picture 4 x 2, so column 5 and row 3 of the canvas must keep
        // their colour.
        ASSERT_TRUE(picture.DrawCropped(&dc, CRect(1, 1, 6, 4)));
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                // The last pixel of the PNG is transparent and lets the canvas colour through. The
                // other three formats paint it in the colour from kQuad.
                const bool transparent = std::string(name) == "quad.png" && x == 3 && y == 1;
                EXPECT_EQ(canvas.pixel(1 + x, 1 + y), transparent ? qRgb(10, 20, 30) : kQuad[y][x]) << x << "," << y;
            }
        // The cropped rectangle is larger than the picture: the rest stays as it was.
        EXPECT_EQ(canvas.pixel(5, 1), qRgb(10, 20, 30));
        EXPECT_EQ(canvas.pixel(1, 3), qRgb(10, 20, 30));
        EXPECT_EQ(canvas.pixel(0, 0), qRgb(10, 20, 30));
        // The last rectangle is the one passed in, not the smaller area that was painted.
        EXPECT_EQ(picture.GetLastRect(), CRect(1, 1, 6, 4));
    }

    CPicture jpeg;
    // A path in quotation marks loads too, and GetPath returns it without them.
    ASSERT_TRUE(jpeg.Load(CString("\"") + Picture("halves.jpg") + CString("\"")));
    EXPECT_EQ(jpeg.GetWidth(), 16);
    EXPECT_EQ(jpeg.GetHeight(), 8);
    EXPECT_EQ(jpeg.GetPath(), Picture("halves.jpg"));
    QImage canvas = Canvas(16, 8);
    CImageDC dc(canvas);
    ASSERT_TRUE(jpeg.DrawCropped(&dc, CRect(0, 0, 16, 8)));
    // JPEG is lossy, so colours are compared with a tolerance, at points well away from the border
    // between the red and the blue half.
    EXPECT_GT(qRed(canvas.pixel(2, 4)), 240);
    EXPECT_LT(qBlue(canvas.pixel(2, 4)), 15);
    EXPECT_GT(qBlue(canvas.pixel(13, 4)), 240);
    EXPECT_LT(qRed(canvas.pixel(13, 4)), 15);
}

TEST(CPicture, DrawStretchesTheWholePictureAndCroppedCutsIt)
{
    CPicture picture;
    ASSERT_TRUE(picture.Load(Picture("quad.bmp")));

    QImage canvas = Canvas(20, 20);
    CImageDC dc(canvas);
    // The right and bottom edges are exclusive, so the target is 8 x 4 and each source pixel
    // becomes an exact 2 x 2 block: canvas pixel (15, 12) shows kQuad[1][2].
    ASSERT_TRUE(picture.Draw(CRect(10, 10, 18, 14), &dc));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.pixel(10 + x, 10 + y), kQuad[y / 2][x / 2]) << x << "," << y;
    // The white source pixel cannot be told from the fill, but its neighbours in the top row and
    // the magenta pixel below it still stretch the box to the full 8 x 4.
    EXPECT_EQ(PaintedArea(canvas, qRgb(255, 255, 255)), QRect(10, 10, 8, 4));

    QImage cut = Canvas(10, 10);
    CImageDC cutDC(cut);
    // The rectangle is 2 x 1, so only the first two pixels of the top row appear, unscaled.
    ASSERT_TRUE(picture.DrawCropped(&cutDC, CRect(2, 3, 4, 4)));
    EXPECT_EQ(cut.pixel(2, 3), kQuad[0][0]);
    EXPECT_EQ(cut.pixel(3, 3), kQuad[0][1]);
    EXPECT_EQ(cut.pixel(4, 3), qRgb(255, 255, 255));
    EXPECT_EQ(cut.pixel(2, 4), qRgb(255, 255, 255));

    // Nothing without a context, without picture or into an empty rectangle.
    EXPECT_FALSE(picture.Draw(CRect(0, 0, 5, 5), nullptr));
    // This rectangle has no width; the next one is reversed, with its right edge left of its left
    // edge.
    EXPECT_FALSE(picture.Draw(CRect(5, 5, 5, 9), &dc));
    EXPECT_FALSE(picture.DrawCropped(&dc, CRect(5, 5, 4, 9)));
    CPicture empty;
    EXPECT_FALSE(empty.Draw(CRect(0, 0, 5, 5), &dc));
    EXPECT_FALSE(empty.DrawFitted(&dc, 0, 0, 5, 5));
}

TEST(CPicture, FitKeepsTheAspectRatioAndShiftsByOnePixel)
{
    struct Case {
        int width, height;
        CRect box;
        CRect expected;
    };
    // A picture larger than the box shrinks by the larger of the two ratios; a smaller one keeps
    // its size. Both are centred, then moved right and down by one. 400 x 300 in 200 x 200 is
    // halved to 200 x 150, leaving 25 rows above, so the top is 0 + 25 + 1 = 26. 50 x 40 in a box
    // of 100 x 100 at (10, 10) gets margins of 25 and 30 and starts at (36, 41).
    const Case cases[] = {
        {400, 300, {0, 0, 200, 200}, {1, 26, 201, 176}},
        {50, 40, {10, 10, 110, 110}, {36, 41, 86, 81}},
        {300, 400, {0, 0, 200, 200}, {26, 1, 176, 201}},
        {100, 100, {0, 0, 200, 100}, {51, 1, 151, 101}}, // as high as the box: scaled (by 1)
        {200, 100, {0, 0, 100, 100}, {1, 26, 101, 76}},
        {101, 33, {5, 5, 55, 30}, {6, 10, 56, 26}},   // height 33 / 2.02 truncated to 16
        {0, 30, {0, 0, 100, 100}, {1, 1, 1, 1}},      // an empty picture
        {40, 30, {0, 0, 0, 100}, {1, 1, 1, 1}},       // an empty box
        {40, 30, {50, 50, 10, 10}, {51, 51, 51, 51}}, // a reversed box
    };
    for (const Case& c : cases) {
        // The odd start value shows that the function writes its result in the empty and reversed
        // cases too, rather than leaving it untouched.
        CRect result(-7, -7, -7, -7);
        FitRectKeepAspect(c.width, c.height, result, c.box.left, c.box.top, c.box.right, c.box.bottom);
        EXPECT_EQ(result, c.expected) << c.width << "x" << c.height << " in (" << c.box.left << "," << c.box.top << ","
                                      << c.box.right << "," << c.box.bottom << ")";
    }
}

TEST(CPicture, DrawFittedPaintsExactlyTheFittedRectangle)
{
    // Here the expected area is a QRect built from two corner points, both inclusive, while CRect
    // excludes its right and bottom edges.
    struct Case {
        int width, height;
        CRect box;
        QRect painted;
    };
    // The last case divides 30 x 90 by 1.5 to get 20 x 60. Its left edge is 20 + 20 + 1 = 41, and
    // the shift by one makes it end on row 60, just below the box.
    const Case cases[] = {
        {400, 300, {0, 0, 200, 200}, QRect(QPoint(1, 26), QPoint(200, 175))},
        {50, 40, {10, 10, 110, 110}, QRect(QPoint(36, 41), QPoint(85, 80))},
        {30, 90, {20, 0, 80, 60}, QRect(QPoint(41, 1), QPoint(60, 60))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        CPicture picture;
        ASSERT_TRUE(LoadBytes(picture, Png(c.width, c.height, qRgb(200, 0, 0))));
        // The canvas is larger than the boxes, so pixels painted past an edge by the shift still
        // show up.
        QImage canvas = Canvas(220, 220);
        CImageDC dc(canvas);
        ASSERT_TRUE(picture.DrawFitted(&dc, c.box.left, c.box.top, c.box.right, c.box.bottom));
        EXPECT_EQ(PaintedArea(canvas, qRgb(255, 255, 255)), c.painted);
        EXPECT_EQ(canvas.pixel(c.painted.center()), qRgb(200, 0, 0));
        // Adding one turns the inclusive corner into the exclusive edges of a CRect.
        EXPECT_EQ(picture.GetLastRect(),
                  CRect(c.painted.left(), c.painted.top(), c.painted.right() + 1, c.painted.bottom() + 1));
    }
}

TEST(CPicture, MissingFileFailsAndShowsItsErrorOnlyWhenAsked)
{
    const CString missing = CString(zumo::test::MakeTempFolder()) + CString("/missing.bmp");
    MessageBoxInterceptor boxes;
    CPicture picture;
    // A good picture is loaded first, so that the checks below prove the failed load removes it.
    ASSERT_TRUE(picture.Load(Picture("quad.bmp")));
    EXPECT_FALSE(picture.Load(missing));
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.GetWidth(), 0);
    EXPECT_FALSE(picture.GetErrorText().IsEmpty());
    // Error boxes are off by default; the failure is then known only from the return value and the
    // error text.
    EXPECT_EQ(boxes.Count(), 0);

    picture.SetShowError(true);
    EXPECT_FALSE(picture.Load(missing));
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_EQ(boxes.Last().caption, CString("CPicture Error"));
    EXPECT_EQ(boxes.Last().text, picture.GetErrorText());
    EXPECT_EQ(boxes.Last().Icon(), MB_ICONSTOP);
    EXPECT_EQ(boxes.Last().Buttons(), std::vector<int>{IDOK});
    EXPECT_EQ(boxes.Last().languageId, LANG_ENGLISH);
}

TEST(CPicture, UndecodableDataFailsWithoutBoxAndLeavesNoPicture)
{
    MessageBoxInterceptor boxes;
    CPicture picture;
    // Boxes are switched on, yet the count at the end must be zero: data that cannot be decoded
    // sets the error text without showing a box, unlike a missing file.
    picture.SetShowError(true);
    ASSERT_TRUE(picture.Load(Picture("quad.gif")));
    EXPECT_FALSE(picture.Load(Picture("not-a-picture.png")));
    EXPECT_EQ(picture.GetErrorText(), CString("OleLoadPicture failed\t"));
    EXPECT_FALSE(picture.HasPicture());
    EXPECT_FALSE(picture.IsValid());

    const BYTE byte = 0;
    // A size of zero fails even with a valid pointer, and a null pointer fails even with a size.
    EXPECT_FALSE(picture.LoadFromMemory(0, &byte));
    EXPECT_FALSE(picture.LoadFromMemory(16, nullptr));
    // The PNG signature and header chunk take 33 bytes, so 30 bytes end inside the header.
    const QByteArray truncated = Png(8, 8, qRgb(1, 2, 3)).left(30);
    EXPECT_FALSE(LoadBytes(picture, truncated));
    EXPECT_EQ(boxes.Count(), 0);

    QImage canvas = Canvas(4, 4);
    CImageDC dc(canvas);
    EXPECT_FALSE(picture.Draw(CRect(0, 0, 4, 4), &dc));
}

TEST(CPicture, APictureCutShortIsAnErrorInEveryFormat)
{
    // Rows of different colours, so that no format stores the picture in a few bytes.
    QImage image(32, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 8, y * 8, (x ^ y) * 8));
    // Qt has no GIF writer, so the GIF bytes come from a fixture instead of the image above.
    const QByteArray gif = zumo::test::ReadAll(Picture("quad.gif").toQString());
    const struct {
        const char* what;
        QByteArray whole;
    } cases[] = {
        {"BMP", Encoded(image, "BMP")},
        {"JPEG", Encoded(image, "JPEG")},
        {"PNG", Encoded(image, "PNG")},
        {"GIF", gif},
    };
    for (const auto& c : cases) {
        CPicture picture;
        // Loading the whole data first shows that a later failure comes from the cut alone, and
        // gives the first cut a picture to clear.
        ASSERT_TRUE(LoadBytes(picture, c.whole)) << c.what;
        for (const qsizetype cut : {c.whole.size() / 2, c.whole.size() * 3 / 4}) {
            EXPECT_FALSE(LoadBytes(picture, c.whole.left(cut))) << c.what << " cut to " << cut;
            EXPECT_FALSE(picture.HasPicture()) << c.what;
            EXPECT_EQ(picture.GetErrorText(), CString("OleLoadPicture failed\t")) << c.what;
        }
    }
}

TEST(CPicture, ResourcePathsNameIdAndTypeOfTheProgramsResources)
{
    MessageBoxInterceptor boxes;
    CPicture picture;
    // The test program carries no PNG 130.
    EXPECT_FALSE(picture.Load(CString("RESSOURCE:00130.PNG")));
    EXPECT_EQ(picture.GetErrorText(), CString("FindResource() Failed\t"));
    // In turn: a letter among the digits, too few digits, no type after the dot, and nothing after
    // the prefix.
    for (const char* malformed : {"RESSOURCE:12X45.PNG", "RESSOURCE:130.PNG", "RESSOURCE:00130.", "RESSOURCE:"}) {
        picture.SetShowError(true);
        // The count starts again for each path, so exactly one box belongs to each failed load.
        boxes.Clear();
        EXPECT_FALSE(picture.Load(CString(malformed))) << malformed;
        EXPECT_EQ(boxes.Count(), 1) << malformed;
        EXPECT_EQ(boxes.Last().caption, CString("CPicture Error"));
    }

    // A module that holds the picture as resource 130 of type PNG.
    const QString file = zumo::test::MakeTempFolder() + "/module.bin";
    zumo::test::WriteAll(file, QByteArray("image"));
    zumo::ResourceTable table;
    ASSERT_TRUE(table.Set(zumo::ResourceId("PNG"), zumo::ResourceId(130), 0, Png(12, 7, qRgb(0, 90, 0))));
    ASSERT_TRUE(zumo::WriteProgramResources(CString(file), table));
    // Loading as a data file gives access to the resources without running anything, which suits a
    // file that holds no program code.
    HMODULE module = LoadLibraryExW(CString(file), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(module, nullptr);
    CPicture fromResource;
    // The type was stored as "PNG" and is found as "png", so letter case does not matter.
    EXPECT_TRUE(fromResource.LoadFromResource(130, CString("png"), module));
    EXPECT_EQ(fromResource.GetWidth(), 12);
    EXPECT_EQ(fromResource.GetHeight(), 7);
    // An unknown id fails and also drops the picture loaded from resource 130.
    EXPECT_FALSE(fromResource.LoadFromResource(131, CString("PNG"), module));
    EXPECT_FALSE(fromResource.HasPicture());
    // The module is released only after the last load that reads from it.
    FreeLibrary(module);
}

TEST(CPicture, RenderToBitmapStretchesIntoANewBitmap)
{
    CPicture picture;
    ASSERT_TRUE(picture.Load(Picture("quad.bmp")));
    QImage canvas = Canvas(4, 4);
    CImageDC dc(canvas);
    CBitmap bitmap;
    // The bitmap starts as 1 x 1, so the size checked below can only come from RenderToBitmap.
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&dc, 1, 1));
    ASSERT_TRUE(picture.RenderToBitmap(&dc, &bitmap, 8, 6));
    EXPECT_EQ(bitmap.GetSize(), CSize(8, 6));
    const QImage& image = bitmap.GetImage();
    // The mask removes the alpha byte, leaving only the colour to compare. The corners map to
    // source corners: (7, 5) in the 8 x 6 bitmap shows source pixel (3, 1).
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, kQuad[0][0] & 0xFFFFFF);
    EXPECT_EQ(image.pixel(7, 0) & 0xFFFFFF, kQuad[0][3] & 0xFFFFFF);
    EXPECT_EQ(image.pixel(7, 5) & 0xFFFFFF, kQuad[1][3] & 0xFFFFFF);
    EXPECT_FALSE(picture.RenderToBitmap(&dc, &bitmap, 0, 6));
}
