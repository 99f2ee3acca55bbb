/*
 * Moves values between a dialog's controls and the caller's variables, with m_bSaveAndValidate
 * choosing the direction: true reads the controls, false fills them. Each DDX function first looks
 * its control up through PrepareCtrl or PrepareEditCtrl, which record the id in the shared
 * CDataExchange. The DDV functions take no id and rely on that record, so a DDV call must follow
 * the DDX call of its field before another control is prepared. A failed check shows a message,
 * focuses the recorded control and throws CUserException, which ends the whole exchange; fields
 * handled earlier keep their new values.
 */
#include "CDataExchange.h"

#include "CButton.h"
#include "CComboBox.h"
#include "CEdit.h"
#include "CListBox.h"
#include "CWnd.h"
#include "DialogControls.h"
#include "StringTable.h"

#include "platform/core/MessageBox.h"

#include <QLocale>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <mutex>

namespace {

// Registers the message texts on the first failure that needs one. FailWith must call this before
// LoadString; call_once keeps repeated or concurrent failures from adding the texts again.
void AddStandardTexts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        zumo::StringTable::Add(LANG_ENGLISH, {
                                                 {AFX_IDP_PARSE_INT, "Enter an integer."},
                                                 {AFX_IDP_PARSE_UINT, "Enter a positive integer."},
                                                 {AFX_IDP_PARSE_REAL, "Enter a number."},
                                                 {AFX_IDP_PARSE_INT_RANGE, "Enter an integer between %1 and %2."},
                                                 {AFX_IDP_PARSE_REAL_RANGE, "Enter a number between %1 and %2."},
                                                 {AFX_IDP_PARSE_STRING_SIZE, "Enter no more than %1 characters."},
                                                 {AFX_IDP_PARSE_RADIO_BUTTON, "Select a button."},
                                             });
        zumo::StringTable::Add(LANG_GERMAN,
                               {
                                   {AFX_IDP_PARSE_INT, "Geben Sie eine ganze Zahl ein."},
                                   {AFX_IDP_PARSE_UINT, "Geben Sie eine positive ganze Zahl ein."},
                                   {AFX_IDP_PARSE_REAL, "Geben Sie eine Zahl ein."},
                                   {AFX_IDP_PARSE_INT_RANGE, "Geben Sie eine ganze Zahl zwischen %1 und %2 ein."},
                                   {AFX_IDP_PARSE_REAL_RANGE, "Geben Sie eine Zahl zwischen %1 und %2 ein."},
                                   {AFX_IDP_PARSE_STRING_SIZE, "Geben Sie nicht mehr als %1 Zeichen ein."},
                                   {AFX_IDP_PARSE_RADIO_BUTTON, "Wählen Sie eine Schaltfläche aus."},
                               });
    });
}

// Sets the text only when it differs, so that an unchanged field sends no change notification.
void SetTextIfChanged(CWnd* control, const CString& text)
{
    CString current;
    control->GetWindowText(current);
    if (current != text)
        control->SetWindowText(text);
}

CString TextOf(CWnd* control)
{
    CString text;
    control->GetWindowText(text);
    return text;
}

