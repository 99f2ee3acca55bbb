// The Windows-1252 codec for "ANSI code page" text (docs/ARCHITECTURE.md, "8-bit text").
//
// Offers one shared table: bytes 0x80-0x9F as code page 1252 defines them (the five undefined
// bytes 0x81, 0x8D, 0x8F, 0x90, 0x9D map to the code point of the same value, as latin1 does),
// every other byte to the code point of the same value. Encoding maps back; a character without a
// 1252 byte becomes "?" (what the Windows conversion does with its default character).
// Use this only for "ANSI code page" text whose bytes no format fixes (a text file without a
// byte-order mark, RTF \'hh, an 8-bit profile file). The exact one-byte-per-character mapping is
// CString::FromLatin1 / CString::ToLatin1.
#pragma once

#include "CString.h"

#include <QByteArray>

namespace zumo::cp1252 {

WCHAR ToUnicode(BYTE b);
// False (and `out` = '?') when the character has no byte in code page 1252.
bool FromUnicode(WCHAR c, BYTE& out);

CString Decode(const char* bytes, int length);
inline CString Decode(const QByteArray& bytes)
{
    return Decode(bytes.constData(), static_cast<int>(bytes.size()));
}
QByteArray Encode(const CString& text);

} // namespace zumo::cp1252
