/*
 * Turns paths and commands chosen by the author into ones that work from the project's own folder.
 * A text goes through ExpandLinkPlaceholders, which isolates the path and lets PrepareValue keep
 * it, copy a viewer or copy an outside file; ReplaceRootWithCurrentDir then swaps the absolute
 * root for the placeholder. The order matters, because only the finished copy's path contains the
 * root to be replaced. The resource and PDF page functions follow the same copy-then-replace idea
 * for single files, though CopyResourceToProject leaves its result absolute.
 */
#include "LinkPlaceholders.h"

#include "CAppState.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"
#include "platform/ui/CWaitCursor.h"
#include "velmora/model/CLink.h"


namespace {

const CString kCurrentDir("%CURRENTDIR%");
const CString kGaskel("%GASKEL%");
const CString kCobrin("%COBRIN%");

// An empty result tells the callers that there is nowhere to copy to: ViewerInBaseFolder then
// gives an empty path and PrepareValue leaves an outside file's path as it is.
CString BaseFolder(const CAppState& app, const CString& subFolder)
{
    if (subFolder.IsEmpty())
        return app.m_strFilesFolder;
    if (app.GetRootFolder().IsEmpty())
        return CString();
    CString folder;
    BuildPath(app.GetRootFolder(), subFolder, folder);
    return folder;
}

bool StartsWithCurrentDir(const CString& text)
{
    return text.Left(kCurrentDir.GetLength()) == kCurrentDir;
}

bool IsInRootFolder(const CAppState& app, const CString& path)
{
    return zumo::path::IsInsideFolder(path, app.GetRootFolder());
}

// The copy of an outside file in the folder (see CopyTargetFor, foundation/FileHelpers.h); empty after FILE 5 when it fails.
CString CopyOutsideFile(const CAppState& app, const CString& source, const CString& folder)
{
    // CopyTargetFor settles the name before anything is written, so a target that exists at this
    // point can be used without copying.
    const CString target = CopyTargetFor(source, folder);
    if (target.IsEmpty()) {
        app.m_messages.ShowErrorArg("FILE", 5, zumo::path::ToSlashes(source));
        return CString();
    }
    if (FileExists(target)) // the same bytes are there already
        return target;
    return CopyFileWithMessage(app, source, target) ? target : CString();
}

// The viewer program in the base folder, copied from the program folder when it is missing there.
CString ViewerInBaseFolder(const CAppState& app, const CString& baseFolder, const CString& programName)
{
    if (baseFolder.IsEmpty())
        return CString();
    CString target;
    BuildPath(baseFolder, programName, target);
    // A viewer already in the base folder is used as it is; it is not compared with the one in the
    // program folder.
    if (FileExists(target))
        return target;
    CString source;
    BuildPath(app.m_strProgramFolder, programName, source);
    return CopyFileWithMessage(app, source, target) ? target : CString();
}

CString PrepareValue(CAppState& app, const CString& value, const CString& baseFolder)
{
    // These values already belong to the project or are filled in at run time, so they must leave
    // before the tests below, which could copy something. "%LISTBOX%" counts anywhere in the
    // value, "%CURRENTDIR%" only at its start.
    if (IsInRootFolder(app, value) || StartsWithCurrentDir(value) || value.Find(CString("%LISTBOX%")) >= 0)
        return value;
    if (value.Left(kGaskel.GetLength()) == kGaskel)
        return ViewerInBaseFolder(app, baseFolder, "Gaskel.exe");
    if (value.Left(kCobrin.GetLength()) == kCobrin)
        return ViewerInBaseFolder(app, baseFolder, "Cobrin.exe");
    // Only a full path of an existing file is an outside document; a text beginning with "/" that
    // names none is a switch, and relative paths are the project's own.
    if (!IsFullPath(value) || !zumo::fs::IsFile(value) || baseFolder.IsEmpty())
        return value;
    return CopyOutsideFile(app, value, baseFolder);
}

} // namespace

