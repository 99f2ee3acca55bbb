#include "foundation/CCrc32.h"

#include <QByteArray>
#include <QRandomGenerator>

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

TEST(CCrc32, PiecesFedOneAfterAnotherGiveTheCrcOfTheWhole)
{
    const CCrc32 crc;
    QRandomGenerator random(1106);
    // Short texts and long ones, which take 16 units a step.
    for (int length = 0; length <= 200; length += length < 40 ? 1 : 13) {
        CString text;
        QByteArray low;
        for (int i = 0; i < length; ++i) {
            // Mostly ASCII, some units above U+00FF whose high byte must not count.
            const char16_t unit =
                random.bounded(4) == 0 ? char16_t(random.bounded(0x10000)) : char16_t(random.bounded(0x20, 0x7F));
            text += CString(unit, 1);
            low += static_cast<char>(unit & 0xFF);
        }
        const DWORD whole = crc.CalcStringCrc(length, text);
        ASSERT_EQ(whole, ReferenceCrc(low)) << length;
        const char16_t* units = text.GetString();
        for (int cut = 0; cut <= length; ++cut) {
            const int second = (length - cut) / 2;
            DWORD reg = CCrc32::kStart;
            reg = crc.Update(reg, units, cut);
            reg = crc.Update(reg, units + cut, second);
            reg = crc.Update(reg, units + cut + second, length - cut - second);
            EXPECT_EQ(CCrc32::Finish(reg), whole) << length << " cut at " << cut;
        }
    }
}

// Long texts are folded 64 units a step in four chains, then 16 a step, then a unit at a time:
// lengths around those steps, whole and in pieces cut anywhere.
TEST(CCrc32, LongTextsGiveTheStandardCrc)
{
    const CCrc32 crc;
    QRandomGenerator random(2011);
    for (const int length : {127, 128, 129, 143, 191, 1000, 4099}) {
        CString text;
        QByteArray low;
        for (int i = 0; i < length; ++i) {
            const auto unit = char16_t(random.bounded(0x10000));
            text += CString(unit, 1);
            low += static_cast<char>(unit & 0xFF);
        }
        ASSERT_EQ(crc.CalcStringCrc(length, text), ReferenceCrc(low)) << length;
        for (int cut = 1; cut < length; cut += 61) {
            const DWORD reg = crc.Update(CCrc32::kStart, text.GetString(), cut);
            EXPECT_EQ(CCrc32::Finish(crc.Update(reg, text.GetString() + cut, length - cut)), ReferenceCrc(low))
                << length << " cut at " << cut;
        }
    }
}

} // namespace
