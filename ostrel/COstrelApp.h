// COstrelApp: the help viewer. It takes the command line (CMyCommandLineInfo.h), chooses the help
// shown (HelpSource.h), makes the frame (CMainFrame.h) with the document and the view at the place
// the configuration asks for (WindowFit.h), and announces its start to the instances already
// running when it was given a help ID.
//
// Rules callers rely on:
// - The help argument is the plain argument: container, container?page, container?page#fragment
//   or page (HelpArgument.h); a relative container is taken from the program folder.
// - A protected container whose password was not accepted shows the stored notice and ends the
//   program (InitInstance gives FALSE); without any help found the viewer shows an empty page.
// - Without a configuration the window takes 80 % of the work area at its right edge.
// - The docking layout of an earlier run (profile key Workspace) is deleted at every start.
// - Test seam: ZUMO_OSTREL_SNAPSHOT names a PNG file that receives the main window once it is first
//   shown (platform/ui/WindowSnapshot.h); the program then ends.
#pragma once

#include "CMyCommandLineInfo.h"
#include "HelpSource.h"

#include "foundation/CProgVersion.h"
#include "platform/core/CString.h"
#include "platform/core/Registry.h"
#include "platform/ui/CWinAppEx.h"

#include <optional>
#include <vector>

class CMainFrame;

class COstrelApp : public CWinAppEx {
public:
    // Without arguments the program's own command line is read.
    explicit COstrelApp(std::optional<std::vector<CString>> arguments = std::nullopt);

    BOOL InitInstance() override;
    int ExitInstance() override;

    void SetHelpTitle(const CString& title) { m_help.settings.SetHelpTitle(title); }
    // Reads the program folder and the version text from the running program's version block.
    void ReadProgramVersion();
    void OnAppAbout();

    CMainFrame* GetMainFrame() const;

    CMyCommandLineInfo m_cmdInfo;
    int m_nHelpId = CMyCommandLineInfo::kNoHelpId;
    // The switch "ZUMO-USER"; the two requests of the view are in the settings.
    bool m_bReadableDump = false;
    // Everything about the help shown: the run's settings (start page, working folder, lists, the
    // UI language text of string 126) and the argument parts.
    HelpStartup m_help;
    CString m_strVersion;
    CProgVersion m_version{CString("040704b0")};
    bool m_bHighColour = true;

private:
    void ResetHelpSettings();
    void TakeCommandLine();
    void WriteSnapshot();

    std::optional<std::vector<CString>> m_arguments;
};

COstrelApp* GetOstrelApp();

// Deletes the key with all its sub-keys; true also when it did not exist.
bool DeleteRegistryTree(HKEY root, const CString& keyPath);
