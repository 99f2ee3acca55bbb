// CThumbnail: one thumbnail of the selection list, rendered once into a bitmap.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"
#include "platform/ui/CBitmap.h"

class CThumbnail : public CObject {
public:
    // folder\name must exist and load as a picture of 10 to 809 pixels width and 10 to 640 pixels
    // height; it is rendered at its own size, and the name is kept.
    bool Load(const CString& folder, const CString& name);

    CBitmap m_bitmap;
    CString m_strName;
};
