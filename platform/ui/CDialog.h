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
#include "DialogTemplate.h"

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class CDataExchange;

class CDialog : public CWnd {
public:
    CDialog() = default;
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
    // The dialog's controls in tab order, labels and group boxes included.
    const std::vector<CWnd*>& GetControls() const { return m_controlOrder; }

    // Data exchange: saveAndValidate TRUE reads the controls into the members (stopping at the first
    // value refused, which is shown, focused, and leaves the later members as they were), FALSE fills
    // the controls from the members. Gives FALSE when a value was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Controls by id. Numbers: GetDlgItemInt reads a decimal number (a sign only when signed);
    // `translated` tells whether the text was one.
    void SetDlgItemText(int id, const CString& text);
    int GetDlgItemText(int id, CString& text) const;
    CString GetDlgItemText(int id) const;
    void SetDlgItemInt(int id, UINT value, BOOL isSigned = TRUE);
    UINT GetDlgItemInt(int id, BOOL* translated = nullptr, BOOL isSigned = TRUE) const;
    void CheckDlgButton(int id, UINT check);
    UINT IsDlgButtonChecked(int id) const;
    // Checks `check` and clears the other radio buttons with ids from first to last.
    void CheckRadioButton(int firstId, int lastId, int checkId);
    // The checked id from first to last, 0 when none.
    int GetCheckedRadioButton(int firstId, int lastId) const;

    // Focus: to the control (an edit gets its whole text selected), or along the tab order.
    void GotoDlgCtrl(CWnd* control);
    void NextDlgCtrl();
    void PrevDlgCtrl();
    void SetDefID(UINT id);
    // The default button's id (in the low word), IDOK when none is set.
    DWORD GetDefID() const;
    // Dialog units to pixels in the dialog's font: x by the average character width / 4, y by the
    // character height / 8.
    void MapDialogRect(RECT* rect) const;

    void UpdateWindow();

    // Takes a control into the dialog: owned by it, last in the tab order (the builder's use).
    void AddControl(std::unique_ptr<CWnd> control);

protected:
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnFirstPaint();

    // Handlers of a control's notification, run before the default handling.
    void MapCommand(int id, UINT code, std::function<void()> handler);
    void MapCommandRange(int firstId, int lastId, UINT code, std::function<void(UINT id)> handler);
    void MapNotify(int id, UINT code, std::function<void(NMHDR* header, LRESULT* result)> handler);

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
    std::vector<std::unique_ptr<CWnd>> m_ownedControls;
    std::vector<CWnd*> m_controlOrder;
    std::map<std::pair<int, UINT>, std::function<void()>> m_commands;
    std::vector<std::tuple<int, int, UINT, std::function<void(UINT)>>> m_commandRanges;
    std::map<std::pair<int, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
    UINT m_defaultId = 0;
    bool m_modalRunning = false;
    bool m_ended = false;
    int m_result = -1;
    bool m_firstPaintDone = false;
    std::function<void()> m_quitLoop;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
