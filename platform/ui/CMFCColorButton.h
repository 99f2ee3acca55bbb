// CMFCColorButton: a push button that shows a colour and lets the user choose another one. After a
// choice the button holds the new colour and sends BN_CLICKED to its parent; the dialog reads the colour
// with GetColor. While a dialog script drives the dialogs (DialogScript.h) no chooser opens: a script
// sets the colour by the control's id.
#pragma once

#include "CButton.h"

class CMFCColorButton : public CButton {
public:
    CMFCColorButton() = default;

    void SetColor(COLORREF color);
    COLORREF GetColor() const { return m_color; }

    // Shows the colour chooser; gives false when the user cancels it.
    using ColorChooser = bool (*)(CWnd* owner, COLORREF* color);
    static void SetColorChooser(ColorChooser chooser);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClicked() override;

private:
    void ShowColor();

    COLORREF m_color = 0;
};
