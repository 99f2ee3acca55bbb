// CException: the base of the exceptions the suite's code raises and catches by class.
#pragma once

#include "CObject.h"

class CException : public CObject {
    DECLARE_DYNAMIC(CException)
};

inline const CRuntimeClass CException::classCException = {"CException", RUNTIME_CLASS(CObject), nullptr};
