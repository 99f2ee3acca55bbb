// CEdit: the edit control: one line (optionally a password or digits only) or several lines, optionally
// read-only. Texts of several lines use CR LF between the lines, as the control gives and takes them.
// Notifications to the parent: EN_CHANGE after every change of the text, for a single-line edit also
// when the program sets it (a multi-line edit sends it only for the user's changes); EN_SETFOCUS and
// EN_KILLFOCUS when the control gains and loses the keyboard focus.
#pragma once

#include "CommonControls.h"

// Edit styles.
constexpr DWORD ES_LEFT = 0x0000;
constexpr DWORD ES_CENTER = 0x0001;
constexpr DWORD ES_RIGHT = 0x0002;
constexpr DWORD ES_MULTILINE = 0x0004;
constexpr DWORD ES_PASSWORD = 0x0020;
constexpr DWORD ES_AUTOVSCROLL = 0x0040;
constexpr DWORD ES_AUTOHSCROLL = 0x0080;
constexpr DWORD ES_READONLY = 0x0800;
constexpr DWORD ES_WANTRETURN = 0x1000;
constexpr DWORD ES_NUMBER = 0x2000;

// Notification codes (HIWORD of WM_COMMAND's wParam).
constexpr UINT EN_SETFOCUS = 0x0100;
constexpr UINT EN_KILLFOCUS = 0x0200;
constexpr UINT EN_CHANGE = 0x0300;

// Messages (also answered by the member functions).
constexpr UINT EM_GETSEL = 0x00B0;
constexpr UINT EM_SETSEL = 0x00B1;
constexpr UINT EM_SCROLLCARET = 0x00B7;
constexpr UINT EM_REPLACESEL = 0x00C2;
constexpr UINT EM_LIMITTEXT = 0x00C5;
constexpr UINT EM_SETREADONLY = 0x00CF;
constexpr UINT WM_COPY = 0x0301;

class CEdit : public CWnd {
public:
    CEdit() = default;

    // A child edit; ES_MULTILINE makes it take several lines (Enter starts a new line with
    // ES_WANTRETURN, else it goes to the dialog's default button), WS_VSCROLL gives it a scroll bar.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Selects the characters from start to end (end -1: to the end of the text).
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const CString& text, BOOL canUndo = FALSE);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // A one-line edit shows its text hidden behind the character, or plainly with 0; the text stays.
    void SetPasswordChar(WCHAR ch);
    WCHAR GetPasswordChar() const;
    // The most characters the user may type (the program may set longer texts); 0: no limit.
    void SetLimitText(UINT maximum);
    UINT GetLimitText() const;
    // Puts the selected text on the clipboard.
    void Copy();

    bool IsMultiLine() const { return (GetStyle() & ES_MULTILINE) != 0; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnSetFocus(CWnd* oldWnd) override;
    void OnKillFocus(CWnd* newWnd) override;

private:
    QString Text() const;
    void SetText(const QString& text);

    DWORD m_createStyle = 0;
    bool m_settingText = false;
    zumo::detail::SignalContext m_signals;
};
