// CRichEditCtrl: the rich-edit control: a multi-line text window that shows plain or rich text (RTF),
// optionally read-only, filled by streaming bytes in through a callback. Pictures of rich text are
// embedded objects: each takes one character position. The control shows no context menu of its own.
#pragma once

#include "CEdit.h"
#include "CWnd.h"

#include "platform/core/LogFont.h"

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

// Selection types (GetSelectionType), combined: empty, text, one object, several characters, several
// objects.
constexpr WORD SEL_EMPTY = 0x0000;
constexpr WORD SEL_TEXT = 0x0001;
constexpr WORD SEL_OBJECT = 0x0002;
constexpr WORD SEL_MULTICHAR = 0x0004;
constexpr WORD SEL_MULTIOBJECT = 0x0008;

// Character format: dwMask says which fields count.
constexpr DWORD CFM_BOLD = 0x00000001;
constexpr DWORD CFM_ITALIC = 0x00000002;
constexpr DWORD CFM_UNDERLINE = 0x00000004;
constexpr DWORD CFM_STRIKEOUT = 0x00000008;
constexpr DWORD CFM_PROTECTED = 0x00000010;
constexpr DWORD CFM_FACE = 0x20000000;
constexpr DWORD CFM_COLOR = 0x40000000;
constexpr DWORD CFE_BOLD = 0x0001;
constexpr DWORD CFE_ITALIC = 0x0002;
constexpr DWORD CFE_UNDERLINE = 0x0004;
constexpr DWORD CFE_STRIKEOUT = 0x0008;
constexpr DWORD CFE_PROTECTED = 0x0010;
constexpr DWORD CFE_AUTOCOLOR = 0x40000000; // the window's text colour

struct CHARFORMAT2 {
    UINT cbSize = sizeof(CHARFORMAT2);
    DWORD dwMask = 0;
    DWORD dwEffects = 0;
    COLORREF crTextColor = 0;
    WCHAR szFaceName[LF_FACESIZE] = {};
};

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

    // The selection from start to end (character positions; -1 as end: the end of the text).
    void SetSel(long start, long end);
    void GetSel(long& start, long& end) const;
    WORD GetSelectionType() const;
    void SelectAll();
    // Puts the selected text on the clipboard.
    void Copy();
    // The format of text without a format of its own (all of a plain text): the fields of dwMask. A
    // colour with CFE_AUTOCOLOR is the window's text colour; protection changes nothing shown.
    BOOL SetDefaultCharFormat(const CHARFORMAT2& format);
    // Face, bold, italic, underline and strike-out of that format (dwMask says so).
    void GetDefaultCharFormat(CHARFORMAT2& format) const;

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COLORREF m_crBackground = 0xFFFFFF;
};
