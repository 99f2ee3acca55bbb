// Installing the menu player into a project and the runtime files a new project receives.
//
// The packed player is the program folder's file "MENU" (see CCompress.h); installed, it is the target
// folder's "MENU.EXE" with its execute bit set. A failed install shows message FILE 6 (no packed
// player) or FILE 5 (it could not be unpacked) with the packed player's path, and leaves an existing
// "MENU.EXE" as it was. An empty target folder (no project open) fails with FILE 5. The program
// folder's library folder travels beside the player (see LibraryFolder.h); a failed copy of it shows
// FILE 5 with that folder's path and fails the install.
#pragma once

#include "platform/core/CString.h"

class CAppState;

// The key text the packed player is unpacked with: a setting whose default is the build's key
// (packed_format::kDefaultPlayerKey).
void SetMenuPlayerKeySetting(const CString& keyText);
CString GetMenuPlayerKeySetting();

// Unpacks the packed player into targetFolder\MENU.EXE; that path, or empty after the message.
CString InstallMenuPlayer(CAppState& app, const CString& targetFolder);
// The same into the open project's root folder.
CString InstallMenuPlayer(CAppState& app);
// The same into a project folder after a compiled project was restored to edit mode.
CString InstallMenuPlayerFromDataFolder(CAppState& app, const CString& targetFolder);

// What a new project receives: the menu player, the HTML viewer (through its link placeholder) and
// the program folder's default "Autorun.inf" in the root folder. Each failure shows its message;
// the next step runs all the same. Nothing happens while no project is open.
void InstallProjectRuntime(CAppState& app);
