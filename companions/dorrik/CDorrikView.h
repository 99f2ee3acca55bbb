// CDorrikView: the open archive's entries as a report list (name, size in bytes, folder inside the
// archive) with the editing commands, and the archive's status in pane 1 of the frame's status bar.
//
// Rules callers rely on:
// - The list is rebuilt only when a document is new or loaded (OnInitialUpdate); it lists nothing
//   while the document holds no archive. Every change the commands make goes to the list at once.
// - Files chosen in the file dialog that the archive holds already are refused (message 1103);
//   dropped files are added without that test. Every refusal is told by its message and changes
//   nothing.
// - A click on a column heading sorts by it, ascending first, then descending, and so on.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CView.h"

#include <memory>
#include <vector>

class CDorrikDoc;
class CFileArchive;

class CDorrikView : public CView {
    DECLARE_DYNCREATE(CDorrikView)
public:
    static constexpr UINT kListId = 1;
    static constexpr int kMaxDroppedName = 260;

    CDorrikView();
    ~CDorrikView() override;

    CDorrikDoc* GetDocument() const;
    CListCtrl& GetListCtrl() { return m_list; }

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;

    // The commands, also reached through the menu.
    void OnAddFile();
    void OnRemoveFile();
    void OnPasswordEncode();
    void OnFileManager();
    void OnCapacity();
    void OnColumnClick(int column);

    // Pane 1's text: the size (in KB above 999,999 bytes), the entry count and the protection.
    static CString StatusText(DWORD totalSize, int count, bool isProtected);
    void UpdateStatus();

protected:
    void OnDraw(CDC* dc) override;
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnSize(UINT type, int cx, int cy) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnDropFiles(HDROP dropInfo) override;

private:
    bool IsArchiveOpen() const;
    void FillList();
    // Adds one file by the checks of size and total; false when it was refused.
    bool AddOneFile(const CString& path);
    void AddEntryItem(int index);
    void DeleteItem(int item);

    CListCtrl m_list;
    bool m_bColumnsReady = false;
    bool m_bSortAscending = false;
    CFileArchive* m_pArchive = nullptr;
    std::vector<std::unique_ptr<CString>> m_sortKeys; // the rows' item data point at them
};
