/*
 * Checks the block decoder against the packer's encoder, and the adaptive frequency model on which
 * the coding rests. Sizes and checksums of known streams pin the format, round trips prove that
 * encoder and decoder agree, and damaged or shortened streams must give the right error. The model
 * tests check the counts directly. Many sizes are chosen around the rescaling of the model, where
 * both sides must change their counts at the same symbol.
 */
#include "velmora/deploy/CZipper.h"

#include "buildtools/zumopack/CPacker.h"
#include "foundation/CCrc32.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// Takes two digits at a time, so "40ffffbf" gives four bytes; a single digit left at the end is
// ignored.
Bytes FromHex(const std::string& hex)
{
    Bytes out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<BYTE>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

// Fixed data, for example (9 * 7 + 1) & 0xFF = 64 for i = 3. The size and checksum expected for
// 5000 bytes depend on this formula, so a change here needs new values there.
Bytes Pattern(int size)
{
    Bytes out;
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<BYTE>((i * i * 7 + i / 3) & 0xFF));
    return out;
}

// The standard fixes the output of mt19937, so a seed gives the same bytes on each run and a
// failure can be repeated.
Bytes RandomBytes(int size, unsigned seed)
{
    std::mt19937 random(seed);
    Bytes out(static_cast<std::size_t>(size));
    for (BYTE& b : out)
        b = static_cast<BYTE>(random());
    return out;
}

Bytes OwnProgram()
{
    QFile self(QCoreApplication::applicationFilePath());
    // An EXPECT, because ASSERT can only be used in functions that return void.
    EXPECT_TRUE(self.open(QIODevice::ReadOnly));
    const QByteArray bytes = self.read(300000);
    return Bytes(bytes.begin(), bytes.end());
}

Bytes Text(int size)
{
    const std::string line = "The menu player shows the start page, its buttons and their links.\r\n";
    Bytes out;
    while (static_cast<int>(out.size()) < size)
        out.insert(out.end(), line.begin(), line.end());
    out.resize(static_cast<std::size_t>(size));
    return out;
}

