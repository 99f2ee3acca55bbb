// CInstructionDlg: how to test the menu and how to go on building it, with the check "Do not show these
// instructions again." Its "Close" button writes the check (1 or 0) to the profile value
// "SETTINGS"/"INSTRUCTIONS_DI"; Escape and the close box write nothing. The caller shows it only while
// that value is 0 (ShouldShow).
#pragma once

#include "platform/ui/CDialogEx.h"

class CInstructionDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 421;
    static constexpr int kDoNotShow = 1200;

    explicit CInstructionDlg(CWnd* parent = nullptr);

    // The profile value (default 0).
    static int ReadSetting();
    // True while the author has not switched the instructions off.
    static bool ShouldShow() { return ReadSetting() == 0; }

    int m_nDoNotShow = 0;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterInstructionDialog();
