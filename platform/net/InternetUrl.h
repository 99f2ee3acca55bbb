// Splitting an internet address, as AfxParseURL does.
//
// Only "http://" and "https://" addresses with a server name are taken. The object is the path
// (with "/" for none) and the query, as the address has them; a fragment is dropped. The port is the
// one given, else 80 or 443. An address holding a space or a control character is refused, so an
// address from outside input cannot add lines to a request.
#pragma once

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

using INTERNET_PORT = WORD;

inline constexpr DWORD AFX_INET_SERVICE_HTTP = 3;
inline constexpr DWORD AFX_INET_SERVICE_HTTPS = 4;
inline constexpr DWORD AFX_INET_SERVICE_UNK = 0x1000;

BOOL AfxParseURL(const CString& url, DWORD& serviceType, CString& server, CString& object, INTERNET_PORT& port);
