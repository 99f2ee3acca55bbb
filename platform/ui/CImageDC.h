// CImageDC: a device context that draws into a caller's image (32-bit formats), so that drawing can be
// checked pixel by pixel without a window. The image must outlive the context.
#pragma once

#include "CDC.h"

class CImageDC : public CDC {
public:
    explicit CImageDC(QImage& image);
    ~CImageDC() override;
};
