#include "MenuPlayerInstall.h"

#include "CCompress.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "platform/core/FileSystem.h"

namespace {

constexpr const char* kPackedPlayer = "MENU";
constexpr const char* kInstalledPlayer = "MENU.EXE";
constexpr const char* kAutorun = "Autorun.inf";
// The player's sound back end, which it loads from its own folder (docs/ARCHITECTURE.md, "Sound").
constexpr const char* kSoundModule = "libzumo_sound.so";

CString& PlayerKey()
{
    static CString key(packed_format::kDefaultPlayerKey);
    return key;
}

} // namespace

void SetMenuPlayerKeySetting(const CString& keyText)
{
    PlayerKey() = keyText;
}

CString GetMenuPlayerKeySetting()
{
    return PlayerKey();
}

CString InstallMenuPlayer(CAppState& app, const CString& targetFolder)
{
    const CString source = app.m_strProgramFolder + "\\" + kPackedPlayer;
    const CString target = targetFolder + "\\" + kInstalledPlayer;
    if (!FileExists(source)) {
        app.m_messages.ShowErrorArg(CString("FILE"), 6, source);
        return CString();
    }
    // Without a target folder (no project open) the name alone would land in the system's root.
    if (targetFolder.IsEmpty()) {
        app.m_messages.ShowErrorArg(CString("FILE"), 5, source);
        return CString();
    }
    CCompress compress;
    compress.SetKey(GetMenuPlayerKeySetting());
    // The program must be startable from the project folder and from the medium.
    if (!compress.UnpackFile(source, target) || !zumo::fs::SetExecutable(target)) {
        app.m_messages.ShowErrorArg(CString("FILE"), 5, source);
        return CString();
    }
    // When the program folder has it; the menu runs without it, only silent.
    CopyFileToFolder(CString(kSoundModule), app.m_strProgramFolder, targetFolder);
    return target;
}

CString InstallMenuPlayer(CAppState& app)
{
    return InstallMenuPlayer(app, app.GetRootFolder());
}

CString InstallMenuPlayerFromDataFolder(CAppState& app, const CString& targetFolder)
{
    return InstallMenuPlayer(app, targetFolder);
}

void InstallProjectRuntime(CAppState& app)
{
    if (app.GetRootFolder().IsEmpty())
        return;
    InstallMenuPlayer(app);
    // Copies the HTML viewer into the project when it is missing there; the text is not needed.
    ExpandLinkPlaceholders(app, CString("%COBRIN%"), CString());
    CString source;
    BuildPath(app.m_strProgramFolder, CString(kAutorun), source);
    if (!FileExists(source)) {
        app.m_messages.ShowErrorArg(CString("FILE"), 6, source);
        return;
    }
    if (!CopyFileToFolder(CString(kAutorun), app.m_strProgramFolder, app.GetRootFolder()))
        app.m_messages.ShowErrorArg(CString("FILE"), 5, source);
}
