// The library folder of the programs that travel with a menu (see docs/ARCHITECTURE.md, Media that
// travel): "zumolib" in the program folder, carried beside the menu player into every project.
//
// Rules callers rely on:
// - A program folder without a library folder (a build that uses the machine's own Qt) has nothing
//   to carry: the copy succeeds and the project receives none.
// - The copy holds the folder's files and sub-folders; a file of the same size and modification
//   time in the target stays (copies keep the time), so a repeated install copies only what changed.
#pragma once

#include "platform/core/CString.h"

extern const char* const kLibraryFolderName;

// programFolder\zumolib -> targetFolder\zumolib, sub-folders included. False when a folder could not
// be made or listed or a file could not be copied.
bool CopyLibraryFolder(const CString& programFolder, const CString& targetFolder);
