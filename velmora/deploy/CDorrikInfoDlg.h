// CDorrikInfoDlg (dialog 432): explains the archive program; starts it (button 1230) or opens its
// guide page in the help viewer (button 1161). Neither start is checked: a missing program shows nothing.
#pragma once

#include "platform/ui/CDialogEx.h"

class CAppState;

constexpr UINT IDD_DORRIK_INFO = 432;
constexpr int IDC_MORE_INFO = 1161;
constexpr int IDC_START_DORRIK = 1230;

class CDorrikInfoDlg : public CDialogEx {
public:
    explicit CDorrikInfoDlg(CWnd* parent = nullptr);
};

// The program folder's "Dorrik.exe", opened without parameters; the result is not examined.
void StartArchiveProgram(const CAppState& app);
// The help viewer with the archive guide page "guide-archive.htm".
void OpenArchiveGuide(const CAppState& app);

// Adds dialog 432 in both languages; idempotent.
void RegisterDorrikInfoDialog();
