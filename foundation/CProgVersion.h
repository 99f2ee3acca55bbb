// CProgVersion: the running program's folder, its version and copyright from its own version block,
// and the date of its folder.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <cstdint>

class CProgVersion : public CObject {
public:
    // The string table read: US English, Unicode; the help viewer's block is German ("040704b0").
    explicit CProgVersion(const CString& stringTable = CString("040904b0"));

    // Folder, version texts, numbers and copyright; a module without a version block sets nothing.
    void ReadVersionResource(HINSTANCE module);
    // The creation time of the program's folder and its date text; left empty when the folder's
    // status cannot be read.
    void ReadFileDate(HINSTANCE module);

    const CString& GetProgFolder() const { return m_strProgFolder; }
    // "%02d%02d%02d" of the first three numbers of the file version: 2.1.15.0 gives "020115".
    const CString& GetVersion() const { return m_strVersion; }
    // The file version as the version block holds it.
    const CString& GetFileVersion() const { return m_strFileVersion; }
    const CString& GetCopyright() const { return m_strCopyright; }
    std::int32_t GetMajor() const { return m_nMajor; }
    std::int32_t GetMinor() const { return m_nMinor; }
    std::int32_t GetRelease() const { return m_nRelease; }
    std::int64_t GetFolderCreated() const { return m_tFolderCreated; }
    // "%02i%02i%02i": year - 2000, month, day.
    const CString& GetDate() const { return m_strDate; }

private:
    CString m_strStringTable;
    CString m_strProgFolder;
    CString m_strVersion;
    CString m_strFileVersion;
    CString m_strCopyright;
    std::int32_t m_nMajor = 0;
    std::int32_t m_nMinor = 0;
    std::int32_t m_nRelease = 0;
    std::int64_t m_tFolderCreated = 0;
    CString m_strDate;
};
