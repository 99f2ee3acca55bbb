/*
 * Builds icon files byte by byte in memory, changes single fields or cuts them short, and checks
 * what the icon parser, the group directory functions and the resource loader make of them. An
 * icon file here is a 6-byte header, 16-byte directory entries and then the images, each a bitmap
 * without its file header or a whole PNG. MakeImage and MakePng give single images, MakeIconFile
 * joins them and Parse hands the result to ParseIconFile. The later tests turn a parsed set into a
 * group directory and back, first in memory and then through a program's resources. A refused file
 * shows as a null pointer, a refused resource as an empty vector.
 */
#include "foundation/IconFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Writes the low 16 bits of v, low byte first, over bytes that must already exist: the vector is
// not grown.
void PutU16(std::vector<BYTE>& b, std::size_t at, unsigned v)
{
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
}

void PutU32(std::vector<BYTE>& b, std::size_t at, unsigned v)
{
    // i = 0 stores the lowest byte, so 0x01020304 ends up as 04 03 02 01. The at() call throws if
    // a test names an offset outside the buffer.
    for (int i = 0; i < 4; ++i)
        b.at(at + i) = static_cast<BYTE>(v >> (8 * i));
}

struct ImageSpec {
    int width;
    int height;
    int bitCount;
    // 0 stands for the full table of the bit count, for example 256 colours at 8 bits. Another
    // value sets the table's length itself.
    unsigned colorsUsed = 0;
};

// Bitmap header, colour table, colour bits and mask bits of one icon image.
std::vector<BYTE> MakeImage(const ImageSpec& shape)
{
    // Each colour takes 4 bytes: 2, 16 or 256 of them at 1, 4 or 8 bits, and no table above that.
    // An explicit colorsUsed goes first, so 3 colours give 12 bytes even at 8 bits.
    const std::size_t table = shape.colorsUsed      ? shape.colorsUsed * 4
                              : shape.bitCount == 1 ? 8
                              : shape.bitCount == 4 ? 64
                              : shape.bitCount == 8 ? 1024
                                                    : 0;
    // Bitmap rows are padded to whole 32-bit words. 16 pixels at 4 bits are 64 bits, so (64 + 31)
    // / 32 = 2 words or 8 bytes; the 1-bit mask row of the same width takes 1 word or 4 bytes.
    const std::size_t colorRow = ((shape.bitCount * shape.width + 31) / 32) * 4;
    const std::size_t maskRow = ((shape.width + 31) / 32) * 4;
    std::vector<BYTE> image(40 + table + (colorRow + maskRow) * shape.height, 0);
    PutU32(image, 0, 40);
    PutU32(image, 4, shape.width);
    // An icon's bitmap header counts the colour rows and the mask rows together, so a 16-pixel
    // image declares 32.
    PutU32(image, 8, shape.height * 2);
    PutU16(image, 12, 1);
    PutU16(image, 14, shape.bitCount);
    PutU32(image, 32, shape.colorsUsed);
    // Mark the first colour byte and the first mask byte so the pointers can be checked.
    image[40 + table] = 0xC1;
    image[40 + table + colorRow * shape.height] = 0x3A;
    return image;
}

// The entries' width, height and depth stay 0, so a parser can learn them only from the images.
// Type 1 is an icon, type 2 a cursor.
std::vector<BYTE> MakeIconFile(const std::vector<std::vector<BYTE>>& images, int type = 1)
{
    std::vector<BYTE> file(6 + 16 * images.size(), 0);
    PutU16(file, 2, type);
    PutU16(file, 4, static_cast<unsigned>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        PutU32(file, 6 + 16 * i + 8, static_cast<unsigned>(images[i].size()));
        // The image is appended after its entry is written, so the current file size is the
        // position where it will start. With two images the first one lands at 6 + 2 * 16 = 38.
        PutU32(file, 6 + 16 * i + 12, static_cast<unsigned>(file.size()));
        file.insert(file.end(), images[i].begin(), images[i].end());
    }
    return file;
}

