#include "foundation/CZUMO_LogFont.h"
#include "foundation/Record.h"
#include "foundation/RecordWriter.h"

#include <gtest/gtest.h>

namespace {

void ExpectDefaultFont(const CZUMO_LogFont& font)
{
    EXPECT_EQ(font.GetFaceName(), CString("ARIAL"));
    EXPECT_EQ(font.m_lf.lfHeight, -13);
    EXPECT_EQ(font.m_lf.lfWeight, 400);
    EXPECT_EQ(font.m_lf.lfItalic, 0);
    EXPECT_EQ(font.m_lf.lfCharSet, 1);
}

TEST(CZUMO_LogFont, WritesTheFontEntryInFieldOrder)
{
    CZUMO_LogFont font;
    font.SetDefaults();
    font.m_lf.lfHeight = -11;
    CString record;
    font.WriteRecord(record);
    EXPECT_EQ(record, CString("FONT=(ARIAL,-11,0,0,0,400,0,0,0,1,0,0,0,0)¶"));

    font.SetFaceName("Courier New");
    font.m_lf.lfItalic = 255;
    font.m_lf.lfPitchAndFamily = 49;
    record = "TEXT=a¶";
    font.WriteRecord(record);
    EXPECT_EQ(record, CString("TEXT=a¶FONT=(Courier New,-11,0,0,0,400,255,0,0,1,0,0,0,49)¶"));
}

// Numbers of every size and the longest face name; written among a writer's entries the entry is the same.
TEST(CZUMO_LogFont, WritesExtremeNumbersAndTheLongestFaceWhole)
{
    CZUMO_LogFont font;
    font.SetDefaults();
    font.SetFaceName(CString(QString(LF_FACESIZE + 5, u'\u00C4')));
    font.m_lf.lfHeight = -2147483647 - 1;
    font.m_lf.lfWidth = 2147483647;
    font.m_lf.lfEscapement = 1000;
    font.m_lf.lfOrientation = -999;
    font.m_lf.lfWeight = 999;
    font.m_lf.lfItalic = 255;
    font.m_lf.lfQuality = 100;
    const CString expected = CString("FONT=(") + CString(QString(LF_FACESIZE - 1, u'\u00C4')) +
                             ",-2147483648,2147483647,1000,-999,999,255,0,0,1,0,0,100,0)¶";
    CString record;
    font.WriteRecord(record);
    EXPECT_EQ(record, expected);

    CString entries("A=1¶");
    {
        RecordWriter writer(entries);
        writer.Bool(u"B", true);
        font.WriteRecord(writer);
        writer.Int(u"C", 7);
    }
    EXPECT_EQ(entries, CString("A=1¶B=1¶") + expected + "C=7¶");
}

// The face name ends at its first zero unit wherever that stands, units behind it aside; without one
// the whole array is the name.
TEST(CZUMO_LogFont, TheFaceNameEndsAtItsFirstZero)
{
    for (int length = 0; length <= LF_FACESIZE; ++length) {
        CZUMO_LogFont font;
        for (int i = 0; i < LF_FACESIZE; ++i)
            font.m_lf.lfFaceName[i] = i == length ? u'\0' : static_cast<WCHAR>(u'A' + i);
        if (length + 3 < LF_FACESIZE)
            font.m_lf.lfFaceName[length + 3] = u'\0';
        const CString face(font.m_lf.lfFaceName, length);
        EXPECT_EQ(font.GetFaceName(), face);
        CString record;
        font.WriteRecord(record);
        EXPECT_EQ(record.Left(6 + length + 1), CString("FONT=(") + face + ",") << length;
    }
}

// The entry's numbers as "%d" formats them, made apart from the writer.
CString ReferenceEntry(const CZUMO_LogFont& font)
{
    const LOGFONTW& lf = font.m_lf;
    CString entry;
    entry.Format("FONT=(%s,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d)", font.GetFaceName(), int(lf.lfHeight),
                 int(lf.lfWidth), int(lf.lfEscapement), int(lf.lfOrientation), int(lf.lfWeight), lf.lfItalic,
                 lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet, lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality,
                 lf.lfPitchAndFamily);
    return entry + CString(u"\u00B6");
}

// Fonts written one after another, alike and changed in a single field, the face or a unit behind
// the face's zero by turns, each written as its own numbers give it (a font's entry does not depend
// on the one before).
TEST(CZUMO_LogFont, EachFontOfARunIsWrittenByItsOwnNumbers)
{
    CZUMO_LogFont font;
    font.SetDefaults();
    unsigned seed = 7;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int round = 0; round < 400; ++round) {
        const unsigned pick = next() >> 8;
        switch (pick % 7) {
        case 0: // the same font again
            break;
        case 6: // a unit behind the face name's zero, which no entry shows
            font.m_lf.lfFaceName[LF_FACESIZE - 1 - static_cast<int>(next() % 4)] =
                static_cast<WCHAR>(u'a' + next() % 3);
            break;
        case 1:
            font.m_lf.lfHeight = static_cast<LONG>(next()) >> (next() % 31);
            break;
        case 2:
            font.m_lf.lfWeight = static_cast<LONG>(next() % 2000) - 1000;
            break;
        case 3:
            font.m_lf.lfPitchAndFamily = static_cast<BYTE>(next());
            break;
        case 4:
            font.m_lf.lfItalic = static_cast<BYTE>(next() % 2 ? 255 : 0);
            break;
        default:
            font.SetFaceName(next() % 2 ? CString("Courier New") : CString("A"));
            break;
        }
        CString record;
        font.WriteRecord(record);
        ASSERT_EQ(record, ReferenceEntry(font)) << round;
    }
}

