/*
 * Finds or creates an application's data folder under %APPDATA% and opens its profile file there;
 * Open runs CreateFolder itself, so the sub folder and file name must be set before it.
 */
#include "CAppData.h"

#include "FileHelpers.h"
#include "PathHelpers.h"

#include "platform/core/FileSystem.h"

CAppData::CAppData()
{
    // The running application's name: its program file's title.
    CString program;
    GetModuleFileNameW(nullptr, program);
    GetFileTitlePart(program, m_applicationName);
}

bool CAppData::CreateFolder()
{
    if (m_applicationName.IsEmpty())
        return false;
    CString appData;
    if (GetEnvironmentFolder("%APPDATA%", appData) && FileExists(appData)) {
        m_folder = appData + u'\\' + m_makerFolder + u'\\' + m_subFolder;
        if (!FileExists(m_folder))
            CreateFolderPath(m_folder);
    }
    // Asks the disk again, because the result of the creation call is not looked at.
    m_folderMissing = !FileExists(m_folder);
    return !m_folderMissing;
}

bool CAppData::Open()
{
    // A repeated call keeps the open profile, even if the names were changed in between.
    if (m_open)
        return true;
    if (!CreateFolder())
        return false;
    m_path = m_folder + u'\\' + m_fileName + u'.' + m_extension;
    m_open = m_profile.Create(m_path, m_applicationName);
    return m_open;
}

void CAppData::SetHeader(const CString& version, const CString& internet, const CString& copyright)
{
    m_profile.SetHeader(version, internet, copyright);
}
