/*
 * Holds a window's controls in two lists, one that owns them and one that gives their tab order,
 * and serves them by id. Calls by id go through the window's GetDlgItem, while the radio group and
 * focus methods walk the tab-order list. A control's message comes in through a dispatch method,
 * which looks up the mapped handler and tells the caller whether one ran. UpdateData makes the
 * exchange object and passes it to the DoDataExchange override, which does the transfer.
 */
#include "DialogControls.h"

#include "CButton.h"
#include "CDataExchange.h"
#include "CEdit.h"
#include "CWnd.h"

#include <QWidget>

#include <algorithm>

namespace zumo {

// Defined here, where CWnd is a complete type, because the owning list has to delete its controls.
DialogControls::~DialogControls() = default;

void DialogControls::AddControl(std::unique_ptr<CWnd> control)
{
    // The raw pointer must be taken before the move, which leaves `control` null.
    m_controlOrder.push_back(control.get());
    m_ownedControls.push_back(std::move(control));
}

void DialogControls::ClearControls()
{
    // The plain pointers go first, so the tab order holds no dangling entry while the controls are
    // destroyed.
    m_controlOrder.clear();
    m_ownedControls.clear();
}

BOOL DialogControls::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        // A refused value leaves DoDataExchange as a CUserException. Other exceptions pass on to
        // the caller.
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

void DialogControls::DoDataExchange(CDataExchange*) {}

// Handlers

void DialogControls::MapCommand(int id, UINT code, std::function<void()> handler)
{
    // Mapping the same id and code again replaces the earlier handler.
    m_commands[{id, code}] = std::move(handler);
}

void DialogControls::MapCommandRange(int firstId, int lastId, UINT code, std::function<void(UINT)> handler)
{
    m_commandRanges.emplace_back(firstId, lastId, code, std::move(handler));
}

void DialogControls::MapNotify(int id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler)
{
    m_notifies[{id, code}] = std::move(handler);
}

BOOL DialogControls::DispatchControlCommand(WPARAM wParam)
{
    // The low word is the control id, the high word the notification code: 0x000103E8 is id 1000
    // with code 1.
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Handlers run from copies: one may map another handler or end the window.
    if (const auto it = m_commands.find({id, code}); it != m_commands.end()) {
        const std::function<void()> handler = it->second;
        handler();
        return TRUE;
    }
    // Ranges are tried only when no exact handler exists, in the order they were mapped, so the
    // first of two overlapping ranges wins. Returning right after the call matters: the handler
    // may have mapped another range and moved the vector's elements.
    for (const auto& [first, last, rangeCode, handler] : m_commandRanges)
        if (code == rangeCode && id >= first && id <= last) {
            const std::function<void(UINT)> call = handler;
            call(static_cast<UINT>(id));
            return TRUE;
        }
    return FALSE;
}

BOOL DialogControls::DispatchControlNotify(LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    const auto it = m_notifies.find({static_cast<int>(header->idFrom), header->code});
    if (it == m_notifies.end())
        return FALSE;
    const std::function<void(NMHDR*, LRESULT*)> handler = it->second;
    // A handler that sets no answer gives 0. When FALSE is returned, `*result` is left untouched.
    LRESULT answer = 0;
    handler(header, &answer);
    if (result)
        *result = answer;
    return TRUE;
}

// Controls by id

void DialogControls::SetDlgItemText(int id, const CString& text)
{
    if (CWnd* control = m_window->GetDlgItem(id))
        control->SetWindowText(text);
}

int DialogControls::GetDlgItemText(int id, CString& text) const
{
    // Emptied first, so a missing control does not leave the caller's old text in place.
    text.Empty();
    if (CWnd* control = m_window->GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

CString DialogControls::GetDlgItemText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void DialogControls::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    // The same bits give different text: 0xFFFFFFFF is written as -1 when signed and as 4294967295
    // when not.
    SetDlgItemText(id, isSigned ? CString::Formatted("%d", static_cast<int>(value)) : CString::Formatted("%u", value));
}

UINT DialogControls::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    if (translated)
        *translated = FALSE;
    // Blanks around the number are dropped, so " 42 " reads as 42, while "12a" or a number out of
    // range fails and gives 0. A signed -5 comes back as 0xFFFFFFFB, to be cast to int by the
    // caller.
    const QString text = GetDlgItemText(id).toQString().trimmed();
    bool ok = false;
    UINT value = 0;
    if (isSigned) {
        const int number = text.toInt(&ok, 10);
        value = static_cast<UINT>(number);
    } else if (!text.startsWith(u'-')) {
        value = text.toUInt(&ok, 10);
    }
    if (!ok)
        return 0;
    if (translated)
        *translated = TRUE;
    return value;
}

void DialogControls::CheckDlgButton(int id, UINT check)
{
    if (auto* button = dynamic_cast<CButton*>(m_window->GetDlgItem(id)))
        button->SetCheck(static_cast<int>(check));
}

UINT DialogControls::IsDlgButtonChecked(int id) const
{
    // The cast gives null for a missing control and for one that is no button, so both read as
    // unchecked.
    const auto* button = dynamic_cast<const CButton*>(m_window->GetDlgItem(id));
    return button ? static_cast<UINT>(button->GetCheck()) : BST_UNCHECKED;
}

void DialogControls::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (CWnd* control : m_controlOrder) {
        const int id = control->GetDlgCtrlID();
        if (auto* button = dynamic_cast<CButton*>(control); button && id >= firstId && id <= lastId)
            button->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
}

int DialogControls::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (CWnd* control : m_controlOrder) {
        const int id = control->GetDlgCtrlID();
        // The first checked button in tab order is returned, which need not be the one with the
        // lowest id.
        if (auto* button = dynamic_cast<CButton*>(control);
            button && id >= firstId && id <= lastId && button->GetCheck() == BST_CHECKED)
            return id;
    }
    return 0;
}

