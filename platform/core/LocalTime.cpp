/*
 * Fills a SYSTEMTIME from one reading of the clock, so date and time belong to the same moment,
 * after ZUMO_DATE has replaced the date; a null pointer is ignored.
 */
#include "LocalTime.h"

#include <QDateTime>

#include <cstdlib>

void GetLocalTime(SYSTEMTIME* time)
{
    if (!time)
        return;
    QDateTime now = QDateTime::currentDateTime();
    if (const char* fixed = std::getenv("ZUMO_DATE"); fixed && *fixed) {
        const QDate date = QDate::fromString(QString::fromLatin1(fixed), Qt::ISODate);
        if (date.isValid())
            now.setDate(date);
    }
    const QDate date = now.date();
    const QTime clock = now.time();
    time->wYear = static_cast<WORD>(date.year());
    time->wMonth = static_cast<WORD>(date.month());
    // Qt counts Monday as 1 to Sunday as 7; the remainder turns Sunday into 0 and leaves the
    // others.
    time->wDayOfWeek = static_cast<WORD>(date.dayOfWeek() % 7);
    time->wDay = static_cast<WORD>(date.day());
    time->wHour = static_cast<WORD>(clock.hour());
    time->wMinute = static_cast<WORD>(clock.minute());
    time->wSecond = static_cast<WORD>(clock.second());
    time->wMilliseconds = static_cast<WORD>(clock.msec());
}
