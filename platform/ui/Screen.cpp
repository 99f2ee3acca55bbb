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
            if (x > 0 && y > 0)
                return CSize(x, y);
        }
    }
    return CSize(kDefaultDpi, kDefaultDpi);
}

bool HasDisplay()
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace zumo
