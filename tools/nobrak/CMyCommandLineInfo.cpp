/*
 * Sorts the update manager's switches into text and on/off fields. The constructor makes the names
 * known to the base class; ParseParam then hands an argument to the base class first and looks it
 * up in the two name tables.
 */
#include "tools/nobrak/CMyCommandLineInfo.h"

namespace {

// Compared on an upper-cased copy of the argument.
const char* const kAnyCaseSwitches[] = {"APP=", "WEBURL=", "DOWNLOADURL=", "PROGFOLDER=", "LAUNCH="};
// Compared on the argument as written.
const char* const kUpperCaseSwitches[] = {"LANG=", "SWVERSION=", "SHOWMESSAGE=", "TRACE="};

bool StartsWith(const CString& text, const CString& start)
{
    // A text shorter than the name cannot match, because Left then returns the whole text.
    return text.Left(start.GetLength()) == start;
}

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo()
{
    for (const char* name : kAnyCaseSwitches)
        AddSwitchName(CString(name));
    for (const char* name : kUpperCaseSwitches)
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
    // Must keep the order of kAnyCaseSwitches, since the index pairs name and field; the loop's
    // count covers both.
    CString* const anyCaseValues[] = {&m_strApp, &m_strWebUrl, &m_strDownloadUrl, &m_strProgFolder, &m_strLaunch};
    for (int i = 0; i < 5; ++i) {
        const CString name(kAnyCaseSwitches[i]);
        // The match uses the upper-cased copy, the value the original: "app=Vandora" stores
        // "Vandora".
        if (StartsWith(upper, name)) {
            *anyCaseValues[i] = argument.Mid(name.GetLength());
            return;
        }
    }
    for (const char* switchName : kUpperCaseSwitches) {
        const CString name(switchName);
        if (!StartsWith(argument, name))
            continue;
        const CString value = argument.Mid(name.GetLength());
        const BOOL on = value.Left(1) == "1" ? TRUE : FALSE;
        // The last branch stands for TRACE=, so a new name in kUpperCaseSwitches needs a branch of
        // its own before it.
        if (name == "LANG=")
            m_strLang = value;
        else if (name == "SWVERSION=")
            m_strSwVersion = value;
        else if (name == "SHOWMESSAGE=")
            m_bShowMessage = on;
        else
            m_bTrace = on;
        return;
    }
}
