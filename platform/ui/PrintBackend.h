// PrintBackend: the printer behind the layer's printing (Printing.h). It lives in a module of its own,
// the file "libzumo_print.so" in the program folder, which the layer loads with the first print,
// print preview or page setup on a printer: no program links the toolkit's print support (and the
// printing system's client library it brings) at start, and printing into a PDF file needs no module.
// The module exports one function, kGetPrintBackend, of type GetPrintBackendFunction; the back end it
// returns lives as long as the program and holds the program's one printer, whose choices (printer,
// paper, orientation) the dialogs keep for the run.
#pragma once

#include <QMarginsF>
#include <QString>

class QDialog;
class QTextDocument;
class QWidget;

namespace zumo {

class PrintBackend {
public:
    virtual ~PrintBackend() = default;

    // The print dialog, or the page setup dialog, on the program's printer; the caller runs and
    // deletes it.
    virtual QDialog* MakeDialog(bool pageSetup, QWidget* parent) = 0;
    // Prints the document on the program's printer with the margins (millimetres); false when the
    // printer could not be opened.
    virtual bool Print(const QTextDocument& document, const QString& title, const QMarginsF& margins) = 0;
    // Shows the document's pages in the preview window, modally; its print button prints them.
    virtual void Preview(const QTextDocument& document, const QString& title, const QMarginsF& margins,
                         QWidget* parent) = 0;
};

using GetPrintBackendFunction = PrintBackend* (*)();

inline constexpr const char* kPrintModuleFile = "libzumo_print.so";
inline constexpr const char* kGetPrintBackend = "ZumoGetPrintBackend";

// The module's back end; null when the module is missing or unusable.
PrintBackend* LoadPrintBackend();

} // namespace zumo
