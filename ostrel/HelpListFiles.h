// The help viewer's own list files and outputs: the favourites file of a container, the contents list
// file, the file list export and the configuration dump. The lines are topic lines (ZUMO_TreeCtrl.h);
// the files are text in the system's text mode (TextListFiles.h) unless said otherwise.
//
// Favourites file: in the working folder, the container's file title + ".qbvv": four comment lines
// (the first with the version text), then the favourites tree's lines, each at most once. It is read
// when the view starts and written at most once, when the main window closes.
#pragma once

#include "CTextList.h"
#include "HelpSettings.h"

#include "platform/core/CString.h"

class CFileView;
class ZUMO_TreeCtrl;

// A favourites or contents list file larger than this is not read (as if it were missing): the lists
// hold at most a few thousand short lines.
constexpr unsigned long long kMaxListFileBytes = 16ull * 1024 * 1024;

// The texts of the favourites file's four header lines.
void FavouritesHeader(const CString& versionText, CTextList& header);
// When the container path and the working folder are both set: the favourites file's path, and true
// when that file exists. Otherwise false with the path as it was.
bool GetFavouritesPath(const CString& containerPath, const CString& workingFolder, CString& path);
// The favourites list's first line: the title option, " - Favoriten" when the UI language text begins
// with "GERMAN" (else " - Favorites"), "\*?" and the default topic.
CString FavouritesOwnEntry(const HelpSettings& settings, const CString& uiLanguage);
// The favourites list: the own entry, then every line of the favourites file it does not hold yet
// (none from a file above kMaxListFileBytes).
void LoadFavourites(const CString& containerPath, const CString& workingFolder, const HelpSettings& settings,
                    const CString& uiLanguage, CTextList& favourites);
// Only when the pane is changed: asks IDS_SAVE_FAVORITES (Yes, No); on Yes writes the header and the
// tree's lines to the favourites file. Nothing is reported when no path can be built or the write
// fails. True when the file was written.
bool SaveFavourites(CFileView& favouritesPane, const CString& containerPath, const CString& workingFolder,
                    const CString& versionText);
// The item selected in the contents tree becomes a bookmark of the favourites pane when it has a page.
void BookmarkSelectedPage(const ZUMO_TreeCtrl& contentsTree, CFileView& favouritesPane);

// When the folder holds helpName + ".qbvc" (of at most kMaxListFileBytes), the contents list becomes
// its lines; true then.
bool LoadContentsListFile(const CString& folder, const CString& helpName, CTextList& contents);

// The file list of a non-empty contents list: the text after the first "?" of every line holding one,
// a line of "=", then every line unchanged.
void BuildFileList(CTextList& contents, CTextList& fileList);
// Asks (in German, whatever the UI language) whether to save the file list, asks for the file, writes
// it (only the text kNoFilesText for an empty contents list) and opens it with Notepad when it exists
// then.
void ExportFileList(CTextList& contents);
constexpr const char16_t* kNoFilesText = u"Der Ostrel enthält keine Dateien";

// What the configuration dump shows.
struct ConfigurationDumpSource {
    CString versionText;
    CString containerPath;
    CString helpTitle;
    CString configurationText;
    CTextList* contents = nullptr;
    // The switch "ZUMO-USER": a readable dump; otherwise it is framed and scrambled (ScrambleDumpText).
    bool readable = false;
};
// The dump's text, scrambled unless readable. Characters above U+00FF become "?": the file holds one
// byte per character.
CString BuildConfigurationDump(const ConfigurationDumpSource& source);
// Asks for the file ("Ostrel-Cfg.txt") and dumps into it.
void SaveConfigurationDump(const ConfigurationDumpSource& source);
// Writes the dump to the path and opens the path with Notepad, also when the write failed.
void DumpConfiguration(const CString& path, const ConfigurationDumpSource& source);
