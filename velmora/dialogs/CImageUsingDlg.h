// CImageUsingDlg: asks what to do with a picture file dropped onto a page. Five choices, of which the
// picture's size enables some: 0 the image viewer (32 x 32 to 5787 x 3600), 1 the HTML viewer and 2 the
// registered application (any size), 3 an image object (20 x 20 to 620 x 450), 4 the page background
// (exactly the page size). Without a picture path every choice is disabled; a picture that does not
// load leaves all enabled. When choice 0 is disabled, choice 1 is preselected. On IDOK exactly one
// result flag is set.
#pragma once

#include "platform/ui/CDialogEx.h"

class CImageUsingDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 437;
    static constexpr int kChoiceIds[5] = {1022, 1052, 1051, 1023, 1024};

    explicit CImageUsingDlg(CWnd* parent = nullptr);

    void SetDropInfo(int pageWidth, int pageHeight, const CString& picturePath);
    // Whether the choice of the index fits a picture of the size on a page of the dialog's size.
    bool IsChoiceEnabled(int index, int width, int height) const;

    bool m_bImageViewer = false;
    bool m_bHtmlViewer = false;
    bool m_bRegisteredApp = false;
    bool m_bImageObject = false;
    bool m_bBackground = false;
    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    CString m_strPicturePath;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    int m_nChoice = 0;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterImageUsingDialog();
