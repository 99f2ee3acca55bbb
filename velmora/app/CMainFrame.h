// CMainFrame: the authoring program's main window: tabbed page windows, the menu bar, one toolbar, a
// status bar of two panes and the docked "Shortcuts" pane, whose page holds the object palette.
//
// It receives what arrives from outside the process: the tool programs' registered messages
// (RegisteredMessages.h) and the commands the application posts at start-up. Broadcasts reach it
// through the message bus, which holds them while a modal dialog is open and delivers them, in
// arrival order, once the last one has closed (platform/ui/ProcessBus.h): no handler here runs on top
// of a dialog whose windows it might destroy.
// - 365 (FetchSoftwareInfo) starts the web message tool with " /SAVE=" and the path of
//   <temp>\ZUMO\zumo-swinfo.tmp; "ZUMO-SWINFO_XML_READY" then reads that file (only when 365 ran in this
//   process) and warns with string 1365 when its VERSION is above the program's own.
// - "JOSTAL_READY" hands bit 15 of wParam (error), bits 0 to 14 (count) and lParam (job id) to the
//   application's copy-job handler.
// - "TAMBLO_READY" brings the frame to the top and shows it before the template import.
// - Closing starts the web message tool for the closing message while the application's
//   closing-message flag is set, without waiting for it.
#pragma once

#include "velmora/app/COutlookBar.h"
#include "velmora/app/CRessourceBar.h"

#include "platform/ui/CMDIFrameWndEx.h"
#include "platform/ui/CMFCStatusBar.h"
#include "platform/ui/CMFCToolBar.h"

class CMainFrame : public CMDIFrameWndEx {
    DECLARE_DYNAMIC(CMainFrame)
public:
    CMainFrame();
    ~CMainFrame() override;

    // The handlers of the tool programs' answers; each gives 0.
    LRESULT OnCopyJobReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnTemplateReady(WPARAM wParam, LPARAM lParam);
    LRESULT ReadSoftwareInfo(WPARAM wParam, LPARAM lParam);
    // Stores the web version in the application and warns (string 1365) when it is above the
    // program's own six-digit version; both read as leading decimal numbers (0 without digits).
    void CheckSoftwareVersion(const CString& webVersion);
    // Command 365.
    void FetchSoftwareInfo();
    // Starts the web message tool for the closing message.
    void ShowClosingMessage();

    const CString& GetSavedInfoPath() const { return m_strSavedInfoPath; }
    const CString& GetWebVersion() const { return m_strWebVersion; }
    const CString& GetMessageKinds() const { return m_strMessageKinds; }
    CMFCToolBar& GetToolBar() { return m_wndToolBar; }
    CMFCStatusBar& GetStatusBar() { return m_wndStatusBar; }
    COutlookBar& GetOutlookBar() { return m_wndOutlookBar; }
    CRessourceBar& GetPalette() { return m_wndPalette; }

protected:
    int OnCreate(LPCREATESTRUCT cs) override;
    void OnShowWindow(BOOL show, UINT status) override;
    void OnClose() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT OnToolbarCreateNew(WPARAM wParam, LPARAM lParam) override;

private:
    BOOL CreateOutlookBar();
    void OnWindowManager();
    void OnViewCustomize();
    // 315 and 316: the object palette on, and off unless the frame has an active view of its own.
    void OnPaletteOn();
    void OnPaletteOff();
    void OnUpdateFinished();
    // " /SERVER=" and the product site of the interface language.
    CString ServerSwitch() const;

    CMFCStatusBar m_wndStatusBar;
    bool m_bFirstShow = false;
    CMFCToolBar m_wndToolBar;
    COutlookBar m_wndOutlookBar;
    // The page of the "Shortcuts" pane: the object palette.
    CRessourceBar m_wndPalette;
    CString m_strWebVersion;
    CString m_strSavedInfoPath;
    CString m_strInfoText;
    CString m_strMessageKinds;
};
