// DialogControls: the controls of a window built from a dialog description (DialogTemplate.h), addressed
// by control id. CDialog and CFormView are such windows; DialogBuilder fills one and CDataExchange reads
// and writes its controls.
//
// UpdateData runs DoDataExchange in one direction (CDataExchange.h tells how a refused value stops it).
// Handlers given with MapCommand, MapCommandRange and MapNotify take a control's WM_COMMAND and WM_NOTIFY
// through DispatchControlCommand and DispatchControlNotify, which the holding window's OnCommand and
// OnNotify call first.
#pragma once

#include "WinMessages.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

class CDataExchange;
class CWnd;

namespace zumo {

class DialogControls {
public:
    // `window` is the window that holds the controls as its children (the object itself, for a
    // derived window).
    explicit DialogControls(CWnd& window) : m_window(&window) {}
    DialogControls(const DialogControls&) = delete;
    DialogControls& operator=(const DialogControls&) = delete;
    virtual ~DialogControls();

    CWnd& ControlsWindow() const { return *m_window; }
    // The controls in tab order, labels and group boxes included.
    const std::vector<CWnd*>& GetControls() const { return m_controlOrder; }
    // Takes a control: owned by this object, last in the tab order (the builder's use).
    void AddControl(std::unique_ptr<CWnd> control);

    // Data exchange: saveAndValidate TRUE reads the controls into the members (stopping at the first
    // value refused, which is shown, focused, and leaves the later members as they were), FALSE fills
    // the controls from the members. Gives FALSE when a value was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Controls by id (a missing id sets nothing and reads as empty / 0 / unchecked). Numbers:
    // GetDlgItemInt reads a decimal number (a sign only when signed); `translated` tells whether the
    // text was one.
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

protected:
    virtual void DoDataExchange(CDataExchange* dx);

    // Handlers of a control's notification, run before the window's default handling.
    void MapCommand(int id, UINT code, std::function<void()> handler);
    void MapCommandRange(int firstId, int lastId, UINT code, std::function<void(UINT id)> handler);
    void MapNotify(int id, UINT code, std::function<void(NMHDR* header, LRESULT* result)> handler);
    // Run the mapped handler of WM_COMMAND's wParam / WM_NOTIFY's lParam; FALSE when none is mapped.
    BOOL DispatchControlCommand(WPARAM wParam);
    BOOL DispatchControlNotify(LPARAM lParam, LRESULT* result);

    // Forgets the controls (their window is gone).
    void ClearControls();

private:
    CWnd* m_window;
    std::vector<std::unique_ptr<CWnd>> m_ownedControls;
    std::vector<CWnd*> m_controlOrder;
    std::map<std::pair<int, UINT>, std::function<void()>> m_commands;
    std::vector<std::tuple<int, int, UINT, std::function<void(UINT)>>> m_commandRanges;
    std::map<std::pair<int, UINT>, std::function<void(NMHDR*, LRESULT*)>> m_notifies;
};

} // namespace zumo
