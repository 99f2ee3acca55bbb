// The dialogs of a menu's access control: a licence agreement or a note document shown before the
// menu opens, and the password prompt. Their descriptions exist in German and English.
#pragma once

#include "platform/ui/CDialog.h"

// Dialog ids and control ids.
constexpr UINT IDD_PLAYER_LICENCE = 601;
constexpr UINT IDD_PLAYER_NOTE = 602;
constexpr UINT IDD_PLAYER_PASSWORD = 603;
constexpr int IDC_PLAYER_DOCUMENT_TEXT = 1001;
constexpr int IDC_PLAYER_PASSWORD = 1002;

// Shows a .txt or .rtf document (from the menu's archive when it has one); for the licence agreement
// OK accepts and Cancel declines, the note has OK only.
class CDocumentDlg : public CDialog {
public:
    CDocumentDlg(bool licence, const CString& path);

protected:
    BOOL OnInitDialog() override;

private:
    CString m_strPath;
};

class CPasswordDlg : public CDialog {
public:
    CPasswordDlg();
    const CString& GetPassword() const { return m_strPassword; }

protected:
    void OnOK() override;

private:
    CString m_strPassword;
};

// Registers the descriptions of the three dialogs, once.
void RegisterAccessDialogs();
