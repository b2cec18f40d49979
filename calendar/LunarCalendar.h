// Gregorian date arithmetic and the Chinese lunisolar calendar of 1901 to
// 2050: lunar dates, the 24 solar terms, the sexagenary year name, the
// name tables and the packed date key shared by the holiday tables and the
// special dates. Years, months and days are 16-bit; months count from 1.
// Arguments outside the tables (a year outside 1901..2050, a month outside
// 1..12) answer "no date" (lunar year 0) or 0 instead of reading past them.
#pragma once

#include "framework/Afx.h"

// year << 20 | month << 16 | day << 11 | week << 8 | weekday << 5.
DWORD MakeDateKey(WORD year, WORD month, WORD day, WORD week, WORD weekday);

bool IsLeapYear(WORD year);
// 0 (Sunday) .. 6; 0 for a month outside 1..12.
WORD GetWeekday(WORD year, WORD month, WORD day);
// 28..31; 0 for a month outside 1..12.
WORD GetSolarMonthDays(WORD year, WORD month);
// First date minus second, in days.
LONG DaysBetween(WORD y1, WORD m1, WORD d1, WORD y2, WORD m2, WORD d2);

// Low half: the normal month's length (29 or 30); high half: the length of
// the leap month that follows it, else 0. 30 for a year up to 1900; 0 for a
// year after 2050 or a month outside 1..12.
DWORD GetLunarMonthDays(WORD lunarYear, WORD lunarMonth);
// 353..385; 0 outside 1901..2050.
WORD GetLunarYearDays(WORD lunarYear);
// The month (1..12) a leap month follows, or 0.
WORD GetLeapMonth(WORD lunarYear);

// A lunar date; year 0 means "no date". A leap-month day carries the
// number of the month it follows and leap = true.
struct LunarDate {
    WORD year = 0, month = 0, day = 0;
    bool leap = false;
};

// n days after 1 January 1901; no date before it or after the tables.
LunarDate DaysToLunar(LONG n);
// The lunar date of a Gregorian date; returns GetSolarTerm of the day.
WORD SolarToLunar(WORD year, WORD month, WORD day, LunarDate* lunar);
// 0, or the number 1..24 of the solar term on that day.
WORD GetSolarTerm(WORD year, WORD month, WORD day);

// "甲辰 龙年": by the Gregorian year number.
CString GetGanZhiYear(WORD year);
// The day of the week-rule holiday of May (second Sunday), June (third
// Sunday) and November (fourth Thursday); the month number otherwise.
WORD GetWeekRuleDay(WORD year, WORD month);

extern const wchar_t* const LunarMonthNames[12];
extern const wchar_t* const LunarDayNames[30];
extern const wchar_t* const SolarTermNames[24];

// The month's name on lunar day 1, else the day's name; "" for no date.
CString LunarDayText(const LunarDate& lunar);
