#include "foundation/CProfile.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"

#include "platform/core/FaultInjector.h"
#include "platform/core/PrivateProfile.h"

#include "support/SaveFaultWalk.h"
#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <random>
#include <vector>

using zumo::FaultInjector;
using zumo::FaultOp;

namespace {

using zumo::test::Utf16File;
using CProfileTest = zumo::test::TempFolderFixture;

TEST_F(CProfileTest, PageLikeFileMatchesTheFixtureByteForByte)
{
    const CString project = P("Project");
    QDir(m_root).mkpath("Project/RESOURCE");
    const CString path = project + "/RESOURCE/START.MENU";

    CProfile profile;
    profile.SetUnicode(true);
    profile.SetPathPlaceholder(project, "%CURRENTDIR%");
    ASSERT_TRUE(profile.Create(path, "ZUMO-Vandora-V1"));
    profile.SetHeader("020115", "https://www.zu-mo.example", "");
    ASSERT_TRUE(profile.WriteHeader());
    EXPECT_TRUE(profile.WriteString("APPLICATION", "NOTE_DE", ">>>>> Do not manually edit this file! <<<<<"));
    EXPECT_TRUE(
        profile.WriteString("APPLICATION", "NOTE_EN", ">>>>> Achtung: diese Datei nicht manuell bearbeiten! <<<<<"));
    EXPECT_TRUE(profile.WriteString("APPLICATION", "LANGUAGE", "GERMAN"));

    CString menu;
    AddRecordString(menu, "NAME", "START");
    AddRecordString(menu, "PAGETYPE", "MAINPAGE");
    EXPECT_TRUE(profile.WriteSection("MENU", menu));

    CString window;
    AddRecordInt(window, "WIDTH", 620);
    AddRecordInt(window, "HEIGHT", 450);
    AddRecordString(window, "TITLE", u"Men\u00fc");
    AddRecordBool(window, "BGIMAGE", true);
    AddRecordString(window, "BGIMAGEFILE", project + "/RESOURCE/bg.png");
    AddRecordBool(window, "BFRAMELESS", false);
    AddRecordColor(window, "BGCOLOR", RGB(192, 192, 192));
    EXPECT_TRUE(profile.WriteSection("WINDOW", window));

    CString link;
    AddRecordString(link, "FUNC", "OPENDOC");
    AddRecordString(link, "DOC_FILE", "%CURRENTDIR%\\docs\\a.pdf");
    ReplaceChar(link, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
    CString button;
    AddRecordRect(button, "POSITION", RECT{10, 20, 110, 50});
    AddRecordString(button, "TEXT", "Start<BR>here");
    AddRecordString(button, "FONT", "(ARIAL,-13,0,0,0,400,0,0,0,1,0,0,0,0)");
    AddRecordString(button, "LINK", link);
    EXPECT_TRUE(profile.WriteSection("BUTTON-001", button));
    EXPECT_TRUE(profile.WriteString("ACCESS", "ENABLE", "0"));
    EXPECT_TRUE(profile.WriteString("MENU", "OPTION1", "1234567890")); // into the earlier section

    EXPECT_EQ(zumo::test::ReadAll(path.toQString()), zumo::test::ReadAll(zumo::test::DataPath("foundation/page.menu")));

    // And back: the header, a record with the placeholder resolved, the nested link.
    CProfile reader;
    reader.SetPathPlaceholder(project, "%CURRENTDIR%");
    ASSERT_TRUE(reader.Open(zumo::test::DataPath("foundation/page.menu")));
    EXPECT_EQ(reader.GetName(), CString("ZUMO-Vandora-V1"));
    EXPECT_EQ(reader.GetVersion(), CString("020115"));
    EXPECT_EQ(reader.GetCopyright(), CString());
    CString keys;
    for (const char* key : {"WIDTH", "HEIGHT", "TITLE", "BGIMAGE", "BGIMAGEFILE", "BFRAMELESS", "BGCOLOR"})
        AddRecordKey(keys, key);
    CString record;
    reader.ReadSection("WINDOW", keys, record);
    EXPECT_EQ(record, window.Left(window.Find(CString("BGIMAGEFILE="))) + "BGIMAGEFILE=" + project +
                          "\\RESOURCE\\bg.png¶BFRAMELESS=0¶BGCOLOR=(192,192,192)¶");
    CString nested;
    reader.GetLink("BUTTON-001", nested);
    EXPECT_EQ(nested, link);
}

TEST_F(CProfileTest, CreateNeedsTheFolderAndKeepsAnExistingFile)
{
    CProfile profile;
    EXPECT_FALSE(profile.Create(P("missing/x.ini"), "N"));
    EXPECT_FALSE(profile.IsOpen());
    EXPECT_FALSE(QFile::exists(m_root + "/missing"));
    EXPECT_FALSE(profile.Create("x.ini", "N"));

    Write("have.ini", Utf16File(u"ENCODING=UNICODE\r\n[A]\r\nK=v\r\n"));
    ASSERT_TRUE(profile.Create(P("have.ini"), "N"));
    EXPECT_EQ(Read("have.ini"), Utf16File(u"ENCODING=UNICODE\r\n[A]\r\nK=v\r\n"));

    // Without the Unicode flag the file still is UTF-16 and says ANSI.
    CProfile ansi;
    ASSERT_TRUE(ansi.Create(P("ansi.ini"), "N"));
    EXPECT_EQ(Read("ansi.ini"), Utf16File(u"ENCODING=ANSI"));
    EXPECT_TRUE(ansi.IsUnicode());

    FaultInjector::Fail(FaultOp::OpenWrite, CString(m_root));
    CProfile blocked;
    EXPECT_FALSE(blocked.Create(P("blocked.ini"), "N"));
    EXPECT_FALSE(blocked.IsOpen());
}

TEST_F(CProfileTest, PathPlaceholderOnlyForFileKeysAndWholeFolders)
{
    const CString folder = P("P");
    CProfile profile;
    profile.SetUnicode(true);
    profile.SetPathPlaceholder(folder, "%CURRENTDIR%");
    ASSERT_TRUE(profile.Create(P("page.menu"), "N"));
    struct Case {
        const char* key;
        CString value;
        CString stored;
        CString readBack;
    } cases[] = {
        {"IMAGEFILE", folder + "\\a.png", "%CURRENTDIR%\\a.png", folder + "\\a.png"},
        {"IMAGEFILE", folder + "/sub/a.png", "%CURRENTDIR%\\sub\\a.png", folder + "\\sub\\a.png"},
        {"PARAM_FILE", "<" + folder + "/a b.txt> /x", "<%CURRENTDIR%\\a b.txt> /x", "<" + folder + "\\a b.txt> /x"},
        {"IMAGEFILE", folder + "2/a.png", folder + "2/a.png", folder + "2/a.png"}, // another folder
        {"FILECNT", folder + "\\a.png", folder + "\\a.png", folder + "\\a.png"},
        {"FILE", folder + "\\a.png", folder + "\\a.png", folder + "\\a.png"},
        {"SOUNDfile", folder + "\\a.png", folder + "\\a.png", folder + "\\a.png"},
        {"XFILE", folder + "\\a.png", "%CURRENTDIR%\\a.png", folder + "\\a.png"},
        {"FILEFILE", folder + "\\a.png", "%CURRENTDIR%\\a.png", folder + "\\a.png"},
        {"AFILEB", folder + "\\a.png", "%CURRENTDIR%\\a.png", folder + "\\a.png"},
        {"TEXT", folder + "\\a.png", folder + "\\a.png", folder + "\\a.png"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(profile.WriteString("S", c.key, c.value));
        CString raw;
        GetPrivateProfileStringW("S", c.key, "", raw, P("page.menu"));
        EXPECT_EQ(raw, c.stored) << c.key;
        CString back;
        profile.GetString("S", c.key, back, "");
        EXPECT_EQ(back, c.readBack) << c.key;
    }
    // A record read at once holds each value as GetString gives it.
    CString expected;
    for (const char* key : {"IMAGEFILE", "param_file", "FILECNT", "TEXT", "MISSING"}) {
        CString value;
        profile.GetString("S", key, value, "");
        AddRecordString(expected, key, value);
    }
    CString record;
    profile.ReadSection("s", "IMAGEFILE¶param_file¶FILECNT¶TEXT¶MISSING¶", record);
    EXPECT_EQ(record, expected);
    EXPECT_NE(record.Find(CString("IMAGEFILE=") + folder + "2/a.png"), -1);
}

// A record written at once stores every value as WriteString stores it: values changed on storing
// (the placeholder put in, scrambled) and values kept as they are, in any order.
TEST_F(CProfileTest, WriteSectionStoresValuesAsWriteStringDoes)
{
    const CString folder = P("P");
    const CString record = "IMAGEFILE=" + folder + "\\a.png¶TEXT=" + folder + "\\t¶PARAM_FILE=<" + folder +
                           "/a b.txt> /x¶FILECNT=" + folder + "\\c¶SOUNDFILE=" + folder + "2/s.wav¶DOC_FILE=" + folder +
                           "/d/e.doc¶ICONFILE=¶";
    for (const bool pw : {false, true}) {
        CProfile bySection, byKey;
        for (CProfile* profile : {&bySection, &byKey}) {
            profile->SetUnicode(true);
            profile->SetPathPlaceholder(folder, "%CURRENTDIR%");
            profile->SetPwMode(pw);
            profile->SetPwKey(CString(u'k', 200));
        }
        const QString section = pw ? "section-pw.ini" : "section.ini", key = pw ? "key-pw.ini" : "key.ini";
        ASSERT_TRUE(bySection.Create(P(section), "N"));
        ASSERT_TRUE(byKey.Create(P(key), "N"));
        EXPECT_TRUE(bySection.WriteSection("S", record));
        for (int at = 0, end; (end = record.Find(RECORD_SEPARATOR, at)) > at; at = end + 1) {
            const CString entry = record.Mid(at, end - at);
            const int equals = entry.Find(u'=');
            EXPECT_TRUE(byKey.WriteString("S", entry.Left(equals), entry.Mid(equals + 1)));
        }
        EXPECT_EQ(Read(section), Read(key)) << pw;
        if (!pw) {
            CString raw;
            GetPrivateProfileStringW("S", "DOC_FILE", "", raw, P(section));
            EXPECT_EQ(raw, CString("%CURRENTDIR%\\d\\e.doc"));
        }
    }
}

// The placeholder rule spelled out plainly: the first whole occurrence of the folder becomes the
// placeholder, and the rest of its path, up to where the path ends, gets "\\" between its parts.
CString WithPlaceholderPlainly(const CString& value, const CString& folder, const CString& placeholder)
{
    int length = 0;
    const int at = FindFolderInText(value, folder, &length);
    if (at < 0)
        return value;
    const int end = FindPathEnd(value, at + length);
    CString path = value.Mid(at + length, end - at - length);
    path.Replace(u'/', u'\\');
    return value.Left(at) + placeholder + path + value.Mid(end);
}

// Values of every length around the copy's blocks, "/" and "\\" anywhere, the folder anywhere (or
// twice, or only in another letter case), path ends before and after a "/": a record written at
// once and key by key stores each as the plain rule does.
TEST_F(CProfileTest, PlaceholderValuesOfAnyShapeAreStoredAsThePlainRuleSays)
{
    const CString folder = P("Proj");
    const CString placeholder = "%CURRENTDIR%";
    CString swapped = folder;
    swapped.Replace(u'/', u'\\');
    CString lower = folder;
    lower.MakeLower();
    const CString pieces[] = {folder, swapped, folder + "2", lower, "/",  "\\", "a", "bc.png",
                              " ",    " /q",   ">",          ";",   "\"", "<",  "|", u"\u00e9"};
    std::vector<CString> values;
    for (int tail = 0; tail <= 18; ++tail) { // the rest after the folder: 1 to 20 units, "/" first and last
        values.push_back(folder + "/" + CString(u'a', tail) + "/");
        values.push_back("x " + folder + "/" + CString(u'b', tail));
    }
    std::mt19937 random(14);
    for (int i = 0; i < 300; ++i) {
        CString value;
        for (int n = static_cast<int>(random() % 9); n > 0; --n)
            value += pieces[random() % std::size(pieces)];
        values.push_back(value);
    }
    CString record;
    for (std::size_t i = 0; i < values.size(); ++i)
        AddRecordString(record, CString::Formatted("K%03zuFILE", i), values[i]);

    CProfile bySection, byKey;
    for (CProfile* profile : {&bySection, &byKey}) {
        profile->SetUnicode(true);
        profile->SetPathPlaceholder(folder, placeholder);
    }
    ASSERT_TRUE(bySection.Create(P("section.ini"), "N"));
    ASSERT_TRUE(byKey.Create(P("key.ini"), "N"));
    EXPECT_TRUE(bySection.WriteSection("S", record));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const CString key = CString::Formatted("K%03zuFILE", i);
        EXPECT_TRUE(byKey.WriteString("S", key, values[i]));
        CString stored;
        GetPrivateProfileStringW("S", key, "", stored, P("section.ini"));
        EXPECT_EQ(stored, WithPlaceholderPlainly(values[i], folder, placeholder))
            << values[i].toQString().toStdString();
    }
    EXPECT_EQ(Read("section.ini"), Read("key.ini"));
}

TEST_F(CProfileTest, ReadingValuesSectionsAndLinks)
{
    const CString longValue(u'v', 5000);
    Write("r.ini", Utf16File((u"ENCODING=UNICODE\r\n[APPLICATION]\r\nNAME=Tamblo\r\n[S]\r\nA=1\r\nB=\r\n"
                              u"LINK=x.exe /* note */\r\nD=x=y\r\nLONG=" +
                              longValue + u"\r\n")
                                 .GetString()));
    CProfile profile;
    ASSERT_TRUE(profile.Open(P("R.INI")));
    EXPECT_EQ(profile.GetName(), CString("Tamblo"));

    CString value;
    EXPECT_EQ(profile.GetString("s", "a", value, "d"), 1); // names without regard to case in a file
    EXPECT_EQ(value, CString("1"));
    profile.GetString("S", "B", value, "d");
    EXPECT_EQ(value, CString());
    profile.GetString("S", "MISSING", value, "d");
    EXPECT_EQ(value, CString("d"));
    EXPECT_EQ(profile.GetString("S", "LONG", value, ""), 5000); // long values are read whole
    EXPECT_EQ(profile.GetLink("S", value), 5);
    EXPECT_EQ(value, CString("x.exe"));

    const struct {
        const char* keys;
        const char* record;
    } sections[] = {
        {"A¶B¶¶D¶", "A=1¶B=¶"},      // an empty key ends the list
        {"D¶NONE¶", "D=x=y¶NONE=¶"}, // a missing key stands with an empty value
        {"A¶D", "A=1¶"},             // text without separator at the end is no key
        {"", ""},
    };
    for (const auto& c : sections) {
        CString record = "old";
        profile.ReadSection("S", c.keys, record);
        EXPECT_EQ(record, CString(c.record)) << c.keys;
    }
    CString record;
    profile.ReadSection("NO-SECTION", "A¶B¶", record);
    EXPECT_EQ(record, CString("A=¶B=¶"));

    CProfile none;
    EXPECT_FALSE(none.Open(P("missing.ini")));
    EXPECT_FALSE(none.Open(CString(m_root)));
    EXPECT_FALSE(none.IsOpen());
}

TEST_F(CProfileTest, FilesInOtherEncodingsAndDamagedFilesStillRead)
{
    struct Case {
        QByteArray bytes;
        const char16_t* value;
    } cases[] = {
        {"[S]\r\nK=Gr\xfc\xdf"
         "e\r\n",
         u"Gr\u00fc\u00dfe"},                                // 8-bit file
        {"\xef\xbb\xbf[S]\r\nK=\xc3\xa4\r\n", u"\u00e4"},    // UTF-8 with mark
        {Utf16File(u"[S]\r\nK=abc").append('\x41'), u"abc"}, // odd trailing byte
        {Utf16File(u"[S]\r\nK=ab"), u"ab"},                  // no line end at the end
        {QByteArray("\xff\xfe\x00", 3), u"dflt"},
    };
    for (const Case& c : cases) {
        Write("e.ini", c.bytes);
        CProfile profile;
        ASSERT_TRUE(profile.Open(P("e.ini")));
        CString value;
        profile.GetString("S", "K", value, "dflt");
        EXPECT_EQ(value, CString(c.value));
    }
}

TEST_F(CProfileTest, WriteSectionStopsAtTheFirstEntryWithoutKeyOrFailedWrite)
{
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(P("w.ini"), "N"));
    // A record that does not start with a whole entry writes nothing.
    for (const char* record : {"NOEQUAL¶A=1¶", "", "=x¶A=1¶", "A=1", "A", "¶A=1¶", "A_KEY_LONGER_THAN_A_STEP¶B=1¶",
                               "A_KEY_LONGER_THAN_A_STEP=1", "A_KEY=VALUE_LONGER_THAN_A_STEP"})
        EXPECT_FALSE(profile.WriteSection("S", record)) << record;
    EXPECT_EQ(Read("w.ini"), Utf16File(u"ENCODING=UNICODE"));
    EXPECT_TRUE(profile.WriteSection("S", "A=1¶B=2¶=x¶C=3¶"));
    EXPECT_EQ(Read("w.ini"), Utf16File(u"ENCODING=UNICODE\r\n[S]\r\nA=1\r\nB=2\r\n"));

    FaultInjector::Fail(FaultOp::Write, P("w.ini"));
    EXPECT_FALSE(profile.WriteSection("T", "A=1¶B=2¶"));
    EXPECT_FALSE(profile.WriteString("S", "A", "9"));
    FaultInjector::Clear();
    EXPECT_EQ(Read("w.ini"), Utf16File(u"ENCODING=UNICODE\r\n[S]\r\nA=1\r\nB=2\r\n"));

    CProfile memory;
    ASSERT_TRUE(memory.OpenMemory("[S]\r\nA=1\r\n"));
    EXPECT_FALSE(memory.WriteString("S", "A", "2"));
}

TEST_F(CProfileTest, RenewFileReplacesTheBackupWithTheCurrentFile)
{
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(P("START.MENU"), "ZUMO-Vandora-V1"));
    profile.SetHeader("020115", "", "");
    profile.WriteHeader();
    profile.WriteString("MENU", "NAME", "START");
    const QByteArray current = Read("START.MENU");
    Write("START.bak", "older backup");