// A PNG file's signature and IHDR chunk (big-endian sizes), then stand-in bytes for its other chunks.
std::vector<BYTE> MakePng(unsigned width, unsigned height, BYTE depth, BYTE colourType)
{
    std::vector<BYTE> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            png.push_back(static_cast<BYTE>(value >> shift));
    // Depth, colour type and three zero bytes complete the 13 data bytes that the chunk's length
    // declares. The next four stand where the checksum belongs and are not computed.
    png.insert(png.end(), {depth, colourType, 0, 0, 0, 0xA1, 0xB2, 0xC3, 0xD4});
    png.insert(png.end(), 40, 0x5A);
    return png;
}

std::unique_ptr<IconFileSet> Parse(const std::vector<BYTE>& file)
{
    return ParseIconFile(file.data(), file.size());
}

} // namespace

TEST(IconFile, ReadsEveryImageWithItsBitmapParts)
{
    // The third image declares 3 colours at 8 bits, so its bits start after a 12-byte table and
    // not after the full 1024 bytes.
    const std::vector<BYTE> file = MakeIconFile(
        {MakeImage({16, 16, 4}), MakeImage({32, 32, 32}), MakeImage({24, 24, 8, 3}), MakeImage({48, 48, 1})});
    const QString path = zumo::test::MakeTempFolder() + "/app.ico";
    zumo::test::WriteAll(path, QByteArray(reinterpret_cast<const char*>(file.data()), int(file.size())));

    const std::unique_ptr<IconFileSet> set = ReadIconFile(CString(path));
    ASSERT_TRUE(set);
    EXPECT_EQ(set->strPath, CString(path));
    EXPECT_TRUE(set->strText.IsEmpty());
    ASSERT_EQ(set->nCount, 4);
    ASSERT_EQ(set->images.size(), 4u);

    struct Expected {
        int width, height, bpp;
        std::size_t bytes, colorOffset, maskOffset;
    };
    // Written out by hand and not taken from MakeImage, so that a wrong sum there shows up too.
    // The first image has 40 + 64 + 128 + 64 = 296 bytes. At 48 pixels and 1 bit a colour row and
    // a mask row are both 8 bytes, hence the factor 2.
    const Expected expected[] = {
        {16, 16, 4, 40 + 64 + 16 * 8 + 16 * 4, 40 + 64, 40 + 64 + 16 * 8},
        {32, 32, 32, 40 + 32 * 128 + 32 * 4, 40, 40 + 32 * 128},
        {24, 24, 8, 40 + 12 + 24 * 24 + 24 * 4, 40 + 12, 40 + 12 + 24 * 24},
        {48, 48, 1, 40 + 8 + 48 * 8 * 2, 40 + 8, 40 + 8 + 48 * 8},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const IconFileImage& image = set->images[i];
        EXPECT_EQ(image.nWidth, expected[i].width);
        EXPECT_EQ(image.nHeight, expected[i].height);
        EXPECT_EQ(image.nBitsPerPixel, expected[i].bpp);
        EXPECT_EQ(image.dwBytes, expected[i].bytes);
        EXPECT_EQ(image.data.size(), expected[i].bytes);
        EXPECT_EQ(image.GetColorBits() - image.GetHeader(), std::ptrdiff_t(expected[i].colorOffset));
        EXPECT_EQ(image.GetMaskBits() - image.GetHeader(), std::ptrdiff_t(expected[i].maskOffset));
        EXPECT_EQ(*image.GetColorBits(), 0xC1);
        EXPECT_EQ(*image.GetMaskBits(), 0x3A);
        // The free function has to find the same address from the header alone as the image's own
        // method.
        EXPECT_EQ(GetDibBits(image.GetHeader(), image.data.size()), image.GetColorBits());
    }
}

