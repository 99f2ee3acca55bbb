// Printing of the viewers' documents: the text of a rich-edit control (CRichEditCtrl) or of an HTML
// view (CHtmlView), laid out on pages with the given margins.
//
// Rules callers rely on:
// - PrintTextWindow with the dialog (the Print command) asks RunCommonDialog for a dialog of the kind
//   Print (CommonDialogInterceptor.h): Cancel prints nothing; an answer with a path prints into that
//   PDF file; OK prints on the program's printer. Without the dialog (Print Direct, the "/p" switch)
//   it prints on the printer at once.
// - PrintSetup asks for a dialog of the kind PageSetup; its choices hold for the program's printer
//   for the rest of the run.
// - PreviewTextWindow shows the pages in the preview window (with a display only).
// - Test seam: with ZUMO_PRINT_TO naming a file, every print and preview writes the pages into that
//   PDF file instead, without any dialog (also when the dialog was asked for), replacing the file.
// - The printer lives in a module loaded with the first print on it (PrintBackend.h); without the
//   module, printing on a printer gives false and shows nothing.
// - Each function gives true when pages were written or handed to the printer.
#pragma once

#include "platform/core/CRect.h"
#include "platform/core/CString.h"

class CWnd;

namespace zumo {

struct PrintJob {
    CString title;                             // the document's name in the printer's queue
    CRect margins = CRect(720, 720, 720, 720); // left, top, right and bottom, in twips
};

// The environment variable of the test seam.
inline constexpr const char* kPrintToVariable = "ZUMO_PRINT_TO";

bool PrintTextWindow(CWnd& window, const PrintJob& job, bool withDialog);
bool PreviewTextWindow(CWnd& window, const PrintJob& job);
bool PrintSetup(CWnd* parent);

} // namespace zumo
