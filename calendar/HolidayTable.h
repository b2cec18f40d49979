// The calendar's festival names: lunar festivals keyed by lunar month and
// day, Gregorian holidays by month and day or by a week rule (n-th weekday
// of a month), both by MakeDateKey with year 0. Filled once, never changed.
#pragma once

#include "LunarCalendar.h"

#include <map>

class CHolidayTable {
public:
    CHolidayTable();

    // "" when absent, or for lunar 12-29 when allowEveOn29 is false.
    CString LookupLunarFestival(DWORD key, BOOL allowEveOn29) const;
    CString LookupSolarHoliday(DWORD key) const;

    // The lunar festival of a day: the eve on 12-29 only in a 29-day 12th
    // month; none on a leap-month day (its month number is borrowed).
    CString FestivalOfDay(const LunarDate& lunar) const;
    // The Gregorian holiday of a day, the week rules of May, June and
    // November taking the place of the fixed date on their day.
    CString HolidayOfDay(WORD year, WORD month, WORD day) const;

private:
    std::map<DWORD, CString> m_lunar;
    std::map<DWORD, CString> m_solar;
};
