// CMySession: the session holder of one transfer or of a series of downloads.
#pragma once

#include "platform/core/CObject.h"
#include "platform/net/InternetFlags.h"

class CMySession : public CObject {
public:
    // The HTTP status of the final answer of the last transfer made with this holder; 0 before any.
    int m_nStatus = 0;
    // The flags of the request that follows a redirect.
    DWORD m_dwRedirectFlags = INTERNET_FLAG_EXISTING_CONNECT | INTERNET_FLAG_NO_AUTO_REDIRECT;
};
