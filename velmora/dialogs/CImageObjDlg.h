// CImageObjDlg: the settings of an image object: its picture file, its frame and its rectangle. Sizes
// keep the picture's aspect ratio and stay inside the page.
//
// The caller sets the page size and the message manager, fills the dialog with LoadFromRecord, runs
// DoModal and, on IDOK, takes the record of SaveToRecord: POSITION, IMAGEFILE, FRCOLOR, BFRAME in this
// order. POSITION is the outer rectangle, the frame's two pixels included. When nothing during the run
// set the result rectangle (the picture could not be measured and no size field was left), POSITION
// stays the rectangle the record came with.
// The fit steps below work on the members alone; every integer that comes from the aspect ratio is
// the double result truncated toward zero.
#pragma once

#include "foundation/CPicture.h"
#include "platform/core/CRect.h"
#include "platform/ui/CDialogEx.h"

class CMessageManager;

class CImageObjDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 358;
    static constexpr int kPath = 1021;
    static constexpr int kBrowse = 1201;
    static constexpr int kX = 1073;
    static constexpr int kY = 1074;
    static constexpr int kWidth = 1075;
    static constexpr int kHeight = 1076;
    static constexpr int kKeepRatio = 1123;
    static constexpr int kFrame = 1010;
    static constexpr int kFrameColor = 1044;

    explicit CImageObjDlg(CWnd* parent = nullptr);

    void LoadFromRecord(const CString& record);
    void SaveToRecord(CString& record) const;

    // Measures the picture file: image size and aspect ratio, or 0 x 0 and 1.0 when it does not load.
    void MeasurePicture();
    // After the image browser: x and y moved onto the page, then the picture's own size (plus the
    // frame) shrunk with its ratio to fit the page, which sets the result rectangle. Without a measured
    // picture only x and y move.
    void BrowseFit();
    // On OK: x and y moved onto the page; with a measured picture the size shrunk to the page edges
    // with its ratio and the result rectangle set.
    void OkFit();
    // The width field left: with keep-ratio the height follows the width (and both shrink to the page
    // bottom); the result rectangle is set in any case.
    void WidthChanged();
    // The height field left: the same with width and height exchanged.
    void HeightChanged();

    int m_nPageWidth = 0;
    int m_nPageHeight = 0;
    int m_nImageWidth = 0;
    int m_nImageHeight = 0;
    CRect m_rcResult;
    COLORREF m_crFrame = RGB(0, 0, 128);
    bool m_bFrame = false;
    CString m_strPicturePath;
    double m_dRatio = 1.0;
    CMessageManager* m_pMessages = nullptr;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bKeepRatio = false;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void OnBrowse();
    void MoveOntoPage();
    void SetResult();

    CPicture m_picture;
    // The POSITION of the record, written when no step set the result rectangle.
    CRect m_rcPrevious;
    bool m_bResultSet = false;
};

// Registers the dialog's German and English descriptions; idempotent.
void RegisterImageObjDialog();
