// Where the copy tool puts a found file: the path rules of the copy worker.
//
// Rules callers rely on:
// - NormaliseFolderPath makes "\" and "/" one separator, folds doubled separators into one (a
//   leading "\\server" stays) and drops trailing separators (a root "/" stays).
// - TargetFolderFor gives the folder a found item goes to: the destination followed by the item's
//   folder relative to the source, both compared on normalised text and without regard to case. An
//   item outside the source, or whose relative part has a ".." component, has no target (false):
//   nothing is ever written outside the destination.
#pragma once

#include "platform/core/CString.h"

namespace jostal {

CString NormaliseFolderPath(const CString& folder);
bool TargetFolderFor(const CString& itemFolder, const CString& sourceFolder, const CString& destinationFolder,
                     CString& targetFolder);

} // namespace jostal
