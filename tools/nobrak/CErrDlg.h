// CErrDlg: the box shown when not every downloaded file could be installed (dialog 310). Its button
// 1005 opens the help page on update problems ("guide-update.htm" on the German web site in a German
// user interface, else on the English one) with the shell's "open" verb; Close (2) ends it.
#pragma once

#include "platform/ui/CDialogEx.h"

class CErrDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 310;
    static constexpr const char* kGermanHelpPage = "https://www.zu-mo.example/de/guide-update.htm";
    static constexpr const char* kEnglishHelpPage = "https://www.zu-mo.example/guide-update.htm";

    explicit CErrDlg(CWnd* parent = nullptr);

    // The help page of the language.
    static CString HelpPage(bool german);
};
