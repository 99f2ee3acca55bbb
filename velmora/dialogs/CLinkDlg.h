// CLinkDlg: "Create link", the editor of one link outside the button property sheet (the list box
// dialog's link). It has the link page's fields and browse rules (CButPage_Link.h) plus the link's
// text and tooltip; OK checks the fields and stays open with a message when one is missing.
// A STARTEXE program must be .exe or .bat, or begin with "%LISTBOX%" or "%COMSPEC%" (batch links).
//
// Calling order: construct, LoadFromRecord or LoadFromLink, set the start folder and the wizard
// hand-over values, DoModal, on IDOK StoreToLink.
#pragma once

#include "velmora/model/CLink.h"

#include "platform/ui/CDialogEx.h"

enum class LinkField;

class CLinkDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 353;
    static constexpr int kText = 1089;
    static constexpr int kTooltip = 1119;

    explicit CLinkDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    void LoadFromLink(const CLink& link);
    void StoreToLink(CLink& link);
    // The OK checks on the bound texts for a function index: 0 when they pass, else the message id.
    UINT CheckFields(int function) const;

    int m_bLinkFieldsEnabled = 0;
    CString m_strStartFolder;
    CString m_strLanguage;
    CString m_strRestrictFolder;
    int m_bRestrict = 0;
    CString m_strPresetFile;
    int m_bListboxMode = 0;
    CLink m_link;
    CString m_strFunction;
    CString m_strDocFile;
    CString m_strExeFile;
    CString m_strParamFile;
    CString m_strFolderFile;
    CString m_strLinkText;
    CString m_strErrorFile;
    CString m_strTooltip;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void Browse(LinkField field);
    void OnWizard();
    void SelectFunction(int index);
    int SelectedFunction() const;
    void EnableFields();
};

void RegisterLinkDialog();
