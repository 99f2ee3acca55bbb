// CInternetSession: the agent text of a series of transfers and the connections made with it.
// Proxy settings are not used: the preconfigured access of this platform is a direct connection.
#pragma once

#include "CHttpConnection.h"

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
    CString m_agent;
};
