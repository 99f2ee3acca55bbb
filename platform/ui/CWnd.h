// CWnd: a window over a toolkit widget, driven by messages as the classic class library drives it.
//
// Every message goes through WindowProc: SendMessage calls it at once (on the user-interface thread),
// PostMessage queues it for the event loop (from any thread; a message to a window destroyed before
// delivery is dropped). The toolkit's own events arrive as the same messages: paint (WM_ERASEBKGND,
// when erasing is due, then WM_PAINT), mouse (WM_LBUTTONDOWN ... with MK_ flags and client
// coordinates), timers, size, show, focus and close. WindowProc hands the message to OnWndMsg, which
// calls the On handlers below; a derived class handles its own messages (WM_USER + n, private values
// such as 0x1324) by overriding WindowProc and passing the others on to the base.
// A handler's base version runs the default handling (Default), which for toolkit events is the
// widget's own behaviour, carried out after the handler returns.
// Keys arrive as WM_KEYDOWN/WM_KEYUP (virtual-key codes, VirtualKeys.h) and WM_CHAR; before that, the
// key message walks PreTranslateMessage from the window up through its parents, where a frame turns
// its accelerators into commands. WM_COMMAND that no OnCommand override takes goes to OnCmdMsg, the
// command route (CCmdTarget.h).
#pragma once

#include "CCmdTarget.h"
#include "DragDropTypes.h"
#include "WinMessages.h"

#include "platform/core/CObject.h"
#include "platform/core/CPoint.h"
#include "platform/core/CRect.h"
#include "platform/core/CString.h"
#include "platform/core/MessageBox.h"

#include <map>
#include <memory>
#include <vector>

