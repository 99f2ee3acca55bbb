// The copy tool's command line as the authoring program and copy links write it.
#include "companions/jostal/CMyCommandLineInfo.h"

#include "platform/core/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Splits the text into arguments first and then feeds them to a fresh info object, so every case
// starts from the defaults and nothing carries over from an earlier line.
CMyCommandLineInfo Parse(const char* text)
{
    CMyCommandLineInfo info;
    ParseCommandLine(info, zumo::cmdline::SplitCommandLine(CString(text)));
    return info;
}

TEST(JostalCommandLine, SourceAndDestinationOnlyGiveTheDefaults)
{
    const CMyCommandLineInfo info = Parse("/src=/home/u/Daten /Dst=/media/Ziel");
    EXPECT_EQ(info.m_strSourceFolder, "/home/u/Daten"); // the written case is kept
    EXPECT_EQ(info.m_strDestinationFolder, "/media/Ziel");
    EXPECT_EQ(info.m_strFileSpec, "*.*");
    EXPECT_TRUE(info.m_bSubFolders);
    EXPECT_TRUE(info.m_bMessage);
    EXPECT_TRUE(info.m_bAutoExit);
    EXPECT_FALSE(info.m_bCopyOnlyNewerFiles);
    EXPECT_EQ(info.m_nId, 0);
    // Set here by the folder switches; a line with only /ID leaves it FALSE, as the job id test
    // below shows.
    EXPECT_TRUE(info.m_bSwitchSeen);
}

TEST(JostalCommandLine, OnOffSwitchesAreOffOnlyForALeadingZero)
{
    const struct {
        const char* line;
        BOOL subFolders;
    } cases[] = {{"/SUBFOLDER=0", FALSE}, {"/SUBFOLDER=no", TRUE}, {"/SUBFOLDER=", TRUE}, {"-subfolder=01", FALSE}};
    // Only the first character after the equals sign decides, so "no" and an empty value leave the
    // switch on while "01" turns it off. The last case also shows that a dash and lower case are
    // accepted.
    for (const auto& c : cases)
        EXPECT_EQ(Parse(c.line).m_bSubFolders, c.subFolders) << c.line;
    // Each value is the opposite of its default, so a switch that was ignored would fail here.
    const CMyCommandLineInfo info = Parse("/MESSAGE=0 /AUTOEXIT=0 /COPYONLYNEWERFILES=1");
    EXPECT_FALSE(info.m_bMessage);
    EXPECT_FALSE(info.m_bAutoExit);
    EXPECT_TRUE(info.m_bCopyOnlyNewerFiles);
}

TEST(JostalCommandLine, JobIdTakesTheLeadingDigitsAndIsNoSwitchOfItsOwn)
{
    EXPECT_EQ(Parse("/ID=12ab").m_nId, 12);
    EXPECT_EQ(Parse("/ID=x").m_nId, 0);
    const CMyCommandLineInfo alone = Parse("/ID=1002");
    EXPECT_EQ(alone.m_nId, 1002);
    EXPECT_FALSE(alone.m_bSwitchSeen);
}

TEST(JostalCommandLine, NamesMatchOnlyAtTheStartAndTheLastOneWins)
{
    // "/XSRC=" contains "SRC=" but does not start with it, so the source stays empty.
    const CMyCommandLineInfo info = Parse("/XSRC=/a /DST=/one /DST=/two");
    EXPECT_TRUE(info.m_strSourceFolder.IsEmpty());
    EXPECT_EQ(info.m_strDestinationFolder, "/two");
}

TEST(JostalCommandLine, QuotedValuesKeepBlanksAndQuotesWithoutSplittingSwitches)
{
    // Inside the quotes \" stands for a plain quote, so the blank before /DST=x does not begin a
    // new switch. The two backslashes before the closing quote of the second value become one and
    // leave that quote to end the value. The single backslash in /RUN stands before no quote and
    // stays as it is, and %CURRENTDIR% comes through unexpanded.
    const CMyCommandLineInfo info = Parse(
        R"(/SRC="/home/u/My \"odd\" folder /DST=x" /DST="/media/a b\\" /EXCLUDE=bak|tmp /RUN=%CURRENTDIR%\Start.exe)");
    EXPECT_EQ(info.m_strSourceFolder, "/home/u/My \"odd\" folder /DST=x");
    EXPECT_EQ(info.m_strDestinationFolder, "/media/a b\\");
    EXPECT_EQ(info.m_strExclude, "bak|tmp");
    EXPECT_EQ(info.m_strRun, "%CURRENTDIR%\\Start.exe");
}

} // namespace
