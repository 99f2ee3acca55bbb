/*
 * Feeds argument lists to the viewers' command-line parser and checks the fields it leaves behind,
 * then checks the functions that turn window text into numbers and a rectangle. Parse builds a new
 * object for each list, so nothing carries over between cases, while the order within a list
 * matters. The viewer kind decides which switches exist. The parser keeps the window value as
 * text; ParseWindowToken and CalcWindowRect work on such text separately.
 */
#include "companions/shared/ViewerCommandLine.h"

#include "support/TempFolderFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using viewer::CalcWindowRect;
using viewer::CMyCommandLineInfo;
using viewer::ViewerKind;

CMyCommandLineInfo Parse(const std::vector<CString>& arguments, ViewerKind kind = ViewerKind::Gaskel)
{
    CMyCommandLineInfo info(kind);
    ParseCommandLine(info, arguments);
    return info;
}

TEST(ViewerCommandLine, DefaultsWithoutArguments)
{
    const CMyCommandLineInfo info = Parse({});
    EXPECT_TRUE(info.m_bMenuBar);
    EXPECT_TRUE(info.m_bTitleText);
    EXPECT_FALSE(info.m_bCloseAll);
    EXPECT_EQ(info.m_strColor, "255,255,226");
    EXPECT_EQ(info.m_nIcon, 0);
    EXPECT_TRUE(info.m_strDocumentPath.IsEmpty());
    // With no document named, the framework's command stays at FileNew; a plain argument turns it
    // into FileOpen.
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileNew);
}

// The line the link builder writes: the document in its letter case, the switches in any case.
TEST(ViewerCommandLine, ReadsTheLinkBuildersLine)
{
    const CMyCommandLineInfo info = Parse({"/home/u/Docs/Manual.RTF", "/CLOSEALL=0", "/menubar=0", "/TitleText=1",
                                           "/TITLE=My Manual", "/window=10,10,400,300"});
    EXPECT_EQ(info.m_strDocumentPath, "/home/u/Docs/Manual.RTF");
    EXPECT_EQ(info.m_strFileName, "/home/u/Docs/Manual.RTF"); // the framework opens it in its own case
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FileOpen);
    EXPECT_FALSE(info.m_bCloseAll);
    EXPECT_FALSE(info.m_bMenuBar);
    EXPECT_TRUE(info.m_bTitleText);
    EXPECT_EQ(info.m_strTitle, "My Manual");
    EXPECT_EQ(info.m_strWindow, "10,10,400,300");
}

// The fields after the arguments are the expected results. The defaults are true, true, false and
// 0, so a row differs from them just where a switch took effect.
struct SwitchCase {
    std::vector<CString> arguments;
    bool menuBar;
    bool titleText;
    bool closeAll;
    int icon;
};

