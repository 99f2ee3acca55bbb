// CHttpConnection: a server and port to open requests on (CInternetSession::GetHttpConnection).
// Each request opens its own connection when it is sent; the caller deletes the request.
#pragma once

#include "CHttpFile.h"

class CHttpConnection {
public:
    CHttpConnection(std::shared_ptr<zumo::net::InternetSessionState> session, const CString& server, INTERNET_PORT port,
                    bool secure);

    // Only "GET" is offered. `flags` as in InternetFlags.h; INTERNET_FLAG_SECURE here or on the
    // connection makes the request TLS.
    CHttpFile* OpenRequest(const CString& verb, const CString& objectName, DWORD flags = 0);
    void Close() {}

private:
    std::shared_ptr<zumo::net::InternetSessionState> m_session;
    CString m_server;
    INTERNET_PORT m_port;
    bool m_secure;
};
