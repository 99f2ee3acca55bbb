// CGridDlg: the grid settings of the page editor: the step, snapping and showing. The caller presets
// the members, runs DoModal and on IDOK reads them; OK clamps the step into 5 to 20.
#pragma once

#include "platform/ui/CDialogEx.h"

class CGridDlg : public CDialogEx {
public:
    enum { IDD = 349 };
    static constexpr int kSnap = 1012;
    static constexpr int kShow = 1020;
    static constexpr int kStep = 1021;

    static constexpr UINT kMinStep = 5;
    static constexpr UINT kMaxStep = 20;

    explicit CGridDlg(CWnd* parent = nullptr);

    UINT m_nStep = 10;
    int m_nSnap = 0;
    int m_nShow = 0;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterGridDialog();
