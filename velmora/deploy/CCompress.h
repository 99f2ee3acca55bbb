// CCompress: unpacks a file of the "ZUMO-COMPRESS" format (64-byte text header, scrambled range-coded body).
#pragma once

#include "CZipper.h"

#include "foundation/CByteBuffer2.h"
#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CFile;

// Layout of the packed format, shared by the reader and the packer.
namespace packed_format {
constexpr int kHeaderSize = 64;
constexpr int kBlockSize = 256; // the body is scrambled in whole blocks of this size
constexpr int kKeyLength = 256;
constexpr const char* kMarker = "ZUMO-COMPRESS";
constexpr int kVersionPos = 14, kVersionLen = 2;
constexpr int kUnpackedPos = 17, kUnpackedLen = 8;
constexpr int kPackedPos = 26, kPackedLen = 8;
constexpr int kKeyCheckPos = 35, kKeyCheckLen = 10;
constexpr int kMinimumVersion = 2;
constexpr DWORD kMaximumSize = 99999999; // what an 8-digit size field holds
// The key text of the packed player in the program folder (17 characters); the default of the
// setting through which the installer and the build's packer both take it.
constexpr const char* kDefaultPlayerKey = "Vm-Player#2.1/ZU7";
} // namespace packed_format

class CCompress : public CObject {
public:
    enum {
        errNone = 0,
        errOpenSource = 2,
        errSize = 3,
        errMemory = 4,
        errDecode = 5,
        errCreateTarget = 6,
        errMarker = 7,
        errVersion = 8,
        errKey = 9,
    };

    CCompress();

    // Builds the 256-character key string and its check text from the key text; an empty text
    // leaves the object without a key.
    void SetKey(const CString& keyText);
    // Unpacks the source into the target: 1 when the target was written, else 0 with the error code
    // set. A failed run leaves no target behind and an existing target untouched.
    int UnpackFile(const CString& sourcePath, const CString& targetPath);

    int GetErrorCode() const { return m_errorCode; }
    DWORD GetUnpackedSize() const { return m_unpackedSize; }
    DWORD GetPackedSize() const { return m_packedSize; }
    double GetRatio() const { return m_ratio; }
    const CZipper& GetZipper() const { return m_zipper; }
    const CString& GetKeyCheckText() const { return m_keyCheck; }

    // The key string (the text's low bytes repeated to 256 characters) and its check text ("%010u"
    // of the CRC-32 of the text cut to 256 characters); false for an empty text.
    static bool BuildKey(const CString& keyText, CString& keyString, CString& keyCheck);
    // XOR passes over the whole 256-byte blocks of a buffer; each is its own inverse.
    static void UnscrambleByKey(BYTE* buffer, DWORD length, const CString& keyString);
    static void UnscrambleByIndex(BYTE* buffer, DWORD length);

private:
    int ReadPackedHeader(CFile& file, DWORD& unpackedSize, DWORD& packedSize, CString& keyCheck);
    int Unpack(const CString& sourcePath, const CString& targetPath);
    bool WriteTarget(const CString& targetPath, DWORD size);

    int m_errorCode = errNone;
    DWORD m_unpackedSize = 0;
    DWORD m_packedSize = 0;
    double m_ratio = 0.0;
    CZipper m_zipper;
    CByteBuffer2 m_packed;
    CByteBuffer2 m_unpacked;
    CString m_keyString;
    CString m_keyCheck;
    int m_keySet = 0;
};
