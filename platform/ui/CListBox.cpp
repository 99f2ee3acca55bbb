/*
 * Runs a list box on a QListWidget, which holds the entries and the selection; the class itself
 * keeps just a count of program changes under way. Methods that change entries or the selection
 * raise that count while they work, and the selection handler set up in CreateWidget tells the
 * parent only when it is zero. List box messages and SelectString go through the same methods, so
 * they stay silent too. Without a widget the operations give LB_ERR or do nothing.
 */
#include "CListBox.h"

#include "CommonControls.h"

#include <QListWidget>

namespace {

QListWidget* ListOf(const CWnd* wnd)
{
    return qobject_cast<QListWidget*>(wnd->GetWidget());
}

// Counts the program's own selection changes while it lives.
struct ProgramChange {
    // A count instead of a flag lets guards overlap: the inner one ending does not reopen
    // notifications while the outer one still lives.
    explicit ProgramChange(int& counter) : count(counter) { ++count; }
    ~ProgramChange() { --count; }
    int& count;
};

} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("LISTBOX"), CString(), style, rect, parent, id))
        return FALSE;
    // The widget exists only after CWnd::Create, so the styles are applied here and not in
    // CreateWidget, which sets single selection as the default.
    QListWidget* list = ListOf(this);
    list->setSortingEnabled(false); // sorted inserts are placed by AddString
    list->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    if (style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return TRUE;
}

QWidget* CListBox::CreateWidget(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // A list box's entries share one height, so adding or selecting one never lays out all the others.
    list->setUniformItemSizes(true);
    // Qt calls this handler inside the call that changes the selection, so a ProgramChange in the
    // calling method is still alive when the count is tested.
    QObject::connect(list, &QListWidget::itemSelectionChanged, m_signals.get(), [this] {
        if (m_programChanges == 0)
            zumo::detail::NotifyParent(this, LBN_SELCHANGE);
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, m_signals.get(),
                     [this] { zumo::detail::NotifyParent(this, LBN_DBLCLK); });
    return list;
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_RESETCONTENT:
        ResetContent();
        return 0;
    case LB_SETCURSEL:
        // The cast turns a wParam of -1 back into index -1, which clears the selection.
        return SetCurSel(static_cast<int>(wParam));
    case LB_GETCURSEL:
        return GetCurSel();
    case LB_GETCOUNT:
        return GetCount();
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

int CListBox::AddString(const CString& text)
{
    QListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    int index = list->count();
    if (GetStyle() & LBS_SORT) {
        const QString value = text.toQString();
        index = 0;
        // Equal texts are passed over, so a new entry goes after those it equals: adding "pear" to
        // "Apple", "Pear", "Plum" gives index 2. The scan relies on the entries already being in
        // this order.
        while (index < list->count() && QString::compare(list->item(index)->text(), value, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    // Inserting or clearing entries can move Qt's current row and selection, which must not reach
    // the parent as a user's choice.
    const ProgramChange change(m_programChanges);
    list->insertItem(index, text.toQString());
    return index;
}

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(this)) {
        const ProgramChange change(m_programChanges);
        list->clear();
    }
}

int CListBox::GetCount() const
{
    const QListWidget* list = ListOf(this);
    return list ? list->count() : LB_ERR;
}

int CListBox::SetCurSel(int index)
{
    QListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    const ProgramChange change(m_programChanges);
    if (index < 0 || index >= list->count()) {
        // Qt keeps the current row and the selection apart, so both are reset.
        list->setCurrentRow(-1);
        list->clearSelection();
        return LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
}

int CListBox::GetCurSel() const
{
    const QListWidget* list = ListOf(this);
    // A current row alone is not enough: Qt can keep one that is not selected, and that counts as
    // no selection.
    if (!list || list->currentRow() < 0 || !list->currentItem()->isSelected())
        return LB_ERR;
    return list->currentRow();
}

int CListBox::GetText(int index, CString& text) const
{
    const QListWidget* list = ListOf(this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    text = CString(list->item(index)->text());
    return text.GetLength();
}

namespace {

// A missing widget gives -1, the value of LB_ERR, so FindString and FindStringExact pass the
// result on unchanged.
int FindEntry(const QListWidget* list, int start, const QString& text, bool exact)
{
    if (!list)
        return -1;
    return zumo::detail::FindEntryText(
        list->count(), [list](int index) { return list->item(index)->text(); }, start, text, exact);
}

} // namespace

int CListBox::FindString(int start, const CString& prefix) const
{
    return FindEntry(ListOf(this), start, prefix.toQString(), false);
}

int CListBox::FindStringExact(int start, const CString& text) const
{
    return FindEntry(ListOf(this), start, text.toQString(), true);
}

int CListBox::SelectString(int start, const CString& prefix)
{
    const int index = FindString(start, prefix);
    if (index != LB_ERR)
        SetCurSel(index);
    return index;
}

int CListBox::SetSel(int index, BOOL select)
{
    QListWidget* list = ListOf(this);
    if (!list || index >= list->count())
        return LB_ERR;
    const ProgramChange change(m_programChanges);
    // One loop serves both cases: with four entries, index -1 runs from 0 to 3, and index 2 runs
    // from 2 to 2. On an empty list, -1 changes nothing and still gives 0.
    for (int i = index < 0 ? 0 : index; i <= (index < 0 ? list->count() - 1 : index); ++i)
        list->item(i)->setSelected(select != FALSE);
    return 0;
}

int CListBox::GetSel(int index) const
{
    const QListWidget* list = ListOf(this);
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    return list->item(index)->isSelected() ? 1 : 0;
}

int CListBox::GetSelCount() const
{
    const QListWidget* list = ListOf(this);
    if (!list)
        return LB_ERR;
    int count = 0;
    for (int i = 0; i < list->count(); ++i)
        count += list->item(i)->isSelected() ? 1 : 0;
    return count;
}

int CListBox::GetSelItems(int maximum, int* indexes) const
{
    const QListWidget* list = ListOf(this);
    if (!list || !indexes)
        return LB_ERR;
    int count = 0;
    // The scan stops once `maximum` indexes are stored, so the caller's array needs room for that
    // many; a maximum of 0 writes nothing.
    for (int i = 0; i < list->count() && count < maximum; ++i)
        if (list->item(i)->isSelected())
            indexes[count++] = i;
    return count;
}

BOOL DlgDirList(CWnd* dialog, const CString& pathSpec, int listBoxId, int staticPathId, UINT fileType)
{
    if (!dialog || staticPathId != 0)
        return FALSE;
    auto* list = dynamic_cast<CListBox*>(dialog->GetDlgItem(listBoxId));
    if (!list)
        return FALSE;
    // The old entries go before the folder is read, so a listing without names leaves the box
    // empty.
    list->ResetContent();
    std::vector<CString> entries;
    zumo::fs::ListDirectory(pathSpec, fileType, entries);
    for (const CString& entry : entries)
        list->AddString(entry);
    return TRUE;
}
