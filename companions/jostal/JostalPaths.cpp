/*
 * Works out where a folder below the source belongs below the destination. TargetFolderFor brings
 * all paths to one form with NormaliseFolderPath, then puts what follows the source prefix under
 * the destination.
 */
#include "companions/jostal/JostalPaths.h"

#include "platform/core/PathRules.h"

namespace jostal {

CString NormaliseFolderPath(const CString& folder)
{
    CString result;
    const int length = folder.GetLength();
    for (int i = 0; i < length; ++i) {
        const WCHAR c = folder.GetAt(i);
        if (!zumo::path::IsSeparator(c)) {
            result += c;
            continue;
        }
        // A leading pair names a server ("\\server\share"); elsewhere a run of separators is one.
        const bool serverStart = i == 0 && length > 1 && zumo::path::IsSeparator(folder.GetAt(1));
        if (serverStart) {
            result += "\\\\";
            // Steps over the second separator of the pair; further ones are dropped by the test
            // below.
            ++i;
            continue;
        }
        if (result.IsEmpty() || !zumo::path::IsSeparator(result.GetAt(result.GetLength() - 1)))
            result += u'\\';
    }
    // Trailing separators go, but a lone "\" and a drive root stay: "C:\data\\x\" becomes
    // "C:\data\x", while "C:\" is kept, since "C:" means the drive's current folder.
    while (result.GetLength() > 1 && zumo::path::IsSeparator(result.GetAt(result.GetLength() - 1)) &&
           !(result.GetLength() == 3 && result.GetAt(1) == u':'))
        result = result.Left(result.GetLength() - 1);
    return result;
}

bool TargetFolderFor(const CString& itemFolder, const CString& sourceFolder, const CString& destinationFolder,
                     CString& targetFolder)
{
    const CString item = NormaliseFolderPath(itemFolder);
    const int prefix = zumo::path::FolderPrefixLength(item, NormaliseFolderPath(sourceFolder));
    // On refusal targetFolder is left as it was.
    if (prefix < 0)
        return false;
    CString relative = item.Mid(prefix);
    while (!relative.IsEmpty() && zumo::path::IsSeparator(relative.GetAt(0)))
        relative = relative.Mid(1);
    // A ".." in the remainder could climb out of the destination.
    if (zumo::path::HasDotDotComponent(relative))
        return false;
    const CString destination = NormaliseFolderPath(destinationFolder);
    if (relative.IsEmpty()) {
        targetFolder = destination;
        return true;
    }
    // A drive root keeps its separator, so "D:\" and "a" give "D:\a" without a doubled one.
    const bool endsWithSeparator =
        !destination.IsEmpty() && zumo::path::IsSeparator(destination.GetAt(destination.GetLength() - 1));
    targetFolder = endsWithSeparator ? destination + relative : destination + "\\" + relative;
    return true;
}

} // namespace jostal
