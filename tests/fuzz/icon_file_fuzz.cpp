// Fuzz target: the icon file reader. An icon set it returns lies wholly inside the bytes read.
#include "FuzzFiles.h"

#include "foundation/IconFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("icon_file");
    const std::unique_ptr<IconFileSet> set = ParseIconFile(data, size);
    if (set) {
        FUZZ_CHECK(set->nCount > 0 && static_cast<std::size_t>(set->nCount) == set->images.size());
        for (const IconFileImage& image : set->images) {
            FUZZ_CHECK(image.dwBytes == image.data.size());
            FUZZ_CHECK(image.colorBitsOffset <= image.maskBitsOffset);
            FUZZ_CHECK(image.maskBitsOffset <= image.data.size());
            if (!image.bPng)
                FUZZ_CHECK(GetDibBits(image.GetHeader(), image.data.size()) == image.GetColorBits());
            // Touch every byte, so that the sanitizer sees a read outside the image.
            unsigned sum = 0;
            for (const BYTE byte : image.data)
                sum += byte;
            (void)sum;
        }
    }
    GetDibBits(data, size);
    std::vector<IconGroupEntry> group;
    if (ParseIconGroupDirectory(data, size, group))
        FUZZ_CHECK(6 + 14 * group.size() <= size);

    // The file reader gives the same answer as the reader of the bytes.
    files.WriteInput(data, size);
    const std::unique_ptr<IconFileSet> fromFile = ReadIconFile(CString::FromUtf8(files.input));
    FUZZ_CHECK((fromFile != nullptr) == (set != nullptr));
    if (set && fromFile)
        FUZZ_CHECK(fromFile->nCount == set->nCount);
    return 0;
}
