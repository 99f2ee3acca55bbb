// CZUMO_ObjStatus: the status object every page object carries; it holds nothing of its own.
#pragma once

#include "platform/core/CObject.h"

class CZUMO_ObjStatus : public CObject {};
