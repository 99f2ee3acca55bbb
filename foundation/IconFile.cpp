#include "foundation/IconFile.h"

#include "platform/core/CFile.h"

#include <cstdint>
#include <limits>
#include <new>

namespace {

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
    const std::uint64_t headerSize = ReadU32(header);
    if (headerSize < kBitmapHeaderSize || headerSize > size)
        return 0;
    const std::uint32_t colorsUsed = ReadU32(header + 32);
    const int bitCount = ReadU16(header + 14);
    std::uint64_t table = 0;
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
    const std::uint64_t rowBytes = ((bitsPerPixel * width + 31) / 32) * 4;
    if (rowBytes != 0 && height > limit / rowBytes)
        return false;
    bytes = rowBytes * height;
    return bytes <= limit;
}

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
    if (width <= 0 || fullHeight < 2 || bitsPerPixel == 0 || bitsPerPixel > 32)
        return false;
    const std::int32_t height = fullHeight / 2;

    std::uint64_t colorBytes = 0;
    std::uint64_t maskBytes = 0;
    const std::uint64_t room = size - bitsOffset;
    if (!BitmapBytes(bitsPerPixel, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), room,
                     colorBytes))
        return false;
    if (!BitmapBytes(1, static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height), room - colorBytes,
                     maskBytes))
        return false;

    image.nWidth = width;
    image.nHeight = height;
    image.nBitsPerPixel = static_cast<int>(bitsPerPixel);
    image.dwBytes = static_cast<DWORD>(size);
    image.colorBitsOffset = static_cast<std::size_t>(bitsOffset);
    image.maskBitsOffset = static_cast<std::size_t>(bitsOffset + colorBytes);
    return true;
}

} // namespace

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
    if (count == 0 || kIconHeaderSize + static_cast<std::uint64_t>(count) * kDirectoryEntrySize > size)
        return nullptr;

    auto set = std::make_unique<IconFileSet>();
    set->nCount = count;
    set->images.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = bytes + kIconHeaderSize + static_cast<std::size_t>(i) * kDirectoryEntrySize;
        const std::uint64_t imageBytes = ReadU32(entry + 8);
        const std::uint64_t position = ReadU32(entry + 12);
        if (imageBytes == 0 || position > size || imageBytes > size - position)
            return nullptr;
        IconFileImage& image = set->images[static_cast<std::size_t>(i)];
        image.data.assign(bytes + position, bytes + position + imageBytes);
        if (!ParseImage(image))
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
        if (length > std::numeric_limits<UINT>::max())
            return nullptr;
        bytes.resize(static_cast<std::size_t>(length));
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
