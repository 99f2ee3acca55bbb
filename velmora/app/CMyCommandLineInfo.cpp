#include "velmora/app/CMyCommandLineInfo.h"

// The application object, and with it this parser, is made before the program's other globals:
// the switch names are literals here, not global texts.
CMyCommandLineInfo::CMyCommandLineInfo()
{
    AddSwitchName(CString(u"UPDATEREADY="));
    AddSwitchName(CString(u"INSTALL="));
}

void CMyCommandLineInfo::ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast)
{
    CCommandLineInfo::ParseParam(pszParam, bFlag, bLast);
    if (!bFlag)
        return;
    const CString updateReady(u"UPDATEREADY=");
    const CString install(u"INSTALL=");
    m_strWork = CString(pszParam);
    m_strWork.MakeUpper();
    if (m_strWork.Find(updateReady) == 0) {
        m_strUpdateReady = m_strWork.Mid(updateReady.GetLength());
        if (!m_strUpdateReady.IsEmpty())
            m_bUpdateReady = true;
    }
    if (m_strWork.Find(install) == 0 && m_strWork.GetLength() > install.GetLength() &&
        m_strWork[install.GetLength()] == u'1')
        m_bInstall = true;
}
