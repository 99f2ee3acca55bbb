#include "CResCompiler.h"

#include "foundation/IconFile.h"

#include "platform/core/CFile.h"
#include "platform/core/Resource.h"

#include <limits>
#include <memory>

namespace {

// Commits the update when everything was written, else discards it; false when the commit failed.
bool EndUpdate(HANDLE update, bool written)
{
    return EndUpdateResourceW(update, written ? FALSE : TRUE) && written;
}

} // namespace

int CResCompiler::EmbedProject(DWORD platformId, DWORD majorVersion, const CString& playerPath,
                               const CString& archivePath)
{
    m_projectData.Free();
    m_nError = kNone;
    if (platformId < 2 || majorVersion < 5) {
        m_nError = kOldWindows;
        return 0;
    }
    if (!ReadWholeFile(archivePath)) {
        m_nError = kArchiveUnreadable;
        return 0;
    }
    m_nError = InsertProjectResource(playerPath);
    m_projectData.Free();
    return m_nError == kNone ? 1 : 0;
}

int CResCompiler::ReadWholeFile(const CString& path)
{
    m_projectData.Free();
    try {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
            return 0;
        const ULONGLONG length = file.GetLength();
        if (length == 0 || length > std::numeric_limits<DWORD>::max())
            return 0;
        BYTE* data = m_projectData.Allocate(static_cast<DWORD>(length), false);
        if (!data)
            return 0;
        if (file.Read(data, static_cast<UINT>(length)) != length) {
            m_projectData.Free();
            return 0;
        }
        file.Close();
    } catch (const CFileException&) {
        m_projectData.Free();
        return 0;
    }
    return 1;
}

int CResCompiler::InsertProjectResource(const CString& playerPath)
{
    if (!m_projectData.GetData() || m_projectData.GetSize() == 0)
        return kNone;
    HANDLE update = BeginUpdateResourceW(playerPath, FALSE);
    if (!update)
        return kCannotOpen;
    const bool written = UpdateResourceW(update, CString(kProjectType), CString(kProjectName), 0,
                                         m_projectData.GetData(), m_projectData.GetSize());
    if (!EndUpdate(update, written))
        return written ? kCannotCommit : kCannotWrite;
    return kNone;
}

int CResCompiler::ReplaceExeIcon(const CString& playerPath, const CString& iconPath)
{
    m_nError = kNone;
    if (playerPath.IsEmpty() || iconPath.IsEmpty())
        return 0;
    const std::unique_ptr<IconFileSet> icons = ReadIconFile(iconPath);
    if (!icons) {
        m_nError = kIconUnreadable;
        return 0;
    }
    const std::vector<BYTE> group = BuildIconGroupDirectory(*icons, kMaxIcons);
    const int count = static_cast<int>((group.size() - 6) / 14);

    HANDLE update = BeginUpdateResourceW(playerPath, FALSE);
    if (!update) {
        m_nError = kCannotCommit;
        return 0;
    }
    bool written = true;
    for (int i = 0; i < count && written; ++i) {
        const IconFileImage& image = icons->images[static_cast<std::size_t>(i)];
        written = UpdateResourceW(update, RT_ICON, i + 1, 0, image.data.data(), static_cast<DWORD>(image.data.size()));
    }
    written = written &&
              UpdateResourceW(update, RT_GROUP_ICON, kIconGroupName, 0, group.data(), static_cast<DWORD>(group.size()));
    // A half-written icon set is discarded, so the player keeps the icon it had.
    if (!EndUpdate(update, written)) {
        m_nError = written ? kCannotCommit : kCannotWrite;
        return 0;
    }
    return 1;
}
