// CByteBuffer2: an owned heap byte buffer that reports an allocation failure, in a message box when asked.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

class CByteBuffer2 : public CObject {
public:
    CByteBuffer2() = default;
    ~CByteBuffer2() override;
    CByteBuffer2(const CByteBuffer2&) = delete;
    CByteBuffer2& operator=(const CByteBuffer2&) = delete;

    // Frees the old data and allocates `size` bytes (contents undefined; 0 bytes give a valid
    // pointer). On failure: null, size 0, the error text set and, with showError, the error shown.
    BYTE* Allocate(DWORD size, bool showError);
    // Allocate, then copy `size` bytes from `source`.
    BYTE* AllocateCopy(bool showError, const void* source, DWORD size);
    void Free();

    BYTE* GetData() const { return m_data; }
    DWORD GetSize() const { return m_size; }
    const CString& GetErrorText() const { return m_errorText; }

    // Test seam: makes every following allocation fail until switched off again.
    static void SetAllocationFailureForTest(bool fail);

private:
    BYTE* m_data = nullptr;
    DWORD m_size = 0;
    CString m_errorText;
    bool m_showError = false;
};
