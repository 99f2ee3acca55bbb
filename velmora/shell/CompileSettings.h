// The compile settings the author chose in a compile run: kept in the project and written as the
// application profile's defaults for the next new project (section "SETTINGS").
#pragma once

#include "platform/core/CString.h"

class CAppState;

// CProject::SetCompileSettings, then SETTINGS/COMPILEMETHOD (integer), COMPANYNAME, FILEDESCRIPTION,
// INTERNALNAME and COPYRIGHT. Neither saves the project nor reports anything.
void StoreCompileSettings(CAppState& app, int compileMethod, const CString& company, const CString& fileDescription,
                          const CString& internalName, const CString& copyright);
