/*
 * Tests an image object through its text record and through the pixels it paints. A record goes in
 * by ReadRecord, Create or ApplyRecord, and the tests then look at the fields, at the record
 * written back, or at a canvas painted by Draw. Picture files are made at run time in a temporary
 * folder, so the expected colours are known exactly. The rectangle handed to Create or ApplyRecord
 * sets the place, and FakePageWindow counts the updates a change causes.
 */
#include "velmora/model/CUIImage.h"

#include "FakePageWindow.h"
#include "PageObjectTestSupport.h"
#include "RecordLiteral.h"

#include "platform/ui/CImageDC.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kPage = RGB(30, 160, 90);
const CRect kBounds(0, 0, 640, 465);
constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kYellow = RGB(255, 255, 0);

// A 2 x 2 picture: red on the left, blue on the right.
CString SaveHalves(const QString& folder, const char* name, const QColor& left, const QColor& right)
{
    QImage picture(2, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y) {
        picture.setPixelColor(0, y, left);
        picture.setPixelColor(1, y, right);
    }
    const QString path = folder + "/" + name;
    EXPECT_TRUE(picture.save(path));
    return CString(path);
}

QImage Draw(CUIImage& image)
{
    // Each call starts from a new canvas filled with kPage, so a pixel that is still kPage was not
    // painted by this call, and nothing remains from an earlier one.
    QImage canvas = MakeCanvas(200, 120, kPage);
    CImageDC dc(canvas);
    image.Draw(&dc);
    return canvas;
}

TEST(CUIImageTest, ConstructionAndReadDefaults)
{
    const CUIImage fresh;
    EXPECT_EQ(fresh.GetTypeName(), CString("IMAGE"));
    EXPECT_EQ(fresh.m_rect, CRect(0, 0, 100, 100));
    EXPECT_FALSE(fresh.m_bFrame);
    EXPECT_EQ(fresh.m_crFrame, RGB(0, 0, 128));
    EXPECT_TRUE(fresh.m_strImageFile.IsEmpty());
    EXPECT_STREQ(fresh.GetRuntimeClass()->m_lpszClassName, "CUIImage");

    for (const char16_t* record : {u"", u"IMAGEFILE=|BFRAME=|FRCOLOR=|", u"FRCOLOR=(1,2)|BFRAME=x|"}) {
        SCOPED_TRACE(CString(record).toStdString());
        CUIImage image;
        // Set against the default first, so the check below passes only if ReadRecord really
        // writes the flag when its key is missing, empty or malformed.
        image.m_bFrame = true;
        image.ReadRecord(Rec(record));
        EXPECT_FALSE(image.m_bFrame);
        EXPECT_EQ(image.m_crFrame, RGB(0, 0, 128));
        EXPECT_TRUE(image.m_strImageFile.IsEmpty());
    }
}

TEST(CUIImageTest, RecordAndKeyList)
{
    CUIImage image;
    image.Create(Rec(u"IMAGEFILE=/nowhere/logo.png|BFRAME=1|FRCOLOR=(1,2,3)|TEXT=Logo|POSLOCK=1|"), kBounds, nullptr,
                 5101, CRect(10, 20, 110, 70));
    EXPECT_FALSE(image.GetPicture().HasPicture()) << "a missing file leaves no picture";
    // The entry put in beforehand must be gone afterwards: WriteRecord replaces the string here
    // and does not append to it.
    CString record = Rec(u"STALE=1|");
    image.WriteRecord(record);
    EXPECT_EQ(record, Rec(u"POSITION=(10,20,110,70)|IMAGEFILE=/nowhere/logo.png|BFRAME=1|FRCOLOR=(1,2,3)|TEXT=Logo|"
                          u"OBJECT=IMAGE|OPTION=|POSLOCK=1|"))
        << "still saved with its file";
    CString keys;
    CUIImage::GetKeyList(keys);
    EXPECT_EQ(keys, Rec(u"POSITION|IMAGEFILE|BFRAME|FRCOLOR|TEXT|OBJECT|OPTION|POSLOCK|"));
}

