/*
 * Maps the button styles onto four kinds of Qt widget and gives them the message and notification
 * behaviour of a Windows button. The style is stored before the window is created, chooses the
 * widget and later decides how a click is handled. A click, by the user or through Click, passes
 * from Qt's signal to OnClicked, which settles the check state and then notifies the parent.
 * RadioGroup finds the buttons that an automatic radio button has to clear.
 */
#include "CButton.h"

#include "CDialog.h"
#include "CommonControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Gives null for a group box, which is no QAbstractButton, and when there is no widget.
QAbstractButton* ButtonOf(const CWnd* wnd)
{
    return qobject_cast<QAbstractButton*>(wnd->GetWidget());
}

DWORD TypeOf(DWORD style)
{
    return style & BS_TYPEMASK;
}

} // namespace

BOOL CButton::Create(const CString& caption, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("BUTTON"), caption, style, rect, parent, id))
        return FALSE;
    SetWindowText(caption);
    return TRUE;
}

// CreateWidget receives only the parent, so the style must be saved here for it.
BOOL CButton::PreCreateWindow(CREATESTRUCT& cs)
{
    m_createStyle = cs.style;
    return CWnd::PreCreateWindow(cs);
}

QWidget* CButton::CreateWidget(QWidget* parent)
{
    const DWORD type = TypeOf(m_createStyle);
    if (type == BS_GROUPBOX) {
        auto* box = new QGroupBox(parent);
        box->setFocusPolicy(Qt::NoFocus);
        return box;
    }
    QAbstractButton* button = nullptr;
    switch (type) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* check = new QCheckBox(parent);
        // Without the third state enabled, SetCheck shows BST_INDETERMINATE as checked.
        check->setTristate(type == BS_3STATE || type == BS_AUTO3STATE);
        button = check;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        button = new QRadioButton(parent);
        button->setAutoExclusive(false); // groups follow WS_GROUP, not the widget tree
        break;
    // Types not listed above, including BS_PUSHBUTTON, become push buttons.
    default: {
        auto* push = new QPushButton(parent);
        push->setAutoDefault(false); // the dialog decides what Enter presses
        push->setDefault(type == BS_DEFPUSHBUTTON);
        button = push;
        break;
    }
    }
    // Qt emits clicked for user clicks and click(), but not for setChecked, so SetCheck sends no
    // BN_CLICKED.
    QObject::connect(button, &QAbstractButton::clicked, m_signals.get(), [this] { OnClicked(); });
    return button;
}

