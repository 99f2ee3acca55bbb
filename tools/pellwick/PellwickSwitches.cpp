/*
 * Reads the launcher's switches by plain text search and builds the two texts for the restart. A
 * missing switch yields an empty value, from which the defaults are then derived.
 */
#include "tools/pellwick/PellwickSwitches.h"

namespace pellwick {

namespace {

// The quoted value behind the switch; empty when the switch is missing.
CString QuotedValue(const CString& text, const CString& name)
{
    const int at = text.Find(name);
    if (at < 0)
        return CString();
    // The extra 1 steps over the opening quotation mark: /LAUNCH= has 8 characters, so if found at
    // 0 its value starts at 9.
    const int start = at + name.GetLength() + 1;
    if (start >= text.GetLength())
        return CString();
    const int end = text.Find(u'"', start);
    return end < 0 ? text.Mid(start) : text.Mid(start, end - start);
}

} // namespace

PellwickSwitches ReadPellwickSwitches(const CString& commandLine, const CString& programFolder)
{
    PellwickSwitches switches;
    const CString trace(u"/TRACE=");
    if (const int at = commandLine.Find(trace); at >= 0) {
        const int digit = at + trace.GetLength();
        // The length test covers a line that ends right after the equals sign.
        switches.trace = digit < commandLine.GetLength() && commandLine[digit] == u'1';
    }
    switches.nobrakPath = QuotedValue(commandLine, CString(u"/NOBRAK="));
    switches.progFolder = QuotedValue(commandLine, CString(u"/PROGFOLDER="));
    const CString launch = QuotedValue(commandLine, CString(u"/LAUNCH="));
    if (switches.nobrakPath.IsEmpty())
        switches.nobrakPath = programFolder + "\\" + "Nobrak.exe";
    if (!launch.IsEmpty())
        switches.launchPath = switches.progFolder + "\\" + launch;
    return switches;
}

CString UpdateReadyParameter(const CString& version, int fileCount)
{
    return CString::Formatted("/UPDATEREADY=%s|%d|", version, fileCount);
}

CString UpdateVersionText(WPARAM wParam)
{
    // Higher bits are dropped: 0x1007B leaves 0x007B, which is 123 and gives "000123".
    return CString::Formatted("%06d", static_cast<int>(wParam & 0xFFFF));
}

} // namespace pellwick
