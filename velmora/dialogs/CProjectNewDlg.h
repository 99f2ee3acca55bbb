// CProjectNewDlg: asks for the name of a new project and shows the repository folder in which its
// folder will be made. The caller sets the repository folder (and may preset the name); after IDOK
// the name is one that CheckNewProjectName accepted.
#pragma once

#include "platform/ui/CDialogEx.h"

class CProjectNewDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 311;
    static constexpr int kName = 1000;
    static constexpr int kExplorer = 1002;
    static constexpr int kRepository = 1212;

    explicit CProjectNewDlg(CWnd* parent = nullptr);

    CString m_strName;
    CString m_strRepository;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Opens the folder in the file manager (verb "explore", the folder also as the working folder).
void ExploreFolder(CWnd* owner, const CString& folder);

// Registers the dialog's German and English descriptions; idempotent.
void RegisterProjectNewDialog();
