/*
 * Checks, creates, copies and replaces files and folders, and turns environment variables into
 * folder paths. CopyFileToFolderBuffered and WriteFileReplacing write to a name from
 * MakeTempPathBeside and rename the finished file over the target, while CopyFileToFolder and
 * CopyFileOver copy straight onto it. Folder creation goes level by level through CreateSubFolder,
 * both for full paths and for the sub folders of the temporary folder. GetEnvironmentFolder
 * supplies the folder for ExpandEnvironmentPath, and GetDisplayPath restores the spelling that the
 * file system uses.
 */
#include "FileHelpers.h"

#include "CByteBuffer2.h"
#include "PathHelpers.h"
#include "StringHelpers.h"

#include "platform/core/CFile.h"
#include "platform/core/FileSystem.h"
#include "platform/core/PathRules.h"

#include <QRandomGenerator>

#include <cstring>
#include <new>
#include <vector>

namespace {

using zumo::path::IsSeparator;

constexpr DWORD kCopyBlockSize = 16 * 1024 * 1024;
constexpr int kLongestCopyTarget = 258;

bool EndsWithSeparator(const CString& path)
{
    return !path.IsEmpty() && IsSeparator(path[path.GetLength() - 1]);
}

int FirstSeparator(const CString& text, int start = 0)
{
    for (int i = start; i < text.GetLength(); ++i)
        if (IsSeparator(text[i]))
            return i;
    return -1;
}

// The separator after the colon is required: "C:\" and "C:\a" pass, while "C:" and "C:a" do not.
bool IsDrivePath(const CString& path)
{
    return path.GetLength() >= 3 && path[1] == u':' && IsSeparator(path[2]);
}

// A file that exists must be writable before it may be replaced.
bool MayReplace(const CString& path)
{
    if (!FileExists(path))
        return true;
    // Mode 2 of _waccess asks for write permission. A folder of that name is refused as well,
    // since a file cannot take its place.
    return !zumo::fs::IsDirectory(path) && _waccess(path, 2) == 0;
}

void RemoveIfPresent(const CString& path)
{
    if (FileExists(path))
        DeleteFileW(path);
}

} // namespace

bool FileExists(const CString& path)
{
    return !path.IsEmpty() && _waccess(path, 0) == 0;
}

bool CreateSubFolder(CString& baseFolder, const CString& rest)
{
    const int separator = FirstSeparator(rest);
    const CString component = separator >= 0 ? rest.Left(separator) : rest;
    if (component.IsEmpty())
        return false;
    if (!zumo::fs::IsDirectory(baseFolder))
        return false;
    const CString folder = EndsWithSeparator(baseFolder) ? baseFolder + component : baseFolder + u'\\' + component;
    if (!FileExists(folder) && !CreateDirectoryW(folder))
        return false;
    // The base changes only on success, so a caller's loop can use its length to tell how far it
    // has got.
    baseFolder = folder;
    return true;
}

bool CreateFolderPath(const CString& path)
{
    CString base;
    if (IsDrivePath(path)) {
        base = path.Left(3);
    } else if (path.GetLength() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        const int separator = FirstSeparator(path, 2);
        // The search starts behind the two leading separators. A result below 3 covers both a
        // missing separator (-1) and an empty server name (2).
        if (separator < 3)
            return false;
        base = path.Left(separator + 1);
    } else if (!path.IsEmpty() && IsSeparator(path[0])) {
        base = path.Left(1);
    } else {
        return false;
    }
    CString rest = path.Mid(base.GetLength());
    // The root ends with a separator but the grown base does not, hence the + 1 from here on. For
    // "C:\a\b" the base is first "C:\" with rest "a\b", then "C:\a" with rest "b", then the whole
    // path with an empty rest. A failed level ends the loop, and so does a doubled separator,
    // because its component is empty.
    while (!rest.IsEmpty() && CreateSubFolder(base, rest))
        rest = path.Mid(base.GetLength() + 1);
    // The existence of the whole path decides the result, not the way the loop ended.
    return FileExists(path);
}

