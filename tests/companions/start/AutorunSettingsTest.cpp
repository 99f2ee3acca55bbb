/*
 * Checks how Start reads Autorun.inf and decides what to open. Key lookups turn the text into
 * settings; ChooseStartTarget then takes the settings and the folder and tries the configured
 * program, the standard menu programs, the configured document and the index pages, in that order.
 * The first tests work on text alone, the folder tests on real files below a temporary stick
 * folder, and the last one on the path helpers.
 */
#include "companions/start/AutorunSettings.h"

#include "platform/core/PathRules.h"

#include "support/TempFolderFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace start;
using zumo::test::TempFolderFixture;

namespace {

// Lines joined as Start sees them once the line ends became pilcrows.
CString Pilcrowed(const std::vector<const char*>& lines)
{
    // Two pilcrows a line, one for each character of a CR LF pair.
    CString text;
    for (const char* line : lines)
        text += CString(line) + CString(kPilcrow) + CString(kPilcrow);
    return text;
}

} // namespace

TEST(LoadAutorunKey, FindsKeysOnlyAtLineStartsInExactCase)
{
    // Two decoys stand before the real lines: a key inside the value of label, and a key in lower
    // case. A plain search would return evil.exe, and one blind to case would return low.
    const CString text = Pilcrowed({"[autorun]", "label=ZUMO-EXE=evil.exe", "ZUMO-EXE=Menu.exe", "zumo-param=low",
                                    "ZUMO-PARAM= -a ", "ZUMO-LABEL="});
    EXPECT_EQ(LoadAutorunKey(text, "ZUMO-EXE", "none"), CString("Menu.exe"));
    EXPECT_EQ(LoadAutorunKey(text, "ZUMO-PARAM", "none"), CString(" -a ")); // nothing trimmed
    EXPECT_EQ(LoadAutorunKey(text, "ZUMO-LABEL", "none"), CString());       // empty is not the default
    EXPECT_EQ(LoadAutorunKey(text, "ZUMO-DOC", "none"), CString("none"));
    // The start and the end of the text bound a line as well, so no pilcrow is needed before the
    // key or after the value.
    EXPECT_EQ(LoadAutorunKey(CString("ZUMO-DOC=a.htm"), "ZUMO-DOC", ""), CString("a.htm")); // to the end
}

TEST(LoadAutorunInt, ReadsTheLeadingNumber)
{
    // The default of 2 stands in for a missing key and for an empty value, but text without a
    // number gives 0. Blanks and a sign may lead, reading stops at the first character that is no
    // digit (12x5 gives 12), and a number too large for an int ends at 2147483647.
    struct Case {
        const char* line;
        int expected;
    } cases[] = {{"ZUMO-DELAY1=7", 7},     {"ZUMO-DELAY1=  -3s", -3},
                 {"ZUMO-DELAY1=+4", 4},    {"ZUMO-DELAY1=abc", 0},
                 {"ZUMO-DELAY1=", 2},      {"OTHER=1", 2},
                 {"ZUMO-DELAY1=12x5", 12}, {"ZUMO-DELAY1=99999999999999999999", 2147483647}};
    for (const Case& c : cases)
        EXPECT_EQ(LoadAutorunInt(Pilcrowed({c.line}), "ZUMO-DELAY1", 2), c.expected) << c.line;
}

TEST(AutorunSettingsFromText, ClampsDelaysAndIgnoresShortTexts)
{
    // The first delay is held between 1 and 10: 0 becomes 1 and 25 becomes 10. The "x" reads as 0
    // and is then raised to 1, whereas an empty value or an unknown key leaves the default of 2.
    struct Case {
        const char* value;
        int expected;
    } cases[] = {{"ZUMO-DELAY1=0", 1}, {"ZUMO-DELAY1=25", 10}, {"ZUMO-DELAY1=x", 1},
                 {"ZUMO-DELAY1=", 2},  {"ZUMO-DELAY9=5", 2},   {"ZUMO-DELAY1=5", 5}};
    for (const Case& c : cases) {
        // Takes the raw text with its CR LF line ends, unlike the lookups above, which expect
        // pilcrows.
        const AutorunSettings s =
            AutorunSettingsFromText(CString("[autorun]\r\nopen=Start.exe\r\n") + c.value + "\r\n");
        EXPECT_EQ(s.firstDelay, c.expected) << c.value;
        EXPECT_EQ(s.secondDelay, 2) << c.value;
    }
    // A text this short is not read at all, so the delays stay at 0 instead of getting the default
    // of 2 or the lower limit of 1.
    const AutorunSettings tiny = AutorunSettingsFromText("ZUMO-EXE=Menu.exe\r\n"); // 19 characters
    EXPECT_TRUE(tiny.exe.IsEmpty());
    EXPECT_EQ(tiny.firstDelay, 0);
    EXPECT_EQ(tiny.secondDelay, 0);
}

