/*
 * Follows a documentation password from its entry to the bytes it scrambles. The entered text is
 * transformed into hexadecimal digits, whose CRC-32, written in decimal, is the PW value an entry
 * is checked against. The same digits, a second text and a table shared by all scramblers form the
 * key, and ScrambleBuffer XORs data with it. BuildScramblerKey must therefore run before a buffer
 * is scrambled.
 */
#include "ostrel/CFileScrambler.h"

#include "foundation/CCrc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Computes the PW value that belongs to an entered password. The CRC is padded with zeros to ten
// digits, and the largest 32-bit value, 4294967295, has ten as well, so the length is constant.
CString CheckValueOf(const CString& entered)
{
    const CString transformed = TransformDocumentationPassword(entered);
    return CString::Formatted("%010u", static_cast<unsigned>(CCrc32().CalcStringCrc(transformed.GetLength(), transformed)));
}

TEST(DocumentationPassword, IsAcceptedOnlyWhenItsCheckValueMatches)
{
    const CString pw = CheckValueOf("geheim123");
    ASSERT_EQ(pw.GetLength(), 10);
    EXPECT_TRUE(IsDocumentationProtected(pw));
    EXPECT_FALSE(IsDocumentationProtected("12345"));

    CString accepted;
    EXPECT_FALSE(CheckDocumentationPassword("geheim124", pw, accepted));
    // A refused password leaves nothing in the output, so callers cannot go on with a wrong one.
    EXPECT_TRUE(accepted.IsEmpty());
    ASSERT_TRUE(CheckDocumentationPassword("geheim123", pw, accepted));
    EXPECT_EQ(accepted, TransformDocumentationPassword("geheim123"));
    // Each character becomes two hexadecimal digits, so the nine of "geheim123" give 18.
    EXPECT_EQ(accepted.GetLength(), 18);

    // Five characters are refused even when their check value is the PW value.
    CString none;
    EXPECT_FALSE(CheckDocumentationPassword("abcde", CheckValueOf("abcde"), none));
    // Six characters are the shortest password accepted.
    EXPECT_TRUE(CheckDocumentationPassword("abcdef", CheckValueOf("abcdef"), none));
}

TEST(DocumentationPassword, TransformRollsTheXorValueAndWritesHexDigits)
{
    const CString transformed = TransformDocumentationPassword(CString('A', 40));
    ASSERT_EQ(transformed.GetLength(), 80);
    for (int i = 0; i < transformed.GetLength(); ++i)
        EXPECT_TRUE((transformed[i] >= '0' && transformed[i] <= '9') || (transformed[i] >= 'A' && transformed[i] <= 'F'));
    // The running value returns to its start, so the same character repeats its code periodically,
    // but neighbours differ.
    EXPECT_NE(transformed.Mid(0, 2), transformed.Mid(2, 2));
}

// The 16 common characters already give 32 hexadecimal digits, so the differing tails fall outside
// the part used for the key. The check values still differ, because they cover the whole
// transformed text.
TEST(FileScrambler, KeyUsesTheFirst32CharactersOnly)
{
    const CString a = TransformDocumentationPassword(CString("0123456789abcdef") + "tail-one-xxxxxxxxxxxxxxx");
    const CString b = TransformDocumentationPassword(CString("0123456789abcdef") + "tail-two-yyyyyyyyyyyyyyy");
    ASSERT_NE(CheckValueOf(CString("0123456789abcdef") + "tail-one-xxxxxxxxxxxxxxx"),
              CheckValueOf(CString("0123456789abcdef") + "tail-two-yyyyyyyyyyyyyyy"));
    CFileScrambler first;
    CFileScrambler second;
    BuildScramblerKey(first, a, CString());
    BuildScramblerKey(second, b, CString());
    EXPECT_EQ(first.GetPassword().GetLength(), 32);
    EXPECT_EQ(std::memcmp(first.GetKey(), second.GetKey(), CFileScrambler::kKeyLength), 0);

    CFileScrambler other;
    BuildScramblerKey(other, TransformDocumentationPassword("different1"), CString());
    EXPECT_NE(std::memcmp(first.GetKey(), other.GetKey(), CFileScrambler::kKeyLength), 0);
}

TEST(FileScrambler, KeyTextIsTheReversedSecondTextRepeated)
{
    CFileScrambler zero;
    // The length 1 is given for each piece because a plain literal would end at its NUL and add no
    // character.
    BuildScramblerKey(zero, "x", CString(u"\0", 1) + CString(u"\0", 1));
    CFileScrambler digits;
    BuildScramblerKey(digits, "x", "0123456789");
    // Key byte i = table byte i ^ key text i; the key text is "9876543210" "0123456789" repeated.
    const char* keyText = "98765432100123456789";
    // The pattern has a period of 20: key byte 0 uses '9', byte 10 uses '0', and byte 20 starts
    // again with '9'.
    for (int i = 0; i < CFileScrambler::kKeyLength; ++i)
        EXPECT_EQ(digits.GetKey()[i], static_cast<BYTE>(zero.GetKey()[i] ^ keyText[i % 20])) << i;
}

TEST(FileScrambler, ScramblingTwiceRestoresAndEveryCallStartsAtKeyByteZero)
{
    CFileScrambler scrambler;
    BuildScramblerKey(scrambler, TransformDocumentationPassword("geheim123"), CString());
    // 300 bytes run through the key of 128 bytes more than twice.
    std::vector<BYTE> data(300);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i * 7);
    std::vector<BYTE> copy = data;
    ScrambleBuffer(copy.data(), static_cast<int>(copy.size()), scrambler);
    EXPECT_NE(copy, data);
    EXPECT_EQ(copy[0], data[0] ^ scrambler.GetKey()[0]);
    // Position 130 is past the end of the key and uses byte 130 - 128 = 2.
    EXPECT_EQ(copy[130], data[130] ^ scrambler.GetKey()[2]);
    // XOR with the same bytes cancels itself, so one function serves both directions.
    ScrambleBuffer(copy.data(), static_cast<int>(copy.size()), scrambler);
    EXPECT_EQ(copy, data);

    // The slice begins at data byte 5 but is scrambled from key byte 0. An entry can therefore be
    // unscrambled without knowing where it lay in the container.
    std::vector<BYTE> shortEntry(data.begin() + 5, data.begin() + 10);
    ScrambleBuffer(shortEntry.data(), 5, scrambler);
    EXPECT_EQ(shortEntry[0], data[5] ^ scrambler.GetKey()[0]);
}

TEST(FileScrambler, TheScrambleTableIsASetting)
{
    CFileScrambler builtIn;
    BuildScramblerKey(builtIn, "x", "0123456789");
    BYTE table[CFileScrambler::kKeyLength] = {};
    // The table belongs to the class and not to one scrambler, so this changes every key built
    // until the reset.
    CFileScrambler::SetScrambleTable(table);
    CFileScrambler zeroTable;
    BuildScramblerKey(zeroTable, "x", "0123456789");
    // The reset comes before the checks so that a failing one cannot leave the changed table to
    // later tests. The key built in between keeps its bytes.
    CFileScrambler::ResetScrambleTable();
    EXPECT_EQ(zeroTable.GetKey()[0], '9');
    EXPECT_EQ(zeroTable.GetKey()[10], '0');
    EXPECT_NE(std::memcmp(builtIn.GetKey(), zeroTable.GetKey(), CFileScrambler::kKeyLength), 0);
}

} // namespace
