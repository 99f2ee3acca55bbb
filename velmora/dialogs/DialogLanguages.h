// The dialogs' name for the shared registration helper; it lives in velmora/deploy, whose dialogs use it too.
#pragma once

#include "velmora/deploy/DialogLanguages.h"
