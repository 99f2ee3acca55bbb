// Files and folders: existence, folder creation, copies, removal, environment folders and the
// temporary folder. Every function reports failure by its result and shows nothing.
#pragma once

#include "platform/core/CString.h"

#include <QByteArray>

// The path is not empty and names an existing file or folder.
bool FileExists(const CString& path);

// Creates the first folder named in `rest` (up to its first separator) inside `baseFolder`, which
// must be an existing folder; on success the base grows by that folder. The current directory is
// never changed.
bool CreateSubFolder(CString& baseFolder, const CString& rest);
// Creates every missing level of a full folder path (drive, "\\server\", or a leading "/");
// true when the whole path exists afterwards.
bool CreateFolderPath(const CString& path);

bool IsSameFileSize(const CString& pathA, const CString& pathB);
// sourceFolder\name -> targetFolder\name, overwriting; then the sizes must be equal.
bool CopyFileToFolder(const CString& name, const CString& sourceFolder, const CString& targetFolder);
bool CopyFileOver(const CString& sourcePath, const CString& targetPath);
// Copies through one 16 MB buffer into a new file beside the target that then replaces it, so a
// failed copy leaves any old target as it was. Result 0 on success, else the code of the failure
// (1 source, 2 memory, 3 target, 4 size, 5 file error, 6 memory while copying, 7 target path too long)
// with its German error text.
int CopyFileToFolderBuffered(const CString& name, const CString& sourceFolder, const CString& targetFolder,
                             CString& errorText);
bool MoveFileToFolder(const CString& path, const CString& targetFolder);
// Removes a file; on failure the error text (when given) gets the German message with the path.
bool DeleteFileChecked(const CString& path, CString* errorText = nullptr);

// The path rebuilt from the display names of its parts (the names as the file system has them).
bool GetDisplayPath(const CString& path, CString& displayPath);
// "%NAME%..." -> the variable's value, which must name an existing file or folder.
bool GetEnvironmentFolder(const CString& text, CString& folder);
// "%NAME%\rest" -> the variable's folder (in its display form) + "\" + rest.
bool ExpandEnvironmentPath(const CString& text, CString& path);
// The user's private temporary folder (TEMP, else TMP) and its display form; false when it is
// missing or not writable.
bool GetTempFolder(CString& folder, CString& displayFolder);
// temporary folder\subFolder\"zumo_.tmp", every level of the sub folder ("a\b") created.
bool GetTempFilePath(const CString& subFolder, CString& path);

// A new, not yet existing name in the folder of `path`, for writing a file beside it; empty when
// none is found within a bounded number of tries, or `path` holds U+0000.
CString MakeTempPathBeside(const CString& path);
// Writes the bytes into a new file beside `path` and renames it over `path`: on failure the old
// file stays as it was and no partly written file is left. An existing file must be writable.
bool WriteFileReplacing(const CString& path, const QByteArray& bytes);

// Both files hold the same bytes.
bool SameContent(const CString& pathA, const CString& pathB);
// The path in the folder under which a copy of an outside file goes: the file's own name while that
// is free or already holds the same bytes, else the first free "title_N.ext" (N from 2 to 999); empty
// when none is free. A different file of the same name is never replaced.
CString CopyTargetFor(const CString& source, const CString& folder);
