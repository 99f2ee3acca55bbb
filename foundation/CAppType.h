// CAppType: two numbers that the button's drawing keeps in a local object.
#pragma once

#include "platform/core/CObject.h"

class CAppType : public CObject {
public:
    int m_nType = 1;
    int m_nMode = 0;
};
