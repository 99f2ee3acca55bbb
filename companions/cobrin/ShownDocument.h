// What Cobrin shows and what it removes when it ends.
//
// The command line names a document: nothing (the about page), a web address ("http://" or
// "https://" in any letter case), a full path, or a path relative to the program folder. A
// scrambled document (extension "zumoscr", or SC=1) is shown through a plain copy beside it,
// "{K~<seconds since 1970>}.tmp" (the next free number when that name is taken, so no other file
// is ever replaced); when it cannot be read or the copy cannot be written, the document itself is
// shown. At exit Cobrin removes its own copy, and the shown file only when FILEDELETE=1 asked for it
// and the file is given by a path: a web address and a document shown through a copy are never
// removed.
#pragma once

#include "platform/core/CString.h"

#include <cstdint>

namespace cobrin {

// The document values of the command line.
struct DocumentRequest {
    CString documentPath; // as given, letter case unchanged
    bool fileDelete = false;
    bool scrambled = false;
};

struct ShownDocument {
    enum class Kind { About, WebAddress, File };
    Kind kind = Kind::About;
    CString documentPath; // the file to open (the plain copy of a scrambled document), or the address
    CString webAddress;
    bool fileDelete = false; // remove documentPath at exit
    bool scrambled = false;
    CString temporaryCopy; // the plain copy of a scrambled document, removed at exit
};

// The upper-cased text begins with "HTTP://" or "HTTPS://".
bool IsWebAddress(const CString& path);
// The path of a relative document: the program folder, "\" unless the folder ends with a separator,
// and the name.
CString JoinProgramFolder(const CString& programFolder, const CString& name);
// Decides what is shown; writes the plain copy of a scrambled document. `now`: seconds since 1970.
ShownDocument PrepareShownDocument(const DocumentRequest& request, const CString& programFolder, std::int64_t now);
// At exit: removes the plain copy and, when asked, the shown file. Failures are silent.
void RemoveShownFiles(const ShownDocument& shown);

// The about page's HTML text.
CString AboutPageText();
// Writes the about page as "zumo-index.htm" in the temporary folder; its path, empty when there is no
// temporary folder or the file cannot be written.
CString WriteAboutPage();

} // namespace cobrin