    ASSERT_TRUE(profile.RenewFile());
    EXPECT_EQ(Read("START.bak"), current);
    EXPECT_EQ(Read("START.MENU"),
              Utf16File(u"ENCODING=UNICODE\r\n[APPLICATION]\r\nNAME=ZUMO-Vandora-V1\r\nVERSION=020115\r\n"));
    EXPECT_EQ(Entries(), (QStringList{"START.bak", "START.MENU"}));

    // Writing goes on into the fresh file.
    EXPECT_TRUE(profile.WriteString("MENU", "NAME", "START"));
    CString value;
    profile.GetString("MENU", "NAME", value, "");
    EXPECT_EQ(value, CString("START"));
}

TEST_F(CProfileTest, RenewFileFailsWithoutLosingTheCurrentFile)
{
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(P("page.menu"), "N"));
    profile.WriteString("MENU", "NAME", "P1");
    const QByteArray current = Read("page.menu");
    Write("page.bak", "older backup");

    // The backup stays the older one too: it changes only together with the file.
    const struct {
        FaultOp op;
        const char* path; // inside the test folder; empty: the folder itself
    } faults[] = {
        {FaultOp::Rename, "page.bak"},  // the backup cannot replace the older one
        {FaultOp::OpenWrite, ""},       // the fresh file cannot be started
        {FaultOp::Rename, "page.menu"}, // the fresh file cannot take the current one's place
    };
    for (const auto& fault : faults) {
        FaultInjector::Fail(fault.op, *fault.path ? P(fault.path) : CString(m_root));
        EXPECT_FALSE(profile.RenewFile()) << fault.path;
        FaultInjector::Clear();
        EXPECT_EQ(Read("page.menu"), current) << fault.path;
        EXPECT_EQ(Read("page.bak"), QByteArray("older backup")) << fault.path;
        EXPECT_EQ(Entries(), (QStringList{"page.bak", "page.menu"})) << fault.path;
    }

    CProfile closed;
    EXPECT_FALSE(closed.RenewFile());
    CProfile memory;
    ASSERT_TRUE(memory.OpenMemory("[S]\r\nA=1"));
    EXPECT_FALSE(memory.RenewFile());
}

