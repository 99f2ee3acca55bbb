/*
 * Writes files into a temporary folder and checks both the exact bytes on disk and the text the
 * readers return. Plain, UTF-16 and UTF-8 writers turn line feeds into CR LF, and the readers join
 * lines with CR LF again. Scrambled files add a marker and an XOR with a rolling value taken from
 * a key that all callers share. Fault rules make chosen file operations fail to show that an
 * existing file survives; they stay in force until cleared.
 */
#include "foundation/TextFiles.h"

#include "platform/core/FaultInjector.h"

#include "support/SaveFaultWalk.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using zumo::FaultInjector;
using zumo::FaultOp;

namespace {

using TextFilesTest = zumo::test::TempFolderFixture;

// The lines are joined with CR LF after each, then the last CR LF goes if the text is two longer
// than the file. "abc" has 3 bytes and gives 5 units, so it is trimmed. "a\nb" has 3 bytes and
// gives 6, so it keeps its ending. A lone carriage return does not end a line.
TEST_F(TextFilesTest, ReadTextFileJoinsLinesWithCrLf)
{
    struct Case {
        QByteArray bytes;
        const char16_t* text;
        // An empty file gives false, as a missing one does, although it can be opened.
        bool result;
    } cases[] = {
        {"abc", u"abc", true},
        {"abc\r\n", u"abc\r\n", true},
        {"a\nb", u"a\r\nb\r\n", true}, // only a text exactly two longer than the file loses its last CR LF
        {"a\r\n\r\nb", u"a\r\n\r\nb", true},
        {"x\ry", u"x\ry", true},
        {"\xe4\x80\xff", u"\u00e4\u0080\u00ff", true}, // one byte per character, no code page
        {"", u"", false},
    };
    for (const Case& c : cases) {
        Write("t.txt", c.bytes);
        CString text = "old";
        EXPECT_EQ(ReadTextFile(P("t.txt"), text), c.result) << c.bytes.toStdString();
        EXPECT_EQ(text, CString(c.text)) << c.bytes.toStdString();
    }
    CString text;
    Write("q.txt", "quoted"); // surrounding quotes of the path are removed
    EXPECT_TRUE(ReadTextFile("\"" + P("q.txt") + "\"", text));
    EXPECT_EQ(text, CString("quoted"));
    EXPECT_FALSE(ReadTextFile(P("missing.txt"), text));
}

TEST_F(TextFilesTest, WritersUseTheirEncodingAndTextMode)
{
    // Each line feed gets a carriage return, even where one stands already, so "\r\n" is stored as
    // "\r\r\n". That makes 8 units of two bytes plus the 2-byte mark, 18 in all. The length is
    // passed because the literal contains zeros.
    ASSERT_TRUE(WriteUnicodeTextFile(P("u16.txt"), u"a\r\nb\u20ac\n"));
    EXPECT_EQ(Read("u16.txt"), QByteArray("\xff\xfe"
                                          "a\0\r\0\r\0\n\0b\0\xac\x20\r\0\n\0",
                                          18));

    ASSERT_TRUE(WriteUtf8TextFile(P("u8.txt"), u"\u00e4\n"));
    EXPECT_EQ(Read("u8.txt"), QByteArray("\xef\xbb\xbf\xc3\xa4\r\n"));

    // This writer first reduces CR LF to LF in the caller's own string, so the line ends are not
    // doubled on disk. It therefore needs a variable that may change.
    CString text = u"a\r\nb\n\u00ff";
    ASSERT_TRUE(WriteTextFile(P("8bit.txt"), text));
    EXPECT_EQ(text, CString(u"a\nb\n\u00ff")); // the caller's text loses its CR LF
    EXPECT_EQ(Read("8bit.txt"), QByteArray("a\r\nb\r\n\xff"));

    // U+0141 does not fit into one byte. The call must fail before the file from the previous step
    // is touched.
    CString wide = u"ok\u0141";
    EXPECT_FALSE(WriteTextFile(P("8bit.txt"), wide));
    EXPECT_EQ(Read("8bit.txt"), QByteArray("a\r\nb\r\n\xff"));
}

// Every line read gets a CR LF, the last one included, but a file with nothing after its mark
// gives an empty text. Without a mark the bytes are read as code page 1252, so 0x80 becomes the
// euro sign, where ReadTextFile gives U+0080.
TEST_F(TextFilesTest, ReadUnicodeTextFileDetectsTheByteOrderMark)
{
    struct Case {
        QByteArray bytes;
        const char16_t* text;
    } cases[] = {
        {QByteArray("\xff\xfe"
                    "a\0\r\0\n\0\xac\x20",
                    10),
         u"a\r\n\u20ac\r\n"},
        {QByteArray("\xff\xfe"
                    "a\0b",
                    5),
         u"a\r\n"}, // an odd trailing byte is dropped
        {QByteArray("\xef\xbb\xbf\xc3\xa4\nx"), u"\u00e4\r\nx\r\n"},
        {QByteArray("[AutoRun]\r\nopen=Start.exe\r\n\x80"),
         u"[AutoRun]\r\nopen=Start.exe\r\n\u20ac\r\n"}, // code page 1252
        {QByteArray("\xff\xfe", 2), u""},
    };
    for (const Case& c : cases) {
        Write("r.txt", c.bytes);
        CString text = "old";
        // The return value is the length of the text in units, not the number of bytes read.
        EXPECT_EQ(ReadUnicodeTextFile(P("r.txt"), text), CString(c.text).GetLength());
        EXPECT_EQ(text, CString(c.text));
    }
    CString text = "old";
    // Zero stands for a missing file as well as for an empty text, so the result alone does not
    // tell them apart.
    EXPECT_EQ(ReadUnicodeTextFile(P("missing.txt"), text), 0);
    EXPECT_EQ(text, CString());
}

TEST_F(TextFilesTest, UnicodeRoundTripThroughWriterAndReader)
{
    const CString original = u"Zeile 1\nZeile \u00e4\u00f6\u00fc \u4e2d\n";
    ASSERT_TRUE(WriteUnicodeTextFile(P("rt.txt"), original));
    CString back;
    ReadUnicodeTextFile(P("rt.txt"), back);
    // Single line feeds come back as CR LF, so the round trip keeps the lines but not the exact
    // text. The final line feed ends the last line and does not start another.
    EXPECT_EQ(back, CString(u"Zeile 1\r\nZeile \u00e4\u00f6\u00fc \u4e2d\r\n"));
    ASSERT_TRUE(WriteUtf8TextFile(P("rt8.txt"), original));
    ReadUnicodeTextFile(P("rt8.txt"), back);
    EXPECT_EQ(back, CString(u"Zeile 1\r\nZeile \u00e4\u00f6\u00fc \u4e2d\r\n"));
}

TEST_F(TextFilesTest, FailedWritesLeaveTheOldFileWhole)
{
    Write("keep.txt", "old bytes");
    // One rule has to fail all three writers below, since it is not set again between them.
    FaultInjector::Fail(FaultOp::Write, P("keep.txt"));
    CString text = "new";
    EXPECT_FALSE(WriteTextFile(P("keep.txt"), text));
    EXPECT_FALSE(WriteUnicodeTextFile(P("keep.txt"), "new"));
    EXPECT_FALSE(WriteUtf8TextFile(P("keep.txt"), "new"));
    FaultInjector::Clear();
    // This rule names the folder instead of a file, and creating a new file inside it must fail.
    // The earlier rule is cleared first, so only the failed opening is tested here.
    FaultInjector::Fail(FaultOp::OpenWrite, CString(m_root));
    EXPECT_FALSE(WriteUnicodeTextFile(P("fresh.txt"), "new"));
    FaultInjector::Clear();
    EXPECT_EQ(Read("keep.txt"), QByteArray("old bytes"));
    // Neither the new file nor a temporary one may be left behind.
    EXPECT_EQ(Entries(), QStringList{"keep.txt"});
}

TEST(ScrambledText, TheStepIsItsOwnInverseAndKeepsControlCharacters)
{
    CString all;
    // Every one-byte character except zero, so the checks below cover the whole range.
    for (int ch = 1; ch < 256; ++ch)
        all += static_cast<WCHAR>(ch);
    CString scrambled = all;
    ScrambleTextChars(scrambled);
    EXPECT_NE(scrambled, all);
    // Control characters stay and others never become one, so scrambling neither removes nor
    // creates line breaks. Results up to 0xFF still fit the one-byte files.
    for (int i = 0; i < all.GetLength(); ++i) {
        if (all[i] <= 31)
            EXPECT_EQ(scrambled[i], all[i]);
        else
            EXPECT_GT(scrambled[i], 31);
        EXPECT_LE(scrambled[i], 0xFF);
    }
    // XOR with the same values restores the text. This works because each call begins again at the
    // start value and control characters, which do not move it, are the same in both passes.
    ScrambleTextChars(scrambled);
    EXPECT_EQ(scrambled, all);

    // The rolling value: starts at the start value, steps by one per character above 31, wraps after
    // the bound, and does not move on control characters.
    const ScrambledTextKey key = GetScrambledTextKey();
    // With start 3 and bound 9 this makes 8 letters. Index 6 gets 9 and index 7 wraps to 3. The
    // line feed at index 8 changes nothing, so the letter at index 9 gets 4.
    CString text = CString(u'A', key.bound - key.start + 2) + "\n" + "A";
    ScrambleTextChars(text);
    EXPECT_EQ(text[0], static_cast<WCHAR>(u'A' ^ key.start));
    EXPECT_EQ(text[key.bound - key.start], static_cast<WCHAR>(u'A' ^ key.bound));
    EXPECT_EQ(text[key.bound - key.start + 1], static_cast<WCHAR>(u'A' ^ key.start));
    EXPECT_EQ(text[key.bound - key.start + 3], static_cast<WCHAR>(u'A' ^ (key.start + 1)));
}

TEST(ScrambledText, KeyIsASettingWithTheBuiltInDefault)
{
    // Holds only if no earlier test has left another key behind.
    EXPECT_EQ(GetScrambledTextKey().start, DEFAULT_SCRAMBLED_TEXT_KEY.start);
    EXPECT_EQ(GetScrambledTextKey().bound, DEFAULT_SCRAMBLED_TEXT_KEY.bound);
    // Refused are a bound above 31, a bound below the start, and a negative start. Values up to 31
    // change only the low five bits, so a character above 31 stays above 31; with 32, a space
    // would turn into zero.
    EXPECT_FALSE(SetScrambledTextKey({5, 32}));
    EXPECT_FALSE(SetScrambledTextKey({9, 3}));
    EXPECT_FALSE(SetScrambledTextKey({-1, 3}));
    EXPECT_TRUE(SetScrambledTextKey({3, 9}));
    EXPECT_EQ(GetScrambledTextKey().bound, 9);
    // The key outlives this test, so the default is put back for the others that read it.
    EXPECT_TRUE(SetScrambledTextKey(DEFAULT_SCRAMBLED_TEXT_KEY));
}

TEST_F(TextFilesTest, ScrambledTextReader)
{
    const CString plain = u"<VERSION>020116</VERSION>\r\n<KEYS>UPDATE</KEYS>\r\nGr\u00fc\u00dfe";
    CString scrambled = plain;
    ScrambleTextChars(scrambled);
    // The marker itself is not scrambled; the rolling value starts with the first character after
    // it.
    CString file = CString(SCRAMBLED_TEXT_MARKER) + scrambled;
    ASSERT_TRUE(WriteTextFile(P("swinfo.htm"), file));

    struct Case {
        QByteArray bytes; // empty: the file written above
        CString text;
        bool result;
    } cases[] = {
        {QByteArray(), plain, true},
        {"no marker here", "no marker here", true},
        {"ZUMO-SCR-01-OMUZ", "", true},
        {"xZUMO-SCR-01-OMUZ", "xZUMO-SCR-01-OMUZ", true}, // the marker counts only at the start
    };
    // The order of the rows matters: the first one reads the file written above, and the later
    // ones overwrite it.
    for (const Case& c : cases) {
        if (!c.bytes.isEmpty())
            Write("swinfo.htm", c.bytes);
        CString text = "old";
        // Text without the marker is returned as it stands and still counts as success. The marker
        // alone also succeeds, with an empty text.
        EXPECT_EQ(ScrambledTextReader(P("swinfo.htm"), text), c.result);
        EXPECT_EQ(text, c.text);
    }
    CString text;
    EXPECT_FALSE(ScrambledTextReader(P("missing.htm"), text));
}

TEST_F(TextFilesTest, WriteScrambledTextFileWritesTheMarkerAndTheScrambledLines)
{
    const ScrambledTextKey key = GetScrambledTextKey();
    // Valid only while start plus step does not pass the bound, as the wrap is left out; the rows
    // use steps 0 and 1.
    const auto scrambled = [&](char ch, int step) { return static_cast<char>(ch ^ (key.start + step)); };
    struct Case {
        const char* name;
        CString text;
        // The sums start with an empty QByteArray because a char plus a literal would move a
        // pointer instead of joining text.
        QByteArray body; // the bytes after the marker
    } cases[] = {
        {"empty", CString(), QByteArray()},
        // The rolling value moves once between the letters, not at the line break.
        {"crlf", "A\r\nB", QByteArray() + scrambled('A', 0) + "\r\n" + scrambled('B', 1)},
        {"lone lf", "A\nB", QByteArray() + scrambled('A', 0) + "\r\n" + scrambled('B', 1)},
        {"tab", "A\tB", QByteArray() + scrambled('A', 0) + "\t" + scrambled('B', 1)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteScrambledTextFile(P("s.htm"), c.text)) << c.name;
        EXPECT_EQ(Read("s.htm"), QByteArray(SCRAMBLED_TEXT_MARKER) + c.body) << c.name;
    }
}

TEST_F(TextFilesTest, ScrambledTextReadsBackWhatWasWritten)
{
    // More letters than the rolling value has steps, 8-bit letters, and both kinds of line break.
    const CString text = CString(u"<VERSION>020116</VERSION>\n<KEYS>UPDATE|NEWS</KEYS>\r\n") +
                         CString(u"Gr\u00fc\u00dfe \u00ff\u0080 ~ \t\r\n") + CString(u'z', 70);
    // A key allows at most the 32 values from 0 to 31, so the 70 letters at the end take the
    // rolling value through at least two wraps.
    ASSERT_TRUE(WriteScrambledTextFile(P("swinfo.htm"), text));
    EXPECT_FALSE(Read("swinfo.htm").contains("VERSION"));
    CString back;
    ASSERT_TRUE(ScrambledTextReader(P("swinfo.htm"), back));
    CString expected = text;
    // CR LF must become LF first. Expanding the line feeds straight away would turn an existing CR
    // LF into "\r\r\n".
    expected.Replace(CString("\r\n"), CString("\n"));
    expected.Replace(CString("\n"), CString("\r\n"));
    EXPECT_EQ(back, expected);
}

TEST_F(TextFilesTest, WriteScrambledTextFileFailsWithoutWriting)
{
    // A missing folder is not created, as the list of entries at the end confirms.
    EXPECT_FALSE(WriteScrambledTextFile(P("missing/s.htm"), "text"));
    Write("s.htm", "old");
    EXPECT_FALSE(WriteScrambledTextFile(P("s.htm"), u"no one-byte form: \u20ac"));
    FaultInjector::Fail(FaultOp::Write, P("s.htm"));
    EXPECT_FALSE(WriteScrambledTextFile(P("s.htm"), "text"));
    FaultInjector::Clear();
    EXPECT_EQ(Read("s.htm"), QByteArray("old"));
    EXPECT_EQ(Entries(), QStringList{"s.htm"});
}

// Every file operation of a write fails in turn: the old file stays as it was.
TEST_F(TextFilesTest, AWriteThatFailsKeepsTheOldFile)
{
    ASSERT_TRUE(WriteUnicodeTextFile(P("notes.txt"), "old text\nsecond line"));
    // Counts the calls of the save function, which captures it by reference, so each attempt
    // writes a different text.
    int round = 0;
    zumo::test::SaveFaultWalk walk;
    walk.folder = m_root;
    walk.watched = QStringList{Q("notes.txt")};
    walk.save = [&] { return WriteUnicodeTextFile(P("notes.txt"), CString::Formatted("text %d", ++round)); };
    EXPECT_GT(walk.Run(), 1);
    CString text;
    ReadUnicodeTextFile(P("notes.txt"), text);
    // The file must hold the text of the latest attempt, not of an earlier one. The reader adds
    // the CR LF that was not written.
    EXPECT_EQ(text, CString::Formatted("text %d\r\n", round));
}

} // namespace
