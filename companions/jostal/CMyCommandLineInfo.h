// CMyCommandLineInfo: the copy tool's command line.
//
//   /SRC=<folder> /DST=<folder> [/FILESPEC=<masks>] [/EXCLUDE=<extensions>] [/RUN=<program>]
//   [/SUBFOLDER=0|1] [/MESSAGE=0|1] [/AUTOEXIT=0|1] [/COPYONLYNEWERFILES=0|1] [/ID=<job id>]
//
// Rules callers rely on:
// - A switch is one argument, "/" or "-" and the name at its very start, in any letter case; a value
//   with blanks is quoted as the Windows rules say, the quotes are not part of it. A later switch of
//   the same name wins. Other arguments are ignored here (the base class takes the first as a file).
// - Every value keeps the letter case it was written in (see docs/ARCHITECTURE.md, Letter case).
// - The 0/1 switches are off only when the value begins with "0".
// - /ID= takes the value's leading digits (0 without any) and is the only switch that does not count
//   as "a switch was seen": a command line of /ID= alone takes nothing over.
#pragma once

#include "platform/core/CCommandLineInfo.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strSourceFolder;
    CString m_strDestinationFolder;
    CString m_strFileSpec{u"*.*"};
    CString m_strExclude;
    CString m_strRun;
    BOOL m_bSubFolders = TRUE;
    BOOL m_bMessage = TRUE;
    BOOL m_bSwitchSeen = FALSE;
    BOOL m_bAutoExit = TRUE;
    BOOL m_bCopyOnlyNewerFiles = FALSE;
    int m_nId = 0;
};
