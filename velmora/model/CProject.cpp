/*
 * Keeps one menu project in step with its disk side: a folder tree, a profile file and a
 * [SETTINGS] section. Create makes the folders first, then the file inside them, then saves; Open
 * reads the settings first, because the root folder they name is part of the start page path.
 * Settings travel as one record: BuildSettingsRecord feeds SaveSettings, and ReadSettings passes
 * what it read to ParseSettingsRecord. Folder settings are held relative to m_strProjectFolder and
 * joined to it on request, so a project can be moved as a whole. Failures on the way through
 * Create and Open are reported by ShowFileError, which needs m_pMessageManager.
 */
#include "CProject.h"

#include "foundation/CMessageManager.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/Record.h"
#include "platform/core/PathRules.h"

IMPLEMENT_DYNAMIC(CProject, CObject)

namespace {

const char* const kSettingsSection = "SETTINGS";
const char* const kProfileName = "VANDORA";
const char* const kMainPage = "START.MENU";
const char* const kProjectExtension = ".MENUP";

const char* const kDefaultRoot = "ROOT";
const char* const kDefaultBackup = "RES_BACKUP";
const char* const kDefaultRecycle = "RECYCLE_BIN";
const char* const kDefaultTemp = "TEMP";
const char* const kDefaultResource = "ROOT\\RESOURCE";
const char* const kDefaultFiles = "ROOT\\FILES";

// Returns the result by value so that paths can be nested in one expression, as for the start
// page.
CString Joined(const CString& folder, const CString& name)
{
    CString path;
    BuildPath(folder, name, path);
    return path;
}

// A folder setting from a file: the standard name when the stored one would lead outside.
CString SafeFolder(const CString& value, const char* standard)
{
    // An empty value passes the test and is kept; only a value that fails it is swapped for the
    // standard name. For example "..\\OTHER" read as ROOTFOLDER becomes "ROOT".
    return CProject::IsSafeFolderSetting(value) ? value : CString(standard);
}

// The result is stored as the value of a single key in the settings record. Separators of its own
// would be taken for the ends of fields there, so they are exchanged for the nested kind first.
CString Nested(const CString& record)
{
    CString nested = record;
    ReplaceChar(nested, RECORD_SEPARATOR, NESTED_RECORD_SEPARATOR);
    return nested;
}

} // namespace

CProject::CProject()
{
    m_strInternet = m_Profile.GetInternet();
}

bool CProject::IsSafeFileName(const CString& name)
{
    // IsSafeRelativeName also serves folder settings with several parts, such as "ROOT\\FILES", so
    // separators have to be refused by the loop below. The name "." is tested apart because it
    // would stand for the parent folder itself.
    if (name == "." || !zumo::path::IsSafeRelativeName(name))
        return false;
    for (int i = 0; i < name.GetLength(); ++i)
        if (zumo::path::IsSeparator(name[i]) || name[i] < u' ' || name[i] == u'\x7F')
            return false;
    return true;
}

bool CProject::IsSafeFolderSetting(const CString& value)
{
    return value.IsEmpty() || zumo::path::IsSafeRelativeName(value);
}

// Works on memory only: nothing on disk is touched. m_strInternet and m_pMessageManager keep their
// values, so the same object can go on to Create or Open another project.
void CProject::Reset()
{
    m_strStartPagePath.Empty();
    m_strName.Empty();
    m_strLanguage.Empty();
    m_strProjectFolder.Empty();
    m_strProjectFile.Empty();
    m_strMainPage.Empty();
    m_strRootFolder.Empty();
    m_strTempFolder.Empty();
    m_strResourceFolder.Empty();
    m_strBackupFolder.Empty();
    m_strRecycleFolder.Empty();
    m_strCompany.Empty();
    m_strCopyright.Empty();
    m_strWebFolder.Empty();
    m_strWebServerFolder.Empty();
    m_strCdUsbFolder.Empty();
    m_strWindowsFolder.Empty();
    m_strWebFifthFolder.Empty();
    m_nOpen = 0;
    m_nCompiled = 0;
    m_bStrictImageSize = true;
}

void CProject::ShowFileError(int number, const CString& path) const
{
    // Without a message manager the failure stays silent and the caller's return value is the only
    // sign of it. The path is shown with forward slashes.
    if (m_pMessageManager)
        m_pMessageManager->ShowErrorArg("FILE", number, zumo::path::ToSlashes(path));
}

