// Opening the chosen help container: the documentation password, the extraction next to the
// container, the start page and the contents list.
#pragma once

#include "HelpSettings.h"

#include "platform/core/CString.h"

// Works on the run's settings: reads isProtected, pwValue, defaultTopic and helpName; sets
// acceptedPassword and passwordAccepted (cleared first), containerPath, workingFolder and
// contentsList.
// - A protected container asks with CPWDlg (modal) once. Cancel, fewer than 6 characters or a wrong
//   password give false before anything is extracted.
// - The entries are extracted into the folder of containerPath (the text before its last separator;
//   none, or one only at the first character, gives false), never outside it (CFileManager).
// - Start page: the folder joined with the default topic ("index.htm" when empty), else with the
//   first content entry; a name that would leave the folder is not taken. Only with a start page (a
//   full path of an existing file) is the working folder set and the result true.
// - The contents list becomes the lines of the container's contents entry, else those of the
//   contents list file "<help name>.qbvc" in the folder; without either it stays as it was.
bool OpenHelpContainer(HelpSettings& settings, const CString& containerPath, CString& startPage);