bool IsSameFileSize(const CString& pathA, const CString& pathB)
{
    zumo::fs::FileInfo a;
    zumo::fs::FileInfo b;
    return zumo::fs::Stat(pathA, a) && zumo::fs::Stat(pathB, b) && a.size == b.size;
}

bool CopyFileToFolder(const CString& name, const CString& sourceFolder, const CString& targetFolder)
{
    CString source;
    CString target;
    BuildPath(sourceFolder, name, source);
    BuildPath(targetFolder, name, target);
    return CopyFileW(source, target, FALSE) && IsSameFileSize(source, target);
}

bool CopyFileOver(const CString& sourcePath, const CString& targetPath)
{
    return CopyFileW(sourcePath, targetPath, FALSE) != FALSE;
}

int CopyFileToFolderBuffered(const CString& name, const CString& sourceFolder, const CString& targetFolder,
                             CString& errorText)
{
    errorText.Empty();
    CString source;
    CString target;
    BuildPath(sourceFolder, name, source);
    BuildPath(targetFolder, name, target);
    if (target.GetLength() > kLongestCopyTarget) {
        errorText = "Pfad- Dateiname der Zieldatei zu lang (max. 255 Char)";
        return 7;
    }
    CFile in;
    if (!in.Open(source, CFile::modeRead | CFile::shareDenyNone)) {
        errorText = "Quelldatei kann nicht geöffnet werden";
        return 1;
    }
    // The buffer is allocated before the output file is created, so a lack of memory leaves
    // nothing to clean up.
    CByteBuffer2 buffer;
    if (!buffer.Allocate(kCopyBlockSize, false)) {
        errorText = "Nicht genügend Speicher vorhanden";
        return 2;
    }
    const CString part = MakeTempPathBeside(target);
    CFile out;
    // MayReplace is asked first, so no part file is created for a target that must not be
    // replaced.
    if (!MayReplace(target) || !out.Open(part, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyNone)) {
        errorText = "Zieldatei kann nicht erstellt werden";
        return 3;
    }

    int code = 0;
    try {
        for (;;) {
            const UINT count = in.Read(buffer.GetData(), kCopyBlockSize);
            if (count == 0)
                break;
            out.Write(buffer.GetData(), count);
        }
        // Closing inside the try block lets an error on the final write-out be reported like any
        // other write error.
        out.Close();
    } catch (const CFileException& failure) {
        errorText = failure.GetErrorMessage().Left(255);
        code = 5;
    } catch (const std::bad_alloc&) {
        errorText = "Es ist kein freier Speicher mehr zur Verfügung";
        code = 6;
    }
    // Both files must be closed before the part file can be renamed or deleted. Abort closes
    // without throwing, so it can follow a failure as well as a success.
    in.Abort();
    out.Abort();

    // The size is compared on the part file, before the rename, so a short copy never reaches the
    // target.
    if (code == 0 && !IsSameFileSize(source, part)) {
        errorText = "Zieldatei kann nicht kopiert werden";
        code = 4;
    }
    if (code == 0 && !MoveFileExW(part, target, MOVEFILE_REPLACE_EXISTING)) {
        errorText = "Zieldatei kann nicht erstellt werden";
        code = 3;
    }
    // Reached with a code after a failed read or write, a size mismatch or a failed rename; in
    // each case the part file must go.
    if (code != 0)
        RemoveIfPresent(part);
    return code;
}

bool MoveFileToFolder(const CString& path, const CString& targetFolder)
{
    CString folder;
    CString name;
    GetFolderPart(path, folder);
    GetFileNamePart(path, name);
    const bool copied = CopyFileToFolder(name, folder, targetFolder);
    // The source is deleted only after a copy of equal size. The result speaks of the copy alone,
    // so it is true even if the source could not be deleted.
    if (copied)
        DeleteFileChecked(path);
    return copied;
}

bool DeleteFileChecked(const CString& path, CString* errorText)
{
    if (DeleteFileW(path))
        return true;
    if (errorText)
        errorText->Format("Fehler:\nDatei: %s kann nicht gelöscht werden\n", path);
    return false;
}

