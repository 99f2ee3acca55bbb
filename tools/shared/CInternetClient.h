// CInternetClient: the HTTP client of the tool programs. Every operation makes one GET with the agent
// text "ZUMO Nobrak", answers a 401 with the credentials dialog (InternetErrorDlg: OK sends the request
// once more with the login, whatever that answer is), follows at most one redirect (301, 302, 303, by
// its "Location: " header) and reads the body whose Content-Length the server announced. A fetch succeeds only when the
// final status is 200, the length is above 0 and every announced byte arrived.
//
// Result codes of a transfer (HttpGet, CThreadParameter::m_nResult): 0 without error (whatever the
// status); the internet error number of a failed step (CInternetException.h); 1 when the server
// demands credentials (401) and the user gives none. A block handed out holds content length + 1 bytes,
// the last one zero; the receiver frees it with delete[].
#pragma once

#include "CMySession.h"
#include "CThreadParameter.h"

#include "platform/core/CString.h"

// One transfer with the holder; records the final status in it.
int HttpGet(CMySession* session, const CString& url, BYTE** buffer, DWORD* contentLength, DWORD* bytesRead);

class CInternetClient {
public:
    CInternetClient() = default;
    // Deletes an owned holder; does not wait for a running download (keep the client until its
    // command has arrived).
    ~CInternetClient();
    CInternetClient(const CInternetClient&) = delete;
    CInternetClient& operator=(const CInternetClient&) = delete;

    // The page as text, converted from the ANSI code page up to its first zero byte. Blocks.
    bool GetText(const CString& url, CString& text);
    // The resource's bytes; `bytes` may be set on failure too, and the caller frees it either way.
    bool GetBytes(const CString& url, BYTE*& bytes, DWORD& size);
    // Starts a worker that downloads into `filePath` and then posts WM_COMMAND (wParam `command`,
    // lParam 0) to `window` unless `command` is 0, whatever the outcome. The file is written beside
    // its target and renamed over it only when every byte arrived, so a failed download leaves the
    // old file as it was. Uses the client's current holder (m_pSession), set by the caller. One
    // download at a time; false when the worker did not start.
    bool DownloadToFile(const CString& url, const CString& filePath, HWND window, int command);

    bool m_bOwnSession = false;
    CMySession* m_pSession = nullptr;
    CThreadParameter m_ThreadParameter;
    int m_nLastStatus = 0;

private:
    static void DownloadThreadProc(CThreadParameter* parameter);
    void DropOwnedSession();
};
