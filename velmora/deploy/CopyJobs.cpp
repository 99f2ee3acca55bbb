/*
 * Starts the external copy tool for backups and example projects and handles its answer. The link
 * between the two halves is a single pending job id in the application state: StartCopyJob sets
 * it, and OnCopyJobFinished accepts only an answer carrying that id. Backups go from the dialog
 * through MakeBackupJob, which works out and checks both folders, to the start of the tool. An
 * example copy first puts the player and its companion files in place, and its project file path
 * waits in the application state until the answer arrives.
 */
#include "CopyJobs.h"

#include "CBackupDlg.h"
#include "CopyToolInstall.h"
#include "MenuPlayerInstall.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/shell/CAppState.h"

#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace copyjobs {

namespace {

const CString kCopyTool(u"Jostal.exe");
const CString kProjectsFolder(u"Vandora-Projects");

CString Format(UINT id, int value)
{
    CString text;
    text.Format(LoadString(id), value);
    return text;
}

// True when one component of the path is named "Vandora-Projects".
bool HasProjectsFolder(const CString& path)
{
    int start = 0;
    const int length = path.GetLength();
    // Runs one step past the last character so that the final component is compared too. Whole
    // components are compared: "D:\Vandora-Projects\Old" matches, "D:\My-Vandora-Projects" does
    // not.
    for (int i = 0; i <= length; ++i) {
        if (i < length && !zumo::path::IsSeparator(path.GetAt(i)))
            continue;
        if (path.Mid(start, i - start).CompareNoCase(kProjectsFolder) == 0)
            return true;
        start = i + 1;
    }
    return false;
}

// Callers append "\\" and a name, so "D:\" is cut to "D:" and no doubled separator arises. A path
// of a single separator is kept.
CString WithoutTrailingSeparators(CString path)
{
    while (path.GetLength() > 1 && zumo::path::IsSeparator(path.GetAt(path.GetLength() - 1)))
        path = path.Left(path.GetLength() - 1);
    return path;
}

} // namespace

void RegisterCopyJobStrings()
{
    // The initialiser of a static local runs once, so later calls add nothing.
    static const bool registered = [] {
        zumo::StringTable::Add(
            LANG_GERMAN,
            {{IDS_COPY_TOOL_NOT_STARTED, "FEHLER: \n\n Die Kopier-App \"Jostal\" konnte nicht gestartet werden"},
             {IDS_BACKUP_FAILED, "FEHLER \n\n Beim Kopieren sind Fehler aufgetreten.\nBitte prüfen Sie, ob Sie beim "
                                 "Backup-Ordner über Schreibberechtigung verfügen und ob die Speicherkapazität "
                                 "ausreichend ist. \n\n"},
             {IDS_BACKUP_FAILED_HINT, "Gegebenenfalls wählen Sie eine anderes Laufwerk / einen anderen Ordner."},
             {IDS_BACKUP_DONE, "Backup \n\n Das Backup wurde erfolgreich angelegt. \n nEs wurden %d Dateien kopiert"},
             {IDS_BACKUP_INSIDE_SOURCE, "FEHLER \n\n Der Backup-Ordner liegt im Ordner, der gesichert werden soll. "
                                        "\n\n Bitte wählen Sie einen anderen Ordner."}});
        zumo::StringTable::Add(
            LANG_ENGLISH,
            {{IDS_COPY_TOOL_NOT_STARTED, "ERROR: \n\n The copy-app \"Jostal\" could not be started."},
             {IDS_BACKUP_FAILED, "ERROR \n\n When copying errors occurred. \nPlease verify if you have write "
                                 "permission for the backup folder and whether the storage capacity is sufficient. "
                                 "\n\n"},
             {IDS_BACKUP_FAILED_HINT, "You may choose a different drive / folder."},
             {IDS_BACKUP_DONE, "Backup \n\n The backup has been successfully created. \n %d files were copied."},
             {IDS_BACKUP_INSIDE_SOURCE, "ERROR \n\n The backup folder lies inside the folder to be backed up. "
                                        "\n\n Please choose another folder."}});
        return true;
    }();
    (void)registered;
}

bool StartCopyJob(CAppState& app, const CString& sourceFolder, const CString& destinationFolder, int jobId)
{
    const INT_PTR result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, u"open", app.m_strProgramFolder + "\\" + kCopyTool,
                      JostalCommandLine(sourceFolder, destinationFolder, jobId), CString(), SW_SHOWNORMAL));
    // ShellExecute reports success by a value above 32; smaller values are error codes.
    if (result <= 32) {
        // Another job that is still pending keeps its id when this start fails.
        if (app.m_nCopyJobPending == jobId)
            app.m_nCopyJobPending = 0;
        return false;
    }
    // There is one slot, so a new job replaces an earlier pending one, whose answer is then
    // ignored.
    app.m_nCopyJobPending = jobId;
    return true;
}

bool GetCloudFolder(CString& folder)
{
    // Empty on return when the home path cannot be expanded. When only the cloud folder is
    // missing, the path is still filled in, so callers must go by the result.
    folder.Empty();
    CString home;
    if (!ExpandEnvironmentPath(CString(u"%HOMEPATH%"), home))
        return false;
    folder = home + "\\Dropbox";
    // The marker file is required as well, so an ordinary folder that happens to have this name is
    // not offered.
    return FileExists(folder) && FileExists(folder + "\\.dropbox");
}