TEST(CZUMO_LogFont, ReadRecordRoundTripsEveryField)
{
    CZUMO_LogFont font;
    font.SetFaceName("Liberation Serif");
    font.m_lf = {-16, 3, 900, 450, 700, 1, 1, 1, 238, 3, 2, 5, 34, {}};
    font.SetFaceName("Liberation Serif");
    CString record = "TEXT=x¶";
    font.WriteRecord(record);

    CZUMO_LogFont back;
    back.ReadRecord(record);
    CString written;
    back.WriteRecord(written);
    EXPECT_EQ(written, CString("FONT=(Liberation Serif,-16,3,900,450,700,1,1,1,238,3,2,5,34)¶"));
}

TEST(CZUMO_LogFont, ShortOrMalformedValuesKeepTheDefaults)
{
    const char* values[] = {
        "(A,0,0,0,0,0,0,0,0,0,0,0,0,0)",           // 29 characters: not more than 29
        "ARIAL,-16,0,0,0,700,1,0,0,1,0,0,0,0,0,0", // no "("
        "(ARIAL,-16,0,0,0,700,1,0,0,1,0,0,0,0",    // no ")"
        "(A,1)......................................",
    };
    for (const char* value : values) {
        CString record;
        AddRecordString(record, "FONT", value);
        CZUMO_LogFont font;
        font.m_lf.lfHeight = 77;
        font.ReadRecord(record);
        ExpectDefaultFont(font);
    }
    CZUMO_LogFont missing;
    missing.ReadRecord("TEXT=1¶");
    ExpectDefaultFont(missing);
}

TEST(CZUMO_LogFont, ReadRecordTakesPresentNumbersAndCutsLongFaceNames)
{
    CZUMO_LogFont font;
    font.ReadRecord("FONT=(ARIAL,-16,0,0,0,700,1,0,0,1,0,0,0,0)¶");
    EXPECT_EQ(font.m_lf.lfHeight, -16);
    EXPECT_EQ(font.m_lf.lfWeight, 700);
    EXPECT_EQ(font.m_lf.lfItalic, 1);

    // Byte fields keep their low 8 bits; the face is cut to 31 characters.
    const CString longFace(u'F', 40);
    font.ReadRecord("FONT=(" + longFace + ",-20,0,0,0,400,257,0,0,1)¶");
    EXPECT_EQ(font.GetFaceName(), CString(u'F', 31));
    EXPECT_EQ(font.m_lf.lfFaceName[31], u'\0');
    EXPECT_EQ(font.m_lf.lfHeight, -20);
    EXPECT_EQ(font.m_lf.lfItalic, 1);
    EXPECT_EQ(font.m_lf.lfPitchAndFamily, 0); // missing number keeps its default
}

} // namespace
