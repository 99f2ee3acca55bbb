// Fuzz target: opening a project file and saving its settings.
//
// The input is the project file's bytes. Folder settings read never lead out of the project folder,
// and the saved settings read back as they were saved.
#include "FuzzFiles.h"

#include "velmora/model/CProject.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const FuzzFiles files("project");
    const std::string file = (files.folder / "P.MENUP").string();
    FuzzFiles::Write(file, data, size);
    const CString path = CString::FromUtf8(file);

    CProject project;
    if (!project.Open(path, true))
        return 0;
    for (const CString* folder :
         {&project.m_strRootFolder, &project.m_strTempFolder, &project.m_strFilesFolder, &project.m_strResourceFolder,
          &project.m_strBackupFolder, &project.m_strRecycleFolder})
        FUZZ_CHECK(CProject::IsSafeFolderSetting(*folder));
    const CString record = project.BuildSettingsRecord();
    if (!project.SaveSettings())
        return 0;

    CProject again;
    FUZZ_CHECK(again.Open(path, true));
    FUZZ_CHECK(again.BuildSettingsRecord() == record);
    return 0;
}
