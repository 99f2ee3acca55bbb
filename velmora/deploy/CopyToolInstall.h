// Putting the copy tool and a media player into the open project, for the page objects that run them.
//
// Rules callers rely on:
// - Both only report by their results; the caller shows its own message (1393, 1392).
// - A media player's program is taken from the object's record (MPLAYERC, MPC-HC, which come from the
//   registry store); it is copied only when it is an existing regular file with the player's program
//   name ("mplayerc.exe", "mpc-hc.exe", without regard to case).
// - The Home Cinema player's whole folder is copied by the copy tool as job 1003; a successful start
//   marks the job pending (CAppState::m_nCopyJobPending).
#pragma once

#include "platform/core/CString.h"

class CAppState;

// Copy job ids of the copy tool's command line ("/ID=") and of its answer "JOSTAL_READY".
enum CopyJobId {
    kCopyJobBackup = 1002,
    kCopyJobMediaPlayer = 1003,
    kCopyJobExample = 1004,
};

// The copy tool's command line of a job: source and destination quoted, all files with sub-folders,
// ending by itself; the example job adds "/MESSAGE=0", the media player job "/EXCLUDE=unins000.*".
CString JostalCommandLine(const CString& sourceFolder, const CString& destinationFolder, int jobId);

// Copies "Jostal.exe" from the program folder into the project's setup folder (which must exist);
// the copy's path in its "%CURRENTDIR%" form. False, the output unchanged, when the copy failed.
bool InstallCopyTool(CAppState& app, CString& path);

// MPLAYERTYPE 0: "wmplayer.exe", nothing copied, result 0. Type 1: the program copied into
// root\MPlayerC, result 1. Type 2: the program copied into root\MPC_HC and, when it was not there
// yet, string 1372 and the copy tool started for the rest of its folder, result 2. The output names
// the program (a full path for types 1 and 2); -1 and an empty output on any failure.
int CopyMediaPlayerToProject(CAppState& app, const CString& record, CString& playerPath);
