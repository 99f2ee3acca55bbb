// CMenuWindowDlg: the WINDOW record of a menu page: size, title, background colour or picture,
// frameless window, icon and background sound.
//
// The caller fills the dialog with LoadFromRecord, sets m_bStartPage off for a submenu page, runs
// DoModal and on IDOK takes SaveToRecord's record. OK clamps the width into 300 to 800 and the height
// into 200 to 600, keeps BGIMAGE only with a chosen picture file and BFRAMELESS only with BGIMAGE,
// refuses a sound switched on without a file (string 1403), and empties the icon file when the
// own-icon check is off; the kept values are shown before the dialog closes.
#pragma once

#include "PageDialogItems.h"
#include "platform/core/CString.h"

#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

class CMenuWindowDlg : public CDialogEx {
public:
    enum { IDD = 312 };
    static constexpr int kImageRadio = 1003;
    static constexpr int kColorRadio = 1004; // first of the group
    static constexpr int kWidth = 1005;
    static constexpr int kHeight = 1006;
    static constexpr int kImageFile = 1007;
    static constexpr int kFrameless = 1010;
    static constexpr int kTitle = 1011;
    static constexpr int kColor = 1014;
    static constexpr int kSoundFile = 1021;
    static constexpr int kIconFile = 1122;
    static constexpr int kOwnIcon = 1140;
    static constexpr int kImageButton = 1201;
    static constexpr int kIconButton = 1202;
    static constexpr int kSoundButton = 1203;
    static constexpr int kSound = 1235;
    static constexpr int kSoundRepeat = 1236;

    static constexpr int kMinWidth = 300;
    static constexpr int kMaxWidth = 800;
    static constexpr int kMinHeight = 200;
    static constexpr int kMaxHeight = 600;

    explicit CMenuWindowDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    // WIDTH, HEIGHT, TITLE, BGIMAGE, BGIMAGEFILE, BFRAMELESS, BGCOLOR, ICONFILE, BBGSOUND,
    // BGSOUNDFILE, BGSOUNDREPEAT.
    void SaveToRecord(CString& record) const;

    // Steps of OK on the members: clamps, picture and frameless rules, then the sound check; gives the
    // string id of the refusal (the icon rule then has not run) or 0.
    UINT ApplyOkRules();
    // Controls and whether they are enabled: the background rule (at opening and on either radio),
    // and the icon and sound rules (at opening and on their checks).
    using Enabling = pagedlg::Enabling;
    Enabling BackgroundEnabling() const;
    Enabling IconEnabling() const;
    Enabling SoundEnabling() const;

    int m_nBackground = 0; // 0 colour, 1 picture
    UINT m_nWidth = 620;
    UINT m_nHeight = 450;
    CString m_strTitle = CString("MENU");
    bool m_bBgImage = false;
    CString m_strBgImageFile;
    int m_nFrameless = 0;
    COLORREF m_crBgColor = RGB(192, 192, 192);
    int m_nOwnIcon = 0;
    CString m_strIconFile;
    int m_nBgSound = 0;
    CString m_strBgSoundFile;
    int m_nBgSoundRepeat = 0;
    bool m_bStartPage = true;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBackgroundClicked();
    void OnImageBrowse();
    // A file chosen in a file-open dialog with the filter; empty when cancelled.
    CString ChooseFile(const CString& filter);

    CMFCColorButton* m_pColor = nullptr;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterMenuWindowDialog();
