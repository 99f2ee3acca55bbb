// CWinAppEx: the application object of the programs with docking frames; its frames keep their window
// placement in the profile (section "Workspace", entries "MainWindowRect" and "MainWindowShow").
#pragma once

#include "CWinApp.h"

#include "platform/core/CRect.h"

struct WINDOWPLACEMENT;

class CWinAppEx : public CWinApp {
public:
    explicit CWinAppEx(const CString& appName = CString()) : CWinApp(appName) {}

    BOOL StoreWindowPlacement(const WINDOWPLACEMENT& placement);
    // False when the profile holds none.
    BOOL LoadWindowPlacement(WINDOWPLACEMENT& placement);
};
