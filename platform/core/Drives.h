// Drive letters, mapped once for every caller (docs/ARCHITECTURE.md, "Drive letters").
//
// - The system drive "C:" is "/".
// - The letters "D:" to "Z:" name the mounted volumes (places::RemovableVolumes: /media/$USER/*,
//   /run/media/$USER/*, in that order, sorted by name inside each), one letter each in turn; a
//   letter beyond the last volume names no drive.
// - MapDrivePath turns "X:", "X:\" and "X:\rest" (either separator, any letter case) into the
//   drive's folder (the rest with "/"); a text without a drive letter, or with a letter that names no drive, stays
//   as it is.
// - StoredDriveText: what a setting keeps for a drive text: "E:" or "E:\" becomes the volume's
//   mount path (with "/"); any other text stays.
// - IsDriveRoot: "/", a mount point, or the root of a drive letter that names a drive.
// - DefaultFolderPath: a default folder offered on a drive ("D:" + "\" + name) lies under the
//   user's home folder: $HOME/name, for every drive letter ("/" is not the user's to write, and a
//   removable volume is no place for a default).
#pragma once

#include "CString.h"

namespace zumo::drives {

// The folder of a drive letter ('C' -> "/"); empty when the letter names no drive.
CString DriveRoot(WCHAR letter);
// The drive letter a folder is the root of (0 when none).
WCHAR DriveLetterOf(const CString& folder);

CString MapDrivePath(const CString& path);
CString StoredDriveText(const CString& text);
bool IsDriveRoot(const CString& path);
CString DefaultFolderPath(const CString& drive, const CString& name);

} // namespace zumo::drives
