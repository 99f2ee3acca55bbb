// CListBox: the standard list box control (one column of texts, optionally sorted without regard to
// case, one or several selected), and the directory listing that fills one.
// Notifications to the parent: LBN_SELCHANGE when the user changes the selection (not when the
// program does), LBN_DBLCLK on a double click on an entry.
#pragma once

#include "CommonControls.h"

#include "platform/core/DirList.h"

// List box styles.
constexpr DWORD LBS_NOTIFY = 0x0001;
constexpr DWORD LBS_SORT = 0x0002;
constexpr DWORD LBS_MULTIPLESEL = 0x0008;
constexpr DWORD LBS_EXTENDEDSEL = 0x0800;

// Notification codes.
constexpr UINT LBN_SELCHANGE = 1;
constexpr UINT LBN_DBLCLK = 2;

// Results of the list box operations.
constexpr int LB_ERR = -1;

// List box messages (also answered by the member functions).
constexpr UINT LB_ADDSTRING = 0x0180;
constexpr UINT LB_RESETCONTENT = 0x0184;
constexpr UINT LB_SETCURSEL = 0x0186;
constexpr UINT LB_GETCURSEL = 0x0188;
constexpr UINT LB_GETCOUNT = 0x018B;

// File kinds of DlgDirList (DDL_*): platform/core/DirList.h.

class CListBox : public CWnd {
public:
    CListBox() = default;

    // A child list box; WS_VSCROLL and WS_HSCROLL show scroll bars when the texts need them.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    // Gives the index of the new text (its sorted place with LBS_SORT), LB_ERR without a window.
    int AddString(const CString& text);
    void ResetContent();
    int GetCount() const;
    // -1 clears the selection; LB_ERR for an index outside the list (and for -1).
    int SetCurSel(int index);
    int GetCurSel() const;
    // The text at the index and its length, LB_ERR outside the list.
    int GetText(int index, CString& text) const;
    // The first entry after `start` (-1: from the beginning, wrapping round) whose text begins with the
    // prefix / equals the text, without regard to case; LB_ERR when none does.
    int FindString(int start, const CString& prefix) const;
    int FindStringExact(int start, const CString& text) const;
    // Selects FindString's entry; gives its index, or LB_ERR and leaves the selection.
    int SelectString(int start, const CString& prefix);
    // Several selected entries (LBS_EXTENDEDSEL, LBS_MULTIPLESEL): index -1 applies to every entry.
    int SetSel(int index, BOOL select = TRUE);
    int GetSel(int index) const; // positive when selected, LB_ERR outside the list
    int GetSelCount() const;
    // Up to `maximum` selected indexes in ascending order; gives their number.
    int GetSelItems(int maximum, int* indexes) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int m_programChanges = 0; // selection changes of the program, which send no LBN_SELCHANGE
    zumo::detail::SignalContext m_signals;
};

// Fills the list box with the dialog's control id with the names matching the pattern ("folder\mask",
// folders and masks without regard to case): plain files, hidden files (a leading dot) with DDL_HIDDEN,
// folders as "[name]" with DDL_DIRECTORY. The list is emptied first; a missing folder lists nothing.
// Gives FALSE when the dialog has no list box of that id or the folder cannot be searched. No path
// control is supported (staticPathId must be 0).
BOOL DlgDirList(CWnd* dialog, const CString& pathSpec, int listBoxId, int staticPathId, UINT fileType);
