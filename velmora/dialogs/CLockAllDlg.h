// CLockAllDlg: locks or unlocks the position of every object of the page; the members and their
// rules are CLockDlg's, the description its own.
#pragma once

#include "CLockDlg.h"

class CLockAllDlg : public CLockDlg {
public:
    enum { IDD = 478 };

    explicit CLockAllDlg(CWnd* parent = nullptr);
};
