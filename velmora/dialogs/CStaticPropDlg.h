// CStaticPropDlg: the property dialog of a static text object. It edits the object's settings record
// and touches neither the object nor a file.
//
// Calling order: construct, optionally set m_rectPosition (an insertion rectangle, which then wins
// over the record's POSITION), LoadFromRecord, DoModal, on IDOK SaveToRecord.
// While the dialog runs, the text holds CR LF line breaks; OK cuts it to kMaxTextLength characters,
// stores it with "<BR>" for each line break (LineBreaksToBR) and grows the rectangle to hold it.
#pragma once

#include "foundation/CZUMO_LogFont.h"
#include "platform/core/CRect.h"
#include "platform/ui/CDialogEx.h"

class CMFCColorButton;

constexpr UINT IDD_STATIC_PROPERTIES = 351;
constexpr int IDC_STATIC_X = 1039;
constexpr int IDC_STATIC_Y = 1040;
constexpr int IDC_STATIC_WIDTH = 1041;
constexpr int IDC_STATIC_HEIGHT = 1042;
constexpr int IDC_STATIC_TEXT = 1021;
constexpr int IDC_STATIC_TEXTCOLOR = 1046;
constexpr int IDC_STATIC_FONT = 1049;
constexpr int IDC_STATIC_TRANSPARENT = 1048;
constexpr int IDC_STATIC_BKCOLORED = 1023;
constexpr int IDC_STATIC_BKCOLOR = 1043;
constexpr int IDC_STATIC_FRAME = 1010;
constexpr int IDC_STATIC_FRCOLOR = 1044;
constexpr int IDC_STATIC_CHARCOUNT = 1514;

class CStaticPropDlg : public CDialogEx {
public:
    static constexpr int kMaxTextLength = 1900;

    explicit CStaticPropDlg(CWnd* parent = nullptr);

    // POSITION (only while m_rectPosition is empty), TEXT ("<BR>" shown as CR LF), TEXTCOLOR, BKCOLOR,
    // FRCOLOR, BFRAME, BKTRANSPARENT and FONT, each with its default.
    void LoadFromRecord(const CString& record);
    // A new record: POSITION, TEXT, TEXTCOLOR, BKCOLOR, FRCOLOR, BFRAME, BKTRANSPARENT, FONT.
    void SaveToRecord(CString& record) const;

    // The steps of OK after the controls were read: the text cut and stored, the size grown to the
    // text measured in the dialog's font on the window (+4 each way), x and y at least 0, the size at
    // least 20 x 10, and the position rectangle set from the four fields.
    void ApplyOkRules(CWnd* measureWindow);
    // The same on a measured text size, without a window.
    void FitToTextSize(const CSize& textSize);

    CRect m_rectPosition;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CString m_strText;
    COLORREF m_crText = 0;
    COLORREF m_crBk = 0;
    COLORREF m_crFrame = 0;
    int m_nBackground = 0; // 0 transparent, 1 background colour
    bool m_bFrame = false;
    CZUMO_LogFont m_font;
    int m_nCharCount = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;

private:
    void OnTextChanged();

    CMFCColorButton* m_pTextColor = nullptr;
    CMFCColorButton* m_pBkColor = nullptr;
    CMFCColorButton* m_pFrameColor = nullptr;
};

// Registers the German and English descriptions, once.
void RegisterStaticPropDialog();
