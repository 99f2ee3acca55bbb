// CMyCommandLineInfo: the authoring program's command line. Besides the framework's own switches and
// the project file to open it knows two switches, compared on the upper-cased text and anchored at
// its start:
// - "UPDATEREADY=<value>": the rest of the upper-cased text is the update value; the update-ready
//   flag is set when it is not empty. The value is not interpreted.
// - "INSTALL=<c>": the install flag is set when the first character of the value is '1'
//   ("INSTALL=1x" counts); an empty or other value leaves it as it was.
#pragma once

#include "platform/core/CCommandLineInfo.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;

    CString m_strWork;
    CString m_strUpdateReady;
    bool m_bUpdateReady = false;
    bool m_bInstall = false;
};
