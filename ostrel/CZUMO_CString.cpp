/*
 * Adds in-place conversions to the string class: replacing, decoding from bytes, a reversible XOR
 * and hex output. Each one overwrites the text it works on.
 */
#include "CZUMO_CString.h"

#include "platform/core/AnsiCodePage.h"

#include <new>

bool CZUMO_CString::ReplaceAll(const CString& find, const CString& replacement)
{
    if (IsEmpty() || find.IsEmpty())
        return false;
    return Replace(find, replacement) > 0;
}

int CZUMO_CString::FromBytes(const unsigned char* bytes, int count)
{
    Empty();
    if (!bytes || count <= 0)
        return 0;
    try {
        // A first byte of 0xFE or 0xFF selects little-endian UTF-16, a lower one code page 1252.
        // FF FE 41 00 gives the mark U+FEFF and "A", so 2 is returned. A zero unit ends the text,
        // and an odd last byte is ignored.
        if (bytes[0] < 0xFE) {
            *this = zumo::cp1252::Decode(reinterpret_cast<const char*>(bytes), count);
        } else {
            std::u16string text;
            for (int i = 0; i + 1 < count; i += 2) {
                const char16_t ch = static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
                if (ch == 0)
                    break;
                text.push_back(ch);
            }
            // Built from the code units as they are: the UTF-16 decoder would drop a byte-order mark.
            *this = CString(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
        }
    } catch (const std::bad_alloc&) {
        Empty();
    }
    return GetLength();
}

// The value depends only on the position, so a second call restores the text.
void CZUMO_CString::RollingXor()
{
    int value = ROLLING_START;
    for (int i = 0; i < GetLength(); ++i) {
        SetAt(i, static_cast<WCHAR>(GetAt(i) ^ value));
        if (++value > ROLLING_END)
            value = ROLLING_START;
    }
}

void CZUMO_CString::ToHexBytes()
{
    CString hex;
    hex.Preallocate(GetLength() * 2);
    for (int i = 0; i < GetLength(); ++i)
        hex.AppendFormat("%02X", static_cast<unsigned>(GetAt(i) & 0xFF));
    CString::operator=(hex);
}
