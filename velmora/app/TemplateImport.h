// The template import: copies the files the template browser listed in "ResourceFiles.ini" of its
// work folder into a new project's resource folder.
//
// The list is a profile file: FILES/FILECNT files named FILE-000, FILE-001, ... (full paths), and
// STARTMENU/FILE, the template's start page file, which becomes "START.MENU"; a start page named
// without a folder lies in the work folder. An empty path or a missing file is passed over. Only
// files inside the work folder or the template library are copied (a path with a ".." part counts
// as outside); the others are left and listed, as are copies that failed.
#pragma once

#include "platform/core/CString.h"

#include <vector>

struct TemplateImportResult {
    bool listOpened = false;
    int copied = 0;
    std::vector<CString> outside; // listed paths outside the work folder, not copied
    std::vector<CString> failed;  // copies that failed
};

// `libraryFolder`: the template browser's library, whose pictures the list names (empty: none).
TemplateImportResult ImportTemplateFiles(const CString& workFolder, const CString& resourceFolder,
                                         const CString& libraryFolder = CString());

// The template library the template browser last used: its profile value Settings\TEMPLATEFOLDER
// (profile "ZUMO-Tamblo" under "ZU-MO"); empty when it has none.
CString TemplateLibraryFolder();

// The report of the files left out and the failed copies; empty when there is none.
CString TemplateImportReport(const TemplateImportResult& result, bool german);
