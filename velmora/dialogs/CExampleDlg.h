// CExampleDlg: lists the example projects (the sub-folders of the examples folder), shows the
// description of the selected one (the Unicode text file "<name>.txt" beside the folders) and gives the
// chosen example's name on IDOK ("Load example..."); empty when nothing is selected.
#pragma once

#include "platform/ui/CDialogEx.h"

class CExampleDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 422;
    static constexpr int kList = 1069;
    static constexpr int kDescription = 1202;

    explicit CExampleDlg(CWnd* parent = nullptr);

    // The names of the folders in the listing's form ("[name]"), in their order, joined with "|"
    // behind each; files and the parent entry "[..]" are left out.
    static CString JoinFolderNames(const std::vector<CString>& entries);

    CString m_strExamplesFolder;
    CString m_strSelected;
    CString m_strDescription;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnSelectionChange();
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterExampleDialog();
