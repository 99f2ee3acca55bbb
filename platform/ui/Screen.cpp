/*
 * Answers questions about the primary screen through Qt, falling back to fixed values when no GUI
 * application object or screen exists, so the functions also work in console runs.
 */
#include "Screen.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace zumo {

CSize ScreenPixelsPerInch()
{
    constexpr int kDefaultDpi = 96;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int x = qRound(screen->logicalDotsPerInchX());
            const int y = qRound(screen->logicalDotsPerInchY());
            // One non-positive axis discards both, so the result never mixes a measured value with
            // the default.
            if (x > 0 && y > 0)
                return CSize(x, y);
        }
    }
    return CSize(kDefaultDpi, kDefaultDpi);
}

CRect ScreenWorkArea()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect area = screen->availableGeometry();
            // Adds the width because QRect::right() is left + width - 1: left 0 and width 1920
            // give 1920, not 1919.
            return CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
        }
    }
    return CRect(0, 0, 1024, 768);
}

bool HasDisplay()
{
    // Stricter than the other functions: a plain QGuiApplication, without widgets support, also
    // yields false.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

CRect ScreenRect()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            // Full screen, including space that availableGeometry() leaves out for taskbars or
            // docks.
            const QRect area = screen->geometry();
            return CRect(area.left(), area.top(), area.left() + area.width(), area.top() + area.height());
        }
    }
    return CRect(0, 0, 1024, 768);
}

} // namespace zumo
