// CSessionException: raised by the HTTP client when the user does not give credentials; the code is
// 0 when created empty, 1 when the client raises it.
#pragma once

#include "platform/core/CException.h"

class CSessionException : public CException {
    DECLARE_DYNCREATE(CSessionException)
public:
    CSessionException() = default;
    explicit CSessionException(int code) : m_nCode(code) {}
    int m_nCode = 0;
};
