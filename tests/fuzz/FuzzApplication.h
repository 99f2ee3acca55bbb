// The application object that fonts, pictures and the screen's resolution need: one for the whole
// run of a fuzz target, on the offscreen platform, with pictures limited to 64 MB so that a header
// that promises a huge image costs no more than that.
#pragma once

#include <QGuiApplication>
#include <QImageReader>

inline void EnsureFuzzApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false"); // a warning for every broken picture
        QImageReader::setAllocationLimit(64);
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}
