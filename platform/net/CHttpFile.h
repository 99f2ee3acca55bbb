// CHttpFile: one HTTP GET request on its own connection.
//
// - AddRequestHeaders takes header lines ("Name: value", CR LF between them); a line without a colon
//   or with a control character is not a header and is left out. A header already added keeps its
//   first value (HTTP_ADDREQ_FLAG_ADD_IF_NEW).
// - SendRequest connects (through the session's proxy, CInternetSession.h), sends the request ("Host",
//   "User-Agent" with the session's agent text, "Connection: close", the login and the added headers)
//   and reads the answer's headers. Sending again opens a new connection. Through an HTTP proxy a
//   plain request names the whole address in its request line and TLS goes through a CONNECT tunnel;
//   a proxy whose kind is not supported raises ERROR_INTERNET_INVALID_PROXY_REQUEST. Every failure raises
//   CInternetException: the name does not resolve, the server does not answer or refuses, the TLS handshake or the
//   certificate fails, the answer is not HTTP, or a wait exceeds the time-out.
// - Time-outs: 60 s to connect, 30 s for each wait on the server; ZUMO_HTTP_TIMEOUT_MS sets both
//   (for tests).
// - QueryInfo answers from the headers read: the status code, the raw header text (lines ending in
//   CR LF, the status line first) and, as a number, the Content-Length; FALSE when the header is
//   missing or not a 32-bit number.
// - Read returns up to `count` body bytes, 0 once the server has closed the connection; a time-out
//   or a reset raises CInternetException.
// - Logins (HTTP Basic only): after a 401 answer QueryAuthChallenge tells whether the server takes
//   Basic and its realm; SetCredentials makes every later SendRequest of this request carry them and
//   keeps them in the session for this server (scheme, host and port). A later request of the session
//   to that same server sends them on its own only over TLS, so they never reach another server and go
//   over plain http only to the address they were given for.
#pragma once

#include "CInternetException.h"
#include "InternetFlags.h"
#include "InternetUrl.h"

#include "platform/core/CString.h"

#include <memory>

namespace zumo::net {
struct InternetSessionState;
}

// A server's demand for a login, read from the "WWW-Authenticate" headers of a 401 answer.
struct HttpAuthChallenge {
    bool basic = false; // one of the challenges is "Basic"
    CString realm;      // the Basic challenge's realm, as the server sent it
    CString server;     // the host, with ":port" when it is not the scheme's own
    bool secure = false;
};

class CHttpFile {
public:
    CHttpFile(std::shared_ptr<zumo::net::InternetSessionState> session, const CString& server, INTERNET_PORT port,
              bool secure, const CString& object);
    ~CHttpFile();
    CHttpFile(const CHttpFile&) = delete;
    CHttpFile& operator=(const CHttpFile&) = delete;

    BOOL AddRequestHeaders(const CString& headers, DWORD flags = HTTP_ADDREQ_FLAG_ADD_IF_NEW);
    BOOL SendRequest();
    BOOL QueryInfoStatusCode(DWORD& status) const;
    BOOL QueryInfo(DWORD infoLevel, CString& text) const;
    BOOL QueryInfo(DWORD infoLevel, DWORD& value) const;
    UINT Read(void* buffer, UINT count);
    // Not basic when the last answer was no 401.
    HttpAuthChallenge QueryAuthChallenge() const;
    void SetCredentials(const CString& user, const CString& password);
    void Close();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
