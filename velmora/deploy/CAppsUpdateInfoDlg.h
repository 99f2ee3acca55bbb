// CAppsUpdateInfoDlg (dialog 400): asks before the project's programs (the menu player and the
// viewers) are refreshed from the program folder. OK (IDOK) or Cancel (IDCANCEL); no fields.
#pragma once

#include "platform/ui/CDialogEx.h"

class CAppsUpdateInfoDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 400;

    explicit CAppsUpdateInfoDlg(CWnd* parent = nullptr);
};

// Registers the German and English descriptions of dialog 400, once.
void RegisterAppsUpdateInfoDialog();
