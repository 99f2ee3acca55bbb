/*
 * Fetches resources by HTTP GET, either blocking into memory or on a worker thread into a file.
 * All transfers run through HttpGet, which turns its exceptions into a result code, records the
 * status in the session holder and hands out a heap block. Complete then decides from these values
 * whether the fetch counts as successful. The holder may belong to the client, for one blocking
 * call, or to the caller, for downloads.
 */
#include "CInternetClient.h"

#include "CISession.h"
#include "CSessionException.h"

#include "foundation/FileHelpers.h"
#include "platform/core/AnsiCodePage.h"
#include "platform/net/CHttpConnection.h"
#include "platform/net/dialogs/InternetErrorDlg.h"
#include "platform/ui/ProcessBus.h"

#include <QByteArray>

#include <algorithm>
#include <memory>
#include <new>
#include <thread>

IMPLEMENT_DYNCREATE(CSessionException, CException)

namespace {

constexpr DWORD kReadChunk = 51200;
// The same header text for every request; its second line is not a header and is left out.
const char* const kRequestHeaders = "Accept: text/*\r\nZUMO Nobrak\r\n";

struct Target {
    CString server;
    CString object;
    INTERNET_PORT port = 0;
    bool secure = false;
};

Target SplitUrl(const CString& url)
{
    Target target;
    DWORD service = 0;
    // The exception ends as the result code of HttpGet, like the other failed steps.
    if (!AfxParseURL(url, service, target.server, target.object, target.port))
        throw CInternetException(ERROR_INTERNET_INVALID_URL);
    target.secure = service == AFX_INET_SERVICE_HTTPS;
    return target;
}

// The text after the first "Location: " up to the end of its line; empty when there is none.
CString FindLocation(const CString& rawHeaders)
{
    const QString& text = rawHeaders.toQString();
    const qsizetype at = text.indexOf("Location: ");
    if (at < 0)
        return CString();
    // 10 is the length of "Location: ", so the copy starts at the address itself.
    const qsizetype start = at + 10;
    qsizetype end = text.indexOf("\r\n", start);
    if (end < 0)
        end = text.size();
    return CString(text.mid(start, end - start));
}

// Keeps a connection and the file opened on it together, so that a redirect can replace both.
struct Request {
    std::unique_ptr<CHttpConnection> connection;
    std::unique_ptr<CHttpFile> file;

