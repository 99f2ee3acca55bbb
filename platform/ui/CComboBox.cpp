/*
 * Drives a QComboBox through the messages and methods of a classic combo box. PreCreateWindow
 * keeps the style, from which CreateWidget then chooses between a plain list and one with an edit
 * field, and AddString reads its sort bit later on. Entries, their data and the selection live in
 * the Qt widget alone, so the list methods look the widget up each time they are called; without
 * one, calls such as GetCount answer CB_ERR. What the user chooses or types travels the other way,
 * as notifications to the parent.
 */
#include "CComboBox.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Null while the window has no widget or one of another class, as qobject_cast passes null
// through; the result needs a test before use.
QComboBox* ComboOf(const CWnd* wnd)
{
    return qobject_cast<QComboBox*>(wnd->GetWidget());
}

} // namespace

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(CString("COMBOBOX"), CString(), style, rect, parent, id);
}

// Has to run before CreateWidget, which is given no style and depends on the copy kept here.
BOOL CComboBox::PreCreateWindow(CREATESTRUCT& cs)
{
    m_createStyle = cs.style;
    return CWnd::PreCreateWindow(cs);
}

QWidget* CComboBox::CreateWidget(QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    // The kind is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST (3) contains
    // the bit of CBS_DROPDOWN (2), so only comparing the whole field tells them apart.
    const DWORD type = m_createStyle & 0x3;
    combo->setEditable(type == CBS_DROPDOWN || type == CBS_SIMPLE);
    // With NoInsert, pressing Enter in the edit field does not add the typed text to the list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Qt emits activated for a choice by the user but not for setCurrentIndex, which keeps
    // SetCurSel silent towards the parent. The same holds below for textEdited and setEditText.
    QObject::connect(combo, &QComboBox::activated, m_signals.get(),
                     [this] { zumo::detail::NotifyParent(this, CBN_SELCHANGE); });
    if (QLineEdit* edit = combo->lineEdit())
        QObject::connect(edit, &QLineEdit::textEdited, m_signals.get(),
                         [this] { zumo::detail::NotifyParent(this, CBN_EDITCHANGE); });
    return combo;
}

bool CComboBox::HasEditField() const
{
    const QComboBox* combo = ComboOf(this);
    return combo && combo->isEditable();
}

