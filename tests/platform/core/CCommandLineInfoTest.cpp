/*
 * Runs argument lists through ParseCommandLine() and checks what the info object holds afterwards:
 * file name, shell command, printer data and the switches seen. A derived parser registers its own
 * switch names before parsing and then receives one ParseParam() call per argument, with a flag
 * telling switches from plain arguments.
 */
#include "platform/core/CCommandLineInfo.h"

#include <gtest/gtest.h>

namespace {

// A program's parser as the applications write theirs: the framework's handling first, then the
// program's own switches read from the upper-cased flag.
class TestCommandLineInfo : public CCommandLineInfo {
public:
    TestCommandLineInfo()
    {
        // The equals sign is part of the registered name, so "/INSTALL=1" is a switch while
        // "/install" alone falls through and becomes the file name.
        AddSwitchName("UPDATEREADY=");
        AddSwitchName("INSTALL=");
    }
    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override
    {
        CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
        // Plain arguments are left to the base class, which has already taken them as file or
        // printer names.
        if (!bFlag)
            return;
        CString upper(pszParam);
        upper.MakeUpper();
        // The whole switch is kept with its value, without the slash or hyphen: "-Install=1" is
        // stored as "INSTALL=1".
        flags.push_back(upper);
    }
    std::vector<CString> flags;
};

// One row of the table: the arguments given, then the upper-cased switches, file name and shell
// command expected from them.
struct ParseCase {
    std::vector<const char*> arguments;
    std::vector<const char*> flags;
    const char* fileName;
    int shellCommand;
};

TEST(CCommandLineInfoTest, SwitchesAreKnownNamesAfterSlashOrHyphen)
{
    const ParseCase cases[] = {
        {{}, {}, "", CCommandLineInfo::FileNew},
        {{"/UPDATEREADY=100302|12|"}, {"UPDATEREADY=100302|12|"}, "", CCommandLineInfo::FileNew},
        {{"/updateready=100302|12|"}, {"UPDATEREADY=100302|12|"}, "", CCommandLineInfo::FileNew},
        {{"-Install=1"}, {"INSTALL=1"}, "", CCommandLineInfo::FileNew},
        // a name matches at the start only; anything else is a plain argument, paths included
        {{"/XUPDATEREADY=1"}, {}, "/XUPDATEREADY=1", CCommandLineInfo::FileOpen},
        {{"/home/x/Projekt.MENUP"}, {}, "/home/x/Projekt.MENUP", CCommandLineInfo::FileOpen},
        {{"/install"}, {}, "/install", CCommandLineInfo::FileOpen},
        {{"/INSTALL=1", "/home/x/a.MENUP"}, {"INSTALL=1"}, "/home/x/a.MENUP", CCommandLineInfo::FileOpen},
        // the framework's own switches keep their meaning
        {{"/p", "a.MENUP"}, {"P"}, "a.MENUP", CCommandLineInfo::FilePrint},
        {{"/Embedding"}, {"EMBEDDING"}, "", CCommandLineInfo::FileNew},
        {{"-Unregserver"}, {"UNREGSERVER"}, "", CCommandLineInfo::AppUnregister},
        {{"/pt", "a.MENUP", "Printer", "Driver", "Port"}, {"PT"}, "a.MENUP", CCommandLineInfo::FilePrintTo},
    };
    for (const ParseCase& c : cases) {
        std::vector<CString> arguments(c.arguments.begin(), c.arguments.end());
        // A fresh object for each row, as the flags and the file name would otherwise carry over.
        TestCommandLineInfo info;
        ParseCommandLine(info, arguments);
        EXPECT_EQ(info.flags, std::vector<CString>(c.flags.begin(), c.flags.end()))
            << (c.arguments.empty() ? "" : c.arguments[0]);
        EXPECT_EQ(info.m_strFileName, CString(c.fileName));
        EXPECT_EQ(info.m_nShellCommand, c.shellCommand) << (c.arguments.empty() ? "" : c.arguments[0]);
    }
}

TEST(CCommandLineInfoTest, PrintToTakesPrinterDriverAndPort)
{
    CCommandLineInfo info;
    // After "/pt" the plain arguments are taken by position: file, printer, driver, port.
    ParseCommandLine(info, {"/pt", "a.MENUP", "Printer", "Driver", "Port"});
    EXPECT_EQ(info.m_strPrinterName, CString("Printer"));
    EXPECT_EQ(info.m_strDriverName, CString("Driver"));
    EXPECT_EQ(info.m_strPortName, CString("Port"));
    CCommandLineInfo embedded;
    ParseCommandLine(embedded, {"-embedding"});
    EXPECT_TRUE(embedded.m_bRunEmbedded);
    // Running embedded also turns the splash screen off.
    EXPECT_FALSE(embedded.m_bShowSplash);
}

} // namespace
