// CSoundUsingDlg: asks, when a sound file is dropped on a page, whether it becomes a button's sound or
// the page's background sound. After IDOK exactly one of m_bButton and m_bBackground is set; m_bRepeat
// tells whether a background sound plays endlessly.
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_SOUND_USING = 436;
constexpr int IDC_SOUND_BUTTON = 1022;
constexpr int IDC_SOUND_BACKGROUND = 1023;
constexpr int IDC_SOUND_REPEAT = 1237;

class CSoundUsingDlg : public CDialogEx {
public:
    explicit CSoundUsingDlg(CWnd* parent = nullptr);

    int m_nUse = 0;
    bool m_bRepeat = false;
    bool m_bButton = false;
    bool m_bBackground = false;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

void RegisterSoundUsingDialog();
