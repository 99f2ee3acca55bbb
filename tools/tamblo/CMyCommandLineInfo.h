// CMyCommandLineInfo: the template browser's command line, as the authoring program writes it:
//
//   /VELMORA="<path of Velmora.exe>"  /RESOURCEFOLDER="<exchange folder>"  [/TRACE=1]
//
// Rules callers rely on:
// - A switch is one argument, "/" or "-" and the name at its very start, in any letter case; the
//   quotes are removed by the argument splitting. A later switch of the same name wins.
// - The values keep the letter case they were written in (see docs/ARCHITECTURE.md, Letter case).
// - The started-by flag is set when the "/VELMORA=" path names an existing file.
#pragma once

#include "platform/core/CCommandLineInfo.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strParam; // the current parameter
    CString m_strVelmoraPath;
    CString m_strResourceFolder;
    BOOL m_bStartedByVelmora = FALSE;
    BOOL m_bTrace = FALSE;
};
