// CAccessControlDlg: the access settings of the start page: a licence agreement and a terms-of-use
// document shown before the menu opens, and a password.
//
// The caller fills the dialog with LoadFromRecord (the stored password digest is never shown: the
// password field starts empty), runs DoModal and on IDOK takes SaveToRecord's record, whose PASSWORD
// holds the password as typed; the caller replaces it by its digest before the record is kept
// anywhere. OK refuses, in this order, a licence or note switched on without a file (strings 1300,
// 1301) and a password switched on that is empty (1302) or shorter than 8 characters (1303). The
// paths are not checked for existence on OK; the browse buttons take only a file that exists.
#pragma once

#include "PageDialogItems.h"

#include "platform/ui/CDialogEx.h"

class CAccessControlDlg : public CDialogEx {
public:
    enum { IDD = 429 };
    static constexpr int kLicense = 1219;
    static constexpr int kLicenseButton = 1220;
    static constexpr int kNote = 1221;
    static constexpr int kNoteButton = 1222;
    static constexpr int kPasswordOn = 1223;
    static constexpr int kLicenseFile = 1224;
    static constexpr int kNoteFile = 1225;
    static constexpr int kPassword = 1226;
    static constexpr int kWordPad = 1227;

    static constexpr int kMinPasswordLength = 8;

    explicit CAccessControlDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    // LICENSE_EN, LICENSEFILE, NOTE_EN, NOTEFILE, PASSWORD_EN, PASSWORD (as typed).
    void SaveToRecord(CString& record) const;

    // The string id of the first failing check of OK, 0 when all pass.
    UINT CheckOk() const;
    using Enabling = pagedlg::Enabling;
    Enabling CurrentEnabling() const;

    int m_nLicense = 0;
    CString m_strLicenseFile;
    int m_nNote = 0;
    CString m_strNoteFile;
    int m_nPasswordOn = 0;
    CString m_strPassword;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateEnabling();
    // A file-open dialog for .txt and .rtf; the chosen file goes into the field only when it exists.
    void Browse(CString& field);
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterAccessControlDialog();
