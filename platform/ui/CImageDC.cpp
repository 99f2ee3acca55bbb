/*
 * Attaches the caller's image on construction and detaches it on destruction, without copying it.
 */
#include "CImageDC.h"

#include <QImage>

CImageDC::CImageDC(QImage& image)
{
    AttachDevice(&image, &image);
}

CImageDC::~CImageDC()
{
    DetachDevice();
}
