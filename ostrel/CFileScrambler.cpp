/*
 * Turns a password into a 128-byte XOR key, applies that key to buffers and checks an entered
 * password against a stored check value. CheckDocumentationPassword hands back the transformed
 * text, BuildScramblerKey makes the key from a password, and ScrambleBuffer uses it. The table in
 * use is shared by the whole process and is read only while a key is built, so changing it later
 * leaves existing keys as they are.
 */
#include "CFileScrambler.h"

#include "CZUMO_CString.h"
#include "foundation/CCrc32.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kDefaultScrambleTable[CFileScrambler::kKeyLength] = {
    0x5A, 0x17, 0xC3, 0x8E, 0x21, 0xF4, 0x6B, 0x90, 0x3D, 0xA8, 0x07, 0xE2, 0x4F, 0xB6, 0x19, 0x7C,
    0xD1, 0x2A, 0x85, 0x6E, 0xF9, 0x30, 0x9B, 0x44, 0xCF, 0x12, 0x7D, 0xA0, 0x5B, 0xE6, 0x09, 0xB4,
    0x63, 0xDE, 0x28, 0x95, 0x4A, 0xF1, 0x0C, 0x77, 0xBA, 0x2F, 0xC8, 0x53, 0x96, 0x1D, 0xE0, 0x6F,
    0x34, 0xAB, 0x58, 0x81, 0x1E, 0xD7, 0x62, 0x3B, 0xEC, 0x05, 0x9E, 0x47, 0xB0, 0x29, 0xF6, 0x73,
    0x8C, 0x15, 0xCA, 0x5F, 0xA2, 0x3E, 0xDB, 0x64, 0x0F, 0xB8, 0x4D, 0x92, 0x27, 0xEA, 0x71, 0x1C,
    0xC5, 0x6A, 0x33, 0x9C, 0x48, 0xFF, 0x02, 0x8D, 0x56, 0xE9, 0x14, 0xA7, 0x7A, 0x25, 0xD0, 0x4B,
    0xBE, 0x61, 0x0A, 0xF3, 0x3C, 0x87, 0x50, 0xCD, 0x18, 0xA5, 0x6C, 0xD3, 0x2E, 0x99, 0x42, 0xF7,
    0x0D, 0xB2, 0x5D, 0xE4, 0x31, 0x8A, 0x76, 0x1B, 0xC0, 0x4E, 0x97, 0x24, 0xFB, 0x68, 0x13, 0xAE,
};

BYTE g_scrambleTable[CFileScrambler::kKeyLength] = {};
bool g_tableSet = false;

const BYTE* ScrambleTable()
{
    return g_tableSet ? g_scrambleTable : kDefaultScrambleTable;
}

DWORD CrcOfText(const CString& text)
{
    static const CCrc32 crc;
    return crc.CalcStringCrc(text.GetLength(), text);
}

} // namespace

CFileScrambler::CFileScrambler()
{
    std::memset(m_key, 0, sizeof m_key);
}

void CFileScrambler::MakeCrcText(const CString& password, CString& text)
{
    const CString cut = password.Left(kMaxPasswordLength);
    // The zero padding gives exactly ten digits for every CRC: 1234 becomes "0000001234".
    text.Format("%010u", static_cast<unsigned>(CrcOfText(cut)));
}

void CFileScrambler::SetScrambleTable(const BYTE (&table)[kKeyLength])
{
    std::memcpy(g_scrambleTable, table, kKeyLength);
    g_tableSet = true;
}

void CFileScrambler::ResetScrambleTable()
{
    g_tableSet = false;
}

void BuildScramblerKey(CFileScrambler& scrambler, const CString& password, const CString& secondText)
{
    scrambler.m_password = password.Left(CFileScrambler::kMaxPasswordLength);
    CString second = secondText;
    if (second.IsEmpty())
        CFileScrambler::MakeCrcText(scrambler.m_password, second);
    // With "0000001234" the key text starts as "43210000000000001234", 20 characters, and doubles
    // to 40, 80 and 160; the first 128 are used.
    std::u16string keyText = second.toU16String();
    std::reverse(keyText.begin(), keyText.end());
    keyText += second.toU16String();
    // Doubling an empty text adds nothing, so without the first test the loop would never end.
    while (!keyText.empty() && keyText.size() < CFileScrambler::kKeyLength)
        keyText += keyText;
    const BYTE* table = ScrambleTable();
    for (int i = 0; i < CFileScrambler::kKeyLength; ++i) {
        const BYTE low = keyText.empty() ? 0 : static_cast<BYTE>(keyText[static_cast<std::size_t>(i)] & 0xFF);
        scrambler.m_key[i] = static_cast<BYTE>(table[i] ^ low);
    }
}

void ScrambleBuffer(BYTE* buffer, int length, const CFileScrambler& scrambler)
{
    const BYTE* key = scrambler.GetKey();
    // Each call starts again at key byte 0, so data handled in pieces must be cut at multiples of
    // 128 bytes.
    for (int i = 0; i < length; ++i)
        buffer[i] ^= key[i % CFileScrambler::kKeyLength];
}

CString TransformDocumentationPassword(const CString& entered)
{
    // One rolling XOR for every user of the transformation (CZUMO_CString's constants).
    CZUMO_CString text(entered);
    text.RollingXor();
    text.ToHexBytes();
    return text;
}

bool IsDocumentationProtected(const CString& pwValue)
{
    return pwValue.GetLength() > 5;
}

bool CheckDocumentationPassword(const CString& entered, const CString& pwValue, CString& accepted)
{
    if (entered.GetLength() <= 5)
        return false;
    const CString transformed = TransformDocumentationPassword(entered);
    const CString check = CString::Formatted("%010u", static_cast<unsigned>(CrcOfText(transformed)));
    if (check != pwValue)
        return false;
    // Written only on a match; after a refusal the caller's text is unchanged.
    accepted = transformed;
    return true;
}