// Where the file system swaps no names and keeps no second name of a file (ENOTSUP and EPERM, as a
// FAT medium answers), the backup is a copy, and a copy that fails leaves everything as it was.
TEST_F(CProfileTest, RenewFileCopiesTheBackupWhereNoSecondNameCanBeMade)
{
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(P("page.menu"), "N"));
    profile.WriteString("MENU", "NAME", "P1");
    const QByteArray current = Read("page.menu");
    const auto likeFat = [this] {
        FaultInjector::FailNth(FaultOp::Rename, CString(m_root), 1, ENOTSUP); // the swap
        // Opens for writing within the renewal: the fresh file, then the backup's name.
        FaultInjector::FailNth(FaultOp::OpenWrite, CString(m_root), 2, EPERM);
    };

    likeFat();
    FaultInjector::Fail(FaultOp::OpenRead, P("page.menu"));
    EXPECT_FALSE(profile.RenewFile());
    FaultInjector::Clear();
    EXPECT_EQ(Read("page.menu"), current);
    EXPECT_EQ(Entries(), (QStringList{"page.menu"}));

    likeFat();
    EXPECT_TRUE(profile.RenewFile());
    EXPECT_EQ(FaultInjector::Injected(), 2);
    FaultInjector::Clear();
    EXPECT_EQ(Read("page.bak"), current);
    EXPECT_NE(Read("page.menu"), current);
    EXPECT_EQ(Entries(), (QStringList{"page.bak", "page.menu"}));
}

