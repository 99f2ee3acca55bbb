/*
 * Runs one copy job as a chain of window commands and shows its course in a list box. OnCheck
 * verifies the application's settings and takes them over, OnSearch obtains or starts the run, and
 * the commands of the search and the copy then add lines. The copy works alongside the search, so
 * its commands can come early; m_bCopyShown holds their lines back until OnCopy has written its
 * own. The worker's list stays the source of the lines, and m_nShownProgress marks how far it has
 * been shown. OnCopyDone writes the end and reports the result.
 */
#include "companions/jostal/CJostalView.h"

#include "companions/jostal/CJostalApp.h"
#include "companions/jostal/JostalPaths.h"
#include "companions/jostal/JostalReport.h"
#include "companions/jostal/JostalTexts.h"

#include "foundation/FileHelpers.h"
#include "foundation/MessageTableEntry.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CDataExchange.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/CListBox.h"
#include "platform/ui/CommandIds.h"
#include "platform/ui/ProcessBus.h"

IMPLEMENT_DYNCREATE(CJostalView, CFormView)

CJostalView::CJostalView() : CFormView(jostal::IDD_FORM)
{
    AddCommandHandler(kCheck, [this] { OnCheck(); });
    AddCommandHandler(kSearch, [this] { OnSearch(); });
    AddCommandHandler(CFileSearchThread::kFolderFound, [this] { OnFolderFound(); });
    AddCommandHandler(CFileSearchThread::kSearchDone, [this] { OnSearchDone(); });
    AddCommandHandler(kCopy, [this] { OnCopy(); });
    AddCommandHandler(CJostalThread::kFileCopied, [this] { OnProgress(); });
    AddCommandHandler(CJostalThread::kCopyDone, [this] { OnCopyDone(); });
}

void CJostalView::OnInitialUpdate()
{
    CFormView::OnInitialUpdate();
    GetParentFrame()->RecalcLayout();
    ResizeParentToFit();
    // Posted rather than called, so the initial update returns first and the check, which may open
    // a message box, runs from the message loop.
    PostMessage(WM_COMMAND, kCheck, 0);
}

void CJostalView::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, jostal::IDC_SOURCE, m_strSourceFolder);
    DDX_Text(dx, jostal::IDC_DESTINATION, m_strDestinationFolder);
}

// Looks the control up on first use and keeps the pointer once found. It may return null, so
// callers test it.
CListBox* CJostalView::Lines() const
{
    if (!m_pLines)
        m_pLines = dynamic_cast<CListBox*>(GetDlgItem(jostal::IDC_LINES));
    return m_pLines;
}

std::vector<CString> CJostalView::GetLines() const
{
    std::vector<CString> lines;
    if (CListBox* list = Lines()) {
        for (int i = 0; i < list->GetCount(); ++i) {
            CString line;
            list->GetText(i, line);
            lines.push_back(line);
        }
    }
    return lines;
}

void CJostalView::AddLine(const CString& text)
{
    AddLines({text});
}

void CJostalView::AddLines(const std::vector<CString>& lines)
{
    CListBox* list = Lines();
    if (!list || lines.empty())
        return;
    for (const CString& line : lines)
        list->AddString(line);
    // The last line is selected, which scrolls it into view: once for the lines added together.
    const int count = list->GetCount();
    // With one or two lines the selection is left alone; from the third on the newest is selected,
    // index 2 of 3.
    if (count > 2)
        list->SetCurSel(count - 1);
}

CWnd* CJostalView::MainWindow()
{
    CWnd* mainWindow = AfxGetMainWnd();
    return mainWindow ? mainWindow : GetParentFrame();
}

