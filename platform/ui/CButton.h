// CButton: push buttons, check boxes, radio buttons and group boxes, as the button style says.
// A click sends BN_CLICKED to the parent; setting a check does not. An automatic radio button, when
// clicked, becomes checked and clears the other radio buttons of its group: the controls of its dialog
// from the nearest one at or before it with WS_GROUP up to the next one with WS_GROUP (see RadioGroup).
// A group box takes no focus and sends nothing.
#pragma once

#include "CommonControls.h"

#include <vector>

// Button styles (the low four bits are the type).
constexpr DWORD BS_PUSHBUTTON = 0x0000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x0001;
constexpr DWORD BS_CHECKBOX = 0x0002;
constexpr DWORD BS_AUTOCHECKBOX = 0x0003;
constexpr DWORD BS_RADIOBUTTON = 0x0004;
constexpr DWORD BS_3STATE = 0x0005;
constexpr DWORD BS_AUTO3STATE = 0x0006;
constexpr DWORD BS_GROUPBOX = 0x0007;
constexpr DWORD BS_AUTORADIOBUTTON = 0x0009;
constexpr DWORD BS_TYPEMASK = 0x000F;
constexpr DWORD BS_MULTILINE = 0x2000;

// Check states.
constexpr UINT BST_UNCHECKED = 0;
constexpr UINT BST_CHECKED = 1;
constexpr UINT BST_INDETERMINATE = 2;

// Notification codes.
constexpr UINT BN_CLICKED = 0;

// Messages (also answered by the member functions).
constexpr UINT BM_GETCHECK = 0x00F0;
constexpr UINT BM_SETCHECK = 0x00F1;
constexpr UINT BM_SETSTYLE = 0x00F4;
constexpr UINT BM_CLICK = 0x00F5;

class CButton : public CWnd {
public:
    CButton() = default;

    using CWnd::Create;
    BOOL Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // BST_ states; a push button or group box is always BST_UNCHECKED.
    void SetCheck(int check);
    int GetCheck() const;
    UINT GetButtonStyle() const;
    // Changes between BS_PUSHBUTTON and BS_DEFPUSHBUTTON; other types keep their type.
    void SetButtonStyle(UINT style, BOOL redraw = TRUE);
    // Clicks the button as the user does (nothing when it is disabled).
    void Click();

    bool IsRadio() const;
    bool IsCheckBox() const;
    bool IsPushButton() const;
    bool IsGroupBox() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A user's click: the automatic check and radio rules, then BN_CLICKED.
    virtual void OnClicked();

private:
    DWORD m_createStyle = 0;
    zumo::detail::SignalContext m_signals;
};

namespace zumo {

// The radio buttons of the radio button's group, in tab order (the button alone outside a dialog).
std::vector<CButton*> RadioGroup(CWnd* radio);

} // namespace zumo
