/*
 * Puts a child frame's window into a subwindow of the MDI frame's area and keeps the two in step.
 * LoadFrame finds the MDI frame first, since CreateWidget and OnCreate use it unchecked; creation
 * then builds the subwindow and registers the child with the frame. ActivateFrame shows both and
 * makes the child active, and OnDestroy takes the subwindow out and unregisters the child.
 */
#include "CMDIChildWnd.h"

#include "CDocument.h"
#include "CMDIFrameWnd.h"
#include "CView.h"
#include "CWinApp.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QVBoxLayout>

IMPLEMENT_DYNAMIC(CMDIChildWnd, CFrameWnd)

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

BOOL CMDIChildWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    // A parent that is no MDI frame, null included, falls back to the application's main window.
    m_mdiFrame = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!m_mdiFrame)
        if (CWinApp* app = AfxGetApp())
            m_mdiFrame = dynamic_cast<CMDIFrameWnd*>(app->m_pMainWnd);
    if (!m_mdiFrame || !m_mdiFrame->MdiArea())
        return FALSE;
    // Created hidden whatever the caller's style says; ActivateFrame shows it.
    return CFrameWnd::LoadFrame(resourceId, (style | WS_CHILD) & ~WS_VISIBLE, m_mdiFrame, context);
}

QWidget* CMDIChildWnd::CreateWidget(QWidget*)
{
    // Made without a parent, as addSubWindow gives it one.
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    m_subWindow = m_mdiFrame->MdiArea()->addSubWindow(widget);
    // Closing must not delete the subwindow, because m_subWindow still points to it; the
    // connection below deletes it.
    m_subWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    // The tab goes when the child's window goes.
    QPointer<QMdiSubWindow> sub = m_subWindow;
    // The deletion is deferred because the signal comes while the inner widget is still being
    // destroyed.
    QObject::connect(widget, &QObject::destroyed, m_subWindow, [sub] {
        if (sub)
            sub->deleteLater();
    });
    return widget;
}

int CMDIChildWnd::OnCreate(LPCREATESTRUCT cs)
{
    m_menuResource = static_cast<UINT>(cs->hMenu);
    m_mdiFrame->ChildCreated(this);
    return CFrameWnd::OnCreate(cs);
}

void CMDIChildWnd::SetCentralWindow(CWnd* wnd)
{
    if (QWidget* widget = GetWidget(); widget && wnd->GetWidget())
        widget->layout()->addWidget(wnd->GetWidget());
}

void CMDIChildWnd::OnDestroy()
{
    // The tab goes at once; the window inside it goes with the frame's window.
    if (m_subWindow && m_mdiFrame && m_mdiFrame->MdiArea())
        m_mdiFrame->MdiArea()->removeSubWindow(m_subWindow);
    // Comes after the removal, so the frame picks its next child from the subwindows left in the
    // area.
    if (m_mdiFrame)
        m_mdiFrame->ChildDestroyed(this);
    m_subWindow = nullptr;
    CFrameWnd::OnDestroy();
}

void CMDIChildWnd::MDIActivate()
{
    if (m_mdiFrame)
        m_mdiFrame->MDIActivate(this);
}

void CMDIChildWnd::ActivateFrame(int cmdShow)
{
    if (QWidget* widget = GetWidget())
        widget->show();
    if (m_subWindow) {
        if (cmdShow == SW_SHOWMAXIMIZED)
            m_subWindow->showMaximized();
        else
            m_subWindow->show();
    }
    MDIActivate();
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL)
{
    CDocument* doc = m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
    const CString title = doc ? doc->GetTitle() : m_strTitle;
    SetWindowText(title);
    if (m_subWindow)
        m_subWindow->setWindowTitle(title.toQString());
    // An inactive child leaves the main frame's title alone.
    if (m_mdiFrame && m_mdiFrame->MDIGetActive() == this)
        m_mdiFrame->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::OnCmdMsg(UINT id, int code, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // View, document, this frame; the MDI frame and the application come after (CMDIFrameWnd).
    if (m_pViewActive && m_pViewActive->OnCmdMsg(id, code, pExtra, pHandlerInfo))
        return TRUE;
    return CWnd::OnCmdMsg(id, code, pExtra, pHandlerInfo);
}