class CDC;
class COleDataObject;
class QWidget;

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // Creation. The class name is not used. WS_CHILD with a parent makes a child window with the
    // control id; otherwise a top-level window. WS_VISIBLE shows it.
    virtual BOOL Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                        CWnd* parent, UINT id);
    BOOL CreateEx(DWORD exStyle, const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    // Destroys the window and its child windows (WM_DESTROY to the window, then to its children), then
    // calls PostNcDestroy of each.
    virtual BOOL DestroyWindow();

    HWND GetSafeHwnd() const { return m_hWnd; }
    static CWnd* FromHandle(HWND hwnd);
    // The widget; null before Create and after DestroyWindow.
    QWidget* GetWidget() const { return m_widget; }

    CWnd* GetParent() const;
    CWnd* GetDlgItem(int id) const; // a direct child window with the control id
    int GetDlgCtrlID() const { return static_cast<int>(m_id); }
    DWORD GetStyle() const;
    DWORD GetExStyle() const { return m_exStyle; }

    // Placement (client coordinates of the parent for child windows, screen coordinates otherwise).
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(const RECT* rect, BOOL repaint = TRUE);
    void GetClientRect(RECT* rect) const;
    void GetWindowRect(RECT* rect) const; // screen coordinates
    void ClientToScreen(POINT* point) const;
    void ScreenToClient(POINT* point) const;
    void ScreenToClient(RECT* rect) const;

    // Gives whether the window was visible before.
    BOOL ShowWindow(int showCommand);
    BOOL IsWindowVisible() const;
    // Moves and sizes the window (unless SWP_NOMOVE, SWP_NOSIZE) and, with insertAfter wndTop (null, as
    // HWND_TOP is 0), puts it at the top of the window order: a minimised top-level window is restored and
    // activated. SWP_SHOWWINDOW shows it. Any other insertAfter leaves the order as it is.
    BOOL SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags);
    static constexpr const CWnd* wndTop = nullptr;
    BOOL EnableWindow(BOOL enable = TRUE); // gives whether it was disabled before
    BOOL IsWindowEnabled() const;

    void SetWindowText(const CString& text);
    void GetWindowText(CString& text) const;
    int GetWindowTextLength() const;

    // Painting. Invalidated areas are painted by the event loop; erasing applies to the whole update
    // area when any invalidation asked for it.
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(const RECT* rect, BOOL erase = TRUE); // null: the whole client area
    // Paints the pending update area now.
    void UpdateWindow();

    // Mouse capture: all mouse messages go to the capturing window.
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();

    // Timers: WM_TIMER with the id every elapse milliseconds until killed; a second SetTimer with the
    // same id restarts it. Gives the id, 0 on failure.
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* timerProc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends the message to every top-level window once (the delivery of a broadcast).
    static void SendToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam);
    // The program's live top-level windows, in no particular order.
    static std::vector<CWnd*> GetTopLevelWindows();

    // Dropped files arrive as WM_DROPFILES while accepted (DropFiles.h); WS_EX_ACCEPTFILES at creation
    // accepts them too.
    void DragAcceptFiles(BOOL accept = TRUE);

    // A box owned by this window; an empty caption shows "Error".
    int MessageBox(const CString& text, const CString& caption = CString(), UINT type = MB_OK);

    HWND m_hWnd = nullptr;

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // The widget the window is made of; a plain painting widget by default. Controls give their own.
    virtual QWidget* CreateWidget(QWidget* parent);
    virtual void PostNcDestroy();

    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Calls the On handler of the message; false when no handler took it.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The default handling of the message being handled.
    LRESULT Default();

    virtual int OnCreate(LPCREATESTRUCT cs);
    virtual void OnDestroy();
    virtual void OnClose();
    virtual void OnSize(UINT type, int cx, int cy);
    virtual void OnShowWindow(BOOL show, UINT status);
    virtual void OnSetFocus(CWnd* oldWnd);
    virtual void OnKillFocus(CWnd* newWnd);
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd(CDC* dc);
    virtual void OnLButtonDown(UINT flags, CPoint point);
    virtual void OnLButtonUp(UINT flags, CPoint point);
    virtual void OnLButtonDblClk(UINT flags, CPoint point);
    virtual void OnRButtonDown(UINT flags, CPoint point);
    virtual void OnRButtonUp(UINT flags, CPoint point);
    virtual void OnMouseMove(UINT flags, CPoint point);
    virtual void OnTimer(UINT_PTR id);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result);
    virtual void OnDropFiles(HDROP dropInfo);
    // A drag over the window while a COleDropTarget is registered for it (COleDropTarget.h): the base
    // versions answer DROPEFFECT_NONE and refuse the drop.
    virtual DROPEFFECT OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point);
    virtual DROPEFFECT OnDragOver(COleDataObject* data, DWORD keyState, CPoint point);
    virtual void OnDragLeave();
    virtual BOOL OnDrop(COleDataObject* data, DROPEFFECT dropEffect, CPoint point);
    virtual void OnKeyDown(UINT virtualKey, UINT repeatCount, UINT flags);
    virtual void OnKeyUp(UINT virtualKey, UINT repeatCount, UINT flags);
    virtual void OnChar(UINT character, UINT repeatCount, UINT flags);

public:
    // True when the message was translated (an accelerator) and must not be dispatched.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // PreTranslateMessage of this window, then of each parent; true when one of them took it.
    BOOL WalkPreTranslateTree(MSG* msg);

protected:
    // The background colour that the default erasing fills with (white).
    void SetBackgroundColor(COLORREF color) { m_background = color; }

private:
    friend class CPaintDC;
    friend class CClientDC;
    friend class CWndEventFilter;
    friend class COleDropTarget;
    struct Impl;

    // For the window's device contexts: the widget to paint on during the paint event (null elsewhere or
    // while another context paints it), the bounds of the area being painted and whether the paint handler
    // still has to erase the background.
    QWidget* AcquirePaintSurface(RECT* paintBounds, BOOL* eraseNeeded);
    void ReleasePaintSurface();

    QWidget* m_widget = nullptr;
    UINT m_id = 0;
    DWORD m_exStyle = 0;
    COLORREF m_background = 0xFFFFFF;
    std::unique_ptr<Impl> d;
};

// Ends the mouse capture of whichever window holds it.
BOOL ReleaseCapture();
