// CFormView: a view whose window is a form built from a dialog description (DialogTemplate.h) by id,
// with its controls addressed by id as in a dialog (DialogControls.h).
//
// The form is built when the view's window is created; a template id without a description fails the
// creation. The view is never smaller than the form, so the frame cannot clip its controls. OnInitialUpdate's base
// fills the controls from the members (UpdateData(FALSE)), then runs the view's. A control's WM_COMMAND and WM_NOTIFY
// reach the handlers given with MapCommand and MapNotify first; other commands (a button without a mapped handler, a
// posted WM_COMMAND) take the view's route: the view's command handlers, then its document (CCmdTarget.h).
#pragma once

#include "CView.h"
#include "DialogControls.h"

class CFormView : public CView, public zumo::DialogControls {
    DECLARE_DYNAMIC(CFormView)
public:
    explicit CFormView(UINT templateId);
    ~CFormView() override;

    UINT GetTemplateId() const { return m_templateId; }
    // The size the form was built with, in pixels (empty before the window is created).
    CSize GetFormSize() const { return m_formSize; }

    void OnInitialUpdate() override;
    // Sizes the parent frame so that the view takes the form's size, keeping the frame's bars; with
    // shrinkOnly each side only shrinks, never grows.
    void ResizeParentToFit(BOOL shrinkOnly = TRUE);

protected:
    void OnDraw(CDC* dc) override;
    QWidget* CreateWidget(QWidget* parent) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
    UINT m_templateId;
    CSize m_formSize;
};
