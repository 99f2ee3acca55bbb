/*
 * Finds the installed slideshow editor and player through the registry and starts them for a show
 * file. The constructor settles the paths and m_bAvailable, on which copying, creating and opening
 * depend. CreateShow has PrepareShowFile back up an existing show file, then launches the editor
 * without waiting for it. PlayShow works with the player copy that CopyPlayerToFolder put beside
 * the show file.
 */
#include "CFennick.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/FileSystem.h"
#include "platform/core/Registry.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/WinMessages.h"

namespace {

constexpr const char* kPlayerProgram = "Fennick.exe";
constexpr int kMaxRegistryText = 250;

CString ReadText(HKEY key, const char* name)
{
    CString value;
    if (RegQueryValueExW(key, CString(name), nullptr, value) != ERROR_SUCCESS)
        return CString();
    return value.Left(kMaxRegistryText);
}

// ShellExecute reports success with a value above 32; values up to 32 are error codes.
bool Started(HINSTANCE result)
{
    return reinterpret_cast<INT_PTR>(result) > 32;
}

} // namespace

CFennick::CFennick()
{
    // The highest number is tried first and the first usable installation ends the search: with 6
    // missing and both 5 and 3 usable, 5 is taken.
    for (int version : {6, 5, 4, 3}) {
        CString key;
        key.Format("Software\\ZU-MO\\Tandrel V%d\\Settings", version);
        if (ReadSettings(key))
            break;
    }
}

CFennick::~CFennick() = default;

bool CFennick::ReadSettings(const CString& key)
{
    m_bAvailable = 0;
    HKEY handle = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &handle) != ERROR_SUCCESS)
        return false;
    m_strVersion = ReadText(handle, "VERSION");
    m_strPlayerPath = ReadText(handle, "FN_APP_PATHNAME");
    const bool player = FileExists(m_strPlayerPath);
    m_strEditorPath = ReadText(handle, "TD_APP_PATHNAME");
    const bool editor = FileExists(m_strEditorPath);
    // Both programs must exist and the version must start with a number of at least 300: "310"
    // passes, "299" leaves m_bAvailable at 0.
    if (ParseLeadingInt(m_strVersion) >= 300)
        m_bAvailable = player && editor ? 1 : 0;
    RegCloseKey(handle);
    return m_bAvailable != 0;
}

CString CFennick::GetPlayerFileName() const
{
    CString name;
    GetFileNamePart(m_strPlayerPath, name);
    return name;
}

bool CFennick::CopyPlayerToFolder(const CString& folder)
{
    if (!FileExists(folder) || !m_bAvailable)
        return false;
    // The registry store names the program: only the player itself travels into the project.
    const CString name = GetPlayerFileName();
    if (name.CompareNoCase(CString(kPlayerProgram)) != 0 || !zumo::fs::IsFile(m_strPlayerPath))
        return false;
    CString source;
    GetFolderPart(m_strPlayerPath, source);
    return CopyFileToFolder(name, source, folder);
}

void PrepareShowFile(const CString& showFolder, CString& showFile)
{
    showFile = showFolder + "\\Show.ini";
    if (!FileExists(showFile))
        return;
    // "Show.ini" is backed up as "Show_bak.ini" in the same folder.
    const CString backup = showFile.Left(showFile.ReverseFind(u'.')) + "_bak.ini";
    CopyFileOver(showFile, backup);
}

bool CFennick::CreateShow(const CString& showFolder, CString& showFile)
{
    if (!FileExists(showFolder) || !m_bAvailable)
        return false;
    CString file;
    PrepareShowFile(showFolder, file);
    // Success means only that the editor was started; the caller has to wait for the file itself.
    // On failure showFile stays untouched.
    if (!Started(ShellExecuteW(nullptr, CString("open"), m_strEditorPath, CString("/C \"") + file + "\"", CString(),
                               SW_SHOWNORMAL)))
        return false;
    showFile = file;
    return true;
}

bool CFennick::OpenShow(const CString& showFile)
{
    if (!m_bAvailable || !FileExists(m_strEditorPath) || !FileExists(showFile))
        return false;
    return Started(ShellExecuteW(nullptr, CString("open"), m_strEditorPath, CString("/O \"") + showFile + "\"",
                                 CString(), SW_SHOWNORMAL));
}

void CFennick::PlayShow(const CString& showFile)
{
    CString folder;
    GetFolderPart(showFile, folder);
    CString program;
    // Only the file name comes from the registry entry; the folder is that of the show, so a show
    // in "D:\P\S" runs the player in "D:\P\S".
    BuildPath(folder, GetPlayerFileName(), program);
    ShellExecuteW(nullptr, CString("open"), program, showFile, CString(), SW_SHOWNORMAL);
}