class StartFolder : public TempFolderFixture {
protected:
    CString Folder() const { return P("stick"); }
    void Autorun(const QByteArray& bytes) { Touch("stick/Autorun.inf", bytes); }
    // Reads Autorun.inf anew at each call, so the files must be in place before it.
    StartTarget Choose() { return ChooseStartTarget(ReadAutorunSettings(Folder()), Folder()); }
};

TEST_F(StartFolder, ReadsUtf16AndEightBitFiles)
{
    Autorun(zumo::test::Utf16File(
        u"[autorun]\r\nZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe\r\nZUMO-LABEL=Stick \u00e9t\u00e9\r\n"));
    AutorunSettings s = ReadAutorunSettings(Folder());
    EXPECT_EQ(s.exe, CString("%CURRENTDIR%\\Menu\\Menu.exe"));
    EXPECT_EQ(s.label, CString(u"Stick \u00e9t\u00e9"));

    // Replaces the first file. The single byte E9 followed by a line end is not valid UTF-8; it
    // has to be read as é from an 8-bit character set.
    Autorun("[autorun]\r\nZUMO-DOC=menu\\index.htm\r\nZUMO-INFO1=Caf\xe9\r\n");
    s = ReadAutorunSettings(Folder());
    EXPECT_EQ(s.document, CString("menu\\index.htm"));
    EXPECT_EQ(s.info1, CString(u"Caf\u00e9"));
}

