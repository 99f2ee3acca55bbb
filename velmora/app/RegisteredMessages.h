// The registered messages the authoring program receives from the tool programs, registered when the
// program is loaded (before the application's InitInstance), each under its fixed name.
#pragma once

#include "platform/core/WinTypes.h"

// "ZUMO-SWINFO_XML_READY": the web message tool saved the software-information file.
extern const UINT WM_SWINFO_XML_READY;
// "JOSTAL_READY": a copy job of the file copy tool ended (wParam: count, bit 15 the error flag;
// lParam: the job id).
extern const UINT WM_JOSTAL_READY;
// "TAMBLO_READY": the template browser wrote a template's files.
extern const UINT WM_TAMBLO_READY;
