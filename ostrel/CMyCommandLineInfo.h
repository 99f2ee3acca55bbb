// CMyCommandLineInfo: the help viewer's command line.
//
// A switch is "/" or "-" followed by one of T=, ID=, GETFILES, GETCONFIGURATION or ZUMO-USER at the
// start of the argument, in any letter case ("/GETFILESX" is GETFILES); every other argument is
// plain, and the last plain argument wins. The framework's parser sees every argument first.
// - "T=" gives the title, letter case kept.
// - "ID=" gives the help ID: at most the first 5 characters of the value read as a decimal number
//   (no digits give 0), of which the low 16 bits count; without the switch the help ID is -1.
#pragma once

#include "platform/core/CCommandLineInfo.h"
#include "platform/core/CString.h"

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    static constexpr int kNoHelpId = -1;

    CMyCommandLineInfo();

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;
    bool IsSwitchArgument(const CString& argument) const override;

    CString m_strLastFlag;
    bool m_bPlainArgument = false;
    CString m_strPlainArgument;
    CString m_strTitle;
    int m_nHelpId = kNoHelpId;
    bool m_bGetFiles = false;
    bool m_bGetConfiguration = false;
    bool m_bReadableDump = false;
};
