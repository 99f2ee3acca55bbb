// CJostalView: the copy tool's form (101): the source and destination folders and a list of progress
// lines. Its steps are chained by commands it posts to itself or that the workers post to the main
// window: check (310) -> search (317, folders found 312) -> search done (313) -> copy (311, files
// copied 314) -> end (315).
//
// Rules callers rely on:
// - The copy worker starts with the search and copies the found entries while the walk goes on; the
//   lines still come in the order of the steps: the search's, its count (313), then from command 311
//   on the copied files and the end (315), whichever order the workers' commands arrive in.
// - The search step (317) takes over the run the application started before the window was made
//   (CJostalApp.h) when that run has the view's settings, else it starts the run itself.
// - A missing folder stops the run with message 1, 3 or 4; nothing is broadcast then.
// - At the end the view broadcasts "JOSTAL_READY" (see JostalReport.h for wParam; lParam the job id)
//   and, with "exit automatically", ends the program.
// - With messages on: the error block goes to the list; the program to run is started only when the
//   copy had no errors (else the closing box says why it was not); the closing box is shown unless
//   that program started. With messages off: no box, no program.
#pragma once

#include "companions/jostal/CJostalRun.h"

#include "platform/ui/CFormView.h"

#include <chrono>
#include <memory>

class CListBox;

class CJostalView : public CFormView {
    DECLARE_DYNCREATE(CJostalView)
public:
    static constexpr UINT kCheck = 310;
    static constexpr UINT kCopy = 311;
    static constexpr UINT kSearch = 317;

    CJostalView();

    void OnInitialUpdate() override;

    // The list's lines, for tests.
    std::vector<CString> GetLines() const;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CListBox* Lines() const;
    void AddLine(const CString& text);
    void AddLines(const std::vector<CString>& lines);
    CWnd* MainWindow();
    void OnCheck();
    void OnSearch();
    void OnFolderFound();
    void OnSearchDone();
    void OnCopy();
    void OnProgress();
    void ShowProgress();
    void OnTimer(UINT_PTR id) override;
    void OnCopyDone();

    BOOL m_bSubFolders = TRUE;
    BOOL m_bMessage = TRUE;
    CString m_strFileSpec;
    CString m_strExclude;
    BOOL m_bAutoExit = FALSE;
    BOOL m_bCopyOnlyNewerFiles = FALSE;
    int m_nShownProgress = 0;
    int m_nShowingProgress = 0;
    bool m_bCopyShown = false;       // command 311 has added its line: the copy's lines may follow
    bool m_bCopyDonePending = false; // command 315 came before 311
    mutable CListBox* m_pLines = nullptr;
    static constexpr UINT_PTR kProgressTimer = 1;
    static constexpr UINT kProgressIntervalMs = 40;
    static constexpr std::chrono::milliseconds kProgressInterval{kProgressIntervalMs};
    std::chrono::steady_clock::time_point m_lastProgress;
    bool m_bProgressTimer = false;
    CString m_strSourceFolder;
    CString m_strDestinationFolder;
    // Last: the workers end before the values above go.
    std::unique_ptr<CJostalRun> m_pRun;
};
