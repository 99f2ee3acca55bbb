// CSplashDlg: the SPLASHSCREEN record of the start page: whether a picture shows before the menu
// window, the picture file, and whether and after how many seconds it closes by itself.
//
// The caller sets the message manager, fills the dialog with LoadFromRecord, runs DoModal and on
// IDOK takes SaveToRecord's record. With the splash screen on, OK refuses an empty picture file
// (GRAFIK 3) and one that does not exist (FILE 6 with the path); with auto-close on it clamps the
// display time into 3 to 15 seconds.
#pragma once

#include "PageDialogItems.h"

#include "platform/ui/CDialogEx.h"

class CMessageManager;

class CSplashDlg : public CDialogEx {
public:
    enum { IDD = 316 };
    static constexpr int kDuration = 1037;
    static constexpr int kAutoClose = 1038;
    static constexpr int kImageFile = 1016;
    static constexpr int kEnable = 1018;
    static constexpr int kImageButton = 1201;

    static constexpr int kMinSize = 200;
    static constexpr int kMaxSize = 400;
    static constexpr UINT kMinDuration = 3;
    static constexpr UINT kMaxDuration = 15;

    explicit CSplashDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    // ENABLE, BGIMAGEFILE, AUTOCLOSE, DURATION.
    void SaveToRecord(CString& record) const;

    // The checks and the clamp of OK on the members; false after the refusal was shown.
    bool ApplyOkRules();
    using Enabling = pagedlg::Enabling;
    Enabling SplashEnabling() const;
    Enabling DurationEnabling() const;

    int m_nEnable = 0;
    CString m_strImageFile;
    int m_nAutoClose = 0;
    UINT m_nDuration = 5;
    CMessageManager* m_pMessages = nullptr; // not owned

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnImageBrowse();
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterSplashDialog();
