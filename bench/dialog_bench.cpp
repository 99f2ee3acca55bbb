// Opening and closing the dialog gallery 1,000 times under the dialog script: the time per open
// (target under 20 ms) and the widgets alive afterwards (no growth), beside building and showing the
// same plain toolkit widgets directly, measured in the same run.
#include "../tests/platform/ui/DialogGallery.h"

#include "platform/ui/DialogScript.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kOpens = 1000;

double Milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

// The script answers the dialog with Cancel, so DoModal returns without a user. The interceptor is
// created before the dialog and, being destroyed in reverse order, outlives it.
void OpenGallery()
{
    zumo::DialogInterceptor seam;
    seam.Script(gallery::kGalleryId).Press(IDCANCEL);
    gallery::CGalleryDlg dialog;
    dialog.DoModal();
}

// The gallery's widgets, built, filled, shown and deleted by hand.
void OpenPlainWidgets()
{
    // Lives on the stack and ends up owning the widgets below, so all of them are deleted when the
    // function returns.
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    // Six rows get a line edit and the last a two-line text field. The widgets have no parent
    // until addLayout joins their row to the dialog's layout, which hands them to the dialog.
    for (int i = 0; i < 7; ++i) {
        auto* row = new QHBoxLayout();
        row->addWidget(new QLabel(QStringLiteral("Label %1:").arg(i)));
        if (i == 6)
            row->addWidget(new QPlainTextEdit(QStringLiteral("first\nsecond")));
        else
            row->addWidget(new QLineEdit(QStringLiteral("value")));
        layout->addLayout(row);
    }
    auto* box = new QGroupBox(QStringLiteral("Options"));
    // Built with the group box as parent, so the check boxes and radio buttons belong to the box
    // and not directly to the dialog.
    auto* inner = new QVBoxLayout(box);
    for (const char* name : {"Draw frame", "Mixed state"})
        inner->addWidget(new QCheckBox(QString::fromLatin1(name)));
    for (const char* name : {"Transparent", "Background color", "Solid color", "Gradient"})
        inner->addWidget(new QRadioButton(QString::fromLatin1(name)));
    inner->addWidget(new QPushButton());
    layout->addWidget(box);
    auto* function = new QComboBox();
    function->addItems({"UNDEF", "OPENDOC", "STARTEXE", "IMAGE_VIEWER", "SUBMENU"});
    auto* font = new QComboBox();
    font->setEditable(true);
    font->addItems({"arial", "Courier", "Times", "Verdana"});
    layout->addWidget(function);
    layout->addWidget(font);
    auto* pages = new QListWidget();
    pages->addItems({"Alpha", "beta", "Delta", "gamma"});
    auto* files = new QListWidget();
    files->addItems({"a.txt", "b.txt", "c.txt"});
    layout->addWidget(pages);
    layout->addWidget(files);
    // Items belong to their tree widget and go with it; they are not widgets, so they do not show
    // in the live widget count.
    auto* objects = new QTreeWidget();
    objects->setHeaderLabels({"No", "Type", "Text"});
    for (int row = 0; row < 3; ++row)
        objects->addTopLevelItem(new QTreeWidgetItem({QString::number(row + 1), "BUTTON", "Object"}));
    auto* tree = new QTreeWidget();
    auto* start = new QTreeWidgetItem({"START"});
    start->addChildren({new QTreeWidgetItem({"Page 1"}), new QTreeWidgetItem({"Page 2"})});
    tree->addTopLevelItem(start);
    layout->addWidget(objects);
    layout->addWidget(tree);
    auto* progress = new QProgressBar();
    progress->setValue(40);
    layout->addWidget(progress);
    layout->addWidget(new QLabel());
    layout->addWidget(new QLabel(QStringLiteral("Template: -")));
    for (const char* name : {"Placed...", "OK", "Cancel"})
        layout->addWidget(new QPushButton(QString::fromLatin1(name)));
    // As the scripted gallery: shown, then one turn of the event loop until a queued call closes it.
    dialog.show();
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// Both values are in milliseconds.
struct Timing {
    double perOpen = 0;
    double slowest = 0;
};

// Both ways of opening go through this one loop by function pointer, so the loop's own cost is the
// same for each.
Timing Run(void (*open)())
{
    std::vector<double> times;
    times.reserve(kOpens);
    for (int i = 0; i < kOpens; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // The call returns only after its local dialog is destroyed, so closing and deleting are
        // part of the time.
        open();
        times.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    Timing timing;
    // perOpen first gathers the sum and becomes the mean after the division: 1,000 opens taking
    // 5,000 ms in all give 5 ms.
    for (double t : times)
        timing.perOpen += t;
    timing.perOpen /= kOpens;
    timing.slowest = *std::max_element(times.begin(), times.end());
    return timing;
}

// Widgets handed to deleteLater still exist until their event is delivered. Those events are sent
// first, or widgets already given up would be counted as growth.
int LiveWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(QApplication::allWidgets().size());
}

// The offscreen platform's note on every shown window would bury the figures.
void QuietOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Drops messages by this piece of text alone; all others still reach stderr in Qt's usual
    // format.
    if (message.contains(QLatin1String("propagateSizeHints")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

} // namespace

int main(int argc, char** argv)
{
    // Only a default: a platform already set in the environment is kept, so the same figures can
    // be taken on a real display. It must be set before QApplication is built.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, so messages from its start-up pass through the
    // filter too.
    qInstallMessageHandler(&QuietOffscreenNotes);
    QApplication app(argc, argv);
    gallery::RegisterTemplates();
    const int before = LiveWidgets();
    // One untimed open of each kind comes first, so whatever is created once and then kept falls
    // into `afterFirst` and does not look like a leak.
    OpenGallery();
    OpenPlainWidgets();
    const int afterFirst = LiveWidgets();
    const Timing plain = Run(&OpenPlainWidgets);
    const Timing dialogs = Run(&OpenGallery);
    const int after = LiveWidgets();
    std::printf("gallery dialog opened and closed %d times: %.2f ms per open, slowest %.2f ms (target < 20 ms)\n",
                kOpens, dialogs.perOpen, dialogs.slowest);
    std::printf("the same plain toolkit widgets built and shown directly: %.2f ms per open, slowest %.2f ms\n",
                plain.perOpen, plain.slowest);
    // Growth is measured from `afterFirst` across 2,000 opens, 1,000 of each kind; `before` is
    // printed for information only.
    std::printf("live widgets: %d before, %d after the first open, %d after %d more opens (growth %d)\n", before,
                afterFirst, after, 2 * kOpens, after - afterFirst);
    // Only a changed widget count fails the run. The 20 ms target is printed beside the figure but
    // does not affect the exit code.
    return after == afterFirst ? 0 : 1;
}
