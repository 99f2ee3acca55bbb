// CMyMemFile: the bytes of one message picture, held in an owned buffer.
#pragma once

#include "foundation/CByteBuffer2.h"

class CMyMemFile {
public:
    // Replaces the content by a copy of the bytes (none when `bytes` is null); an allocation that
    // fails leaves the file empty and shows no box.
    void SetData(const BYTE* bytes, DWORD count);

    const BYTE* GetData() const { return m_buffer.GetData(); }
    DWORD GetCount() const { return m_nCount; }

private:
    CByteBuffer2 m_buffer;
    DWORD m_nCount = 0;
};
