// CAppData: the per-user data file of an application, in %APPDATA%\ZU-MO\<sub folder>.
#pragma once

#include "CProfile.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

class CAppData : public CObject {
public:
    CAppData();

    // Builds %APPDATA%\<maker folder>\<sub folder> and creates what is missing; true when it exists.
    bool CreateFolder();
    // Creates the folder and then the profile <folder>\<file name>.<extension>; true once open.
    bool Open();
    void SetHeader(const CString& version, const CString& internet, const CString& copyright);

    void SetApplicationName(const CString& name) { m_applicationName = name; }
    void SetSubFolder(const CString& subFolder) { m_subFolder = subFolder; }
    void SetFileName(const CString& fileName) { m_fileName = fileName; }
    void SetExtension(const CString& extension) { m_extension = extension; }

    bool IsFolderMissing() const { return m_folderMissing; }
    bool IsOpen() const { return m_open; }
    const CString& GetFolder() const { return m_folder; }
    const CString& GetPath() const { return m_path; }
    const CString& GetApplicationName() const { return m_applicationName; }
    CProfile& GetProfile() { return m_profile; }

private:
    bool m_folderMissing = true;
    CString m_folder;
    CString m_path;
    CProfile m_profile;
    CString m_makerFolder = "ZU-MO";
    CString m_applicationName;
    CString m_subFolder;
    CString m_fileName;
    CString m_extension = "ini";
    bool m_open = false;
};