TEST_F(CProfileTest, MemoryModeComparesNamesCaseSensitively)
{
    CProfile profile;
    EXPECT_FALSE(profile.OpenMemory(""));
    ASSERT_TRUE(
        profile.OpenMemory(u"ENCODING=UNICODE\r\n[APPLICATION]\r\nNAME=Page\r\nVERSION=7\r\n[S]\r\nA=1\r\nE=\r\n"
                           u"LINK=go.exe   /* c */\r\n[T]\r\nA=2"));
    EXPECT_TRUE(profile.IsMemoryMode());
    EXPECT_EQ(profile.GetName(), CString("Page"));
    EXPECT_EQ(profile.GetVersion(), CString("7"));
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"S", "A", "1"},    {"T", "A", "2"},
        {"S", "E", "dflt"}, // an empty value gives the default
        {"s", "A", "dflt"}, {"APPLICATION", "Name", "dflt"},
        {"X", "A", "dflt"},
    };
    for (const auto& c : cases) {
        CString value;
        profile.GetString(c.section, c.key, value, "dflt");
        EXPECT_EQ(value, CString(c.value)) << c.section << "/" << c.key;
    }
    CString link;
    profile.GetLink("S", link);
    EXPECT_EQ(link, CString("go.exe"));
}

TEST_F(CProfileTest, LinkCommentStartsOnlyAtTheValueStartOrAfterWhiteSpace)
{
    const struct {
        const char16_t* stored;
        const char* link;
    } cases[] = {
        {u"x.exe /* note", "x.exe"},
        {u"x.exe\t/*note*/", "x.exe"},
        {u"/* only a comment", ""},
        {u"%CURRENTDIR%\\a/*b.exe /P", "%CURRENTDIR%\\a/*b.exe /P"},
        {u"http://host/*x /* tail", "http://host/*x"},
        {u"go.exe   ", "go.exe"},
    };
    for (const auto& c : cases) {
        Write("link.ini", Utf16File((CString(u"[S]\r\nLINK=") + c.stored + u"\r\n").GetString()));
        CProfile profile;
        ASSERT_TRUE(profile.Open(P("link.ini")));
        CString link;
        EXPECT_EQ(profile.GetLink("S", link), CString(c.link).GetLength());
        EXPECT_EQ(link, CString(c.link)) << CString(c.stored).toStdString();
    }
}

