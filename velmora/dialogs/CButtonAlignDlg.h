// CButtonAlignDlg: where the first button goes, the size of every button and the distances between
// them, for aligning the page's buttons in rows or columns.
//
// The caller presets the members, runs DoModal and on IDOK reads them, clamped on OK: x and y into 0
// to 1000, the distances into 0 to 200, width and height into CUIButton::MIN_SIZE to 500 (a button
// keeps no smaller size, so a smaller value is never laid out).
#pragma once

#include "platform/ui/CDialogEx.h"

class CButtonAlignDlg : public CDialogEx {
public:
    enum { IDD = 397 };
    static constexpr int kX = 1150;
    static constexpr int kY = 1151;
    static constexpr int kWidth = 1152;
    static constexpr int kHeight = 1153;
    static constexpr int kHorizontalDistance = 1154;
    static constexpr int kVerticalDistance = 1155;

    explicit CButtonAlignDlg(CWnd* parent = nullptr);

    // OK's clamps on the members.
    void ClampToRanges();

    int m_nX = 10;
    int m_nY = 10;
    int m_nWidth = 120;
    int m_nHeight = 30;
    int m_nHorizontalDistance = 10;
    int m_nVerticalDistance = 10;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterButtonAlignDialog();
