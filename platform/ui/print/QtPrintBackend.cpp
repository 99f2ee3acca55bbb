// The print module: the toolkit's printer, print dialog, page setup dialog and print preview.
#include "platform/ui/PrintBackend.h"

#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

namespace {

class QtPrintBackend : public zumo::PrintBackend {
public:
    // Both dialogs work on m_printer itself, so the printer and paper chosen there apply to a
    // later Print or Preview. The dialog is created with new and belongs to its parent, or to the
    // caller when parent is null.
    QDialog* MakeDialog(bool pageSetup, QWidget* parent) override
    {
        if (pageSetup)
            return new QPageSetupDialog(&m_printer, parent);
        return new QPrintDialog(&m_printer, parent);
    }

    bool Print(const QTextDocument& document, const QString& title, const QMarginsF& margins) override
    {
        // Has to come before printing: it puts the caller's margins in place of those set earlier
        // on the shared printer.
        Prepare(title, margins);
        if (!m_printer.isValid())
            return false;
        document.print(&m_printer);
        return m_printer.printerState() != QPrinter::Error;
    }

    void Preview(const QTextDocument& document, const QString& title, const QMarginsF& margins,
                 QWidget* parent) override
    {
        Prepare(title, margins);
        QPrintPreviewDialog preview(&m_printer, parent);
        // The preview asks for the pages again whenever its settings change. Capturing the
        // document by reference works because exec blocks until the preview is closed.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                         [&document](QPrinter* printer) { document.print(printer); });
        preview.exec();
    }

private:
    void Prepare(const QString& title, const QMarginsF& margins)
    {
        m_printer.setDocName(title);
        m_printer.setPageMargins(margins, QPageLayout::Millimeter);
    }

    QPrinter m_printer{QPrinter::HighResolution};
};

} // namespace

extern "C" Q_DECL_EXPORT zumo::PrintBackend* ZumoGetPrintBackend()
{
    // Built at the first call, since a QPrinter needs the application object. The module keeps
    // ownership, so callers must not delete it.
    static QtPrintBackend backend;
    return &backend;
}