LRESULT CComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    QComboBox* combo = ComboOf(this);
    LRESULT result = 0;
    if (combo && zumo::detail::AnswerTextMessage(
                     message, wParam, lParam, [combo] { return combo->currentText(); },
                     [combo](const QString& text) {
                         // A drop-down list shows only its entries: the text selects the one it equals.
                         if (combo->isEditable())
                             combo->setEditText(text);
                         else
                             combo->setCurrentIndex(combo->findText(text, Qt::MatchFixedString));
                     },
                     &result))
        return result;
    // Reached only when AnswerTextMessage did not take the message.
    switch (message) {
    case CB_ADDSTRING:
        return AddString(CString(reinterpret_cast<const char16_t*>(lParam)));
    case CB_GETCOUNT:
        return GetCount();
    case CB_GETCURSEL:
        return GetCurSel();
    case CB_RESETCONTENT:
        ResetContent();
        return 0;
    case CB_SETCURSEL:
        return SetCurSel(static_cast<int>(wParam));
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

int CComboBox::AddString(const CString& text)
{
    QComboBox* combo = ComboOf(this);
    if (!combo)
        return CB_ERR;
    int index = combo->count();
    // Walks past the entries that sort before or equal to the text, so a duplicate lands after its
    // twin: with "apple" and "Pear" in the list, "pear" gets index 2. The walk relies on the
    // entries being in order, which InsertString does not ensure.
    if (m_createStyle & CBS_SORT) {
        index = 0;
        while (index < combo->count() &&
               QString::compare(combo->itemText(index), text.toQString(), Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // Qt by itself selects the first entry put into an empty combo, which also fills the edit
    // field. Text and index are therefore noted before the insertion and put back after it. A
    // selection at or after the new place moves along: 2 becomes 3 after an insertion at 1, but
    // stays 2 after one at 3.
    const QString keep = combo->isEditable() ? combo->currentText() : QString();
    const int selected = combo->currentIndex();
    combo->insertItem(index, text.toQString());
    // Adding never changes the selection or the edit field.
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    if (combo->isEditable() && selected < 0)
        combo->setEditText(keep);
    return index;
}

int CComboBox::InsertString(int index, const CString& text)
{
    QComboBox* combo = ComboOf(this);
    if (!combo || index > combo->count())
        return CB_ERR;
    if (index < 0)
        index = combo->count();
    const int selected = combo->currentIndex();
    combo->insertItem(index, text.toQString());
    combo->setCurrentIndex(selected < 0 ? -1 : (selected >= index ? selected + 1 : selected));
    return index;
}

int CComboBox::DeleteString(UINT index)
{
    QComboBox* combo = ComboOf(this);
    if (!combo || static_cast<int>(index) >= combo->count())
        return CB_ERR;
    combo->removeItem(static_cast<int>(index));
    return combo->count();
}

void CComboBox::ResetContent()
{
    if (QComboBox* combo = ComboOf(this)) {
        combo->clear();
        if (combo->isEditable())
            combo->setEditText(QString());
    }
}

int CComboBox::GetCount() const
{
    const QComboBox* combo = ComboOf(this);
    return combo ? combo->count() : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    QComboBox* combo = ComboOf(this);
    if (!combo)
        return CB_ERR;
    // Clearing with -1 also gives CB_ERR, so that result alone does not tell a failure from a
    // wanted clearing.
    if (index < 0 || index >= combo->count()) {
        combo->setCurrentIndex(-1);
        if (combo->isEditable())
            combo->setEditText(QString());
        return CB_ERR;
    }
    combo->setCurrentIndex(index);
    return index;
}

int CComboBox::GetCurSel() const
{
    const QComboBox* combo = ComboOf(this);
    if (!combo || combo->currentIndex() < 0)
        return CB_ERR;
    // An edited text that no longer is the selected entry's leaves no selection.
    if (combo->isEditable() && combo->currentText() != combo->itemText(combo->currentIndex()))
        return CB_ERR;
    return combo->currentIndex();
}

int CComboBox::GetLBText(int index, CString& text) const
{
    const QComboBox* combo = ComboOf(this);
    // The caller's text is left untouched on CB_ERR.
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    text = CString(combo->itemText(index));
    return text.GetLength();
}

int CComboBox::GetLBTextLen(int index) const
{
    CString text;
    return GetLBText(index, text);
}

namespace {

int FindEntry(const QComboBox* combo, int start, const QString& text, bool exact)
{
    // The same value as CB_ERR, so the callers can hand the result on unchanged.
    if (!combo)
        return -1;
    return zumo::detail::FindEntryText(
        combo->count(), [combo](int index) { return combo->itemText(index); }, start, text, exact);
}

} // namespace

int CComboBox::FindString(int start, const CString& prefix) const
{
    return FindEntry(ComboOf(this), start, prefix.toQString(), false);
}

int CComboBox::FindStringExact(int start, const CString& text) const
{
    return FindEntry(ComboOf(this), start, text.toQString(), true);
}

int CComboBox::SelectString(int start, const CString& prefix)
{
    const int index = FindString(start, prefix);
    if (index != CB_ERR)
        SetCurSel(index);
    return index;
}

int CComboBox::SetItemData(int index, DWORD_PTR data)
{
    QComboBox* combo = ComboOf(this);
    if (!combo || index < 0 || index >= combo->count())
        return CB_ERR;
    // Stored in the Qt item itself, so the value moves with its entry when others are inserted or
    // removed.
    combo->setItemData(index, QVariant::fromValue<qulonglong>(data));
    return 0;
}

DWORD_PTR CComboBox::GetItemData(int index) const
{
    const QComboBox* combo = ComboOf(this);
    if (!combo || index < 0 || index >= combo->count())
        return static_cast<DWORD_PTR>(CB_ERR);
    // An entry whose data was never set holds an invalid QVariant, which reads as 0.
    return static_cast<DWORD_PTR>(combo->itemData(index).toULongLong());
}

void CComboBox::OnSetFocus(CWnd* oldWnd)
{
    // The base class handles the change of focus first; the parent hears of it afterwards.
    CWnd::OnSetFocus(oldWnd);
    zumo::detail::NotifyParent(this, CBN_SETFOCUS);
}

void CComboBox::OnKillFocus(CWnd* newWnd)
{
    CWnd::OnKillFocus(newWnd);
    zumo::detail::NotifyParent(this, CBN_KILLFOCUS);
}
