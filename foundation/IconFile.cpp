/*
 * Icon images move here between three layouts: the bytes of an .ico file, an IconFileSet in
 * memory, and the RT_GROUP_ICON directory of a program file. ReadIconFile loads a file and hands
 * its bytes to ParseIconFile, which copies the images out and has ParseImage or ParsePngImage
 * measure them; BuildIconGroupDirectory then describes such a set as resources.
 * LoadIconFileFromResources goes the opposite way: ParseIconGroupDirectory reads the group and
 * BuildIconFile joins it with the RT_ICON bytes. Numbers are little-endian except in the PNG
 * header.
 */
#include "foundation/IconFile.h"

#include "platform/core/CFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Put together from single bytes, so p may be unaligned and the host's byte order does not matter.
// The caller has to know that two bytes are there.
std::uint16_t ReadU16(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

std::uint32_t ReadU32(const BYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

constexpr std::size_t kBitmapHeaderSize = 40;
constexpr std::size_t kIconHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;

// Offset of the colour bits: header size plus colour table, 0 when the header does not fit.
std::uint64_t DibBitsOffset(const BYTE* header, std::size_t size)
{
    if (size < kBitmapHeaderSize)
        return 0;
    // The header starts with its own length, and a header longer than 40 bytes moves the colour
    // table back by as much.
    const std::uint64_t headerSize = ReadU32(header);
    if (headerSize < kBitmapHeaderSize || headerSize > size)
        return 0;
    const std::uint32_t colorsUsed = ReadU32(header + 32);
    const int bitCount = ReadU16(header + 14);
    std::uint64_t table = 0;
    // A table entry takes 4 bytes. A count of 0 stands for the full table of the depth (2, 16 or
    // 256 entries), so a 4-bit bitmap with a 40-byte header has its colour bits at 40 + 64 = 104.
    if (colorsUsed != 0)
        table = static_cast<std::uint64_t>(colorsUsed) * 4;
    else if (bitCount == 1)
        table = 8;
    else if (bitCount == 4)
        table = 64;
    else if (bitCount == 8)
        table = 1024;
    return headerSize + table;
}

// Bytes of a bitmap of the given depth; false when it would not fit in limit.
bool BitmapBytes(std::uint64_t bitsPerPixel, std::uint64_t width, std::uint64_t height, std::uint64_t limit,
                 std::uint64_t& bytes)
{
    // Rows are padded to whole 32-bit units: 48 pixels at 1 bit give (48 + 31) / 32 = 2 units,
    // which is 8 bytes.
    const std::uint64_t rowBytes = ((bitsPerPixel * width + 31) / 32) * 4;
    // Dividing the limit instead of multiplying first keeps a huge height from overflowing the
    // product.
    if (rowBytes != 0 && height > limit / rowBytes)
        return false;
    bytes = rowBytes * height;
    return bytes <= limit;
}

// Measures a bitmap image and finds where its two bitmaps start. For 32 x 32 pixels at 4 bits the
// stored height is 64: colour bits at 104 take 16 * 32 = 512 bytes, mask bits at 616 take 4 * 32 =
// 128, so at least 744 bytes are needed.
bool ParseImage(IconFileImage& image)
{
    const BYTE* header = image.data.data();
    const std::size_t size = image.data.size();
    const std::uint64_t bitsOffset = DibBitsOffset(header, size);
    if (bitsOffset == 0 || bitsOffset > size)
        return false;
    const std::int32_t width = static_cast<std::int32_t>(ReadU32(header + 4));
    const std::int32_t fullHeight = static_cast<std::int32_t>(ReadU32(header + 8));
    const std::uint64_t bitsPerPixel = static_cast<std::uint64_t>(ReadU16(header + 12)) * ReadU16(header + 14);
    // Height 2 is the least that leaves one row for both colour and mask. Negative heights, which
    // mark top-down bitmaps, are refused as well.
    if (width <= 0 || fullHeight < 2 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    const std::int32_t height = fullHeight / 2;

    std::uint64_t colorBytes = 0;
    std::uint64_t maskBytes = 0;
    // Cannot wrap, as the offset was checked against size. The same holds for room - colorBytes
    // below, since BitmapBytes accepts no more than room.
    const std::uint64_t room = size - bitsOffset;
    if (!BitmapBytes(bitsPerPixel, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), room,
                     colorBytes))
        return false;
    if (!BitmapBytes(1, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), room - colorBytes,
                     maskBytes))
        return false;

    // The fields are written only after the last check, so a refused image keeps its defaults.
    image.nWidth = width;
    image.nHeight = height;
    image.nBitsPerPixel = static_cast<int>(bitsPerPixel);
    image.dwBytes = static_cast<DWORD>(size);
    image.colorBitsOffset = static_cast<std::size_t>(bitsOffset);
    image.maskBitsOffset = static_cast<std::size_t>(bitsOffset + colorBytes);
    return true;
}

constexpr BYTE kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
// Signature, then the IHDR chunk: length 13, type, width, height (big-endian), bit depth, colour type.
constexpr std::size_t kPngHeaderSize = 8 + 8 + 13;

std::uint32_t ReadU32BigEndian(const BYTE* p)
{
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The size is tested first, so memcmp does not read past the end of a short image.
bool IsPng(const std::vector<BYTE>& data)
{
    return data.size() >= sizeof kPngSignature && std::memcmp(data.data(), kPngSignature, sizeof kPngSignature) == 0;
}

// Channels per colour type: grey, -, RGB, palette, grey + alpha, -, RGBA.
int PngChannels(BYTE colorType)
{
    switch (colorType) {
    case 0:
        return 1;
    case 2:
        return 3;
    case 3:
        return 1;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 0;
    }
}

// Expects data that passed IsPng, since the signature is not tested again. Only the header is
// read; the compressed pixels are not looked at.
bool ParsePngImage(IconFileImage& image, int directoryBitCount)
{
    const BYTE* png = image.data.data();
    if (image.data.size() < kPngHeaderSize || ReadU32BigEndian(png + 8) != 13 || std::memcmp(png + 12, "IHDR", 4) != 0)
        return false;
    const std::uint32_t width = ReadU32BigEndian(png + 16);
    const std::uint32_t height = ReadU32BigEndian(png + 20);
    const int depth = png[24];
    const int channels = PngChannels(png[25]);
    // PNG sizes are unsigned, while the fields they go into are int, hence the upper bound.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || channels == 0 || depth == 0 ||
        depth > 16)
        return false;
    image.bPng = true;
    image.nWidth = static_cast<int>(width);
    image.nHeight = static_cast<int>(height);
    // Without a depth in the directory, bits per channel times channels is used: 8-bit RGBA gives
    // 8 * 4 = 32, an 8-bit palette image 8 * 1 = 8.
    image.nBitsPerPixel = directoryBitCount != 0 ? directoryBitCount : depth * channels;
    image.dwBytes = static_cast<DWORD>(image.data.size());
    image.colorBitsOffset = 0;
    image.maskBitsOffset = 0;
    return true;
}

// Overwrites bytes that must already exist, as the vector is not grown. Bits above the low 16 are
// dropped.
void PutU16(std::vector<BYTE>& bytes, std::size_t at, unsigned value)
{
    bytes[at] = static_cast<BYTE>(value);
    bytes[at + 1] = static_cast<BYTE>(value >> 8);
}

void PutU32(std::vector<BYTE>& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
}

// The field is one byte, so the 256 colours of an 8-bit image do not fit and are written as 0,
// like the deeper formats.
BYTE ColorCount(int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        return 2;
    case 2:
        return 4;
    case 4:
        return 16;
    default:
        return 0;
    }
}

