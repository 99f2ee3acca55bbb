// CThreadParameter: the parameter block of a background download. The worker alone touches it
// while busy is 1; the owner reads it only after the completion command has arrived.
#pragma once

#include "CMySession.h"

#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CThreadParameter {
public:
    CMySession* m_pSession = nullptr; // not owned
    HWND m_hWnd = nullptr;
    CString m_strURL;
    CString m_strFilePath;
    int m_nResult = 0;
    int m_nBusy = 0;
    BYTE* m_pBuffer = nullptr; // owned, freed by the worker
    DWORD m_dwContentLength = 0;
    DWORD m_dwBytesRead = 0;
    int m_nCommand = 0;
};
