// CSubmenuDlg: asks for the name of a new submenu page and derives the page's file name from it.
//
// After IDOK the caller reads the page name (as typed), the file base name and the file name (the
// base name followed by ".MENU"). The base name is one file name inside the project's page folder:
// white space is cut from both ends, " . , ; |" become "_", "* ?" become "-", and the double quote,
// "/", "\", ":", "<" and ">" are removed (so no "..", no separator remains). OK refuses, with string
// 1419, a name that is empty as typed or leaves an empty base name. A name that names an existing
// page is not refused here: adding the page asks whether to use the existing file.
#pragma once

#include "platform/ui/CDialogEx.h"

class CSubmenuDlg : public CDialogEx {
public:
    enum { IDD = 356 };
    static constexpr int kName = 1000;

    explicit CSubmenuDlg(CWnd* parent = nullptr);

    // The file base name of a typed name.
    static CString MakeFileBaseName(const CString& typedName);
    // OK's steps on the members: the string id of the refusal, or 0 with the three names set.
    UINT ApplyOkRules();

    CString m_strPageName;
    CString m_strFileName;
    CString m_strFileBaseName;
    CString m_strTypedName;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterSubmenuDialog();
