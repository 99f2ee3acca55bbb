/*
 * Turns a file into the packed format in memory and writes it out in one go. PackFile reads the
 * source and calls Pack, which range-codes the bytes through EncodeBlock, scrambles the result and
 * puts a text header in front of it. A failed Pack is an empty vector; PackFile turns it into
 * false with an error text and writes the target only after its checks have passed.
 */
#include "CPacker.h"

#include "platform/core/FileSystem.h"
#include "velmora/deploy/CCompress.h"
#include "velmora/deploy/CZipper.h"

#include <QByteArray>

#include <cstring>

using namespace packed_format;

namespace {

constexpr DWORD kTop = 1u << 24;
constexpr DWORD kBottom = 1u << 16;

// Latin-1 gives one byte per character, so character counts and header positions agree. The caller
// keeps pos plus the text length within the header.
void WriteField(std::vector<BYTE>& header, int pos, const CString& text)
{
    const QByteArray bytes = text.ToLatin1();
    std::memcpy(header.data() + pos, bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace

std::vector<BYTE> CPacker::EncodeBlock(const BYTE* data, DWORD size)
{
    std::vector<BYTE> out;
    out.reserve(size / 2 + 16);
    FrequencyModel model;
    InitFrequencyModel(model);
    DWORD low = 0;
    DWORD range = 0xFFFFFFFF;
    for (DWORD i = 0; i < size; ++i) {
        const int symbol = data[i];
        // After the loop below range is at least 65536, so r stays above zero as long as the
        // model's total does not exceed that.
        const DWORD r = range / model.total;
        low += r * CumulativeStart(model, symbol);
        range = r * model.counts[symbol];
        for (;;) {
            if ((low ^ (low + range)) >= kTop) {
                if (range >= kBottom)
                    break;
                // Low and low + range differ in the top byte although range is small, so range is
                // cut to end at the next 64K boundary and the top byte becomes final. With low
                // 0x12FFFFF0 and range 0x100, range becomes 0x10 and 0x12 goes out.
                range = (0 - low) & (kBottom - 1);
            }
            out.push_back(static_cast<BYTE>(low >> 24));
            low <<= 8;
            range <<= 8;
        }
        // Updated only after the symbol is coded: the decoder knows the symbol no earlier, and
        // both models must change in step.
        UpdateFrequencyModel(model, symbol);
    }
    // Flushes all four bytes of low, so even empty input gives a body of four bytes.
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<BYTE>(low >> 24));
        low <<= 8;
    }
    return out;
}

std::vector<BYTE> CPacker::Pack(const BYTE* data, DWORD size, const CString& keyText)
{
    std::vector<BYTE> body = EncodeBlock(data, size);
    const DWORD packedSize = static_cast<DWORD>(body.size());
    if (size > kMaximumSize || packedSize > kMaximumSize)
        return {};
    CString keyString;
    CString keyCheck(u'-', kKeyCheckLen);
    const bool keyed = CCompress::BuildKey(keyText, keyString, keyCheck);
    // Despite their names these calls scramble the freshly coded body here: by index in every
    // case, by key only when BuildKey reported one.
    CCompress::UnscrambleByIndex(body.data(), packedSize);
    if (keyed)
        CCompress::UnscrambleByKey(body.data(), packedSize, keyString);

    std::vector<BYTE> file(kHeaderSize, 0);
    // The blanks must be written first, because they start at position 0 and would wipe out the
    // marker.
    const CString blank(u' ', kKeyCheckPos);
    WriteField(file, 0, blank);
    WriteField(file, 0, kMarker);
    WriteField(file, kVersionPos, CString::Formatted("%02d", kMinimumVersion));
    // Zero-padded to the field's width: 1234 becomes "00001234". A ninth digit would run past the
    // field, hence the size limit above.
    WriteField(file, kUnpackedPos, CString::Formatted("%08u", size));
    WriteField(file, kPackedPos, CString::Formatted("%08u", packedSize));
    WriteField(file, kKeyCheckPos, keyCheck);
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

bool CPacker::PackFile(const CString& sourcePath, const CString& targetPath, const CString& keyText, CString& error)
{
    QByteArray source;
    if (!zumo::fs::ReadFileBytes(sourcePath, source)) {
        error = "cannot read " + sourcePath;
        return false;
    }
    const DWORD size = static_cast<DWORD>(source.size());
    // The cast back catches sizes that DWORD cannot hold: 4294967306 bytes would become 10 and
    // pass the limit.
    if (static_cast<qsizetype>(size) != source.size() || size > kMaximumSize) {
        error = "the file is too large for the packed format";
        return false;
    }
    const std::vector<BYTE> packed = Pack(reinterpret_cast<const BYTE*>(source.constData()), size, keyText);
    // A body as large as the source is still accepted. An empty source is refused here, since its
    // four-byte body is larger than 0.
    if (packed.empty() || packed.size() - kHeaderSize > size) {
        error = "the packed body would be larger than the file itself";
        return false;
    }
    const QByteArray bytes(reinterpret_cast<const char*>(packed.data()), static_cast<qsizetype>(packed.size()));
    if (!zumo::fs::WriteFileBytes(targetPath, bytes)) {
        error = "cannot write " + targetPath;
        return false;
    }
    return true;
}