TEST(IconFile, RefusesFilesThatAreNotIconsOrDoNotHoldWhatTheyDeclare)
{
    const std::vector<BYTE> good = MakeIconFile({MakeImage({16, 16, 4}), MakeImage({32, 32, 8})});
    // The unchanged file must parse first; otherwise the refusals below would prove nothing about
    // the changed field.
    ASSERT_TRUE(Parse(good));
    const std::size_t secondEntry = 6 + 16;

    struct Case {
        const char* what;
        std::vector<BYTE> file;
    };
    std::vector<Case> cases;
    cases.push_back({"cursor file (type 2)", MakeIconFile({MakeImage({16, 16, 4})}, 2)});
    {
        std::vector<BYTE> f = good;
        PutU16(f, 0, 1);
        cases.push_back({"reserved field not 0", f});
    }
    cases.push_back({"no images", MakeIconFile({})});
    cases.push_back({"header cut short", std::vector<BYTE>(good.begin(), good.begin() + 4)});
    // Ends 8 bytes into the second 16-byte entry, while the header still counts two images.
    cases.push_back({"directory cut short", std::vector<BYTE>(good.begin(), good.begin() + 6 + 16 + 8)});
    cases.push_back({"last image cut short", std::vector<BYTE>(good.begin(), good.end() - 1)});
    {
        std::vector<BYTE> f = good;
        // The second image has 2216 bytes, so position plus size would wrap in 32 bits to 2200 and
        // seem to lie inside this 2550-byte file. The check has to hold without that sum wrapping.
        PutU32(f, secondEntry + 12, 0xFFFFFFF0u);
        cases.push_back({"image position beyond the file", f});
    }
    {
        std::vector<BYTE> f = good;
        // Here the size does the same: 334 + 0xFFFFFFFF wraps to 333 in 32 bits.
        PutU32(f, secondEntry + 8, 0xFFFFFFFFu);
        cases.push_back({"image size beyond the file", f});
    }
    {
        std::vector<BYTE> f = good;
        PutU32(f, secondEntry + 8, 20);
        cases.push_back({"image smaller than a bitmap header", f});
    }
    {
        std::vector<BYTE> image = MakeImage({16, 16, 4});
        // 0x40000000 colours of 4 bytes are exactly 2^32 bytes, which is 0 in 32 bits: the table
        // would look empty and the image would seem to fit.
        PutU32(image, 32, 0x40000000u);
        cases.push_back({"colour table larger than the image", MakeIconFile({image})});
    }
    {
        std::vector<BYTE> image = MakeImage({16, 16, 4});
        // In 32 bits 0x7FFFFFFF * 4 + 31 wraps to 27, which makes a row of 0 words, so the row
        // size needs wider arithmetic.
        PutU32(image, 4, 0x7FFFFFFFu);
        cases.push_back({"width whose bits do not fit", MakeIconFile({image})});
    }
    {
        std::vector<BYTE> image = MakeImage({16, 16, 4});
        // Zero rows need no bytes, so a check of sizes alone would let this image pass.
        PutU32(image, 8, 0);
        cases.push_back({"height 0", MakeIconFile({image})});
    }
    {
        std::vector<BYTE> image = MakeImage({16, 16, 32});
        // MakeIconFile records the shortened size, so directory and file agree. Only the size
        // worked out from the bitmap header shows that the mask lacks a byte.
        image.resize(image.size() - 1);
        cases.push_back({"mask bits cut short", MakeIconFile({image})});
    }
    {
        // Long enough for an IHDR chunk, but zeros stand where its length and name belong: the
        // signature alone does not make an image acceptable.
        std::vector<BYTE> image(200, 0);
        const BYTE png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
        std::memcpy(image.data(), png, sizeof png);
        cases.push_back({"PNG image without its header chunk", MakeIconFile({image})});
    }
    for (const Case& c : cases)
        EXPECT_FALSE(Parse(c.file)) << c.what;
}

TEST(IconFile, MissingFileGivesNull)
{
    EXPECT_FALSE(ReadIconFile(CString(zumo::test::MakeTempFolder() + "/none.ico")));
}

