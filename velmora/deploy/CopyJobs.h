// The copy jobs the authoring program hands to the copy tool "Jostal.exe" (backups, the media player
// copy, example projects) and the reaction to its answer "JOSTAL_READY". The application object's
// command handlers and its handler of the answer forward to these functions.
//
// Rules callers rely on:
// - A job is started with ShellExecuteW "open" on the program folder's "Jostal.exe" with
//   JostalCommandLine (CopyToolInstall.h). A started job is the pending one
//   (CAppState::m_nCopyJobPending holds its id); a failed start leaves no job of that id pending.
// - An answer is taken only while its own job is pending; any other answer changes nothing.
// - A backup goes into a "Vandora-Projects" folder: the chosen (or cloud) folder itself when one of its
//   components is named so (without regard to case), else a new sub-folder of that name. A backup of
//   one project goes into a folder of the project's name below it. A destination inside the source is
//   refused with string 1385: the copy would copy itself.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CAppState;

namespace copyjobs {

constexpr UINT IDS_COPY_TOOL_NOT_STARTED = 1373;
constexpr UINT IDS_BACKUP_FAILED = 1377;
constexpr UINT IDS_BACKUP_FAILED_HINT = 1378;
constexpr UINT IDS_BACKUP_DONE = 1379;
constexpr UINT IDS_BACKUP_INSIDE_SOURCE = 1385;

// Strings 1373, 1377 to 1379 and 1385 in German and English; idempotent.
void RegisterCopyJobStrings();

// Starts the copy tool for the job; true when it started (the job is then pending).
bool StartCopyJob(CAppState& app, const CString& sourceFolder, const CString& destinationFolder, int jobId);

// "%HOMEPATH%\Dropbox"; true when it exists and holds ".dropbox".
bool GetCloudFolder(CString& folder);

struct BackupJob {
    CString source;
    CString destination;
};
// What the backup dialog's choice copies where: source 0 the open project's folder, 1 the repository;
// destination 0 the chosen folder, 1 the cloud folder. 0 when the job is sound, else the string to
// show (1385).
UINT MakeBackupJob(const CAppState& app, int source, const CString& chosenFolder, int destination,
                   const CString& cloudFolder, BackupJob& job);
// Command 32827 after the application made sure a repository folder is set: the backup dialog, then
// the destination made and the copy tool started as job 1002 (string 1373 when it does not start).
void OnBackupProject(CAppState& app);

// The program folder's "Examples" folder.
CString GetExamplesFolder(const CAppState& app);
// The folder of the named example inside it; false for a name that leaves it or a missing folder.
bool GetExampleFolder(const CAppState& app, const CString& exampleName, CString& folder);
// Command 32836 once the new project of the example exists (its file in
// CAppState::m_strExampleProjectFile, the project object reset): puts the menu player, "Autorun.inf"
// and the two viewers into the root folder and starts the copy tool as job 1004 from the example folder
// into the root folder. A failed start shows string 1373 and forgets the example project.
bool StartExampleCopy(CAppState& app, const CString& exampleFolder, const CString& rootFolder);

// The answer "JOSTAL_READY" (bit 15 of wParam the error flag, bits 0 to 14 the count, lParam the job).
// Job 1002 shows 1377 and 1378 joined, or 1379 with the count; 1003 ends the pending job; 1004 ends
// it and gives the example project file to open (the application opens it and saves the project),
// also after errors. Returns that file, else empty.
CString OnCopyJobFinished(CAppState& app, bool errors, int copiedFiles, int jobId);
// The same, taken from the message's parameters.
CString OnJostalReady(CAppState& app, WPARAM wParam, LPARAM lParam);

} // namespace copyjobs
