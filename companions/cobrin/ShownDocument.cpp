/*
 * Decides what the viewer shows and which files go when it ends. PrepareShownDocument sorts a
 * request into nothing, a web address or a file, and for a scrambled file writes a readable copy
 * beside it. Its result is later given to RemoveShownFiles, so the two must agree on what
 * temporaryCopy and fileDelete mean. The about page is built here too, for when there is nothing
 * else to show.
 */
#include "companions/cobrin/ShownDocument.h"

#include "companions/shared/CAboutDlg.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/PathRules.h"

namespace cobrin {

namespace {

// The copy beside the document: the first free "{K~n}.tmp" from n = now on.
CString FreeCopyPath(const CString& documentPath, std::int64_t now)
{
    CString folder;
    GetFolderPart(documentPath, folder);
    // With now = 1700000000 the first name tried is "{K~1700000000}.tmp". After 1000 taken names
    // the search gives up with an empty path.
    for (std::int64_t n = now; n < now + 1000; ++n) {
        CString name;
        name.Format(u"{K~%lld}.tmp", static_cast<long long>(n));
        const CString path = folder + "\\" + name;
        if (!FileExists(path))
            return path;
    }
    return CString();
}

// The plain copy of a scrambled document; empty when the document cannot be read or the copy not written.
CString WritePlainCopy(const CString& documentPath, std::int64_t now)
{
    CString text;
    if (!ScrambledTextReader(documentPath, text))
        return CString();
    const CString copyPath = FreeCopyPath(documentPath, now);
    if (copyPath.IsEmpty() || !WriteTextFile(copyPath, text))
        return CString();
    return copyPath;
}

} // namespace

bool IsWebAddress(const CString& path)
{
    CString upper = path;
    upper.MakeUpper();
    return upper.Left(7) == CString("HTTP://") || upper.Left(8) == CString("HTTPS://");
}

// Adds a backslash only when the folder does not end in a separator: "C:\Apps" and "C:\Apps\" both
// give "C:\Apps\a.htm" for "a.htm".
CString JoinProgramFolder(const CString& programFolder, const CString& name)
{
    if (!programFolder.IsEmpty() && zumo::path::IsSeparator(programFolder[programFolder.GetLength() - 1]))
        return programFolder + name;
    return programFolder + "\\" + name;
}

ShownDocument PrepareShownDocument(const DocumentRequest& request, const CString& programFolder, std::int64_t now)
{
    ShownDocument shown;
    shown.documentPath = request.documentPath;
    shown.fileDelete = request.fileDelete;
    shown.scrambled = request.scrambled;
    if (shown.documentPath.IsEmpty()) {
        // Without a file there is nothing to delete, whatever the request said; the same holds for
        // an address below.
        shown.fileDelete = false;
        return shown;
    }
    if (IsWebAddress(shown.documentPath)) {
        shown.kind = ShownDocument::Kind::WebAddress;
        shown.webAddress = shown.documentPath;
        shown.fileDelete = false;
        return shown;
    }
    shown.kind = ShownDocument::Kind::File;
    // Done before the copy is made, because the copy goes into the document's folder and
    // RemoveShownFiles deletes a document only by its full path.
    if (!IsFullPath(shown.documentPath))
        shown.documentPath = JoinProgramFolder(programFolder, shown.documentPath);
    // The extension is enough to mark a document as scrambled, even if the request did not.
    if (HasFileExtension(shown.documentPath, "zumoscr"))
        shown.scrambled = true;
    if (shown.scrambled) {
        shown.temporaryCopy = WritePlainCopy(shown.documentPath, now);
        // If no copy could be made, the path and fileDelete stay as they were, and the document
        // itself is what gets opened.
        if (!shown.temporaryCopy.IsEmpty()) {
            shown.documentPath = shown.temporaryCopy;
            shown.fileDelete = false; // the copy goes in any case; the scrambled document stays
        }
    }
    return shown;
}

// The two deletions do not overlap: once a copy exists, fileDelete is false. The full path test
// matters because a relative name would depend on the current folder at exit and could hit another
// file.
void RemoveShownFiles(const ShownDocument& shown)
{
    if (!shown.temporaryCopy.IsEmpty())
        DeleteFileChecked(shown.temporaryCopy);
    if (shown.kind == ShownDocument::Kind::File && shown.fileDelete && IsFullPath(shown.documentPath))
        DeleteFileChecked(shown.documentPath);
}

CString AboutPageText()
{
    return CString("<html><head></head>"
                   "<body text=\"#000000\" bgcolor=\"#FFFFFF\" link=\"#0000FF\" alink=\"#0000FF\" vlink=\"#0000FF\">"
                   "<h2>Cobrin</h2>"
                   "<p>") +
           AboutCopyrightLine() +
           CString("</p>"
                   "<p>Web: <a href=\"https://www.zu-mo.example\">www.zu-mo.example</a></p>"
                   "<p>Deutsch: <a href=\"https://www.zu-mo.example/de\">www.zu-mo.example/de</a></p>"
                   "</body></html>");
}

// The name is the same on each call, so an earlier page is overwritten and the temporary folder
// does not fill up. RemoveShownFiles does not know this file, so it stays after exit. An empty
// result means there is no folder or the write failed.
CString WriteAboutPage()
{
    CString folder;
    CString displayFolder;
    if (!GetTempFolder(folder, displayFolder))
        return CString();
    CString path;
    BuildPath(folder, "zumo-index.htm", path);
    CString text = AboutPageText();
    return WriteTextFile(path, text) ? path : CString();
}

} // namespace cobrin
