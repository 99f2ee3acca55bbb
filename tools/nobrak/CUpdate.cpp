/*
 * Fetches a tagged description page, cuts its values out and works through its file list one
 * download per posted command. m_strFiles keeps the list as received, m_strRemaining loses a name
 * from its front at each step, and m_strDownloaded gains the local path of each download begun;
 * AllDownloadsArrived and Install read that last list. StartDownloads therefore needs a successful
 * FetchInfo before it, and Install needs the downloads to have ended.
 */
#include "tools/nobrak/CUpdate.h"

#include "foundation/FileHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/net/InternetUrl.h"
#include "platform/ui/ProcessBus.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const CString kSeparator(u"|");

bool IsLoopbackHost(CString host)
{
    host.MakeLower();
    if (host == "localhost" || host == "::1" || host == "[::1]")
        return true;
    // 127.0.0.0/8 as four decimal parts.
    const QStringList parts = host.toQString().split(u'.');
    if (parts.size() != 4 || parts[0] != "127")
        return false;
    for (const QString& part : parts) {
        bool ok = false;
        const int value = part.toInt(&ok);
        if (!ok || value < 0 || value > 255 || part.isEmpty() || part.size() > 3)
            return false;
    }
    return true;
}

// A native program file (its first bytes are the ELF header's).
bool IsNativeProgram(const CString& path)
{
    CFile file;
    char magic[4] = {};
    // A file shorter than four bytes fails the length test. The literal is split because E is a
    // hex digit and would be read as part of \x7f.
    return file.Open(path, CFile::modeRead | CFile::shareDenyNone) && file.Read(magic, 4) == 4 &&
           QByteArray(magic, 4) == QByteArray("\x7f"
                                              "ELF",
                                              4);
}

} // namespace

bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name == "." || name == ".." || !zumo::path::IsSafeRelativeName(name))
        return false;
    // One separator is enough to refuse a name, which keeps downloads directly in the local
    // folder. Codes below 0x20 include the line feed that ends an entry of the error list.
    for (int i = 0; i < name.GetLength(); ++i) {
        const WCHAR c = name.GetAt(i);
        if (zumo::path::IsSeparator(c) || c == u':' || c < 0x20)
            return false;
    }
    return true;
}

bool IsSecureUpdateAddress(const CString& address)
{
    DWORD service = 0;
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    if (!AfxParseURL(address, service, server, object, port) || server.IsEmpty())
        return false;
    if (service == AFX_INET_SERVICE_HTTPS)
        return true;
    return service == AFX_INET_SERVICE_HTTP && IsLoopbackHost(server);
}

