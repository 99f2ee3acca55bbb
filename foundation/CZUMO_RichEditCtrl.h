// CZUMO_RichEditCtrl: a rich-edit control filled from a memory buffer; clicks neither place the caret
// nor select text.
#pragma once

#include "foundation/CByteBuffer2.h"
#include "platform/ui/CRichEditCtrl.h"

class CZUMO_RichEditCtrl : public CRichEditCtrl {
public:
    CZUMO_RichEditCtrl() = default;

    // Replaces the content by the data, read as the stream format says (SF_TEXT or SF_RTF). Data that
    // begins with the UTF-16 byte-order mark FF FE is streamed without it, as SF_UNICODE text.
    // Gives the number of bytes the control read.
    long StreamInData(const BYTE* data, DWORD size, UINT format);

protected:
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnLButtonDblClk(UINT flags, CPoint point) override;

private:
    static DWORD StreamCallback(DWORD_PTR cookie, BYTE* buffer, LONG size, LONG* copied);

    UINT m_nStreamFormat = 0;
    CByteBuffer2 m_Buffer;
    DWORD m_dwPosition = 0;
    DWORD m_dwRemaining = 0;
};
