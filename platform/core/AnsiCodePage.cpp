/*
 * Converts 8-bit text to UTF-16 and back, one byte for one code unit. Both directions share one
 * table for bytes 0x80 to 0x9F and pass the other values through unchanged, so any byte survives
 * decoding and encoding.
 */
#include "platform/core/AnsiCodePage.h"

namespace zumo::cp1252 {

namespace {

// Bytes 0x80..0x9F of code page 1252; the undefined ones keep their own value.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

WCHAR ToUnicode(BYTE b)
{
    if (b >= 0x80 && b <= 0x9F)
        return kHigh[b - 0x80];
    return b;
}

bool FromUnicode(WCHAR c, BYTE& out)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        out = static_cast<BYTE>(c);
        return true;
    }
    // Code points 0x80 to 0x9F are searched here too: U+0081 is in the table and keeps its value,
    // while U+0080 is not and becomes "?". U+20AC is found at index 0 and gives 0x80.
    for (int i = 0; i < 32; ++i) {
        if (kHigh[i] == c) {
            out = static_cast<BYTE>(0x80 + i);
            return true;
        }
    }
    out = '?';
    return false;
}

CString Decode(const char* bytes, int length)
{
    if (!bytes || length <= 0)
        return CString();
    QString text;
    text.resize(length);
    QChar* p = text.data();
    for (int i = 0; i < length; ++i)
        p[i] = QChar(ToUnicode(static_cast<BYTE>(bytes[i])));
    return CString(std::move(text));
}

QByteArray Encode(const CString& text)
{
    const QString& s = text.toQString();
    QByteArray out;
    out.resize(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        BYTE b = 0;
        FromUnicode(s.at(i).unicode(), b);
        out[i] = static_cast<char>(b);
    }
    return out;
}

} // namespace zumo::cp1252
