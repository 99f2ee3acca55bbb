// CISession: the internet session each transfer opens with the suite's agent text, through the
// system's preconfigured access (its proxy settings, CInternetSession.h).
#pragma once

#include "platform/net/CInternetSession.h"

inline constexpr const char* kInternetAgent = "ZUMO Nobrak";

class CISession : public CInternetSession {
public:
    CISession() : CInternetSession(CString(kInternetAgent), 1, INTERNET_OPEN_TYPE_PRECONFIG) {}
};