TEST(CUIImageTest, PictureIsStretchedIntoTheRectangleOrInsideTheFrame)
{
    const CString file = SaveHalves(zumo::test::MakeTempFolder(), "halves.png", Qt::red, Qt::blue);
    CUIImage image;
    // The rectangle is 160 wide, so each of the two picture columns covers 80 pixels and the
    // colours meet at x = 100. The probes at 95 and 105 keep clear of that seam. Right and bottom
    // are exclusive, which makes (179, 109) the last painted pixel.
    image.Create(Rec(u"IMAGEFILE=") + file + Rec(u"|"), kBounds, nullptr, 5101, CRect(20, 10, 180, 110));
    ASSERT_TRUE(image.GetPicture().HasPicture());
    QImage canvas = Draw(image);
    EXPECT_EQ(PixelAt(canvas, 20, 10), kRed);
    EXPECT_EQ(PixelAt(canvas, 95, 109), kRed);
    EXPECT_EQ(PixelAt(canvas, 105, 10), kBlue);
    EXPECT_EQ(PixelAt(canvas, 179, 109), kBlue);
    EXPECT_EQ(PixelAt(canvas, 180, 60), kPage);
    EXPECT_EQ(PixelAt(canvas, 100, 110), kPage);

    // IMAGEFILE has to be repeated, since a record without it drops the picture. The frame takes
    // the outermost pixel on each side, so the picture now starts at (21, 11) and ends at (178,
    // 108).
    image.ApplyRecord(Rec(u"BFRAME=1|FRCOLOR=(255,255,0)|IMAGEFILE=") + file + Rec(u"|"), image.m_rect);
    canvas = Draw(image);
    EXPECT_EQ(PixelAt(canvas, 20, 10), kYellow);
    EXPECT_EQ(PixelAt(canvas, 179, 109), kYellow);
    EXPECT_EQ(PixelAt(canvas, 21, 11), kRed);
    EXPECT_EQ(PixelAt(canvas, 178, 108), kBlue);
}

TEST(CUIImageTest, ApplyRecordLoadsOnlyAChangedFile)
{
    FakePageWindow window;
    const QString folder = zumo::test::MakeTempFolder();
    const CString first = SaveHalves(folder, "a.png", Qt::red, Qt::red);
    const CString second = SaveHalves(folder, "b.png", Qt::blue, Qt::blue);
    CUIImage image;
    image.Create(Rec(u"IMAGEFILE=") + first + Rec(u"|"), kBounds, &window, 5101, CRect(20, 10, 180, 110));

    SaveHalves(folder, "a.png", Qt::yellow, Qt::yellow); // the file changes on disk
    image.ApplyRecord(Rec(u"IMAGEFILE=") + first + Rec(u"|TEXT=Same|"), image.m_rect);
    EXPECT_EQ(PixelAt(Draw(image), 100, 60), kRed) << "the same file is not loaded again";
    EXPECT_EQ(image.m_strText, CString("Same"));
    // The rectangle passed in was the current one, so a new text alone causes no window update.
    EXPECT_EQ(window.updates, 0);

    image.ApplyRecord(Rec(u"IMAGEFILE=") + second + Rec(u"|"), CRect(0, 0, 50, 50));
    EXPECT_EQ(PixelAt(Draw(image), 25, 25), kBlue);
    EXPECT_EQ(image.m_rect, CRect(0, 0, 50, 50));
    EXPECT_EQ(window.updates, 1);

    // FRCOLOR is missing as well, so the frame falls back to the default (0, 0, 128) at the
    // corner.
    image.ApplyRecord(Rec(u"BFRAME=1|"), image.m_rect);
    EXPECT_FALSE(image.GetPicture().HasPicture());
    const QImage framed = Draw(image);
    EXPECT_EQ(PixelAt(framed, 0, 0), RGB(0, 0, 128));
    EXPECT_EQ(PixelAt(framed, 25, 25), kPage) << "an empty IMAGEFILE draws only the frame";
}

} // namespace
