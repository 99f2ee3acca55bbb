#include "CDialog.h"

#include "CButton.h"
#include "CDataExchange.h"
#include "CEdit.h"
#include "DialogBuilder.h"
#include "DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>

// The window of a dialog: Enter, Escape and the toolkit's own rejection go to the dialog's commands.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* parent, CDialog* owner) : QDialog(parent), m_owner(owner) {}

    void reject() override
    {
        if (m_owner->GetSafeHwnd())
            m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
        if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
            m_owner->PressDefault();
            return;
        }
        if (plain && event->key() == Qt::Key_Escape) {
            reject();
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    CDialog* m_owner;
};

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parentWnd(parent) {}

CDialog::~CDialog()
{
    *m_alive = false;
    DestroyWindow();
}

QWidget* CDialog::CreateWidget(QWidget* parent)
{
    return new DialogWidget(parent, this);
}

BOOL CDialog::BuildWindow(CWnd* parent)
{
    const zumo::DialogTemplate* description = zumo::DialogTemplate::Find(m_templateId);
    if (!description || GetSafeHwnd())
        return FALSE;
    if (!CreateDialogWindow(description->caption, parent))
        return FALSE;
    if (!zumo::DialogBuilder::Build(*this, *description)) {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::CreateDialogWindow(const CString& caption, CWnd* parent)
{
    CWnd* owner = parent && parent->GetSafeHwnd() ? parent : nullptr;
    if (!CreateEx(0, CString("#32770"), caption, WS_POPUP | WS_CAPTION | WS_SYSMENU, RECT{}, owner, 0))
        return FALSE;
    GetWidget()->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                Qt::WindowCloseButtonHint);
    ResetRun();
    return TRUE;
}

BOOL CDialog::CreateChildDialog(CWnd* parent)
{
    const zumo::DialogTemplate* description = zumo::DialogTemplate::Find(m_templateId);
    if (!description || GetSafeHwnd() || !parent || !parent->GetSafeHwnd())
        return FALSE;
    if (!CreateEx(0, CString("#32770"), description->caption, WS_CHILD, RECT{}, parent, 0))
        return FALSE;
    ResetRun();
    if (!zumo::DialogBuilder::Build(*this, *description)) {
        DestroyWindow();
        return FALSE;
    }
    const std::shared_ptr<bool> alive = m_alive;
    OnInitDialog();
    return *alive && GetSafeHwnd() ? TRUE : FALSE;
}

void CDialog::ResetRun()
{
    m_ended = false;
    m_result = -1;
    m_firstPaintDone = false;
}

void CDialog::AddControl(std::unique_ptr<CWnd> control)
{
    m_controlOrder.push_back(control.get());
    m_ownedControls.push_back(std::move(control));
}

INT_PTR CDialog::DoModal()
{
    if (!BuildWindow(m_parentWnd))
        return -1;
    const std::shared_ptr<bool> alive = m_alive;
    if (OnInitDialog() && *alive && !m_ended)
        NextDlgCtrl();
    if (!*alive)
        return -1;
    QWidget* widget = GetWidget();
    std::unique_ptr<zumo::detail::ScriptedRun> run = zumo::detail::StartScriptedRun(*this);
    if (widget && !m_ended) {
        widget->setWindowModality(Qt::ApplicationModal);
        widget->show();
        widget->activateWindow();
        AfterShown();
        if (run)
            run->Start();
        QEventLoop loop;
        m_quitLoop = [&loop] { loop.quit(); };
        m_modalRunning = true;
        if (!m_ended)
            loop.exec(QEventLoop::DialogExec);
        m_modalRunning = false;
        m_quitLoop = nullptr;
    }
    if (!*alive)
        return -1;
    const int result = m_result;
    if (run)
        run->Finish(result);
    DestroyWindow();
    return result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_templateId = templateId;
    m_parentWnd = parent;
    if (!BuildWindow(parent))
        return FALSE;
    const std::shared_ptr<bool> alive = m_alive;
    if (OnInitDialog() && *alive)
        NextDlgCtrl();
    if (!*alive || !GetSafeHwnd())
        return FALSE;
    if (!m_ended) {
        GetWidget()->show();
        GetWidget()->activateWindow();
        AfterShown();
    }
    return TRUE;
}

void CDialog::AfterShown()
{
    if (m_firstPaintDone)
        return;
    m_firstPaintDone = true;
    const std::shared_ptr<bool> alive = m_alive;
    QTimer::singleShot(0, GetWidget(), [this, alive] {
        if (*alive && GetSafeHwnd())
            OnFirstPaint();
    });
}

BOOL CDialog::DestroyWindow()
{
    if (!GetSafeHwnd())
        return FALSE;
    const BOOL destroyed = CWnd::DestroyWindow();
    m_controlOrder.clear();
    m_ownedControls.clear();
    return destroyed;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    m_ended = true;
    if (QWidget* widget = GetWidget())
        widget->hide();
    if (m_quitLoop)
        m_quitLoop();
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (const CUserException&) {
        return FALSE;
    }
    return TRUE;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnFirstPaint() {}

void CDialog::OnClose()
{
    SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void CDialog::UpdateWindow()
{
    QWidget* widget = GetWidget();
    if (!widget || !widget->isVisible())
        return;
    // A window not yet on the screen is exposed first: the toolkit learns that from the window system
    // only in its event loop, so one turn of it runs, without user input. Then everything is painted.
    if (widget->windowHandle() && !widget->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    widget->repaint();
}

// Handlers

void CDialog::MapCommand(int id, UINT code, std::function<void()> handler)
{
    m_commands[{id, code}] = std::move(handler);
}

void CDialog::MapCommandRange(int firstId, int lastId, UINT code, std::function<void(UINT)> handler)
{
    m_commandRanges.emplace_back(firstId, lastId, code, std::move(handler));
}

void CDialog::MapNotify(int id, UINT code, std::function<void(NMHDR*, LRESULT*)> handler)
{
    m_notifies[{id, code}] = std::move(handler);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (const auto it = m_commands.find({id, code}); it != m_commands.end()) {
        const std::function<void()> handler = it->second;
        handler();
        return TRUE;
    }
    for (const auto& [first, last, rangeCode, handler] : m_commandRanges)
        if (code == rangeCode && id >= first && id <= last) {
            const std::function<void(UINT)> call = handler;
            call(static_cast<UINT>(id));
            return TRUE;
        }
    if (code == BN_CLICKED && id == IDOK) {
        OnOK();
        return TRUE;
    }
    if (code == BN_CLICKED && id == IDCANCEL) {
        OnCancel();
        return TRUE;
    }
    return FALSE;
}

BOOL CDialog::OnNotify(WPARAM, LPARAM lParam, LRESULT* result)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return FALSE;
    const auto it = m_notifies.find({static_cast<int>(header->idFrom), header->code});
    if (it == m_notifies.end())
        return FALSE;
    const std::function<void(NMHDR*, LRESULT*)> handler = it->second;
    LRESULT answer = 0;
    handler(header, &answer);
    if (result)
        *result = answer;
    return TRUE;
}

// Controls by id

void CDialog::SetDlgItemText(int id, const CString& text)
{
    if (CWnd* control = GetDlgItem(id))
        control->SetWindowText(text);
}

int CDialog::GetDlgItemText(int id, CString& text) const
{
    text.Empty();
    if (CWnd* control = GetDlgItem(id))
        control->GetWindowText(text);
    return text.GetLength();
}

CString CDialog::GetDlgItemText(int id) const
{
    CString text;
    GetDlgItemText(id, text);
    return text;
}

void CDialog::SetDlgItemInt(int id, UINT value, BOOL isSigned)
{
    SetDlgItemText(id, isSigned ? CString::Formatted("%d", static_cast<int>(value)) : CString::Formatted("%u", value));
}

UINT CDialog::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const
{
    if (translated)
        *translated = FALSE;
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

void CDialog::CheckDlgButton(int id, UINT check)
{
    if (auto* button = dynamic_cast<CButton*>(GetDlgItem(id)))
        button->SetCheck(static_cast<int>(check));
}

UINT CDialog::IsDlgButtonChecked(int id) const
{
    const auto* button = dynamic_cast<const CButton*>(GetDlgItem(id));
    return button ? static_cast<UINT>(button->GetCheck()) : BST_UNCHECKED;
}

void CDialog::CheckRadioButton(int firstId, int lastId, int checkId)
{
    for (CWnd* control : m_controlOrder) {
        const int id = control->GetDlgCtrlID();
        if (auto* button = dynamic_cast<CButton*>(control); button && id >= firstId && id <= lastId)
            button->SetCheck(id == checkId ? BST_CHECKED : BST_UNCHECKED);
    }
}

int CDialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (CWnd* control : m_controlOrder) {
        const int id = control->GetDlgCtrlID();
        if (auto* button = dynamic_cast<CButton*>(control);
            button && id >= firstId && id <= lastId && button->GetCheck() == BST_CHECKED)
            return id;
    }
    return 0;
}

// Focus and keys

namespace {

bool TakesTabFocus(const CWnd* control)
{
    const QWidget* widget = control->GetWidget();
    return widget && !widget->isHidden() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus);
}

} // namespace

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->GetWidget())
        return;
    control->SetFocus();
    if (auto* edit = dynamic_cast<CEdit*>(control))
        edit->SetSel(0, -1);
}

