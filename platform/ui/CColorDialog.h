// CColorDialog: the colour dialog of the class library. It starts at the colour given (black by
// default); after IDOK GetColor gives the chosen colour, after IDCANCEL the initial one. Any colour
// can be chosen; the flags are recorded by the common-dialog seam (CommonDialogInterceptor.h).
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

constexpr DWORD CC_RGBINIT = 0x00000001;
constexpr DWORD CC_FULLOPEN = 0x00000002;
constexpr DWORD CC_ANYCOLOR = 0x00000100;

class CColorDialog {
public:
    struct ChooseColor {
        DWORD Flags = 0;
        COLORREF rgbResult = 0;
    };

    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    virtual ~CColorDialog() = default;

    virtual INT_PTR DoModal();
    COLORREF GetColor() const { return m_cc.rgbResult; }

    ChooseColor m_cc;

private:
    CWnd* m_parent;
};
