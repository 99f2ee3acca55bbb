/*
 * Owns one heap block that each Allocate replaces, turning std::bad_alloc into a null pointer, a
 * zero size and an error text.
 */
#include "CByteBuffer2.h"

#include "platform/core/MessageBox.h"

#include <atomic>
#include <cstring>
#include <new>

namespace {

std::atomic<bool> g_failAllocations{false};

const char* const kOutOfMemoryText = "Can not allocate enough memory\t";

} // namespace

CByteBuffer2::~CByteBuffer2()
{
    Free();
}

BYTE* CByteBuffer2::Allocate(DWORD size, bool showError)
{
    m_showError = showError;
    // The old block goes first, so a failed call loses the earlier contents too.
    Free();
    m_errorText.Empty();
    try {
        if (g_failAllocations.load())
            throw std::bad_alloc();
        // A request for 0 bytes still takes one, so a null result means failure only; m_size stays
        // 0.
        m_data = new BYTE[size == 0 ? 1 : size];
        m_size = size;
    } catch (const std::bad_alloc&) {
        // The allocator gives no text of its own for this failure.
        m_errorText = kOutOfMemoryText;
        m_data = nullptr;
        m_size = 0;
        if (m_showError)
            MessageBoxEx(m_errorText, "Error", MB_OK | MB_ICONSTOP, LANG_ENGLISH);
    }
    return m_data;
}

BYTE* CByteBuffer2::AllocateCopy(bool showError, const void* source, DWORD size)
{
    BYTE* data = Allocate(size, showError);
    // With a null source the new block is returned uninitialised.
    if (data && source && size > 0)
        std::memcpy(data, source, size);
    return data;
}

void CByteBuffer2::Free()
{
    delete[] m_data;
    m_data = nullptr;
    m_size = 0;
}

void CByteBuffer2::SetAllocationFailureForTest(bool fail)
{
    g_failAllocations.store(fail);
}
