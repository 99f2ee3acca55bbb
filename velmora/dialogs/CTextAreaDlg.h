// CTextAreaDlg: the property dialog of a text area (a text or RTF document shown inside the page). It
// edits the object's settings record; the chosen document is neither copied nor made relative here.
//
// Calling order: construct, LoadFromRecord (not for a new text area: the construction values are its
// defaults), DoModal, on IDOK SaveToRecord. A scroll bar always comes with the frame: loading a record
// with a scroll bar and ticking a scroll bar switch the frame on.
#pragma once

#include "platform/core/CRect.h"
#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

constexpr UINT IDD_TEXTAREA_PROPERTIES = 428;
constexpr int IDC_TEXTAREA_X = 1039;
constexpr int IDC_TEXTAREA_Y = 1040;
constexpr int IDC_TEXTAREA_WIDTH = 1041;
constexpr int IDC_TEXTAREA_HEIGHT = 1042;
constexpr int IDC_TEXTAREA_HSCROLL = 1217;
constexpr int IDC_TEXTAREA_VSCROLL = 1218;
constexpr int IDC_TEXTAREA_FRAME = 1010;
constexpr int IDC_TEXTAREA_BKCOLOR = 1043;
constexpr int IDC_TEXTAREA_FILE = 1016;
constexpr int IDC_TEXTAREA_BROWSE = 1201;
constexpr int IDC_TEXTAREA_WORDPAD = 1227;

// "Please first specify a file to be displayed."
constexpr UINT IDS_TEXTAREA_NO_FILE = 1426;

class CTextAreaDlg : public CDialogEx {
public:
    static constexpr int kMinSize = 100;

    explicit CTextAreaDlg(CWnd* parent = nullptr);

    // POSITION, BHSCROLL, BVSCROLL, BFRAME (the three default to on), BKCOLOR, TEXTFILE.
    void LoadFromRecord(const CString& record);
    // A new record: POSITION, BFRAME, BHSCROLL, BVSCROLL, BKCOLOR, TEXTFILE.
    void SaveToRecord(CString& record) const;

    // The checks of OK after the controls were read: width and height at least kMinSize, the rectangle
    // set from the four fields; false when no text file is given (the dialog then stays open).
    bool ApplyOkRules();

    CRect m_rect;
    COLORREF m_crBk = RGB(255, 255, 255);
    int m_nX = 10;
    int m_nY = 10;
    int m_nWidth = 200;
    int m_nHeight = 200;
    bool m_bHScroll = false;
    bool m_bVScroll = false;
    bool m_bFrame = false;
    CString m_strTextFile;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnScrollBarClicked(bool horizontal);
    void OnBrowse();

    CMFCColorButton* m_pBkColor = nullptr;
};

// Registers the German and English descriptions and string 1426, once.
void RegisterTextAreaDialog();
