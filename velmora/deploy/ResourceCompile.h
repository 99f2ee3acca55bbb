// The compile run: packs the open project into "MENU.DAT" (CProjectCompiler) and, with method 2,
// puts it into a freshly installed "MENU.EXE" with the chosen icon and file information.
//
// Rules callers rely on:
// - The run ends in one of three states. Not compiled: packing failed, the project is unchanged and
//   stays in edit mode. Compiled: the project's pages are in the backup folder and the menu lies in
//   "RESOURCE\MENU.DAT" (method 1; "MENU.EXE" untouched) or inside "MENU.EXE" (method 2; no
//   "MENU.DAT"). Compiled with a failure: a step after packing failed (installing or embedding into
//   the player, its icon or its file information); "MENU.DAT" stays beside the player, which finds it
//   there, and the project must be marked compiled like any compiled one, so it can be restored.
// - Every failure shows its message; the run shows nothing on success.
// - The compile settings (method and the four texts) are stored in the project and the profile after
//   every run that packed the project.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <functional>

class CAppState;
class CWnd;

namespace compile_strings {
// "%s": the resource folder.
constexpr UINT kPackingFailed = 1486;
// "%d": the error code, "%s": the player's path.
constexpr UINT kEmbeddingFailed = 1487;
constexpr UINT kIconFailed = 1488;
// "%s": the project file.
constexpr UINT kMarkingFailed = 1489;
} // namespace compile_strings

// Adds the run's texts to the string tables; idempotent.
void RegisterCompileStrings();

struct CompileRunSettings {
    int nMethod = 0; // 0: external "MENU.DAT", 1: embedded into "MENU.EXE"
    CString strCompany;
    CString strDescription;
    CString strAppName;
    CString strCopyright;
    bool bOwnIcon = false;
    bool bOwnFileInfo = false;
    CString strIconPath; // becomes the copy in the backup folder when that copy succeeds
};

enum class CompileOutcome { NotCompiled, Compiled, CompiledWithFailure };

CompileOutcome RunResourceCompile(CAppState& app, CompileRunSettings& settings);

// The wait window of a run: called with true before the run starts and with false when it has
// ended, over the settings dialog. The application sets it (its "Please wait" window); none by default.
using CompileWaitWindow = std::function<void(CWnd* over, bool show)>;
void SetCompileWaitWindow(CompileWaitWindow window);
const CompileWaitWindow& GetCompileWaitWindow();
