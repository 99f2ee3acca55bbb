// CMyCommandLineInfo of the viewers: the command line that a produced menu gives the RTF viewer Gaskel
// and the HTML viewer Cobrin, and the window rectangle made of its WINDOW= (or CLIENT=) value.
//
//   <document> [/NOMENU] [/MENUBAR=0|1] [/TITLE=<text>] [/TITLETEXT=0|1] [/WINDOW=MAX|x,y,w,h]
//   [/CLOSEALL=0|1] [/COLOR=<r,g,b>] [/TEXT=<text>] [/FONT=<text>] [/ICON=1|2] [/PASSWORD=<text>]
//   Cobrin also: [/FILEDELETE=0|1] [/SC=0|1] [/CLIENT=<x,y,w,h>]
//
// Rules callers rely on:
// - A switch is an argument beginning with "/" or "-" whose upper-cased rest begins with one of the
//   switch names (NOMENU, COLOR=, TEXT=, TITLE=, WINDOW=, FONT=, ICON=, PASSWORD=, CLIENT=) or holds
//   one of the names found anywhere (TITLETEXT=, CLOSEALL=, MENUBAR=, FILEDELETE=, SC=), or is one of
//   the framework's own switches ("p" prints). An argument that names an existing file is a path.
// - Switches are tested in the order above (NOMENU first, MENUBAR= last); the first that matches
//   decides. A flag character is read at a fixed place (the first character after "=" when the name
//   begins the argument); a character other than "0" or "1" changes nothing. A later switch of the
//   same kind wins (/NOMENU /MENUBAR=1 shows the menu bar).
// - COLOR= and TEXT= values are upper-cased; every other value keeps its letter case.
// - A plain argument is the document path (the last one wins), its letter case unchanged; the
//   framework's record (m_strFileName) keeps the first, also unchanged.
// - CLIENT= turns client sizing on only for a value longer than 8 characters.
#pragma once

#include "platform/core/CCommandLineInfo.h"
#include "platform/core/CRect.h"
#include "platform/core/CSize.h"
#include "platform/core/CString.h"

namespace viewer {

enum class ViewerKind { Gaskel, Cobrin };

class CMyCommandLineInfo : public CCommandLineInfo {
public:
    explicit CMyCommandLineInfo(ViewerKind kind);

    void ParseParam(const WCHAR* pszParam, BOOL bFlag, BOOL bLast) override;
    bool IsSwitchArgument(const CString& argument) const override;

    ViewerKind m_kind;
    CString m_strCurrentArgument;
    CString m_strDocumentPath;
    CString m_strTitle;
    bool m_bTitleText = true;
    bool m_bMenuBar = true;
    CString m_strColor{u"255,255,226"};
    CString m_strText;
    CString m_strWindow;
    CString m_strFont;
    int m_nIcon = 0;
    CString m_strPassword;
    bool m_bCloseAll = false;
    // Cobrin only.
    bool m_bClientSizing = false;
    CString m_strClient;
    bool m_bFileDelete = false;
    bool m_bScrambled = false;

private:
    void ParseFlag(const CString& flag);
};

// Takes the next number off a comma-separated window text: the text before the first comma (when
// that comma is not the first character; the text then keeps only what follows it), else
// the whole text, which stays as it is. Leading blanks and a sign are taken, the number ends
// at the first other character; no digits, or an empty text, give 0.
int ParseWindowToken(CString& windowText);

// The window rectangle of a window text within a usable area of `area` pixels: empty gives
// (0,0,0,0), exactly "MAX" the whole area, else x,y,w,h (missing numbers repeat the last one) with a
// negative x or y at the right or bottom edge, a negative w or h the whole width or height, sizes
// cut to the area and the window moved back into it.
CRect CalcWindowRect(const CString& windowText, CSize area);

// Gaskel's usable area: the screen's width, and its height less 29 pixels.
CSize ScreenUsableArea();
// Cobrin's usable area: the work area's width and height.
CSize WorkUsableArea();

} // namespace viewer
