/*
 * Shows the document's archive in a list control and changes both together. OnInitialUpdate takes
 * the archive's address from the document and fills the list; after that the commands alter the
 * archive, mark the document modified, adjust the one row concerned and refresh the status pane.
 * Each row's item data points at a sort key owned by m_sortKeys, so rows and keys must be added
 * and removed in step. Once sorted, a row's number no longer tells the entry's index, which is why
 * removal goes by folder and name.
 */
#include "companions/dorrik/CDorrikView.h"

#include "companions/dorrik/ArchiveListOrder.h"
#include "companions/dorrik/CCapacityDlg.h"
#include "companions/dorrik/CDorrikDoc.h"
#include "companions/dorrik/CFileManagerDlg.h"
#include "companions/dorrik/CPasswordDlg.h"
#include "companions/dorrik/DorrikTexts.h"
#include "companions/dorrik/MainFrame.h"

#include "foundation/CFileArchive.h"
#include "platform/core/CFile.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/DropFiles.h"
#include "platform/ui/StringTable.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CDorrikView, CView)

namespace {

constexpr DWORD kKilobyteThreshold = 999999;

// The list passes the two rows' item data, which are addresses of sort keys. A row without a key
// counts as equal to every other.
int CompareItems(LPARAM first, LPARAM second, LPARAM sortParameter)
{
    const auto* a = reinterpret_cast<const CString*>(first);
    const auto* b = reinterpret_cast<const CString*>(second);
    if (!a || !b)
        return 0;
    return dorrik::CompareSortKeys(*a, *b, static_cast<int>(sortParameter));
}

} // namespace

CDorrikView::CDorrikView()
{
    dorrik::RegisterDorrikResources();
    AddCommandHandler(dorrik::ID_ADD_FILE, [this] { OnAddFile(); });
    AddCommandHandler(dorrik::ID_REMOVE_FILE, [this] { OnRemoveFile(); });
    AddCommandHandler(dorrik::ID_PASSWORD_ENCODE, [this] { OnPasswordEncode(); });
    // This only governs the menu item. OnPasswordEncode tests the same condition again, since the
    // command id can also be sent straight to the window, as the start script does.
    AddUpdateHandler(dorrik::ID_PASSWORD_ENCODE,
                     [this](CCmdUI* ui) { ui->Enable(IsArchiveOpen() && m_pArchive->GetEntryCount() > 0); });
    AddCommandHandler(dorrik::ID_FILE_MANAGER, [this] { OnFileManager(); });
    AddCommandHandler(dorrik::ID_CAPACITY, [this] { OnCapacity(); });
}

CDorrikView::~CDorrikView() = default;

CDorrikDoc* CDorrikView::GetDocument() const
{
    return dynamic_cast<CDorrikDoc*>(m_pDocument);
}

int CDorrikView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    CRect client;
    GetClientRect(&client);
    // With LVS_SINGLESEL at most one row is selected, which OnRemoveFile relies on. Returning -1
    // makes the creation of the view fail.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, client, this, kListId))
        return -1;
    return 0;
}

void CDorrikView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can arrive before the list control has been created.
    if (m_list.GetSafeHwnd())
        m_list.MoveWindow(0, 0, cx, cy);
}

void CDorrikView::OnDraw(CDC*) {}

// Empty because the commands bring the list up to date themselves; a general update notice
// rebuilds nothing.
void CDorrikView::OnUpdate(CView*, LPARAM, CObject*) {}

bool CDorrikView::IsArchiveOpen() const
{
    const CDorrikDoc* doc = GetDocument();
    // m_pArchive stays null until OnInitialUpdate has run, so an open document alone is not
    // enough.
    return doc && doc->m_bOpen && m_pArchive;
}

void CDorrikView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // The rows go before the keys, so that no row is left pointing at a freed key.
    m_list.DeleteAllItems();
    m_sortKeys.clear();
    // This method runs again for each new or loaded document in the same view; the flag keeps the
    // columns from being inserted twice.
    if (!m_bColumnsReady) {
        m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
        m_list.InsertColumn(0, LoadString(dorrik::IDS_COLUMN_NAME), LVCFMT_RIGHT, 200);
        m_list.InsertColumn(1, LoadString(dorrik::IDS_COLUMN_SIZE), LVCFMT_RIGHT, 100);
        m_list.InsertColumn(2, LoadString(dorrik::IDS_COLUMN_PATH), LVCFMT_LEFT, 800);
        m_bColumnsReady = true;
    }
    CDorrikDoc* doc = GetDocument();
    // This points into the document and is not owned. It stays set while the document holds no
    // archive, so IsArchiveOpen also looks at m_bOpen.
    m_pArchive = doc ? &doc->m_archive : nullptr;
    FillList();
    UpdateStatus();
    DragAcceptFiles(TRUE);
}