CString ExpandLinkPlaceholders(CAppState& app, const CString& text, const CString& subFolder)
{
    const CString baseFolder = BaseFolder(app, subFolder);
    if (text.IsEmpty())
        return CString();
    // Tested on the whole text before the angle brackets are looked for, so a text that starts in
    // the project comes back unchanged, brackets included.
    if (StartsWithCurrentDir(text) || IsInRootFolder(app, text))
        return text;
    // One of these anywhere in the text keeps all of it unchanged, even a part in angle brackets.
    for (const char* passed : {"%OS%", "%COMSPEC%", "%INTERN%", "%LISTBOX%"})
        if (text.Find(CString(passed)) >= 0)
            return text;

    const int open = text.Find(u'<');
    // Without a "<" the result is -1 as well, so the single test below covers both a missing "<"
    // and a missing ">"; the whole text is then taken as one value.
    const int close = open >= 0 ? text.Find(u'>', open + 1) : -1;
    if (close < 0)
        return PrepareValue(app, text, baseFolder);
    const CString prefix = text.Left(open);
    const CString suffix = text.Mid(close + 1);
    // For "run <a.txt> /p", open is 4 and close is 10, so the value is the 5 characters from
    // position 5, "a.txt". The prefix is "run " and the suffix " /p"; both are put back around the
    // prepared value, with a blank added after the ">".
    const CString value = PrepareValue(app, text.Mid(open + 1, close - open - 1), baseFolder);
    return prefix + "<" + value + "> " + suffix;
}

CString ExpandArchiveLink(CAppState& app, const CString& text, const CString& subFolder)
{
    const CString marker(".ZUMOAR?");
    // The upper-case copy serves only the search, which makes the extension match in any letter
    // case; the parts are cut from the text itself and keep their spelling.
    CString upper = text;
    upper.MakeUpper();
    const int at = upper.Find(marker);
    if (at < 0)
        return ExpandLinkPlaceholders(app, text, subFolder);
    // The marker has 8 characters and the last is the "?", so this is the position of the "?". In
    // "a.zumoar?b.txt" the marker is at 1 and archiveEnd is 8: "a.zumoar" is prepared and "?b.txt"
    // is appended untouched.
    const int archiveEnd = at + marker.GetLength() - 1;
    return ExpandLinkPlaceholders(app, text.Left(archiveEnd), subFolder) + text.Mid(archiveEnd);
}

void ReplaceRootWithCurrentDir(const CAppState& app, CString& text)
{
    const CString root = app.GetRootFolder();
    if (root.IsEmpty())
        return;
    CString result;
    CString rest = text;
    int length = 0;
    // Each round moves the text up to the end of the found path into result and searches only what
    // remains. Positions therefore count from the start of rest, and replaced text is never
    // searched again.
    for (int at = FindFolderInText(rest, root, &length); at >= 0; at = FindFolderInText(rest, root, &length)) {
        const int end = FindPathEnd(rest, at + length);
        // Only the part between the root folder and the end of its path gets backslashes; text
        // outside the path, such as switches with "/", stays as written.
        result += rest.Left(at) + kCurrentDir + zumo::path::ToBackslashes(rest.Mid(at + length, end - at - length));
        rest = rest.Mid(end);
    }
    text = result + rest;
}

void ResolveCurrentDirPath(const CAppState& app, CString& path)
{
    if (IsFullPath(path))
        return;
    // The placeholder is replaced wherever it stands in the path. With the root "C:\P",
    // "%CURRENTDIR%\a.txt" becomes "C:\P\a.txt", and a plain "a.txt" is joined to the root below.
    if (path.Find(kCurrentDir) >= 0) {
        ReplaceAll(path, kCurrentDir, app.GetRootFolder());
        return;
    }
    CString joined;
    BuildPath(app.GetRootFolder(), path, joined);
    path = joined;
}