void CDialog::NextDlgCtrl()
{
    if (m_controlOrder.empty())
        return;
    const CWnd* focus = GetFocus();
    const auto at = std::find(m_controlOrder.begin(), m_controlOrder.end(), focus);
    const std::size_t start = at == m_controlOrder.end() ? m_controlOrder.size() - 1 : at - m_controlOrder.begin();
    for (std::size_t step = 1; step <= m_controlOrder.size(); ++step) {
        CWnd* control = m_controlOrder[(start + step) % m_controlOrder.size()];
        if (TakesTabFocus(control)) {
            GotoDlgCtrl(control);
            return;
        }
    }
}

void CDialog::PrevDlgCtrl()
{
    if (m_controlOrder.empty())
        return;
    const CWnd* focus = GetFocus();
    const auto at = std::find(m_controlOrder.begin(), m_controlOrder.end(), focus);
    const std::size_t count = m_controlOrder.size();
    const std::size_t start = at == m_controlOrder.end() ? 0 : at - m_controlOrder.begin();
    for (std::size_t step = 1; step <= count; ++step) {
        CWnd* control = m_controlOrder[(start + count - step) % count];
        if (TakesTabFocus(control)) {
            GotoDlgCtrl(control);
            return;
        }
    }
}

void CDialog::SetDefID(UINT id)
{
    m_defaultId = id;
    for (CWnd* control : m_controlOrder)
        if (auto* button = dynamic_cast<CButton*>(control); button && button->IsPushButton())
            button->SetButtonStyle(static_cast<UINT>(control->GetDlgCtrlID()) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

DWORD CDialog::GetDefID() const
{
    constexpr WORD kHasDefaultId = 0x534B;
    UINT id = m_defaultId;
    if (!id)
        for (CWnd* control : m_controlOrder)
            if (auto* button = dynamic_cast<CButton*>(control);
                button && button->IsPushButton() && button->GetButtonStyle() == BS_DEFPUSHBUTTON) {
                id = static_cast<UINT>(control->GetDlgCtrlID());
                break;
            }
    return MAKELONG(static_cast<WORD>(id ? id : IDOK), kHasDefaultId);
}

void CDialog::PressDefault()
{
    // A focused push button is pressed itself.
    CWnd* focus = GetFocus();
    if (auto* button = dynamic_cast<CButton*>(focus); button && button->IsPushButton() && button->GetParent() == this) {
        button->Click();
        return;
    }
    const int id = LOWORD(GetDefID());
    CWnd* control = GetDlgItem(id);
    if (control && !control->IsWindowEnabled())
        return;
    SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                reinterpret_cast<LPARAM>(control ? control->GetSafeHwnd() : nullptr));
}

void CDialog::MapDialogRect(RECT* rect) const
{
    if (!rect)
        return;
    int perFourX = 0;
    int perEightY = 0;
    zumo::DialogBuilder::BaseUnits(*this, perFourX, perEightY);
    rect->left = rect->left * perFourX / 4;
    rect->right = rect->right * perFourX / 4;
    rect->top = rect->top * perEightY / 8;
    rect->bottom = rect->bottom * perEightY / 8;
}