// Reports the failure itself, so callers just return false and must not show a second message for
// the same folder.
bool CProject::MakeFolder(const CString& path) const
{
    if (CreateFolderPath(path))
        return true;
    ShowFileError(4, path);
    return false;
}

bool CProject::Create(const CString& parentFolder, const CString& projectName, const CString& version,
                      const CString& language)
{
    if (!m_pMessageManager)
        return false;
    // These members are set before anything can fail. After a failed Create they already hold the
    // new values, while m_nOpen is raised only at the very end.
    m_strName = projectName;
    m_strLanguage = language;
    m_strMainPage = kMainPage;
    m_strStartPagePath.Empty();

    const CString projectFolder = Joined(parentFolder, projectName);
    // The name becomes both a folder and a file name, so it is tested before the first folder is
    // made. A name such as "a\\b" ends here with nothing created on disk.
    if (!IsSafeFileName(projectName)) {
        ShowFileError(4, projectFolder);
        return false;
    }
    if (!CreateFolders(projectFolder))
        return false;

    // CreateFolders has set m_strProjectFolder by now. With parent "C:\\Menus" and name "Demo" the
    // file is "C:\\Menus\\Demo\\Demo.MENUP".
    const CString projectFile = Joined(m_strProjectFolder, projectName + kProjectExtension);
    m_Profile.SetUnicode(true);
    if (!m_Profile.Create(projectFile, kProfileName)) {
        ShowFileError(3, projectFile);
        return false;
    }
    m_strProjectFile = projectFile;
    // The header has to be set before SaveSettings, which writes the file anew.
    m_Profile.SetHeader(version, m_strInternet, CString());
    m_strStartPagePath = Joined(Joined(Joined(m_strProjectFolder, m_strRootFolder), "RESOURCE"), kMainPage);
    if (!SaveSettings()) {
        ShowFileError(3, projectFile);
        return false;
    }
    m_nOpen = 1;
    return true;
}

// Stops at the first folder that cannot be made; the ones made before it stay on disk, and their
// settings stay set.
bool CProject::CreateFolders(const CString& projectFolder)
{
    if (!MakeFolder(projectFolder))
        return false;
    // Set as soon as the project folder exists, since Create builds the project file path from it.
    m_strProjectFolder = projectFolder;

    const struct {
        const char* name;
        CString CProject::*setting;
    } folders[] = {
        {kDefaultRoot, &CProject::m_strRootFolder},         {kDefaultBackup, &CProject::m_strBackupFolder},
        {kDefaultRecycle, &CProject::m_strRecycleFolder},   {kDefaultTemp, &CProject::m_strTempFolder},
        {kDefaultResource, &CProject::m_strResourceFolder}, {kDefaultFiles, &CProject::m_strFilesFolder},
    };
    // The project folder is made before this loop, and ROOT comes before its sub folders in the
    // table. Each path is made in full, then cut back to its relative form before it is kept:
    // "C:\\Menus\\Demo\\ROOT\\FILES" is stored as "ROOT\\FILES".
    for (const auto& folder : folders) {
        CString path = Joined(projectFolder, folder.name);
        if (!MakeFolder(path))
            return false;
        MakeRelativePath(path, projectFolder);
        this->*folder.setting = path;
    }
    return true;
}

bool CProject::Open(const CString& path, bool openExistingOnly)
{
    m_Profile.SetUnicode(true);
    if (openExistingOnly)
        m_Profile.Open(path);
    else
        m_Profile.Create(path, kProfileName);
    // The results of Open and Create are not looked at; IsOpen decides for both ways. On failure
    // the settings and paths of this object are still the former ones.
    if (!m_Profile.IsOpen()) {
        ShowFileError(1, path);
        return false;
    }
    ReadSettings();
    // The project folder is taken from where the file lies now, not from anything stored in it. It
    // must be set before GetRootPath, which joins it to the root folder just read.
    CString folder = path;
    GetFolderPart(path, folder);
    m_strProjectFolder = folder;
    m_strStartPagePath = Joined(Joined(GetRootPath(), "RESOURCE"), kMainPage);
    m_strProjectFile = path;
    m_nOpen = 1;
    return true;
}

bool CProject::SaveSettings()
{
    CProfile::Saving saving(m_Profile);
    // The steps run in this order and stop at the first failure, so EndSave is reached only after
    // the section was written. The Saving object spans the whole chain.
    return m_Profile.RenewFile() && m_Profile.WriteSection(kSettingsSection, BuildSettingsRecord()) &&
           m_Profile.EndSave();
}

