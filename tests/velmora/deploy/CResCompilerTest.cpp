/*
 * Puts an archive and an icon into a player program with CResCompiler, then reads the program's
 * resources back and compares them byte for byte. The player, the archives and the icon files are
 * built by hand, with just as much structure as the code under test reads. Failures are checked in
 * two ways: by the code in m_nError and by comparing the player with the bytes kept at set-up.
 */
#include "velmora/deploy/CResCompiler.h"

#include "DeployTestSupport.h"

#include "platform/core/Resource.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

class CResCompilerTest : public DeployFixture {
protected:
    void SetUp() override
    {
        DeployFixture::SetUp();
        Write("MENU.EXE", "player image");
        zumo::ResourceTable table;
        table.Set(RT_VERSION, 1, 0, "version block");
        ASSERT_TRUE(zumo::WriteProgramResources(P("MENU.EXE"), table));
        // The copy is taken after the version block has been written, so an unchanged player is
        // one that still has that block.
        m_player = Read("MENU.EXE");
    }
    zumo::ResourceTable Table() const
    {
        zumo::ResourceTable table;
        EXPECT_TRUE(zumo::ReadProgramResources(P("MENU.EXE"), table));
        return table;
    }
    QByteArray m_player;
};

// A 4-bit bitmap image of the given width, or a PNG image with the given IHDR width and height.
QByteArray BitmapImage(int width)
{
    // Rows are padded to whole groups of 4 bytes. For width 16 a colour row is (64 + 31) / 32 * 4
    // = 8 bytes and a mask row is 4.
    const int colourRow = ((4 * width + 31) / 32) * 4;
    const int maskRow = ((width + 31) / 32) * 4;
    // The header takes 40 bytes and the 16 colours 64, so an image of width 16 has 104 + (8 + 4) *
    // 16 = 296 bytes.
    QByteArray image(40 + 64 + (colourRow + maskRow) * width, '\0');
    qToLittleEndian<quint32>(40, image.data());
    qToLittleEndian<qint32>(width, image.data() + 4);
    // An icon's bitmap header counts the colour rows and the mask rows together, so the height is
    // twice the real one.
    qToLittleEndian<qint32>(2 * width, image.data() + 8);
    qToLittleEndian<quint16>(1, image.data() + 12);
    qToLittleEndian<quint16>(4, image.data() + 14);
    image[image.size() - 1] = char(width);
    return image;
}

QByteArray PngImage(int size)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // The chunk is made of 4 bytes of length, 4 of type, 13 of data and 4 of checksum. The
    // checksum stays zero and the later chunks are mere text, so this image is good for reading
    // its header but not for decoding.
    QByteArray header(8 + 13 + 4, '\0');
    qToBigEndian<quint32>(13, header.data());
    std::memcpy(header.data() + 4, "IHDR", 4);
    qToBigEndian<quint32>(quint32(size), header.data() + 8);
    qToBigEndian<quint32>(quint32(size), header.data() + 12);
    header[16] = 8; // bit depth
    header[17] = 6; // RGBA
    return png + header + QByteArray("IDAT and IEND chunks");
}

QByteArray IconFile(const std::vector<QByteArray>& images)
{
    // The directory is 6 bytes and 16 for each image. Width, height and colours stay zero in it,
    // so the right values in the group further down must come from the images themselves.
    QByteArray file(int(6 + 16 * images.size()), '\0');
    qToLittleEndian<quint16>(1, file.data() + 2);
    qToLittleEndian<quint16>(quint16(images.size()), file.data() + 4);
    for (std::size_t i = 0; i < images.size(); ++i) {
        char* entry = file.data() + 6 + 16 * i;
        qToLittleEndian<quint32>(quint32(images[i].size()), entry + 8);
        // The image is appended next, so the present size is its offset: 6 + 2 * 16 = 38 for the
        // first of two. The entry pointer must not be used after the append, which may move the
        // buffer.
        qToLittleEndian<quint32>(quint32(file.size()), entry + 12);
        file += images[i];
    }
    return file;
}

TEST_F(CResCompilerTest, EmbedsTheArchiveBytesUnchangedAndKeepsTheOtherResources)
{
    // The zero byte in the middle would cut the data short if it were handled as text; the length
    // 33 counts it, and 50 repeats give 1650 bytes.
    const QByteArray archive = QByteArray("ZUMO-AR archive bytes\0with a zero", 33).repeated(50);
    Write("MENU.DAT", archive);
    CResCompiler compiler;
    EXPECT_EQ(compiler.EmbedProject(2, 10, P("MENU.EXE"), P("MENU.DAT")), 1);
    EXPECT_EQ(compiler.m_nError, 0);
    const zumo::ResourceTable table = Table();
    ASSERT_TRUE(table.Find(CString("PROJECTFILE"), CString("FILE_1"), 0));
    EXPECT_EQ(table.Find(CString("PROJECTFILE"), CString("FILE_1"), 0)->data, archive);
    EXPECT_EQ(table.Find(RT_VERSION, 1, 0)->data, QByteArray("version block"));
    EXPECT_EQ(compiler.m_projectData.GetSize(), 0u) << "the data is released";
}

