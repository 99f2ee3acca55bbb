#include "AppHost.h"

#include <QApplication>
#include <QMainWindow>

namespace zumo {

int RunPlaceholderProgram(int argc, char** argv, const CString& windowTitle)
{
    QApplication app(argc, argv);
    if (windowTitle.IsEmpty())
        return 0;
    QMainWindow window;
    window.setWindowTitle(windowTitle.toQString());
    window.resize(1024, 700);
    window.show();
    return app.exec();
}

} // namespace zumo
