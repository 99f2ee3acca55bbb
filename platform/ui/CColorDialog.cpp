/*
 * Carries the colour and flags into a common dialog request and takes the chosen colour back.
 */
#include "CColorDialog.h"

#include "CommonDialogInterceptor.h"

#include "platform/core/MessageBox.h"

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) : m_parent(parent)
{
    // Black is 0 and so does not set CC_RGBINIT by itself; the caller's flags can still carry it.
    m_cc.Flags = flags | (initial != 0 ? CC_RGBINIT : 0);
    m_cc.rgbResult = initial;
}

INT_PTR CColorDialog::DoModal()
{
    zumo::CommonDialogRequest request;
    request.kind = zumo::CommonDialogKind::Colour;
    request.flags = m_cc.Flags;
    request.colour = m_cc.rgbResult;
    request.parent = m_parent;
    const zumo::CommonDialogAnswer answer = zumo::RunCommonDialog(request);
    // Cancelling leaves rgbResult at its earlier value.
    if (!answer.ok)
        return IDCANCEL;
    m_cc.rgbResult = answer.colour & 0xFFFFFF;
    return IDOK;
}
