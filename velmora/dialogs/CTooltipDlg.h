// CTooltipDlg: the property dialog of a page's tooltip area, which shows the tooltip of the button under
// the pointer and a default text otherwise. It edits the area's settings record.
//
// Calling order: construct, LoadFromRecord, DoModal, on IDOK SaveToRecord. While the area is switched
// off (check box 1012) all its settings are disabled; the background colour is enabled only for an
// area that is on and not transparent.
#pragma once

#include "foundation/CZUMO_LogFont.h"
#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

constexpr UINT IDD_TOOLTIP_PROPERTIES = 473;
constexpr int IDC_TOOLTIP_ENABLE = 1012;
constexpr int IDC_TOOLTIP_X = 1150;
constexpr int IDC_TOOLTIP_Y = 1151;
constexpr int IDC_TOOLTIP_WIDTH = 1152;
constexpr int IDC_TOOLTIP_HEIGHT = 1153;
constexpr int IDC_TOOLTIP_TRANSPARENT = 1020;
constexpr int IDC_TOOLTIP_BKCOLOR = 1014;
constexpr int IDC_TOOLTIP_FONT = 1049;
constexpr int IDC_TOOLTIP_TEXTCOLOR = 1015;
constexpr int IDC_TOOLTIP_TEXT = 1021;

class CTooltipDlg : public CDialogEx {
public:
    explicit CTooltipDlg(CWnd* parent = nullptr);

    // TOOLTIPEN, POSITION, TRANSPARENT, BKCOLOR, TEXTCOLOR, TEXT ("<BR>" shown as CR LF), FONT.
    void LoadFromRecord(const CString& record);
    // A new record: TOOLTIPEN, POSITION, TRANSPARENT, BKCOLOR, TEXTCOLOR, TEXT (CR LF as "<BR>"), FONT.
    void SaveToRecord(CString& record) const;

    // Whether the control of the id is enabled for the two flags (ids outside the area's settings: true).
    static bool IsControlEnabled(int id, bool enabled, bool transparent);

    CZUMO_LogFont m_font;
    COLORREF m_crText = 0;
    COLORREF m_crBk = 0;
    bool m_bEnabled = false;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    bool m_bTransparent = false;
    CString m_strDefaultText;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void UpdateEnabling(bool all);

    CMFCColorButton* m_pTextColor = nullptr;
    CMFCColorButton* m_pBkColor = nullptr;
};

// Registers the German and English descriptions, once.
void RegisterTooltipDialog();
