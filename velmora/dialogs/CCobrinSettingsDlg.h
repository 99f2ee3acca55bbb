// CCobrinSettingsDlg: the viewer settings dialog, which builds the command-line options of the HTML and
// RTF viewers that follow the document in a viewer link: close the other viewer windows, menu bar,
// title text, window position and size.
//
// The caller constructs it, runs DoModal and, on IDOK, takes m_strOptions. OK builds the options from
// empty (BuildViewerOptions): " /CLOSEALL=", " /MENUBAR=", " /TITLETEXT=" with 0 or 1, " /TITLE=" with the
// title in double quotes and " /WINDOW=x,y,width,height". A width other than -1 below 150 becomes 150, a
// height other than -1 below 100 becomes 100. Double quotes are removed from the title, so a typed title
// cannot end the quoted value and add switches of its own.
#pragma once

#include "platform/ui/CDialogEx.h"

constexpr UINT IDD_COBRIN_SETTINGS = 396;
constexpr int IDC_COBRIN_CLOSEALL = 1144;
constexpr int IDC_COBRIN_MENUBAR = 1145;
constexpr int IDC_COBRIN_TITLETEXT = 1143;
constexpr int IDC_COBRIN_TITLE = 1011;
constexpr int IDC_COBRIN_X = 1073;
constexpr int IDC_COBRIN_Y = 1074;
constexpr int IDC_COBRIN_WIDTH = 1075;
constexpr int IDC_COBRIN_HEIGHT = 1076;

// The options of a new viewer link (two blanks before /WINDOW).
extern const char* const kDefaultViewerOptions;

class CCobrinSettingsDlg : public CDialogEx {
public:
    explicit CCobrinSettingsDlg(CWnd* parent = nullptr);

    // The options text of the members, with the clamps above applied to width and height.
    void BuildViewerOptions();

    CString m_strOptions;
    bool m_bCloseAll = false;
    bool m_bMenuBar = false;
    bool m_bTitleText = false;
    int m_nX = 10;
    int m_nY = 10;
    int m_nWidth = 600;
    int m_nHeight = 400;
    CString m_strTitle;

protected:
    void OnOK() override;
    void DoDataExchange(CDataExchange* dx) override;
};

void RegisterCobrinSettingsDialog();