    void Open(CISession& session, const CString& url, DWORD flags)
    {
        const Target target = SplitUrl(url);
        connection.reset(
            session.GetHttpConnection(target.server, target.secure ? INTERNET_FLAG_SECURE : 0, target.port));
        file.reset(connection->OpenRequest("GET", target.object, flags));
        file->AddRequestHeaders(CString(kRequestHeaders), HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    }
    // Releases the file before the connection it was opened on. The null tests allow a call after
    // Open failed halfway, and a second call does nothing.
    void Close()
    {
        if (file)
            file->Close();
        if (connection)
            connection->Close();
        file.reset();
        connection.reset();
    }
};

} // namespace

int HttpGet(CMySession* session, const CString& url, BYTE** buffer, DWORD* contentLength, DWORD* bytesRead)
{
    *buffer = nullptr;
    *contentLength = 0;
    *bytesRead = 0;
    CISession internet;
    Request request;
    int result = 0;
    try {
        request.Open(internet, url,
                     INTERNET_FLAG_RELOAD | INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_AUTO_REDIRECT);
        request.file->SendRequest();
        DWORD status = 0;
        request.file->QueryInfoStatusCode(status);
        // The dialog answers with the retry code when the request is to be sent again; it then
        // goes out once more on the same file. Any other answer leaves through the exception with
        // code 1.
        if (status == HTTP_STATUS_DENIED) {
            if (InternetErrorDlg(nullptr, request.file.get(), ERROR_INTERNET_INCORRECT_PASSWORD,
                                 FLAGS_ERROR_UI_FLAGS_GENERATE_DATA | FLAGS_ERROR_UI_FLAGS_CHANGE_OPTIONS,
                                 nullptr) != ERROR_INTERNET_FORCE_RETRY)
                throw CSessionException(1);
            request.file->SendRequest();
            request.file->QueryInfoStatusCode(status);
        }
        CString headers;
        request.file->QueryInfo(HTTP_QUERY_RAW_HEADERS_CRLF, headers);
        if (status == HTTP_STATUS_MOVED || status == HTTP_STATUS_REDIRECT || status == HTTP_STATUS_REDIRECT_METHOD) {
            const CString location = FindLocation(headers);
            // Without a "Location: " line the redirect answer is the final one.
            if (!location.toQString().isEmpty()) {
                // Closed first, because Open replaces the connection before the file and would
                // otherwise drop a connection whose file is still open.
                request.Close();
                // With the holder's default flags automatic redirects stay off here too, so a
                // second redirect is not followed and its status becomes the final one.
                request.Open(internet, location, session->m_dwRedirectFlags);
                request.file->SendRequest();
                request.file->QueryInfoStatusCode(status);
            }
        }
        // Reached only if no step before it threw. After an error the holder still has its earlier
        // status, so the result code must be looked at along with it.
        session->m_nStatus = static_cast<int>(status);
        DWORD length = 0;
        if (!request.file->QueryInfo(HTTP_QUERY_CONTENT_LENGTH | HTTP_QUERY_FLAG_NUMBER, length))
            length = 0;
        *contentLength = length;
        // Without an announced length the body is not read and the buffer stays null, which
        // Complete treats as a failure. The length is widened before 1 is added, so on a 64-bit
        // system 4294967295 does not wrap to 0.
        if (length > 0) {
            // The announced length comes from the server: a block that cannot be had fails the
            // transfer instead of the program.
            BYTE* block = new (std::nothrow) BYTE[static_cast<std::size_t>(length) + 1];
            if (!block)
                throw CInternetException(ERROR_INTERNET_CONNECTION_ABORTED);
            block[length] = 0;
            *buffer = block;
            try {
                while (*bytesRead < length) {
                    // A length of 120000 is asked for as 51200, 51200 and 17600 bytes if each read
                    // is filled; shorter reads just take more rounds, and 0 means the data ended
                    // early.
                    const UINT n = request.file->Read(block + *bytesRead, std::min(kReadChunk, length - *bytesRead));
                    if (n == 0)
                        break;
                    *bytesRead += n;
                }
            } catch (const CInternetException&) {
                // Ends the read only: the bytes so far stand.
            }
        }
    } catch (const CInternetException& e) {
        result = static_cast<int>(e.m_dwError);
    } catch (const CSessionException& e) {
        result = e.m_nCode;
    }
    // Runs after success and after a caught error alike; the request is closed before the session
    // it came from.
    request.Close();
    internet.Close();
    return result;
}

namespace {

// The byte count has to be compared because a broken read leaves the result at 0: 40 of 100 bytes
// with status 200 is still a failure.
bool Complete(int result, const CMySession& session, DWORD contentLength, DWORD bytesRead)
{
    return result == 0 && session.m_nStatus == 200 && contentLength > 0 && bytesRead == contentLength;
}

} // namespace

CInternetClient::~CInternetClient()
{
    DropOwnedSession();
}

// Deletes the holder only if the client created it; one set by the caller is merely forgotten.
// GetText and GetBytes both call this, so a caller's holder must be set again before the next
// DownloadToFile.
void CInternetClient::DropOwnedSession()
{
    if (m_bOwnSession)
        delete m_pSession;
    m_pSession = nullptr;
    m_bOwnSession = false;
}

bool CInternetClient::GetText(const CString& url, CString& text)
{
    text = CString();
    DropOwnedSession();
    m_pSession = new CMySession;
    m_bOwnSession = true;
    BYTE* block = nullptr;
    DWORD length = 0;
    DWORD read = 0;
    const int result = HttpGet(m_pSession, url, &block, &length, &read);
    // Copied now, since the holder is deleted before the function returns.
    m_nLastStatus = m_pSession->m_nStatus;
    const bool ok = Complete(result, *m_pSession, length, read);
    if (ok) {
        const char* bytes = reinterpret_cast<const char*>(block);
        // The scan stops at the first zero byte or after the bytes read: five bytes "AB", zero,
        // "CD" give "AB".
        text = zumo::cp1252::Decode(bytes, static_cast<int>(qstrnlen(bytes, read)));
    }
    delete[] block;
    DropOwnedSession();
    return ok;
}

bool CInternetClient::GetBytes(const CString& url, BYTE*& bytes, DWORD& size)
{
    bytes = nullptr;
    size = 0;
    DropOwnedSession();
    m_pSession = new CMySession;
    m_bOwnSession = true;
    DWORD read = 0;
    const int result = HttpGet(m_pSession, url, &bytes, &size, &read);
    // When this is false, size can still hold the announced length although fewer bytes arrived,
    // so the block must not be used by that size.
    const bool ok = Complete(result, *m_pSession, size, read);
    DropOwnedSession();
    return ok;
}

bool CInternetClient::DownloadToFile(const CString& url, const CString& filePath, HWND window, int command)
{
    CThreadParameter& p = m_ThreadParameter;
    p.m_pSession = m_pSession;
    p.m_hWnd = window;
    p.m_strURL = url;
    p.m_strFilePath = filePath;
    p.m_nCommand = command;
    p.m_nResult = 0;
    p.m_dwBytesRead = 0;
    p.m_dwContentLength = 0;
    p.m_pBuffer = nullptr;
    // Set before the thread starts, so that it cannot overwrite the 0 a fast worker writes at its
    // end.
    p.m_nBusy = 1;
    try {
        std::thread(&CInternetClient::DownloadThreadProc, &p).detach();
    } catch (const std::system_error&) {
        p.m_nBusy = 0;
        return false;
    }
    return true;
}

void CInternetClient::DownloadThreadProc(CThreadParameter* p)
{
    // Serves when the caller set no holder; its status is lost when the worker ends, while a
    // caller's holder keeps it.
    CMySession fallback;
    CMySession* session = p->m_pSession ? p->m_pSession : &fallback;
    const int result = HttpGet(session, p->m_strURL, &p->m_pBuffer, &p->m_dwContentLength, &p->m_dwBytesRead);
    if (Complete(result, *session, p->m_dwContentLength, p->m_dwBytesRead) && !p->m_strFilePath.toQString().isEmpty())
        // A file that cannot be written is skipped silently; the old one stays as it was.
        WriteFileReplacing(p->m_strFilePath, QByteArray(reinterpret_cast<const char*>(p->m_pBuffer),
                                                        static_cast<qsizetype>(p->m_dwContentLength)));
    delete[] p->m_pBuffer;
    p->m_pBuffer = nullptr;
    // Result and busy mark are written before the command is posted, so its handler finds both
    // final.
    p->m_nResult = result;
    p->m_nBusy = 0;
    if (p->m_nCommand != 0)
        ::PostMessage(p->m_hWnd, WM_COMMAND, static_cast<WPARAM>(p->m_nCommand), 0);
}
