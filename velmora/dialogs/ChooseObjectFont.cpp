/*
 * Runs the standard font dialog on an object's font and text colour and refreshes the calling
 * dialog's controls when the colour changed.
 */
#include "ChooseObjectFont.h"

#include "platform/core/MessageBox.h"
#include "platform/ui/CFontDialog.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/DialogControls.h"

bool ChooseObjectFont(CWnd* parent, CZUMO_LogFont& font, COLORREF& textColor)
{
    CFontDialog dialog(&font.m_lf, CF_EFFECTS | CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, parent);
    dialog.m_cf.rgbColors = textColor;
    if (dialog.DoModal() != IDOK)
        return false;
    dialog.GetCurrentFont(&font.m_lf);
    // The font has already been replaced here, so false can mean a cancel or a new font with the
    // old colour.
    if (dialog.GetColor() == textColor)
        return false;
    textColor = dialog.GetColor();
    return true;
}

void OnObjectFontButton(CWnd* parent, zumo::DialogControls& dialog, CZUMO_LogFont& font, COLORREF& textColor)
{
    if (!dialog.UpdateData(TRUE))
        return;
    if (ChooseObjectFont(parent, font, textColor))
        dialog.UpdateData(FALSE);
}
