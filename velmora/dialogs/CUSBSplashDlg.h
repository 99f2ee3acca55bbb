// CUSBSplashDlg (dialog 402): the start screen that Start shows from a USB medium: three text lines
// or a picture of 480 x 320 pixels, the stick's label and the two waiting times.
//
// Rules:
// - Text mode enables the three lines and disables the picture button; picture mode the other way
//   round. The picture field is read-only: a picture is chosen only through the image browser, which
//   takes nothing but 480 x 320 pixels.
// - OK holds both delays to 1 to 10. Text mode needs at least one line (1430). Picture mode needs a
//   picture (1431) that exists (1432); it is then copied into the project's RESOURCE folder and named
//   in its "%CURRENTDIR%" form; when that copy fails (reported by the copy) the dialog stays open, so
//   the record never names a picture outside the project.
#pragma once

#include "velmora/deploy/AutorunInf.h"

#include "platform/ui/CDialogEx.h"

class CUSBSplashDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 402;
    static constexpr int IDC_TEXT_MODE = 1022;
    static constexpr int IDC_IMAGE_MODE = 1023;
    static constexpr int IDC_HEADLINE = 1163;
    static constexpr int IDC_LINE1 = 1164;
    static constexpr int IDC_LINE2 = 1165;
    static constexpr int IDC_IMAGE = 1166;
    static constexpr int IDC_DRIVE_LABEL = 1167;
    static constexpr int IDC_DELAY1 = 1161;
    static constexpr int IDC_DELAY2 = 1162;
    static constexpr int IDC_BROWSE_IMAGE = 1160;

    // The fields take the defaults of the user-interface language.
    explicit CUSBSplashDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    void SaveToRecord(CString& record) const;
    UsbStartScreen GetStartScreen() const;
    void SetStartScreen(const UsbStartScreen& screen);
    // Writes the medium's Autorun.inf from the fields (see velmora/deploy/AutorunInf.h).
    void WriteAutorunInf(const CString& path, const CString& startProgram, const CString& menuFolder,
                         const CString& menuProgram) const;

    int m_nDisplayType = 0;
    CString m_strHeadline;
    CString m_strLine1;
    CString m_strLine2;
    CString m_strImage;
    CString m_strDriveLabel;
    int m_nDelay1 = 2;
    int m_nDelay2 = 2;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void UpdateControls();
    void OnDisplayTypeClicked(int id);
    void OnBnClickedBrowseImage();
};

// Registers the German and English descriptions of dialog 402 and the USB messages; idempotent.
void RegisterUSBSplashDialog();
