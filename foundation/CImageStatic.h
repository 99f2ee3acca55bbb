// CImageStatic: a static control that shows a picture file fitted into it (an image preview).
#pragma once

#include "foundation/CPicture.h"
#include "platform/ui/CWnd.h"

#include <memory>

class CImageStatic : public CWnd {
public:
    CImageStatic();
    ~CImageStatic() override;

    // Shows the picture of an existing file and repaints at once; otherwise false, and the control
    // keeps what it showed (also when the file exists but cannot be decoded).
    bool LoadImage(const CString& path);
    const CPicture& GetPicture() const { return *m_pPicture; }

protected:
    void OnPaint() override;

private:
    std::unique_ptr<CPicture> m_pPicture;
};
