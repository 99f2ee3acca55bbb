// CAboutDlg: the about box of the small programs, dialog 100 of the program's own descriptions: the
// program's name and version line(s), a copyright line and OK, centred below. It holds and exchanges
// no data; OK and Escape close it and change nothing. The program's About command (57664) shows it
// modally. Each program registers its description once with RegisterAboutBox; a program without a
// German description shows the English one in a German user interface too.
#pragma once

#include "platform/core/CSize.h"
#include "platform/core/CString.h"
#include "platform/ui/CDialogEx.h"

#include <vector>

struct AboutBoxDescription {
    CString englishCaption;
    CString germanCaption; // empty: the program has no German description
    std::vector<CString> lines; // name and version, top to bottom
    CSize size;                 // dialog units
};

// The copyright line every about box shows.
CString AboutCopyrightLine();
// Registers dialog 100 for the program (again: replaces it).
void RegisterAboutBox(const AboutBoxDescription& description);

class CAboutDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 100;
    explicit CAboutDlg(CWnd* parent = nullptr) : CDialogEx(IDD, parent) {}
};