void CProject::ReadSettings()
{
    m_Profile.ReadHeader();
    CString record;
    m_Profile.ReadSection(kSettingsSection, SettingsKeyList(), record);
    ParseSettingsRecord(record);
}

// A setting has to appear under the same key here, in ParseSettingsRecord and in SettingsKeyList;
// add or rename it in all three, or it will not survive saving and reopening.
CString CProject::BuildSettingsRecord() const
{
    CString record;
    AddRecordString(record, "LANGUAGE", m_strLanguage);
    AddRecordString(record, "BACKUPFOLDER", m_strBackupFolder);
    AddRecordString(record, "TEMPFOLDER", m_strTempFolder);
    AddRecordString(record, "NAME", m_strName);
    AddRecordString(record, "ROOTFOLDER", m_strRootFolder);
    AddRecordString(record, "FILESFOLDER", m_strFilesFolder);
    AddRecordString(record, "RESOURCEFOLDER", m_strResourceFolder);
    AddRecordString(record, "RECYCLEFOLDER", m_strRecycleFolder);
    AddRecordString(record, "MAINPAGE", kMainPage);
    AddRecordInt(record, "COMPILED", m_nCompiled);
    AddRecordString(record, "COMPANY", m_strCompany);
    AddRecordString(record, "COPYRIGHT", m_strCopyright);
    // The spelling of this key is part of the file format: existing project files hold the text
    // under it.
    AddRecordString(record, "FILEDESCRIPTIOPN", m_strFileDescription);
    AddRecordString(record, "INTERNALNAME", m_strInternalName);
    AddRecordInt(record, "COMPILERMETHOD", m_nCompilerMethod);
    AddRecordString(record, "USBDRIVE", m_strUsbDrive);
    AddRecordString(record, "USBDATA", m_strUsbData);
    AddRecordString(record, "MPLAYER", m_strMediaPlayer);
    AddRecordString(record, "SUBMENUTEMPLATE", m_strSubmenuTemplate);
    AddRecordString(record, "IMAGESIZEMODE", m_bStrictImageSize ? "STRICT" : "LIBERAL");
    return record;
}

void CProject::ParseSettingsRecord(const CString& record)
{
    // A key that is absent gives the default named here, so a project file with few settings still
    // yields a usable folder tree.
    m_strLanguage = GetRecordString(record, "LANGUAGE", "ENGLISH");
    m_strName = GetRecordString(record, "NAME", "START");
    m_strRootFolder = SafeFolder(GetRecordString(record, "ROOTFOLDER", kDefaultRoot), kDefaultRoot);
    m_strBackupFolder = SafeFolder(GetRecordString(record, "BACKUPFOLDER", kDefaultBackup), kDefaultBackup);
    m_strTempFolder = SafeFolder(GetRecordString(record, "TEMPFOLDER", kDefaultTemp), kDefaultTemp);
    m_strFilesFolder = SafeFolder(GetRecordString(record, "FILESFOLDER", kDefaultFiles), kDefaultFiles);
    m_strResourceFolder = SafeFolder(GetRecordString(record, "RESOURCEFOLDER", kDefaultResource), kDefaultResource);
    m_strRecycleFolder = SafeFolder(GetRecordString(record, "RECYCLEFOLDER", kDefaultRecycle), kDefaultRecycle);
    m_strMainPage = GetRecordString(record, "MAINPAGE", kMainPage);
    m_nCompiled = GetRecordInt(record, "COMPILED", 0);
    m_strCompany = GetRecordString(record, "COMPANY", m_strCompany);
    m_strCopyright = GetRecordString(record, "COPYRIGHT", m_strCopyright);
    m_strFileDescription = GetRecordString(record, "FILEDESCRIPTIOPN", CString());
    m_strInternalName = GetRecordString(record, "INTERNALNAME", CString());
    m_nCompilerMethod = GetRecordInt(record, "COMPILERMETHOD", 0);
    m_strUsbDrive = GetRecordString(record, "USBDRIVE", CString());
    m_strUsbData = GetRecordString(record, "USBDATA", CString());
    m_strMediaPlayer = GetRecordString(record, "MPLAYER", CString());
    // Joined to the root folder by the application: it must stay inside it.
    m_strSubmenuTemplate = GetRecordString(record, "SUBMENUTEMPLATE", CString());
    if (!IsSafeFolderSetting(m_strSubmenuTemplate))
        m_strSubmenuTemplate.Empty();
    // Just the exact text "LIBERAL" turns strict sizes off; an absent or unknown value counts as
    // strict.
    m_bStrictImageSize = GetRecordString(record, "IMAGESIZEMODE", "STRICT") != "LIBERAL";
}

