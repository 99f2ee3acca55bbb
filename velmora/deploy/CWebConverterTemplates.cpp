// The web export's templates: where they live, how they are restored and loaded, and the settings
// block of the entry page template.
#include "CWebConverter.h"

#include "WebTemplateArchive.h"

#include "foundation/CFileArchive.h"
#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/StringHelpers.h"
#include "foundation/TextFiles.h"
#include "velmora/shell/CAppState.h"

namespace {

// AllTemplatesIn goes by this list. A new template has to be added here, or its absence would not
// cause the archive to be unpacked.
const char* const kTemplateNames[] = {CWebConverter::kMenuTemplate, CWebConverter::kSplashTemplate,
                                      CWebConverter::kImageViewTemplate, CWebConverter::kDocumentViewTemplate,
                                      CWebConverter::kMessageBoxTemplate};

// A template longer than this many characters (line ends counted as CR LF) can be usable.
constexpr int kMinTemplateLength = 800;

// Tests presence only; the content is checked by LoadTemplate when a template is used.
bool AllTemplatesIn(const CString& folder)
{
    for (const char* name : kTemplateNames) {
        CString path;
        BuildPath(folder, CString(name), path);
        if (!FileExists(path))
            return false;
    }
    return true;
}

} // namespace

bool OpenTemplateArchive(const CString& archivePath, const CString& templateFolder)
{
    CFileArchive archive;
    // The archive is loaded before the folder is made, so a missing or unreadable archive leaves
    // no empty folder behind.
    if (!archive.Load(archivePath, false, WebTemplatePassword()))
        return false;
    if (!CreateFolderPath(templateFolder))
        return false;
    // Entry names that would leave the folder are refused by the archive.
    archive.ExtractAll(templateFolder);
    // True means that the archive was opened and the folder exists. Whether all templates arrived
    // is settled by the caller with AllTemplatesIn.
    return true;
}

// Finds the template folder below the application data folder and fills it from the archive if a
// template is missing. ConvertToWeb calls this first, because LoadTemplate reads from the folder
// set here.
bool CWebConverter::EnsureWebTemplates()
{
    CAppData& data = AppState().m_appData;
    if (data.GetFolder().IsEmpty())
        data.CreateFolder();
    // Asked a second time because creating the folder can fail.
    if (data.GetFolder().IsEmpty())
        return false;
    CString candidate;
    BuildPath(data.GetFolder(), CString("qox"), candidate);
    CString archivePath;
    BuildPath(AppState().m_strProgramFolder, CString(kWebTemplateArchiveName), archivePath);

    // A complete folder is used as it is, without touching the archive.
    if (AllTemplatesIn(candidate)) {
        m_strTemplateFolder = candidate;
        return true;
    }
    if (!OpenTemplateArchive(archivePath, candidate))
        return false;
    m_strTemplateFolder = candidate;
    return AllTemplatesIn(candidate);
}

// Reads a template and returns true once it has passed all checks, with language line and head
// texts filled in. The number given to AddError tells which check failed.
bool CWebConverter::LoadTemplate(const CString& fileName, CString& text)
{
    CString path;
    BuildPath(m_strTemplateFolder, fileName, path);
    text.Empty();
    if (!FileExists(path)) {
        AddError(4, path, CString(" The file does not exist"));
        return false;
    }
    ReadUnicodeTextFile(path, text);
    // Exactly 800 characters are still refused; 801 pass.
    if (text.GetLength() <= kMinTemplateLength) {
        AddError(5, path, CString(" file corrupt"));
        return false;
    }
    const CString authorLine(kTemplateAuthorLine);
    if (text.Find(authorLine) < 0) {
        AddError(1, path, CString(" file corrupt"));
        return false;
    }
    // The lower-case copy lets the two searches below match any spelling. It serves for finding
    // alone, so it does not matter that the text itself is changed in between.
    CString lower = text;
    lower.MakeLower();
    // The author line marks a genuine template and is taken out, so it does not appear in the
    // exported page.
    ReplaceFirst(text, authorLine, CString());
    if (lower.Find(CString("<!doctype html>")) < 0) {
        AddError(2, path, CString(" file corrupt"));
        return false;
    }
    if (lower.Find(CString("<!--_metatags_-->")) < 0) {
        AddError(3, path, CString(" file corrupt"));
        return false;
    }
    InsertLanguageLine(text);
    InsertMetaTags(text);
    return true;
}

void CWebConverter::InsertLanguageLine(CString& text) const
{
    ReplaceFirst(text, CString("<!--_LANGUAGE_-->"), m_strLanguageLine);
}

void CWebConverter::InsertMetaTags(CString& text) const
{
    ReplaceFirst(text, CString("<!--_METATAGS_-->"), m_strMetaTags);
}

// Reads a value written as a define line with brackets: "#define _DELAYTIME_ [10]" gives "10". If
// the key or a bracket is missing, the value is empty.
void ReadTemplateSetting(const CString& block, const CString& name, const CString& suffix, CString& value)
{
    value.Empty();
    const int commentAt = block.Find(CString("<!--"));
    if (commentAt < 0)
        return;
    // The settings end at the first comment mark, and without such a mark nothing is read.
    const CString settings = block.Left(commentAt);
    const int keyAt = settings.Find(CString("#define ") + name + suffix);
    if (keyAt < 0)
        return;
    const int openAt = settings.Find(WCHAR('['), keyAt);
    if (openAt < 0)
        return;
    // The value ends at the first closing bracket, so it cannot contain one itself.
    const int closeAt = settings.Find(WCHAR(']'), openAt + 1);
    if (closeAt < 0)
        return;
    value = settings.Mid(openAt + 1, closeAt - openAt - 1);
}