// Two bytes shorter than a file's directory entry: it ends with a 2-byte resource name where the
// file has a 4-byte offset.
constexpr std::size_t kGroupEntrySize = 14;

} // namespace

// The result points into the caller's buffer and lives no longer than it. An offset equal to size
// is accepted, so the pointer may stand just past the last byte.
const BYTE* GetDibBits(const BYTE* header, std::size_t size)
{
    const std::uint64_t offset = header ? DibBitsOffset(header, size) : 0;
    if (offset == 0 || offset > size)
        return nullptr;
    return header + offset;
}

std::unique_ptr<IconFileSet> ParseIconFile(const BYTE* bytes, std::size_t size)
{
    if (!bytes || size < kIconHeaderSize)
        return nullptr;
    if (ReadU16(bytes) != 0 || ReadU16(bytes + 2) != 1)
        return nullptr;
    const int count = ReadU16(bytes + 4);
    // The whole directory has to fit before an entry is read: one image needs at least 6 + 16 = 22
    // bytes.
    if (count == 0 || kIconHeaderSize + static_cast<std::uint64_t>(count) * kDirectoryEntrySize > size)
        return nullptr;

    auto set = std::make_unique<IconFileSet>();
    set->nCount = count;
    set->images.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + kIconHeaderSize + static_cast<std::size_t>(i) * kDirectoryEntrySize;
        const std::uint64_t imageBytes = ReadU32(entry + 8);
        const std::uint64_t position = ReadU32(entry + 12);
        // The position is tested first, so that size - position cannot wrap. A single bad entry
        // rejects the whole file.
        if (imageBytes == 0 || position > size || imageBytes > size - position)
            return nullptr;
        IconFileImage& image = set->images[static_cast<std::size_t>(i)];
        // Copied, so the set does not depend on the input buffer afterwards.
        image.data.assign(bytes + position, bytes + position + imageBytes);
        if (IsPng(image.data) ? !ParsePngImage(image, ReadU16(entry + 6)) : !ParseImage(image))
            return nullptr;
    }
    return set;
}

