/*
 * Builds and runs a dialog window, either in a local event loop (DoModal) or modeless (Create).
 * Both build the window, call OnInitDialog, show the widget and queue the first-paint call;
 * EndDialog stores the result and quits the loop, after which DoModal destroys the window. Escape,
 * closing and the default button travel as WM_COMMAND through OnCommand to OnOK or OnCancel.
 * OnInitDialog may delete the dialog, so its callers hold a copy of m_alive and test it before
 * touching members again.
 */
#include "CDialog.h"

#include "CButton.h"
#include "DialogBuilder.h"
#include "DialogScript.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

// The window of a dialog: Enter, Escape and the toolkit's own rejection go to the dialog's commands.
class DialogWidget : public QDialog {
public:
    DialogWidget(QWidget* parent, CDialog* owner) : QDialog(parent), m_owner(owner) {}

    void reject() override
    {
        // The toolkit's own reject is not called, so the dialog stays open unless a command
        // handler ends it. Without a window nothing is sent.
        if (m_owner->GetSafeHwnd())
            m_owner->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // Enter on the keypad carries KeypadModifier, so that one is masked out; Shift+Enter or
        // Ctrl+Enter goes on to the toolkit.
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

CDialog::CDialog() : DialogControls(static_cast<CWnd&>(*this)) {}

CDialog::CDialog(UINT templateId, CWnd* parent)
    : DialogControls(static_cast<CWnd&>(*this)), m_templateId(templateId), m_parentWnd(parent)
{
}

// The flag goes false first, so callers holding a copy learn that the object is gone.
// DestroyWindow resolves to this class's version here, since the derived part is already
// destroyed.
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
    // Reset before OnInitDialog runs, so an EndDialog called there is still seen by DoModal and
    // Create.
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

INT_PTR CDialog::DoModal()
{
    if (!BuildWindow(m_parentWnd))
        return -1;
    const std::shared_ptr<bool> alive = m_alive;
    // An override that returns FALSE keeps the focus it has set itself. If it called EndDialog,
    // showing and looping are skipped and its result is returned.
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
        // The function refers to the local loop, so it is cleared again below before the loop goes
        // out of scope.
        m_quitLoop = [&loop] { loop.quit(); };
        m_modalRunning = true;
        // The dialog may have been ended while it was being shown. A quit before exec has no
        // effect, so the loop would then wait for a second EndDialog.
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
    // A dialog ended inside OnInitDialog stays hidden, but its window exists and Create still
    // returns TRUE.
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
    // Set before the call is queued, so one build queues one call; ResetRun allows it again for
    // the next. The widget is the timer's context, so destroying it drops a pending call.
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
    ClearControls();
    return destroyed;
}

void CDialog::EndDialog(int result)
{
    // The window is only hidden, so the handler that called this can still read its controls. An
    // end during OnInitDialog finds no loop to quit, and m_ended tells DoModal not to start one.
    m_result = result;
    m_ended = true;
    if (QWidget* widget = GetWidget())
        widget->hide();
    if (m_quitLoop)
        m_quitLoop();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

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

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // When this returns TRUE, OnOK and OnCancel are not reached. Otherwise id and code must both
    // match: MAKEWPARAM(IDCANCEL, BN_CLICKED) splits into 2 and 0 and calls OnCancel.
    if (DispatchControlCommand(wParam))
        return TRUE;
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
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
    return DispatchControlNotify(lParam, result);
}

// Default button and dialog units

void CDialog::SetDefID(UINT id)
{
    m_defaultId = id;
    for (CWnd* control : GetControls())
        if (auto* button = dynamic_cast<CButton*>(control); button && button->IsPushButton())
            button->SetButtonStyle(static_cast<UINT>(control->GetDlgCtrlID()) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
}

DWORD CDialog::GetDefID() const
{
    // An id given to SetDefID wins, then the first push button styled as default, then IDOK. For
    // IDOK the result is 0x534B0001, whose low word 1 PressDefault takes.
    constexpr WORD kHasDefaultId = 0x534B;
    UINT id = m_defaultId;
    if (!id)
        for (CWnd* control : GetControls())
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
    // With no control of that id the command is still sent, with a null handle, so Enter reaches
    // OnOK even in a dialog without an OK button.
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
    // Multiplying first keeps the fraction until the end: with perFourX 6, 10 units give 60 / 4 =
    // 15 pixels, while 10 / 4 * 6 would give 12.
    rect->left = rect->left * perFourX / 4;
    rect->right = rect->right * perFourX / 4;
    rect->top = rect->top * perEightY / 8;
    rect->bottom = rect->bottom * perEightY / 8;
}