LRESULT CButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    QWidget* widget = GetWidget();
    // Text messages are answered first, because a group box keeps its text as a title while the
    // other kinds have a button text. The static_cast relies on CreateWidget making nothing but
    // these two families.
    if (widget && zumo::detail::AnswerTextMessage(
                      message, wParam, lParam,
                      [widget] {
                          if (auto* box = qobject_cast<QGroupBox*>(widget))
                              return box->title();
                          return static_cast<QAbstractButton*>(widget)->text();
                      },
                      [widget](const QString& text) {
                          if (auto* box = qobject_cast<QGroupBox*>(widget))
                              box->setTitle(text);
                          else
                              static_cast<QAbstractButton*>(widget)->setText(text);
                      },
                      &result))
        return result;
    switch (message) {
    case BM_GETCHECK:
        return GetCheck();
    case BM_SETCHECK:
        SetCheck(static_cast<int>(wParam));
        return 0;
    case BM_SETSTYLE:
        SetButtonStyle(static_cast<UINT>(wParam), static_cast<BOOL>(lParam));
        return 0;
    case BM_CLICK:
        Click();
        return 0;
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

// Qt has already changed the check state when this runs, so the cases below correct that result
// instead of producing it.
void CButton::OnClicked()
{
    QAbstractButton* button = ButtonOf(this);
    if (!button)
        return;
    switch (TypeOf(m_createStyle)) {
    case BS_CHECKBOX:
    case BS_3STATE:
    case BS_RADIOBUTTON:
        // For a two-state control the second toggle restores the old state: Qt turned unchecked
        // into checked, and this turns it back.
        button->setChecked(!button->isChecked()); // the program sets these itself
        break;
    case BS_AUTORADIOBUTTON:
        for (CButton* other : zumo::RadioGroup(this))
            if (other != this)
                other->SetCheck(BST_UNCHECKED);
        // With Qt's own exclusion off, clicking a checked radio button unchecks it; this line
        // checks it again.
        button->setChecked(true);
        break;
    default:
        break;
    }
    // Sent last, so that the parent's handler reads the settled state of the whole group.
    zumo::detail::NotifyParent(this, BN_CLICKED);
}

void CButton::SetCheck(int check)
{
    if (auto* box = qobject_cast<QCheckBox*>(GetWidget())) {
        box->setCheckState(check == BST_CHECKED         ? Qt::Checked
                           : check == BST_INDETERMINATE ? (box->isTristate() ? Qt::PartiallyChecked : Qt::Checked)
                                                        : Qt::Unchecked);
    } else if (auto* radio = qobject_cast<QRadioButton*>(GetWidget())) {
        // A radio button has two states, so BST_INDETERMINATE counts as checked.
        radio->setChecked(check != BST_UNCHECKED);
    }
}

int CButton::GetCheck() const
{
    if (const auto* box = qobject_cast<const QCheckBox*>(GetWidget()))
        return box->checkState() == Qt::Checked            ? BST_CHECKED
               : box->checkState() == Qt::PartiallyChecked ? BST_INDETERMINATE
                                                           : BST_UNCHECKED;
    if (const auto* radio = qobject_cast<const QRadioButton*>(GetWidget()))
        return radio->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

UINT CButton::GetButtonStyle() const
{
    // Push buttons report their present default state, which SetButtonStyle may have changed since
    // creation; other kinds report the type they were created with.
    if (const auto* push = qobject_cast<const QPushButton*>(GetWidget()))
        return push->isDefault() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return TypeOf(m_createStyle);
}

void CButton::SetButtonStyle(UINT style, BOOL /*redraw*/)
{
    if (auto* push = qobject_cast<QPushButton*>(GetWidget()))
        push->setDefault(TypeOf(style) == BS_DEFPUSHBUTTON);
}

void CButton::Click()
{
    // Going through Qt's click() runs the same path as a user's click, including OnClicked and
    // BN_CLICKED.
    if (QAbstractButton* button = ButtonOf(this); button && button->isEnabled())
        button->click();
}

bool CButton::IsRadio() const
{
    return qobject_cast<const QRadioButton*>(GetWidget()) != nullptr;
}

bool CButton::IsCheckBox() const
{
    return qobject_cast<const QCheckBox*>(GetWidget()) != nullptr;
}

bool CButton::IsPushButton() const
{
    return qobject_cast<const QPushButton*>(GetWidget()) != nullptr;
}

bool CButton::IsGroupBox() const
{
    return qobject_cast<const QGroupBox*>(GetWidget()) != nullptr;
}

namespace zumo {

// Walks back from the button to the start of its group, then forward to the next WS_GROUP. With
// controls A (WS_GROUP), B, C and D (WS_GROUP), where A to C are radio buttons, asking for C goes
// back to A and gives A, B and C. Anything that is not a CButton gives an empty list.
std::vector<CButton*> RadioGroup(CWnd* radio)
{
    auto* self = dynamic_cast<CButton*>(radio);
    if (!self)
        return {};
    auto* dialog = dynamic_cast<CDialog*>(radio->GetParent());
    if (!dialog)
        return {self};
    const std::vector<CWnd*>& controls = dialog->GetControls();
    std::size_t at = 0;
    while (at < controls.size() && controls[at] != radio)
        ++at;
    // A button its dialog does not list forms a group of its own.
    if (at == controls.size())
        return {self};
    std::size_t first = at;
    // Without any WS_GROUP before the button, the group starts at the first control.
    while (first > 0 && !(controls[first]->GetStyle() & WS_GROUP))
        --first;
    std::vector<CButton*> group;
    for (std::size_t i = first; i < controls.size(); ++i) {
        // The test skips the first control, whose own WS_GROUP opens the group instead of ending
        // it.
        if (i > first && (controls[i]->GetStyle() & WS_GROUP))
            break;
        // Other controls between the radio buttons are passed over and do not end the group.
        if (auto* button = dynamic_cast<CButton*>(controls[i]); button && button->IsRadio())
            group.push_back(button);
    }
    return group;
}

} // namespace zumo