DWORD CrcOf(const Bytes& bytes)
{
    const CCrc32 crc;
    // Latin-1 turns each byte into one character, and the size is passed along so that a zero byte
    // does not end the text.
    const CString text =
        CString::FromLatin1(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    return crc.CalcStringCrc(text.GetLength(), text);
}

// Decodes and checks that exactly the whole stream was needed: one byte less runs out of input.
void ExpectRoundTrip(const Bytes& input, const char* what)
{
    SCOPED_TRACE(what);
    const Bytes packed = CPacker::EncodeBlock(input.data(), static_cast<DWORD>(input.size()));
    // One byte longer than the input: the last 0xAA is a guard that must survive, or the decoder
    // wrote past the size it was given.
    Bytes output(input.size() + 1, 0xAA);
    CZipper zipper;
    ASSERT_EQ(zipper.DecodeBlock(packed.data(), static_cast<DWORD>(packed.size()), output.data(),
                                 static_cast<DWORD>(input.size())),
              CZipper::errNone);
    EXPECT_TRUE(zipper.GetErrorText().IsEmpty());
    EXPECT_TRUE(std::equal(input.begin(), input.end(), output.begin()));
    EXPECT_EQ(output.back(), 0xAA);
    if (!input.empty()) {
        // Shows that the encoder adds no spare byte at the end of the stream.
        EXPECT_EQ(zipper.DecodeBlock(packed.data(), static_cast<DWORD>(packed.size() - 1), output.data(),
                                     static_cast<DWORD>(input.size())),
                  CZipper::errInputExhausted);
    }
}

TEST(CZipperStream, MatchesTheFormatsReferenceBytes)
{
    // Streams computed independently from the coder's definition (same model, bounds and flush).
    struct Case {
        const char* what;
        Bytes input;
        DWORD size;
        DWORD crc;
    };
    const std::string abracadabra = "ABRACADABRA";
    // The short streams are written out and reduced to a checksum, so that all cases can be
    // compared by size and checksum alone.
    const Case cases[] = {
        {"empty", {}, 4, CrcOf(FromHex("00000000"))},
        {"one byte", {'A'}, 4, CrcOf(FromHex("40ffffbf"))},
        {"ABRACADABRA", Bytes(abracadabra.begin(), abracadabra.end()), 11, CrcOf(FromHex("4157841641f8bbc87c420d"))},
        {"3000 zeros, past the first rescaling", Bytes(3000, 0), 15, CrcOf(Bytes(15, 0))},
        {"5000 bytes of a pattern", Pattern(5000), 5168, 200846057u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes packed = CPacker::EncodeBlock(c.input.data(), static_cast<DWORD>(c.input.size()));
        EXPECT_EQ(packed.size(), c.size);
        EXPECT_EQ(CrcOf(packed), c.crc);
    }
}

TEST(CZipperStream, RoundTripsAcrossRescalingsAndKindsOfData)
{
    // The text sizes follow from the model: it starts at a total of 256 and each byte adds 32.
    // After 2040 bytes the total is 256 + 65280 = 65536, which is just the limit, and byte 2041
    // goes past it.
    ExpectRoundTrip({}, "nothing");
    ExpectRoundTrip({0x41}, "one byte");
    ExpectRoundTrip(Text(2040), "text, 2040 bytes: no rescaling yet");
    ExpectRoundTrip(Text(2041), "text, rescaled on the last byte");
    ExpectRoundTrip(Text(2042), "text, one byte after the rescaling");
    ExpectRoundTrip(Text(100000), "text, many rescalings");
    ExpectRoundTrip(OwnProgram(), "executable data");
    ExpectRoundTrip(Bytes(200000, 0), "a long run of zeros");
    ExpectRoundTrip(Bytes(70000, 0xFF), "a long run of the highest symbol");
    ExpectRoundTrip(RandomBytes(50000, 7), "random data");
}

TEST(CZipperStream, ReportsEachErrorWithItsTextAndStoresNothingForTheFailingByte)
{
    // The same object serves all the calls below, so each call must start afresh whatever the one
    // before left behind.
    CZipper zipper;
    Bytes output(8, 0xAA);

    // A code at the very top lies outside the initial total of 256.
    const Bytes outside = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(zipper.DecodeBlock(outside.data(), 6, output.data(), 8), CZipper::errSymbolOutsideRange);
    EXPECT_EQ(zipper.GetErrorCode(), 1);
    EXPECT_EQ(zipper.GetErrorText(), CString("Decode error: Symbol outside range"));
    EXPECT_EQ(output[0], 0xAA);

    // Two bytes of a stream that needs four before the first symbol.
    const Bytes shortStream = {0x41, 0x57};
    EXPECT_EQ(zipper.DecodeBlock(shortStream.data(), 2, output.data(), 8), CZipper::errInputExhausted);
    EXPECT_EQ(zipper.GetErrorText(), CString("Decode error: Could not input compressed data"));
    EXPECT_EQ(output[0], 0xAA);

    // Running out in the middle keeps the bytes decoded before the failing one.
    const std::string word = "ABRACADABRA";
    const Bytes packed = CPacker::EncodeBlock(reinterpret_cast<const BYTE*>(word.data()), 11);
    Bytes partial(11, 0xAA);
    // Five of the eleven packed bytes are enough for the first letter but not for the last, whose
    // place keeps its filling.
    EXPECT_EQ(zipper.DecodeBlock(packed.data(), 5, partial.data(), 11), CZipper::errInputExhausted);
    EXPECT_EQ(partial[0], 'A');
    EXPECT_EQ(partial[10], 0xAA);

    // A later success clears the error.
    EXPECT_EQ(zipper.DecodeBlock(packed.data(), 11, partial.data(), 11), CZipper::errNone);
    EXPECT_EQ(zipper.GetErrorCode(), 0);
    EXPECT_TRUE(zipper.GetErrorText().IsEmpty());
}

TEST(FrequencyModel, RescalesWhenTheTotalPassesTheLimitHalvingRoundedUp)
{
    FrequencyModel model;
    InitFrequencyModel(model);
    for (int i = 0; i < 2040; ++i)
        UpdateFrequencyModel(model, 7);
    // A total equal to the limit does not rescale yet.
    EXPECT_EQ(model.total, 65536u);
    EXPECT_EQ(model.counts[7], 1u + 32u * 2040u);

    UpdateFrequencyModel(model, 7); // symbol 2041: 256 + 32 * 2041 = 65568
    // The count was 1 + 32 * 2041 = 65313, and half of it rounded up is 32657. Rounding up also
    // keeps a count of 1 at 1; at 0 a symbol would have no range left and could no longer be
    // coded.
    EXPECT_EQ(model.counts[7], 32657u);
    EXPECT_EQ(model.counts[0], 1u);
    EXPECT_EQ(model.counts[255], 1u);
    // The total must be the sum of the halved counts, not half the old total, which would be
    // 32784.
    EXPECT_EQ(model.total, 32657u + 255u);
    // The start of symbol 8 is the sum of the counts before it: seven of 1 for symbols 0 to 6, and
    // that of symbol 7.
    EXPECT_EQ(CumulativeStart(model, 8), 7u + 32657u);
}

TEST(FrequencyModel, FindsTheSymbolTheDefinitionGivesForEveryValue)
{
    std::mt19937 random(11);
    FrequencyModel model;
    // Set up once only, so the counts go on growing and rescaling from round to round.
    InitFrequencyModel(model);
    for (int round = 0; round < 40; ++round) {
        // Skewed updates, several rescalings among them.
        for (int i = 0; i < 997; ++i)
            UpdateFrequencyModel(model, static_cast<int>(random() % 256) & static_cast<int>(random() % 256));
        // Adds up the counts in the plainest way. A symbol owns the values from this sum up to,
        // but not including, the sum plus its count, and each of those values is looked up.
        DWORD below = 0;
        for (int symbol = 0; symbol < 256; ++symbol) {
            for (DWORD value = below; value < below + model.counts[symbol]; ++value) {
                DWORD start = 0;
                ASSERT_EQ(FindSymbol(model, value, start), symbol) << "value " << value;
                ASSERT_EQ(start, below);
            }
            ASSERT_EQ(CumulativeStart(model, symbol), below);
            below += model.counts[symbol];
        }
        ASSERT_EQ(below, model.total);
    }
}

} // namespace
