// CInternetSession: the agent text of a series of transfers and the connections made with it.
//
// Access: INTERNET_OPEN_TYPE_PRECONFIG goes through the proxy the system names for each address
// (InternetProxy.h: the proxy variables of the environment, else the desktop's settings); any other
// access type connects directly. The proxy name and bypass list of the call are not used.
// Credentials given for a server (CHttpFile::SetCredentials) stay in memory with the session and its
// requests; they are never written or logged (InternetSessionState.h).
#pragma once

#include "CHttpConnection.h"

#include <memory>

class CInternetSession {
public:
    explicit CInternetSession(const CString& agent = CString(), UINT_PTR context = 1,
                              DWORD accessType = INTERNET_OPEN_TYPE_PRECONFIG, const CString& proxyName = CString(),
                              const CString& proxyBypass = CString(), DWORD flags = 0);
    virtual ~CInternetSession() = default;

    // A new connection object (the caller deletes it); nothing is sent yet. An empty server raises
    // CInternetException (ERROR_INTERNET_INVALID_URL).
    CHttpConnection* GetHttpConnection(const CString& server, DWORD flags, INTERNET_PORT port);
    CHttpConnection* GetHttpConnection(const CString& server, INTERNET_PORT port)
    {
        return GetHttpConnection(server, 0, port);
    }
    virtual void Close() {}

private:
    std::shared_ptr<zumo::net::InternetSessionState> m_state;
};
