// The authoring program's two switches as the command line delivers them.
#include "velmora/app/CMyCommandLineInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Case {
    std::vector<CString> arguments;
    const char* updateValue;
    bool updateReady;
    bool install;
    const char* fileName; // what the framework takes as the file to open
};

TEST(CMyCommandLineInfoTest, UpdateReadyAndInstallSwitches)
{
    const Case cases[] = {
        {{"/UPDATEREADY=100302|12|"}, "100302|12|", true, false, ""},
        // The comparison is on the upper-cased text; the value is kept upper-cased too.
        {{"/updateready=100302|12|"}, "100302|12|", true, false, ""},
        {{"-UpdateReady=abc"}, "ABC", true, false, ""},
        {{"/UPDATEREADY="}, "", false, false, ""},
        {{"/INSTALL=1"}, "", false, true, ""},
        {{"/INSTALL=1x"}, "", false, true, ""},
        {{"/INSTALL=0"}, "", false, false, ""},
        {{"/INSTALL="}, "", false, false, ""},
        // A later INSTALL= without 1 leaves an earlier install flag set.
        {{"/INSTALL=1", "/INSTALL=0"}, "", false, true, ""},
        // Not a switch of this program: a plain argument, the file to open.
        {{"/XUPDATEREADY=1"}, "", false, false, "/XUPDATEREADY=1"},
        {{"/home/u/Project.MENUP", "/INSTALL=1"}, "", false, true, "/home/u/Project.MENUP"},
    };
    for (const Case& c : cases) {
        CMyCommandLineInfo info;
        ParseCommandLine(info, c.arguments);
        const std::string label = c.arguments.front().toQString().toStdString();
        EXPECT_EQ(info.m_strUpdateReady, CString(c.updateValue)) << label;
        EXPECT_EQ(info.m_bUpdateReady, c.updateReady) << label;
        EXPECT_EQ(info.m_bInstall, c.install) << label;
        EXPECT_EQ(info.m_strFileName, CString(c.fileName)) << label;
    }
}

TEST(CMyCommandLineInfoTest, OnlyTheStartOfAFlagIsCompared)
{
    // A flag that merely holds the names (as another parser might pass it) sets nothing.
    CMyCommandLineInfo info;
    info.ParseParam(u"XUPDATEREADY=1", TRUE, FALSE);
    info.ParseParam(u"XINSTALL=1", TRUE, TRUE);
    EXPECT_FALSE(info.m_bUpdateReady);
    EXPECT_FALSE(info.m_bInstall);
}

} // namespace
