/*
 * Turns Gregorian dates into lunar ones by counting days and then walking the month lengths packed
 * in the tables. SolarToLunar checks the date, takes its distance from 1 January 1901 and hands it
 * to DaysToLunar, which subtracts whole lunar years, then months, until the rest fits inside one.
 * Weekdays, solar terms, year names and date keys are worked out separately. No state is kept
 * between calls, and range checks come before the table reads.
 */
#include "LunarCalendar.h"

#include "LunarTables.h"

namespace {

bool InTables(WORD year) { return year >= kLunarTableFirstYear && year <= kLunarTableLastYear; }
bool IsMonth(WORD month) { return month >= 1 && month <= 12; }

// Days from 1 January of year 1 to the date, counting that day as 1.
LONG DayNumber(WORD year, WORD month, WORD day)
{
    static const int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const LONG y = year - 1;
    LONG n = 365 * y + y / 4 - y / 100 + y / 400 + day;
    // A month outside 1..12 adds nothing, which keeps the index inside kBefore.
    if (IsMonth(month))
        n += kBefore[month - 1] + (IsLeapYear(year) && month > 2 ? 1 : 0);
    return n;
}

// The days before the lunar new year of 1901 (19 February) counted from 1
// January 1901, and the 11th month of 1900 that 1 January falls on the 11th of.
constexpr LONG kDaysBeforeLunar1901 = 49;
// Offsets 0..18 are days 11..29 of month 11; offset 19 is day 1 of month 12, and offset 48 its day
// 30.
constexpr LONG kLastDayOfMonth11In1900 = 19;

} // namespace

DWORD MakeDateKey(WORD year, WORD month, WORD day, WORD week, WORD weekday)
{
    // The masks stop an oversized field from spilling into its neighbour. The year has 12 bits
    // left, so 4096 would give the same key as 0. The second Sunday of May, (0, 5, 0, 2, 0),
    // becomes 0x50200.
    return static_cast<DWORD>(year) << 20 | static_cast<DWORD>(month & 15) << 16 | static_cast<DWORD>(day & 31) << 11 |
           static_cast<DWORD>(week & 7) << 8 | static_cast<DWORD>(weekday & 7) << 5;
}

