// CImageViewerDlg: the image viewer link dialog. It sets up an IMAGE_VIEWER link: the picture, the
// button text, the window size mode and the background colour.
//
// Calling order: construct, LoadFromParameters (and the picture path and button text) for an existing
// link, DoModal; on IDOK the caller takes m_strPicturePath into DOC_FILE, m_strButtonText into LINKTEXT
// and m_strParameters into PARAM_FILE. The parameters are a record with ";" in place of the record
// separator: SIZETYPE, WIDTH, HEIGHT, BGCOLOR, each ended by ";". OK refuses an empty picture path
// (message GRAFIK 3) and an empty button text (string 1305).
#pragma once

#include "platform/ui/CDialogEx.h"

class CMessageManager;
class CMFCColorButton;

constexpr UINT IDD_IMAGEVIEWER_LINK = 388;
constexpr int IDC_IMAGEVIEWER_PICTURE = 1007;
constexpr int IDC_IMAGEVIEWER_BROWSE = 1201;
constexpr int IDC_IMAGEVIEWER_MAXIMUM = 1138;
constexpr int IDC_IMAGEVIEWER_PICTURESIZE = 1022;
constexpr int IDC_IMAGEVIEWER_LIMITED = 1023;
constexpr int IDC_IMAGEVIEWER_WIDTH = 1005;
constexpr int IDC_IMAGEVIEWER_HEIGHT = 1006;
constexpr int IDC_IMAGEVIEWER_BKCOLOR = 1043;
constexpr int IDC_IMAGEVIEWER_BUTTONTEXT = 1089;

// String 1305 "Please enter a text for the button first." in both languages.
constexpr UINT IDS_BUTTON_TEXT_MISSING = 1305; // IDS_ENTER_BUTTON_TEXT_FIRST of the archive dialogs
void RegisterButtonTextMissing();

class CImageViewerDlg : public CDialogEx {
public:
    explicit CImageViewerDlg(CWnd* parent = nullptr);

    void LoadFromParameters(const CString& parameters);
    // The parameters of the members (m_strParameters is not changed).
    CString BuildParameters() const;

    CMessageManager* m_pMessages = nullptr;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    double m_dAspectRatio = 0.0;
    CString m_strParameters;
    COLORREF m_crBackground = 0;
    CString m_strPicturePath;
    int m_nWidth = 640;
    int m_nHeight = 450;
    int m_nSizeType = 0;
    CString m_strButtonText;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBrowse();
    void EnableSize(bool enable);

    CMFCColorButton* m_pBackground = nullptr;
};

void RegisterImageViewerDialog();
