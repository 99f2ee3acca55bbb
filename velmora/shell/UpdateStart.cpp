/*
 * Decides whether an update may start and, if so, launches the updater from a work folder in the
 * temporary folder. StartNobrak runs the checks in a fixed order: override file, version, open
 * project, server address, the user's consent. Only then does it copy the two programs, build the
 * command line and start Pellwick with it. Each check that stops the run has its own outcome, so
 * the caller can tell them apart even when no message is shown.
 */
#include "UpdateStart.h"

#include "CAppState.h"
#include "ShellStrings.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "foundation/TextFiles.h"
#include "platform/core/FixedPlaces.h"
#include "platform/core/MessageBox.h"
#include "platform/core/PathRules.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

bool IsHttpsAddress(const CString& address)
{
    CString scheme = address.Left(8);
    scheme.MakeLower();
    return scheme == "https://" && address.GetLength() > 8;
}

// Folder\name copied over the work folder's file of that name; the copy's path, or empty.
CString CopyIntoWorkFolder(const CString& programFolder, const CString& workFolder, const CString& name)
{
    // With an empty folder the target would become "\" and the name, a path in the root of the
    // drive.
    if (workFolder.IsEmpty())
        return CString();
    const CString source = programFolder + "\\" + name;
    const CString target = workFolder + "\\" + name;
    return CopyFileOver(source, target) ? target : CString();
}

// %TEMP%\ZUMO\UDM3, each level created when missing; empty when the temporary folder is unknown or a
// level cannot be made.
CString UpdateWorkFolder()
{
    CString folder;
    CString displayFolder;
    if (!GetTempFolder(folder, displayFolder))
        return CString();
    CString work = FileExists(folder) ? folder : displayFolder;
    // CreateSubFolder also moves work down to the folder it made, so the second call works inside
    // the first one's result and is skipped when the first fails.
    if (!CreateSubFolder(work, "ZUMO") || !CreateSubFolder(work, "UDM3"))
        return CString();
    return work;
}

} // namespace

void ApplyUpdateOverride(const CString& text, int& trace, CString& version)
{
    if (text.Find(CString("TRACE=1")) >= 0)
        trace = 1;
    // Tested second, so "TRACE=0" wins when the text holds both.
    if (text.Find(CString("TRACE=0")) >= 0)
        trace = 0;
    const CString key("SWVERSION=");
    const int at = text.Find(key);
    if (at < 0)
        return;
    const CString value = text.Mid(at + key.GetLength());
    // A version is taken as exactly six characters; with fewer, the caller's version stays.
    if (value.GetLength() < 6)
        return;
    const CString candidate = value.Left(6);
    const int number = ParseLeadingInt(candidate);
    // The number only checks the range; the text itself is kept with any leading zero. "010203"
    // parses as 10203 and is accepted, "000999" as 999 is not.
    if (number >= 10000 && number <= 999999)
        version = candidate;
}

bool IsUpToDate(const CString& webVersion, const CString& version)
{
    // The versions are compared as text, which matches their numeric order only when both have the
    // same length: "010203" comes before "010300". An unknown (empty) web version never counts as
    // up to date, so the update then goes on.
    return !webVersion.IsEmpty() && webVersion.Compare(version) <= 0;
}

CString BuildUpdateCommandLine(const CAppState& app, const ProductSettings& settings, const CString& nobrakCopy,
                               int trace, const CString& version)
{
    // The folder and file paths are put in quotes because they may contain blanks, which would
    // otherwise split them into several arguments.
    CString line = "/NOBRAK=\"" + nobrakCopy + "\"";
    line.AppendFormat(" /TRACE=%d", trace);
    line += " /WEBURL=" + settings.webSiteEnglish;
    line += " /DOWNLOADURL=" + settings.updateServer + "/nobrak/vdr_v1";
    line += " /APP=Vandora";
    line += " /PROGFOLDER=\"" + app.m_strProgramFolder + "\"";
    line += " /LAUNCH=\"Velmora.exe\"";
    line += " /SWVERSION=" + version;
    line += app.SelectsGerman() ? " /LANG=GER" : " /LANG=ENU";
    return line;
}

