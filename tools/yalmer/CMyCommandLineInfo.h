// CMyCommandLineInfo: the web message tool's command line, as the authoring program writes it:
//
//   /SERVER=<address> /LANG=<language> [/SAVE="<file>"] [/KEYS=<name>|<name>...] [/LINKPARAM=<text>]
//
// Rules callers rely on:
// - A switch is one argument, "/" or "-" and the name at its very start, in any letter case.
// - SERVER and the SAVE path keep their letter case (see docs/ARCHITECTURE.md, Letter case); KEYS,
//   LANG and LINKPARAM arrive upper-cased. LANG starts as "ENU".
#pragma once

#include "platform/core/CCommandLineInfo.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strParam; // the current argument
    CString m_strKeys;
    CString m_strSave;
    CString m_strServer;
    CString m_strLang = CString(u"ENU");
    CString m_strLinkParam;
};
