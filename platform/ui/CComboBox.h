// CComboBox: a list of texts with a selection, shown as a drop-down list (CBS_DROPDOWNLIST) or with an
// edit field (CBS_DROPDOWN). With CBS_SORT texts are added at their place without regard to case.
// Notifications to the parent: CBN_SELCHANGE when the user chooses an entry (not when the program
// selects one), CBN_EDITCHANGE when the user changes the edit field's text.
#pragma once

#include "CommonControls.h"

// Combo box styles.
constexpr DWORD CBS_SIMPLE = 0x0001;
constexpr DWORD CBS_DROPDOWN = 0x0002;
constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
constexpr DWORD CBS_SORT = 0x0100;

// Results.
constexpr int CB_ERR = -1;

// Notification codes.
constexpr UINT CBN_SELCHANGE = 1;
constexpr UINT CBN_DBLCLK = 2;
constexpr UINT CBN_SETFOCUS = 3;
constexpr UINT CBN_KILLFOCUS = 4;
constexpr UINT CBN_EDITCHANGE = 5;

// Messages (also answered by the member functions).
constexpr UINT CB_ADDSTRING = 0x0143;
constexpr UINT CB_GETCOUNT = 0x0146;
constexpr UINT CB_GETCURSEL = 0x0147;
constexpr UINT CB_RESETCONTENT = 0x014B;
constexpr UINT CB_SETCURSEL = 0x014E;

class CComboBox : public CWnd {
public:
    CComboBox() = default;

    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The index of the new text (its sorted place with CBS_SORT), CB_ERR without a window.
    int AddString(const CString& text);
    // At the index (-1: at the end), whatever the sorting.
    int InsertString(int index, const CString& text);
    // The number of texts left, CB_ERR outside the list.
    int DeleteString(UINT index);
    void ResetContent();
    int GetCount() const;
    // -1 clears the selection (and the edit field); CB_ERR for an index outside the list.
    int SetCurSel(int index);
    int GetCurSel() const;
    // The text at the index and its length, CB_ERR outside the list.
    int GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
    // The first entry after `start` (-1: from the beginning, wrapping round) whose text begins with the
    // prefix / equals the text, without regard to case; CB_ERR when none does.
    int FindString(int start, const CString& prefix) const;
    int FindStringExact(int start, const CString& text) const;
    // Selects FindString's entry; gives its index or CB_ERR (the selection is then unchanged).
    int SelectString(int start, const CString& prefix);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;

    bool HasEditField() const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    DWORD m_createStyle = 0;
    zumo::detail::SignalContext m_signals;
};
