// Fuzz target: CCompress::UnpackFile (header, unscrambling, decoding) and CZipper::DecodeBlock.
#include "FuzzFiles.h"

#include "buildtools/zumopack/CPacker.h"
#include "velmora/deploy/CCompress.h"

#include <algorithm>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("unpack");
    files.WriteInput(data, size);
    const CString target = CString::FromUtf8(files.output);

    CCompress compress;
    compress.SetKey(packed_format::kDefaultPlayerKey);
    // Only a return of 1 is success, and then the file on disk must have the size the object
    // reports.
    if (compress.UnpackFile(CString::FromUtf8(files.input), target) == 1) {
        FUZZ_CHECK(std::filesystem::file_size(files.output) == compress.GetUnpackedSize());
        FUZZ_CHECK(compress.GetPackedSize() <= compress.GetUnpackedSize());
        // All runs share one output path, so a file left here would make the check for no output
        // fail in a later run.
        std::filesystem::remove(files.output);
    } else {
        // A failed unpacking must give a code from 2 to 9 and leave no partial output behind.
        FUZZ_CHECK(compress.GetErrorCode() >= 2 && compress.GetErrorCode() <= 9);
        FUZZ_CHECK(!std::filesystem::exists(files.output));
    }

    // The decoder alone, for any length the first two bytes ask for.
    if (size >= 2) {
        // Low byte first: 0x34 0x12 asks for 0x1234 = 4660 bytes, and 65535 is the most.
        const DWORD length = data[0] | (DWORD(data[1]) << 8);
        std::vector<BYTE> out(length);
        CZipper zipper;
        const int error = zipper.DecodeBlock(data + 2, static_cast<DWORD>(size - 2), out.data(), length);
        // The error text must be empty exactly when the code is 0.
        FUZZ_CHECK(error >= 0 && error <= 2 && (error == 0) == zipper.GetErrorText().IsEmpty());
    }

    // The packer's stream of any bytes decodes to them again.
    const std::vector<BYTE> packed = CPacker::EncodeBlock(data, static_cast<DWORD>(size));
    // The extra byte keeps the vector non-empty, so data() is a real pointer even for an empty
    // input.
    std::vector<BYTE> back(size + 1);
    CZipper zipper;
    FUZZ_CHECK(zipper.DecodeBlock(packed.data(), static_cast<DWORD>(packed.size()), back.data(),
                                  static_cast<DWORD>(size)) == 0);
    FUZZ_CHECK(std::equal(data, data + size, back.begin()));
    return 0;
}