TEST_F(CProfileTest, PwModeScramblesValuesAndTheHeaderMarksIt)
{
    const CString key = CString(u'k', 30) + CString(u'Q', 30);
    CProfile profile;
    profile.SetUnicode(true);
    profile.SetPwMode(true);
    profile.SetPwKey(key);
    ASSERT_TRUE(profile.Create(P("pw.ini"), "N"));
    ASSERT_TRUE(profile.WriteHeader());
    EXPECT_TRUE(profile.WriteString("S", "A", u"Hallo \u00e4"));
    EXPECT_FALSE(profile.WriteString("S", "B", CString(u'x', 61))); // longer than the key
    EXPECT_FALSE(profile.WriteString("S", "C", u"\u20ac"));         // needs more than two digits

    CString raw;
    GetPrivateProfileStringW("S", "A", "", raw, P("pw.ini"));
    CString expected;
    const CString plain = u"Hallo \u00e4";
    for (int i = 0; i < plain.GetLength(); ++i)
        expected.AppendFormat("%02X", unsigned(plain[i] ^ key[i]));
    EXPECT_EQ(raw, expected);
    GetPrivateProfileStringW("APPLICATION", "PW", "", raw, P("pw.ini"));
    EXPECT_EQ(raw, CString("1"));

    CProfile reader;
    ASSERT_TRUE(reader.Open(P("pw.ini")));
    EXPECT_TRUE(reader.IsPwMode());
    EXPECT_FALSE(reader.IsPwMarkerValid()); // without the key PWS does not read as the marker
    reader.SetPwKey(key);
    reader.ReadHeader();
    EXPECT_TRUE(reader.IsPwMarkerValid());
    CString value;
    reader.GetString("S", "A", value, "d");
    EXPECT_EQ(value, plain);
    reader.GetString("S", "MISSING", value, "d");
    EXPECT_EQ(value, CString("d"));
    CString record;
    reader.ReadSection("S", "A¶MISSING¶", record);
    CString readRecord;
    AddRecordString(readRecord, "A", plain);
    AddRecordString(readRecord, "MISSING", CString());
    EXPECT_EQ(record, readRecord);

    CString text = "00FF4A";
    CProfile shortKey;
    shortKey.UnscrambleValue(text); // the key is shorter than the text: decoded only
    EXPECT_EQ(text, CString(u"\u0000\u00ffJ", 3));
}

