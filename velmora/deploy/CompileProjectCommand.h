// The command "Compile Project...": saves the project, refuses while the menu player of the root
// folder is running (string 1386), shows the compiler's dialogs and, once the project is packed,
// marks it compiled, closes it and shows the result dialog.
//
// Rules callers rely on:
// - A running player (IsFileInUse on root folder\MENU.EXE) stops the command before anything is
//   compiled; the project has been saved already.
// - A compile that packed nothing leaves the project open and unchanged apart from that save.
// - A packed project is always marked COMPILED=1 in its project file and closed, also when a later
//   step failed (its message shown, no result dialog). When that mark cannot be written, the project
//   is put back into edit mode (its files restored, a fresh player installed) and stays open, so its
//   pages never lie only in the backup folder of a project marked as editable.
// - The result dialog's "Restore edit mode" opens the project file again.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>

class CAppState;
class CWnd;

namespace compile_strings {
// "Please close the menu application first: \n%s\n%s": the player's path and the project's name.
constexpr UINT kPlayerInUse = 1386;
} // namespace compile_strings

// What the application object does for the command.
struct CompileCommandHooks {
    std::function<void()> saveProject;                        // CVelmoraApp::SaveProject
    std::function<void()> closeAllPages;                      // all page windows, without questions
    std::function<void(const CString& path)> openProjectFile; // CVelmoraApp::OpenProjectFile
    CWnd* parent = nullptr;
};

void OnCompileProject(CAppState& app, const CompileCommandHooks& hooks);