TEST(IconFile, DibBitsFollowTheColourTableOfTheHeader)
{
    struct Case {
        int bitCount;
        unsigned colorsUsed;
        std::ptrdiff_t offset;
    };
    // Each offset is 40 plus the table: 40 + 256 * 4 = 1064 at 8 bits, 40 + 5 * 4 = 60 when 5
    // colours are declared, and plain 40 from 16 bits up.
    const Case cases[] = {{1, 0, 48}, {4, 0, 104}, {8, 0, 1064}, {16, 0, 40}, {24, 0, 40}, {32, 0, 40}, {8, 5, 60}};
    for (const Case& c : cases) {
        const std::vector<BYTE> image = MakeImage({8, 8, c.bitCount, c.colorsUsed});
        EXPECT_EQ(GetDibBits(image.data(), image.size()) - image.data(), c.offset) << c.bitCount;
    }
    const std::vector<BYTE> image = MakeImage({8, 8, 8});
    // At 8 bits the colour bits start at 1064, beyond the 1000 bytes allowed here, so there is no
    // pointer to give, though the buffer itself is longer.
    EXPECT_EQ(GetDibBits(image.data(), 1000), nullptr);
    EXPECT_EQ(GetDibBits(nullptr, 1000), nullptr);
}

TEST(IconFile, PngImagesAreKeptAsTheyStandWithTheSizeOfTheirHeader)
{
    const std::vector<BYTE> png = MakePng(256, 256, 8, 6);
    // Colour type 6 has four channels and type 2 has three, so 8 bits per channel give 32 and 24
    // bits per pixel. The bitmap in front shows that both kinds can share a file.
    std::vector<BYTE> file = MakeIconFile({MakeImage({16, 16, 4}), png, MakePng(48, 48, 8, 2)});
    const std::unique_ptr<IconFileSet> set = Parse(file);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->nCount, 3);
    const IconFileImage& big = set->images[1];
    EXPECT_TRUE(big.bPng);
    EXPECT_FALSE(set->images[0].bPng);
    EXPECT_EQ(big.data, png);
    EXPECT_EQ(big.dwBytes, png.size());
    EXPECT_EQ(big.nWidth, 256);
    EXPECT_EQ(big.nHeight, 256);
    EXPECT_EQ(big.nBitsPerPixel, 32) << "8 bits of 4 channels";
    EXPECT_EQ(set->images[2].nBitsPerPixel, 24);
    // The directory's depth wins over the header's.
    PutU16(file, 6 + 16 + 6, 24);
    EXPECT_EQ(Parse(file)->images[1].nBitsPerPixel, 24);

    // PNG defines no colour type 5. The cut at 24 bytes falls after width and height (8 + 8 + 8)
    // and before the depth, so the size is readable but the pixel format is not.
    const struct {
        const char* what;
        std::vector<BYTE> png;
    } refused[] = {{"width 0", MakePng(0, 16, 8, 6)},
                   {"colour type 5", MakePng(16, 16, 8, 5)},
                   {"cut inside IHDR", std::vector<BYTE>(png.begin(), png.begin() + 24)}};
    for (const auto& c : refused)
        EXPECT_FALSE(Parse(MakeIconFile({c.png}))) << c.what;
}