bool IsLeapYear(WORD year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

WORD GetWeekday(WORD year, WORD month, WORD day)
{
    if (!IsMonth(month))
        return 0;
    static const int kShift[12] = {0, 3, 3, 6, 1, 4, 6, 2, 5, 0, 3, 5};
    const int y = year - 1;
    // 365 leaves 1 when divided by 7, so y % 7 stands for the ordinary years, and kShift holds the
    // days before each month modulo 7. 1 January 2000: 1 + 0 + 4 + 499 - 19 + 4 = 489, and 489 % 7
    // = 6, a Saturday.
    int c = day + kShift[month - 1] + y % 7 + y / 4 - y / 100 + y / 400;
    if (IsLeapYear(year) && month > 2)
        ++c;
    return static_cast<WORD>(static_cast<WORD>(c) % 7);
}

WORD GetSolarMonthDays(WORD year, WORD month)
{
    static const WORD kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (!IsMonth(month))
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

LONG DaysBetween(WORD y1, WORD m1, WORD d1, WORD y2, WORD m2, WORD d2)
{
    return DayNumber(y1, m1, d1) - DayNumber(y2, m2, d2);
}

WORD GetLeapMonth(WORD lunarYear)
{
    if (!InTables(lunarYear))
        return 0;
    const int k = lunarYear - kLunarTableFirstYear;
    // 1901 and 1902 share byte 0: 1901 has k = 0 and takes the high half, 1902 the low half.
    const uint8_t pair = LeapMonthNibbles[k / 2];
    return static_cast<WORD>(k % 2 == 0 ? pair >> 4 : pair & 15);
}

DWORD GetLunarMonthDays(WORD lunarYear, WORD lunarMonth)
{
    // This comes before the table check so that month 12 of 1900, which DaysToLunar can return,
    // gets its 30 days.
    if (lunarYear <= 1900)
        return 30;
    if (!InTables(lunarYear) || !IsMonth(lunarMonth))
        return 0;
    const uint16_t bits = LunarMonthBits[lunarYear - kLunarTableFirstYear];
    const WORD leap = GetLeapMonth(lunarYear);
    // A leap month has its own bit right after the month it follows, which moves the later months
    // down by one. With leap month 4, month 4 is bit 12, the leap month bit 11 and month 5 bit 10.
    const int bit = leap != 0 && lunarMonth > leap ? 15 - lunarMonth : 16 - lunarMonth;
    DWORD days = (bits >> bit) & 1 ? 30 : 29;
    if (lunarMonth == leap)
        days |= static_cast<DWORD>((bits >> (15 - lunarMonth)) & 1 ? 30 : 29) << 16;
    return days;
}

WORD GetLunarYearDays(WORD lunarYear)
{
    if (!InTables(lunarYear))
        return 0;
    WORD days = 0;
    for (WORD m = 1; m <= 12; ++m) {
        const DWORD both = GetLunarMonthDays(lunarYear, m);
        // The high half is 0 except in the month that a leap month follows, so adding both halves
        // counts the leap month once.
        days = static_cast<WORD>(days + LOWORD(both) + HIWORD(both));
    }
    return days;
}

LunarDate DaysToLunar(LONG n)
{
    LunarDate date;
    if (n < 0)
        return date;
    if (n < kDaysBeforeLunar1901) {
        date.year = 1900;
        if (n < kLastDayOfMonth11In1900) {
            date.month = 11;
            date.day = static_cast<WORD>(n + 11);
        } else {
            date.month = 12;
            date.day = static_cast<WORD>(n - 18);
        }
        return date;
    }
    n -= kDaysBeforeLunar1901;
    WORD year = kLunarTableFirstYear;
    for (; n >= GetLunarYearDays(year); ++year) {
        // Stop before stepping past the last year: its length would be 0, and n >= 0 would keep
        // the loop going. The date returned still has year 0.
        if (year == kLunarTableLastYear)
            return date;
        n -= GetLunarYearDays(year);
    }
    const WORD leap = GetLeapMonth(year);
    WORD month = 1;
    bool inLeap = false;
    // No upper bound is needed: n is less than the year's total days, so it runs out by month 12
    // or its leap month.
    for (;; ++month) {
        const DWORD both = GetLunarMonthDays(year, month);
        if (n < static_cast<LONG>(LOWORD(both)))
            break;
        n -= LOWORD(both);
        // The leap month is tried only after the ordinary month of the same number has been
        // subtracted, as it follows that month.
        if (month == leap) {
            if (n < static_cast<LONG>(HIWORD(both))) {
                inLeap = true;
                break;
            }
            n -= HIWORD(both);
        }
    }
    date.year = year;
    date.month = month;
    date.day = static_cast<WORD>(n + 1);
    date.leap = inLeap;
    return date;
}

WORD GetSolarTerm(WORD year, WORD month, WORD day)
{
    if (!InTables(year) || !IsMonth(month))
        return 0;
    // Each month has one byte for its two terms: the high half counts back from day 15, the low
    // half forward. A byte 0x96 would put them on days 6 and 21.
    const uint8_t b = SolarTermDays[(year - kLunarTableFirstYear) * 12 + month - 1];
    const int candidate = day < 15 ? 15 - (b >> 4) : 15 + (b & 15);
    if (day != candidate)
        return 0;
    // January gives 1 and 2, December 23 and 24; subtract 1 to index SolarTermNames.
    return static_cast<WORD>(day < 16 ? 2 * month - 1 : 2 * month);
}

WORD SolarToLunar(WORD year, WORD month, WORD day, LunarDate* lunar)
{
    // DayNumber does not check the day, so a date such as 30 February has to be stopped here.
    const bool real = InTables(year) && IsMonth(month) && day >= 1 && day <= GetSolarMonthDays(year, month);
    *lunar = real ? DaysToLunar(DaysBetween(year, month, day, 1901, 1, 1)) : LunarDate();
    return real ? GetSolarTerm(year, month, day) : 0;
}

CString GetGanZhiYear(WORD year)
{
    static const wchar_t kStems[] = L"甲乙丙丁戊己庚辛壬癸";
    static const wchar_t kBranches[] = L"子丑寅卯辰巳午未申酉戌亥";
    static const wchar_t kAnimals[] = L"鼠牛虎兔龙蛇马羊猴鸡狗猪";
    // (year − 4) mod n without going below zero for the years before 4.
    const int stem = (year + 6) % 10;
    // For 2024, 2030 % 10 = 0 gives 甲 and 2032 % 12 = 4 gives 辰, with 龙 at the same index.
    const int branch = (year + 8) % 12;
    CString text;
    text += kStems[stem];
    text += kBranches[branch];
    text += L' ';
    text += kAnimals[branch];
    text += L"年";
    return text;
}

WORD GetWeekRuleDay(WORD year, WORD month)
{
    const WORD w = GetWeekday(year, month, 1);
    switch (month) {
    case 5:
        // The first Sunday is day 1 if w is 0, else 8 - w; one week more gives the second. 1 May
        // 2024 is a Wednesday, so 15 - 3 = 12.
        return w == 0 ? 8 : 15 - w;
    case 6:
        return w == 0 ? 15 : 22 - w;
    case 11:
        // The first Thursday is 5 - w, or 12 - w when the month starts after Thursday; three weeks
        // are added. 1 November 2024 is a Friday, so 33 - 5 = 28.
        return w <= 4 ? 26 - w : 33 - w;
    default:
        return month;
    }
}

const wchar_t* const LunarMonthNames[12] = {L"正月", L"二月", L"三月", L"四月",   L"五月",   L"六月",
                                            L"七月", L"八月", L"九月", L"十月", L"十一月", L"十二月"};

const wchar_t* const LunarDayNames[30] = {
    L"初一", L"初二", L"初三", L"初四", L"初五", L"初六", L"初七", L"初八", L"初九", L"初十",
    L"十一", L"十二", L"十三", L"十四", L"十五", L"十六", L"十七", L"十八", L"十九", L"二十",
    L"廿一", L"廿二", L"廿三", L"廿四", L"廿五", L"廿六", L"廿七", L"廿八", L"廿九", L"三十"};

const wchar_t* const SolarTermNames[24] = {
    L"小寒", L"大寒", L"立春", L"雨水", L"惊蛰", L"春分", L"清明", L"谷雨", L"立夏", L"小满", L"芒种", L"夏至",
    L"小暑", L"大暑", L"立秋", L"处暑", L"白露", L"秋分", L"寒露", L"霜降", L"立冬", L"小雪", L"大雪", L"冬至"};

CString LunarDayText(const LunarDate& lunar)
{
    if (lunar.year == 0 || !IsMonth(lunar.month) || lunar.day < 1 || lunar.day > 30)
        return CString();
    // The leap flag is not looked at, so day 1 of a leap month shows the name of the month it
    // follows.
    return lunar.day == 1 ? LunarMonthNames[lunar.month - 1] : LunarDayNames[lunar.day - 1];
}