void MakeLinkPathsRelative(CAppState& app, CLink& link, const CString& subFolder)
{
    CWaitCursor wait;
    // The list holds pointers, so each result is written back into the link itself.
    for (CString* file : {&link.m_strDocFile, &link.m_strExeFile, &link.m_strParamFile, &link.m_strErrorFile}) {
        *file = ExpandLinkPlaceholders(app, *file, subFolder);
        // Has to follow the expansion, which may have put the absolute path of a new copy into the
        // field.
        ReplaceRootWithCurrentDir(app, *file);
    }
    ReplaceRootWithCurrentDir(app, link.m_strFolderFile);
}

CString GetViewerForFile(CAppState& app, const CString& documentPath)
{
    // The empty sub-folder selects the files folder. The result is the plain path of the viewer,
    // unlike that of MakeGaskelCommand and MakeCobrinCommand, which put the placeholder back in.
    if (HasFileExtension(documentPath, "RTF"))
        return ExpandLinkPlaceholders(app, kGaskel, CString());
    for (const char* extension : {"txt", "htm", "html", "jpg", "gif", "png", "pdf", "swf"})
        if (HasFileExtension(documentPath, extension))
            return ExpandLinkPlaceholders(app, kCobrin, CString());
    return CString();
}

CString MakeCobrinCommand(CAppState& app)
{
    CString command = ExpandLinkPlaceholders(app, kCobrin, CString());
    ReplaceRootWithCurrentDir(app, command);
    return command;
}

CString MakeGaskelCommand(CAppState& app)
{
    CString command = ExpandLinkPlaceholders(app, kGaskel, CString());
    ReplaceRootWithCurrentDir(app, command);
    return command;
}

CString CopyPdfErrorPage(CAppState& app)
{
    const CString sourceName = app.SelectsGerman() ? "pdf-error-de.htm" : "pdf-error-en.htm";
    CString source;
    BuildPath(app.m_strProgramFolder, sourceName, source);
    // The name up to and including "-error", with the source's extension: pdf-error.htm.
    CString title;
    GetFileTitlePart(sourceName, title);
    CString extension;
    GetFileExtension(sourceName, extension);
    // In "pdf-error-de" the search finds position 3; adding the 6 characters of "-error" gives 9,
    // and the first 9 characters are "pdf-error". Both languages thus share one target name.
    const int cut = title.Find(CString("-error-"));
    const CString name = (cut >= 0 ? title.Left(cut + 6) : title) + "." + extension;
    if (app.GetRootFolder().IsEmpty())
        return CString();
    CString target = app.GetRootFolder() + "\\RESOURCE\\" + name;
    // A page that is already there is kept, whichever language it was copied for. CopyFileOver is
    // called directly because CopyFileWithMessage would report a failure to the user.
    if (!FileExists(target) && !CopyFileOver(source, target))
        return CString();
    ReplaceRootWithCurrentDir(app, target);
    return target;
}

bool CopyResourceToProject(CAppState& app, CString& path)
{
    if (path.IsEmpty() || StartsWithCurrentDir(path) || IsInRootFolder(app, path))
        return true;
    if (app.GetRootFolder().IsEmpty())
        return false;
    CString folder;
    BuildPath(app.GetRootFolder(), "RESOURCE", folder);
    if (!FileExists(folder))
        CreateFolderPath(folder);
    const CString copy = CopyOutsideFile(app, path, folder);
    if (copy.IsEmpty())
        return false;
    // Reached only after a successful copy, so on failure the caller's path keeps its old value.
    path = copy;
    return true;
}

bool CopyFileWithMessage(const CAppState& app, const CString& source, const CString& target)
{
    if (CopyFileOver(source, target))
        return true;
    app.m_messages.ShowErrorArg("FILE", 5, zumo::path::ToSlashes(source));
    return false;
}

CString GetYalmerPath(const CAppState& app)
{
    return app.m_strProgramFolder + "\\" + "Yalmer.exe";
}
