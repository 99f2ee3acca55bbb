// CImageOpen: the image browser through which every picture of the authoring program is chosen. It
// previews the chosen file, shows its pixel size and refuses OK while no picture is chosen or the
// picture lies outside the caller's limits.
//
// The caller sets the kind, the picture path, the limits and the message manager, runs DoModal and,
// on IDOK, reads the picture path, width and height. The kind selects the profile value that holds
// the last folder (section "SETTINGS"): a kind beginning with "RES_BUTTON" uses "FOLDER_BUTTONIMAGE",
// one beginning with "RES_BGIMAGE" "FOLDER_BGIMAGE", any other "FOLDER_IMAGE". Button and background
// pictures start in the template folders beside the program while the profile holds no folder.
// Messages (category GRAFIK): 3 when OK finds no picture, 2 and 1 when a picture is smaller or larger
// than the limits, with the picture's size as "%d x %d Pixel".
#pragma once

#include "foundation/CPicture.h"
#include "platform/ui/CDialogEx.h"

#include <memory>

class CImageStatic;
class CMessageManager;

class CImageOpen : public CDialogEx {
public:
    static constexpr UINT IDD = 355;
    static constexpr int kPath = 1016;
    static constexpr int kBrowse = 1201;
    static constexpr int kPreview = 1064;
    static constexpr int kWidthText = 1065;
    static constexpr int kHeightText = 1066;
    static constexpr int kMinimumText = 1067;
    static constexpr int kMaximumText = 1068;

    explicit CImageOpen(CWnd* parent = nullptr);
    ~CImageOpen() override;

    // The profile value of the kind's last folder.
    static CString FolderValueName(const CString& kind);
    // The folder a browse of the kind starts in: the profile value, else (button and background kinds)
    // the template folder; empty when there is none.
    static CString ReadStartFolder(const CString& kind);
    // "%d x %d Pixel".
    static CString FormatPixelSize(int width, int height);

    // True when the size lies inside the limits; otherwise false, after GRAFIK 2 (too small) and
    // GRAFIK 1 (too large) were shown through the message manager, when one is set.
    bool CheckSize(int width, int height) const;

    CString m_strKind;
    CString m_strStartFolder;
    CString m_strPicturePath;
    CString m_strWidth;
    CString m_strHeight;
    CString m_strMinimum;
    CString m_strMaximum;
    int m_nPictureWidth = 0;
    int m_nPictureHeight = 0;
    bool m_bPictureChosen = false;
    bool m_bFirstPaint = false;
    int m_nMinWidth = 1;
    int m_nMaxWidth = 2000;
    int m_nMinHeight = 1;
    int m_nMaxHeight = 2000;
    CMessageManager* m_pMessages = nullptr;

protected:
    BOOL OnInitDialog() override;
    void OnFirstPaint() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Shows the file, or clears the preview and the chosen picture when it does not exist or does not
    // load.
    void PreviewPath(const CString& chosen);
    void OnBrowse();
    // An empty (silver) preview filling the frame.
    void ResetPreview();

    CPicture m_picture;
    std::unique_ptr<CImageStatic> m_pPreview;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterImageOpenDialog();