void CDorrikView::FillList()
{
    // An archive that failed to load lists nothing, whatever count its header gave.
    if (!IsArchiveOpen())
        return;
    for (int i = 0; i < m_pArchive->GetEntryCount(); ++i)
        AddEntryItem(i);
}

void CDorrikView::AddEntryItem(int index)
{
    CString name;
    CString folder;
    DWORD size = 0;
    int flag = 0;
    // An entry whose data cannot be read gets neither a row nor a key.
    if (!m_pArchive->GetEntryInfo(index, name, folder, size, flag))
        return;
    const int item = m_list.InsertItem(m_list.GetItemCount(), name);
    m_list.SetItemText(item, 1, CString::Formatted("%u", static_cast<unsigned>(size)));
    m_list.SetItemText(item, 2, folder);
    // Each key has its own allocation, so its address stays valid when the vector grows and moves
    // its pointers.
    m_sortKeys.push_back(std::make_unique<CString>(dorrik::MakeSortKey(name, size, folder)));
    m_list.SetItemData(item, reinterpret_cast<DWORD_PTR>(m_sortKeys.back().get()));
}

void CDorrikView::DeleteItem(int item)
{
    // The address is read while the row still exists, and the key is freed only after the row is
    // gone. It has to be searched for because m_sortKeys keeps the order of adding while sorting
    // moves the rows.
    const auto* key = reinterpret_cast<const CString*>(m_list.GetItemData(item));
    m_list.DeleteItem(item);
    const auto owned = std::find_if(m_sortKeys.begin(), m_sortKeys.end(),
                                    [key](const std::unique_ptr<CString>& k) { return k.get() == key; });
    if (owned != m_sortKeys.end())
        m_sortKeys.erase(owned);
}

CString CDorrikView::StatusText(DWORD totalSize, int count, bool isProtected)
{
    using namespace dorrik;
    // 999,999 is still shown in bytes; 1,000,000 becomes 976 KB, cut down from 976.56.
    const CString size = totalSize > kKilobyteThreshold ? MessageText(IDS_SIZE_KB, static_cast<int>(totalSize / 1024))
                                                        : MessageText(IDS_SIZE_BYTES, static_cast<int>(totalSize));
    return size + " - " + MessageText(IDS_FILE_COUNT, count) + " - " +
           MessageText(isProtected ? IDS_PROTECTION_ON : IDS_PROTECTION_OFF);
}

void CDorrikView::UpdateStatus()
{
    // Without the expected frame or document there is no pane to write to or protection to report,
    // and the call does nothing.
    auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame());
    const CDorrikDoc* doc = GetDocument();
    if (!frame || !doc)
        return;
    const bool open = IsArchiveOpen();
    frame->GetStatusBar().SetPaneText(
        CMainFrame::kStatusPane,
        StatusText(open ? m_pArchive->GetTotalSize() : 0, open ? m_pArchive->GetEntryCount() : 0, doc->m_bProtected));
}

void CDorrikView::OnAddFile()
{
    if (!IsArchiveOpen()) {
        dorrik::ShowMessage(dorrik::IDS_NO_ARCHIVE);
        return;
    }
    if (m_pArchive->GetEntryCount() >= CFileArchive::kMaxEntries) {
        dorrik::ShowMessage(dorrik::IDS_MAX_FILES, CFileArchive::kMaxEntries);
        return;
    }
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_EXPLORER,
                       u"All Files (*)|*.*||", this);
    // lpstrInitialDir holds just a pointer, so this copy must live until DoModal has returned.
    const CString folder = GetDocument()->m_strBaseFolder;
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK)
        return;
    std::vector<CString> paths;
    for (POSITION position = dialog.GetStartPosition(); position;)
        paths.push_back(dialog.GetNextPathName(position));
    for (const CString& path : paths) {
        // A file that is held already is reported and passed over; the rest of the selection still
        // goes in.
        if (m_pArchive->FindEntryByPath(path) >= 0)
            dorrik::ShowMessage(dorrik::IDS_ALREADY_ADDED);
        else
            AddOneFile(path);
    }
}

