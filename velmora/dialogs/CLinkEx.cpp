/*
 * Builds a link from a file path by looking at its extension. MakeLinkForFile is the entry point:
 * it resets the link, expands the path, cuts the entry out of an archive link and hands that entry
 * to SetLinkForExtension. There the program and parameters are chosen, and viewer documents go on
 * to MakeCobrinLink or MakeGaskelLink, which share MakeViewerLink. Afterwards MakeLinkForFile adds
 * the title and puts the full archive link back where the entry stood. Viewer commands and
 * placeholders depend on the shared AppState.
 */
#include "CLinkEx.h"

#include "velmora/shell/CAppState.h"
#include "velmora/shell/LinkPlaceholders.h"

#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"

namespace {

CString TitleOf(const CString& file)
{
    CString title;
    GetFileTitlePart(file, title);
    return title;
}

// A title as it stands between double quotation marks on a viewer command line.
CString QuotedTitle(CString title)
{
    title.Remove(u'"');
    return title;
}

// The reset comes first, so program, file and parameters must not refer to texts inside link. The
// defaults function returns the whole parameter text, file included, so nothing is put in front of
// it.
void MakeViewerLink(CLink& link, const CString& program, const CString& file, const CString& parameters,
                    CString (*defaults)(const CString&, const CString&))
{
    link.Reset();
    link.m_strExeFile = program;
    const CString title = TitleOf(file);
    link.m_strParamFile = parameters.IsEmpty() ? defaults(file, title) : file + " " + parameters;
    link.SetFunction(LINK_STARTEXE);
    link.m_strLinkText = title;
    link.m_strTooltip = title;
}

} // namespace

CLinkEx::~CLinkEx() = default;

bool CLinkEx::IsExtensionInList(const CString& file, const CString& list)
{
    CString extension;
    GetFileExtension(file, extension);
    if (extension.IsEmpty())
        extension = file;
    extension.MakeLower();
    int start = 0;
    while (true) {
        // Each pass takes the item up to the next ";". In "wav;mid;" the first item spans 0 to 3
        // and the next search starts at 4. The last item needs its ";" as well, or the loop ends
        // before comparing it.
        const int end = list.Find(u';', start);
        if (end < 0)
            return false;
        if (list.Mid(start, end - start) == extension)
            return true;
        start = end + 1;
    }
}

bool CLinkEx::IsSoundFile(const CString& file)
{
    return IsExtensionInList(file, CString(kSoundFiles));
}

bool CLinkEx::IsImageFile(const CString& file)
{
    return IsExtensionInList(file, CString(kImageFiles));
}

bool CLinkEx::IsHtmlFile(const CString& file)
{
    return IsExtensionInList(file, CString(kHtmlFiles));
}

bool CLinkEx::IsGaskelFile(const CString& file)
{
    return IsExtensionInList(file, CString(kGaskelFiles));
}

void CLinkEx::GetCobrinProgram(CString& program)
{
    program = MakeCobrinCommand(AppState());
}

void CLinkEx::GetGaskelProgram(CString& program)
{
    program = MakeGaskelCommand(AppState());
}

CString CLinkEx::GaskelParameters(const CString& file, const CString& title)
{
    return CString::Formatted("<%s> /CLOSEALL=0 /MENUBAR=0 /TITLETEXT=1 /TITLE=\"%s\" /WINDOW=10,10,600,400", file,
                              QuotedTitle(title));
}

CString CLinkEx::CobrinParameters(const CString& file, const CString& title)
{
    return CString::Formatted("<%s> /TITLETEXT=1 /Title=\"%s\" /MENUBAR=0 /WINDOW=MAX", file, QuotedTitle(title));
}

void CLinkEx::MakeImageViewerLink(const CString& file, const CString& parameters, CLink& link)
{
    link.Reset();
    const CString title = TitleOf(file);
    link.m_strDocFile = file;
    link.SetFunction(LINK_IMAGE_VIEWER);
    link.m_strLinkText = title;
    link.m_strTooltip = title;
    link.m_strParamFile = parameters.IsEmpty() ? CString(kImageViewerDefault) : parameters;
}

