/*
 * Leads the user from choosing resources to writing the project files. Each choice runs a dialog;
 * on OK, TakeResource keeps the set and updates the page preview, and UpdateButtons opens the next
 * steps according to what the preview has loaded. Start-up checks, scripted commands and the exit
 * are posted to the main window, so they run after the current handler has returned. Once
 * m_bEnding is set, no further scripted command runs.
 */
#include "tools/tamblo/CTambloView.h"

#include "tools/tamblo/CTambloApp.h"
#include "tools/tamblo/CTambloDlg.h"
#include "tools/tamblo/TambloTexts.h"
#include "tools/tamblo/TemplateFolders.h"

#include "companions/shared/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/StringHelpers.h"
#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/CFrameWnd.h"
#include "platform/ui/ProcessBus.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StringTable.h"

IMPLEMENT_DYNCREATE(CTambloView, CFormView)

namespace {

// The commands of ZUMO_TAMBLO_COMMANDS.
std::deque<UINT> ScriptedCommands()
{
    // Entries that do not give a number above zero are dropped, so "5, 0,7" yields 5 and 7. An
    // unset variable gives an empty queue.
    std::deque<UINT> commands;
    CString text;
    if (GetEnvironmentVariableW(CString(u"ZUMO_TAMBLO_COMMANDS"), text) == 0)
        return commands;
    while (!text.IsEmpty()) {
        CString part;
        SplitAtSeparator(part, text, CString(u","));
        part.Trim();
        if (const int command = ParseLeadingInt(part); command > 0)
            commands.push_back(static_cast<UINT>(command));
    }
    return commands;
}

} // namespace

CTambloView::CTambloView() : CFormView(tamblo::IDD_FORM)
{
    tamblo::RegisterTambloResources();
    // The four button ids must be consecutive and in the order of the kinds, because the id is
    // computed from the kind here and the kind from the id in RunCommand. The kind is captured by
    // value, so each handler keeps its own.
    for (int kind = 1; kind <= 4; ++kind)
        AddCommandHandler(tamblo::IDC_BACKGROUND + kind - 1, [this, kind] { OnChooseResource(kind); });
    AddCommandHandler(tamblo::IDC_CREATE, [this] { OnCreateProject(); });
    AddCommandHandler(IDCANCEL, [this] { OnCancel(); });
    AddCommandHandler(kStartupCheck, [this] { OnStartupCheck(); });
    AddCommandHandler(kNextScriptedCommand, [this] { OnNextScriptedCommand(); });
}

void CTambloView::OnInitialUpdate()
{
    CTambloApp* app = GetTambloApp();
    m_strTemplateFolder = app ? app->m_strTemplateFolder : CString();
    BuildPath(m_strTemplateFolder, CString(u"Background"), m_strBackgroundFolder);
    BuildPath(m_strTemplateFolder, CString(u"Titlebar"), m_strTitlebarFolder);
    BuildPath(m_strTemplateFolder, CString(u"Menubar"), m_strMenubarFolder);
    BuildPath(m_strTemplateFolder, CString(u"Button"), m_strButtonFolder);
    BuildPath(m_strTemplateFolder, CString(u"ProjectFiles"), m_strProjectFilesFolder);
    m_preview.Attach(GetDlgItem(tamblo::IDC_PREVIEW));
    CFormView::OnInitialUpdate();
    // Only the background can be chosen at first; UpdateButtons enables the others as parts are
    // loaded.
    for (int id : {tamblo::IDC_TITLEBAR, tamblo::IDC_MENUBAR, tamblo::IDC_BUTTONS, tamblo::IDC_CREATE})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(FALSE);

    CFrameWnd* frame = GetParentFrame();
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!frame || !cancel)
        return;
    // The layout must be settled before the Cancel button and the frame are measured.
    frame->RecalcLayout();
    ResizeParentToFit(FALSE);
    CRect cancelRect;
    cancel->GetWindowRect(&cancelRect);
    ScreenToClient(&cancelRect);
    CRect frameRect;
    frame->GetWindowRect(&frameRect);
    CRect frameClient;
    frame->GetClientRect(&frameClient);
    const CRect workArea = zumo::ScreenWorkArea();
    // The Cancel button's right and bottom edges, in view coordinates, decide the size, so a
    // control placed beyond them could be cut off. With a right edge of 600, a frame 16 wider than
    // its client area and a work area of 1920, the width is 600 + 16 + 20 = 636 and x is (1920 -
    // 636) / 2 = 642.
    const int width = std::min(cancelRect.right + (frameRect.Width() - frameClient.Width()) + 20, workArea.Width());
    const int height =
        std::min(cancelRect.bottom + (frameRect.Height() - frameClient.Height()) + 20, workArea.Height());
    frame->MoveWindow((workArea.Width() - width) / 2, (workArea.Height() - height) / 2, width, height);
}

void CTambloView::OnDraw(CDC* /*dc*/)
{
    if (m_bFirstPaint)
        return;
    // Set before posting, so later repaints do not start the check again. Posting keeps the
    // check's message boxes out of the painting.
    m_bFirstPaint = true;
    PostToMainWindow(kStartupCheck);
}

void CTambloView::OnDestroy()
{
    m_preview.Detach();
    CFormView::OnDestroy();
}

// Falls back to the parent frame while the application has no main window yet; with neither, the
// command is dropped.
void CTambloView::PostToMainWindow(UINT command)
{
    CWnd* main = AfxGetMainWnd();
    if (!main)
        main = GetParentFrame();
    if (main)
        main->PostMessage(WM_COMMAND, command, 0);
}

