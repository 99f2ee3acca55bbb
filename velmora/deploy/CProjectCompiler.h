// CProjectCompiler: packs a project's resource folder into "MENU.DAT" (the "ZUMO-AR" archive, see
// foundation/CFileArchive.h) and moves the packed sources into the backup folder, listed in
// "ResFiles.lst"; restoring edit mode copies them back.
//
// Rules callers rely on:
// - The scan takes the files of the resource folder (no folders, no hidden files) in listing order,
//   lower-cased: pages (".menu", ".bti") first, then ".gif", ".bmp", ".jpg", then every other name but
//   "menu.dat"; a file above 16 MB, one that would bring the total above 64 MB and the 1001st are
//   left in place. Names that differ only in letter case are all left in place.
// - Archive entries and the list hold the lower-case names; the backup folder holds the sources
//   under their own names, and restoring gives them those names again, letter case included.
// - A source leaves the resource folder only once it lies in the backup folder with its size checked
//   and the list is written. A list that cannot be written undoes the step: the sources stay, the
//   new "MENU.DAT" is removed, the result is 0.
// - Restoring needs a list with at least one name; each must be a plain file name. "MENU.DAT" goes
//   into the backup folder (replacing the one there) only when the list named something.
// - No step shows a message.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <vector>

class CProjectCompiler : public CObject {
public:
    static constexpr DWORD kMaxFileSize = 16777216;  // 16 MB; exactly this is packed
    static constexpr DWORD kMaxTotalSize = 67108864; // 64 MB for all packed files together
    static constexpr int kMaxFiles = 1000;
    static constexpr const char* kArchiveName = "MENU.DAT";
    static constexpr const char* kListName = "ResFiles.lst";

    // Non-zero when the archive was written and the sources moved; 0 when the scan found nothing,
    // the archive could not be written or the list could not be written (nothing moved then).
    int CompileToArchive(const CString& rootPath, const CString& subFolder, const CString& backupFolder);
    // 1 when every listed file was copied back; 0 when one failed, a name was refused or the list
    // is missing or empty (then nothing is changed).
    int RestoreFromArchive(const CString& rootPath, const CString& subFolder, const CString& backupFolder);
    // Fills the scan list from the resource folder of the folders stored last.
    void ScanProjectFiles();
    // Moves the packed files into the backup folder and writes the list; false (nothing moved) when
    // the list cannot be written.
    bool WriteResFilesList();

    // The scan list and the packed list: names each followed by ";".
    const CString& GetScanList() const { return m_strScanList; }
    const CString& GetPackedList() const { return m_strPackedList; }
    const CString& GetArchivePath() const { return m_strArchivePath; }

    CString m_strRootPath;
    CString m_strSubFolder;
    CString m_strResourceFolder;
    CString m_strBackupFolder;
    CString m_strScanList;
    CString m_strPackedList;
    CString m_strUnused;
    CString m_strArchivePath;

private:
    struct Candidate {
        CString name;     // lower case, as listed and packed
        CString fileName; // as on disk
    };

    void SetFolders(const CString& rootPath, const CString& subFolder, const CString& backupFolder);

    std::vector<Candidate> m_scanned;
    std::vector<Candidate> m_packed;
};
