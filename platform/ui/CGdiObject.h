// CGdiObject: the base of pens, brushes, fonts and bitmaps. An object is "created" once one of its
// Create functions succeeded; a device context keeps a copy of what it needs of a selected object, so
// drawing never reads a deleted pen, brush or font.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/WinTypes.h"

using HGDIOBJ = void*;

class CGdiObject : public CObject {
public:
    ~CGdiObject() override = default;

    // The object itself once created, else null.
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    virtual BOOL DeleteObject();

    HGDIOBJ m_hObject = nullptr;

protected:
    CGdiObject() = default;
    void MarkCreated() { m_hObject = this; }
};
