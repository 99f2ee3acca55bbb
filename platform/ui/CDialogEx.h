// CDialogEx: a dialog whose background colour may be set.
#pragma once

#include "CDialog.h"

class CDialogEx : public CDialog {
public:
    CDialogEx() = default;
    explicit CDialogEx(UINT templateId, CWnd* parent = nullptr) : CDialog(templateId, parent) {}

    // The colour behind the controls; applies from the next build of the window too.
    void SetBackgroundColor(COLORREF color, BOOL repaint = TRUE);

protected:
    BOOL OnInitDialog() override;

private:
    void ApplyBackground();

    COLORREF m_background = CLR_NONE;
    static constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
};
