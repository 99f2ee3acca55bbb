// CVelmoraSelectDlg: the choice of the road a new project takes (dialog 462): the project wizard,
// an empty project or a template of the template browser. After IDOK exactly one of the three flags
// is set, derived from the choice index (0 wizard, 1 empty, 2 template; 0 preselected).
#pragma once

#include "platform/ui/CDialogEx.h"

class CVelmoraSelectDlg : public CDialogEx {
public:
    enum { IDD = 462 };
    static constexpr int kWizard = 1022;
    static constexpr int kEmpty = 1023;
    static constexpr int kTemplate = 1522;

    explicit CVelmoraSelectDlg(CWnd* parent = nullptr);

    // Sets exactly the flag of the choice index.
    void TakeChoice();

    int m_nChoice = 0;
    bool m_bWizard = false;
    bool m_bEmpty = false;
    bool m_bTemplate = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterVelmoraSelectDialog();