std::unique_ptr<IconFileSet> ReadIconFile(const CString& path)
{
    std::vector<BYTE> bytes;
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareExclusive))
            return nullptr;
        const ULONGLONG length = file.GetLength();
        // CFile::Read takes its count as a UINT, so a longer file could not be read in one call.
        if (length > std::numeric_limits<UINT>::max())
            return nullptr;
        bytes.resize(static_cast<std::size_t>(length));
        // An empty file skips the read and is turned down by ParseIconFile for its size. Fewer
        // bytes than the file's length count as a failure.
        if (!bytes.empty() && file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
            return nullptr;
        file.Close();
    } catch (const CFileException&) {
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    std::unique_ptr<IconFileSet> set = ParseIconFile(bytes.data(), bytes.size());
    if (set)
        set->strPath = path;
    return set;
}

std::vector<BYTE> BuildIconGroupDirectory(const IconFileSet& set, int maxImages)
{
    // A negative maxImages counts as 0 and gives a directory of the 6 header bytes alone; three
    // images give 6 + 3 * 14 = 48 bytes.
    const std::size_t count = std::min(set.images.size(), static_cast<std::size_t>(std::max(maxImages, 0)));
    std::vector<BYTE> group(kIconHeaderSize + kGroupEntrySize * count, 0);
    PutU16(group, 2, 1);
    PutU16(group, 4, static_cast<unsigned>(count));
    for (std::size_t i = 0; i < count; ++i) {
        const IconFileImage& image = set.images[i];
        const std::size_t at = kIconHeaderSize + kGroupEntrySize * i;
        group[at] = static_cast<BYTE>(image.nWidth);
        group[at + 1] = static_cast<BYTE>(image.nHeight);
        group[at + 2] = ColorCount(image.nBitsPerPixel);
        PutU16(group, at + 4, 1);
        PutU16(group, at + 6, static_cast<unsigned>(image.nBitsPerPixel));
        PutU32(group, at + 8, static_cast<std::uint32_t>(image.data.size()));
        // The RT_ICON resources must be stored under these same numbers, first image as 1, or the
        // directory names the wrong images.
        PutU16(group, at + 12, static_cast<unsigned>(i + 1));
    }
    return group;
}

