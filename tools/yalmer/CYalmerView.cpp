/*
 * Shows the entry the application has selected and opens its link on a click. OnInitialUpdate
 * registers the view with the application, which calls ShowEntry once m_nSelected is set.
 * ShowEntry copies the picture, its size and the texts into the view, and painting, pointer shape
 * and clicks then work from these copies alone.
 */
#include "tools/yalmer/CYalmerView.h"

#include "tools/yalmer/CYalmerApp.h"
#include "tools/yalmer/YalmerTexts.h"

#include "foundation/PathHelpers.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Screen.h"

IMPLEMENT_DYNCREATE(CYalmerView, CFormView)

namespace {

bool IsWebAddress(const CString& address)
{
    return StartsWithNoCase(address, CString(u"http://")) || StartsWithNoCase(address, CString(u"https://"));
}

} // namespace

CYalmerView::CYalmerView() : CFormView(yalmer::IDD_FORM)
{
    yalmer::RegisterYalmerResources();
}

void CYalmerView::OnInitialUpdate()
{
    if (CYalmerApp* app = GetYalmerApp())
        app->m_pView = this;
    CFormView::OnInitialUpdate();
}

void CYalmerView::ShowEntry()
{
    const CYalmerApp* app = GetYalmerApp();
    if (!app || app->m_nSelected < 0)
        return;
    CString link;
    CString title;
    CString fourth;
    const CMyMemFile* file = nullptr;
    if (!app->m_webInfo.GetEntry(app->m_nSelected, link, title, fourth, &file))
        return;
    m_nWidth = kDefaultWidth;
    m_nHeight = kDefaultHeight;
    m_picture.Release();
    if (file && file->GetCount() > 0 && m_picture.LoadFromMemory(file->GetCount(), file->GetData())) {
        m_nWidth = m_picture.GetWidth();
        m_nHeight = m_picture.GetHeight();
        m_strLink = link;
        m_strTitle = title;
        m_strFourth = fourth;
    }

    if (CFrameWnd* frame = GetParentFrame()) {
        CRect frameRect;
        frame->GetWindowRect(&frameRect);
        CRect client;
        frame->GetClientRect(&client);
        // Window size less client size is the room for borders and caption, which is added to the
        // picture. With a window of 216 x 239 around a client area of 200 x 200, a 400 x 300
        // picture needs 416 x 339; on a 1024 x 768 screen that lands at 304, 214.
        const int width = m_nWidth + frameRect.Width() - client.Width();
        const int height = m_nHeight + frameRect.Height() - client.Height();
        const CRect screen = zumo::ScreenRect();
        frame->MoveWindow((screen.Width() - width) / 2, (screen.Height() - height) / 2, width, height);
    }
    Invalidate();
}

CString CYalmerView::ClickAddress() const
{
    const CYalmerApp* app = GetYalmerApp();
    CString address = m_strLink;
    if (app && !app->m_strLinkParam.IsEmpty())
        address += "?" + app->m_strLinkParam;
    // The test looks at the bare link, since the parameter behind "?" cannot change how the
    // address begins.
    return IsWebAddress(m_strLink) ? address : CString();
}

bool CYalmerView::IsHandArea(CPoint point) const
{
    // All four bounds are exclusive: at 400 x 300 the hand shows for x 11 to 367 and y 11 to 267.
    // A picture less than 44 pixels wide or high has no hand area.
    return point.x > 10 && point.x < m_nWidth - 32 && point.y > 10 && point.y < m_nHeight - 32;
}

void CYalmerView::OnDraw(CDC* dc)
{
    if (!m_picture.HasPicture())
        return;
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetWindowText(m_strTitle);
    m_picture.Draw(CRect(0, 0, m_nWidth, m_nHeight), dc);
}

void CYalmerView::OnMouseMove(UINT flags, CPoint point)
{
    SetCursor(LoadCursor(nullptr, IsHandArea(point) ? IDC_HAND : IDC_ARROW));
    CFormView::OnMouseMove(flags, point);
}

void CYalmerView::OnLButtonDown(UINT flags, CPoint point)
{
    // The click position is not tested against the hand area. An empty address skips only the
    // opening; the exit command below is still sent.
    if (const CString address = ClickAddress(); !address.IsEmpty())
        ShellExecuteW(nullptr, u"open", address, CString(), CString(), SW_SHOWNORMAL);
    CFormView::OnLButtonDown(flags, point);
    // Posted rather than sent, so this handler returns before the window is taken down.
    if (CWnd* main = AfxGetMainWnd())
        main->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}
