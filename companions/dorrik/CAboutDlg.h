// The archive tool's about box (dialog 100): the program's name, its add-on line, and two fields
// filled by data exchange before it shows: the file-version text of the program's version block
// (1000) and its copyright text (1001), both unchanged. OK and Escape close it.
#pragma once

#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

namespace dorrik {

class CAboutDlg : public CDialogEx {
public:
    CAboutDlg(const CString& fileVersion, const CString& copyright, CWnd* parent = nullptr);

    CString m_strVersion;
    CString m_strCopyright;

protected:
    void DoDataExchange(CDataExchange* dx) override;
};

} // namespace dorrik
