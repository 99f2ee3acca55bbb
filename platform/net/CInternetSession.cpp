#include "CInternetSession.h"

CInternetSession::CInternetSession(const CString& agent, UINT_PTR, DWORD, const CString&, const CString&, DWORD)
    : m_agent(agent)
{
}

CHttpConnection* CInternetSession::GetHttpConnection(const CString& server, DWORD flags, INTERNET_PORT port)
{
    if (server.toQString().isEmpty())
        throw CInternetException(ERROR_INTERNET_INVALID_URL);
    return new CHttpConnection(m_agent, server, port, (flags & INTERNET_FLAG_SECURE) != 0);
}
