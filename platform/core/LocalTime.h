// The local date and time of the system clock. ZUMO_DATE=YYYY-MM-DD fixes the date (the time of day
// stays the clock's), so that tests and end-to-end runs see a date of their choosing; a value that
// is no valid date is ignored.
#pragma once

#include "WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek; // 0 Sunday .. 6 Saturday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};

void GetLocalTime(SYSTEMTIME* time);