CString CProject::SettingsKeyList()
{
    CString keys;
    for (const char* key : {"LANGUAGE",    "NAME",           "ROOTFOLDER",       "BACKUPFOLDER",    "TEMPFOLDER",
                            "FILESFOLDER", "RESOURCEFOLDER", "RECYCLEFOLDER",    "MAINPAGE",        "COMPILED",
                            "COMPANY",     "COPYRIGHT",      "FILEDESCRIPTIOPN", "INTERNALNAME",    "COMPILERMETHOD",
                            "USBDRIVE",    "USBDATA",        "MPLAYER",          "SUBMENUTEMPLATE", "IMAGESIZEMODE"})
        AddRecordKey(keys, key);
    return keys;
}

void CProject::SetCompileSettings(int method, const CString& company, const CString& fileDescription,
                                  const CString& internalName, const CString& copyright)
{
    m_nCompilerMethod = method;
    m_strCompany = company;
    m_strFileDescription = fileDescription;
    m_strInternalName = internalName;
    m_strCopyright = copyright;
}

CString CProject::GetRootPath() const
{
    return Joined(m_strProjectFolder, m_strRootFolder);
}

void CProject::GetFilesPath(CString& path, CString& folderName) const
{
    path = Joined(m_strProjectFolder, m_strFilesFolder);
    // The folder name is fixed and does not follow the setting: with FILESFOLDER "ROOT\\DATA" the
    // path ends in DATA while the name is still "FILES".
    folderName = "FILES";
}

CString CProject::GetTempPath() const
{
    return Joined(m_strProjectFolder, m_strTempFolder);
}

CString CProject::GetBackupPath() const
{
    return Joined(m_strProjectFolder, m_strBackupFolder);
}

CString CProject::GetRecyclePath() const
{
    return Joined(m_strProjectFolder, m_strRecycleFolder);
}

void CProject::SetSubmenuTemplate(const CString& path)
{
    m_strSubmenuTemplate = path;
}

void CProject::SetUsbSettings(const CString& drive, const CString& record)
{
    m_strUsbDrive = drive;
    m_strUsbData = Nested(record);
}

void CProject::SetMediaPlayer(const CString& record)
{
    m_strMediaPlayer = Nested(record);
}

bool CProject::MoveToRecycleFolder(const CString& path) const
{
    const CString folder = GetRecyclePath();
    // With no project folder the recycle path would be a bare relative name, looked up from the
    // current directory, so that case is refused first. The folder is not created here when it is
    // missing.
    return !m_strProjectFolder.IsEmpty() && FileExists(folder) && MoveFileToFolder(path, folder);
}

// Parents stand before their children in the table. Entries with a null member are made but not
// remembered. Unlike the folders of CreateFolders, the kept paths are full ones, ready for
// GetWebFolders.
bool CProject::CreateWebFolders()
{
    const struct {
        const char* path;
        CString CProject::*kept;
    } folders[] = {
        {"WEB", &CProject::m_strWebFolder},
        {"WEB\\WEBSERVER", &CProject::m_strWebServerFolder},
        {"WEB\\WEBSERVER\\menu", nullptr},
        {"WEB\\WEBSERVER\\menu\\files", nullptr},
        {"WEB\\WEBSERVER\\menu\\resource", nullptr},
        {"WEB\\CD-USB", &CProject::m_strCdUsbFolder},
        {"WEB\\CD-USB\\WINDOWS", &CProject::m_strWindowsFolder},
    };
    for (const auto& folder : folders) {
        const CString path = Joined(m_strProjectFolder, folder.path);
        // A failure leaves the members of the earlier entries set and the later ones as they were.
        if (!MakeFolder(path))
            return false;
        if (folder.kept)
            this->*folder.kept = path;
    }
    return true;
}

void CProject::GetWebFolders(CString& web, CString& webServer, CString& cdUsb, CString& windows, CString& fifth) const
{
    web = m_strWebFolder;
    webServer = m_strWebServerFolder;
    cdUsb = m_strCdUsbFolder;
    windows = m_strWindowsFolder;
    fifth = m_strWebFifthFolder;
}
