// The web export's copies of linked files and pictures, under plain web file names.
#include "CWebConverter.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

bool CWebConverter::CopyLinkedFile(const CString& source, const CString& folder, const CString& subFolder,
                                   CString& address)
{
    // Only the last part of the source path is kept, so the folders of the source do not show up
    // in the site.
    CString name;
    GetFileNamePart(source, name);
    MakeWebFileName(name);
    address = subFolder + "/" + name;
    // A cleaned name is a plain file name; an empty one names no file to copy to.
    if (name.IsEmpty())
        return false;
    CString target;
    BuildPath(folder + "\\" + subFolder, name, target);
    return CopyFileOver(source, target);
}

bool CWebConverter::CopyToResourceFolder(const CString& source, const CString& menuFolder, CString& address)
{
    return CopyLinkedFile(source, menuFolder, m_strResourceSubFolder, address);
}

bool CWebConverter::CopyToFilesFolder(const CString& storedPath, const CString& menuFolder, CString& address)
{
    CString path = storedPath;
    // Has to come before the copy, which needs a real path on disk to read from. It works on a
    // copy, so the stored path stays as it is.
    ResolveCurrentDirPath(AppState(), path);
    return CopyLinkedFile(path, menuFolder, CString("files"), address);
}

void CWebConverter::MakeWebFileName(CString& name)
{
    const CString original = name;
    CString title = name;
    CString extension;
    // The last dot decides, and earlier dots count as part of the title, where they are dropped:
    // "a.b.pdf" becomes "ab.pdf" and is reported.
    const int dot = name.ReverseFind('.');
    if (dot >= 0) {
        title = name.Left(dot);
        extension = name.Mid(dot + 1);
    }
    CString cleaned;
    bool changed = false;
    for (int i = 0; i < title.GetLength(); ++i) {
        const WCHAR ch = title.GetAt(i);
        if (ch == ' ') {
            cleaned += WCHAR('_');
            changed = true;
        } else if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '-' ||
                   ch == '_') {
            cleaned += ch;
        } else {
            changed = true;
        }
    }
    name = cleaned;
    if (!extension.IsEmpty())
        name += CString(".") + extension;
    // Lower case alone is not reported: "Manual.PDF" silently becomes "manual.pdf". The line is
    // recorded before the lowering, so "My File.PDF" is listed with "My_File.PDF" although the
    // file is named "my_file.pdf".
    if (changed)
        AddError(6, original, name);
    name.MakeLower();
}
