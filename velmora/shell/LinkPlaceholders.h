// Link placeholders: turning the paths an author chose into paths that belong to the project.
//
// Stored link paths name the project's root folder with "%CURRENTDIR%" and the viewers with
// "%GASKEL%" and "%COBRIN%"; the menu player resolves "%CURRENTDIR%", "%OS%", "%COMSPEC%",
// "%INTERN%" and "%LISTBOX%" at run time, so these pass through unchanged.
//
// Rules callers rely on:
// - The base folder of a call is the project's files folder when the sub-folder is empty, else the
//   root folder joined with the sub-folder. Without an open project nothing is copied (a viewer
//   placeholder then yields the empty path).
// - A path lies in the root folder only where the root folder's text ends at a separator of the path
//   or at its end ("/p/Proj" is not inside "/p/Project2"); this test ignores letter case.
// - An outside file is copied into the base folder under its own name; when a different file of that
//   name is there already, the copy gets a free name beside it ("readme_2.txt"), and a file with the
//   same bytes is reused. A failed copy shows message FILE 5 and yields the empty path.
// - "%CURRENTDIR%" forms use "\" between their parts.
#pragma once

#include "platform/core/CString.h"

class CAppState;
class CLink;

// Prepares a stored link command or path; the sub-folder may be empty.
CString ExpandLinkPlaceholders(CAppState& app, const CString& text, const CString& subFolder);
// As ExpandLinkPlaceholders for an archive link "<archive>.zumoar?<entry>": only the archive file
// part is prepared, the entry part follows as written.
CString ExpandArchiveLink(CAppState& app, const CString& text, const CString& subFolder);
// Every occurrence of the root folder (exact case, as a whole path part) becomes "%CURRENTDIR%",
// the rest of that path written with "\".
void ReplaceRootWithCurrentDir(const CAppState& app, CString& text);
// A stored path made absolute: full paths stay, "%CURRENTDIR%" becomes the root folder, anything
// else is joined to the root folder.
void ResolveCurrentDirPath(const CAppState& app, CString& path);
// Prepares DOC_FILE, EXE_FILE, PARAM_FILE and ERROR_FILE (copies into the project, then the
// "%CURRENTDIR%" form); FOLDER_FILE only gets the root folder replaced.
void MakeLinkPathsRelative(CAppState& app, CLink& link, const CString& subFolder);
// The viewer program in the files folder for a document (copied there when missing): Gaskel for
// .rtf, Cobrin for .txt .htm .html .jpg .gif .png .pdf .swf; empty for any other file.
CString GetViewerForFile(CAppState& app, const CString& documentPath);
// The viewer programs in the files folder, in their "%CURRENTDIR%" form.
CString MakeCobrinCommand(CAppState& app);
CString MakeGaskelCommand(CAppState& app);
// Copies the PDF error page of the UI language into RESOURCE\pdf-error.htm once; its "%CURRENTDIR%"
// form, or empty when the copy failed (silently).
CString CopyPdfErrorPage(CAppState& app);
// Copies a file from outside the project into the root folder's RESOURCE folder (made when missing)
// under the same naming rule as an outside document, and rewrites the path; an empty path, a
// "%CURRENTDIR%" path and a path in the root folder stay. False (after FILE 5) when the copy failed,
// and without an open project.
bool CopyResourceToProject(CAppState& app, CString& path);
// Copies with overwriting; on failure shows message FILE 5 with the source path and returns false.
bool CopyFileWithMessage(const CAppState& app, const CString& source, const CString& target);
// The program folder, a backslash and "Yalmer.exe".
CString GetYalmerPath(const CAppState& app);