bool CDorrikView::AddOneFile(const CString& path)
{
    CFileStatus status;
    if (!CFile::GetStatus(path, status))
        return false;
    // The two limits differ at the edge: a file of exactly kMaxEntrySize passes, while a total of
    // exactly kMaxTotalSize already stops the adding.
    if (status.m_size > CFileArchive::kMaxEntrySize) {
        dorrik::ShowMessage(dorrik::IDS_FILE_TOO_LARGE, static_cast<int>(CFileArchive::kMaxEntrySize / 1048576));
        return false;
    }
    if (m_pArchive->GetTotalSize() >= CFileArchive::kMaxTotalSize) {
        dorrik::ShowMessage(dorrik::IDS_ARCHIVE_FULL, static_cast<int>(CFileArchive::kMaxTotalSize / 1048576));
        return false;
    }
    if (!m_pArchive->AddFile(path)) {
        dorrik::ShowMessage(dorrik::IDS_ADD_FAILED);
        return false;
    }
    // The added entry is the last one: with three entries before, the count is now 4 and its index
    // 3.
    AddEntryItem(m_pArchive->GetEntryCount() - 1);
    GetDocument()->SetModifiedFlag(TRUE);
    UpdateStatus();
    return true;
}

void CDorrikView::OnDropFiles(HDROP dropInfo)
{
    // The index 0xFFFFFFFF asks for the number of dropped files instead of a name.
    const UINT count = DragQueryFileW(dropInfo, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count && m_pArchive; ++i) {
        // A longer name is left out rather than cut to another file's name.
        const UINT length = DragQueryFileW(dropInfo, i, nullptr, 0);
        // The length leaves out the closing null: a name of 260 units is taken, one of 261 is
        // skipped. The buffer below has 261 units for that reason.
        if (length == 0 || length > static_cast<UINT>(kMaxDroppedName))
            continue;
        std::vector<WCHAR> name(static_cast<std::size_t>(kMaxDroppedName) + 1, 0);
        DragQueryFileW(dropInfo, i, name.data(), static_cast<UINT>(name.size()));
        AddOneFile(CString(name.data()));
    }
    DragFinish(dropInfo);
    CView::OnDropFiles(dropInfo);
}

void CDorrikView::OnRemoveFile()
{
    if (!IsArchiveOpen() || m_list.GetItemCount() == 0)
        return;
    // Starting at -1 includes the first row in the search.
    const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (item < 0) {
        dorrik::ShowMessage(dorrik::IDS_SELECT_FIRST);
        return;
    }
    // The entry is found by the row's own folder and name texts, so this must come before
    // DeleteItem removes the row.
    m_pArchive->RemoveEntryByName(m_list.GetItemText(item, 2), m_list.GetItemText(item, 0));
    GetDocument()->SetModifiedFlag(TRUE);
    DeleteItem(item);
    UpdateStatus();
}

void CDorrikView::OnPasswordEncode()
{
    if (!IsArchiveOpen() || m_pArchive->GetEntryCount() == 0)
        return;
    GetDocument()->SetModifiedFlag(TRUE);
    CPasswordDlg dialog(this);
    dialog.m_bHide = TRUE;
    dialog.m_bEnterOnly = false;
    if (dialog.DoModal() != IDOK)
        return;
    m_pArchive->SetPassword(dialog.m_strPassword);
    GetDocument()->SetModifiedFlag(TRUE);
    UpdateStatus();
}

void CDorrikView::OnFileManager()
{
    if (!IsArchiveOpen()) {
        dorrik::ShowMessage(dorrik::IDS_NO_ARCHIVE_OPEN);
        return;
    }
    // The dialog gets the folder on disk that goes with the archive, not a folder inside it.
    CFileManagerDlg dialog(GetDocument()->m_strBaseFolder, this);
    dialog.DoModal();
}

void CDorrikView::OnCapacity()
{
    const bool open = IsArchiveOpen();
    CCapacityDlg dialog(open ? m_pArchive->GetTotalSize() : 0, open ? m_pArchive->GetEntryCount() : 0, this);
    dialog.DoModal();
}

void CDorrikView::OnColumnClick(int column)
{
    // One flag serves all columns and flips before sorting. From the initial false, a first click
    // on the name sorts with 10, ascending; a click on the size after it sorts with 1, descending.
    m_bSortAscending = !m_bSortAscending;
    m_list.SortItems(CompareItems, static_cast<DWORD_PTR>(column + (m_bSortAscending ? 10 : 0)));
}

BOOL CDorrikView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // The cast to NMLISTVIEW holds only for this notification from the list, where iSubItem is the
    // clicked column. Everything else goes on to the base class.
    if (header && header->idFrom == kListId && header->code == LVN_COLUMNCLICK) {
        OnColumnClick(reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem);
        return TRUE;
    }
    return CView::OnNotify(wParam, lParam, result);
}