// Every file operation of a save fails in turn: the profile and its backup stay as they were.
// A save that starts a file not there yet renews it all the same: the file appears whole, with no
// backup beside it, or, when the save fails, not at all.
TEST_F(CProfileTest, ASaveThatRenewsANewFileWritesItWithoutABackup)
{
    zumo::test::SaveFaultWalk walk;
    walk.folder = m_root;
    walk.watched = QStringList{Q("NEW.MENU"), Q("NEW.bak")};
    walk.prepare = [&] { QFile::remove(Q("NEW.MENU")); };
    walk.save = [&] {
        CProfile profile;
        profile.SetUnicode(true);
        profile.SetHeader("1", "", "");
        CProfile::Saving saving(profile);
        return profile.Create(P("NEW.MENU"), "N") && profile.RenewFile() &&
               profile.WriteString("MENU", "NAME", "NEW") && profile.EndSave();
    };
    EXPECT_GT(walk.Run(), 1);
    EXPECT_EQ(Read("NEW.MENU"),
              Utf16File(u"ENCODING=UNICODE\r\n[APPLICATION]\r\nNAME=N\r\nVERSION=1\r\n[MENU]\r\nNAME=NEW\r\n"));
    EXPECT_EQ(Entries(), QStringList{"NEW.MENU"});
}

