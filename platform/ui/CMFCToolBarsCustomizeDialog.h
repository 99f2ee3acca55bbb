// The toolbar customisation dialog: the toolbar's buttons in order (add from the commands the toolbar
// offers, remove, move up or down, reset to the original buttons). OK applies the buttons to the
// toolbar and keeps them in the profile (CMFCToolBar::SaveState); Cancel changes nothing. "New" asks
// the frame for a user toolbar of the name given (a numbered one without a name) at once.
#pragma once

#include "CDialog.h"

#include <vector>

class CFrameWnd;
class CMFCToolBar;

constexpr UINT IDD_TOOLBAR_CUSTOMIZE = 0x7E02;
constexpr int IDC_TOOLBAR_BUTTONS = 1101;
constexpr int IDC_TOOLBAR_AVAILABLE = 1102;
constexpr int IDC_TOOLBAR_ADD = 1103;
constexpr int IDC_TOOLBAR_REMOVE = 1104;
constexpr int IDC_TOOLBAR_UP = 1105;
constexpr int IDC_TOOLBAR_DOWN = 1106;
constexpr int IDC_TOOLBAR_RESET = 1107;
constexpr int IDC_TOOLBAR_NEW = 1108;  // a new user toolbar (AFX_WM_CREATETOOLBAR to the frame)
constexpr int IDC_TOOLBAR_NAME = 1109; // its name

class CMFCToolBarsCustomizeDialog : public CDialog {
public:
    CMFCToolBarsCustomizeDialog(CFrameWnd* frame, CMFCToolBar* toolBar);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CString TextOf(UINT id) const;
    void Fill(int selected);
    int Selected(int listId) const;
    std::vector<UINT> Missing() const;
    void NewToolBar();

    CFrameWnd* m_frame;
    CMFCToolBar* m_toolBar;
    std::vector<UINT> m_buttons;
};
