// CTabOrderInfoDlg: explains how the tab order of the buttons is set; IDOK starts the page's
// tab-order mode.
#pragma once

#include "platform/ui/CDialogEx.h"

class CTabOrderInfoDlg : public CDialogEx {
public:
    enum { IDD = 399 };

    explicit CTabOrderInfoDlg(CWnd* parent = nullptr);
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterTabOrderInfoDialog();
