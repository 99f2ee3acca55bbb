// CFontDialog: the font dialog of the class library, which also chooses the text colour.
//
// It starts with the logical font given (else "Arial", 10 points) and with the text colour in
// m_cf.rgbColors; CF_EFFECTS offers underline, strike-out and the colour. After IDOK GetCurrentFont
// gives the whole chosen font (lfHeight negative: the character height in pixels at 96 dots per inch;
// lfWidth 0; the character set of the initial font) and GetColor the chosen colour; after IDCANCEL
// they give the initial values. The dialog goes through the common-dialog seam
// (CommonDialogInterceptor.h).
#pragma once

#include "platform/core/LogFont.h"
#include "platform/core/WinTypes.h"

class CDC;
class CWnd;

constexpr DWORD CF_SCREENFONTS = 0x00000001;
constexpr DWORD CF_PRINTERFONTS = 0x00000002;
constexpr DWORD CF_BOTH = CF_SCREENFONTS | CF_PRINTERFONTS;
constexpr DWORD CF_INITTOLOGFONTSTRUCT = 0x00000040;
constexpr DWORD CF_EFFECTS = 0x00000100;

class CFontDialog {
public:
    struct ChooseFont {
        DWORD Flags = 0;
        COLORREF rgbColors = 0;
    };

    explicit CFontDialog(const LOGFONTW* initial = nullptr, DWORD flags = CF_EFFECTS | CF_SCREENFONTS,
                         CDC* printer = nullptr, CWnd* parent = nullptr);
    virtual ~CFontDialog() = default;

    virtual INT_PTR DoModal();
    void GetCurrentFont(LOGFONTW* font) const;
    COLORREF GetColor() const { return m_cf.rgbColors; }

    ChooseFont m_cf;

private:
    LOGFONTW m_lf{};
    CWnd* m_parent;
};
