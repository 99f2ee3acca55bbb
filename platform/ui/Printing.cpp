/*
 * Prints or previews the text document behind a window, either into a PDF file or through the
 * print back end. Each entry point first looks at the variable that names an output file, which
 * takes precedence over dialogs, display and printer. Only when it is empty do the dialog's answer
 * and the lazily loaded back end decide where the pages go.
 */
#include "Printing.h"

#include "CWnd.h"
#include "CommonDialogInterceptor.h"
#include "PrintBackend.h"
#include "Screen.h"

#include "platform/core/FileSystem.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QLibrary>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <memory>
#include <mutex>

namespace zumo {

PrintBackend* LoadPrintBackend()
{
    // Loaded once and never unloaded: the printing system's client library does not support it.
    static PrintBackend* backend = nullptr;
    static std::once_flag once;
    // The first call settles the result for the run: after a failed load or a missing export the
    // pointer stays null, and later calls do not try again.
    std::call_once(once, [] {
        auto* module = new QLibrary(QCoreApplication::applicationDirPath() + "/" + kPrintModuleFile);
        if (module->load())
            if (auto get = reinterpret_cast<GetPrintBackendFunction>(module->resolve(kGetPrintBackend)))
                backend = get();
    });
    return backend;
}

namespace {

// 1440 twips to the inch.
QMarginsF Millimetres(const CRect& twips)
{
    // The default margin of 720 twips gives 720 * 25.4 / 1440 = 12.7 mm.
    const auto mm = [](int value) { return value * 25.4 / 1440.0; };
    return QMarginsF(mm(twips.left), mm(twips.top), mm(twips.right), mm(twips.bottom));
}

const QTextDocument* DocumentOf(CWnd& window)
{
    // The rich-edit control's and the HTML view's own widget.
    const auto* edit = qobject_cast<QTextEdit*>(window.GetWidget());
    // Any other kind of widget, or none, gives null, and the callers then report that nothing was
    // printed.
    return edit ? edit->document() : nullptr;
}

CString PrintToFile()
{
    CString path;
    if (GetEnvironmentVariableW(CString(kPrintToVariable), path) == 0)
        return CString();
    return path;
}

bool WritePdf(const QTextDocument& document, const CString& path, const PrintJob& job)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is destroyed, and the PDF finished, before
        // the buffer is read.
        QPdfWriter writer(&buffer);
        writer.setTitle(job.title.toQString());
        writer.setCreator(QStringLiteral("ZU-MO"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(Millimetres(job.margins), QPageLayout::Millimeter);
        document.print(&writer);
    }
    // The file is written in one go from memory; if no PDF data came out, the target file is not
    // touched.
    return !buffer.data().isEmpty() && fs::WriteFileBytes(path, buffer.data());
}

bool PrintOnPrinter(const QTextDocument& document, const PrintJob& job)
{
    PrintBackend* backend = LoadPrintBackend();
    return backend && backend->Print(document, job.title.toQString(), Millimetres(job.margins));
}

} // namespace

bool PrintTextWindow(CWnd& window, const PrintJob& job, bool withDialog)
{
    const QTextDocument* document = DocumentOf(window);
    if (!document)
        return false;
    if (const CString file = PrintToFile(); !file.IsEmpty())
        return WritePdf(*document, file, job);
    if (!withDialog)
        return PrintOnPrinter(*document, job);
    CommonDialogRequest request;
    request.kind = CommonDialogKind::Print;
    request.caption = job.title;
    request.parent = &window;
    const CommonDialogAnswer answer = RunCommonDialog(request);
    if (!answer.ok)
        return false;
    // A path in the answer means printing into a file, so the printer module is not loaded for it.
    if (!answer.paths.empty())
        return WritePdf(*document, answer.paths.front(), job);
    return PrintOnPrinter(*document, job);
}

bool PreviewTextWindow(CWnd& window, const PrintJob& job)
{
    const QTextDocument* document = DocumentOf(window);
    if (!document)
        return false;
    if (const CString file = PrintToFile(); !file.IsEmpty())
        return WritePdf(*document, file, job);
    // Without a display the module is not even loaded, since a preview could not be shown.
    PrintBackend* backend = HasDisplay() ? LoadPrintBackend() : nullptr;
    if (!backend) {
        std::fprintf(stderr, "Print preview not shown: no display or no print module\n");
        return false;
    }
    backend->Preview(*document, job.title.toQString(), Millimetres(job.margins), window.GetWidget());
    return true;
}

bool PrintSetup(CWnd* parent)
{
    // With the output file set there is no printer to set up, so the call succeeds without a
    // dialog.
    if (!PrintToFile().IsEmpty())
        return true;
    CommonDialogRequest request;
    request.kind = CommonDialogKind::PageSetup;
    request.parent = parent;
    return RunCommonDialog(request).ok;
}

} // namespace zumo
