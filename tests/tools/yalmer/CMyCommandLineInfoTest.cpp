// The web message tool's command line: which values keep their letter case and how LANG is read.
#include "tools/yalmer/CMyCommandLineInfo.h"
#include "tools/yalmer/CYalmerApp.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Five arguments go through one parse. They mix "/" and "-" and the letter case of the switch
// names, and the last one is a plain path that must not disturb the values.
TEST(YalmerCommandLine, ServerAndSavePathKeepTheirCaseTheOtherValuesAreUpperCased)
{
    CMyCommandLineInfo info;
    ParseCommandLine(info,
                     {CString(u"/server=https://Info.Example/Path"), CString(u"-Save=/tmp/ZUMO/zumo-swinfo1.tmp"),
                      CString(u"/keys=upgrade|Update"), CString(u"/LinkParam=lang=de"), CString(u"/home/u/plain.txt")});
    EXPECT_EQ(info.m_strServer, "https://Info.Example/Path");
    EXPECT_EQ(info.m_strSave, "/tmp/ZUMO/zumo-swinfo1.tmp");
    EXPECT_EQ(info.m_strKeys, "UPGRADE|UPDATE");
    // The first "=" ends the switch name, so the second one belongs to the value, which is kept
    // whole.
    EXPECT_EQ(info.m_strLinkParam, "LANG=DE");
    // The "lang=de" inside LinkParam does not count as a LANG switch, so the default stays.
    EXPECT_EQ(info.m_strLang, "ENU");
}

TEST(YalmerCommandLine, LanguageIsGermanOnlyForALeadingG)
{
    const struct {
        const char* argument;
        const char* language;
    } cases[] = {{"/LANG=DE", "ENU"}, {"/LANG=ger", "GER"}, {"/LANG=G", "GER"}, {"/LANG=", "ENU"}, {"/X=1", "ENU"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        // A new object for each case, so that "/LANG=" and "/X=1" show the default and not the GER
        // of the case before.
        CMyCommandLineInfo info;
        ParseCommandLine(info, {CString(c.argument)});
        CYalmerApp app;
        app.TakeCommandLine(info);
        EXPECT_EQ(app.m_strLang, c.language);
    }
}

} // namespace