TEST(ViewerCommandLine, FlagSwitchesTheLastOneWinsAndOtherCharactersChangeNothing)
{
    // A value a switch does not know leaves the earlier one standing: after /MENUBAR=0 the "x"
    // keeps the menu bar off, after /TITLETEXT=0 the "7" keeps the title text off, and /ICON=3
    // leaves the 2. /NOMENU and /MENUBAR write the same field, so /MENUBAR=1 brings the bar back.
    const SwitchCase cases[] = {
        {{"/NOMENU"}, false, true, false, 0},
        {{"-nomenu"}, false, true, false, 0},
        {{"/MENUBAR=0"}, false, true, false, 0},
        {{"/NOMENU", "/MENUBAR=1"}, true, true, false, 0},
        {{"/MENUBAR=0", "/MENUBAR=x"}, false, true, false, 0},
        {{"/TITLETEXT=0"}, true, false, false, 0},
        {{"/TITLETEXT=0", "/TITLETEXT=7"}, true, false, false, 0},
        {{"/CLOSEALL=1"}, true, true, true, 0},
        {{"/CLOSEALL=1", "/CLOSEALL=0"}, true, true, true, 0}, // only "1" changes it
        {{"/ICON=2"}, true, true, false, 2},
        {{"/ICON=2", "/ICON=3"}, true, true, false, 2},
        // Names found anywhere read their character at the fixed place, here the "=" of "X".
        {{"/XMENUBAR=1"}, true, true, false, 0},
        {{"/XCLOSEALL=1"}, true, true, false, 0},
        // The first name of the table decides: this is a title, not a menu-bar switch.
        {{"/TITLE=MENUBAR=0"}, true, true, false, 0},
    };
    for (const SwitchCase& c : cases) {
        const CMyCommandLineInfo info = Parse(c.arguments);
        // For the failure message only. No row has more than two arguments, so front and back
        // cover the list.
        const CString line = c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments.back() : CString());
        EXPECT_EQ(info.m_bMenuBar, c.menuBar) << line.toStdString();
        EXPECT_EQ(info.m_bTitleText, c.titleText) << line.toStdString();
        EXPECT_EQ(info.m_bCloseAll, c.closeAll) << line.toStdString();
        EXPECT_EQ(info.m_nIcon, c.icon) << line.toStdString();
        // A switch that changes nothing, such as /XMENUBAR=1, must still not be mistaken for the
        // document.
        EXPECT_TRUE(info.m_strDocumentPath.IsEmpty()) << line.toStdString();
    }
}

TEST(ViewerCommandLine, ValuesKeepTheirCaseExceptColourAndText)
{
    const CMyCommandLineInfo info =
        Parse({"/color=0,0,ff", "/text=Hello", "/title=Mixed Case", "/font=Arial", "/password=Secret", "/window=max"});
    EXPECT_EQ(info.m_strColor, "0,0,FF");
    EXPECT_EQ(info.m_strText, "HELLO");
    EXPECT_EQ(info.m_strTitle, "Mixed Case");
    EXPECT_EQ(info.m_strFont, "Arial");
    EXPECT_EQ(info.m_strPassword, "Secret");
    EXPECT_EQ(info.m_strWindow, "max");
}

TEST(ViewerCommandLine, TheLastPlainArgumentIsTheDocumentAndTheFrameworkSeesPrinting)
{
    // Two fields part ways here: each plain argument overwrites the viewer's own document path, so
    // the second stays, while the framework's file name keeps the first. The print switch works in
    // either letter case.
    const CMyCommandLineInfo info = Parse({"/p", "First.rtf", "Second.RTF"});
    EXPECT_EQ(info.m_strDocumentPath, "Second.RTF");
    EXPECT_EQ(info.m_strFileName, "First.rtf");
    EXPECT_EQ(info.m_nShellCommand, CCommandLineInfo::FilePrint);
    EXPECT_EQ(Parse({"/P", "a.rtf"}).m_nShellCommand, CCommandLineInfo::FilePrint);
}

class ViewerCommandLineFiles : public zumo::test::TempFolderFixture {};

// A Linux path begins with "/" too; one that names a file is the document even when it looks like a
// switch.
TEST_F(ViewerCommandLineFiles, AnExistingFileIsADocumentEvenWhenItLooksLikeASwitch)
{
    Touch("NOMENU.rtf");
    const CString path = P("NOMENU.rtf");
    // The case proves something only if the path starts like a switch; otherwise it would be a
    // plain argument anyway.
    ASSERT_EQ(path.GetAt(0), u'/');
    const CMyCommandLineInfo info = Parse({path, "/NOMENU"});
    EXPECT_EQ(info.m_strDocumentPath, path);
    EXPECT_FALSE(info.m_bMenuBar);
}

