// The check of a new project's name, shared by the new-project dialog and the wizard's name page.
#pragma once

#include "platform/core/CString.h"

// True when the name can become a new project folder in the repository folder. Otherwise false after
// a message box: string 1416 for an empty name and for one that is not a single file name (a
// separator, a drive, "." or ".."), string 1417 when repository folder + "\" + name exists already.
bool CheckNewProjectName(const CString& repositoryFolder, const CString& name);

// Registers the German and English texts of strings 1416 and 1417; idempotent.
void RegisterProjectNameTexts();
