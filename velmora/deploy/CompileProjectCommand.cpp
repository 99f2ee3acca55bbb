/*
 * Runs the compile command from saving the project to offering to reopen it. The info dialog does
 * the packing and reports back through two fields: whether anything was packed, which decides if
 * the project is marked and closed, and the outcome, which decides if the result dialog appears.
 * The values that dialog needs are copied out before the project object is reset.
 */
#include "CompileProjectCommand.h"

#include "CProjectCompiler.h"
#include "CResCompiler_InfoDlg.h"
#include "CResCompiler_ReadyDlg.h"
#include "MenuPlayerInstall.h"

#include "velmora/shell/CAppState.h"

#include "platform/core/FileInUse.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/StringTable.h"

#include <mutex>

namespace {

// Must run before the command loads its texts; the once flag keeps repeated commands from adding
// the two strings again.
void RegisterCommandStrings()
{
    static std::once_flag once;
    std::call_once(once, [] {
        zumo::StringTable::Add(LANG_ENGLISH,
                               {{compile_strings::kPlayerInUse, "Please close the menu application first: \n%s\n%s"}});
        zumo::StringTable::Add(LANG_GERMAN, {{compile_strings::kPlayerInUse,
                                              "Bitte schließen Sie zuerst die Menü-Applikation: \n%s\n%s"}});
    });
    RegisterCompileStrings();
}

// COMPILED=1 in the project file; when it cannot be written the project goes back to edit mode.
bool MarkCompiled(CAppState& app)
{
    CProject& project = app.m_project;
    // Set before SaveSettings so that the saved settings carry the mark.
    project.m_nCompiled = 1;
    if (project.SaveSettings())
        return true;
    // Undoes the mark in memory too, then brings the files back before the player is installed
    // into the same root folder.
    project.m_nCompiled = 0;
    CProjectCompiler restorer;
    restorer.RestoreFromArchive(project.GetRootPath(), CString("RESOURCE"), project.GetBackupPath());
    InstallMenuPlayerFromDataFolder(app, project.GetRootPath());
    CString text;
    text.Format(LoadString(compile_strings::kMarkingFailed), project.m_strProjectFile);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return false;
}

} // namespace

void OnCompileProject(CAppState& app, const CompileCommandHooks& hooks)
{
    RegisterCommandStrings();
    CResCompiler_InfoDlg info(hooks.parent);
    // Hooks are optional; an empty one is skipped.
    if (hooks.saveProject)
        hooks.saveProject();

    const CString player = app.m_project.GetRootPath() + "\\MENU.EXE";
    if (zumo::IsFileInUse(player)) {
        CString text;
        text.Format(LoadString(compile_strings::kPlayerInUse), player, app.m_project.m_strName);
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return;
    }

    info.DoModal();
    if (!info.m_nCompiled)
        return;

    // These copies outlive project.Reset() below and feed the result dialog and the reopening.
    CProject& project = app.m_project;
    const CString rootPath = project.GetRootPath();
    const CString usbDrive = project.m_strUsbDrive;
    CString usbRecord = project.m_strUsbData;
    // Only the local copy is converted; the project keeps its own text.
    usbRecord.Replace(u'\u00A6', u'\u00B6');
    const CString projectFile = project.m_strProjectFile;

    if (!MarkCompiled(app))
        return;
    if (hooks.saveProject)
        hooks.saveProject();
    project.Reset();
    app.m_pMainPageDoc = nullptr;
    if (hooks.closeAllPages)
        hooks.closeAllPages();
    app.UpdateProjectFolders();

    // A step after packing failed: its message was shown, and the result dialog would claim success.
    if (info.m_outcome != CompileOutcome::Compiled)
        return;
    CResCompiler_ReadyDlg ready(hooks.parent);
    ready.m_strRootPath = rootPath;
    ready.m_strUsbDrive = usbDrive;
    ready.m_strUsbRecord = usbRecord;
    ready.DoModal();
    // Reopening goes through the saved file path, because the project object was already reset.
    if (ready.m_nRestore && hooks.openProjectFile)
        hooks.openProjectFile(projectFile);
}
