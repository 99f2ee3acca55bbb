/*
 * Puts the agent text and access type into a shared state and passes that state to each connection
 * it makes.
 */
#include "CInternetSession.h"

#include "InternetSessionState.h"

CInternetSession::CInternetSession(const CString& agent, UINT_PTR, DWORD accessType, const CString&, const CString&,
                                   DWORD)
    : m_state(std::make_shared<zumo::net::InternetSessionState>())
{
    // Latin-1 bytes, since SendRequest copies the agent unchanged into a header line.
    m_state->agent = agent.toQString().toLatin1();
    m_state->accessType = accessType;
}

CHttpConnection* CInternetSession::GetHttpConnection(const CString& server, DWORD flags, INTERNET_PORT port)
{
    if (server.toQString().isEmpty())
        throw CInternetException(ERROR_INTERNET_INVALID_URL);
    return new CHttpConnection(m_state, server, port, (flags & INTERNET_FLAG_SECURE) != 0);
}