// A decimal integer with optional blanks around it and a sign; false when the text is none or does
// not fit.
bool ParseInteger(const CString& text, bool allowMinus, long long minimum, long long maximum, long long& value)
{
    // Trimming comes first, so " 42 " reads as 42 while "4 2" fails on the inner blank. With
    // allowMinus false even "-0" is refused, because the sign is tested and not the value.
    const QByteArray bytes = text.toQString().trimmed().toLatin1();
    if (bytes.isEmpty() || (!allowMinus && bytes.startsWith('-')))
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (!(std::isdigit(static_cast<unsigned char>(bytes[i])) || (i == 0 && (bytes[i] == '-' || bytes[i] == '+'))))
            return false;
    // A lone "-" or "+" passes the loop above, which accepts a sign in first place.
    if (bytes.size() == 1 && !std::isdigit(static_cast<unsigned char>(bytes[0])))
        return false;
    // strtoll sets errno on overflow but never clears it, so an ERANGE left by an earlier call
    // would reject a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(bytes.constData(), &end, 10);
    // Parsing in long long lets the caller's narrower limits be tested before any cast: for an int
    // field 2147483648 parses, exceeds the maximum and is refused instead of wrapping. The output
    // stays untouched on every failure.
    if (errno == ERANGE || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// Never returns null: Fail throws when the control has another type, so callers use the result
// untested.
template <typename Control> Control* As(CDataExchange* dx, CWnd* control)
{
    auto* typed = dynamic_cast<Control*>(control);
    if (!typed)
        dx->Fail();
    return typed;
}

} // namespace

CDataExchange::CDataExchange(zumo::DialogControls* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

// Throws at once, without message or focus change, when there is no dialog or no such control. The
// id is recorded only after a successful lookup.
CWnd* CDataExchange::PrepareCtrl(int id)
{
    CWnd* control = m_pDlgWnd ? m_pDlgWnd->ControlsWindow().GetDlgItem(id) : nullptr;
    if (!control)
        throw CUserException();
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    return control;
}

CWnd* CDataExchange::PrepareEditCtrl(int id)
{
    CWnd* control = PrepareCtrl(id);
    // Has to come after PrepareCtrl, which resets the flag.
    m_bEditLastControl = TRUE;
    return control;
}

// Always throws, so code after a call to it does not run. The focus moves only when saving.
void CDataExchange::Fail()
{
    if (m_pDlgWnd && m_bSaveAndValidate)
        if (CWnd* control = m_pDlgWnd->ControlsWindow().GetDlgItem(m_idLastControl))
            m_pDlgWnd->GotoDlgCtrl(control);
    throw CUserException();
}

void CDataExchange::FailWith(UINT messageId, const CString& first, const CString& second)
{
    AddStandardTexts();
    QString text = LoadString(messageId).toQString();
    // For limits 1 and 10 the text becomes "Enter an integer between 1 and 10."; messages without
    // placeholders pass through unchanged.
    text.replace(QStringLiteral("%1"), first.toQString()).replace(QStringLiteral("%2"), second.toQString());
    AfxMessageBox(CString(text), MB_OK | MB_ICONEXCLAMATION);
    Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = TextOf(control);
    else
        SetTextIfChanged(control, value);
}

void DDX_Text(CDataExchange* dx, int id, int& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetTextIfChanged(control, CString::Formatted("%d", value));
        return;
    }
    long long parsed = 0;
    // FailWith throws, so the variable keeps its old value when the text is no valid integer.
    if (!ParseInteger(TextOf(control), true, INT_MIN, INT_MAX, parsed))
        dx->FailWith(AFX_IDP_PARSE_INT);
    value = static_cast<int>(parsed);
}

void DDX_Text(CDataExchange* dx, int id, UINT& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetTextIfChanged(control, CString::Formatted("%u", value));
        return;
    }
    long long parsed = 0;
    if (!ParseInteger(TextOf(control), false, 0, UINT_MAX, parsed))
        dx->FailWith(AFX_IDP_PARSE_UINT);
    value = static_cast<UINT>(parsed);
}

void DDX_Text(CDataExchange* dx, int id, double& value)
{
    CWnd* control = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        // Fifteen significant digits show 0.1 as "0.1", without binary rounding noise. A value
        // needing more digits, such as 1.0 / 3, reads back slightly changed even if the user
        // leaves the field alone.
        SetTextIfChanged(control, CString::Formatted("%.15g", value));
        return;
    }
    bool ok = false;
    // The C locale makes the point the decimal separator whatever the user's regional settings
    // are.
    const double parsed = QLocale::c().toDouble(TextOf(control).toQString().trimmed(), &ok);
    if (!ok)
        dx->FailWith(AFX_IDP_PARSE_REAL);
    value = parsed;
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    auto* button = As<CButton>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate)
        value = button->GetCheck();
    else
        button->SetCheck(value);
}

// Exchanges a zero-based position within the group that starts at the given id: with the third
// button checked the value is 2, with none it is -1. Loading -1, or any position outside the
// group, unchecks all its buttons.
void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    CWnd* first = dx->PrepareCtrl(id);
    const std::vector<CButton*> group = zumo::RadioGroup(first);
    if (dx->m_bSaveAndValidate) {
        value = -1;
        for (std::size_t i = 0; i < group.size(); ++i)
            if (group[i]->GetCheck() == BST_CHECKED)
                value = static_cast<int>(i);
        return;
    }
    for (std::size_t i = 0; i < group.size(); ++i)
        group[i]->SetCheck(static_cast<int>(i) == value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_CBIndex(CDataExchange* dx, int id, int& index)
{
    auto* combo = As<CComboBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate)
        index = combo->GetCurSel();
    else
        combo->SetCurSel(index);
}

