// CDialog: a dialog built from its description (DialogTemplate.h) and addressed by control ids.
//
// DoModal builds the dialog, calls OnInitDialog (whose base exchanges the data into the controls and
// gives the focus to the first control), shows it and runs until EndDialog, then destroys the window
// and gives EndDialog's result (-1 when the dialog has no description or cannot be built). Create
// builds a modeless dialog and shows it; DestroyWindow ends it.
// OnFirstPaint runs once from a queued call right after the dialog is first shown, never inside a
// paint handler: work that a dialog starts on its first paint goes there. UpdateWindow paints the
// shown dialog at once, so a wait window is on the screen before blocking work starts (a window the
// window system has not exposed yet is first given one turn of the event loop without user input).
// Keys: Enter presses the focused push button, else the default button (BS_DEFPUSHBUTTON, SetDefID;
// IDOK without one), also when that button is hidden, but not when it is disabled; Escape and closing
// the window send IDCANCEL. OnOK exchanges the data out of the controls and ends with IDOK only when
// that succeeds; OnCancel ends with IDCANCEL.
// Controls notify the dialog with WM_COMMAND and WM_NOTIFY; handlers given with MapCommand and
// MapNotify run first, then IDOK and IDCANCEL reach OnOK and OnCancel.
// Under a dialog script (DialogScript.h) DoModal plays the script instead of waiting for a person.
#pragma once

#include "CWnd.h"
#include "DialogControls.h"
#include "DialogTemplate.h"

#include <functional>
#include <memory>

class CDialog : public CWnd, public zumo::DialogControls {
public:
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual INT_PTR DoModal();
    using CWnd::Create;
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL DestroyWindow() override;
    // Ends a modal dialog with the result (a modeless one is only hidden).
    void EndDialog(int result);
    bool IsModalRunning() const { return m_modalRunning; }

    UINT GetTemplateId() const { return m_templateId; }
    // Controls by id, data exchange and focus along the tab order: DialogControls.h.

    void SetDefID(UINT id);
    // The default button's id (in the low word), IDOK when none is set.
    DWORD GetDefID() const;
    // Dialog units to pixels in the dialog's font: x by the average character width / 4, y by the
    // character height / 8.
    void MapDialogRect(RECT* rect) const;

    void UpdateWindow();

protected:
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnFirstPaint();

    // Creates the window and its controls for DoModal and Create; the base builds the description of
    // the template id into a top-level window (CreateDialogWindow, then DialogBuilder).
    virtual BOOL BuildWindow(CWnd* parent);
    // The empty top-level window of a dialog, owned by the parent when it has a window.
    BOOL CreateDialogWindow(const CString& caption, CWnd* parent);
    // Builds the description into a hidden child window of the parent and runs OnInitDialog, which
    // moves no focus (property pages). FALSE when there is no description or the parent has no window.
    BOOL CreateChildDialog(CWnd* parent);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnClose() override;
    QWidget* CreateWidget(QWidget* parent) override;

private:
    friend class DialogWidget;
    void ResetRun();
    void AfterShown();
    // Enter and Escape, from the dialog's widget.
    void PressDefault();

    UINT m_templateId = 0;
    CWnd* m_parentWnd = nullptr;
    UINT m_defaultId = 0;
    bool m_modalRunning = false;
    bool m_ended = false;
    int m_result = -1;
    bool m_firstPaintDone = false;
    std::function<void()> m_quitLoop;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