void CJostalView::OnCheck()
{
    CJostalApp* app = GetJostalApp();
    UpdateData(TRUE);
    // The application's settings are tested, not the form's fields; those are overwritten further
    // down once the checks pass.
    if (app->m_strSourceFolder.IsEmpty() || app->m_strDestinationFolder.IsEmpty()) {
        app->m_messages.ShowMessage(jostal::kMsgNoParameters, MB_OK);
        return;
    }
    // The source comes first and the first missing folder ends the step, so at most one box
    // appears and kSearch is not posted.
    for (const auto& [folder, number] : {std::pair{app->m_strSourceFolder, jostal::kMsgNoSource},
                                         std::pair{app->m_strDestinationFolder, jostal::kMsgNoDestination}}) {
        if (FileExists(folder))
            continue;
        CString text;
        app->m_messages.LookupMessageText(text, number);
        companion::ShowMessageText(InsertMessageArgument(text, folder), MB_OK);
        return;
    }
    // Normalised once, so a trailing or doubled separator cannot move a file's place.
    m_strSourceFolder = jostal::NormaliseFolderPath(app->m_strSourceFolder);
    m_strDestinationFolder = jostal::NormaliseFolderPath(app->m_strDestinationFolder);
    // The view works on copies, so OnCopyDone can turn m_bAutoExit on for this run without
    // touching the application's setting.
    m_bSubFolders = app->m_bSubFolders;
    m_bMessage = app->m_bMessage;
    m_strFileSpec = app->m_strFileSpec;
    m_bAutoExit = app->m_bAutoExit;
    m_bCopyOnlyNewerFiles = app->m_bCopyOnlyNewerFiles;
    m_strExclude = app->m_strExclude;
    AfxGetMainWnd()->SetWindowText(u"Jostal");
    UpdateData(FALSE);
    PostMessage(WM_COMMAND, kSearch, 0);
}

void CJostalView::OnSearch()
{
    CJostalApp* app = GetJostalApp();
    if (CListBox* list = Lines())
        list->ResetContent();
    CString line;
    app->m_messages.LookupMessageText(line, jostal::kMsgSearchStart);
    AddLine(line);
    // The marks of an earlier run must go before the new one is attached: a leftover m_bCopyShown
    // would let copy lines in ahead of the search's.
    m_nShownProgress = 0;
    m_bCopyShown = m_bCopyDonePending = false;
    // Built from the normalised folders; the same values serve to claim the early run and to start
    // a new one.
    const CJostalRun::Settings settings{m_strSourceFolder, m_strDestinationFolder, m_bSubFolders,
                                        m_strFileSpec,     m_strExclude,           m_bCopyOnlyNewerFiles};
    // The run the application started before the window, else a new one; a refused search starts
    // nothing.
    m_pRun = app->TakeEarlyRun(settings);
    if (!m_pRun) {
        m_pRun = std::make_unique<CJostalRun>();
        m_pRun->Start(settings);
    }
    // Both ways meet here: a run started before the window existed learns only now where its
    // commands go.
    m_pRun->Attach(MainWindow());
}

void CJostalView::OnFolderFound()
{
    if (m_pRun)
        AddLine(m_pRun->Search().GetLastFolder());
}

void CJostalView::OnSearchDone()
{
    if (!m_pRun)
        return;
    AddLine(jostal::FormatMessageNumber(GetJostalApp()->m_messages, jostal::kMsgSearchDone,
                                        m_pRun->Search().GetFoundCount()));
    // Posted after the count line has been added, so the copy's first line follows it in the list.
    PostMessage(WM_COMMAND, kCopy, 0);
}

void CJostalView::OnCopy()
{
    m_nShowingProgress = 0;
    m_nShownProgress = 0;
    CString line;
    GetJostalApp()->m_messages.LookupMessageText(line, jostal::kMsgCopyStart);
    AddLine(line);
    // Set before the backlog is shown and before OnCopyDone can be called below, which would
    // otherwise only mark itself pending again.
    m_bCopyShown = true;
    if (!m_pRun || !m_pRun->CopyStarted()) {
        PostMessage(WM_COMMAND, CJostalThread::kCopyDone, 0); // a refused start still ends the run
        return;
    }
    ShowProgress(); // what was copied while the search ran
    // The worker posts its end once, and that command was already used up when it came too early.
    // The parked end is therefore carried out by a direct call, after the copied files have been
    // listed.
    if (m_bCopyDonePending) {
        m_bCopyDonePending = false;
        OnCopyDone();
    }
}