// A save holds its file from its first write on: one that has only opened the file leaves it to
// another save, and ends with nothing written.
TEST_F(CProfileTest, ASaveThatOnlyOpenedTheFileLeavesItToAnotherSave)
{
    Write("a.ini", Utf16File(u"ENCODING=UNICODE\r\n[A]\r\nK=v\r\n"));
    CProfile idle, writer;
    idle.SetUnicode(true);
    writer.SetUnicode(true);
    idle.BeginSave();
    ASSERT_TRUE(idle.Create(P("a.ini"), "N"));
    writer.BeginSave();
    ASSERT_TRUE(writer.Create(P("a.ini"), "N"));
    EXPECT_TRUE(writer.WriteString("A", "K", "new"));
    EXPECT_TRUE(writer.EndSave());
    EXPECT_EQ(Read("a.ini"), Utf16File(u"ENCODING=UNICODE\r\n[A]\r\nK=new\r\n"));
    EXPECT_TRUE(idle.EndSave());
}

TEST_F(CProfileTest, ASaveThatFailsKeepsTheFileAndItsBackup)
{
    CProfile profile;
    profile.SetUnicode(true);
    ASSERT_TRUE(profile.Create(P("settings.ini"), "N"));
    ASSERT_TRUE(profile.RenewFile());
    ASSERT_TRUE(profile.WriteString("DATA", "A", "first"));
    ASSERT_TRUE(profile.RenewFile()); // now with a backup
    int round = 0;
    zumo::test::SaveFaultWalk walk;
    walk.folder = m_root;
    walk.watched = QStringList{Q("settings.ini"), Q("settings.bak")};
    walk.save = [&] {
        CProfile::Saving saving(profile);
        ++round;
        return profile.RenewFile() && profile.WriteString("DATA", "A", CString::Formatted("round %d", round)) &&
               profile.WriteString("DATA", "B", "second") && profile.EndSave();
    };
    EXPECT_GT(walk.Run(), 3);
    CString value;
    profile.GetString("DATA", "A", value, CString());
    EXPECT_EQ(value, CString::Formatted("round %d", round));
    // A save without renewal keeps no backup of its own, and changes only the file.
    walk.watched = QStringList{Q("settings.ini")};
    walk.save = [&] {
        profile.BeginSave();
        return profile.WriteString("DATA", "C", CString::Formatted("round %d", ++round)) && profile.EndSave();
    };
    EXPECT_GT(walk.Run(), 2);
}

} // namespace
