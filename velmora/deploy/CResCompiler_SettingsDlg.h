// CResCompiler_SettingsDlg (dialog 424): the compile settings and the two "Compile..." buttons, which
// run the compile (RunResourceCompile) with method 1 (1212) or method 2 (1206) and close the dialog.
//
// Rules callers rely on:
// - TakeProjectSettings fills the fields before DoModal: method and texts from the open project, the
//   icon path from the menu's start page.
// - After DoModal, m_nCompiled is 1 when the run packed the project (m_outcome tells whether a later
//   step failed); "Close" leaves it 0 and nothing is compiled.
// - Enabling: method 1 enables only 1212; method 2 enables 1206 and both check boxes, the four texts
//   with own file information, the icon path and "..." with own icon.
#pragma once

#include "ResourceCompile.h"

#include "platform/ui/CDialogEx.h"

class CAppState;

class CResCompiler_SettingsDlg : public CDialogEx {
public:
    static constexpr UINT IDD = 424;
    static constexpr int IDC_METHOD_EXTERNAL = 1022;
    static constexpr int IDC_COMPILE_EXTERNAL = 1212;
    static constexpr int IDC_METHOD_EMBEDDED = 1023;
    static constexpr int IDC_OWN_ICON = 1213;
    static constexpr int IDC_ICON_PATH = 1028;
    static constexpr int IDC_BROWSE_ICON = 1214;
    static constexpr int IDC_OWN_FILE_INFO = 1215;
    static constexpr int IDC_COMPANY = 1021;
    static constexpr int IDC_COPYRIGHT = 1025;
    static constexpr int IDC_DESCRIPTION = 1026;
    static constexpr int IDC_APP_NAME = 1027;
    static constexpr int IDC_COMPILE_EMBEDDED = 1206;
    static constexpr int IDC_MORE_INFO = 1161;
    static constexpr int kMaxTextLength = 60;

    explicit CResCompiler_SettingsDlg(CWnd* parent = nullptr);

    void TakeProjectSettings(const CAppState& app);
    // A chosen icon file is taken when it exists and has the extension "ico".
    static bool IsIconFileChoice(const CString& path);

    int m_nCompiled = 0;
    CompileOutcome m_outcome = CompileOutcome::NotCompiled;
    int m_nMethod = 0;
    CString m_strCompany;
    CString m_strCopyright;
    CString m_strDescription;
    CString m_strAppName;
    int m_nOwnIcon = 0;
    int m_nOwnFileInfo = 0;
    CString m_strIconPath;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    void EnableControls();
    void OnMethodChosen(int id);
    void OnSettingChanged();
    void OnCompile(int method);
    void OnBrowseIcon();
};

// Registers the German and English descriptions of dialog 424, once.
void RegisterResCompilerSettingsDialog();
