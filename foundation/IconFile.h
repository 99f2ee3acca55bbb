// Icon files: the images of an .ico file as they are stored, for icon replacement, and the group
// directory (RT_GROUP_ICON) that names such images as resources of a program file.
//
// An image is either a bitmap (header, colour table, colour bits, mask bits) or a PNG file, as icon
// files keep their 256-pixel images; a PNG image is kept as it stands, its size taken from its header.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/Resource.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// One image of an icon file: a bitmap header, its colour table, the colour bits and the mask bits, or
// a whole PNG file (then the bit offsets are 0).
struct IconFileImage {
    int nWidth = 0;
    int nHeight = 0; // a bitmap's: half its height, which covers the colour and the mask bitmaps
    int nBitsPerPixel = 0;
    std::vector<BYTE> data; // the image's bytes as stored in the file
    DWORD dwBytes = 0;
    std::size_t colorBitsOffset = 0;
    std::size_t maskBitsOffset = 0;
    bool bPng = false;

    const BYTE* GetHeader() const { return data.data(); }
    const BYTE* GetColorBits() const { return data.data() + colorBitsOffset; }
    const BYTE* GetMaskBits() const { return data.data() + maskBitsOffset; }
};

struct IconFileSet {
    CString strPath;
    CString strText; // a second text, empty
    int nCount = 0;
    std::vector<IconFileImage> images;
};

// The images of an icon file, or null when the file cannot be read, is not an icon file (reserved
// field 0, type 1, at least one image) or any directory entry, bitmap header, bitmap or PNG header
// lies outside the file. A PNG image's depth is its directory entry's, else its header's.
std::unique_ptr<IconFileSet> ReadIconFile(const CString& path);
// The same for an icon file's bytes in memory.
std::unique_ptr<IconFileSet> ParseIconFile(const BYTE* bytes, std::size_t size);

// The colour bits after a bitmap header and its colour table, or null when they start beyond size.
const BYTE* GetDibBits(const BYTE* header, std::size_t size);

// Group directory (RT_GROUP_ICON): reserved 0, type 1, count n, then per image 14 bytes: width and
// height (low bytes: 256 is 0), colour count (2, 4 and 16 for 1, 2 and 4 bits per pixel, else 0),
// 0, planes 1, bits per pixel, byte size, resource name. The images are the set's first maxImages,
// named 1 to n.
std::vector<BYTE> BuildIconGroupDirectory(const IconFileSet& set, int maxImages);
struct IconGroupEntry {
    int nWidth = 0; // 1 to 256
    int nHeight = 0;
    int nBitsPerPixel = 0;
    DWORD dwBytes = 0;
    WORD nResourceName = 0;
};
// The entries of a group directory; false for anything but type 1 with every entry inside the bytes.
bool ParseIconGroupDirectory(const BYTE* bytes, std::size_t size, std::vector<IconGroupEntry>& entries);
// An icon file holding the images (in the group's order, each the bytes of its resource); empty when
// the counts differ or an image is empty.
std::vector<BYTE> BuildIconFile(const std::vector<IconGroupEntry>& entries,
                                const std::vector<std::vector<BYTE>>& images);
// The icon file that a module's group resource (RT_GROUP_ICON `groupName`) and its RT_ICON images
// make up (a null module: the running program), for showing a program's own icon; empty when the
// group or one of its images is missing or malformed.
std::vector<BYTE> LoadIconFileFromResources(HMODULE module, WORD groupName);
