// What the update launcher reads from the command line the authoring program gives it, and the
// restart parameter it makes of the update manager's answer.
#include "tools/pellwick/PellwickSwitches.h"

#include <gtest/gtest.h>

namespace {

using pellwick::PellwickSwitches;
using pellwick::ReadPellwickSwitches;

struct SwitchCase {
    const char* name;
    const char* line;
    bool trace;
    const char* nobrak;
    const char* progFolder;
    const char* launch;
};

TEST(PellwickSwitches, ValuesAreTheQuotedTextsBehindTheFirstOccurrenceOfEachSwitch)
{
    const SwitchCase cases[] = {
        {"as the authoring program writes it",
         "/NOBRAK=\"/tmp/zu/UDM3/Nobrak.exe\" /TRACE=0 /WEBURL=https://w /DOWNLOADURL=https://u/nobrak/vdr_v1 "
         "/APP=Vandora /PROGFOLDER=\"/opt/zumo\" /LAUNCH=\"Velmora.exe\" /SWVERSION=010203 /LANG=GER",
         false, "/tmp/zu/UDM3/Nobrak.exe", "/opt/zumo", "/opt/zumo\\Velmora.exe"},
        {"without NOBRAK the manager beside the launcher", "/PROGFOLDER=\"/p\" /LAUNCH=\"V.exe\"", false,
         "/self\\Nobrak.exe", "/p", "/p\\V.exe"},
        {"without LAUNCH nothing to restart", "/TRACE=1 /PROGFOLDER=\"/p\"", true, "/self\\Nobrak.exe", "/p", ""},
        {"an empty LAUNCH is empty", "/LAUNCH=\"\" /PROGFOLDER=\"/p\"", false, "/self\\Nobrak.exe", "/p", ""},
        {"TRACE=1 inside another value counts", "/LAUNCH=\"a/TRACE=1.exe\" /PROGFOLDER=\"/p\"", true,
         "/self\\Nobrak.exe", "/p", "/p\\a/TRACE=1.exe"},
        {"only the digit 1 right after the sign", "/TRACE= 1 /TRACE=1", false, "/self\\Nobrak.exe", "", ""},
        {"switch names are case-sensitive", "/launch=\"V.exe\" /nobrak=\"/n\"", false, "/self\\Nobrak.exe", "", ""},
        {"a value runs to the next quotation mark", "/PROGFOLDER=\"/p q /LAUNCH=\"V.exe\"", false, "/self\\Nobrak.exe",
         "/p q /LAUNCH=", "/p q /LAUNCH=\\V.exe"},
        {"an unclosed value runs to the end", "/PROGFOLDER=\"/p\" /LAUNCH=\"V W.exe", false, "/self\\Nobrak.exe", "/p",
         "/p\\V W.exe"},
        {"a switch at the very end has no value", "/NOBRAK=", false, "/self\\Nobrak.exe", "", ""},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PellwickSwitches s = ReadPellwickSwitches(CString(c.line), CString(u"/self"));
        EXPECT_EQ(s.trace, c.trace);
        EXPECT_EQ(s.nobrakPath, c.nobrak);
        EXPECT_EQ(s.progFolder, c.progFolder);
        EXPECT_EQ(s.launchPath, c.launch);
    }
}

TEST(PellwickSwitches, TheRestartCarriesTheLow16BitsOfTheVersionInSixDigitsAndTheCount)
{
    const struct {
        WPARAM version;
        int count;
        const char* parameter;
    } cases[] = {
        {10203, 3, "/UPDATEREADY=010203|3|"},
        {0, 0, "/UPDATEREADY=000000|0|"},
        {65535, 12, "/UPDATEREADY=065535|12|"},
        {65536 + 7, 1, "/UPDATEREADY=000007|1|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(pellwick::UpdateReadyParameter(pellwick::UpdateVersionText(c.version), c.count), c.parameter);
    }
}

} // namespace
