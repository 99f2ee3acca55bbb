#include "HelpListFiles.h"

#include "CFileView.h"
#include "OstrelFileHelpers.h"
#include "PaneResources.h"
#include "ZUMO_TreeCtrl.h"

#include "foundation/FileHelpers.h"
#include "foundation/PathHelpers.h"
#include "foundation/TextFiles.h"
#include "platform/core/CFile.h"
#include "platform/core/MessageBox.h"
#include "platform/core/ShellExecute.h"
#include "platform/ui/CFileDialog.h"
#include "platform/ui/StringTable.h"
#include "platform/ui/WinMessages.h"

namespace {

const char16_t* const kFavouritesExtension = u".qbvv";
const char16_t* const kContentsListExtension = u".qbvc";
const char16_t* const kTextFilter = u"Text Dateien (*.txt)|*.txt||";

// A list file that exists and is small enough to read whole.
bool IsListFile(const CString& path)
{
    CFileStatus status;
    return FileExists(path) && CFile::GetStatus(path, status) && status.m_size <= kMaxListFileBytes;
}

bool BuildFavouritesPath(const CString& containerPath, const CString& workingFolder, CString& path)
{
    if (containerPath.IsEmpty() || workingFolder.IsEmpty())
        return false;
    CString title;
    GetFileTitlePart(containerPath, title);
    path = BuildPath(workingFolder, title + kFavouritesExtension);
    return true;
}

void OpenWithNotepad(const CString& path)
{
    ShellExecuteW(nullptr, u"open", u"Notepad.exe", path, CString(), SW_SHOWNORMAL);
}

// The file holds one byte per character.
CString WithinLatin1(const CString& text)
{
    QString chars = text.toQString();
    for (QChar& c : chars)
        if (c.unicode() > 0xFF)
            c = u'?';
    return CString(chars);
}

bool AskForTextFile(const char16_t* fileName, CString& path)
{
    CFileDialog dialog(FALSE, u"txt", fileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTextFilter);
    if (dialog.DoModal() != IDOK)
        return false;
    path = dialog.GetPathName();
    return !path.IsEmpty();
}

} // namespace

void FavouritesHeader(const CString& versionText, CTextList& header)
{
    header.RemoveAll();
    header.AddLine(u"// ZUMO Lumbrel - Version:" + versionText);
    header.AddLine(u"// Do not manually edit this file - diese Datei nicht manuell aendern");
    header.AddLine(u"// ------------------------------------------------------------------");
    header.AddLine(u"// ");
}

bool GetFavouritesPath(const CString& containerPath, const CString& workingFolder, CString& path)
{
    return BuildFavouritesPath(containerPath, workingFolder, path) && FileExists(path);
}

CString FavouritesOwnEntry(const HelpSettings& settings, const CString& uiLanguage)
{
    const bool german = uiLanguage.toQString().startsWith(QStringLiteral("GERMAN"));
    return settings.titleOption + (german ? u" - Favoriten" : u" - Favorites") + u"\\*?" + settings.defaultTopic;
}

void LoadFavourites(const CString& containerPath, const CString& workingFolder, const HelpSettings& settings,
                    const CString& uiLanguage, CTextList& favourites)
{
    favourites.RemoveAll();
    favourites.AddLine(FavouritesOwnEntry(settings, uiLanguage));
    CString path;
    CTextList stored;
    if (GetFavouritesPath(containerPath, workingFolder, path) && IsListFile(path) && stored.LoadFromFile(path))
        favourites.AddMissing(stored);
}

bool SaveFavourites(CFileView& favouritesPane, const CString& containerPath, const CString& workingFolder,
                    const CString& versionText)
{
    if (!favouritesPane.IsChanged())
        return false;
    CTextList treeLines;
    favouritesPane.GetTree().SaveToList(treeLines);
    RegisterPaneResources();
    if (AfxMessageBox(LoadString(IDS_SAVE_FAVORITES), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    CString path;
    if (!BuildFavouritesPath(containerPath, workingFolder, path))
        return false;
    CTextList file;
    FavouritesHeader(versionText, file);
    file.AddMissing(treeLines);
    return file.SaveToFile(path, true);
}

void BookmarkSelectedPage(const ZUMO_TreeCtrl& contentsTree, CFileView& favouritesPane)
{
    CString text;
    CString page;
    bool folder = false;
    contentsTree.GetItemInfo(contentsTree.GetSelectedItem(), text, page, folder);
    if (!page.IsEmpty())
        favouritesPane.AddBookmark(text, page);
}

bool LoadContentsListFile(const CString& folder, const CString& helpName, CTextList& contents)
{
    const CString path = BuildPath(folder, helpName + kContentsListExtension);
    if (folder.IsEmpty() || !IsListFile(path))
        return false;
    CTextList lines;
    if (!lines.LoadFromFile(path))
        return false;
    contents.CopyFrom(lines);
    return true;
}

void BuildFileList(CTextList& contents, CTextList& fileList)
{
    fileList.RemoveAll();
    CString line;
    contents.Rewind();
    while (contents.GetNextLine(line))
        if (const int question = line.Find(u'?'); question >= 0)
            fileList.AddLine(line.Mid(question + 1));
    fileList.AddLine(u"===============================================");
    contents.Rewind();
    while (contents.GetNextLine(line))
        fileList.AddLine(line);
}

void ExportFileList(CTextList& contents)
{
    const CString question = u"Die Ausgabe aller vorhandenen Dateien wurde über den Laufzeitparameter "
                             u"\"/GETFILES\" angefordert.\n\nDateiliste jetzt speichern ?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    CString path;
    if (!AskForTextFile(u"files.txt", path))
        return;
    if (contents.IsEmpty()) {
        CString text = kNoFilesText;
        WriteTextFile(path, text);
    } else {
        CTextList fileList;
        BuildFileList(contents, fileList);
        fileList.SaveToFile(path, true);
    }
    if (FileExists(path))
        OpenWithNotepad(path);
}

CString BuildConfigurationDump(const ConfigurationDumpSource& source)
{
    const CString separator = u"\n\n__________\n\n";
    CString contentsText;
    if (source.contents)
        source.contents->GetText(contentsText);
    CString text = u"ZUMO Lumbrel - Version:" + source.versionText + separator + u"QBVF-File:\n" +
                   source.containerPath + separator + u"Title:\n" + source.helpTitle + separator +
                   source.configurationText + separator + contentsText + separator + separator;
    text = WithinLatin1(text);
    if (!source.readable)
        ScrambleDumpText(text);
    return text;
}

void SaveConfigurationDump(const ConfigurationDumpSource& source)
{
    CString path;
    if (AskForTextFile(u"Ostrel-Cfg.txt", path))
        DumpConfiguration(path, source);
}

void DumpConfiguration(const CString& path, const ConfigurationDumpSource& source)
{
    CString text = BuildConfigurationDump(source);
    WriteTextFile(path, text);
    OpenWithNotepad(path);
}
