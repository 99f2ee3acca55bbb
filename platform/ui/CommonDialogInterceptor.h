// The seam of the common dialogs (file open and save, folder browser, colour, font, print and page
// setup).
//
// Every common dialog goes through RunCommonDialog, which asks, in this order:
// - the innermost live CommonDialogInterceptor: it records the request and answers from its script,
//   then Cancel;
// - the environment, for programs run by end-to-end tests: ZUMO_COMMONDIALOG_ANSWERS holds answers
//   separated by ";" or line breaks, taken in order, then Cancel:
//     CANCEL                      the dialog is cancelled
//     /home/u/a.txt               a path (file or folder dialog); "\" counts as a separator
//     /home/u/a.txt|/home/u/b.txt several files of a multiple-selection file dialog
//     #RRGGBB                     a colour (colour dialog)
//     FONT:face,height[,weight][,italic][,underline][,strikeout][,#RRGGBB]
//                                 a font with lfHeight and lfWeight, effects and text colour
//     OK                          print or page setup dialog: OK as it stands
//     /home/u/out.pdf             print dialog: print into that PDF file
//   An answer that does not fit the dialog is a Cancel. ZUMO_COMMONDIALOG_LOG names a file that
//   receives one UTF-8 line per dialog: kind, caption, filter, initial folder, initial file, flags in
//   hex and the answer (CANCEL or as above), separated by tabs;
// - the window of the toolkit, when a display is present;
// - otherwise (no display, as in offscreen test runs, or no application object) nobody could answer:
//   the dialog is cancelled and a line naming it goes to the standard error stream.
// Paths in answers come in the program's form (docs/ARCHITECTURE.md, Paths): full paths with "/".
#pragma once

#include "platform/core/CString.h"
#include "platform/core/LogFont.h"
#include "platform/core/SeamScript.h"
#include "platform/core/WinTypes.h"

#include <initializer_list>
#include <vector>

class CWnd;

namespace zumo {

enum class CommonDialogKind { FileOpen, FileSave, Folder, Colour, Font, Print, PageSetup };

struct CommonDialogRequest {
    CommonDialogKind kind = CommonDialogKind::FileOpen;
    CString caption;            // the title the caller gave; empty: the dialog's own
    CString filter;             // file dialogs: the filter string as the caller gave it
    CString initialFolder;      // file and folder dialogs
    CString initialFile;        // file dialogs: the initial file name
    CString defaultExtension;   // file dialogs
    DWORD flags = 0;            // OFN_, BIF_, CC_ or CF_ flags of the kind
    bool multipleFiles = false; // file open dialogs: several files may be chosen
    COLORREF colour = 0;        // colour dialog: the initial colour; font dialog: the text colour
    LOGFONTW font{};            // font dialog: the initial font
    CWnd* parent = nullptr;
};

struct CommonDialogAnswer {
    bool ok = false;
    std::vector<CString> paths; // file dialogs: the chosen files; folder browser: the folder
    COLORREF colour = 0;        // colour dialog; font dialog: the text colour
    LOGFONTW font{};            // font dialog
    bool confirmed = false;     // print and page setup dialogs: OK without a value

    static CommonDialogAnswer Cancel() { return {}; }
    static CommonDialogAnswer Ok();
    static CommonDialogAnswer Path(const CString& path) { return Paths({path}); }
    static CommonDialogAnswer Paths(std::vector<CString> paths);
    static CommonDialogAnswer Colour(COLORREF colour);
    static CommonDialogAnswer Font(const LOGFONTW& font, COLORREF colour);
};

// The kind's name in the log ("FILEOPEN", "FILESAVE", "FOLDER", "COLOUR", "FONT", "PRINT",
// "PAGESETUP").
CString CommonDialogKindName(CommonDialogKind kind);
// An answer in the environment's text form, and back (an unreadable text is a Cancel). A path
// answer is turned into the program's form: "\" becomes "/".
CString FormatCommonDialogAnswer(const CommonDialogAnswer& answer);
CommonDialogAnswer ParseCommonDialogAnswer(const CString& text);
// True when the answer can end a dialog of that kind (Cancel fits every kind; one path a file or
// folder dialog or a print dialog; several paths only a multiple-selection file dialog; OK a print
// or page setup dialog).
bool AnswerFitsRequest(const CommonDialogAnswer& answer, const CommonDialogRequest& request);

CommonDialogAnswer RunCommonDialog(const CommonDialogRequest& request);

struct CommonDialogCall {
    CommonDialogRequest request;
    CommonDialogAnswer answer;
};

// Records the common dialogs shown while it lives and answers them from its script; a dialog that
// finds the script empty is cancelled. Interceptors nest: the newest one takes the dialogs.
class CommonDialogInterceptor
    : public seam::ScriptedInterceptor<CommonDialogInterceptor, CommonDialogAnswer, CommonDialogCall> {
public:
    CommonDialogInterceptor() = default;

    using ScriptedInterceptor::Answer;
    void AnswerPath(const CString& path) { Answer(CommonDialogAnswer::Path(path)); }
    void AnswerPaths(std::initializer_list<CString> paths) { Answer(CommonDialogAnswer::Paths(paths)); }
    void AnswerColour(COLORREF colour) { Answer(CommonDialogAnswer::Colour(colour)); }
    void AnswerFont(const LOGFONTW& font, COLORREF colour) { Answer(CommonDialogAnswer::Font(font, colour)); }
    void AnswerCancel() { Answer(CommonDialogAnswer::Cancel()); }
    void AnswerOk() { Answer(CommonDialogAnswer::Ok()); }

private:
    friend CommonDialogAnswer RunCommonDialog(const CommonDialogRequest& request);
    CommonDialogAnswer Take(const CommonDialogRequest& request)
    {
        return Record({request, CommonDialogAnswer::Cancel()});
    }
};

} // namespace zumo
