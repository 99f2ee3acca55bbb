/*
 * Passes mouse and drop events on to the view around the rich-edit control's own handling. A click
 * can select an embedded object, so the handlers also post themselves a private message, and
 * WindowProc answers it by having the view clear such a selection.
 */
#include "companions/gaskel/CGaskelEditCtrl.h"

#include "companions/gaskel/CGaskelView.h"

void CGaskelEditCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    CRichEditCtrl::OnLButtonDown(flags, point);
    // Posted, so that the check runs after the control has finished with the click.
    PostMessage(CGaskelView::kCheckSelection);
}

void CGaskelEditCtrl::OnLButtonDblClk(UINT flags, CPoint point)
{
    CRichEditCtrl::OnLButtonDblClk(flags, point);
    PostMessage(CGaskelView::kCheckSelection);
}

void CGaskelEditCtrl::OnLButtonUp(UINT flags, CPoint point)
{
    m_view.KeepObjectsUnselected();
    CRichEditCtrl::OnLButtonUp(flags, point);
    PostMessage(CGaskelView::kCheckSelection);
}

void CGaskelEditCtrl::OnMouseMove(UINT flags, CPoint point)
{
    if (flags & MK_LBUTTON)
        m_view.KeepObjectsUnselected();
    CRichEditCtrl::OnMouseMove(flags, point);
}

void CGaskelEditCtrl::OnRButtonUp(UINT flags, CPoint point)
{
    m_view.KeepObjectsUnselected();
    m_view.ShowContextMenu(point);
    CRichEditCtrl::OnRButtonUp(flags, point);
    PostMessage(CGaskelView::kCheckSelection);
}

void CGaskelEditCtrl::OnDropFiles(HDROP drop)
{
    // The base class is not called, because the view releases the drop handle.
    m_view.DropFiles(drop);
}

LRESULT CGaskelEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == CGaskelView::kCheckSelection) {
        m_view.KeepObjectsUnselected();
        return 0;
    }
    return CRichEditCtrl::WindowProc(message, wParam, lParam);
}
