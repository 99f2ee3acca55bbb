/*
 * Builds a view's controls from a dialog template and gives them first claim on the window's
 * command and notify messages. Creation finds the template, makes the base view, builds the
 * controls into it and records the resulting size. ResizeParentToFit later uses that size to fit
 * the frame around the view.
 */
#include "CFormView.h"

#include "CFrameWnd.h"
#include "DialogBuilder.h"
#include "DialogTemplate.h"

#include <QMainWindow>
#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CFormView, CView)

CFormView::CFormView(UINT templateId) : DialogControls(static_cast<CWnd&>(*this)), m_templateId(templateId) {}

CFormView::~CFormView() = default;

QWidget* CFormView::CreateWidget(QWidget* parent)
{
    // A form shows the window background behind its controls, as a dialog does.
    auto* widget = new QWidget(parent);
    widget->setAutoFillBackground(true);
    widget->setBackgroundRole(QPalette::Window);
    return widget;
}

int CFormView::OnCreate(LPCREATESTRUCT cs)
{
    // The lookup comes first, so an unknown id fails before CView::OnCreate has run.
    const zumo::DialogTemplate* description = zumo::DialogTemplate::Find(m_templateId);
    if (!description)
        return -1;
    if (CView::OnCreate(cs) == -1)
        return -1;
    if (!zumo::DialogBuilder::Build(*this, *description))
        return -1;
    const QSize size = GetWidget()->size();
    m_formSize = CSize(size.width(), size.height());
    return 0;
}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    CView::OnInitialUpdate();
}

void CFormView::OnDraw(CDC*) {}

void CFormView::ResizeParentToFit(BOOL shrinkOnly)
{
    CFrameWnd* frame = GetParentFrame();
    QMainWindow* window = frame ? frame->MainWindow() : nullptr;
    QWidget* view = GetWidget();
    if (!window || !view)
        return;
    // Settling the layout first makes current the view's real size. With a 400x300 form and a
    // 500x250 view, shrinkOnly gives a target of 400x250: the window loses 100 pixels of width and
    // keeps its height.
    frame->RecalcLayout();
    const QSize current = view->size();
    QSize target(m_formSize.cx, m_formSize.cy);
    if (shrinkOnly)
        target = target.boundedTo(current);
    window->resize(window->size() + (target - current));
    frame->RecalcLayout();
}

BOOL CFormView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (DispatchControlCommand(wParam))
        return TRUE;
    return CView::OnCommand(wParam, lParam);
}

BOOL CFormView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (DispatchControlNotify(lParam, result))
        return TRUE;
    return CView::OnNotify(wParam, lParam, result);
}