void CJostalView::OnProgress()
{
    // Dropping the command loses no line: the entries stay in the worker's list and OnCopy fetches
    // them.
    if (!m_bCopyShown)
        return; // shown from command 311 on
    // New lines are shown at most every kProgressInterval: a burst of copied files then costs one
    // scroll of the list, not one per file. The timer shows what arrived meanwhile.
    const auto now = std::chrono::steady_clock::now();
    if (now - m_lastProgress < kProgressInterval) {
        // The timer is needed because the worker posts no further kFileCopied until GetProgress is
        // called. For a command 10 ms after the last display, the 40 ms timer brings the lines up
        // at about 50 ms. A timer already running is not restarted, so steady traffic cannot keep
        // pushing the display back.
        if (!m_bProgressTimer)
            m_bProgressTimer = SetTimer(kProgressTimer, kProgressIntervalMs) != 0;
        return;
    }
    ShowProgress();
}

void CJostalView::OnTimer(UINT_PTR id)
{
    if (id != kProgressTimer) {
        CFormView::OnTimer(id);
        return;
    }
    // A window timer repeats until killed; this one is wanted once, and OnProgress sets it again
    // when needed.
    KillTimer(kProgressTimer);
    m_bProgressTimer = false;
    ShowProgress();
}

void CJostalView::ShowProgress()
{
    // Guards against a nested call while lines are being added: m_nShownProgress moves on only
    // afterwards, so the inner call would fetch and add the same lines again.
    if (m_nShowingProgress || !m_pRun)
        return;
    m_lastProgress = std::chrono::steady_clock::now();
    m_nShowingProgress = 1;
    // With 3 lines shown this asks for index 3 onwards. The call also lets the worker post its
    // next kFileCopied.
    const std::vector<CString> lines = m_pRun->Copy().GetProgress(m_nShownProgress);
    AddLines(lines);
    m_nShownProgress += static_cast<int>(lines.size());
    m_nShowingProgress = 0;
}

void CJostalView::OnCopyDone()
{
    // The worker clears its running mark before posting, so a command that finds the copy still
    // running is not the end of this run and is ignored.
    if (!m_pRun || m_pRun->Copy().IsRunning())
        return;
    if (!m_bCopyShown) {
        m_bCopyDonePending = true;
        return;
    }
    CJostalApp* app = GetJostalApp();
    // The timer goes first and the remaining lines are fetched at once, so no copied file can
    // appear below the closing line.
    if (m_bProgressTimer) {
        KillTimer(kProgressTimer);
        m_bProgressTimer = false;
    }
    ShowProgress();
    CString line;
    app->m_messages.LookupMessageText(line, jostal::kMsgCopyDone);
    AddLine(line);
    const std::vector<CFileRecord> errors = m_pRun->Copy().GetErrors();
    const int errorCount = static_cast<int>(errors.size());
    const int copied = m_pRun->Copy().GetProgressCount();
    if (m_bMessage) {
        if (errorCount > 0)
            AddLines(jostal::ErrorBlockLines(app->m_messages, errors));
        bool started = false;
        CString skipped;
        // A program that is set but not found leaves both started and skipped unset: the closing
        // box is shown and is given no program name.
        if (!app->m_strRun.IsEmpty() && FileExists(app->m_strRun)) {
            if (errorCount > 0) {
                skipped = app->m_strRun;
            } else {
                const INT_PTR result = reinterpret_cast<INT_PTR>(
                    ShellExecuteW(nullptr, u"open", app->m_strRun, CString(), CString(), SW_SHOWNORMAL));
                // ShellExecuteW reports success with a value above 32; smaller ones are error
                // codes.
                started = result > 32;
            }
        }
        // A started program ends this one even if automatic exit was off, and takes the place of
        // the closing box.
        if (started)
            m_bAutoExit = TRUE;
        else
            companion::ShowMessageText(jostal::ClosingText(app->m_messages, copied, errorCount, skipped), MB_OK);
    }
    ::PostMessage(HWND_BROADCAST, JostalReadyMessage(), jostal::MakeReadyWParam(copied, errorCount > 0),
                  static_cast<LPARAM>(app->m_nId));
    // Posted, so this handler returns before the window is torn down.
    if (m_bAutoExit)
        AfxGetMainWnd()->PostMessage(WM_COMMAND, ID_APP_EXIT, 0);
}
