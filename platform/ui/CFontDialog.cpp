/*
 * Passes a logical font and a colour through RunCommonDialog and takes both back only when the
 * answer is OK.
 */
#include "CFontDialog.h"

#include "CommonDialogInterceptor.h"

#include "platform/core/MessageBox.h"

CFontDialog::CFontDialog(const LOGFONTW* initial, DWORD flags, CDC* /*printer*/, CWnd* parent) : m_parent(parent)
{
    m_cf.Flags = flags;
    if (initial) {
        m_lf = *initial;
        m_cf.Flags |= CF_INITTOLOGFONTSTRUCT;
    } else {
        SetFaceName(m_lf, "Arial");
        // 10 points at 96 dots per inch: 10 * 96 / 72 is 13.33, rounded to 13; the minus sign
        // marks a character height.
        m_lf.lfHeight = -13;
        m_lf.lfWeight = FW_NORMAL;
        m_lf.lfCharSet = DEFAULT_CHARSET;
    }
}

INT_PTR CFontDialog::DoModal()
{
    zumo::CommonDialogRequest request;
    request.kind = zumo::CommonDialogKind::Font;
    request.flags = m_cf.Flags;
    request.font = m_lf;
    request.colour = m_cf.rgbColors;
    request.parent = m_parent;
    const zumo::CommonDialogAnswer answer = zumo::RunCommonDialog(request);
    if (!answer.ok)
        return IDCANCEL;
    m_lf = answer.font;
    // Without CF_EFFECTS the earlier colour stays. The mask keeps the three colour bytes.
    if (m_cf.Flags & CF_EFFECTS)
        m_cf.rgbColors = answer.colour & 0xFFFFFF;
    return IDOK;
}

void CFontDialog::GetCurrentFont(LOGFONTW* font) const
{
    if (font)
        *font = m_lf;
}
