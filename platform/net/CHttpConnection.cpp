/*
 * Turns a stored server, port and security setting into request objects that share the
 * connection's session state.
 */
#include "CHttpConnection.h"

#include "InternetSessionState.h"

CHttpConnection::CHttpConnection(std::shared_ptr<zumo::net::InternetSessionState> session, const CString& server,
                                 INTERNET_PORT port, bool secure)
    : m_session(std::move(session)), m_server(server), m_port(port), m_secure(secure)
{
}

CHttpFile* CHttpConnection::OpenRequest(const CString& verb, const CString& objectName, DWORD flags)
{
    // The comparison is exact, so "get" throws as well.
    if (verb.toQString() != "GET")
        throw CInternetException(ERROR_INTERNET_INVALID_URL);
    // Either source can switch TLS on; neither can switch it off.
    return new CHttpFile(m_session, m_server, m_port, m_secure || (flags & INTERNET_FLAG_SECURE), objectName);
}