// A configured program counts only if it exists, is a program and lies inside the folder.
// Otherwise Menu\Menu.exe and then Menu.exe are tried, and documents come into play only when no
// program is found. Index pages in the folder itself go before those in Menu.
TEST_F(StartFolder, ChoosesWhatToStart)
{
    using Kind = StartTarget::Kind;
    // Rows that expect a fallback often plant the file that a looser reading would pick. For
    // example, %CURRENTDIR%2\x.exe expands to a path in the neighbouring stick2, which begins with
    // the same text as the stick folder but lies outside it; a mere comparison of prefixes would
    // accept it. "Run.exe " fails because its trailing blank is kept.
    struct Case {
        const char* what;
        std::vector<const char*> files; // below the stick
        const char* autorun;            // lines after "[autorun]"
        Kind kind;
        const char* path; // below the stick; empty for none
    } cases[] = {
        {"ZUMO-EXE with %CURRENTDIR%",
         {"Menu/Menu.exe", "Menu.exe"},
         "ZUMO-EXE=%CURRENTDIR%\\Menu\\Menu.exe",
         Kind::MenuProgram,
         "\\Menu\\Menu.exe"},
        {"ZUMO-EXE relative",
         {"Tools/Run.exe", "Menu.exe"},
         "ZUMO-EXE=Tools\\Run.exe",
         Kind::MenuProgram,
         "\\Tools\\Run.exe"},
        {"ZUMO-EXE full path taken relative", {"Menu.exe"}, "ZUMO-EXE=/bin/true.exe", Kind::MenuProgram, "\\Menu.exe"},
        {"ZUMO-EXE leaving the folder",
         {"Menu.exe", "../outside.exe"},
         "ZUMO-EXE=%CURRENTDIR%\\..\\outside.exe",
         Kind::MenuProgram,
         "\\Menu.exe"},
        {"ZUMO-EXE placed elsewhere",
         {"Menu.exe", "../stick2/x.exe"},
         "ZUMO-EXE=%CURRENTDIR%2\\x.exe",
         Kind::MenuProgram,
         "\\Menu.exe"},
        {"ZUMO-EXE with trailing blank", {"Menu.exe", "Run.exe"}, "ZUMO-EXE=Run.exe ", Kind::MenuProgram, "\\Menu.exe"},
        {"ZUMO-EXE not a program", {"Menu.exe", "Run.txt"}, "ZUMO-EXE=Run.txt", Kind::MenuProgram, "\\Menu.exe"},
        {"ZUMO-EXE inside another value",
         {"Menu.exe", "Evil.exe"},
         "label=ZUMO-EXE=Evil.exe",
         Kind::MenuProgram,
         "\\Menu.exe"},
        {"player in any letter case", {"MENU/menu.EXE"}, "ZUMO-EXE=Missing.exe", Kind::MenuProgram, "\\Menu\\Menu.exe"},
        {"Menu\\Menu.exe before Menu.exe", {"Menu.exe", "Menu/Menu.exe"}, "", Kind::MenuProgram, "\\Menu\\Menu.exe"},
        {"program before document",
         {"Menu.exe", "menu/index.htm"},
         "ZUMO-DOC=menu\\index.htm",
         Kind::MenuProgram,
         "\\Menu.exe"},
        {"ZUMO-DOC",
         {"menu/index.htm", "index.htm"},
         "ZUMO-DOC=menu\\index.htm",
         Kind::StartDocument,
         "\\menu\\index.htm"},
        {"ZUMO-DOC rooted",
         {"web/start.html", "index.htm"},
         "ZUMO-DOC=\\web\\start.html",
         Kind::StartDocument,
         "\\web\\start.html"},
        {"ZUMO-DOC of another type",
         {"start.txt", "Menu/index.html"},
         "ZUMO-DOC=start.txt",
         Kind::StartDocument,
         "\\Menu\\index.html"},
        {"ZUMO-DOC leaving the folder",
         {"../secret.htm", "index.html"},
         "ZUMO-DOC=..\\secret.htm",
         Kind::StartDocument,
         "\\index.html"},
        {"index.htm first", {"index.htm", "Menu/index.html"}, "", Kind::StartDocument, "\\index.htm"},
        {"index order", {"index.html", "Menu/index.htm"}, "", Kind::StartDocument, "\\index.html"},
        {"nothing", {"readme.txt"}, "ZUMO-EXE=Menu.exe", Kind::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new root for each row, since files left by an earlier one would be found as fallbacks.
        // Names with "../" land beside the stick folder, still below this root.
        m_root = zumo::test::MakeTempFolder();
        Autorun(QByteArray("[autorun]\r\nopen=Start.exe\r\n") + c.autorun + "\r\n");
        for (const char* file : c.files)
            Touch(QString("stick/") + file);
        const StartTarget target = Choose();
        EXPECT_EQ(target.kind, c.kind);
        // An empty path stands for no target; without the test the bare folder would be expected.
        // SamePath is needed because the expected path mixes slashes and backslashes.
        EXPECT_TRUE(zumo::path::SamePath(target.path, c.path[0] ? Folder() + c.path : CString()))
            << target.path.toStdString();
    }
}

TEST_F(StartFolder, WithoutAutorunTheFallbacksDecide)
{
    Touch("stick/Menu.exe");
    const AutorunSettings s = ReadAutorunSettings(Folder());
    // No file means no defaults either: the delay is 0 and not 2, yet a program is still found.
    EXPECT_EQ(s.firstDelay, 0);
    const StartTarget target = ChooseStartTarget(s, Folder());
    EXPECT_EQ(target.kind, StartTarget::Kind::MenuProgram);
    EXPECT_TRUE(zumo::path::SamePath(target.path, Folder() + "\\Menu.exe"));
}

TEST(StartPaths, FoldersOfProgramAndTarget)
{
    EXPECT_EQ(ProgramFolderOf("/media/stick/Start.exe"), CString("/media/stick"));
    EXPECT_EQ(ProgramFolderOf("E:\\Start.exe"), CString("E:"));
    // A slash at the very start is no place to cut, so the whole path comes back, whereas
    // WorkingFolderOf gives an empty text for such a path.
    EXPECT_EQ(ProgramFolderOf("/Start.exe"), CString("/Start.exe"));
    EXPECT_EQ(WorkingFolderOf("E:\\Menu\\Menu.exe"), CString("E:\\Menu"));
    EXPECT_EQ(WorkingFolderOf("\\Menu.exe"), CString());
    // Only a placeholder at the start and in exact case is replaced; the second one stays as text.
    // In lower case it is an ordinary relative name and is joined to the folder.
    EXPECT_EQ(ExpandStartPath("%CURRENTDIR%\\a.exe%CURRENTDIR%", "E:"), CString("E:\\a.exe%CURRENTDIR%"));
    EXPECT_EQ(ExpandStartPath("%currentdir%\\a.exe", "E:"), CString("E:\\%currentdir%\\a.exe"));
}
