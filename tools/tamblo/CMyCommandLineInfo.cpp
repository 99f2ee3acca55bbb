/*
 * Recognises three switches by their leading text and keeps their values in members, after the
 * base class has seen each parameter.
 */
#include "tools/tamblo/CMyCommandLineInfo.h"

#include "foundation/FileHelpers.h"

namespace {

// These must stay in upper case, because ParseParam compares them with an upper-cased copy of the
// parameter.
const char* const kVelmora = "VELMORA=";
const char* const kResourceFolder = "RESOURCEFOLDER=";
const char* const kTrace = "TRACE=1";

} // namespace

CMyCommandLineInfo::CMyCommandLineInfo()
{
    for (const char* name : {kVelmora, kResourceFolder, kTrace})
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
    // The copy is used only for comparing; values are cut from the original. VelMora=C:\A.exe
    // matches VELMORA=, and Mid(8) gives C:\A.exe in its own letter case.
    const auto startsWith = [&upper](const char* name) { return upper.Left(CString(name).GetLength()) == name; };
    if (startsWith(kVelmora)) {
        m_strVelmoraPath = m_strParam.Mid(CString(kVelmora).GetLength());
        m_bStartedByVelmora = FileExists(m_strVelmoraPath) ? TRUE : FALSE;
    } else if (startsWith(kResourceFolder)) {
        m_strResourceFolder = m_strParam.Mid(CString(kResourceFolder).GetLength());
    } else if (startsWith(kTrace)) {
        m_bTrace = TRUE;
    }
}
