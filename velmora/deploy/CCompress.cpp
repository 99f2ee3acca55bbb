/*
 * Turns a packed file back into its original in one pass held in memory. The header is read and
 * checked first, then the body is read, freed of its key scrambling if it has one, freed of its
 * index scrambling, decoded and written to the target. Each stage has its own error code and ends
 * the run, so the target is touched only after everything before it has succeeded. A key must be
 * set before unpacking a file whose header carries a key check.
 */
#include "CCompress.h"

#include "foundation/CCrc32.h"
#include "foundation/FileHelpers.h"
#include "foundation/Record.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/core/CFile.h"

#include <QByteArray>

#include <cstring>

using namespace packed_format;

namespace {

// Room for `size` bytes in whole blocks, one block more than size / 256.
DWORD BlockRoom(DWORD size)
{
    // A size of 300 gives 512, and 256 also gives 512. The largest size ParseSize lets through,
    // 99999999, gives 100000000, so the product stays far inside a DWORD.
    return (size / kBlockSize + 1) * kBlockSize;
}

// A size field: negative values and values beyond the field are refused.
bool ParseSize(const CString& header, int pos, int length, DWORD& size)
{
    const int value = ParseLeadingInt(header.Mid(pos, length));
    if (value < 0)
        return false;
    size = static_cast<DWORD>(value);
    return size <= kMaximumSize;
}

} // namespace

// Ten dashes stand for "no key". A keyed file's check never starts with a dash, so without SetKey
// it fails with errKey.
CCompress::CCompress() : m_keyCheck(u'-', kKeyCheckLen) {}

// Cuts the text to 256 characters, keeps the low byte of each and takes the CRC of that, before
// the repetition. For an empty text both outputs stay unchanged.
bool CCompress::BuildKey(const CString& keyText, CString& keyString, CString& keyCheck)
{
    const CString cut = keyText.Left(kKeyLength);
    if (cut.IsEmpty())
        return false;
    CString text;
    for (int i = 0; i < cut.GetLength(); ++i)
        text += static_cast<WCHAR>(cut[i] & 0xFF);
    keyString = text;
    // Doubles the string until it is long enough: 17 characters grow to 34, 68, 136 and 272, then
    // are cut to 256. An empty string would never grow, hence the early return above.
    while (keyString.GetLength() < kKeyLength)
        keyString += keyString;
    keyString.Truncate(kKeyLength);
    const CCrc32 crc;
    // Ten digits hold the largest 32-bit CRC, 4294967295, and fill the header's check field
    // exactly.
    keyCheck.Format("%010u", crc.CalcStringCrc(text.GetLength(), text));
    return true;
}

void CCompress::SetKey(const CString& keyText)
{
    if (BuildKey(keyText, m_keyString, m_keyCheck))
        m_keySet = 1;
}

// Bytes after the last whole block stay as they are: with length 300, only bytes 0 to 255 change.
// The packer has to leave the same tail alone.
void CCompress::UnscrambleByKey(BYTE* buffer, DWORD length, const CString& keyString)
{
    BYTE key[kKeyLength] = {};
    for (int i = 0; i < kKeyLength && i < keyString.GetLength(); ++i)
        key[i] = static_cast<BYTE>(keyString[i] & 0xFF);
    const DWORD blocks = length / kBlockSize;
    for (DWORD b = 0; b < blocks; ++b) {
        BYTE* block = buffer + static_cast<std::size_t>(b) * kBlockSize;
        for (int i = 0; i < kBlockSize; ++i)
            block[i] ^= key[i];
    }
}

// The index starts again at 0 in each block, so byte 257 is combined with 1. Both passes are XORs
// over the same blocks, so their order does not affect the result.
void CCompress::UnscrambleByIndex(BYTE* buffer, DWORD length)
{
    const DWORD blocks = length / kBlockSize;
    for (DWORD b = 0; b < blocks; ++b) {
        BYTE* block = buffer + static_cast<std::size_t>(b) * kBlockSize;
        for (int i = 0; i < kBlockSize; ++i)
            block[i] ^= static_cast<BYTE>(i);
    }
}