CUpdate::~CUpdate()
{
    // The worker clears the busy flag as its last write into the block before it posts.
    std::atomic_ref<int> busy(m_client.m_ThreadParameter.m_nBusy);
    // Members are destroyed after this body, so the client still exists while the loop waits.
    while (busy.load() != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void CUpdate::SetBaseUrl(const CString& address)
{
    // Expected without a slash at its end: FetchInfo and StartNextDownload add their own.
    m_strBaseUrl = address;
    m_nFileCount = 0;
    m_nDownloadsDone = 0;
}

bool CUpdate::FetchInfo()
{
    if (m_strBaseUrl.IsEmpty())
        return false;
    const bool fetched = m_client.GetText(m_strBaseUrl + "/" + "updateinfo.htm", m_strPage);
    m_nLastStatus = m_client.m_nLastStatus;
    if (!fetched)
        return false;
    Parse();
    // A complete page without an INFO tag leaves the values empty and fails here.
    return !m_strVersion.IsEmpty() && !m_strFiles.IsEmpty();
}

void CUpdate::Parse()
{
    m_nFileCount = 0;
    GetTagText(m_strPage, CString(u"INFO"), m_strInfo);
    GetTagText(m_strInfo, CString(u"VERSION"), m_strVersion);
    GetTagText(m_strInfo, CString(u"DATE"), m_strDate);
    GetTagText(m_strInfo, CString(u"FILES"), m_strFiles);
    m_nFileCount = CountFiles();
}

int CUpdate::CountFiles() const
{
    // "a.exe|b.dll" gives 2, "a.exe||b.dll" gives 1. Names that are refused later count too.
    CString rest = m_strFiles;
    int count = 0;
    for (;;) {
        CString name;
        SplitAtSeparator(name, rest, kSeparator);
        if (name.IsEmpty())
            return count;
        ++count;
    }
}

void CUpdate::StartDownloads(const CString& localFolder, HWND window, int fileCommand, int finalCommand)
{
    m_strLocalFolder = localFolder;
    m_hWnd = window;
    m_nFileCommand = fileCommand;
    m_nFinalCommand = finalCommand;
    m_nDownloadsDone = 0;
    m_strRemaining = m_strFiles;
    m_strDownloaded.Empty();
    m_strRefused.Empty();
    DropDownloadSession();
    m_client.m_pSession = new CMySession;
    m_client.m_bOwnSession = true;
    StartNextDownload();
}

void CUpdate::DownloadNext()
{
    StartNextDownload();
}

void CUpdate::StartNextDownload()
{
    CString name;
    // For "a.exe|..\b.exe|c.exe" the first call starts a.exe, the second notes ..\b.exe as refused
    // and goes on to c.exe, and the third finds no name and posts the final command.
    for (;;) {
        SplitAtSeparator(name, m_strRemaining, kSeparator);
        if (name.IsEmpty()) {
            PostFinal();
            return;
        }
        if (IsPlainFileName(name))
            break;
        m_strRefused += name + "\n";
    }
    const CString localPath = m_strLocalFolder + "\\" + name;
    // Noted before the start, so that a download that cannot even begin is found missing by
    // AllDownloadsArrived.
    m_strDownloaded += localPath + "|";
    if (FileExists(localPath))
        DeleteFileW(localPath);
    if (!m_client.DownloadToFile(m_strBaseUrl + "/download/" + name, localPath, m_hWnd, m_nFileCommand))
        PostFinal();
}

void CUpdate::PostFinal()
{
    ::PostMessage(m_hWnd, WM_COMMAND, static_cast<WPARAM>(m_nFinalCommand), 0);
}

bool CUpdate::AllDownloadsArrived() const
{
    // An empty list gives true, as when every name was refused, so m_strRefused has to be checked
    // as well.
    CString rest = m_strDownloaded;
    while (!rest.IsEmpty()) {
        CString path;
        SplitAtSeparator(path, rest, kSeparator);
        if (!path.IsEmpty() && !FileExists(path))
            return false;
    }
    return true;
}

void CUpdate::DropDownloadSession()
{
    if (m_client.m_bOwnSession)
        delete m_client.m_pSession;
    m_client.m_pSession = nullptr;
    m_client.m_bOwnSession = false;
}

int CUpdate::Install(const CString& programFolder)
{
    CString rest = m_strDownloaded;
    m_strErrorList.Empty();
    int installed = 0;
    for (int i = 0; i < m_nFileCount; ++i) {
        CString path;
        SplitAtSeparator(path, rest, kSeparator);
        // m_nFileCount includes refused names, which m_strDownloaded lacks: with one of three
        // refused, the third pass finds the list empty.
        if (path.IsEmpty())
            continue;
        const int slash = path.ReverseFind(u'\\');
        const CString name = slash > 0 ? path.Mid(slash + 1) : path;
        const CString target = programFolder + "\\" + name;
        zumo::fs::FileInfo old;
        // Read before the copy, which may replace the old file together with its execute bit.
        const bool wasProgram = zumo::fs::Stat(target, old) && old.executable;
        if (CopyFileOver(path, target) && FileExists(target)) {
            ++installed;
            // Downloads arrive without the execute bit: a program stays one.
            if (wasProgram || IsNativeProgram(target))
                zumo::fs::SetExecutable(target);
        } else
            m_strErrorList += target + "\n";
    }
    return installed;
}
