// CPacker: writes files of the "ZUMO-COMPRESS" format, the mirror of CCompress and CZipper.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CPacker {
public:
    // Range-codes the bytes with the decoder's adaptive model; CZipper::DecodeBlock of the result
    // for `size` bytes gives them back and reads exactly the returned bytes.
    static std::vector<BYTE> EncodeBlock(const BYTE* data, DWORD size);
    // The header and the scrambled body of a packed file; an empty key text packs without a key.
    // Sizes beyond the header's 8-digit fields give an empty result.
    static std::vector<BYTE> Pack(const BYTE* data, DWORD size, const CString& keyText);
    // Packs a file. Refuses (false with a reason) what the reader would refuse: an unreadable
    // source, a body larger than the file itself, sizes beyond the header's fields.
    static bool PackFile(const CString& sourcePath, const CString& targetPath, const CString& keyText, CString& error);
};
