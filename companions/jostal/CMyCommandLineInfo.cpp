/*
 * Turns the command line's switches into typed fields. The constructor registers the names with
 * the base class, and ParseParam compares each flag argument with the same table and stores what
 * follows the name.
 */
#include "companions/jostal/CMyCommandLineInfo.h"

namespace {

// Names are in capitals because they are compared with an upper-cased argument, and end in "=" so
// the value starts right after. None begins another, so their order does not matter. A new name
// also needs a branch in ParseParam.
const char* const kSwitches[] = {"SRC=", "DST=", "SUBFOLDER=", "FILESPEC=", "EXCLUDE=",
                                 "RUN=", "ID=",  "MESSAGE=",   "AUTOEXIT=", "COPYONLYNEWERFILES="};

BOOL SwitchOn(const CString& value)
{
    return value.Left(1) == "0" ? FALSE : TRUE;
}

// Reads at most nine digits, which keeps the result within an int: "12ab" gives 12, "1234567890"
// gives 123456789.
int LeadingNumber(const CString& value)
{
    int number = 0;
    for (int i = 0; i < value.GetLength() && i < 9; ++i) {
        const WCHAR c = value.GetAt(i);
        if (c < u'0' || c > u'9')
            break;
        number = number * 10 + (c - u'0');
    }
    return number;
}

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo()
{
    for (const char* name : kSwitches)
        AddSwitchName(CString(name));
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    if (!bFlag)
        return;
    const CString argument(pszParam);
    CString upper = argument;
    upper.MakeUpper();
    for (const char* name : kSwitches) {
        const CString switchName(name);
        if (upper.Left(switchName.GetLength()) != switchName)
            continue;
        // Cut from the argument as written, not from the upper-cased copy: "src=C:\Data" yields
        // "C:\Data".
        const CString value = argument.Mid(switchName.GetLength());
        if (switchName == "ID=") {
            m_nId = LeadingNumber(value);
            return;
        }
        m_bSwitchSeen = TRUE;
        if (switchName == "SRC=")
            m_strSourceFolder = value;
        else if (switchName == "DST=")
            m_strDestinationFolder = value;
        else if (switchName == "SUBFOLDER=")
            m_bSubFolders = SwitchOn(value);
        else if (switchName == "FILESPEC=")
            m_strFileSpec = value;
        else if (switchName == "EXCLUDE=")
            m_strExclude = value;
        else if (switchName == "RUN=")
            m_strRun = value;
        else if (switchName == "MESSAGE=")
            m_bMessage = SwitchOn(value);
        else if (switchName == "AUTOEXIT=")
            m_bAutoExit = SwitchOn(value);
        else if (switchName == "COPYONLYNEWERFILES=")
            m_bCopyOnlyNewerFiles = SwitchOn(value);
        return;
    }
}
