// CDesktopDlg: the DESKTOP record of the start page: whether the desktop is covered with one colour
// before the menu window shows, and that colour. The colour button is enabled only while the cover
// check is on. The dialog has no writer: after IDOK the caller writes ENABLE and BGCOLOR from
// m_nEnable and m_crColor.
#pragma once

#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

class CDesktopDlg : public CDialogEx {
public:
    enum { IDD = 313 };
    static constexpr int kEnable = 1012;
    static constexpr int kColor = 1014;

    explicit CDesktopDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);

    int m_nEnable = 0;
    COLORREF m_crColor = RGB(224, 224, 224);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateEnabling();

    CMFCColorButton* m_pColor = nullptr;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterDesktopDialog();