// Leaves the file position at byte 64, where Unpack goes on reading the body. The text ends at the
// first zero byte, so the key check can come back short or empty.
int CCompress::ReadPackedHeader(CFile& file, DWORD& unpackedSize, DWORD& packedSize, CString& keyCheck)
{
    char bytes[kHeaderSize] = {};
    if (file.Read(bytes, kHeaderSize) != static_cast<UINT>(kHeaderSize))
        return errSize;
    const int length = static_cast<int>(strnlen(bytes, kHeaderSize));
    // Code page 1252 has one character per byte, so the layout's positions are valid in the
    // decoded text.
    const CString header = zumo::cp1252::Decode(bytes, length);
    if (header.Find(CString(kMarker)) != 0)
        return errMarker;
    if (ParseLeadingInt(header.Mid(kVersionPos, kVersionLen)) < kMinimumVersion)
        return errVersion;
    if (!ParseSize(header, kUnpackedPos, kUnpackedLen, unpackedSize) ||
        !ParseSize(header, kPackedPos, kPackedLen, packedSize))
        return errSize;
    keyCheck = header.Mid(kKeyCheckPos, kKeyCheckLen);
    return errNone;
}

int CCompress::UnpackFile(const CString& sourcePath, const CString& targetPath)
{
    // Cleared first, so that a failed run reports zero sizes instead of those of the run before.
    m_unpackedSize = 0;
    m_packedSize = 0;
    m_ratio = 0.0;
    m_errorCode = Unpack(sourcePath, targetPath);
    m_packed.Free();
    m_unpacked.Free();
    return m_errorCode == errNone ? 1 : 0;
}

int CCompress::Unpack(const CString& sourcePath, const CString& targetPath)
{
    DWORD unpackedSize = 0;
    DWORD packedSize = 0;
    {
        CFile source;
        if (!source.Open(sourcePath, CFile::modeRead | CFile::shareDenyNone))
            return errOpenSource;
        try {
            const ULONGLONG fileLength = source.GetLength();
            if (fileLength < static_cast<ULONGLONG>(kHeaderSize))
                return errSize;
            CString keyCheck;
            const int headerError = ReadPackedHeader(source, unpackedSize, packedSize, keyCheck);
            if (headerError != errNone)
                return headerError;
            // A body shorter than its size field is a truncated file, not zeros to decode.
            if (packedSize == 0 || unpackedSize < packedSize || fileLength - kHeaderSize < packedSize)
                return errSize;
            if (!m_packed.Allocate(BlockRoom(packedSize), false) ||
                !m_unpacked.Allocate(BlockRoom(unpackedSize), false))
                return errMemory;
            std::memset(m_packed.GetData(), 0, m_packed.GetSize());
            std::memset(m_unpacked.GetData(), 0, m_unpacked.GetSize());
            if (source.Read(m_packed.GetData(), packedSize) != packedSize)
                return errSize;
            // The body is complete in memory, so the source is no longer open when the target is
            // written.
            source.Close();
            // A leading dash marks a body without key scrambling; it is unpacked even if a key is
            // set. Otherwise the check must match before anything is decoded.
            if (keyCheck.IsEmpty() || keyCheck[0] != u'-') {
                if (keyCheck != m_keyCheck)
                    return errKey;
                UnscrambleByKey(m_packed.GetData(), packedSize, m_keyString);
            }
        } catch (const CFileException&) {
            return errOpenSource;
        }
    }
    UnscrambleByIndex(m_packed.GetData(), packedSize);
    if (m_zipper.DecodeBlock(m_packed.GetData(), packedSize, m_unpacked.GetData(), unpackedSize) != CZipper::errNone)
        return errDecode;
    if (!WriteTarget(targetPath, unpackedSize))
        return errCreateTarget;
    m_unpackedSize = unpackedSize;
    m_packedSize = packedSize;
    // No division by zero: packedSize is above 0 and unpackedSize is at least as large. 250 packed
    // and 1000 unpacked bytes give 0.25.
    m_ratio = static_cast<double>(packedSize) / static_cast<double>(unpackedSize);
    return errNone;
}

bool CCompress::WriteTarget(const CString& targetPath, DWORD size)
{
    // Wraps the buffer without copying it, so m_unpacked must stay allocated until the write
    // returns; UnpackFile frees it only after that. The size is the exact one, without the block
    // padding.
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(m_unpacked.GetData()), static_cast<qsizetype>(size));
    return WriteFileReplacing(targetPath, bytes);
}