bool GetDisplayPath(const CString& path, CString& displayPath)
{
    const int first = FirstSeparator(path);
    if (first < 0)
        return false;
    // Two paths grow side by side: one keeps the given names and is used for the lookup, the other
    // collects the names found. A component that does not exist keeps its given spelling.
    CString real = path.Left(first);
    CString display = real;
    int start = first + 1;
    while (start <= path.GetLength()) {
        int end = FirstSeparator(path, start);
        if (end < 0)
            end = path.GetLength();
        const CString component = path.Mid(start, end - start);
        start = end + 1;
        // Empty components come from doubled or trailing separators and are dropped, so "C:\a\\b\"
        // is handled like "C:\a\b".
        if (component.IsEmpty())
            continue;
        real += u'\\';
        real += component;
        bool exists = false;
        CString name = component;
        const CString resolved = zumo::path::ResolvePath(real, &exists);
        if (exists) {
            int separator = resolved.GetLength() - 1;
            while (separator >= 0 && !IsSeparator(resolved[separator]))
                --separator;
            name = resolved.Mid(separator + 1);
        }
        display += u'\\';
        display += name;
    }
    displayPath = display;
    return true;
}

bool GetEnvironmentFolder(const CString& text, CString& folder)
{
    if (text.IsEmpty() || text[0] != u'%')
        return false;
    const int end = text.Find(u'%', 1);
    // Rejects a missing closing percent sign (-1) and an empty name, as in "%%" (1).
    if (end < 2)
        return false;
    CString value;
    if (!GetEnvironmentVar(value, text.Mid(1, end - 1)))
        return false;
    // A value such as that of HOMEPATH has no drive: "\Users\x" with HOMEDRIVE "C:" becomes
    // "C:\Users\x".
    if (!value.IsEmpty() && value[0] == u'\\') {
        CString drive;
        GetEnvironmentVar(drive, "HOMEDRIVE");
        value = drive + value;
    }
    if (!FileExists(value))
        return false;
    folder = value;
    return true;
}

bool ExpandEnvironmentPath(const CString& text, CString& path)
{
    CString value;
    if (!GetEnvironmentFolder(text, value)) {
        path.Empty();
        return false;
    }
    // Skips the closing percent sign and the separator behind it. In "%TEMP%\a\b" the sign is at
    // 5, so the rest starts at 7 and is "a\b".
    const CString rest = text.Mid(text.Find(u'%', 1) + 2);
    CString display;
    if (!GetDisplayPath(value, display))
        return false;
    const CString& folder = FileExists(display) ? display : value;
    path = rest.IsEmpty() ? folder : folder + u'\\' + rest;
    return true;
}

bool GetTempFolder(CString& folder, CString& displayFolder)
{
    CString value;
    // TMP is asked only when TEMP cannot be read; a TEMP folder without write access ends the
    // search.
    if ((!GetEnvironmentVar(value, "TEMP") && !GetEnvironmentVar(value, "TMP")) || _waccess(value, 2) != 0) {
        folder.Empty();
        displayFolder.Empty();
        return false;
    }
    folder = value;
    CString display;
    displayFolder = GetDisplayPath(value, display) && _waccess(display, 2) == 0 ? display : value;
    return true;
}

bool GetTempFilePath(const CString& subFolder, CString& path)
{
    CString plain;
    CString display;
    if (!GetTempFolder(plain, display))
        return false;
    CString folder = FileExists(display) ? display : plain;
    if (!FileExists(folder))
        return false;
    // Every level of the sub folder is made in turn; the file lies in the last one.
    CString rest = subFolder;
    // The body runs at least once, so an empty sub folder fails in CreateSubFolder. For "a\b" the
    // folder first grows by "a", then by "b".
    do {
        if (!CreateSubFolder(folder, rest))
            return false;
        const int separator = FirstSeparator(rest);
        rest = separator >= 0 ? rest.Mid(separator + 1) : CString();
    } while (!rest.IsEmpty());
    // The name is fixed, so calls with the same sub folder give the same path. Only the folders
    // are created here, not the file.
    BuildPath(folder, "zumo_.tmp", path);
    return true;
}