// With project folder "C:\Work\Shop" and chosen folder "D:\Save\", source 0 gives the destination
// "D:\Save\Vandora-Projects\Shop", while source 1 copies the repository straight into
// "D:\Save\Vandora-Projects". The job is filled in even when it is refused, so check the result
// before using it.
UINT MakeBackupJob(const CAppState& app, int source, const CString& chosenFolder, int destination,
                   const CString& cloudFolder, BackupJob& job)
{
    CString target = WithoutTrailingSeparators(destination == 1 ? cloudFolder : chosenFolder);
    if (!HasProjectsFolder(target))
        target += "\\" + kProjectsFolder;
    if (source == 0) {
        job.source = WithoutTrailingSeparators(app.GetProjectFolder());
        CString name;
        GetFileNamePart(job.source, name);
        target += "\\" + name;
    } else {
        job.source = WithoutTrailingSeparators(app.m_strRepositoryFolder);
    }
    job.destination = target;
    // An empty source, such as no open project folder, is refused with the same message. The test
    // comes last because the destination is complete only now.
    if (job.source.IsEmpty() || zumo::path::IsInsideFolder(job.destination, job.source))
        return IDS_BACKUP_INSIDE_SOURCE;
    return 0;
}

void OnBackupProject(CAppState& app)
{
    RegisterCopyJobStrings();
    CString cloudFolder;
    const bool cloud = GetCloudFolder(cloudFolder);

    CBackupDlg dialog;
    dialog.m_nCloudAvailable = cloud ? 1 : 0;
    dialog.m_strRepositoryFolder = app.m_strRepositoryFolder;
    dialog.m_nSource = 0;
    dialog.m_strChosenFolder.Empty();
    dialog.m_nDestination = 0;
    // Cancelling leaves the disk and the pending job untouched.
    if (dialog.DoModal() != IDOK)
        return;

    BackupJob job;
    if (const UINT refused =
            MakeBackupJob(app, dialog.m_nSource, dialog.m_strChosenFolder, dialog.m_nDestination, cloudFolder, job)) {
        AfxMessageBox(LoadString(refused), MB_OK);
        return;
    }
    // The folder is made only after the job was accepted, so a refused backup creates nothing.
    CreateFolderPath(job.destination);
    if (!StartCopyJob(app, job.source, job.destination, kCopyJobBackup))
        AfxMessageBox(LoadString(IDS_COPY_TOOL_NOT_STARTED), MB_OK);
}

CString GetExamplesFolder(const CAppState& app)
{
    return app.m_strProgramFolder + "\\Examples";
}

bool GetExampleFolder(const CAppState& app, const CString& exampleName, CString& folder)
{
    // The name is checked before it is joined to the path, so it cannot lead out of the examples
    // folder.
    if (!zumo::path::IsSafeRelativeName(exampleName))
        return false;
    folder = GetExamplesFolder(app) + "\\" + exampleName;
    return FileExists(folder);
}

bool StartExampleCopy(CAppState& app, const CString& exampleFolder, const CString& rootFolder)
{
    RegisterCopyJobStrings();
    // These files are placed before the tool starts, since the tool then works on the same root
    // folder on its own.
    InstallMenuPlayer(app, rootFolder);
    CopyFileToFolder(CString(u"Autorun.inf"), app.m_strProgramFolder, rootFolder);
    const CString filesFolder = rootFolder + "\\FILES";
    CopyFileToFolder(CString(u"Cobrin.exe"), app.m_strProgramFolder, filesFolder);
    CopyFileToFolder(CString(u"Gaskel.exe"), app.m_strProgramFolder, filesFolder);
    if (StartCopyJob(app, exampleFolder, rootFolder, kCopyJobExample))
        return true;
    // Without a running job no answer will come to collect this path.
    app.m_strExampleProjectFile.Empty();
    AfxMessageBox(LoadString(IDS_COPY_TOOL_NOT_STARTED), MB_OK);
    return false;
}

CString OnCopyJobFinished(CAppState& app, bool errors, int copiedFiles, int jobId)
{
    // The test for 0 is needed because an answer with job id 0 would otherwise match the idle
    // state.
    if (app.m_nCopyJobPending == 0 || app.m_nCopyJobPending != jobId)
        return CString();
    switch (jobId) {
    case kCopyJobBackup:
        RegisterCopyJobStrings();
        if (errors)
            AfxMessageBox(LoadString(IDS_BACKUP_FAILED) + LoadString(IDS_BACKUP_FAILED_HINT), MB_OK);
        else
            AfxMessageBox(Format(IDS_BACKUP_DONE, copiedFiles), MB_OK);
        app.m_nCopyJobPending = 0;
        return CString();
    case kCopyJobMediaPlayer:
        app.m_nCopyJobPending = 0;
        return CString();
    case kCopyJobExample: {
        app.m_nCopyJobPending = 0;
        // A local copy, since the stored path is cleared before it is returned. A missing file
        // yields an empty result, and the caller has nothing to open.
        const CString project = app.m_strExampleProjectFile;
        if (project.IsEmpty() || !FileExists(project))
            return CString();
        app.m_strExampleProjectFile.Empty();
        return project;
    }
    // An id not handled here stays pending.
    default:
        return CString();
    }
}

CString OnJostalReady(CAppState& app, WPARAM wParam, LPARAM lParam)
{
    // For example, wParam 0x8005 means errors with 5 files copied. The count has 15 bits and so
    // ends at 32767.
    return OnCopyJobFinished(app, (wParam & 0x8000) != 0, static_cast<int>(wParam & 0x7FFF), static_cast<int>(lParam));
}

} // namespace copyjobs
