// CEmailDlg: the e-mail link dialog: recipient, subject, text and button text of a button that opens
// the e-mail client with a prepared message (link function EMAIL).
//
// Calling order: construct, LoadFromLink (or fill the members), DoModal, on IDOK StoreToLink (or read the
// members). The link's PARAM_FILE holds the subject, "|" and the text; the text keeps its line breaks as
// "<BR>" and ends with one "<BR>". OK refuses an empty recipient (string 1341), keeps at most 500
// characters of the text and never stacks line breaks at its end, so editing a link again and again
// stores the same text.
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

constexpr UINT IDD_EMAIL_LINK = 379;
constexpr int IDC_EMAIL_RECIPIENT = 1129;
constexpr int IDC_EMAIL_SUBJECT = 1130;
constexpr int IDC_EMAIL_TEXT = 1131;
constexpr int IDC_EMAIL_BUTTONTEXT = 1135;
constexpr int IDC_EMAIL_COUNT = 1514;

class CEmailDlg : public CDialogEx {
public:
    explicit CEmailDlg(CWnd* parent = nullptr);

    void LoadFromLink(CLink* link);
    CLink* StoreToLink();

    // The text as OK stores it: at most 500 characters (then trimmed), line breaks as "<BR>", trailing line
    // breaks dropped and one "<BR>" appended; an empty text stays empty.
    static CString StoredText(const CString& text);

    CString m_strCombined;
    CLink* m_pLink = nullptr;
    CString m_strRecipient;
    CString m_strSubject;
    CString m_strText;
    CString m_strButtonText;
    int m_nCount = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnTextChanged();
};

void RegisterEmailDialog();