// Runs once, after the first paint. A start without the authoring program ends the program. A
// missing template folder ends it too, except for the installer kind "Nobrak", where the download
// text is shown and the form stays open. Scripted commands are read only when the program goes on.
void CTambloView::OnStartupCheck()
{
    CTambloApp* app = GetTambloApp();
    if (!app)
        return;
    if (!app->m_bStartedByVelmora) {
        companion::ShowMessageText(tamblo::JoinedStrings(tamblo::IDS_HOWTO1, tamblo::IDS_HOWTO4), MB_OK);
        m_bEnding = true;
        PostToMainWindow(kExitCommand);
        return;
    }
    if (!FileExists(app->m_strTemplateFolder)) {
        if (app->m_strInstaller == "Nobrak") {
            companion::ShowMessageText(
                tamblo::JoinedStrings(tamblo::IDS_NOINSTALL1, tamblo::IDS_NOINSTALL2) + app->DownloadText(), MB_OK);
        } else {
            companion::ShowMessageText(LoadString(tamblo::IDS_FOLDER_GONE) + app->m_strTemplateFolder, MB_OK);
            m_bEnding = true;
            PostToMainWindow(kExitCommand);
            return;
        }
    }
    m_scriptedCommands = ScriptedCommands();
    if (!m_scriptedCommands.empty())
        PostToMainWindow(kNextScriptedCommand);
}

// Runs one command per message and posts the next only after it has returned, so a command that
// opens a modal dialog holds back the rest. The command leaves the queue before it runs, so it
// cannot be taken twice.
void CTambloView::OnNextScriptedCommand()
{
    if (m_scriptedCommands.empty() || m_bEnding)
        return;
    const UINT command = m_scriptedCommands.front();
    m_scriptedCommands.pop_front();
    RunCommand(command);
    if (!m_scriptedCommands.empty() && !m_bEnding)
        PostToMainWindow(kNextScriptedCommand);
}

void CTambloView::RunCommand(UINT command)
{
    if (command >= static_cast<UINT>(tamblo::IDC_BACKGROUND) && command <= static_cast<UINT>(tamblo::IDC_BUTTONS)) {
        // As a person would: a disabled button does nothing.
        CWnd* button = GetDlgItem(static_cast<int>(command));
        if (button && button->IsWindowEnabled())
            OnChooseResource(static_cast<int>(command) - tamblo::IDC_BACKGROUND + 1);
    } else if (command == static_cast<UINT>(tamblo::IDC_CREATE)) {
        CWnd* button = GetDlgItem(tamblo::IDC_CREATE);
        if (button && button->IsWindowEnabled())
            OnCreateProject();
    } else if (command == static_cast<UINT>(IDCANCEL)) {
        OnCancel();
    }
}

// The dialog draws into its own preview, which lives in the view and so keeps earlier candidates
// from one dialog to the next, even cancelled ones. The form's preview changes only after OK.
void CTambloView::OnChooseResource(int kind)
{
    CTambloApp* app = GetTambloApp();
    CTambloDlg dialog(AfxGetMainWnd());
    dialog.SetPreview(&m_dialogPreview);
    dialog.SetKind(kind);
    CString categoryFolder;
    CString thumbnailFolder;
    CString dataFolder;
    if (app)
        tamblo::ScanTemplateFolders(app->m_templateProject, kind, categoryFolder, thumbnailFolder, dataFolder);
    dialog.SetFolders(categoryFolder, thumbnailFolder, dataFolder);
    if (dialog.DoModal() != IDOK)
        return;
    TakeResource(dialog.GetSet(kind));
}

void CTambloView::TakeResource(const CMenuResource& set)
{
    // OK without a selection gives a set of kind 0, which is ignored here.
    if (set.m_nKind < 1 || set.m_nKind > 4)
        return;
    // The preview must load the set first, because UpdateButtons reads its loaded flags.
    m_preview.SetResource(set);
    m_sets[static_cast<std::size_t>(set.m_nKind - 1)] = set;
    UpdateButtons();
}

// Only enables, never disables: a loaded background opens the title bar, and background and title
// bar together open the menu bar, the buttons and the creation of the project.
void CTambloView::UpdateButtons()
{
    const auto enable = [this](int id) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(TRUE);
    };
    if (m_preview.IsBackgroundLoaded())
        enable(tamblo::IDC_TITLEBAR);
    if (m_preview.IsBackgroundLoaded() && m_preview.IsTitleBarLoaded())
        for (int id : {tamblo::IDC_TITLEBAR, tamblo::IDC_MENUBAR, tamblo::IDC_BUTTONS, tamblo::IDC_CREATE})
            enable(id);
}

// The files are written before the broadcast, because the message tells the receiver that they are
// there. It goes to all top-level windows, and its registered number lets the authoring program
// recognise it.
void CTambloView::OnCreateProject()
{
    CTambloApp* app = GetTambloApp();
    if (app)
        tamblo::WriteProjectFiles(app->m_strResourceFolder, app->m_strTemplateFolder, m_sets);
    ::PostMessage(HWND_BROADCAST, TambloReadyMessage(), 0, 0);
    m_bEnding = true;
    PostToMainWindow(kExitCommand);
}

void CTambloView::OnCancel()
{
    // Set before the exit is posted, so that scripted commands still waiting do not run in the
    // meantime.
    m_bEnding = true;
    PostToMainWindow(kExitCommand);
}