UpdateStartOutcome StartNobrak(CAppState& app, bool interactive, const ProductSettings& settings)
{
    RegisterShellStrings();
    // A local copy, so a version from the override file affects this run only and leaves the
    // application's own version alone.
    CString version = app.m_version.GetVersion();
    int trace = 0;

    const CString overrideFile(kUpdateOverrideFile);
    CString overrideText;
    if (FileExists(overrideFile) && ReadUnicodeTextFile(overrideFile, overrideText) > 0 && !overrideText.IsEmpty()) {
        // Applied before the message, which thus shows the values really in force, and before the
        // version test: a lower SWVERSION makes the same web version count as newer.
        ApplyUpdateOverride(overrideText, trace, version);
        AfxMessageBox(CString::Formatted("TRACE\n\nACHTUNG \n\nDas Updateverhalten wird aktuell durch:\n %s \n "
                                         "gesteuert.\n\n[SETTINGS]\nTRACE=%d\nSWVERSION=%s\n\nWebversion=%s (real)",
                                         zumo::path::ToSlashes(zumo::places::MapWindowsPath(overrideFile)), trace,
                                         version, app.m_strWebVersion),
                      MB_OK);
    }

    if (IsUpToDate(app.m_strWebVersion, version)) {
        if (interactive)
            AfxMessageBox(LoadString(shell_strings::kUpToDate));
        return UpdateStartOutcome::UpToDate;
    }
    // As with the version test, the message appears only in interactive use; otherwise the outcome
    // alone tells the caller.
    if (app.IsProjectOpen()) {
        if (interactive)
            AfxMessageBox(LoadString(shell_strings::kCloseProjectFirst));
        return UpdateStartOutcome::ProjectOpen;
    }
    // The update manager downloads and installs what this address serves: only over https.
    if (!IsHttpsAddress(settings.updateServer)) {
        // Shown in a silent run too, unlike the two messages above.
        AfxMessageBox(CString::Formatted(LoadString(shell_strings::kUpdateServerNotHttps), settings.updateServer),
                      MB_OK | MB_ICONERROR);
        return UpdateStartOutcome::Refused;
    }
    if (interactive) {
        const CString question = LoadString(shell_strings::kUpdateSteps) +
                                 LoadString(shell_strings::kUpdateAdminRights) +
                                 LoadString(shell_strings::kUpdateContinue);
        // Any answer but Yes ends here, before a file is copied. A silent run skips the question
        // and goes straight on.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return UpdateStartOutcome::Declined;
    }

    // If the work folder cannot be made, it is empty, both copies come back empty and the run ends
    // as NotStarted below.
    const CString workFolder = UpdateWorkFolder();
    const CString nobrakCopy = CopyIntoWorkFolder(app.m_strProgramFolder, workFolder, "Nobrak.exe");
    const CString pellwickCopy = CopyIntoWorkFolder(app.m_strProgramFolder, workFolder, "Pellwick.exe");
    const CString commandLine = BuildUpdateCommandLine(app, settings, nobrakCopy, trace, version);
    if (trace == 1)
        AfxMessageBox(CString::Formatted("TRACE\n\nApplication=%s\n\nParameter=%s\n", pellwickCopy, commandLine),
                      MB_OK);

    // A missing copy is given the value 0, which lies in ShellExecuteW's error range up to 32, so
    // both kinds of failure share the branch below.
    const INT_PTR started = pellwickCopy.IsEmpty()
                                ? 0
                                : reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, "open", pellwickCopy, commandLine,
                                                                          CString(), SW_SHOWNORMAL));
    if (started <= 32) {
        // Without a copy there is no work path to show, so the message names the program in the
        // program folder instead.
        const CString shown = pellwickCopy.IsEmpty() ? app.m_strProgramFolder + "\\Pellwick.exe" : pellwickCopy;
        AfxMessageBox(
            CString::Formatted(LoadString(shell_strings::kUpdateLauncherMissing), zumo::path::ToSlashes(shown)),
            MB_OK | MB_ICONERROR);
        return UpdateStartOutcome::NotStarted;
    }
    // Cleared only after the launcher has started, so a declined or failed update leaves the flag
    // as it was.
    if (interactive)
        app.m_bClosingMessage = false;
    return UpdateStartOutcome::Started;
}
