// IPageWindow: the window that page objects paint into and report to (the editor view, or the page
// window of the menu player). Objects reach it only through this interface.
#pragma once

#include "platform/core/WinTypes.h"

class CWnd;

class IPageWindow {
public:
    virtual ~IPageWindow() = default;

    // Marks a client rectangle for repainting, with the background erased first when asked.
    virtual void InvalidatePageRect(const RECT& rect, bool erase) = 0;
    // Marks the whole client area.
    virtual void InvalidatePage(bool erase) = 0;
    // Paints what is marked, at once.
    virtual void UpdatePage() = 0;

    // Mouse capture for the page window.
    virtual void CapturePageMouse() = 0;
    virtual void ReleasePageMouse() = 0;
    // Shows a standard cursor (IDC_ARROW, IDC_SIZENS, IDC_SIZEWE, IDC_SIZEALL) over the page.
    virtual void SetPageCursor(LPCWSTR cursor) = 0;

    // Delivers a message synchronously and gives the handler's result: WM_COMMAND with an object id or
    // the limit command, WM_NOTIFY and WM_UIOBJ_NOTIFY with a UIOBJ_NOTIFYBLOCK (UIObjNotify.h).
    virtual LRESULT SendPageMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

    // Whether the page is being edited (true) or run.
    virtual bool IsPageEditMode() const = 0;

    // The window itself: parent of the objects' child windows and source of device contexts for
    // measuring text; none where there is no real window.
    virtual CWnd* GetPageWnd() const = 0;
};