void DDX_CBString(CDataExchange* dx, int id, CString& value)
{
    auto* combo = As<CComboBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        value = TextOf(combo);
        return;
    }
    // Text matching no item is kept only by a combo box with an edit field; otherwise it is
    // dropped without an error.
    if (combo->SelectString(-1, value) == CB_ERR && combo->HasEditField())
        SetTextIfChanged(combo, value);
}

void DDX_CBStringExact(CDataExchange* dx, int id, CString& value)
{
    auto* combo = As<CComboBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        value = TextOf(combo);
        return;
    }
    const int index = combo->FindStringExact(-1, value);
    if (index != CB_ERR)
        combo->SetCurSel(index);
    else if (combo->HasEditField())
        SetTextIfChanged(combo, value);
}

void DDX_LBIndex(CDataExchange* dx, int id, int& index)
{
    auto* list = As<CListBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate)
        index = list->GetCurSel();
    else
        list->SetCurSel(index);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value)
{
    auto* list = As<CListBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        // Cleared first, so a list without a selection yields an empty string and not the
        // variable's old content.
        value.Empty();
        if (const int index = list->GetCurSel(); index != LB_ERR)
            list->GetText(index, value);
        return;
    }
    list->SelectString(-1, value);
}

void DDX_LBStringExact(CDataExchange* dx, int id, CString& value)
{
    auto* list = As<CListBox>(dx, dx->PrepareCtrl(id));
    if (dx->m_bSaveAndValidate) {
        // Prepares the same control a second time, which just records the same id again.
        DDX_LBString(dx, id, value);
        return;
    }
    // Without an exact match LB_ERR goes on to SetCurSel, which removes the selection.
    list->SetCurSel(list->FindStringExact(-1, value));
}

// Runs alike in both directions. The caller's pointer is set only after the type test has passed,
// and a mismatch throws without a message.
void BindControl(CDataExchange* dx, int id, CWnd*& control, bool (*fits)(CWnd*))
{
    CWnd* found = dx->PrepareCtrl(id);
    if (!fits(found))
        throw CUserException();
    control = found;
}

// Both limits are allowed: with 1 and 10, 0 and 11 fail. The preceding DDX call has already stored
// the value, so the variable holds the refused number after the throw. Loading checks nothing, so
// an out-of-range start value is still shown.
void DDV_MinMaxInt(CDataExchange* dx, int value, int minimum, int maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        dx->FailWith(AFX_IDP_PARSE_INT_RANGE, CString::Formatted("%d", minimum), CString::Formatted("%d", maximum));
}

void DDV_MinMaxUInt(CDataExchange* dx, UINT value, UINT minimum, UINT maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        dx->FailWith(AFX_IDP_PARSE_INT_RANGE, CString::Formatted("%u", minimum), CString::Formatted("%u", maximum));
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum)
{
    if (dx->m_bSaveAndValidate && (value < minimum || value > maximum))
        dx->FailWith(AFX_IDP_PARSE_REAL_RANGE, CString::Formatted("%.15g", minimum),
                     CString::Formatted("%.15g", maximum));
}

// When loading, limits typing in the control prepared last, provided it is a CEdit; other controls
// are skipped. When saving, the length is checked for any control, and a text of exactly count
// characters passes.
void DDV_MaxChars(CDataExchange* dx, const CString& value, int count)
{
    if (!dx->m_bSaveAndValidate) {
        if (auto* edit = dynamic_cast<CEdit*>(dx->m_pDlgWnd->ControlsWindow().GetDlgItem(dx->m_idLastControl)))
            edit->SetLimitText(static_cast<UINT>(count));
        return;
    }
    if (value.GetLength() > count)
        dx->FailWith(AFX_IDP_PARSE_STRING_SIZE, CString::Formatted("%d", count));
}
