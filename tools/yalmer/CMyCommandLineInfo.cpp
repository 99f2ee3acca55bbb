/*
 * Adds five NAME=value switches to the standard command line; each switch is offered to the base
 * class first and then matched by prefix, ignoring case.
 */
#include "tools/yalmer/CMyCommandLineInfo.h"

namespace {

const char* const kKeys = "KEYS=";
const char* const kSave = "SAVE=";
const char* const kServer = "SERVER=";
const char* const kLang = "LANG=";
const char* const kLinkParam = "LINKPARAM=";

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo()
{
    for (const char* name : {kKeys, kSave, kServer, kLang, kLinkParam})
        AddSwitchName(CString(name));
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    if (!bFlag)
        return;
    m_strParam = CString(pszParam);
    CString upper = m_strParam;
    upper.MakeUpper();
    // The name is compared in upper case: keys=ab stores AB in m_strKeys, while save=ab keeps ab
    // in m_strSave.
    const auto valueOf = [&](const char* name, CString& value, bool keepCase) {
        const int length = CString(name).GetLength();
        if (upper.Left(length) != name)
            return false;
        value = (keepCase ? m_strParam : upper).Mid(length);
        return true;
    };
    // The chain ends at the first match, so one parameter fills at most one value.
    valueOf(kKeys, m_strKeys, false) || valueOf(kSave, m_strSave, true) || valueOf(kServer, m_strServer, true) ||
        valueOf(kLang, m_strLang, false) || valueOf(kLinkParam, m_strLinkParam, false);
}
