// The template folders that lie beside the authoring program: the image browser starts in them when
// the profile holds no folder of its own for button or background pictures.
#pragma once

#include "platform/core/CString.h"

// The program folder (CAppState::m_strProgramFolder, else the running program's folder) +
// "\ZUMO-Vandora-Templates\Button" when that folder exists, otherwise the empty text. No message,
// no side effect.
CString GetButtonTemplateFolder();
// The same for "ZUMO-Vandora-Templates\Background".
CString GetBackgroundTemplateFolder();
