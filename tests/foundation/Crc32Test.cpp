#include "foundation/CCrc32.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Bit-at-a-time CRC-32 (the form zlib documents), as an independent reference for the table.
DWORD ReferenceCrc(const QByteArray& bytes)
{
    DWORD crc = 0xFFFFFFFFu;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

TEST(CCrc32, StandardCheckValues)
{
    const CCrc32 crc;
    struct Case {
        const char* text;
        DWORD expected;
    } cases[] = {
        {"123456789", 0xCBF43926u},
        {"", 0u},
        {"a", 0xE8B7BE43u},
        {"The quick brown fox jumps over the lazy dog", 0x414FA339u},
    };
    for (const Case& c : cases) {
        const CString text = c.text;
        EXPECT_EQ(crc.CalcStringCrc(text.GetLength(), text), c.expected) << c.text;
    }
    EXPECT_EQ(crc.CalcStringCrc(0, "abc"), 0u);
    EXPECT_EQ(crc.CalcStringCrc(3, "123456789"), crc.CalcStringCrc(3, "123"));
}

TEST(CCrc32, MatchesTheStandardCrcOfTheLowBytes)
{
    const CCrc32 crc;
    const CString texts[] = {CString(u"Stra\u00dfe \u00e4\u00f6\u00fc"), CString(u"\u0141\u0041\u20ac\u00ff"),
                             CString(u'\0', 5) + "x", CString(u'\u00ff', 1000)};
    for (const CString& text : texts)
        EXPECT_EQ(crc.CalcStringCrc(text.GetLength(), text), ReferenceCrc(text.ToLatin1()));
    // Only the low byte of a code unit counts.
    EXPECT_EQ(crc.CalcStringCrc(1, u"\u0141"), crc.CalcStringCrc(1, "A"));
}

} // namespace
