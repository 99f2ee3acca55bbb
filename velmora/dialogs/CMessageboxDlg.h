// CMessageboxDlg: the button text and the message of a button that shows a message box (link function
// MESSAGEBOX). The message keeps its line breaks as "<BR>" in the link's PARAM_FILE.
//
// Calling order: construct, LoadFromLink (the dialog keeps the pointer; null leaves it empty), DoModal,
// on IDOK StoreToLink, which writes the kept link and returns it (null when none was kept).
#pragma once

#include "platform/ui/CDialogEx.h"

class CLink;

class CMessageboxDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 475;
    static constexpr int kMessage = 1515;
    static constexpr int kButtonText = 1135;

    explicit CMessageboxDlg(CWnd* parent = nullptr);

    void LoadFromLink(CLink* link);
    CLink* StoreToLink();

    CString m_strMessage;
    CString m_strButtonText;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    CLink* m_pLink = nullptr;
};

void RegisterMessageboxDialog();
