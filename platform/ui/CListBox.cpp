#include "CListBox.h"

#include "platform/core/CFileFind.h"

#include <QListWidget>

namespace {

QListWidget* ListOf(const CWnd* wnd)
{
    return qobject_cast<QListWidget*>(wnd->GetWidget());
}

} // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    if (!CWnd::Create(CString("LISTBOX"), CString(), style, rect, parent, id))
        return FALSE;
    QListWidget* list = ListOf(this);
    list->setSortingEnabled(false); // sorted inserts are placed by AddString
    list->setFrameShape((style & WS_BORDER) ? QFrame::Box : QFrame::NoFrame);
    list->setVerticalScrollBarPolicy((style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollBarPolicy((style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    return TRUE;
}

QWidget* CListBox::CreateWidget(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

LRESULT CListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case LB_RESETCONTENT:
        ResetContent();
        return 0;
    case LB_SETCURSEL:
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
        while (index < list->count() && QString::compare(list->item(index)->text(), value, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    list->insertItem(index, text.toQString());
    return index;
}

void CListBox::ResetContent()
{
    if (QListWidget* list = ListOf(this))
        list->clear();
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
    if (index < 0 || index >= list->count()) {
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

BOOL DlgDirList(CWnd* dialog, const CString& pathSpec, int listBoxId, int staticPathId, UINT fileType)
{
    if (!dialog || staticPathId != 0)
        return FALSE;
    auto* list = dynamic_cast<CListBox*>(dialog->GetDlgItem(listBoxId));
    if (!list)
        return FALSE;
    list->ResetContent();
    CFileFind find;
    if (!find.FindFile(pathSpec))
        return TRUE;
    for (BOOL more = TRUE; more;) {
        more = find.FindNextFile();
        if (find.IsDots())
            continue;
        if (find.IsDirectory()) {
            if (fileType & DDL_DIRECTORY)
                list->AddString("[" + find.GetFileName() + "]");
            continue;
        }
        if (find.IsHidden() && !(fileType & DDL_HIDDEN))
            continue;
        list->AddString(find.GetFileName());
    }
    return TRUE;
}
