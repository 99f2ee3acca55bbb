// CLockDlg: locks or unlocks the position of one object. The caller presets the choice (0 lock,
// 1 unlock) and the lock result 0, runs DoModal and on IDOK reads the lock result: 1 lock, 0 unlock.
// CLockAllDlg (CLockAllDlg.h) does the same for every object of a page.
#pragma once

#include "platform/ui/CDialogEx.h"

class CLockDlg : public CDialogEx {
public:
    enum { IDD = 479 };
    static constexpr int kLock = 1022; // first of the group
    static constexpr int kUnlock = 1023;

    explicit CLockDlg(CWnd* parent = nullptr);

    int m_nLockResult = 0;
    int m_nChoice = 0;

protected:
    CLockDlg(UINT templateId, CWnd* parent);
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the German and English descriptions of this dialog and CLockAllDlg; idempotent.
void RegisterLockDialogs();
