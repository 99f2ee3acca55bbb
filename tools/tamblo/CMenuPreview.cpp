/*
 * Shows how a set of menu pictures looks together, in a child window placed inside a given
 * control. SetResource loads the pictures of one kind and requests a repaint; the window's OnPaint
 * hands its device context back to Paint, which draws from the stored pictures. Loading also works
 * without a window, and the result appears once one is attached.
 */
#include "tools/tamblo/CMenuPreview.h"

#include "tools/tamblo/CMenuResource.h"
#include "tools/tamblo/TambloTexts.h"

#include "foundation/FileHelpers.h"
#include "platform/ui/CBrush.h"
#include "platform/ui/CDC.h"
#include "platform/ui/CPaintDC.h"
#include "platform/ui/CWnd.h"
#include "platform/ui/StringTable.h"

// Holds a plain reference to its owner, so it must not outlive it; the owner's destructor
// therefore calls Detach.
class CMenuPreview::Window : public CWnd {
public:
    explicit Window(CMenuPreview& owner) : m_owner(owner) {}

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        m_owner.Paint(&dc, client);
    }
    void OnShowWindow(BOOL show, UINT status) override
    {
        CWnd::OnShowWindow(show, status);
        if (show)
            MoveWindow(0, 0, kWidth, kHeight);
    }

private:
    CMenuPreview& m_owner;
};

CMenuPreview::CMenuPreview()
{
    tamblo::RegisterTambloResources();
    m_strInstruction = tamblo::JoinedStrings(tamblo::IDS_INSTRUCTION1, tamblo::IDS_INSTRUCTION2);
}

CMenuPreview::~CMenuPreview()
{
    Detach();
}

// The return value tells whether the file was found, while `loaded` tells whether a usable picture
// came out of it. An empty path or missing file leaves the earlier part untouched.
bool CMenuPreview::LoadPart(const CString& path, CString& storedPath, CPicture& picture, bool& loaded)
{
    if (path.IsEmpty() || !FileExists(path))
        return false;
    storedPath = path;
    if (picture.Load(path) && picture.IsValid())
        loaded = true;
    return true;
}

void CMenuPreview::SetResource(const CMenuResource& set)
{
    // Set even if no file is found, so the instruction text gives way from the first call on.
    m_bContent = true;
    // Each kind fills only its own parts, so sets of different kinds chosen one after another add
    // up to one preview.
    switch (set.m_nKind) {
    case 1:
        LoadPart(set.m_strImage, m_strBackground, m_background, m_bBackground);
        break;
    case 2:
        LoadPart(set.m_strImage, m_strTitleBar, m_titleBar, m_bTitleBar);
        LoadPart(set.m_strButton, m_strCloseButton, m_closeButton, m_bCloseButton);
        break;
    case 3:
        LoadPart(set.m_strImage, m_strMenuBar, m_menuBar, m_bMenuBar);
        break;
    case 4:
        if (!set.m_strImage.IsEmpty() && FileExists(set.m_strImage)) {
            m_strButton = set.m_strImage;
            if (m_button.Load(set.m_strImage))
                m_bButton = true;
        }
        break;
    default:
        break;
    }
    if (CWnd* window = GetWindow())
        window->Invalidate();
}

void CMenuPreview::Paint(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, RGB(224, 224, 224));
    CBrush black(RGB(0, 0, 0));
    dc->FrameRect(&client, &black);
    if (!m_bContent) {
        CRect text(20, 50, 500, 350);
        const int oldMode = dc->SetBkMode(TRANSPARENT);
        dc->DrawText(m_strInstruction, &text, DT_WORDBREAK);
        dc->SetBkMode(oldMode);
        return;
    }
    // Drawn from back to front: the background fills the client area and the later parts cover it.
    if (m_bBackground)
        m_background.Draw(client, dc);
    if (m_bTitleBar)
        DrawAt(m_titleBar, 0, 0, dc);
    // Aligned to the right edge of the title bar: widths of 500 and 20 put it at x = 480.
    if (m_bCloseButton)
        DrawAt(m_closeButton, m_titleBar.GetWidth() - m_closeButton.GetWidth(), 0, dc);
    if (m_bMenuBar)
        DrawAt(m_menuBar, 0, m_titleBar.GetHeight(), dc);
    if (m_bButton) {
        // Repeats the one button picture six times, at y = 80, 140, 200, 260, 320 and 380, as a
        // sample menu column.
        for (int y = 80; y <= 380; y += 60) {
            m_button.SetPosition(20, y);
            m_button.Draw(dc);
        }
    }
}

bool CMenuPreview::Attach(CWnd* control)
{
    // Removes an earlier window first, so there is at most one; it is gone even if attaching then
    // fails.
    Detach();
    // The control becomes the parent, so it needs a window handle already.
    if (!control || !control->GetSafeHwnd())
        return false;
    CRect area;
    control->GetClientRect(&area);
    m_pWindow = std::make_unique<Window>(*this);
    if (!m_pWindow->Create(CString(), CString(), WS_CHILD | WS_VISIBLE, area, control, 0xFFFF)) {
        m_pWindow.reset();
        return false;
    }
    m_pWindow->MoveWindow(0, 0, kWidth, kHeight);
    return true;
}

void CMenuPreview::Detach()
{
    // The handle may be gone already, for instance when the parent control was destroyed; then
    // only the object is released.
    if (m_pWindow && m_pWindow->GetSafeHwnd())
        m_pWindow->DestroyWindow();
    m_pWindow.reset();
}

CWnd* CMenuPreview::GetWindow() const
{
    return m_pWindow && m_pWindow->GetSafeHwnd() ? m_pWindow.get() : nullptr;
}
