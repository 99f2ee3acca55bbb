// CResCompiler_InfoDlg (dialog 423): what the resource compiler does; "Compile..." (1205) shows the
// compile settings (dialog 424) with the open project's settings, takes over its result and closes.
// "Help" (1161) opens the compiler's help page.
#pragma once

#include "ResourceCompile.h"

#include "platform/ui/CDialogEx.h"

class CResCompiler_InfoDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 423;
    static constexpr int IDC_HELP_PAGE = 1161;
    static constexpr int IDC_COMPILE = 1205;

    explicit CResCompiler_InfoDlg(CWnd* parent = nullptr);

    // 1 when the settings dialog's run packed the project; m_outcome as that dialog's.
    int m_nCompiled = 0;
    CompileOutcome m_outcome = CompileOutcome::NotCompiled;

private:
    void OnCompile();
};

// Registers the German and English descriptions of dialog 423, once.
void RegisterResCompilerInfoDialog();