void CLinkEx::MakeGaskelLink(CLink& link, const CString& file, const CString& parameters)
{
    CString program;
    GetGaskelProgram(program);
    MakeViewerLink(link, program, file, parameters, &GaskelParameters);
}

void CLinkEx::MakeCobrinLink(CLink& link, const CString& file, const CString& parameters)
{
    CString program;
    GetCobrinProgram(program);
    MakeViewerLink(link, program, file, parameters, &CobrinParameters);
}

// Most branches set only the texts they need, so the caller passes a link that is already reset.
// The fixed cases test extension, but the list checks read it again from file, so both must belong
// to the same name.
bool CLinkEx::SetLinkForExtension(CLink& link, const CString& file, const CString& extension)
{
    if (extension == "pdf") {
        link.m_strDocFile = file;
        link.SetFunction(LINK_OPENDOC);
        link.m_strErrorFile = CopyPdfErrorPage(AppState());
    } else if (extension == "exe") {
        link.m_strExeFile = file;
        link.SetFunction(LINK_STARTEXE);
    } else if (extension == "bat") {
        // The command interpreter is the program here and the batch file its parameter: "run.bat"
        // gives "/C <run.bat>".
        link.m_strExeFile = "%COMSPEC%";
        link.m_strParamFile = "/C <" + file + ">";
        link.SetFunction(LINK_STARTEXE);
    } else if (extension == "msi") {
        link.m_strExeFile = "%OS%msiexec.exe";
        link.m_strParamFile = "/a <" + file + ">";
        link.SetFunction(LINK_STARTEXE);
    } else if (IsSoundFile(file)) {
        link.m_strDocFile = file;
        link.SetFunction(LINK_PLAYSOUND);
    } else if (IsImageFile(file)) {
        link.m_strDocFile = file;
        link.m_strParamFile = kImageViewerDropped;
        link.SetFunction(LINK_IMAGE_VIEWER);
    } else if (extension == "png" || IsHtmlFile(file)) {
        // kImageFiles has no "png", so such a picture gets this far and opens in the HTML viewer.
        MakeCobrinLink(link, file, CString());
    } else if (IsGaskelFile(file)) {
        MakeGaskelLink(link, file, CString());
    } else {
        return false;
    }
    return true;
}

bool MakeLinkForFile(CLink& link, const CString& file)
{
    link.Reset();
    CString lower(file);
    lower.MakeLower();
    // At least one character must stand before the marker, so a text that begins with it is not
    // taken as an archive link.
    const bool archive = lower.Find(CString(CLinkEx::kArchiveMarker)) >= 1;

    CAppState& app = AppState();
    CString path = archive ? ExpandArchiveLink(app, file, CString()) : ExpandLinkPlaceholders(app, file, CString());
    ReplaceRootWithCurrentDir(app, path);
    CString entry = path;
    if (archive) {
        // Expansion can change the length of the path, so the marker is searched again. The
        // lower-case copy only gives the position; the entry is cut from path and keeps its case.
        lower = path;
        lower.MakeLower();
        const int marker = lower.Find(CString(CLinkEx::kArchiveMarker));
        // 8 is the length of kArchiveMarker and must change with it. In "docs\a.zumoar?Info.htm"
        // the marker is at 6, so the entry starts at 14.
        entry = marker >= 0 ? path.Mid(marker + 8) : CString();
    }
    const CString title = TitleOf(entry);
    CString extension;
    GetFileExtension(entry, extension);
    extension.MakeLower();

    const bool handled = CLinkEx::SetLinkForExtension(link, entry, extension);
    if (handled) {
        link.m_strLinkText = title;
        link.m_strTooltip = title;
        if (archive && !entry.IsEmpty()) {
            // Commands refer to the archive link wherever they referred to its entry.
            ReplaceFirst(link.m_strDocFile, entry, path);
            // With that path, "<Info.htm> /TITLETEXT=1" becomes "<docs\a.zumoar?Info.htm>
            // /TITLETEXT=1".
            ReplaceFirst(link.m_strParamFile, entry, path);
            ReplaceFirst(link.m_strExeFile, entry, path);
        }
    } else if (archive) {
        link.m_strLinkText = title;
        link.m_strTooltip = title;
        link.m_strDocFile = path;
        link.SetFunction(LINK_OPENDOC);
    }
    return handled || archive;
}
