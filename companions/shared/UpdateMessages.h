// The registered messages between the update manager (Nobrak) and the update launcher (Pellwick):
// "ZUMO_UPDATE_READY" announces an update (wParam the low 16 bits of the version, lParam the low
// 16 bits of the file count), "NOBRAK_CLOSE" says the manager ends (wParam and lParam 0). Each
// function registers its name on the first call and answers the same number after.
#pragma once

#include "platform/core/WinTypes.h"

UINT UpdateReadyMessage();
UINT NobrakCloseMessage();
