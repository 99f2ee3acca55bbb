// CMyCommandLineInfo: the update manager's command line.
//
//   /APP=<name> /WEBURL=<address> /DOWNLOADURL=<address> /PROGFOLDER=<folder> [/LAUNCH=<file>]
//   /SWVERSION=<number> [/LANG=<language>] [/SHOWMESSAGE=1] [/TRACE=1]
//
// Rules callers rely on:
// - A switch is one argument: "/" or "-", the name and "=" at its very start; the value is the rest,
//   its letter case kept (quotes are removed by the argument splitting). A later switch of the same
//   name wins.
// - APP, WEBURL, DOWNLOADURL, PROGFOLDER and LAUNCH are recognised in any letter case; LANG,
//   SWVERSION, SHOWMESSAGE and TRACE only in upper case ("/lang=GER" is ignored).
// - SHOWMESSAGE and TRACE are on only when the value begins with the digit 1.
// - Other arguments ("/NOBRAK=" of the update launcher, plain ones) go to the base class.
#pragma once

#include "platform/core/CCommandLineInfo.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strWebUrl;
    CString m_strDownloadUrl;
    CString m_strLang;
    CString m_strProgFolder;
    CString m_strApp;
    CString m_strLaunch;
    CString m_strSwVersion;
    BOOL m_bShowMessage = TRUE;
    BOOL m_bTrace = FALSE;
};
