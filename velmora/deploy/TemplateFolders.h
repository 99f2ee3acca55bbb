// The template folders of the image browse dialog: "ZUMO-Vandora-Templates\Button" and
// "ZUMO-Vandora-Templates\Background" inside the authoring program's folder (AppState()'s program
// folder). Each gives the folder when it exists, else the empty text; no message, no side effect.
#pragma once

#include "platform/core/CString.h"

CString GetButtonTemplateFolder();
CString GetBackgroundTemplateFolder();
void GetButtonTemplateFolder(CString& folder);
void GetBackgroundTemplateFolder(CString& folder);
