// CWndPageWindow: the page-window interface over a framework window, for the windows that show pages
// (the editor view, the menu player's page window).
#pragma once

#include "IPageWindow.h"

class CWndPageWindow : public IPageWindow {
public:
    explicit CWndPageWindow(CWnd* wnd = nullptr) : m_pWnd(wnd) {}

    void Attach(CWnd* wnd) { m_pWnd = wnd; }
    void SetEditMode(bool edit) { m_bEditMode = edit; }

    void InvalidatePageRect(const RECT& rect, bool erase) override;
    void InvalidatePage(bool erase) override;
    void UpdatePage() override;
    void CapturePageMouse() override;
    void ReleasePageMouse() override;
    void SetPageCursor(LPCWSTR cursor) override;
    LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool IsPageEditMode() const override { return m_bEditMode; }
    CWnd* GetPageWnd() const override { return m_pWnd; }

private:
    CWnd* m_pWnd = nullptr; // not owned
    bool m_bEditMode = false;
};