// Clears entries first, so they are empty after a refused header. A count of 0 is accepted and
// gives true with no entries.
bool ParseIconGroupDirectory(const BYTE* bytes, std::size_t size, std::vector<IconGroupEntry>& entries)
{
    entries.clear();
    if (!bytes || size < kIconHeaderSize || ReadU16(bytes) != 0 || ReadU16(bytes + 2) != 1)
        return false;
    const std::size_t count = ReadU16(bytes + 4);
    if (kIconHeaderSize + kGroupEntrySize * count > size)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        const BYTE* at = bytes + kIconHeaderSize + kGroupEntrySize * i;
        IconGroupEntry entry;
        entry.nWidth = at[0] == 0 ? 256 : at[0];
        entry.nHeight = at[1] == 0 ? 256 : at[1];
        entry.nBitsPerPixel = ReadU16(at + 6);
        entry.dwBytes = ReadU32(at + 8);
        entry.nResourceName = ReadU16(at + 12);
        entries.push_back(entry);
    }
    return true;
}

// Sizes and offsets come from the images themselves, not from dwBytes of the entries. Width and
// height keep their low byte, which turns 256 back into 0.
std::vector<BYTE> BuildIconFile(const std::vector<IconGroupEntry>& entries,
                                const std::vector<std::vector<BYTE>>& images)
{
    if (entries.empty() || entries.size() != images.size() || entries.size() > 0xFFFF)
        return {};
    std::vector<BYTE> file(kIconHeaderSize + kDirectoryEntrySize * entries.size(), 0);
    PutU16(file, 2, 1);
    PutU16(file, 4, static_cast<unsigned>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Offsets and sizes are 32-bit fields, so the file may not grow past what they can hold.
        if (images[i].empty() || images[i].size() > std::numeric_limits<std::uint32_t>::max() - file.size())
            return {};
        const std::size_t at = kIconHeaderSize + kDirectoryEntrySize * i;
        file[at] = static_cast<BYTE>(entries[i].nWidth);
        file[at + 1] = static_cast<BYTE>(entries[i].nHeight);
        file[at + 2] = ColorCount(entries[i].nBitsPerPixel);
        PutU16(file, at + 4, 1);
        PutU16(file, at + 6, static_cast<unsigned>(entries[i].nBitsPerPixel));
        PutU32(file, at + 8, static_cast<std::uint32_t>(images[i].size()));
        // The file's present length is where this image will start, so it has to be noted before
        // the insert. With two images the first starts at 6 + 2 * 16 = 38; if it has 744 bytes,
        // the second starts at 782.
        PutU32(file, at + 12, static_cast<std::uint32_t>(file.size()));
        file.insert(file.end(), images[i].begin(), images[i].end());
    }
    return file;
}

std::vector<BYTE> LoadIconFileFromResources(HMODULE module, WORD groupName)
{
    // Copies a resource's bytes; one that is not found gives an empty vector, which the checks
    // further on turn into an empty result.
    const auto bytesOf = [module](HRSRC resource) {
        const auto* data = resource ? static_cast<const BYTE*>(LockResource(LoadResource(module, resource))) : nullptr;
        return data ? std::vector<BYTE>(data, data + SizeofResource(module, resource)) : std::vector<BYTE>();
    };
    const std::vector<BYTE> group = bytesOf(FindResourceW(module, MAKEINTRESOURCE(groupName), RT_GROUP_ICON));
    std::vector<IconGroupEntry> entries;
    if (!ParseIconGroupDirectory(group.data(), group.size(), entries))
        return {};
    std::vector<std::vector<BYTE>> images;
    // One element is added per entry, even for a missing image, so that index i means the same
    // image in both vectors.
    for (const IconGroupEntry& entry : entries)
        images.push_back(bytesOf(FindResourceW(module, MAKEINTRESOURCE(entry.nResourceName), RT_ICON)));
    return BuildIconFile(entries, images);
}
