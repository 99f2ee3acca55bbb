/*
 * Puts the copy tool or a media player into the open project and builds the command line the tool
 * is started with. For a media player, the type in the record selects the program, PlaceProgram
 * copies that one file below the root folder, and for the Home Cinema player a copy job then
 * brings the rest of its folder. That job runs on after the function returns, so a result of 2 can
 * mean the copying is still under way. Failures are told by the results; the only message shown
 * here announces the copy job.
 */
#include "CopyToolInstall.h"

#include "CopyJobs.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/core/FileSystem.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

constexpr const char* kCopyTool = "Jostal.exe";
constexpr UINT IDS_PLAYER_COPY_START = 1372;

void RegisterStrings()
{
    static const bool registered = [] {
        zumo::StringTable::Add(
            LANG_ENGLISH, {{IDS_PLAYER_COPY_START, "Click \"Ok\" to start copying the player software. \n\n Please "
                                                   "wait until the copying is complete."}});
        zumo::StringTable::Add(
            LANG_GERMAN, {{IDS_PLAYER_COPY_START, "Klicken Sie auf \"Ok\" um den Kopiervorgang der Player Software zu "
                                                  "starten. \n\n Bitte warten Sie dann, bis der Kopiervorgang "
                                                  "abgeschlossen ist."}});
        return true;
    }();
    (void)registered;
}

// Ties a record key to the one program name accepted for it and to the sub-folder it goes into.
struct Player {
    const char* key;         // the record entry with the program's path
    const char* programName; // the only file name accepted there
    const char* folder;      // the project sub-folder that receives it
};

// The player's program inside root\folder: there already, or copied from the stored path. Empty
// when the stored path is not the player's program or the copy failed; `copied` tells which.
CString PlaceProgram(CAppState& app, const Player& player, const CString& storedPath, bool& copied)
{
    copied = false;
    CString name;
    GetFileNamePart(storedPath, name);
    // The stored path comes from the record, so its file name must be the expected one before
    // anything is copied.
    if (storedPath.IsEmpty() || name.CompareNoCase(CString(player.programName)) != 0)
        return CString();
    const CString target = app.GetRootFolder() + "\\" + player.folder;
    if (app.GetRootFolder().IsEmpty() || !CreateFolderPath(target))
        return CString();
    const CString placed = target + "\\" + name;
    // A program already in the project is used even if the stored path no longer exists; copied
    // stays false.
    if (zumo::fs::IsFile(placed))
        return placed;
    if (!zumo::fs::IsFile(storedPath))
        return CString();
    CString folder;
    GetFolderPart(storedPath, folder);
    CString error;
    CopyFileToFolderBuffered(name, folder, target, error);
    // Success is judged by the file being there, not by the error text of the copy.
    if (!zumo::fs::IsFile(placed))
        return CString();
    copied = true;
    return placed;
}

// A value in double quotes, escaped by the Windows command-line rules (CommandLine.h): a quote in
// it and the separators before a quote or the closing quote are doubled or escaped, so no folder name
// can end the value early and add or split switches.
CString QuotedValue(const CString& value)
{
    CString quoted(u"\"");
    int backslashes = 0;
    for (int i = 0; i < value.GetLength(); ++i) {
        const WCHAR c = value.GetAt(i);
        // Backslashes are only counted here, because how many must be written depends on the
        // character that follows them.
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote, so one
        // backslash and a quote become three backslashes and a quote. Before other characters the
        // backslashes stay as they are.
        const int repeat = c == u'"' ? 2 * backslashes + 1 : backslashes;
        for (int n = 0; n < repeat; ++n)
            quoted += u'\\';
        backslashes = 0;
        quoted += c;
    }
    for (int n = 0; n < 2 * backslashes; ++n)
        quoted += u'\\';
    quoted += u'"';
    return quoted;
}

} // namespace

// Both folders pass through QuotedValue, so spaces or quotes in them cannot break the switches
// apart. The id is written for every job, since the answer is matched by it.
CString JostalCommandLine(const CString& sourceFolder, const CString& destinationFolder, int jobId)
{
    CString line = "/SRC=" + QuotedValue(sourceFolder) + " /DST=" + QuotedValue(destinationFolder) +
                   " /FILESPEC=*.* /SUBFOLDER=1 /AUTOEXIT=1";
    if (jobId == kCopyJobExample)
        line += " /MESSAGE=0";
    line.AppendFormat(" /ID=%d", jobId);
    if (jobId == kCopyJobMediaPlayer)
        line += " /EXCLUDE=unins000.*";
    return line;
}

bool InstallCopyTool(CAppState& app, CString& path)
{
    const CString setupFolder = app.GetSetupFolder();
    if (!CopyFileToFolder(CString(kCopyTool), app.m_strProgramFolder, setupFolder))
        return false;
    path = setupFolder + "\\" + kCopyTool;
    if (!FileExists(path)) {
        path.Empty();
        return false;
    }
    // Done last, because the existence check above needs the real path.
    ReplaceRootWithCurrentDir(app, path);
    return true;
}

int CopyMediaPlayerToProject(CAppState& app, const CString& record, CString& playerPath)
{
    static constexpr Player kClassic{"MPLAYERC", "mplayerc.exe", "MPlayerC"};
    static constexpr Player kHomeCinema{"MPC-HC", "mpc-hc.exe", "MPC_HC"};
    const CString classicPath = GetRecordString(record, CString(kClassic.key), CString());
    const CString homeCinemaPath = GetRecordString(record, CString(kHomeCinema.key), CString());
    const int type = GetRecordInt(record, CString("MPLAYERTYPE"), 0);
    // Emptied first and set only on success, so every failing return leaves it empty.
    playerPath.Empty();

    bool copied = false;
    switch (type) {
    case 0:
        playerPath = "wmplayer.exe";
        return 0;
    case 1:
        // Only the program file itself is copied for this type; no copy job follows.
        playerPath = PlaceProgram(app, kClassic, classicPath, copied);
        return playerPath.IsEmpty() ? -1 : 1;
    case 2: {
        const CString placed = PlaceProgram(app, kHomeCinema, homeCinemaPath, copied);
        if (placed.IsEmpty())
            return -1;
        // A program that was already in place needs no copy job, so neither the message nor the
        // tool appears.
        if (!copied) {
            playerPath = placed;
            return 2;
        }
        RegisterStrings();
        AfxMessageBox(LoadString(IDS_PLAYER_COPY_START), MB_OK);
        CString sourceFolder;
        // The job copies from the folder of the stored path into the folder where the program was
        // just placed.
        GetFolderPart(homeCinemaPath, sourceFolder);
        CString targetFolder;
        GetFolderPart(placed, targetFolder);
        // A failed start returns before playerPath is set, although the program file has already
        // been copied.
        if (!copyjobs::StartCopyJob(app, sourceFolder, targetFolder, kCopyJobMediaPlayer))
            return -1;
        playerPath = placed;
        return 2;
    }
    default:
        return -1;
    }
}
