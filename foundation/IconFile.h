// Reader of icon files: the images of an .ico file as they are stored, for icon replacement.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstddef>
#include <memory>
#include <vector>

// One image of an icon file: a bitmap header, its colour table, the colour bits and the mask bits.
struct IconFileImage {
    int nWidth = 0;
    int nHeight = 0; // half the bitmap's height, which covers the colour and the mask bitmaps
    int nBitsPerPixel = 0;
    std::vector<BYTE> data; // the image's bytes as stored in the file
    DWORD dwBytes = 0;
    std::size_t colorBitsOffset = 0;
    std::size_t maskBitsOffset = 0;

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
// field 0, type 1, at least one image) or any directory entry, bitmap header or bitmap lies outside
// the file.
std::unique_ptr<IconFileSet> ReadIconFile(const CString& path);
// The same for an icon file's bytes in memory.
std::unique_ptr<IconFileSet> ParseIconFile(const BYTE* bytes, std::size_t size);

// The colour bits after a bitmap header and its colour table, or null when they start beyond size.
const BYTE* GetDibBits(const BYTE* header, std::size_t size);
