/*
 * Sets up the application object and runs its event loop, either around one empty window or
 * between two callbacks of the program. PostQuitMessage reaches that loop by queueing the exit on
 * the application object.
 */
#include "AppHost.h"

#include "platform/core/TravellingPlugins.h"

#include <QApplication>
#include <QMainWindow>
#include <QMetaObject>

namespace zumo {

int RunPlaceholderProgram(int argc, char** argv, const CString& windowTitle)
{
    // Comes before QApplication, whose constructor already loads the platform plugin.
    UseTravellingPlugins();
    QApplication app(argc, argv);
    if (windowTitle.IsEmpty())
        return 0;
    QMainWindow window;
    window.setWindowTitle(windowTitle.toQString());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

int RunWindowProgram(int argc, char** argv, const std::function<bool()>& start, const std::function<void()>& end)
{
    UseTravellingPlugins();
    QApplication app(argc, argv);
    // The program decides when it ends (a window may close while the next one opens).
    app.setQuitOnLastWindowClosed(false);
    const int result = start() ? app.exec() : 1;
    // This also runs after a failed start, so the callback must cope with a program that is only
    // partly set up.
    if (end)
        end();
    return result;
}

} // namespace zumo

void PostQuitMessage(int exitCode)
{
    // Being queued, the exit also takes effect when posted before exec() runs; a direct exit()
    // would be lost there.
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}
