// CUpdate: the update engine. It knows the update area A of the update server (the address with its
// "/de" or "/en"), fetches the description A/updateinfo.htm, downloads every file it names from
// A/download/<name> into a local folder, one after the other, and copies the downloads into the
// program folder. It shows nothing; the view (CNobrakView.h) drives it with posted commands.
//
// Rules callers rely on:
// - The description's values are read from tags: INFO in the page, VERSION, DATE and FILES inside
//   INFO, each the trimmed text between the first "<NAME>" and the first "</NAME>" (empty unless the
//   opening tag comes first). FetchInfo succeeds only for a complete 200 answer whose VERSION and
//   FILES are not empty; the last status tells whether a server answered at all (0: none).
// - FILES is a "|"-separated list of plain file names; the file count is the number of names before
//   the first empty one.
// - A name that is not a plain file name (IsPlainFileName) is neither downloaded nor counted as a
//   download; it is kept in the refused list, so the run cannot reach its installation.
// - Before each download any file an earlier run left at its local path is removed, so a failed
//   download leaves no file there (the client writes a download beside its target and renames it
//   only when complete).
// - Install copies every downloaded file over the file of its name in the program folder; a target
//   that cannot be replaced goes to the error list and the others are still copied. A file that
//   replaces an executable one, or is a native program, gets the execute bit.
// - The per-file command is posted once for every download started, whatever its outcome; the final
//   command once, when no name is left or a download could not be started.
// - The engine keeps the client alive until a running download has ended (see the destructor).
#pragma once

#include "tools/shared/CInternetClient.h"

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

// A name that stays inside its folder: not empty, not "." or "..", no separator, no drive.
bool IsPlainFileName(const CString& name);
// The update area may be reached only over https, or over plain http on this machine's loopback
// address (127.0.0.0/8, "localhost", "[::1]"), where nothing between the ends can change the files.
bool IsSecureUpdateAddress(const CString& address);

class CUpdate : public CObject {
public:
    CUpdate() = default;
    // Waits for a running download, whose worker writes into the client's parameter block.
    ~CUpdate() override;
    CUpdate(const CUpdate&) = delete;
    CUpdate& operator=(const CUpdate&) = delete;

    void SetBaseUrl(const CString& address);
    bool FetchInfo();
    // INFO, VERSION, DATE and FILES from the page; the file count from FILES.
    void Parse();
    int CountFiles() const;

    void StartDownloads(const CString& localFolder, HWND window, int fileCommand, int finalCommand);
    void DownloadNext();
    // True when every path of the downloaded list names a file (a failed download leaves none).
    bool AllDownloadsArrived() const;
    // Deletes the session holder of the downloads when the client owns one.
    void DropDownloadSession();
    // Copies the downloads into the folder; the number installed.
    int Install(const CString& programFolder);

    CInternetClient m_client;
    CString m_strBaseUrl;
    CString m_strPage;
    CString m_strInfo;
    CString m_strVersion;
    CString m_strDate;
    CString m_strFiles;
    CString m_strDownloaded; // local path of every download started, each followed by "|"
    CString m_strLocalFolder;
    CString m_strErrorList; // every target that failed, each followed by a line feed
    CString m_strRefused;   // every name refused, each followed by a line feed
    int m_nFileCount = 0;
    int m_nDownloadsDone = 0;
    int m_nLastStatus = 0;
    CString m_strRemaining;
    HWND m_hWnd = nullptr;
    int m_nFileCommand = 0;
    int m_nFinalCommand = 0;

private:
    void StartNextDownload();
    void PostFinal();
};