// Focus

namespace {

bool TakesTabFocus(const CWnd* control)
{
    // isHidden tells of the widget's own state, so a control is not passed over merely because a
    // window above it is not showing.
    const QWidget* widget = control->GetWidget();
    return widget && !widget->isHidden() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

void DialogControls::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->GetWidget())
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

void DialogControls::NextDlgCtrl()
{
    if (m_controlOrder.empty())
        return;
    const CWnd* focus = CWnd::GetFocus();
    const auto at = std::find(m_controlOrder.begin(), m_controlOrder.end(), focus);
    // Without a focused control in the list, the search starts from the last index, so index 0 is
    // tried first. With five controls and the focus at 1, the order is 2, 3, 4, 0, 1.
    const std::size_t start = at == m_controlOrder.end() ? m_controlOrder.size() - 1 : at - m_controlOrder.begin();
    for (std::size_t step = 1; step <= m_controlOrder.size(); ++step) {
        CWnd* control = m_controlOrder[(start + step) % m_controlOrder.size()];
        if (TakesTabFocus(control)) {
            GotoDlgCtrl(control);
            return;
        }
    }
}

void DialogControls::PrevDlgCtrl()
{
    if (m_controlOrder.empty())
        return;
    const CWnd* focus = CWnd::GetFocus();
    const auto at = std::find(m_controlOrder.begin(), m_controlOrder.end(), focus);
    const std::size_t count = m_controlOrder.size();
    const std::size_t start = at == m_controlOrder.end() ? 0 : at - m_controlOrder.begin();
    for (std::size_t step = 1; step <= count; ++step) {
        // Adding the count before subtracting keeps the unsigned index from wrapping: from 0 of 5,
        // step 1 gives 4.
        CWnd* control = m_controlOrder[(start + count - step) % count];
        if (TakesTabFocus(control)) {
            GotoDlgCtrl(control);
            return;
        }
    }
}

} // namespace zumo
