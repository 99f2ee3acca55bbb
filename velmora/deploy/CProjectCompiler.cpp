#include "CProjectCompiler.h"

#include "foundation/CFileArchive.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "velmora/model/CProject.h"

#include "platform/core/FileSystem.h"

#include <algorithm>
#include <cstdint>

namespace {

// The kinds taken before the rest, in this order; a kind counts where it stands after the first
// character of the name.
constexpr const char* kKindPasses[] = {".menu", ".bti", ".gif", ".bmp", ".jpg"};

bool HasKind(const CString& name, const CString& kind)
{
    return name.Find(kind, 1) >= 1;
}

CString Join(const CString& folder, const CString& name)
{
    CString path;
    BuildPath(folder, name, path);
    return path;
}

// The name the file system gives the entry that `path` finds (its letter case), or empty.
CString NameOnDisk(const CString& path)
{
    zumo::fs::FileInfo info;
    if (!zumo::fs::Stat(path, info) || !info.isRegular)
        return CString();
    CString name;
    GetFileNamePart(info.osPath, name);
    return name;
}

// Puts folder `from`'s file into folder `to` under the same name: renamed when both lie on one volume
// (`renamed` set, the source is gone), else copied with its size checked (the source stays for the
// caller to delete). A file of the target folder whose name differs only in letter case is replaced,
// so the target gets exactly this name.
bool PutIntoFolder(const CString& fileName, const CString& from, const CString& to, bool& renamed)
{
    renamed = false;
    const CString source = Join(from, fileName);
    const CString target = Join(to, fileName);
    const CString present = NameOnDisk(target);
    if (!present.IsEmpty() && present != fileName && !DeleteFileW(target))
        return false;
    if (MoveFileExW(source, target, MOVEFILE_REPLACE_EXISTING)) {
        renamed = true;
        return true;
    }
    return CopyFileToFolder(fileName, from, to);
}

} // namespace

void CProjectCompiler::SetFolders(const CString& rootPath, const CString& subFolder, const CString& backupFolder)
{
    m_strRootPath = rootPath;
    m_strSubFolder = subFolder;
    m_strResourceFolder = rootPath + "\\" + subFolder;
    m_strBackupFolder = backupFolder;
    m_strScanList.Empty();
    m_scanned.clear();
}

void CProjectCompiler::ScanProjectFiles()
{
    m_strScanList.Empty();
    m_scanned.clear();
    std::vector<zumo::fs::DirEntry> entries;
    if (!zumo::fs::ListFolder(m_strResourceFolder, entries))
        return;

    struct Listed {
        CString name;
        CString fileName;
        std::uint64_t size;
    };
    std::vector<Listed> listed;
    for (const zumo::fs::DirEntry& entry : entries) {
        if (!entry.info.isRegular ||
            (zumo::fs::AttributesOf(entry.info, entry.name) & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            continue;
        CString lower = entry.name;
        lower.MakeLower();
        listed.push_back({lower, entry.name, entry.info.size});
    }
    // Two files whose names differ only in letter case would become one entry name: both stay.
    std::vector<Listed> unique;
    for (const Listed& file : listed) {
        const auto same = [&](const Listed& other) { return other.name == file.name; };
        if (std::count_if(listed.begin(), listed.end(), same) == 1)
            unique.push_back(file);
    }

    std::uint64_t total = 0;
    std::vector<bool> taken(unique.size(), false);
    const auto take = [&](std::size_t i) {
        taken[i] = true;
        const Listed& file = unique[i];
        if (file.size > kMaxFileSize || total + file.size > kMaxTotalSize ||
            static_cast<int>(m_scanned.size()) >= kMaxFiles)
            return;
        total += file.size;
        m_scanned.push_back({file.name, file.fileName});
        m_strScanList += file.name + ";";
    };
    for (const char* kind : kKindPasses) {
        for (std::size_t i = 0; i < unique.size(); ++i)
            if (!taken[i] && HasKind(unique[i].name, CString(kind)))
                take(i);
    }
    const CString archiveName = CString(kArchiveName).MakeLower();
    for (std::size_t i = 0; i < unique.size(); ++i)
        if (!taken[i] && unique[i].name != archiveName)
            take(i);
}

int CProjectCompiler::CompileToArchive(const CString& rootPath, const CString& subFolder, const CString& backupFolder)
{
    SetFolders(rootPath, subFolder, backupFolder);
    m_strPackedList.Empty();
    m_strArchivePath.Empty();
    m_packed.clear();
    ScanProjectFiles();
    if (m_scanned.empty())
        return 0;

    CFileArchive archive;
    archive.SetBaseFolder(m_strResourceFolder);
    for (const Candidate& file : m_scanned) {
        // Read under the file's own name, stored under the lower-case one.
        if (archive.AddFileAs(Join(m_strResourceFolder, file.fileName), file.name)) {
            m_strPackedList += file.name + ";";
            m_packed.push_back(file);
        }
    }
    const CString archivePath = Join(m_strResourceFolder, CString(kArchiveName));
    if (!archive.Save(archivePath))
        return 0;
    if (!WriteResFilesList()) {
        // The project stays in edit mode: its player must not find an archive beside the pages.
        DeleteFileChecked(archivePath);
        return 0;
    }
    m_strArchivePath = archivePath;
    return 1;
}

bool CProjectCompiler::WriteResFilesList()
{
    struct Placed {
        CString fileName;
        bool renamed;
    };
    std::vector<Placed> placed;
    CString list;
    for (const Candidate& file : m_packed) {
        bool renamed = false;
        if (PutIntoFolder(file.fileName, m_strResourceFolder, m_strBackupFolder, renamed)) {
            placed.push_back({file.fileName, renamed});
            list += file.name + ";";
        }
    }
    if (!WriteUnicodeTextFile(Join(m_strBackupFolder, CString(kListName)), list)) {
        // Without the list nothing could be restored: every source goes back where it was.
        for (const Placed& file : placed) {
            if (file.renamed)
                MoveFileExW(Join(m_strBackupFolder, file.fileName), Join(m_strResourceFolder, file.fileName),
                            MOVEFILE_REPLACE_EXISTING);
        }
        return false;
    }
    for (const Placed& file : placed) {
        if (!file.renamed)
            DeleteFileChecked(Join(m_strResourceFolder, file.fileName));
    }
    return true;
}

int CProjectCompiler::RestoreFromArchive(const CString& rootPath, const CString& subFolder, const CString& backupFolder)
{
    SetFolders(rootPath, subFolder, backupFolder);
    CString text;
    ReadUnicodeTextFile(Join(m_strBackupFolder, CString(kListName)), text);
    RemoveControlChars(text);
    std::vector<CString> names;
    while (!text.IsEmpty()) {
        CString name;
        SplitAtSemicolon(name, text);
        if (name.IsEmpty())
            break;
        names.push_back(name);
    }
    if (names.empty())
        return 0;

    int result = 1;
    for (const CString& name : names) {
        // The list names files of the backup folder; anything else would reach outside it.
        const CString fileName = CProject::IsSafeFileName(name) ? NameOnDisk(Join(m_strBackupFolder, name)) : CString();
        if (fileName.IsEmpty() || !CopyFileToFolder(fileName, m_strBackupFolder, m_strResourceFolder))
            result = 0;
    }

    const CString archiveName(kArchiveName);
    if (FileExists(Join(m_strResourceFolder, archiveName))) {
        bool renamed = false;
        if (PutIntoFolder(archiveName, m_strResourceFolder, m_strBackupFolder, renamed) && !renamed)
            DeleteFileChecked(Join(m_strResourceFolder, archiveName));
    }
    return result;
}
