// The template library: where it is found and how its folders are listed.
//
// Layout of a library folder: one category folder per kind of menu resource (1 "Background",
// 2 "Titlebar", 3 "Menubar", 4 "Button") with the full-size images, its "Thumbnail" folder (one
// thumbnail per image, "_tn" before the extension) and an optional "Data" folder (resource
// descriptions and the files they name); "ProjectFiles\Templ.ini" is the start-page template.
// Images and thumbnails are gif, jpg and bmp files.
#pragma once

#include "platform/core/CObject.h"
#include "platform/core/CString.h"

namespace tamblo {

// Tamblo's own project: the one template folder its dialogs list.
class CProject : public CObject {
public:
    void SetFolder(const CString& folder) { m_strFolder = folder; }
    const CString& GetFolder() const { return m_strFolder; }

private:
    CString m_strFolder;
};

// The folder of the environment variable APPDATA (empty when it is not set); true when it is set.
bool GetAppDataFolder(CString& folder);

// The category folder of a kind (1 to 4) inside the template folder, its "Thumbnail" and its "Data"
// folder (empty when it does not exist). All three are cleared first; false when the project's
// folder is empty or missing, else whether the thumbnail folder exists.
bool ScanTemplateFolders(const CProject& project, int kind, CString& categoryFolder, CString& thumbnailFolder,
                         CString& dataFolder);

// The names of the folder's files with the extension, each followed by "|"; the result counts the
// names listed.
int ListFilesOfType(CString& list, const CString& folder, const CString& extension);
// The gif, jpg and bmp lists joined in this order; the result is the sum of their counts.
int ListImageFiles(const CString& folder, CString& list);

// The outcome of the search for the library at start-up.
struct TemplateFolderSearch {
    CString templateFolder; // the accepted candidate (it holds "Background"); empty when none was
    CString storeFolder;    // the last candidate when it exists as a folder: written back to the
                            // profile (also when it was not accepted); empty otherwise
};
// Tries the profile's folder (`profileFolder`, else program folder\"ZUMO-Vandora-Templates" when it
// does not exist), the fixed places and APPDATA\"ZUMO\ZUMO-Vandora-Templates" until one holds a
// "Background" folder, then the two installation folders.
TemplateFolderSearch FindTemplateFolder(const CString& profileFolder, const CString& programFolder);

} // namespace tamblo
