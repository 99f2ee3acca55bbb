// CRichEditCtrl: the rich-edit control: a multi-line text window that shows plain or rich text (RTF),
// optionally read-only, filled by streaming bytes in through a callback.
#pragma once

#include "CEdit.h"
#include "CWnd.h"

#include <cstdint>

using DWORD_PTR = std::uintptr_t;

// Messages (also answered by the member functions).
constexpr UINT EM_SETBKGNDCOLOR = WM_USER + 67; // 0x443
constexpr UINT EM_STREAMIN = WM_USER + 73;

// Stream formats: 8-bit text in the ANSI code page, RTF, and with SF_UNICODE UTF-16 text.
constexpr UINT SF_TEXT = 0x0001;
constexpr UINT SF_RTF = 0x0002;
constexpr UINT SF_UNICODE = 0x0010;

// Hands the control the next bytes: copies at most `size` bytes to `buffer`, sets `*copied` and gives 0;
// 0 bytes end the stream, a result other than 0 ends it with that error.
using EDITSTREAMCALLBACK = DWORD (*)(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied);

struct EDITSTREAM {
    DWORD_PTR dwCookie = 0;
    DWORD dwError = 0;
    EDITSTREAMCALLBACK pfnCallback = nullptr;
};

class CRichEditCtrl : public CWnd {
public:
    CRichEditCtrl() = default;

    // A child control; ES_READONLY, WS_BORDER, WS_VSCROLL and WS_HSCROLL as the style says (scroll bars
    // when the text needs them; without WS_HSCROLL long lines wrap).
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    using CWnd::Create;

    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // The background colour; with useSystemColor the window's default. Gives the previous colour.
    COLORREF SetBackgroundColor(BOOL useSystemColor, COLORREF color);
    // Replaces the content by the streamed bytes read as the format says; gives the number of bytes read.
    // A callback error is left in dwError.
    long StreamIn(UINT format, EDITSTREAM& stream);

    // The shown text, paragraphs separated by CR LF.
    CString GetText() const;
    bool IsReadOnly() const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF m_crBackground = 0xFFFFFF;
};