constexpr int kTempNameAttempts = 64;

CString MakeTempPathBeside(const CString& path)
{
    int separator = -1;
    for (int i = path.GetLength() - 1; i >= 0 && separator < 0; --i)
        if (IsSeparator(path[i]))
            separator = i;
    // Without a separator the index stays -1, which makes the folder empty and the whole path the
    // name.
    const CString folder = path.Left(separator + 1);
    const CString name = path.Mid(separator + 1);
    // The OS cuts a name at U+0000: no name made from it could be told apart from another.
    if (path.Find(WCHAR(0)) >= 0)
        return CString();
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        // For "C:\d\a.txt" the result looks like "C:\d\.a.txt.0012ab34.part". Staying in the same
        // folder keeps the later rename on one volume, which MoveFileExW needs when it is not
        // allowed to copy.
        const CString partName = CString::Formatted(".%s.%08x.part", name, QRandomGenerator::global()->generate());
        // The name is ours with 32 random bits: no other program makes it in another letter case, so
        // the exact name is all there is to check (the folder is not listed for case variants).
        if (!zumo::fs::HasExactEntry(folder, partName))
            return folder + partName;
    }
    return CString();
}

bool WriteFileReplacing(const CString& path, const QByteArray& bytes)
{
    if (path.IsEmpty() || !MayReplace(path))
        return false;
    const CString part = MakeTempPathBeside(path);
    if (part.IsEmpty())
        return false;
    // The rename is tried only after a complete write, and a failure of either step removes the
    // part file.
    if (!zumo::fs::WriteFileBytes(part, bytes) || !MoveFileExW(part, path, MOVEFILE_REPLACE_EXISTING)) {
        RemoveIfPresent(part);
        return false;
    }
    return true;
}

namespace {
// A bounded search for a free copy name.
constexpr int kMaxCopyNames = 999;
} // namespace

bool SameContent(const CString& pathA, const CString& pathB)
{
    // Files of different sizes are told apart without reading them, and a path that cannot be
    // examined counts as different.
    if (!IsSameFileSize(pathA, pathB))
        return false;
    CFile a;
    CFile b;
    if (!a.Open(pathA, CFile::modeRead | CFile::shareDenyNone) ||
        !b.Open(pathB, CFile::modeRead | CFile::shareDenyNone))
        return false;
    std::vector<char> bufferA(1 << 16);
    std::vector<char> bufferB(1 << 16);
    for (;;) {
        const UINT readA = a.Read(bufferA.data(), static_cast<UINT>(bufferA.size()));
        const UINT readB = b.Read(bufferB.data(), static_cast<UINT>(bufferB.size()));
        if (readA != readB || std::memcmp(bufferA.data(), bufferB.data(), readA) != 0)
            return false;
        // Both files ended together with no difference found; two empty files get here on the
        // first pass.
        if (readA == 0)
            return true;
    }
}

CString CopyTargetFor(const CString& source, const CString& folder)
{
    CString name;
    GetFileNamePart(source, name);
    CString target;
    BuildPath(folder, name, target);
    // The returned path may already exist, but then it holds the same bytes as the source.
    if (!FileExists(target) || SameContent(source, target))
        return target;
    // Only a dot behind the first character starts an extension: "a.tar.gz" becomes "a.tar_2.gz",
    // and ".profile" becomes ".profile_2".
    const int dot = name.ReverseFind(u'.');
    const CString title = dot > 0 ? name.Left(dot) : name;
    const CString extension = dot > 0 ? name.Mid(dot) : CString();
    for (int n = 2; n <= kMaxCopyNames; ++n) {
        BuildPath(folder, CString::Formatted("%s_%d%s", title, n, extension), target);
        // Checking the content here too means that copying the same file again finds its earlier
        // numbered copy instead of taking a new number.
        if (!FileExists(target) || SameContent(source, target))
            return target;
    }
    return CString();
}
