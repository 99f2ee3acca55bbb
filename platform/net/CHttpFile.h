// CHttpFile: one HTTP GET request on its own connection.
//
// - AddRequestHeaders takes header lines ("Name: value", CR LF between them); a line without a colon
//   or with a control character is not a header and is left out. A header already added keeps its
//   first value (HTTP_ADDREQ_FLAG_ADD_IF_NEW).
// - SendRequest connects, sends the request ("Host", "User-Agent" with the session's agent text,
//   "Connection: close" and the added headers) and reads the answer's headers. Sending again opens a
//   new connection. Every failure raises CInternetException: the name does not resolve, the server
//   does not answer or refuses, the TLS handshake or the certificate fails, the answer is not HTTP,
//   or a wait exceeds the time-out.
// - Time-outs: 60 s to connect, 30 s for each wait on the server; ZUMO_HTTP_TIMEOUT_MS sets both
//   (for tests).
// - QueryInfo answers from the headers read: the status code, the raw header text (lines ending in
//   CR LF, the status line first) and, as a number, the Content-Length; FALSE when the header is
//   missing or not a 32-bit number.
// - Read returns up to `count` body bytes, 0 once the server has closed the connection; a time-out
//   or a reset raises CInternetException.
#pragma once

#include "CInternetException.h"
#include "InternetFlags.h"
#include "InternetUrl.h"

#include "platform/core/CString.h"

#include <memory>

class CHttpFile {
public:
    CHttpFile(const CString& agent, const CString& server, INTERNET_PORT port, bool secure, const CString& object);
    ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    BOOL AddRequestHeaders(const CString& headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    BOOL SendRequest();
    BOOL QueryInfoStatusCode(DWORD& status) const;
    BOOL QueryInfo(DWORD infoLevel, CString& text) const;
    BOOL QueryInfo(DWORD infoLevel, DWORD& value) const;
    UINT Read(void* buffer, UINT count);
    void Close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
