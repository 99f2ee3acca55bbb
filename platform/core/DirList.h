// The folder listing behind DlgDirList and the file searches, without a window: the copy tool runs
// the same search on a worker thread, where no list box can exist.
//
// ListDirectory takes a pattern "folder\mask" (either separator; the folder resolved without
// regard to case) and gives the entries that match the mask, sorted without regard to case (then by
// code unit): plain files by name, hidden files (a leading dot) only with DDL_HIDDEN, folders as
// "[name]" only with DDL_DIRECTORY. "." and ".." are never listed. Masks are Windows wildcards
// compared without regard to case ("*", "?", "*.*" also matches names without a dot, "*." names
// without one); a mask without wildcards gives the entry of that name, the exact one when several
// letter-case variants exist. False, with no entries, when the folder is missing or cannot be read
// (the fault injector's OpenRead rule of the folder applies).
// A folder that is a symbolic link is listed only with LinkedFolders::List; a walk that must not
// leave its tree asks for LinkedFolders::Skip. Links to files are listed as files.
#pragma once

#include "CString.h"
#include "WinTypes.h"

#include <vector>

// File kinds of the listing. Plain files are always listed; the flags add hidden files and folders.
constexpr UINT DDL_READWRITE = 0x0000;
constexpr UINT DDL_READONLY = 0x0001;
constexpr UINT DDL_HIDDEN = 0x0002;
constexpr UINT DDL_SYSTEM = 0x0004;
constexpr UINT DDL_DIRECTORY = 0x0010;
constexpr UINT DDL_ARCHIVE = 0x0020;

namespace zumo::fs {

enum class LinkedFolders { List, Skip };

bool ListDirectory(const CString& pathSpec, UINT fileType, std::vector<CString>& entries,
                   LinkedFolders linkedFolders = LinkedFolders::List);

} // namespace zumo::fs