TEST_F(CResCompilerTest, EmbeddingFailuresGiveTheirCodeAndLeaveThePlayerUnchanged)
{
    Write("MENU.DAT", "archive");
    Write("EMPTY.DAT", "");
    // The fault column counts only where inject is true. Platform 2 with major 10 passes the
    // system check; the first two rows fail there with code 1, although their archive is present.
    const struct {
        const char* name;
        DWORD platform;
        DWORD major;
        const char* archive;
        zumo::FaultOp fault;
        bool inject;
        int error;
    } cases[] = {
        {"Windows 9x", 1, 4, "MENU.DAT", zumo::FaultOp::Open, false, 1},
        {"NT 4", 2, 4, "MENU.DAT", zumo::FaultOp::Open, false, 1},
        {"no archive", 2, 10, "NONE.DAT", zumo::FaultOp::Open, false, 2},
        {"empty archive", 2, 10, "EMPTY.DAT", zumo::FaultOp::Open, false, 2},
        {"player cannot be read", 2, 10, "MENU.DAT", zumo::FaultOp::OpenRead, true, 4},
        {"update cannot be committed", 2, 10, "MENU.DAT", zumo::FaultOp::Rename, true, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zumo::FaultInjector::Clear();
        if (c.inject)
            zumo::FaultInjector::Fail(c.fault, P("MENU.EXE"));
        CResCompiler compiler;
        EXPECT_EQ(compiler.EmbedProject(c.platform, c.major, P("MENU.EXE"), P(c.archive)), 0);
        EXPECT_EQ(compiler.m_nError, c.error);
        // The fault is lifted before the player is read back, so that it cannot disturb the
        // comparison.
        zumo::FaultInjector::Clear();
        EXPECT_EQ(Read("MENU.EXE"), m_player);
    }
}

TEST_F(CResCompilerTest, FortyImagesGiveThirtyTwoIconsAndA454ByteGroup)
{
    std::vector<QByteArray> images;
    for (int i = 0; i < 39; ++i)
        images.push_back(BitmapImage(8 + (i % 4) * 8));
    images.push_back(PngImage(256));
    // The 256-pixel image goes from the end to the front. In its old place it would be number 40
    // and fall outside the 32 images that are kept.
    std::rotate(images.begin(), images.end() - 1, images.end()); // the PNG image first
    Write("app.ico", IconFile(images));

    CResCompiler compiler;
    ASSERT_EQ(compiler.ReplaceExeIcon(P("MENU.EXE"), P("app.ico")), 1);
    const zumo::ResourceTable table = Table();
    int icons = 0;
    for (const zumo::ResourceEntry& entry : table.Entries())
        icons += entry.type == zumo::ResourceId(RT_ICON);
    EXPECT_EQ(icons, 32);
    // The first 32 images are kept in file order and numbered from 1; the last eight are dropped.
    for (int i = 0; i < 32; ++i)
        ASSERT_EQ(table.Find(RT_ICON, i + 1, 0)->data, images[std::size_t(i)]) << i;
    const zumo::ResourceEntry* group = table.Find(RT_GROUP_ICON, 128, 0);
    ASSERT_TRUE(group);
    // The group has a header of 6 bytes and 14 for each icon: 6 + 32 * 14 = 454. The second entry
    // therefore starts at byte 20.
    ASSERT_EQ(group->data.size(), 454);
    const char* g = group->data.constData();
    EXPECT_EQ(qFromLittleEndian<quint16>(g + 2), 1);
    EXPECT_EQ(qFromLittleEndian<quint16>(g + 4), 32);
    // The PNG image: 256 pixels stored as 0, 32 bits, its own size, name 1.
    EXPECT_EQ(quint8(g[6]), 0);
    EXPECT_EQ(quint8(g[7]), 0);
    EXPECT_EQ(quint8(g[8]), 0);
    EXPECT_EQ(qFromLittleEndian<quint16>(g + 6 + 6), 32);
    EXPECT_EQ(qFromLittleEndian<quint32>(g + 6 + 8), quint32(images[0].size()));
    EXPECT_EQ(qFromLittleEndian<quint16>(g + 6 + 12), 1);
    // A 4-bit bitmap: 16 colours, name 2.
    EXPECT_EQ(quint8(g[20]), 8);
    EXPECT_EQ(quint8(g[20 + 2]), 16);
    EXPECT_EQ(qFromLittleEndian<quint16>(g + 20 + 12), 2);
    EXPECT_EQ(table.Find(RT_VERSION, 1, 0)->data, QByteArray("version block"));
}

TEST_F(CResCompilerTest, AnIconThatCannotBeReadOrWrittenLeavesThePlayerAsItWas)
{
    Write("app.ico", IconFile({BitmapImage(16), BitmapImage(32)}));
    // The 30 bytes hold the whole directory (22) and only 8 bytes of an image that the entry gives
    // as 296 bytes long.
    Write("broken.ico", IconFile({BitmapImage(16)}).left(30));
    {
        CResCompiler compiler;
        EXPECT_EQ(compiler.ReplaceExeIcon(P("MENU.EXE"), P("broken.ico")), 0);
        EXPECT_EQ(compiler.ReplaceExeIcon(CString(), P("app.ico")), 0);
        EXPECT_EQ(compiler.ReplaceExeIcon(P("MENU.EXE"), CString()), 0);
    }
    for (const zumo::FaultOp fault : {zumo::FaultOp::OpenRead, zumo::FaultOp::Rename}) {
        zumo::FaultInjector::Fail(fault, P("MENU.EXE"));
        CResCompiler compiler;
        EXPECT_EQ(compiler.ReplaceExeIcon(P("MENU.EXE"), P("app.ico")), 0);
        // Both faults give code 6 here, whereas EmbedProject tells an unreadable player (4) from
        // an update that cannot be committed (6).
        EXPECT_EQ(compiler.m_nError, 6);
        zumo::FaultInjector::Clear();
    }
    EXPECT_EQ(Read("MENU.EXE"), m_player);
}

} // namespace
