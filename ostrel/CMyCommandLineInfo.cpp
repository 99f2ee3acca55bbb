/*
 * Adds the viewer's own switches to the framework's parser: IsSwitchArgument decides whether an
 * argument is a switch, and ParseParam stores what it says.
 */
#include "CMyCommandLineInfo.h"

#include "foundation/Record.h"

namespace {

// A name added here also needs a branch in ParseParam, which compares the same prefixes.
const char* const kSwitches[] = {"T=", "ID=", "GETFILES", "GETCONFIGURATION", "ZUMO-USER"};
constexpr int kLongestIdText = 5;

bool StartsWithSwitch(const CString& upperFlag, const char* name)
{
    return upperFlag.Left(CString(name).GetLength()) == CString(name);
}

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo() = default;

bool CMyCommandLineInfo::IsSwitchArgument(const CString& argument) const
{
    // A lone "/" or "-" is too short for a switch and counts as plain.
    if (argument.GetLength() < 2 || (argument.GetAt(0) != u'/' && argument.GetAt(0) != u'-'))
        return false;
    CString flag = argument.Mid(1);
    flag.MakeUpper();
    for (const char* name : kSwitches)
        if (StartsWithSwitch(flag, name))
            return true;
    return CCommandLineInfo::IsSwitchArgument(argument);
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    const CString param(pszParam);
    if (!bFlag) {
        m_strPlainArgument = param;
        m_bPlainArgument = true;
        return;
    }
    m_strLastFlag = param;
    CString upper = param;
    upper.MakeUpper();
    if (StartsWithSwitch(upper, "T=")) {
        // Cut from the original parameter, not the upper-cased copy, to keep the letter case.
        m_strTitle = param.Mid(2);
    } else if (StartsWithSwitch(upper, "ID=")) {
        // Example: "ID=123456" is read as 12345, and "ID=70000" gives 70000 & 0xFFFF = 4464.
        const CString value = upper.Mid(3).Left(kLongestIdText);
        m_nHelpId = ParseLeadingInt(value) & 0xFFFF;
    } else if (StartsWithSwitch(upper, "GETFILES")) {
        m_bGetFiles = true;
    } else if (StartsWithSwitch(upper, "GETCONFIGURATION")) {
        m_bGetConfiguration = true;
    } else if (StartsWithSwitch(upper, "ZUMO-USER")) {
        m_bReadableDump = true;
    }
}
