// CCobrinApp: the HTML viewer. It takes the viewer command line (companions/shared/ViewerCommandLine.h),
// decides what to show (ShownDocument.h), makes its window through the viewer frame, shows the page
// in CCobrinView and, when it ends, removes its plain copy of a scrambled document and, with
// FILEDELETE=1, the shown file.
#pragma once

#include "companions/cobrin/ShownDocument.h"
#include "companions/shared/ViewerCommandLine.h"

#include "platform/core/CRect.h"
#include "platform/ui/CWinApp.h"

#include <optional>
#include <vector>

class CCobrinApp : public CWinApp {
public:
    // Without arguments the program's own command line is read.
    explicit CCobrinApp(std::optional<std::vector<CString>> arguments = std::nullopt);

    BOOL InitInstance() override;
    int ExitInstance() override;

    // What is shown: fixed at start-up (a document opened later is shown but not removed at exit).
    const cobrin::ShownDocument& Shown() const { return m_shown; }

    CString m_strDocumentPath;
    CString m_strWebAddress;
    bool m_bCloseAll = false;
    CString m_strProgramFolder;
    viewer::CMyCommandLineInfo m_cmdInfo{viewer::ViewerKind::Cobrin};
    CString m_strTitle;
    bool m_bMenuBar = true;
    CString m_strWindow;
    CRect m_rcWindow;
    int m_nIcon = 0;
    bool m_bClientSizing = false;
    CRect m_rcClient;
    CString m_strClient;
    bool m_bFileDelete = false;
    bool m_bScrambled = false;
    int m_nClientWidth = 0;
    int m_nClientHeight = 0;
    bool m_bCenter = false;
    int m_nWorkAreaWidth = 0;
    int m_nWorkAreaHeight = 0;

private:
    void TakeCommandLine();
    BOOL OpenShownDocument();

    std::optional<std::vector<CString>> m_arguments;
    cobrin::ShownDocument m_shown;
};

CCobrinApp* GetCobrinApp();
