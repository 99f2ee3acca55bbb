/*
 * Checks the INI-file engine behind the Windows profile calls, mostly by comparing the raw bytes
 * on disk and the values read back. Reads can be served from a parsed copy that outlives a call,
 * so many tests run both warm and after ClearCache. A write goes to the file at once unless a
 * SaveScope is open on it; then changes gather in memory until the scope is committed or
 * published, and are dropped otherwise. Bulk writes, record writes and long random sequences are
 * held against the same changes made one call at a time. Injected faults check that a failed write
 * leaves the old file in place.
 */
#include "platform/core/PrivateProfile.h"
#include "platform/core/FaultInjector.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "support/SaveFaultWalk.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using namespace zumo;
using namespace Qt::Literals::StringLiterals;

namespace {

using test::Utf16File;

// Values of the key "FILE" are written with "@" before them; the others as they stand.
const auto kMarkFileValues = [](QStringView key, QStringView value, QString& out) {
    // False tells the caller to store the value as it stands; true means the text to store was
    // appended to out. The key is compared exactly, so a=b under FILE becomes @a=b, while A_FILE
    // is left alone.
    if (key != u"FILE")
        return false;
    out += u'@';
    out += value;
    return true;
};

// Gives the tests a temporary folder and a short way to read one value. The parsed copies belong
// to the process and not to a test, which is why they are dropped before each one.
class PrivateProfileTest : public test::TempFolderFixture {
protected:
    void SetUp() override
    {
        TempFolderFixture::SetUp();
        profile::ClearCache();
    }
    // Returns def where the file, section or key is missing. The default marker is not empty, so a
    // missing key can be told from one whose value is empty.
    CString Get(const CString& s, const CString& k, const CString& file, const CString& def = "<default>")
    {
        CString out;
        GetPrivateProfileStringW(s, k, def, out, file);
        return out;
    }
};

// A file the engine creates is UTF-16 with a byte-order mark and CRLF line ends. A further key
// follows the last one of its section, and a new section is added at the end without a blank line
// before it.
TEST_F(PrivateProfileTest, NewFileLayout)
{
    const CString f = P("new.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("Settings", "Name", "Value", f));
    EXPECT_EQ(test::ReadAll(Q("new.ini")), Utf16File(u"[Settings]\r\nName=Value\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW("Settings", "Other", "1", f));
    EXPECT_EQ(test::ReadAll(Q("new.ini")), Utf16File(u"[Settings]\r\nName=Value\r\nOther=1\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW("Second", "K", "", f));
    EXPECT_EQ(test::ReadAll(Q("new.ini")), Utf16File(u"[Settings]\r\nName=Value\r\nOther=1\r\n[Second]\r\nK=\r\n"));
}

TEST_F(PrivateProfileTest, EncodingLineThenSection)
{
    // The file has no line end after its only line, so the write must first finish that line
    // before the section heading can follow.
    test::WriteAll(Q("p.menu"), Utf16File(u"ENCODING=UNICODE"));
    ASSERT_TRUE(WritePrivateProfileStringW("SECTION", "KEY", "value", P("p.menu")));
    EXPECT_EQ(test::ReadAll(Q("p.menu")), Utf16File(u"ENCODING=UNICODE\r\n[SECTION]\r\nKEY=value\r\n"));
    EXPECT_EQ(Get("section", "key", P("p.menu")), CString("value"));
    // The encoding line is not part of any section.
    EXPECT_EQ(Get("SECTION", "ENCODING", P("p.menu")), CString("<default>"));
}

TEST_F(PrivateProfileTest, ReplaceInPlaceAndKeyAtEndOfItsSection)
{
    test::WriteAll(Q("a.ini"), Utf16File(u"[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n"));
    // Section and key are found without regard to case, and the file keeps its own spelling:
    // writing X in section a changes x in [A]. The longer value moves the rest of the file along.
    ASSERT_TRUE(WritePrivateProfileStringW("a", "X", "LONGER", P("a.ini")));
    EXPECT_EQ(test::ReadAll(Q("a.ini")), Utf16File(u"[A]\r\nx=LONGER\r\ny=2\r\n[B]\r\nz=3\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW("A", "new", "n", P("a.ini")));
    EXPECT_EQ(test::ReadAll(Q("a.ini")), Utf16File(u"[A]\r\nx=LONGER\r\ny=2\r\nnew=n\r\n[B]\r\nz=3\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW("C", "c", "3", P("a.ini")));
    EXPECT_EQ(test::ReadAll(Q("a.ini")), Utf16File(u"[A]\r\nx=LONGER\r\ny=2\r\nnew=n\r\n[B]\r\nz=3\r\n[C]\r\nc=3\r\n"));
    // An empty string is a value and leaves z= in the file; a null pointer would delete the key.
    ASSERT_TRUE(WritePrivateProfileStringW("B", "z", "", P("a.ini")));
    EXPECT_EQ(test::ReadAll(Q("a.ini")), Utf16File(u"[A]\r\nx=LONGER\r\ny=2\r\nnew=n\r\n[B]\r\nz=\r\n[C]\r\nc=3\r\n"));
}

TEST_F(PrivateProfileTest, BlankLinesAndCommentsStay)
{
    test::WriteAll(Q("c.ini"), Utf16File(u"; comment\r\n[A]\r\nx=1\r\n\r\n[B]\r\ny=2"));
    // The new key goes directly behind x=1, before the blank line that separates the sections. The
    // last line, y=2 without a line end, is not touched by a change further up.
    ASSERT_TRUE(WritePrivateProfileStringW("A", "k", "v", P("c.ini")));
    EXPECT_EQ(test::ReadAll(Q("c.ini")), Utf16File(u"; comment\r\n[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2"));
    // Now the key does go behind y=2, so that line gets its missing line end first.
    ASSERT_TRUE(WritePrivateProfileStringW("B", "k", "v", P("c.ini")));
    EXPECT_EQ(test::ReadAll(Q("c.ini")), Utf16File(u"; comment\r\n[A]\r\nx=1\r\nk=v\r\n\r\n[B]\r\ny=2\r\nk=v\r\n"));
}

// Lines of blanks (spaces and tabs) at the end of a section stay behind a new key in every encoding;
// a line that only starts with a blank is no blank line.
TEST_F(PrivateProfileTest, NewKeyGoesBeforeTrailingBlankLinesInEveryEncoding)
{
    // Swaps the two bytes of each code unit, the byte-order mark included, so FF FE becomes FE FF
    // and the text turns big-endian.
    const auto utf16be = [](const char16_t* text) {
        QByteArray bytes = Utf16File(text);
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            std::swap(bytes[i], bytes[i + 1]);
        return bytes;
    };
    const QByteArray bom8("\xEF\xBB\xBF");
    // Several cases look blank to a careless check. U+2020 consists of two bytes 0x20, so testing
    // single bytes would take it for two spaces, and 0xA0 in the 8-bit file is a no-break space,
    // which counts as text here. In both the new key goes behind that line.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {Utf16File(u"[A]\r\nx=1\r\n \t\r\n\r\n[B]\r\n"), Utf16File(u"[A]\r\nx=1\r\nk=v\r\n \t\r\n\r\n[B]\r\n")},
        {Utf16File(u"[A]\r\nx=1\r\n\tz\r\n[B]\r\n"), Utf16File(u"[A]\r\nx=1\r\n\tz\r\nk=v\r\n[B]\r\n")},
        {utf16be(u"[A]\r\nx=1\r\n  \r\n[B]\r\n"), utf16be(u"[A]\r\nx=1\r\nk=v\r\n  \r\n[B]\r\n")},
        {utf16be(u"[A]\r\nx=1\r\n \u2020\r\n[B]\r\n"), utf16be(u"[A]\r\nx=1\r\n \u2020\r\nk=v\r\n[B]\r\n")},
        {bom8 + "[A]\r\nx=1\r\n\t \r\n[B]\r\n", bom8 + "[A]\r\nx=1\r\nk=v\r\n\t \r\n[B]\r\n"},
        {bom8 + "[A]\r\nx=1\r\n \xC3\xA4\r\n[B]\r\n", bom8 + "[A]\r\nx=1\r\n \xC3\xA4\r\nk=v\r\n[B]\r\n"},
        {QByteArray("[A]\r\nx=1\r\n \r\n[B]\r\n"), QByteArray("[A]\r\nx=1\r\nk=v\r\n \r\n[B]\r\n")},
        {QByteArray("[A]\r\nx=1\r\n \xA0\r\n[B]\r\n"), QByteArray("[A]\r\nx=1\r\n \xA0\r\nk=v\r\n[B]\r\n")},
    };
    for (const auto& c : cases) {
        // The bytes are traced as hex, since the cases differ in blanks and encodings that would
        // not show in printed text.
        SCOPED_TRACE(c.before.toHex().toStdString());
        test::WriteAll(Q("blank.ini"), c.before);
        // The same file name is used for each case, so the copy parsed in the round before must
        // not answer for the new content.
        profile::ClearCache();
        ASSERT_TRUE(WritePrivateProfileStringW("A", "k", "v", P("blank.ini")));
        EXPECT_EQ(test::ReadAll(Q("blank.ini")), c.after);
    }
}

TEST_F(PrivateProfileTest, LetterCaseOfSectionsAndKeys)
{
    const CString f = P("case.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("Settings", "Repository", "/a", f));
    // Finds the entry written above despite the other case and replaces the value only; the
    // spelling of the first write stays in the file.
    ASSERT_TRUE(WritePrivateProfileStringW("SETTINGS", "REPOSITORY", "/b", f));
    EXPECT_EQ(test::ReadAll(Q("case.ini")), Utf16File(u"[Settings]\r\nRepository=/b\r\n"));
    EXPECT_EQ(Get("settings", "repository", f), CString("/b"));
    // Blanks around the section and key names given to a look-up are ignored.
    EXPECT_EQ(Get("  Settings ", " Repository", f), CString("/b"));
    // A key must match as a whole; the beginning of Repository is not enough.
    EXPECT_EQ(Get("Settings", "Repo", f), CString("<default>"));
    // Umlauts fold too.
    ASSERT_TRUE(WritePrivateProfileStringW(u"Größe", u"Äpfel", "1", f));
    EXPECT_EQ(Get(u"GRÖßE", u"äPFEL", f), CString("1"));
}

TEST_F(PrivateProfileTest, ValuesOfSeveralKeysInOneCall)
{
    const CString f = P("values.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("S", "A", "1", f));
    ASSERT_TRUE(WritePrivateProfileStringW("S", "B", "x=y", f));
    ASSERT_TRUE(WritePrivateProfileStringW("T", "A", "other", f));
    // The leftover entry shows that GetValues replaces the vector's content and does not append to
    // it.
    std::vector<QString> values{u"stale"_s};
    // Results come in the order of the keys asked for, one per key: a repeated key gets its value
    // again, and C, which is missing, yields a null string. The value x=y shows that the line is
    // divided at its first equals sign.
    profile::GetValues("s", {u"b", u" A ", u"C", u"a"}, values, f);
    EXPECT_EQ(values, (std::vector<QString>{u"x=y"_s, u"1"_s, QString(), u"1"_s}));
    // A missing section, like a missing file below, still yields one null string per key, so
    // callers can index the result without checking its size. QString's comparison treats null and
    // empty as equal, so the test does not tell those two apart.
    profile::GetValues("NONE", {u"A"}, values, f);
    EXPECT_EQ(values, std::vector<QString>{QString()});
    profile::GetValues("S", {u"A"}, values, P("missing.ini"));
    EXPECT_EQ(values, std::vector<QString>{QString()});
    {
        profile::SaveScope scope(f); // a save's reads see its collected writes
        ASSERT_TRUE(WritePrivateProfileStringW("S", "A", "2", f));
        profile::GetValues("S", {u"A", u"B"}, values, f);
        EXPECT_EQ(values, (std::vector<QString>{u"2"_s, u"x=y"_s}));
    }
}

TEST_F(PrivateProfileTest, DeletingKeysAndSections)
{
    test::WriteAll(Q("d.ini"), Utf16File(u"[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n"));
    // A null value deletes the key's whole line.
    ASSERT_TRUE(WritePrivateProfileStringW("a", "X", nullptr, P("d.ini")));
    EXPECT_EQ(test::ReadAll(Q("d.ini")), Utf16File(u"[A]\r\ny=2\r\n[B]\r\nz=3\r\n[C]\r\nw=4\r\n"));
    // A null key deletes the section, its heading and all its lines, and the following section
    // moves up.
    ASSERT_TRUE(WritePrivateProfileStringW("b", nullptr, nullptr, P("d.ini")));
    EXPECT_EQ(test::ReadAll(Q("d.ini")), Utf16File(u"[A]\r\ny=2\r\n[C]\r\nw=4\r\n"));
    ASSERT_TRUE(WritePrivateProfileStringW("C", nullptr, nullptr, P("d.ini")));
    EXPECT_EQ(test::ReadAll(Q("d.ini")), Utf16File(u"[A]\r\ny=2\r\n"));
    // Deleting the last key leaves the heading behind; only a null key removes the section itself.
    ASSERT_TRUE(WritePrivateProfileStringW("A", "y", nullptr, P("d.ini")));
    EXPECT_EQ(test::ReadAll(Q("d.ini")), Utf16File(u"[A]\r\n"));
    // Nothing to delete: success, nothing written, no file made.
    EXPECT_TRUE(WritePrivateProfileStringW("X", "y", nullptr, P("d.ini")));
    EXPECT_TRUE(WritePrivateProfileStringW("X", nullptr, nullptr, P("missing.ini")));
    EXPECT_FALSE(QFile::exists(Q("missing.ini")));
}

// Values come back exactly as the line holds them: the placeholder is not expanded, and blanks and
// quotes stay part of the value. Names are matched without regard to case, so ACCESS finds the
// section spelled Access.
TEST_F(PrivateProfileTest, HandWrittenWindowsFileReadsVerbatim)
{
    const CString f = CString(test::DataPath("platform/windows_layout.ini"));
    EXPECT_EQ(Get("APPLICATION", "NAME", f), CString("Test Page"));
    EXPECT_EQ(Get("menu", "text", f), CString(u"Hällo Wörld ¶"));
    EXPECT_EQ(Get("MENU", "IMAGEFILE", f), CString("%CURRENTDIR%\\Bilder\\a.png"));
    EXPECT_EQ(Get("MENU", "EMPTY", f), CString(""));
    EXPECT_EQ(Get("MENU", "SPACED", f), CString("  padded value  "));
    EXPECT_EQ(Get("MENU", "QUOTED", f), CString("\"in quotes\""));
    // Only the first equals sign divides key and value; the later ones belong to the value.
    EXPECT_EQ(Get("ACCESS", "USER", f), CString("a=b=c"));
    EXPECT_EQ(Get("MENU", "MISSING", f), CString("<default>"));
    EXPECT_EQ(Get("NOSECTION", "NAME", f), CString("<default>"));
    // The stored text is 2.1. Reading a number stops at the first character that is no digit,
    // which gives 2 and not the default 7.
    EXPECT_EQ(GetPrivateProfileIntW("APPLICATION", "VERSION", 7, f), 2u);

    CStringArray names;
    // The names are listed in file order and in the spelling of the file, hence Access beside the
    // two in capitals.
    EXPECT_EQ(GetPrivateProfileSectionNamesW(names, f), 3u);
    EXPECT_EQ(names[0], CString("APPLICATION"));
    EXPECT_EQ(names[1], CString("MENU"));
    EXPECT_EQ(names[2], CString("Access"));
    CStringArray lines;
    // A section is handed out as its raw key=value lines, one array element per line.
    EXPECT_EQ(GetPrivateProfileSectionW("application", lines, f), 2u);
    EXPECT_EQ(lines[0], CString("NAME=Test Page"));
    EXPECT_EQ(lines[1], CString("VERSION=2.1"));
}

TEST_F(PrivateProfileTest, LayerWrittenFileEqualsHandWrittenOne)
{
    // The hand-written file begins with the same encoding line, so the copy has to start from it
    // for the bytes to agree.
    test::WriteAll(Q("w.ini"), Utf16File(u"ENCODING=UNICODE"));
    const CString f = P("w.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("APPLICATION", "NAME", "Test Page", f));
    ASSERT_TRUE(WritePrivateProfileStringW("APPLICATION", "VERSION", "2.1", f));
    ASSERT_TRUE(WritePrivateProfileStringW("MENU", "TEXT", u"Hällo Wörld ¶", f));
    ASSERT_TRUE(WritePrivateProfileStringW("MENU", "IMAGEFILE", "%CURRENTDIR%\\Bilder\\a.png", f));
    ASSERT_TRUE(WritePrivateProfileStringW("MENU", "EMPTY", "", f));
    ASSERT_TRUE(WritePrivateProfileStringW("MENU", "SPACED ", "  padded value  ", f));
    ASSERT_TRUE(WritePrivateProfileStringW("MENU", "QUOTED", "\"in quotes\"", f));
    ASSERT_TRUE(WritePrivateProfileStringW("Access", "USER", "a=b=c", f));
    // Trailing blanks of a key are not written (the hand-written file has "SPACED =").
    QByteArray expected = test::ReadAll(test::DataPath("platform/windows_layout.ini"));
    // The lengths are given because the literals contain zero bytes, at which a plain C string
    // would end. Eight UTF-16 units make 16 bytes; without the blank before the equals sign there
    // are seven, 14 bytes.
    expected.replace(QByteArray("S\0P\0A\0C\0E\0D\0 \0=\0", 16), QByteArray("S\0P\0A\0C\0E\0D\0=\0", 14));
    EXPECT_EQ(test::ReadAll(Q("w.ini")), expected);
    const CString hand = CString(test::DataPath("platform/windows_layout.ini"));
    // Both files must also read alike, although their lines for SPACED differ by one blank.
    for (const char* key : {"NAME", "VERSION"})
        EXPECT_EQ(Get("APPLICATION", key, f), Get("APPLICATION", key, hand)) << key;
    for (const char* key : {"TEXT", "IMAGEFILE", "EMPTY", "SPACED", "QUOTED"})
        EXPECT_EQ(Get("MENU", key, f), Get("MENU", key, hand)) << key;
    EXPECT_EQ(Get("ACCESS", "USER", f), Get("ACCESS", "USER", hand));
}

// There is no caller's buffer to cut a value short: 10000 characters come back whole, first from
// the parsed copy the write left and, after ClearCache, from the file itself.
TEST_F(PrivateProfileTest, LongValuesAreReadWhole)
{
    CString longValue;
    for (int i = 0; i < 10000; ++i)
        longValue += static_cast<WCHAR>(u'a' + i % 26);
    ASSERT_TRUE(WritePrivateProfileStringW("S", "LONG", longValue, P("long.ini")));
    EXPECT_EQ(Get("S", "LONG", P("long.ini")).GetLength(), 10000);
    profile::ClearCache();
    EXPECT_EQ(Get("S", "LONG", P("long.ini")), longValue);
}

TEST_F(PrivateProfileTest, MissingAndUnreadableFiles)
{
    EXPECT_EQ(Get("S", "K", P("none.ini"), "def"), CString("def"));
    EXPECT_EQ(GetPrivateProfileIntW("S", "K", 42, P("none.ini")), 42u);
    CStringArray names;
    EXPECT_EQ(GetPrivateProfileSectionNamesW(names, P("none.ini")), 0u);
    // A missing file is created by a write, a missing folder is not: the call fails.
    EXPECT_FALSE(WritePrivateProfileStringW("S", "K", "v", P("nofolder/x.ini")));

    ASSERT_TRUE(WritePrivateProfileStringW("S", "K", "v", P("locked.ini")));
    // The fault is set under another letter case and still hits locked.ini, because fault paths
    // are matched by the same loose rules as other paths.
    FaultInjector::Fail(FaultOp::OpenRead, P("LOCKED.INI"));
    // While the file cannot be opened, the default is returned, even though the write just above
    // went through the same engine.
    EXPECT_EQ(Get("S", "K", P("locked.ini"), "def"), CString("def"));
    // A file that exists but cannot be read must not be written as if it were empty, since that
    // would lose its other keys.
    EXPECT_FALSE(WritePrivateProfileStringW("S", "K", "w", P("locked.ini")));
    FaultInjector::Clear();
    // The fault stays in force until Clear, so both the replaced value and the new key fail below.
    FaultInjector::Fail(FaultOp::Write, P("locked.ini"));
    EXPECT_FALSE(WritePrivateProfileStringW("S", "K", "w", P("locked.ini")));
    EXPECT_FALSE(WritePrivateProfileStringW("S", "K2", "w", P("locked.ini")));
    FaultInjector::Clear();
    EXPECT_EQ(test::ReadAll(Q("locked.ini")), Utf16File(u"[S]\r\nK=v\r\n"));
    // The parsed copy must not keep a change the disk refused. If it did, the read would give w
    // here, and K2 would be found although the file has no such line.
    EXPECT_EQ(Get("S", "K", P("locked.ini")), CString("v"));
    EXPECT_EQ(Get("S", "K2", P("locked.ini")), CString("<default>"));
}

// Without a byte-order mark the file is taken as 8-bit text, and a write keeps that encoding
// instead of turning the file into UTF-16.
TEST_F(PrivateProfileTest, FileWithoutByteOrderMarkIsAnsi)
{
    QFile::copy(test::DataPath("platform/ansi_no_bom.ini"), Q("ansi.ini"));
    const CString f = P("ansi.ini");
    EXPECT_EQ(Get("settings", "name", f), CString(u"Größe € 5"));
    EXPECT_EQ(Get("Settings", "Path", f), CString("C:\\Programme\\Zumo"));
    ASSERT_TRUE(WritePrivateProfileStringW("Settings", "Euro", u"€ und Ł", f));
    QByteArray expected = test::ReadAll(test::DataPath("platform/ansi_no_bom.ini"));
    // The euro sign is the single byte 0x80 in the Windows code page 1252. The letter Ł has no
    // place there and is written as a question mark.
    expected += QByteArray("Euro=\x80 und ?\r\n");
    EXPECT_EQ(test::ReadAll(Q("ansi.ini")), expected);
    // The parsed copy has to give the question mark as well and not the letter that was passed in;
    // otherwise the same key would read differently after ClearCache.
    EXPECT_EQ(Get("Settings", "Euro", f), CString(u"€ und ?"));
    profile::ClearCache();
    EXPECT_EQ(Get("Settings", "Euro", f), CString(u"€ und ?"));
}

TEST_F(PrivateProfileTest, TruncatedUtf16File)
{
    // The test works on a copy because it writes to the file, and the data file has to stay cut
    // off for the next run.
    QFile::copy(test::DataPath("platform/truncated_utf16.ini"), Q("t.ini"));
    const CString f = P("t.ini");
    EXPECT_EQ(Get("Settings", "Name", f), CString("Value"));
    EXPECT_EQ(Get("Settings", "Last", f), CString("x"));
    ASSERT_TRUE(WritePrivateProfileStringW("Settings", "More", "1", f));
    // The half code unit is dropped; the last line gets its line end.
    EXPECT_EQ(test::ReadAll(Q("t.ini")), Utf16File(u"[Settings]\r\nName=Value\r\nLast=x\r\nMore=1\r\n"));
    // Only the byte-order mark and one byte.
    test::WriteAll(Q("t2.ini"), QByteArray("\xFF\xFE\x41", 3));
    EXPECT_EQ(Get("S", "K", P("t2.ini")), CString("<default>"));
    // Once the single odd byte is dropped, nothing but the byte-order mark is left, so the section
    // becomes the first text of a UTF-16 file.
    ASSERT_TRUE(WritePrivateProfileStringW("S", "K", "v", P("t2.ini")));
    EXPECT_EQ(test::ReadAll(Q("t2.ini")), Utf16File(u"[S]\r\nK=v\r\n"));
}

TEST_F(PrivateProfileTest, OtherEncodingsAndLineEnds)
{
    // LF alone and CR alone end a line as CRLF does, so this text has four lines.
    test::WriteAll(Q("lf.ini"), Utf16File(u"[A]\nx=1\n[B]\ry=2"));
    EXPECT_EQ(Get("A", "x", P("lf.ini")), CString("1"));
    EXPECT_EQ(Get("B", "y", P("lf.ini")), CString("2"));
    ASSERT_TRUE(WritePrivateProfileStringW("A", "k", "v", P("lf.ini")));
    // The added line gets CRLF while the old lines keep the ends they had; a write does not make
    // the file uniform.
    EXPECT_EQ(test::ReadAll(Q("lf.ini")), Utf16File(u"[A]\nx=1\nk=v\r\n[B]\ry=2"));

    // The UTF-8 byte-order mark selects UTF-8, and the write below encodes ö as the two bytes C3
    // B6 and keeps the mark.
    test::WriteAll(Q("u8.ini"), QByteArray("\xEF\xBB\xBF[A]\r\nx=\xC3\xA4\r\n"));
    EXPECT_EQ(Get("A", "x", P("u8.ini")), CString(u"ä"));
    ASSERT_TRUE(WritePrivateProfileStringW("A", "y", u"ö", P("u8.ini")));
    EXPECT_EQ(test::ReadAll(Q("u8.ini")), QByteArray("\xEF\xBB\xBF[A]\r\nx=\xC3\xA4\r\ny=\xC3\xB6\r\n"));

    // An empty file has no encoding to preserve, so it is treated like a new one and gets the
    // UTF-16 mark.
    test::WriteAll(Q("empty.ini"), QByteArray());
    ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "1", P("empty.ini")));
    EXPECT_EQ(test::ReadAll(Q("empty.ini")), Utf16File(u"[A]\r\nx=1\r\n"));
}

// Bytes that are no valid UTF-8 stay as they are, and every write lands where a write-through puts it.
TEST_F(PrivateProfileTest, InvalidUtf8BytesKeepTheirPlace)
{
    const QByteArray bom("\xEF\xBB\xBF");
    // A lone E9 decodes to U+FFFD, which would be three bytes in UTF-8. Positions worked out from
    // decoded text would then be two bytes off for the lines behind it, and writing the decoded
    // text back would change the value. The cases therefore put such bytes before the change, on
    // the changed line and into a section name.
    const struct {
        QByteArray before;
        const char* section;
        const char* key;
        const char* value;
        QByteArray after;
    } cases[] = {
        {bom + "x=caf\xE9", "B", "k", "yyy", bom + "x=caf\xE9\r\n[B]\r\nk=yyy\r\n"},
        {bom + "[A]\r\nx=caf\xE9\r\n[B]\r\nk=1\r\n", "B", "k", "22", bom + "[A]\r\nx=caf\xE9\r\n[B]\r\nk=22\r\n"},
        {bom + "[A]\r\nx=\xE9\xFF\r\n", "A", "y", "2", bom + "[A]\r\nx=\xE9\xFF\r\ny=2\r\n"},
        {bom + "[\xC3]\r\nx=1\r\n[A]\r\n", "A", "x", "\xC3\xA4", bom + "[\xC3]\r\nx=1\r\n[A]\r\nx=\xC3\xA4\r\n"},
        {bom + "[A]\r\nx=\xE9\r\n", "A", "x", "ok", bom + "[A]\r\nx=ok\r\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Once from the file, once with the parsed copy warm.
        for (const bool warm : {false, true}) {
            // Each run gets a file name of its own, ten in all for five cases, so no run meets
            // what an earlier one left.
            const QString name = QStringLiteral("u%1.ini").arg(n++);
            test::WriteAll(Q(name), c.before);
            profile::ClearCache();
            if (warm)
                Get(c.section, c.key, P(name));
            ASSERT_TRUE(WritePrivateProfileStringW(c.section, c.key, CString::FromUtf8(c.value), P(name)));
            EXPECT_EQ(test::ReadAll(Q(name)), c.after) << name.toStdString();
            // Reads the value back after the write, which shows that the parsed copy and the bytes
            // on disk were changed alike.
            EXPECT_EQ(Get(c.section, c.key, P(name)), CString::FromUtf8(c.value)) << name.toStdString();
        }
    }
}

// An 8-bit file whose lines are all deleted is empty, and an empty file is started as a new one.
TEST_F(PrivateProfileTest, EmptiedAnsiFileStartsAgainAsNewFile)
{
    for (const bool warm : {false, true}) {
        test::WriteAll(Q("a.ini"), "[a]\r\nb=1\r\n");
        profile::ClearCache();
        ASSERT_TRUE(WritePrivateProfileStringW("a", nullptr, nullptr, P("a.ini")));
        EXPECT_EQ(test::ReadAll(Q("a.ini")), QByteArray());
        // Cold, the next write finds a file of zero length. Warm, the parsed copy itself must have
        // forgotten that the file used to be 8-bit text, or it would go on writing without the
        // UTF-16 mark.
        if (!warm)
            profile::ClearCache();
        ASSERT_TRUE(WritePrivateProfileStringW("b", "k", "v", P("a.ini")));
        EXPECT_EQ(test::ReadAll(Q("a.ini")), Utf16File(u"[b]\r\nk=v\r\n")) << warm;
    }
}

// Values replaced many times leave the parsed copy's old texts behind until it packs them.
TEST_F(PrivateProfileTest, ManyReplacedValuesKeepEveryLine)
{
    const CString f = P("big.ini");
    // The counters are shared by the whole process, so they are reset to make the parse count
    // below this test's own.
    profile::ResetWriteStats();
    for (int round = 0; round < 40; ++round) {
        // A new text of 5000 characters in each of 40 rounds replaces 200000 characters in total,
        // while the file itself holds 5000 of them at a time.
        const CString big(QString(5000, QChar(u'a' + round % 26)));
        ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "1", f));
        ASSERT_TRUE(WritePrivateProfileStringW("B", "big", big, f));
        ASSERT_TRUE(WritePrivateProfileStringW("C", "y", CString::Formatted("%d", round), f));
    }
    // The last round is 39, and 39 % 26 is 13, so the final value is made of the letter n.
    const QString last(5000, QChar(u'a' + 39 % 26));
    EXPECT_EQ(test::ReadAll(Q("big.ini")),
              Utf16File(QStringLiteral("[A]\r\nx=1\r\n[B]\r\nbig=") + last + QStringLiteral("\r\n[C]\r\ny=39\r\n")));
    EXPECT_EQ(Get("B", "big", f), CString(last));
    EXPECT_EQ(Get("C", "y", f), CString("39"));
    EXPECT_EQ(profile::GetWriteStats().parses, 0u) << "the parsed copy outlives whole writes";
}

TEST_F(PrivateProfileTest, SaveScopeWritesTheWholeFileOnceAtCommit)
{
    const CString f = P("scoped.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "old", f));
    const QByteArray before = test::ReadAll(Q("scoped.ini"));
    {
        // This scope is left without a commit: its changes can be read while it is open and vanish
        // with it, and the file is not touched.
        profile::SaveScope dropped(f);
        ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "new", P("SCOPED.INI"))); // by another name
        EXPECT_EQ(Get("A", "x", f), CString("new"));
        EXPECT_EQ(test::ReadAll(Q("scoped.ini")), before);
    }
    // The value is the old one again, so the parsed copy went back together with the scope.
    EXPECT_EQ(Get("A", "x", f), CString("old"));
    EXPECT_EQ(test::ReadAll(Q("scoped.ini")), before);

    profile::ResetWriteStats();
    profile::SaveScope scope(f);
    // A second scope on the same file can be created, but the first one owns the save. The writes
    // below belong to that one, and the second one's commit is refused.
    profile::SaveScope second(f);
    ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "new", f));
    ASSERT_TRUE(WritePrivateProfileStringW("B", "y", "1", f));
    ASSERT_TRUE(WritePrivateProfileStringW("A", nullptr, nullptr, f));
    QByteArray pending;
    // Bytes gives the content a commit would write, before anything reaches the disk. Section A,
    // changed and then deleted, leaves no trace in it.
    ASSERT_TRUE(scope.Bytes(pending));
    EXPECT_EQ(pending, Utf16File(u"[B]\r\ny=1\r\n"));
    EXPECT_FALSE(second.Commit()) << "one save per file";
    EXPECT_TRUE(scope.Commit());
    EXPECT_EQ(test::ReadAll(Q("scoped.ini")), pending);
    // Three changes cost one write of the whole file.
    EXPECT_EQ(profile::GetWriteStats().wholeWrites, 1u);
    // Whatever the save used on its way to the disk is gone; the folder holds the one file.
    EXPECT_EQ(Entries(), QStringList{"scoped.ini"});
    // After the commit, writes go to the file again.
    ASSERT_TRUE(WritePrivateProfileStringW("B", "y", "2", f));
    EXPECT_EQ(test::ReadAll(Q("scoped.ini")), Utf16File(u"[B]\r\ny=2\r\n"));

    // Content started anew replaces the old file without reading it.
    FaultInjector::Fail(FaultOp::OpenRead, f);
    // With opening for reading set to fail, a scope that had to load the old content could not
    // succeed, so the commit below proves that Replace does without it.
    profile::SaveScope fresh(f);
    fresh.Replace(Utf16File(u"ENCODING=UNICODE"));
    ASSERT_TRUE(WritePrivateProfileStringW("C", "z", "3", f));
    EXPECT_TRUE(fresh.Commit());
    FaultInjector::Clear();
    EXPECT_EQ(test::ReadAll(Q("scoped.ini")), Utf16File(u"ENCODING=UNICODE\r\n[C]\r\nz=3\r\n"));
}

// A save that reads its own bytes and writes on keeps them in step: what it reads next and what it
// commits are the bytes of the same save made without reading, whatever the writes change.
// The old file becomes the backup in place of an older one; a folder under the backup's name is left
// to the caller, with the file as it was and the prepared one still ready to publish.
TEST_F(PrivateProfileTest, PublishingKeepsTheOldFileAsTheBackup)
{
    const CString f = P("page.ini");
    const QByteArray old = Utf16File(u"[A]\r\nx=old\r\n");
    for (const bool folder : {false, true}) {
        test::WriteAll(Q("page.ini"), old);
        // The backup's name is a file after the first round and may be a folder otherwise. Each of
        // the two calls removes one kind and does nothing for the other.
        QDir(Q("page.bak")).removeRecursively();
        QFile::remove(Q("page.bak"));
        if (folder)
            QDir(m_root).mkpath("page.bak");
        else
            test::WriteAll(Q("page.bak"), "older backup");
        profile::ClearCache();
        profile::SaveScope scope(f);
        ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "new", f));
        // Prepare gets the new content ready while page.ini keeps the old one; a publish call then
        // puts it in place.
        ASSERT_TRUE(scope.Prepare());
        using Backup = profile::SaveScope::Backup;
        if (folder) {
            // A folder cannot be replaced by the old file, so the answer is Unsupported and
            // nothing has moved. The caller can still use Publish, as below, without preparing
            // again.
            EXPECT_EQ(scope.PublishKeepingOld(P("page.bak")), Backup::Unsupported);
            EXPECT_EQ(test::ReadAll(Q("page.ini")), old);
            EXPECT_TRUE(QFileInfo(Q("page.bak")).isDir());
            EXPECT_TRUE(scope.Publish());
        } else {
            // One call does both steps: the old content ends up under the backup's name, replacing
            // the older backup, and the new content under the file's own.
            EXPECT_EQ(scope.PublishKeepingOld(P("page.bak")), Backup::Made);
            EXPECT_EQ(test::ReadAll(Q("page.bak")), old);
        }
        EXPECT_EQ(test::ReadAll(Q("page.ini")), Utf16File(u"[A]\r\nx=new\r\n")) << folder;
        // After either way the folder holds just these two entries, with no prepared file left
        // over.
        EXPECT_EQ(Entries(), (QStringList{"page.bak", "page.ini"})) << folder;
    }
}

// The file a save puts in place has the permissions of the one it replaces: a plain file's own, a
// link's target's; a new file the usual ones.
TEST_F(PrivateProfileTest, SavedFileKeepsThePermissionsOfTheOldOne)
{
    test::WriteAll(Q("plain.ini"), Utf16File(u"[A]\r\nx=1\r\n"));
    ::chmod(Q("plain.ini").toUtf8().constData(), 0640);
    test::WriteAll(Q("target.ini"), Utf16File(u"[A]\r\nx=1\r\n"));
    ::chmod(Q("target.ini").toUtf8().constData(), 0604);
    ASSERT_EQ(::symlink("target.ini", Q("linked.ini").toUtf8().constData()), 0);
    ASSERT_EQ(::symlink("missing.ini", Q("dangling.ini").toUtf8().constData()), 0);
    // The process mask can only be read by setting a new one, so it is set to 0 and put back at
    // once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets 0666 less the mask, which is 0644 under a mask of 022. The modes 0640 and
    // 0604 are chosen so that a file made with the usual permissions would not pass by accident.
    const struct {
        const char* name;
        mode_t mode;
    } cases[] = {{"plain.ini", 0640}, {"PLAIN.INI", 0640}, {"linked.ini", 0604}, {"new.ini", 0666 & ~mask}};
    for (const auto& c : cases) {
        profile::ClearCache();
        profile::SaveScope scope(P(c.name));
        ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "2", P(c.name))) << c.name;
        ASSERT_TRUE(scope.Commit()) << c.name;
        // PLAIN.INI names the existing plain.ini, so the result is looked for under the lower-case
        // name.
        const QString written = Q(QString(c.name).toLower());
        struct stat st {};
        // lstat looks at the entry itself. For linked.ini it shows that a regular file now stands
        // where the link was, whereas stat would also accept a link that was kept.
        ASSERT_EQ(::lstat(written.toUtf8().constData(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        // The mask 07777 removes the file-type bits, which st_mode holds beside the permissions.
        EXPECT_EQ(st.st_mode & 07777, c.mode) << c.name;
        EXPECT_EQ(test::ReadAll(written), Utf16File(u"[A]\r\nx=2\r\n")) << c.name;
    }
    // Permissions changed while the save is open are the ones the new file keeps.
    profile::ClearCache();
    {
        profile::SaveScope scope(P("plain.ini"));
        ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "4", P("plain.ini")));
        ::chmod(Q("plain.ini").toUtf8().constData(), 0600);
        ASSERT_TRUE(scope.Commit());
        struct stat st {};
        ASSERT_EQ(::stat(Q("plain.ini").toUtf8().constData(), &st), 0);
        // The permissions are therefore those the old file has at the commit and not those seen
        // when the scope was opened.
        EXPECT_EQ(st.st_mode & 07777, 0600u);
    }
    // A file written anew over a link to nothing gets a new file's permissions, not the link's own 0777.
    profile::ClearCache();
    profile::SaveScope scope(P("dangling.ini"));
    // Replace supplies the whole content, so the save does not depend on an old text, which a link
    // without a target does not have.
    scope.Replace(Utf16File(u"[A]\r\nx=3\r\n"));
    ASSERT_TRUE(scope.Commit());
    struct stat st {};
    ASSERT_EQ(::lstat(Q("dangling.ini").toUtf8().constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

TEST_F(PrivateProfileTest, BytesReadDuringASaveFollowItsLaterWrites)
{
    // The changes differ in where they strike: in the middle, at the end of a section, at the end
    // of the file, or by removing a line. The value with a line break makes a line [Z] that reads
    // back as a new section, so the lines after it change their section.
    const std::vector<std::pair<const char*, std::function<void(const CString&)>>> writes = {
        {"a value replaced in the middle", [](const CString& f) { WritePrivateProfileStringW("A", "x", "longer", f); }},
        {"a key added to a section in the middle",
         [](const CString& f) { WritePrivateProfileStringW("a", "new", "1", f); }},
        {"a key added to the last section", [](const CString& f) { WritePrivateProfileStringW("B", "k", "2", f); }},
        {"a new section", [](const CString& f) { WritePrivateProfileStringW("C", "k", "3", f); }},
        {"a key deleted", [](const CString& f) { WritePrivateProfileStringW("A", "y", nullptr, f); }},
        {"a value with a line break", [](const CString& f) { WritePrivateProfileStringW("A", "x", "1\n[Z]", f); }},
        {"two changes in a row",
         [](const CString& f) {
             WritePrivateProfileStringW("A", "x", "", f);
             WritePrivateProfileStringW("A", "w", u"\u00E9", f);
         }},
    };
    // The starting files mix line ends, leave the last line open or hold a byte that is not UTF-8,
    // so a save that tidied up untouched lines would be noticed.
    const std::pair<const char*, QByteArray> files[] = {
        {"UTF-16", Utf16File(u"ENCODING=UNICODE\r\n[A]\r\nx=1\r\ny=2\r\n\r\n[B]\r\nz=3")},
        {"UTF-8 with a byte that is not UTF-8", QByteArray("\xEF\xBB\xBF[A]\r\nx=caf\xE9\r\ny=2\n[B]\r\nz=3\r\n")},
        {"ANSI", QByteArray("[A]\rx=1\r\ny=2\r\n[B]\r\nz=3\r\n")},
    };
    for (const auto& [fileName, start] : files) {
        for (const auto& [writeName, write] : writes) {
            const std::string name = std::string(fileName) + ", " + writeName;
            for (const char* file : {"read.ini", "once.ini", "twice.ini"})
                test::WriteAll(Q(file), start);
            profile::ClearCache();
            QByteArray bytes;
            {
                // read has its bytes asked for in the middle of the save, once makes the change a
                // single time without that, and twice makes it two times without that. The first
                // is then held against the other two.
                profile::SaveScope read(P("read.ini")), once(P("once.ini")), twice(P("twice.ini"));
                ASSERT_TRUE(read.Bytes(bytes)) << name;
                // Before the first change the bytes are the file's own, down to a missing final
                // line end.
                EXPECT_EQ(bytes, start) << name;
                // Emptied so that the later comparison cannot succeed with what the first call
                // left behind.
                bytes.clear();
                for (const char* file : {"read.ini", "once.ini", "twice.ini"})
                    write(P(file));
                ASSERT_TRUE(read.Bytes(bytes)) << name;
                // Once more: the same bytes again, or a further change.
                write(P("read.ini"));
                // once.ini is left out of the second round on purpose: it keeps the state that
                // read.ini had when its bytes were taken.
                write(P("twice.ini"));
                EXPECT_TRUE(read.Commit()) << name;
                EXPECT_TRUE(once.Commit()) << name;
                EXPECT_TRUE(twice.Commit()) << name;
            }
            // The bytes taken in the middle equal a save with one round of changes, and the next
            // line holds the finished file against a save with two rounds.
            EXPECT_EQ(bytes, test::ReadAll(Q("once.ini"))) << name;
            EXPECT_EQ(test::ReadAll(Q("read.ini")), test::ReadAll(Q("twice.ini"))) << name;
        }
    }
}

// Every file operation of a single write fails in turn: the file stays as it was.
TEST_F(PrivateProfileTest, AWriteThatFailsLeavesTheFileAsItWas)
{
    const CString f = P("w.ini");
    const QByteArray start = Utf16File(u"[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3");
    // One entry for each way a write can alter the file: added at the end, replaced, key or
    // section removed, section emptied, new section, new file. Each entry runs with a walk of its
    // own.
    const std::vector<std::function<BOOL()>> writes = {
        [&] { return WritePrivateProfileStringW("B", "new", "appended", f); },
        [&] { return WritePrivateProfileStringW("A", "x", "replaced in the middle", f); },
        [&] { return WritePrivateProfileStringW("A", "y", nullptr, f); },
        [&] { return WritePrivateProfileStringW("A", nullptr, nullptr, f); },
        [&] { return WritePrivateProfileSectionW("A", CStringArray(), f); },
        [&] { return WritePrivateProfileStringW("C", "k", "new section", f); },
        [&] { return WritePrivateProfileStringW("A", "k", "in a new file", P("new.ini")); },
    };
    for (std::size_t i = 0; i < writes.size(); ++i) {
        test::SaveFaultWalk walk;
        walk.folder = m_root;
        // The second name is watched for the last entry, which creates new.ini; after a failure
        // that file must not be there.
        walk.watched = QStringList{Q("w.ini"), Q("new.ini")};
        // Brings the folder back to the same starting point, so that an attempt does not build on
        // what the one before it left.
        walk.prepare = [&] {
            test::WriteAll(Q("w.ini"), start);
            QFile::remove(Q("new.ini"));
            Get("A", "x", f); // the parsed copy warm, as in a run of writes
        };
        // The profile calls answer with a BOOL, which is turned into the plain success flag the
        // walk works with.
        walk.save = [&] { return writes[i]() != FALSE; };
        EXPECT_GT(walk.Run(), 0) << i;
    }
}

// A section's keys written in one call leave the bytes the same keys leave written one by one, in a
// save scope and outside it, whatever the keys and the file hold.
TEST_F(PrivateProfileTest, KeysOfASectionWrittenAtOnceEqualKeyByKey)
{
    using Entries = std::vector<std::pair<CString, CString>>;
    // A QStringView does not own its characters, so the result may be used only while the entries
    // it was made from are alive and unchanged.
    const auto views = [](const Entries& entries) {
        std::vector<std::pair<QStringView, QStringView>> out;
        for (const auto& [key, value] : entries)
            out.emplace_back(key.toQString(), value.toQString());
        return out;
    };
    Entries many; // more keys than are compared one with another, one of them twice
    for (int i = 0; i < 40; ++i)
        many.emplace_back(CString::Formatted("KEY%d", i), CString::Formatted("%d", i));
    // key7 equals KEY7 once letter case is ignored, so it replaces the value at the first place
    // and adds no line of its own.
    many.emplace_back("key7", "again");
    // The values with line breaks place the break at different distances from the start, and the
    // short keys begin with characters that mean something at the start of a line. What such lines
    // look like is not spelled out: the file written key by key is the expected result.
    const struct {
        const char* name;
        QByteArray start;
        CString section;
        Entries entries;
    } cases[] = {
        {"many keys, one twice", Utf16File(u"[A]\r\nx=1"), "MANY", many},
        {"a line break far into a value", Utf16File(u""), "S", {{"K", "0123456789abcdefghij\nk=v"}, {"L", "2"}}},
        {"a line break at the end of a value", Utf16File(u""), "S", {{"L", "0123456789abcdef\r"}, {"M", "1"}}},
        {"a line break in a key", Utf16File(u""), "S", {{"0123456789\nM", "1"}, {"N", "2"}}},
        {"a new section", Utf16File(u"ENCODING=UNICODE"), "NEW", {{"A", "1"}, {" B ", "two"}, {"C", ""}}},
        {"a section the file holds", Utf16File(u"[OLD]\r\nB=x\r\n\r\n[Z]\r\nq=1"), "old", {{"a", "1"}, {"b", "2"}}},
        {"a key written twice", Utf16File(u"X=1"), "S", {{"K", "1"}, {"L", "2"}, {"k", "3"}}},
        {"a value with a line break", Utf16File(u""), "S", {{"K", "a\nb"}, {"L", "2"}}},
        {"keys that read back as others", Utf16File(u"[T]\r\n"), "S", {{"=K", "1"}, {"[L", "2"}, {";M", "3"}}},
        {"an ANSI file and a key it cannot hold", QByteArray("[S]\r\n?=old\r\n"), "T", {{u"\u0100", "1"}, {"?", "2"}}},
        {"a UTF-8 file", QByteArray("\xEF\xBB\xBF[S]\r\nx=caf\xE9"), "N", {{"k", u"caf\u00E9"}, {"l", "2"}}},
    };
    for (const auto& c : cases) {
        for (const bool scoped : {false, true}) {
            const CString once = P("once.ini"), oneByOne = P("one-by-one.ini");
            test::WriteAll(Q("once.ini"), c.start);
            test::WriteAll(Q("one-by-one.ini"), c.start);
            std::unique_ptr<profile::SaveScope> scopeOnce, scopeOneByOne;
            // Both files get a scope or neither does, so that the comparison is between the ways
            // of writing and not between saving late and saving at once.
            if (scoped) {
                scopeOnce = std::make_unique<profile::SaveScope>(once);
                scopeOneByOne = std::make_unique<profile::SaveScope>(oneByOne);
            }
            EXPECT_TRUE(profile::WriteKeys(c.section, views(c.entries), once)) << c.name;
            for (const auto& [key, value] : c.entries)
                EXPECT_TRUE(WritePrivateProfileStringW(c.section, key, value, oneByOne)) << c.name;
            if (scoped) {
                EXPECT_TRUE(scopeOnce->Commit());
                EXPECT_TRUE(scopeOneByOne->Commit());
            }
            EXPECT_EQ(test::ReadAll(Q("once.ini")), test::ReadAll(Q("one-by-one.ini"))) << c.name << scoped;
            // The parsed copy reads as the file does.
            std::vector<CString> cached;
            for (const auto& [key, value] : c.entries) {
                // Taken while the parsed copy is warm. After ClearCache the same keys are read
                // from the file and must give the same answers, whether or not the text is the one
                // passed in.
                cached.push_back(Get(c.section, key, once));
                EXPECT_EQ(cached.back(), Get(c.section, key, oneByOne)) << c.name;
            }
            profile::ClearCache();
            for (std::size_t i = 0; i < c.entries.size(); ++i) {
                EXPECT_EQ(Get(c.section, c.entries[i].first, once), cached[i]) << c.name << i;
                EXPECT_EQ(Get(c.section, c.entries[i].first, oneByOne), cached[i]) << c.name << i;
            }
        }
    }

    // Outside a scope a new section reaches the disk in one write: a failed write leaves no key.
    const CString f = P("w.ini");
    test::SaveFaultWalk walk;
    walk.folder = m_root;
    walk.watched = QStringList{Q("w.ini")};
    walk.prepare = [&] { test::WriteAll(Q("w.ini"), Utf16File(u"[A]\r\nx=1")); };
    // Two keys are needed here: written one at a time, a failure at the second would leave the
    // first one in the file.
    const Entries entries{{"k", "1"}, {"l", "2"}};
    walk.save = [&] { return profile::WriteKeys("B", views(entries), f); };
    EXPECT_GT(walk.Run(), 0);
}

// A record is one string of key=value entries, each closed by a separator. WriteRecordSection
// either writes it as a new section or answers NotPlain and leaves the file alone, so that the
// caller can fall back to writing key by key.
TEST_F(PrivateProfileTest, ARecordWrittenAsANewSectionHoldsTheBytesItsKeysOneByOneWouldWrite)
{
    const auto& stored = kMarkFileValues;
    using Write = profile::RecordWrite;
    using Entries = std::vector<std::pair<CString, CString>>;
    const struct {
        const char* name;
        QByteArray start;
        CString section;
        const char16_t* record; // entries ended by "|"
        // NotPlain goes with an empty list of written entries, so the file written key by key then
        // stays at its start.
        Write result;
        // In the case K=1|L=2 the last entry has no separator behind it and is left out, so the
        // list holds K alone.
        Entries written; // what the keys one by one write, for a written record
    } cases[] = {
        {"a new section",
         Utf16File(u"[A]\r\nx=1"),
         "B",
         u"K=1|L=two|M=|",
         Write::Written,
         {{"K", "1"}, {"L", "two"}, {"M", ""}}},
        {"entries up to the first without a separator", Utf16File(u""), "B", u"K=1|L=2", Write::Written, {{"K", "1"}}},
        {"a value written otherwise",
         Utf16File(u"X=1"),
         "B",
         u"K=1|FILE=a=b|N=3|",
         Write::Written,
         {{"K", "1"}, {"FILE", "@a=b"}, {"N", "3"}}},
        {"a key that is not ASCII",
         Utf16File(u""),
         "B",
         u"\u00C4=1|K=2|",
         Write::Written,
         {{u"\u00C4", "1"}, {"K", "2"}}},
        {"no entry", Utf16File(u"[A]\r\nx=1"), "B", u"=1|K=2|", Write::NotPlain, {}},
        {"a section the file holds", Utf16File(u"[B]\r\nx=1"), "b", u"K=1|", Write::NotPlain, {}},
        {"a section name that would end early", Utf16File(u""), "LONG-SECTION]NAME", u"K=1|", Write::NotPlain, {}},
        {"a section name holding a line break", Utf16File(u""), "A\nB", u"K=1|", Write::NotPlain, {}},
        {"a key twice", Utf16File(u""), "B", u"K=1|L=2|k=3|", Write::NotPlain, {}},
        {"blanks around a key", Utf16File(u""), "B", u"K=1| L=2|", Write::NotPlain, {}},
        {"a key read back as a comment", Utf16File(u""), "B", u"K=1|;L=2|", Write::NotPlain, {}},
        {"a line break in a value", Utf16File(u""), "B", u"K=0123456789\nL=1|", Write::NotPlain, {}},
        {"a line break in a value written otherwise", Utf16File(u""), "B", u"FILE=a\rb|", Write::NotPlain, {}},
        {"a file that is not UTF-16LE", QByteArray("[A]\r\nx=1\r\n"), "B", u"K=1|", Write::NotPlain, {}},
    };
    for (const auto& c : cases) {
        for (const bool scoped : {false, true}) {
            const CString once = P("once.ini"), oneByOne = P("one-by-one.ini");
            test::WriteAll(Q("once.ini"), c.start);
            test::WriteAll(Q("one-by-one.ini"), c.start);
            profile::ClearCache();
            std::unique_ptr<profile::SaveScope> scopeOnce;
            if (scoped) {
                scopeOnce = std::make_unique<profile::SaveScope>(once);
            }
            // Only this file is put under a scope; the one written key by key is written directly
            // and shows the bytes the commit has to produce.
            EXPECT_EQ(profile::WriteRecordSection(c.section, QStringView(c.record), u'|', stored, once), c.result)
                << c.name;
            for (const auto& [key, value] : c.written)
                EXPECT_TRUE(WritePrivateProfileStringW(c.section, key, value, oneByOne)) << c.name;
            if (scoped) {
                EXPECT_TRUE(scopeOnce->Commit()) << c.name;
            }
            // For a refused record this compares with the unchanged start, which proves that
            // nothing was written and that the commit had nothing to add.
            EXPECT_EQ(test::ReadAll(Q("once.ini")), test::ReadAll(Q("one-by-one.ini"))) << c.name << scoped;
            // The parsed copy reads as the file does.
            for (const auto& [key, value] : c.written)
                EXPECT_EQ(Get(c.section, key, once), value) << c.name;
            profile::ClearCache();
            for (const auto& [key, value] : c.written)
                EXPECT_EQ(Get(c.section, key, once), value) << c.name;
        }
    }

    // Values written otherwise that are far longer than the record, asked for by their key part only.
    {
        const QString longValue(3000, u'v');
        // Counts the calls, so the test can tell which keys were handed to the function at all.
        int asked = 0;
        const auto lengthen = [&](QStringView key, QStringView, QString& out) {
            ++asked;
            out += key == u"LONG_FILE" ? longValue : u"short"_s;
            return true;
        };
        test::WriteAll(Q("long.ini"), Utf16File(u"[A]\r\nx=1"));
        test::WriteAll(Q("long-by-key.ini"), Utf16File(u"[A]\r\nx=1"));
        profile::ClearCache();
        // Keys of every length, the part near their start or their end.
        EXPECT_EQ(profile::WriteRecordSection(
                      "B", u"K=1|LONG_FILE=a|M_FILE=b|FOLDER_OF_FILE=c|FOLDERS_OF_FILM=d|A_VERY_LONG_KEY_FILE=e|N=2|",
                      u'|', profile::StoredValue(lengthen, u"FILE"), P("long.ini")),
                  Write::Written);
        // FILE occurs in LONG_FILE, M_FILE, FOLDER_OF_FILE and A_VERY_LONG_KEY_FILE.
        // FOLDERS_OF_FILM comes close but ends in FILM, so it is not asked for and keeps the value
        // d.
        EXPECT_EQ(asked, 4) << "only keys holding the key part";
        for (const auto& [key, value] : Entries{{"K", "1"},
                                                {"LONG_FILE", CString(longValue)},
                                                {"M_FILE", "short"},
                                                {"FOLDER_OF_FILE", "short"},
                                                {"FOLDERS_OF_FILM", "d"},
                                                {"A_VERY_LONG_KEY_FILE", "short"},
                                                {"N", "2"}})
            ASSERT_TRUE(WritePrivateProfileStringW("B", key, value, P("long-by-key.ini")));
        EXPECT_EQ(test::ReadAll(Q("long.ini")), test::ReadAll(Q("long-by-key.ini")));
    }

    // A value written otherwise that holds a line break, anywhere in a short or a long value: nothing
    // is written.
    for (const QString& given : {u"a\nb"_s, u"0123456789abcdef\r"_s, u"0123456789abcdef0123\n456"_s}) {
        // The record itself holds no line break here; it enters through the replacement, so the
        // text the function returns has to be checked as well.
        const auto withBreak = [&](QStringView, QStringView, QString& out) {
            out += given;
            return true;
        };
        const QByteArray start = Utf16File(u"[A]\r\nx=1");
        test::WriteAll(Q("break.ini"), start);
        profile::ClearCache();
        EXPECT_EQ(profile::WriteRecordSection("B", u"K=1|FILE=a|N=2|", u'|', profile::StoredValue(withBreak, u"FILE"),
                                              P("break.ini")),
                  Write::NotPlain);
        // K=1 comes before the refused value, so the refusal must take back or hold back what was
        // already worked out.
        EXPECT_EQ(test::ReadAll(Q("break.ini")), start);
    }

    // Outside a scope the section reaches the disk in one write: a failed write leaves no key.
    const CString f = P("w.ini");
    test::SaveFaultWalk walk;
    walk.folder = m_root;
    walk.watched = QStringList{Q("w.ini")};
    walk.prepare = [&] { test::WriteAll(Q("w.ini"), Utf16File(u"[A]\r\nx=1")); };
    // Anything but Written counts as a failed save, so a refusal cannot pass for success.
    walk.save = [&] { return profile::WriteRecordSection("B", u"k=1|FILE=2|", u'|', stored, f) == Write::Written; };
    EXPECT_GT(walk.Run(), 0);
}

// What a record write must answer, read unit by unit: the entries up to the first without a key or
// "=", or without a separator after its value; NotPlain (nothing) where a line break stands in the
// key or value of an entry that has its separator (in a value also without one), where a key is
// not plain or comes twice, or where there is no entry.
struct ExpectedRecord {
    // False if the record has to be refused; entries is then empty.
    bool plain = true;
    std::vector<std::pair<QString, QString>> entries; // key, value as the file gets it
};

// A slow, simple reading that serves as the expected answer for the random and the long records.
// For K=1|L=2 it finds K with its separator at 3, goes on at 4, reaches the end of the text inside
// L's value and stops, leaving K alone.
ExpectedRecord ReadRecordPlainly(QStringView record, char16_t separator)
{
    const auto lineBreak = [](QChar c) { return c == u'\r' || c == u'\n'; };
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    ExpectedRecord expected;
    // The keys met so far in folded case, so that k after K counts as the same key.
    QStringList folded;
    const qsizetype n = record.size();
    for (qsizetype p = 0;;) {
        qsizetype i = p;
        bool keyBreak = false;
        // Only notes a line break in the key. Whether it matters is decided further down, because
        // an entry that turns out to be incomplete ends the record instead of spoiling it.
        for (; i < n && record[i] != u'=' && record[i] != separator; ++i)
            keyBreak = keyBreak || lineBreak(record[i]);
        // No equals sign before the separator or the end, or an empty key: the record ends here
        // and the entries before it stand.
        if (i >= n || record[i] != u'=' || i == p)
            break;
        qsizetype j = i + 1;
        while (j < n && record[j] != separator && !lineBreak(record[j]))
            ++j;
        // The scan of the value stopped at a line break. That refuses the whole record at once,
        // even if no separator follows.
        if (j < n && record[j] != separator)
            return {false, {}};
        // The value ran to the end of the text without a separator, so this last entry is left
        // out.
        if (j >= n)
            break;
        const QString key = record.sliced(p, i - p).toString();
        const QString value = record.sliced(i + 1, j - i - 1).toString();
        // The key has at least one character, since an empty one left the loop above, so front and
        // back may be used. A key with a blank at either end would be trimmed, and one starting
        // with [ or ; would not read back as a key.
        if (keyBreak || blank(key.front()) || blank(key.back()) || key.front() == u'[' || key.front() == u';' ||
            folded.contains(path::FoldCase(key)))
            return {false, {}};
        folded.push_back(path::FoldCase(key));
        // Applies the same rule as kMarkFileValues, including the exact match of the key.
        expected.entries.emplace_back(key, key == u"FILE" ? u"@"_s + value : value);
        p = j + 1;
    }
    // A record from which no entry could be taken counts as refused, not as an empty section.
    expected.plain = !expected.entries.empty();
    return expected;
}

// Random records of keys and values with every unit the write looks at ("=", separators, line
// breaks, blanks, "[" and ";", units beside the letters and the blanks, units above U+00FF whose
// low byte is a mark), short and long (marked 64 units a word: entries across words), written as a
// new section: the answer is the one read unit by unit, and a written record leaves the bytes its
// keys one by one leave and reads back through the parsed copy.
TEST_F(PrivateProfileTest, ARandomRecordIsWrittenOrRefusedAsItsEntriesReadOneByOne)
{
    using Write = profile::RecordWrite;
    // One separator above U+00FF is included, so that a search confined to single bytes would miss
    // it or find it in the wrong place.
    const char16_t separators[] = {u'\u00B6', u'|', u'\u0100'};
    const QString keys[] = {u"K"_s,      u"k"_s,  u"POSITION"_s, u"FILE"_s,   u"A_FILE"_s,       u"\u00C4"_s,
                            u"\u00E4"_s, u" L"_s, u"L\t"_s,      u"[X"_s,     u";C"_s,           u"a\rb"_s,
                            u"M\n"_s,    u"L"_s,  u"N"_s,        u"\u4E2D"_s, QString(70, u'Q'), u"LONGKEY_OF_NINE"_s,
                            u"@K"_s,     u"{K"_s, u"K\u0001"_s,  u"z "_s};
    // Some units share their low byte with a mark: U+01B6 with the separator U+00B6, U+FF3D with
    // the equals sign 0x3D, U+010D with the carriage return 0x0D. Comparing low bytes alone would
    // find marks that are not there.
    const char16_t pieces[] = u"ab=Z \u00E9\u00B6|\u0100\u01B6\uFF3D\u010D\r\n;[xyz0123";
    const QByteArray starts[] = {Utf16File(u""), Utf16File(u"[A]\r\nx=1"), Utf16File(u"ENCODING=UNICODE\r\n")};
    // A fixed seed gives the same numbers on each run, so a failing round can be repeated.
    std::mt19937 rng(77);
    int written = 0, refused = 0;
    for (int round = 0; round < 1500; ++round) {
        const char16_t separator = separators[rng() % std::size(separators)];
        QString record;
        const int entries = 1 + static_cast<int>(rng() % (rng() % 4 == 0 ? 40 : 6));
        for (int e = 0; e < entries; ++e) {
            // Mostly plain entries, so that long records get written too.
            const bool odd = rng() % 12 == 0;
            // The six indexes pick POSITION, FILE, A_FILE, L, N and LONGKEY_OF_NINE, and the
            // entry's number is added to keep them apart: FILE becomes FILE0. Odd entries take a
            // key from the whole table without a number, so they can repeat or be refused.
            record += odd ? keys[rng() % std::size(keys)]
                          : keys[std::array{2, 3, 4, 13, 14, 17}[rng() % 6]] + QString::number(e);
            if (!(odd && rng() % 3 == 0))
                record += u'=';
            // One value in ten is 90 units long and so reaches beyond a 64-unit word.
            const int length = rng() % 10 == 0 ? 90 : static_cast<int>(rng() % 12);
            for (int i = 0; i < length; ++i) {
                // The array also holds the literal's closing zero, which the -1 keeps out of the
                // choice.
                const char16_t c = pieces[rng() % (std::size(pieces) - 1)];
                // In a plain entry, line breaks and the record's own separator are replaced by v,
                // because a single one would spoil or split the record. Equals signs and the other
                // separators stay.
                record += odd || (c != u'\r' && c != u'\n' && c != separator) ? QChar(c) : QChar(u'v');
            }
            // In about a quarter of the rounds the last entry gets no separator, so it has to be
            // left out.
            if (e + 1 < entries || rng() % 4 != 0)
                record += QChar(separator);
        }
        const QByteArray& start = starts[rng() % std::size(starts)];
        // Section a meets the [A] of the second starting file in some rounds; then even a plain
        // record must be refused, as the correction below expects.
        const CString section = rng() % 10 == 0 ? CString("a") : CString("B");
        const bool scoped = rng() % 2 == 0;
        ExpectedRecord expected = ReadRecordPlainly(record, separator);
        if (section == CString("a") && start == starts[1])
            expected = {false, {}}; // the file holds the section
        SCOPED_TRACE(record.toStdString());
        test::WriteAll(Q("record.ini"), start);
        profile::ClearCache();
        const CString file = P("record.ini");
        std::unique_ptr<profile::SaveScope> scope;
        if (scoped)
            scope = std::make_unique<profile::SaveScope>(file);
        const Write result = profile::WriteRecordSection(section, QStringView(record), QChar(separator),
                                                         {kMarkFileValues, u"FILE"}, file);
        ASSERT_EQ(result, expected.plain ? Write::Written : Write::NotPlain) << round;
        // Read before the commit, so with a scope open the values come from the pending save and
        // not from the disk.
        for (const auto& [key, value] : expected.entries)
            ASSERT_EQ(Get(section, CString(key), file), CString(value)) << round;
        if (scope) {
            ASSERT_TRUE(scope->Commit());
        }
        // Stays at the starting bytes if the record is refused, which makes the comparison at the
        // end of the round check that nothing was written.
        QByteArray oneByOne = start;
        if (expected.plain) {
            ++written;
            test::WriteAll(Q("keys.ini"), start);
            for (const auto& [key, value] : expected.entries)
                ASSERT_TRUE(WritePrivateProfileStringW(section, CString(key), CString(value), P("keys.ini")));
            oneByOne = test::ReadAll(Q("keys.ini"));
        } else {
            ++refused;
        }
        ASSERT_EQ(test::ReadAll(Q("record.ini")), oneByOne) << round;
    }
    // Both answers were met often.
    EXPECT_GT(written, 300);
    EXPECT_GT(refused, 300);
}

// Records of hundreds of entries, whose entries are found 128 at a time: what stands in a later
// entry, or in the first or last entry of a batch, counts as in the first ones.
TEST_F(PrivateProfileTest, ALongRecordIsWrittenOrRefusedAsItsEntriesReadOneByOne)
{
    using Write = profile::RecordWrite;
    const struct {
        const char* name;
        // The index of the entry whose text is exchanged; -1 matches no entry and leaves the
        // record plain.
        int at;          // the entry changed
        QString changed; // its text
    } cases[] = {
        {"every entry plain", -1, {}},
        {"a key again far behind its first place", 260, u"key_7=1|"_s},
        {"a key read back as a comment", 140, u";C=1|"_s},
        {"a line break in a late value", 200, u"KEY_200=a\nb|"_s},
        {"an entry without \"=\" ends the record", 150, u"KEY_150|"_s},
        {"an empty key at the last entry of the first batch", 127, u"=1|"_s},
        {"an empty key at the first entry of the second batch", 128, u"=1|"_s},
        {"an empty key at the first entry of the third batch", 256, u"=1|"_s},
    };
    for (const auto& c : cases) {
        // Keys holding "FILE" now and then, the StoredValue asked for them; values of every length.
        QString record;
        for (int i = 0; i < 300; ++i) {
            // Entry 5 is FILE itself, whose value gets the mark. Entries 65, 125, 185 and 245 are
            // A_FILE_ with their number: they hold the key part, so the function is asked, but it
            // leaves their values alone.
            const QString key = i == 5 ? u"FILE"_s : (i % 60 == 5 ? u"A_FILE_%1"_s : u"KEY_%1"_s).arg(i);
            // The lengths run from 0 to 52 and then start over, so entries begin at ever different
            // places. The indexes 127, 128 and 256 of the table lie at the edges of batches of
            // 128.
            record += i == c.at ? c.changed : key + u'=' + QString(i % 53, QChar(u'a' + i % 26)) + u'|';
        }
        const ExpectedRecord expected = ReadRecordPlainly(record, u'|');
        test::WriteAll(Q("long.ini"), Utf16File(u"[A]\r\nx=1"));
        test::WriteAll(Q("long-by-key.ini"), Utf16File(u"[A]\r\nx=1"));
        profile::ClearCache();
        // An empty key at entry 127 is no refusal: the 127 entries before it are written. The key
        // key_7 at entry 260 is one, because it equals KEY_7 once folded.
        EXPECT_EQ(
            profile::WriteRecordSection("B", QStringView(record), u'|', {kMarkFileValues, u"FILE"}, P("long.ini")),
            expected.plain ? Write::Written : Write::NotPlain)
            << c.name;
        // After a refusal there are no entries, so the second file stays at its start and the
        // comparison requires the same of the first.
        for (const auto& [key, value] : expected.entries)
            ASSERT_TRUE(WritePrivateProfileStringW("B", CString(key), CString(value), P("long-by-key.ini")));
        EXPECT_EQ(test::ReadAll(Q("long.ini")), test::ReadAll(Q("long-by-key.ini"))) << c.name;
    }
}

TEST_F(PrivateProfileTest, IntegerValues)
{
    test::WriteAll(Q("i.ini"), Utf16File(u"[N]\r\na=12\r\nb= -5\r\nc=0x1F\r\nd=7abc\r\ne=abc\r\nf=\r\ng=+3\r\n"));
    const CString f = P("i.ini");
    EXPECT_EQ(GetPrivateProfileIntW("N", "a", 9, f), 12u);
    // The call returns an unsigned number; a negative value comes through as its bit pattern and
    // needs the cast.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntW("N", "b", 9, f)), -5);
    // A 0x prefix is read as hexadecimal: 1F is 16 + 15 = 31.
    EXPECT_EQ(GetPrivateProfileIntW("N", "c", 9, f), 31u);
    EXPECT_EQ(GetPrivateProfileIntW("N", "d", 9, f), 7u);
    // A value without leading digits gives 0 and not the default. The default is kept for a key
    // that is missing or, as with f below, has an empty value.
    EXPECT_EQ(GetPrivateProfileIntW("N", "e", 9, f), 0u);
    EXPECT_EQ(GetPrivateProfileIntW("N", "f", 9, f), 9u);
    EXPECT_EQ(GetPrivateProfileIntW("N", "g", 9, f), 3u);
    EXPECT_EQ(GetPrivateProfileIntW("N", "none", 9, f), 9u);
}

TEST_F(PrivateProfileTest, WholeSections)
{
    test::WriteAll(Q("s.ini"), Utf16File(u"[A]\r\nx=1\r\n[B]\r\ny=2\r\n"));
    CStringArray lines;
    lines.Add("p=1");
    lines.Add("q=2");
    // The old lines of the section are replaced as a whole, so x=1 is gone, while the heading
    // keeps the spelling [A].
    ASSERT_TRUE(WritePrivateProfileSectionW("a", lines, P("s.ini")));
    EXPECT_EQ(test::ReadAll(Q("s.ini")), Utf16File(u"[A]\r\np=1\r\nq=2\r\n[B]\r\ny=2\r\n"));
    // A section the file lacks is added at the end with the given lines.
    ASSERT_TRUE(WritePrivateProfileSectionW("C", lines, P("s.ini")));
    EXPECT_EQ(test::ReadAll(Q("s.ini")), Utf16File(u"[A]\r\np=1\r\nq=2\r\n[B]\r\ny=2\r\n[C]\r\np=1\r\nq=2\r\n"));
    CStringArray keys;
    EXPECT_EQ(profile::GetKeyNames("c", keys, P("s.ini")), 2u);
    EXPECT_EQ(keys[1], CString("q"));
    EXPECT_TRUE(profile::HasSection("b", P("s.ini")));
    EXPECT_FALSE(profile::HasSection("d", P("s.ini")));
}

TEST_F(PrivateProfileTest, ValuesWithLineBreaksReadBackAsTheFileHolds)
{
    // The break is written as it is, so one value becomes two lines. From then on the file
    // decides: x is cut at the break, and y is a key of its own.
    ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "line1\r\ny=2", P("br.ini")));
    EXPECT_EQ(test::ReadAll(Q("br.ini")), Utf16File(u"[A]\r\nx=line1\r\ny=2\r\n"));
    EXPECT_EQ(Get("A", "x", P("br.ini")), CString("line1"));
    EXPECT_EQ(Get("A", "y", P("br.ini")), CString("2"));
}

TEST_F(PrivateProfileTest, OutsideChangesAreSeen)
{
    const CString f = P("o.ini");
    ASSERT_TRUE(WritePrivateProfileStringW("A", "x", "1", f));
    EXPECT_EQ(Get("A", "x", f), CString("1"));
    // Same size, written through the layer: seen at once.
    ASSERT_TRUE(fs::WriteFileBytes(f, Utf16File(u"[A]\r\nx=2\r\n")));
    EXPECT_EQ(Get("A", "x", f), CString("2"));
    // Written behind the layer's back, a moment later.
    QThread::msleep(30);
    // x=3 takes as many bytes as x=2, so the size cannot give the change away; the pause before it
    // lets the file's time stamp move on.
    test::WriteAll(Q("o.ini"), Utf16File(u"[A]\r\nx=3\r\n"));
    EXPECT_EQ(Get("A", "x", f), CString("3"));
    test::WriteAll(Q("o.ini"), Utf16File(u"[A]\r\nx=44\r\n"));
    // No pause here: the text is one character longer, so the size differs even if the time stamp
    // should be the same.
    EXPECT_EQ(Get("A", "x", f), CString("44"));
    // Replaced by another file (rename over it).
    test::WriteAll(Q("o2.ini"), Utf16File(u"[A]\r\nx=55\r\n"));
    ASSERT_TRUE(MoveFileExW(P("o2.ini"), f, MOVEFILE_REPLACE_EXISTING));
    // The name now belongs to another file, and the copy parsed from the old one must not answer
    // for it.
    EXPECT_EQ(Get("A", "x", f), CString("55"));
}

TEST_F(PrivateProfileTest, WritingKeyByKeyAppends)
{
    test::WriteAll(Q("page.menu"), Utf16File(u"ENCODING=UNICODE"));
    const CString f = P("page.menu");
    profile::ResetWriteStats();
    QByteArray expected = Utf16File(u"ENCODING=UNICODE\r\n");
    for (int s = 0; s < 20; ++s) {
        const CString section = CString::Formatted("BUTTON-%03d", s);
        // Utf16File puts the byte-order mark before any text, so mid(2) removes those two bytes
        // from each piece that is added.
        expected += Utf16File((u"[" + section + u"]\r\n").GetString()).mid(2);
        for (int k = 0; k < 100; ++k) {
            const CString key = CString::Formatted("KEY%d", k);
            const CString value = CString::Formatted("value %d of %d", k, s);
            ASSERT_TRUE(WritePrivateProfileStringW(section, key, value, f));
            expected += Utf16File((key + u"=" + value + u"\r\n").GetString()).mid(2);
        }
    }
    const auto stats = profile::GetWriteStats();
    // 20 sections with 100 keys make 2000 appends. The 20 headings add none, so a new heading is
    // written together with its first key.
    EXPECT_EQ(stats.appends, 2000u);
    EXPECT_EQ(stats.tailRewrites, 0u);
    EXPECT_LE(stats.parses, 1u);
    // The bytes written equal the growth of the file, which includes the line end the encoding
    // line was missing. Nothing that already stood in the file was written again.
    EXPECT_EQ(static_cast<qsizetype>(stats.bytesWritten), expected.size() - Utf16File(u"ENCODING=UNICODE").size());
    EXPECT_EQ(test::ReadAll(Q("page.menu")), expected);
}

// Every call leaves the bytes a write-through (parse the file, change it, write it) would leave.
TEST_F(PrivateProfileTest, CachedCallsEqualWriteThrough)
{
    // The fixed seed makes the step number in a failure message enough to find the same change
    // again.
    std::mt19937 rng(12345);
    const CString a = P("cached.ini"), b = P("through.ini");
    test::WriteAll(Q("cached.ini"), Utf16File(u"ENCODING=UNICODE"));
    test::WriteAll(Q("through.ini"), Utf16File(u"ENCODING=UNICODE"));
    const char* sections[] = {"A", "b", "C", "d"};
    const char* keys[] = {"x", "Y", "z", "w", "long"};
    for (int step = 0; step < 400; ++step) {
        const CString s = sections[rng() % 4];
        const CString k = keys[rng() % 5];
        const int op = static_cast<int>(rng() % 10);
        CString v;
        const int len = static_cast<int>(rng() % 12);
        for (int i = 0; i < len; ++i)
            v += static_cast<WCHAR>(u'a' + rng() % 26);
        // Out of ten draws seven write a value, two delete a key and one deletes a section. For
        // even numbers the section is given in capitals, so look-ups have to fold the case as
        // well.
        auto apply = [&](const CString& file) {
            if (op < 7)
                return WritePrivateProfileStringW(op % 2 ? s : CString(s).MakeUpper(), k, v, file);
            if (op < 9)
                return WritePrivateProfileStringW(s, k, nullptr, file);
            return WritePrivateProfileStringW(s, nullptr, nullptr, file);
        };
        const BOOL r1 = apply(a);
        // Drops the parsed copies, so the same change to through.ini starts from the file, while
        // cached.ini was changed with the copy the last step had warmed.
        profile::ClearCache();
        const BOOL r2 = apply(b);
        profile::ClearCache();
        ASSERT_EQ(r1, r2) << step;
        ASSERT_EQ(test::ReadAll(Q("cached.ini")), test::ReadAll(Q("through.ini"))) << "step " << step;
        // Keep the cached copy of a warm: read through the engine.
        CString dummy;
        // The value does not matter; the read leaves cached.ini parsed for the next step, which
        // would otherwise be as cold as the other file.
        GetPrivateProfileStringW(s, k, "", dummy, a);
    }
}

// Threads writing and reading one file at once lose nothing: every call has the engine to itself.
TEST_F(PrivateProfileTest, CallsFromSeveralThreadsAtOnceLoseNoWrite)
{
    const CString f = P("shared.ini");
    constexpr int kThreads = 4, kKeys = 300;
    // Counted from several threads, hence atomic; the check itself is left to the main thread
    // after the joins.
    std::atomic<int> misread{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const CString section(u"T%1"_s.arg(t));
            for (int i = 0; i < kKeys; ++i) {
                // The values t * 300 + i differ across all threads, so one that ended up in
                // another thread's section would be noticed.
                const CString key(u"K%1"_s.arg(i)), value(QString::number(t * kKeys + i));
                if (!WritePrivateProfileStringW(section, key, value, f) || Get(section, key, f) != value)
                    ++misread;
            }
        });
    // All writers must have finished before the parsed copy is dropped and the file is examined.
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(misread.load(), 0);
    // The final check reads the disk, since a lost write could be hidden by a parsed copy that
    // still has it.
    profile::ClearCache();
    for (int t = 0; t < kThreads; ++t) {
        CStringArray lines;
        ASSERT_EQ(GetPrivateProfileSectionW(CString(u"T%1"_s.arg(t)), lines, f), static_cast<DWORD>(kKeys));
        // Each section is written by one thread in rising order, so its lines must stand in that
        // order however the threads took turns.
        for (int i = 0; i < kKeys; ++i)
            EXPECT_EQ(lines[i].toQString(), u"K%1=%2"_s.arg(i).arg(t * kKeys + i)) << t;
    }
}

} // namespace

namespace {

// The same writes within a save and written through one by one (each on the file read anew), for
// files of every encoding and line end: the save reads (Bytes) and commits the bytes the writes one
// by one leave, whatever lies where in memory (lines read from the file, changed, added, moved by
// compaction).
TEST_F(PrivateProfileTest, ASaveHoldsTheBytesItsWritesOneByOneLeave)
{
    QByteArray utf16be("\xFE\xFF", 2);
    // The loop also visits the literal's closing zero, which the test for zero skips. The high
    // byte goes first, matching the mark FE FF.
    for (const char16_t c : u"[A]\r\nx=1\r\n[B]\ny=2")
        if (c)
            utf16be += QByteArray(1, static_cast<char>(c >> 8)) + QByteArray(1, static_cast<char>(c & 0xFF));
    const QByteArray starts[] = {
        Utf16File(u"ENCODING=UNICODE"),
        Utf16File(u"[A]\nx=1\n[b]\ry=2\r\n\r\n[C]\r\nz=3"),
        utf16be,
        QByteArray("\xEF\xBB\xBF[A]\r\nx=caf\xC3\xA9\n[B]\r\ny=\xE9\r\n"),
        QByteArray("[A]\r\nx=1\n;note\r\n\r\n[B]\r\n"),
    };
    const char16_t* const sections[] = {u"A", u"b", u"C", u"\u00C4"};
    // FILE is the key the marking function changes, and the w with blanks around it has to be
    // found under its trimmed name.
    const char16_t* const keys[] = {u"x", u"Y", u"z", u" w ", u"\u00E9", u"FILE"};
    const char16_t pieces[] = u"ab=Z \u00E9\u00B6;[";
    const auto& stored = kMarkFileValues;
    std::mt19937 rng(2024);
    for (std::size_t start = 0; start < std::size(starts); ++start) {
        SCOPED_TRACE(start);
        const CString saved = P("saved.ini"), through = P("through.ini");
        test::WriteAll(Q("saved.ini"), starts[start]);
        test::WriteAll(Q("through.ini"), starts[start]);
        profile::ClearCache();
        // Stays open for all 300 steps, also across the ClearCache calls below, so pending changes
        // must not be lost with the parsed copies.
        profile::SaveScope scope(saved);
        for (int step = 0; step < 300; ++step) {
            const CString s(QString::fromUtf16(sections[rng() % std::size(sections)]));
            const CString k(QString::fromUtf16(keys[rng() % std::size(keys)]));
            QString v;
            // Now and then a long value, so that replaced values make the memory be compacted.
            const int length = rng() % 8 == 0 ? 2000 : static_cast<int>(rng() % 10);
            for (int i = 0; i < length; ++i)
                v += QChar(pieces[rng() % (std::size(pieces) - 1)]);
            const int op = static_cast<int>(rng() % 12);
            const auto apply = [&](const CString& file) -> int {
                switch (op) {
                case 0:
                    return WritePrivateProfileStringW(s, k, nullptr, file);
                case 1:
                    // The section is deleted in one of four such draws, so the file does not keep
                    // losing what the other steps build up. The draw happens inside the function,
                    // which is why the generator is set back between its two calls.
                    return rng() % 4 == 0 ? WritePrivateProfileStringW(s, nullptr, nullptr, file) : 1;
                case 2: {
                    CStringArray lines;
                    lines.Add(k + "=" + CString(v));
                    lines.Add("q=1");
                    return WritePrivateProfileSectionW(s, lines, file);
                }
                case 3: {
                    const QString record = u"K=1|"_s + k.toQString() + u"="_s + v + u"|FILE=f|"_s;
                    // The step's number makes the section name new each time, so the record is not
                    // refused for a section that exists. It is still refused if k is FILE, for
                    // example, because that key would come twice.
                    return static_cast<int>(
                        profile::WriteRecordSection(CString::Formatted("R%d", step), record, u'|', stored, file));
                }
                case 4: {
                    const std::vector<std::pair<QStringView, QStringView>> entries{{k.toQString(), v}, {u"n", u"2"}};
                    // Five names are used in turn, so later calls often meet a section the file
                    // already holds.
                    return profile::WriteKeys(CString::Formatted("W%d", step % 5), entries, file);
                }
                default:
                    return WritePrivateProfileStringW(s, k, CString(v), file);
                }
            };
            const std::mt19937 before = rng;
            const int inSave = apply(saved);
            rng = before; // the same choices for the write through, read from its file every time
            // The results must agree too, refusals included, so a change cannot be reported
            // differently inside a save.
            ASSERT_EQ(inSave, apply(through)) << "step " << step << " op " << op;
            profile::ClearCache();
            if (rng() % 16 == 0) {
                QByteArray pending;
                ASSERT_TRUE(scope.Bytes(pending));
                // Looking at the pending bytes now and then finds a difference near the step that
                // caused it, and also checks that reading does not disturb the save that goes on.
                ASSERT_EQ(pending, test::ReadAll(Q("through.ini"))) << "step " << step;
            }
        }
        // The one commit has to give the same file as 300 separate writes.
        ASSERT_TRUE(scope.Commit());
        EXPECT_EQ(test::ReadAll(Q("saved.ini")), test::ReadAll(Q("through.ini")));
    }
}

} // namespace
