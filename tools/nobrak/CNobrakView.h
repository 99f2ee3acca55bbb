// CNobrakView: the update manager's form (101): the software's name (1002), the status line (1000), a
// progress bar (1001) and Close (1004), hidden and disabled until a run stops for the user. One run:
//
//   first paint -> 310 fetch the description (worker) -> 316 newer version? -> 311 ask, then download
//   each file (312 one ended -> 314 next) -> 313 all ended -> 315 install
//
// Rules callers rely on:
// - A newer version is VERSION above SWVERSION, both read as decimal numbers, with at least one file;
//   otherwise "no updates" and the Close button.
// - A failed fetch shows message 17 when a server answered, else 16, announces and ends.
// - Cancel on the question ends Nobrak without an announcement ("NOBRAK_CLOSE" alone).
// - Installation starts only when every file was downloaded completely and no name was refused;
//   otherwise messages 9 and 10 (and the refused names), nothing is installed, and the Close button
//   waits. Files are looked for in %TEMP%\ZUMO\VDR1 (the temporary folder itself when the sub-folders
//   cannot be made).
// - A complete installation announces and ends at once; an incomplete one shows the error dialog
//   (CErrDlg.h) and waits at the Close button, which announces, waits two seconds and ends.
// - The progress bar runs 4 (shown), 3 (fetching), 8 (fetched), then downloads done × 97 / file
//   count + 3, 98 before the installation and 100 after it.
#pragma once

#include "tools/nobrak/CUpdate.h"
#include "tools/nobrak/CUpdateThread.h"

#include "platform/ui/CFormView.h"

class CMainFrame;
class CProgressCtrl;

class CNobrakView : public CFormView {
    DECLARE_DYNCREATE(CNobrakView)
public:
    static constexpr UINT kFetch = 310;
    static constexpr UINT kAsk = 311;
    static constexpr UINT kDownloadEnded = 312;
    static constexpr UINT kDownloadsEnded = 313;
    static constexpr UINT kDownloadNext = 314;
    static constexpr UINT kInstall = 315;
    static constexpr UINT kFetched = 316;
    static constexpr UINT kExitCommand = 57665;
    static constexpr int kCloseWaitMs = 2000;

    CNobrakView();

    void OnInitialUpdate() override;

    const CString& GetStatusText() const { return m_strStatus; }
    const CString& GetSwInfoText() const { return m_strSwInfo; }
    int GetProgress() const;
    bool IsCloseShown() const;
    CUpdate& GetUpdate() { return m_update; }

protected:
    void DoDataExchange(CDataExchange* dx) override;
    void OnDraw(CDC* dc) override;

private:
    void OnFetch();
    void OnFetched();
    void OnAsk();
    void OnDownloadEnded();
    void OnDownloadNext();
    void OnDownloadsEnded();
    void OnInstall();
    void OnCloseButton();

    CProgressCtrl* Progress() const;
    void SetProgress(int position);
    void SetStatus(int message);
    void ShowCloseButton();
    void Announce();
    CMainFrame* Frame() const;
    void PostToFrame(UINT command);

    // First: the workers end (the destructors wait for them) before the members below go.
    CUpdate m_update;
    CUpdateThread m_thread;
    CString m_strSwInfo;
    CString m_strStatus;
    bool m_bFirstPaint = false;
};