TEST(IconFile, GroupDirectoryNamesTheFirstImagesAndGivesTheIconFileBack)
{
    std::vector<std::vector<BYTE>> images;
    // More images than the limit of 32 used below. The PNG comes first; the bitmaps change between
    // 16, 24 and 32 pixels and between 4 bits and 1 bit, so swapped entries would be noticed.
    for (int i = 0; i < 40; ++i)
        images.push_back(i == 0 ? MakePng(256, 256, 8, 6)
                                : MakeImage({16 + (i % 3) * 8, 16 + (i % 3) * 8, i % 2 ? 4 : 1}));
    const std::unique_ptr<IconFileSet> set = Parse(MakeIconFile(images));
    ASSERT_TRUE(set);
    const std::vector<BYTE> group = BuildIconGroupDirectory(*set, 32);
    // 6 header bytes plus 32 entries of 14 bytes. An entry is 2 bytes shorter than in an icon
    // file, because it ends in a 16-bit resource name in place of a 32-bit position.
    ASSERT_EQ(group.size(), 454u);

    std::vector<IconGroupEntry> entries;
    ASSERT_TRUE(ParseIconGroupDirectory(group.data(), group.size(), entries));
    ASSERT_EQ(entries.size(), 32u);
    // The width field is a single byte and cannot hold 256; the parser has to turn 0 back into
    // 256.
    EXPECT_EQ(entries[0].nWidth, 256) << "stored as 0";
    EXPECT_EQ(group[6 + 2], 0) << "no colour count at 32 bits";
    EXPECT_EQ(group[6 + 14 + 2], 16) << "4 bits";
    EXPECT_EQ(group[6 + 28 + 2], 2) << "1 bit";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Names count from 1 in image order. The resource test below relies on this when it stores
        // its images under 1 and 2.
        EXPECT_EQ(entries[i].nResourceName, i + 1);
        EXPECT_EQ(entries[i].dwBytes, images[i].size());
    }

    // The images as the resources hold them make an icon file with the same images again.
    const std::vector<std::vector<BYTE>> stored(images.begin(), images.begin() + 32);
    const std::vector<BYTE> rebuilt = BuildIconFile(entries, stored);
    const std::unique_ptr<IconFileSet> again = Parse(rebuilt);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->nCount, 32);
    for (std::size_t i = 0; i < 32; ++i)
        EXPECT_EQ(again->images[i].data, images[i]) << i;

    // One byte less cuts the last entry, and the whole directory is refused instead of giving the
    // entries that fit.
    EXPECT_FALSE(ParseIconGroupDirectory(group.data(), group.size() - 1, entries));
    EXPECT_TRUE(BuildIconFile(entries, {}).empty());
}

TEST(IconFile, AProgramsIconResourcesMakeUpItsIconFile)
{
    const std::vector<std::vector<BYTE>> images = {MakePng(256, 256, 8, 6), MakeImage({32, 32, 32})};
    const std::unique_ptr<IconFileSet> set = Parse(MakeIconFile(images));
    ASSERT_TRUE(set);
    const std::vector<BYTE> group = BuildIconGroupDirectory(*set, 32);
    const auto bytes = [](const std::vector<BYTE>& b) {
        return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
    };
    const QString folder = zumo::test::MakeTempFolder();
    // The second round leaves out icon 2, which the group directory still names. The loader must
    // then give nothing at all, not a file with the one image it found.
    for (const bool complete : {true, false}) {
        SCOPED_TRACE(complete);
        const QString path = folder + (complete ? "/complete.exe" : "/incomplete.exe");
        zumo::test::WriteAll(path, "program image");
        zumo::ResourceTable table;
        // The group is stored under 128, the number asked for below; its entries lead to the
        // RT_ICON resources by name. Nothing is stored under 129.
        table.Set(RT_GROUP_ICON, 128, 0, bytes(group));
        table.Set(RT_ICON, 1, 0, bytes(images[0]));
        if (complete)
            table.Set(RT_ICON, 2, 0, bytes(images[1]));
        ASSERT_TRUE(zumo::WriteProgramResources(CString(path), table));

        HMODULE module = LoadLibraryExW(CString(path), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        ASSERT_TRUE(module);
        const std::vector<BYTE> file = LoadIconFileFromResources(module, 128);
        EXPECT_TRUE(LoadIconFileFromResources(module, 129).empty());
        // The loaded file is a vector with its own bytes, so it can still be parsed after the
        // module is gone.
        FreeLibrary(module);
        if (!complete) {
            EXPECT_TRUE(file.empty());
            continue;
        }
        const std::unique_ptr<IconFileSet> loaded = Parse(file);
        ASSERT_TRUE(loaded);
        ASSERT_EQ(loaded->nCount, 2);
        EXPECT_EQ(loaded->images[0].data, images[0]);
        EXPECT_EQ(loaded->images[1].data, images[1]);
    }
}
