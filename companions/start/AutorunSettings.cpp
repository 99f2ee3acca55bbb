#include "companions/start/AutorunSettings.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/PathRules.h"

#include <algorithm>
#include <limits>

namespace start {

namespace {

const CString kCurrentDir("%CURRENTDIR%");

// Shorter texts hold no usable key (an empty or stub file).
constexpr int kMinimumUsableLength = 26;

int ClampDelay(int seconds)
{
    if (seconds < 1)
        return 1;
    if (seconds > 10)
        return 10;
    return seconds;
}

bool IsStartDocumentName(const CString& path)
{
    return HasFileExtension(path, "htm") || HasFileExtension(path, "html");
}

} // namespace

CString LoadAutorunKey(const CString& fileText, const CString& key, const CString& defaultValue)
{
    const CString search = key + "=";
    for (int at = fileText.Find(search); at >= 0; at = fileText.Find(search, at + 1)) {
        if (at > 0 && fileText.GetAt(at - 1) != kPilcrow)
            continue;
        const int first = at + search.GetLength();
        const int end = fileText.Find(kPilcrow, first);
        return end < 0 ? fileText.Mid(first) : fileText.Mid(first, end - first);
    }
    return defaultValue;
}

int LoadAutorunInt(const CString& fileText, const CString& key, int defaultValue)
{
    const CString value = LoadAutorunKey(fileText, key, CString());
    if (value.IsEmpty())
        return defaultValue;
    int at = 0;
    const int length = value.GetLength();
    while (at < length && (value.GetAt(at) == u' ' || value.GetAt(at) == u'\t'))
        ++at;
    bool negative = false;
    if (at < length && (value.GetAt(at) == u'+' || value.GetAt(at) == u'-')) {
        negative = value.GetAt(at) == u'-';
        ++at;
    }
    long long number = 0;
    for (; at < length && value.GetAt(at) >= u'0' && value.GetAt(at) <= u'9'; ++at) {
        // Saturates: a longer number stays the largest int instead of wrapping around.
        number = std::min<long long>(number * 10 + (value.GetAt(at) - u'0'), std::numeric_limits<int>::max());
    }
    return static_cast<int>(negative ? -number : number);
}

AutorunSettings AutorunSettingsFromText(const CString& fileText)
{
    AutorunSettings settings;
    if (fileText.GetLength() < kMinimumUsableLength)
        return settings;
    CString text = fileText;
    ReplaceAll(text, "\r", CString(kPilcrow));
    ReplaceAll(text, "\n", CString(kPilcrow));
    settings.exe = LoadAutorunKey(text, "ZUMO-EXE", CString());
    settings.parameters = LoadAutorunKey(text, "ZUMO-PARAM", CString());
    settings.label = LoadAutorunKey(text, "ZUMO-LABEL", CString());
    settings.info1 = LoadAutorunKey(text, "ZUMO-INFO1", CString());
    settings.info2 = LoadAutorunKey(text, "ZUMO-INFO2", CString());
    settings.image = LoadAutorunKey(text, "ZUMO-IMAGE", CString());
    settings.document = LoadAutorunKey(text, "ZUMO-DOC", CString());
    settings.firstDelay = ClampDelay(LoadAutorunInt(text, "ZUMO-DELAY1", 2));
    settings.secondDelay = ClampDelay(LoadAutorunInt(text, "ZUMO-DELAY2", 2));
    return settings;
}

AutorunSettings ReadAutorunSettings(const CString& programFolder)
{
    const CString path = programFolder + "\\Autorun.inf";
    if (!FileExists(path))
        return AutorunSettings();
    CString text;
    ReadUnicodeTextFile(path, text);
    return AutorunSettingsFromText(text);
}

CString ProgramFolderOf(const CString& programPath)
{
    CString folder = programPath;
    GetFolderPart(programPath, folder);
    return folder;
}

CString ExpandStartPath(const CString& value, const CString& programFolder)
{
    if (value.Find(kCurrentDir) >= 0) {
        CString expanded = value;
        ReplaceFirst(expanded, kCurrentDir, programFolder);
        return expanded;
    }
    return programFolder + "\\" + value;
}

bool IsInsideProgramFolder(const CString& path, const CString& programFolder)
{
    if (zumo::path::HasDotDotComponent(path))
        return false;
    const int prefix = zumo::path::FolderPrefixLength(path, programFolder);
    return prefix >= 0 && prefix < path.GetLength();
}

StartTarget ChooseStartTarget(const AutorunSettings& settings, const CString& programFolder)
{
    const auto found = [&](const CString& path) {
        return IsInsideProgramFolder(path, programFolder) && FileExists(path);
    };

    if (!settings.exe.IsEmpty() && HasFileExtension(settings.exe, "exe")) {
        const CString path = ExpandStartPath(settings.exe, programFolder);
        if (found(path))
            return {StartTarget::Kind::MenuProgram, path};
    }
    for (const char* name : {"\\Menu\\Menu.exe", "\\Menu.exe"}) {
        const CString path = programFolder + name;
        if (found(path))
            return {StartTarget::Kind::MenuProgram, path};
    }
    if (!settings.document.IsEmpty()) {
        const bool rooted = zumo::path::IsSeparator(settings.document.GetAt(0));
        const CString path = programFolder + (rooted ? CString() : CString("\\")) + settings.document;
        if (IsStartDocumentName(path) && found(path))
            return {StartTarget::Kind::StartDocument, path};
    }
    for (const char* name : {"\\index.htm", "\\index.html", "\\Menu\\index.htm", "\\Menu\\index.html"}) {
        const CString path = programFolder + name;
        if (found(path))
            return {StartTarget::Kind::StartDocument, path};
    }
    return {};
}

CString WorkingFolderOf(const CString& path)
{
    CString folder;
    GetFolderPart(path, folder);
    return folder;
}

} // namespace start
