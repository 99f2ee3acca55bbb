/*
 * Feeds a rich-edit control from a private copy of the caller's bytes. The control pulls the data
 * in pieces through a static callback, which finds its object through the cookie and moves a
 * shared position forward; the copy is freed once streaming ends.
 */
#include "foundation/CZUMO_RichEditCtrl.h"

#include <algorithm>
#include <cstring>

long CZUMO_RichEditCtrl::StreamInData(const BYTE* data, DWORD size, UINT format)
{
    if (data && size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        data += 2;
        size -= 2;
        format |= SF_UNICODE;
    }
    m_nStreamFormat = format;
    if (!data)
        size = 0;
    if (!m_Buffer.AllocateCopy(false, data, size))
        return 0;
    m_dwPosition = 0;
    m_dwRemaining = size;
    EDITSTREAM stream;
    stream.dwCookie = reinterpret_cast<DWORD_PTR>(this);
    stream.pfnCallback = &CZUMO_RichEditCtrl::StreamCallback;
    const long read = StreamIn(m_nStreamFormat, stream);
    m_Buffer.Free();
    m_dwRemaining = 0;
    return read;
}

DWORD CZUMO_RichEditCtrl::StreamCallback(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied)
{
    auto* self = reinterpret_cast<CZUMO_RichEditCtrl*>(cookie);
    // A request larger than the rest gets just the rest: 5000 bytes asked for in steps of 4096 go
    // out as 4096, then 904, then 0, which ends the stream.
    const DWORD count = size > 0 ? std::min(self->m_dwRemaining, static_cast<DWORD>(size)) : 0;
    if (count > 0) {
        std::memcpy(buffer, self->m_Buffer.GetData() + self->m_dwPosition, count);
        self->m_dwPosition += count;
        self->m_dwRemaining -= count;
    }
    *copied = static_cast<LONG>(count);
    return 0;
}

void CZUMO_RichEditCtrl::OnLButtonDown(UINT, CPoint) {}

void CZUMO_RichEditCtrl::OnLButtonUp(UINT, CPoint) {}

void CZUMO_RichEditCtrl::OnLButtonDblClk(UINT, CPoint) {}
