/*
 * Runs the compile of the open project from packing to the stored settings. RunResourceCompile
 * first copies a chosen icon into the backup folder, then lets CProjectCompiler pack the resource
 * folder. Only a packed project goes on to EmbedIntoPlayer, which installs a fresh player and puts
 * the archive, the icon and the file information into it in that order. A packing failure ends the
 * run as NotCompiled; a later one gives CompiledWithFailure, because the archive is deleted only
 * after the last step. The wait window is merely kept here for callers to fetch.
 */
#include "ResourceCompile.h"

#include "CProjectCompiler.h"
#include "CResCompiler.h"
#include "CVersionCompiler.h"
#include "MenuPlayerInstall.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/CompileSettings.h"

#include "platform/core/MessageBox.h"
#include "platform/core/OsVersion.h"
#include "platform/core/PathRules.h"
#include "platform/ui/StringTable.h"

#include <mutex>
#include <utility>

namespace {

constexpr const char* kSubFolder = "RESOURCE";

// The negative default picks the form for texts that hold only "%s", such as kPackingFailed. A
// text with "%d" before "%s" needs an error of 0 or more: kIconFailed with error 5 shows "(error
// 5)" and then the path.
void ShowError(UINT id, const CString& path, int error = -1)
{
    CString text;
    if (error < 0)
        text.Format(LoadString(id), path);
    else
        text.Format(LoadString(id), error, path);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

// Platform id and major version; both 0 when the query fails.
void QueryWindowsVersion(DWORD& platformId, DWORD& major)
{
    OSVERSIONINFOW info{};
    // GetVersionExW needs the structure's size filled in before the call, or it fails.
    info.dwOSVersionInfoSize = sizeof info;
    platformId = 0;
    major = 0;
    if (GetVersionExW(&info)) {
        platformId = info.dwPlatformId;
        major = info.dwMajorVersion;
    }
}

// Method 2 after packing: false when a step failed (its message shown).
bool EmbedIntoPlayer(CAppState& app, const CompileRunSettings& settings, const CString& archivePath)
{
    DWORD platformId = 0;
    DWORD major = 0;
    QueryWindowsVersion(platformId, major);
    // A failed install has shown its own message and left the old player.
    const CString player = InstallMenuPlayer(app, app.m_project.GetRootPath());
    if (player.IsEmpty())
        return false;
    CResCompiler compiler;
    if (!compiler.EmbedProject(platformId, major, player, archivePath)) {
        ShowError(compile_strings::kEmbeddingFailed, player, compiler.m_nError);
        return false;
    }
    // An icon file that is missing by now is skipped without counting as a failure; the player
    // then keeps the icon it was installed with.
    if (settings.bOwnIcon && FileExists(settings.strIconPath) &&
        !compiler.ReplaceExeIcon(player, settings.strIconPath)) {
        ShowError(compile_strings::kIconFailed, player, compiler.m_nError);
        return false;
    }
    if (settings.bOwnFileInfo && !PatchVersionResource(player, settings.strCompany, settings.strDescription,
                                                       settings.strAppName, settings.strCopyright))
        return false;
    // The archive goes only once the player holds it and every patch is done; until then the player
    // finds it beside it.
    DeleteFileChecked(archivePath);
    return true;
}

// The function-local static is made on first use, so the window can be set at any time, even while
// other globals are still being built. An empty function means that no window is set, so a caller
// must test it before calling.
CompileWaitWindow& WaitWindow()
{
    static CompileWaitWindow window;
    return window;
}

} // namespace

void SetCompileWaitWindow(CompileWaitWindow window)
{
    WaitWindow() = std::move(window);
}

const CompileWaitWindow& GetCompileWaitWindow()
{
    return WaitWindow();
}

void RegisterCompileStrings()
{
    // The flag lets the tables be filled once however often a run starts, also when two threads
    // get here together.
    static std::once_flag once;
    std::call_once(once, [] {
        using namespace compile_strings;
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {
                {kPackingFailed, "The project could not be compiled: no file of the resource folder could be packed "
                                 "into MENU.DAT.\nThe project has not been changed.\n%s"},
                {kEmbeddingFailed, "The project could not be added to the menu application (error %d).\nThe project "
                                   "is compiled with MENU.DAT beside the menu application.\n%s"},
                {kIconFailed, "The icon could not be put into the menu application (error %d).\nThe project is "
                              "compiled with MENU.DAT beside the menu application.\n%s"},
                {kMarkingFailed, "The project file could not be written, so the project could not be marked as "
                                 "compiled.\nThe project has been put back into edit mode.\n%s"},
            });
        zumo::StringTable::Add(
            LANG_GERMAN,
            {
                {kPackingFailed, "Das Projekt konnte nicht compiliert werden: keine Datei des Resource-Ordners "
                                 "konnte in MENU.DAT gepackt werden.\nDas Projekt wurde nicht verändert.\n%s"},
                {kEmbeddingFailed, "Das Projekt konnte nicht in die Menü-Applikation eingefügt werden (Fehler %d)."
                                   "\nDas Projekt ist mit MENU.DAT neben der Menü-Applikation compiliert.\n%s"},
                {kIconFailed, "Das Icon konnte nicht in die Menü-Applikation eingefügt werden (Fehler %d).\nDas "
                              "Projekt ist mit MENU.DAT neben der Menü-Applikation compiliert.\n%s"},
                {kMarkingFailed, "Die Projektdatei konnte nicht geschrieben werden, deshalb konnte das Projekt nicht "
                                 "als compiliert markiert werden.\nDas Projekt wurde wieder in den Bearbeitungsmodus "
                                 "versetzt.\n%s"},
            });
    });
}

CompileOutcome RunResourceCompile(CAppState& app, CompileRunSettings& settings)
{
    // Has to come before the first step that can fail, as ShowError loads its text from these
    // tables.
    RegisterCompileStrings();
    const CString root = app.m_project.GetRootPath();
    const CString backup = app.m_project.GetBackupPath();

    // When the copy fails, strIconPath keeps pointing at the chosen file and the run goes on with
    // that one.
    if (settings.bOwnIcon && !settings.strIconPath.IsEmpty() && FileExists(settings.strIconPath)) {
        CString name;
        GetFileNamePart(settings.strIconPath, name);
        const CString copy = backup + "\\" + name;
        // An icon chosen from the backup folder is that copy already.
        if (zumo::path::SamePath(settings.strIconPath, copy) || CopyFileOver(settings.strIconPath, copy))
            settings.strIconPath = copy;
    }

    CProjectCompiler packer;
    // Nothing has been installed or stored in the project's settings yet, so the run can simply
    // end here.
    if (!packer.CompileToArchive(root, CString(kSubFolder), backup)) {
        ShowError(compile_strings::kPackingFailed, root + "\\" + kSubFolder);
        return CompileOutcome::NotCompiled;
    }

    CompileOutcome outcome = CompileOutcome::Compiled;
    // nMethod counts from 0, so 1 is the embedding that the comments call method 2. With 0 the
    // packed archive is already the finished result.
    if (settings.nMethod == 1 && !EmbedIntoPlayer(app, settings, packer.GetArchivePath()))
        outcome = CompileOutcome::CompiledWithFailure;

    // Reached after a failed embedding too, since the project counts as compiled then and its
    // settings must be kept with it.
    StoreCompileSettings(app, settings.nMethod, settings.strCompany, settings.strDescription, settings.strAppName,
                         settings.strCopyright);
    return outcome;
}
