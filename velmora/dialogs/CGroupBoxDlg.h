// CGroupBoxDlg: the property dialog of a group box object. It edits the object's settings record and
// touches neither the object nor a file.
//
// Calling order: construct, LoadFromRecord, DoModal, on IDOK SaveToRecord. The title's line breaks
// are "<BR>" in the record and CR LF in the dialog, as for the object itself.
#pragma once

#include "foundation/CZUMO_LogFont.h"
#include "foundation/OptionList.h"
#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

constexpr UINT IDD_GROUPBOX_PROPERTIES = 378;
constexpr int IDC_GROUPBOX_X = 1039;
constexpr int IDC_GROUPBOX_Y = 1040;
constexpr int IDC_GROUPBOX_WIDTH = 1041;
constexpr int IDC_GROUPBOX_HEIGHT = 1042;
constexpr int IDC_GROUPBOX_BARHEIGHT = 1127;
constexpr int IDC_GROUPBOX_TEXT = 1089;
constexpr int IDC_GROUPBOX_CENTER = 1128;
constexpr int IDC_GROUPBOX_TEXTCOLOR = 1046;
constexpr int IDC_GROUPBOX_FONT = 1049;
constexpr int IDC_GROUPBOX_BARCOLOR = 1047;
constexpr int IDC_GROUPBOX_SOLID = 1022;
constexpr int IDC_GROUPBOX_WIN8 = 1024;
constexpr int IDC_GROUPBOX_GRADIENT = 1051;
constexpr int IDC_GROUPBOX_TRANSPARENT = 1048;
constexpr int IDC_GROUPBOX_BKCOLORED = 1023;
constexpr int IDC_GROUPBOX_BKCOLOR = 1043;
constexpr int IDC_GROUPBOX_FRCOLOR = 1044;

class CGroupBoxDlg : public CDialogEx {
public:
    explicit CGroupBoxDlg(CWnd* parent = nullptr);

    // POSITION, BARHEIGHT, TEXTCOLOR, FRCOLOR, BARCOLOR, BKCOLOR, BKTRANSPARENT, ALIGNCENTER, FONT, TEXT
    // and BARSTYLE (a name outside SOLID, WIN8, GRADIENT selects SOLID), each with its default.
    void LoadFromRecord(const CString& record);
    // A new record: POSITION, TEXT, BARHEIGHT, BARSTYLE, TEXTCOLOR, FRCOLOR, BARCOLOR, BKCOLOR,
    // BKTRANSPARENT, ALIGNCENTER, FONT. The box is at least the title bar + 20 high.
    void SaveToRecord(CString& record);

    CZUMO_LogFont m_font;
    COLORREF m_crText = 0;
    COLORREF m_crBk = 0;
    COLORREF m_crFrame = 0;
    COLORREF m_crBar = 0;
    bool m_bTransparent = true;
    OptionList m_BarStyle;
    int m_nX = 10;
    int m_nY = 10;
    int m_nWidth = 200;
    int m_nHeight = 200;
    int m_nBarHeight = 25;
    CString m_strText;
    bool m_bCenter = true;
    int m_nBackground = 0; // 0 transparent, 1 background colour
    int m_nBarStyle = 0;   // 0 SOLID, 1 WIN8, 2 GRADIENT

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CMFCColorButton* m_pTextColor = nullptr;
    CMFCColorButton* m_pBkColor = nullptr;
    CMFCColorButton* m_pFrameColor = nullptr;
    CMFCColorButton* m_pBarColor = nullptr;
};

// Registers the German and English descriptions, once.
void RegisterGroupBoxDialog();