TEST(ViewerCommandLine, CobrinsOwnSwitches)
{
    // The client value has 13 characters, above the limit of 8, so it turns client sizing on.
    const CMyCommandLineInfo cobrin =
        Parse({"/FILEDELETE=1", "/SC=1", "/CLIENT=10,10,500,400", "/Title=Page"}, ViewerKind::Cobrin);
    EXPECT_TRUE(cobrin.m_bFileDelete);
    EXPECT_TRUE(cobrin.m_bScrambled);
    EXPECT_TRUE(cobrin.m_bClientSizing);
    EXPECT_EQ(cobrin.m_strClient, "10,10,500,400");
    EXPECT_EQ(cobrin.m_strTitle, "Page");
    // A value of 8 characters or fewer keeps client sizing off.
    EXPECT_FALSE(Parse({"/CLIENT=MAX"}, ViewerKind::Cobrin).m_bClientSizing);
    // Gaskel has none of them: they are plain arguments there.
    const CMyCommandLineInfo gaskel = Parse({"/SC=1", "/FILEDELETE=1"});
    EXPECT_FALSE(gaskel.m_bScrambled);
    EXPECT_FALSE(gaskel.m_bFileDelete);
    // Both arguments count as documents here, and the later one has replaced the first.
    EXPECT_EQ(gaskel.m_strDocumentPath, "/FILEDELETE=1");
}

TEST(ViewerCommandLine, WindowTokensRepeatTheLastNumber)
{
    CString window("10,20");
    // Reads the number before the first comma and cuts it off together with the comma, changing
    // the caller's string. Without a comma the string stays whole, so further calls return the
    // same number again.
    EXPECT_EQ(viewer::ParseWindowToken(window), 10);
    EXPECT_EQ(window, "20");
    EXPECT_EQ(viewer::ParseWindowToken(window), 20);
    EXPECT_EQ(window, "20");
    EXPECT_EQ(viewer::ParseWindowToken(window), 20);
    CString leadingComma(",5");
    // A comma in front gives 0 and is not cut off, so the string does not move on to the 5.
    EXPECT_EQ(viewer::ParseWindowToken(leadingComma), 0);
    EXPECT_EQ(leadingComma, ",5");
    CString blanks(" -7x,1");
    EXPECT_EQ(viewer::ParseWindowToken(blanks), -7);
    CString empty;
    EXPECT_EQ(viewer::ParseWindowToken(empty), 0);
}

// The text gives left, top, width and height, while CRect takes left, top, right and bottom:
// 10,10,400,300 becomes 10, 10, 410, 310.
struct RectCase {
    const char* window;
    CRect expected;
};

TEST(ViewerCommandLine, WindowRectangleOnA1024By739Area)
{
    const CSize area(1024, 768 - 29);
    // A position of -1 puts the window at the far edge: 1024 - 400 = 624 and 739 - 300 = 439. The
    // start 900,700 would run past the area, so it is moved back to that same place. A size that
    // is too large, or -1, takes the whole area. "10,20" reads as 10,20,20,20 because the last
    // number repeats, giving 10, 20, 30, 40. In the last row left plus width would exceed an int,
    // yet the window must still end up at 1024 - 100 = 924 and 739 - 100 = 639.
    const RectCase cases[] = {
        {"", CRect(0, 0, 0, 0)},
        {"MAX", CRect(0, 0, 1024, 739)},
        {"max", CRect(0, 0, 0, 0)}, // not "MAX": the numbers 0,0,0,0
        {"10,10,400,300", CRect(10, 10, 410, 310)},
        {"-1,-1,400,300", CRect(624, 439, 1024, 739)},
        {"10,10,5000,5000", CRect(0, 0, 1024, 739)},
        {"10,10,-1,-1", CRect(0, 0, 1024, 739)},
        {"900,700,400,300", CRect(624, 439, 1024, 739)},
        {"10,20", CRect(10, 20, 30, 40)},
        {"2147483647,2147483647,100,100", CRect(924, 639, 1024, 739)},
    };
    for (const RectCase& c : cases)
        EXPECT_EQ(CalcWindowRect(CString(c.window), area), c.expected) << c.window;
}

} // namespace
