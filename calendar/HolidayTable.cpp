/*
 * Answers which festival or holiday name a day carries, from two maps that the constructor fills
 * out of constant rows. The keys leave the year at 0, so one row serves all years. The per-day
 * methods build such a key from a date and pass it to the lookup methods, which give an empty
 * string for an absent key.
 */
#include "HolidayTable.h"

namespace {

struct FestivalRow {
    WORD month, day, week, weekday;
    const wchar_t* name;
};

const FestivalRow kLunarFestivals[] = {
    {1, 1, 0, 0, L"春节"},    {1, 15, 0, 0, L"元宵"},   {5, 5, 0, 0, L"端午节"},  {7, 7, 0, 0, L"七夕节"},
    {8, 15, 0, 0, L"中秋节"}, {9, 9, 0, 0, L"重阳节"},  {12, 8, 0, 0, L"腊八节"}, {12, 23, 0, 0, L"小年"},
    {12, 29, 0, 0, L"除夕"},  {12, 30, 0, 0, L"除夕"},
};

const FestivalRow kSolarHolidays[] = {
    {1, 1, 0, 0, L"元旦节"},  {2, 14, 0, 0, L"情人节"}, {3, 8, 0, 0, L"妇女节"},   {4, 1, 0, 0, L"愚人节"},
    {5, 1, 0, 0, L"劳动节"},  {5, 4, 0, 0, L"青年节"},  {5, 0, 2, 0, L"母亲节"},   {6, 1, 0, 0, L"儿童节"},
    {6, 0, 3, 0, L"父亲节"},  {7, 1, 0, 0, L"建党节"},  {8, 1, 0, 0, L"建军节"},   {9, 10, 0, 0, L"教师节"},
    {9, 18, 0, 0, L"国耻日"}, {10, 1, 0, 0, L"国庆节"}, {11, 0, 4, 4, L"感恩节"},  {12, 24, 0, 0, L"平安夜"},
    {12, 25, 0, 0, L"圣诞节"},
};

// The week-rule keys of the months that have one.
struct WeekRule {
    WORD month, week, weekday;
};
// Each entry needs a row with day 0 in kSolarHolidays and a case in GetWeekRuleDay; without the
// row, the lookup would replace a fixed holiday with an empty string.
const WeekRule kWeekRules[] = {{5, 2, 0}, {6, 3, 0}, {11, 4, 4}};

CString Find(const std::map<DWORD, CString>& map, DWORD key)
{
    const auto it = map.find(key);
    return it == map.end() ? CString() : it->second;
}

} // namespace

CHolidayTable::CHolidayTable()
{
    for (const FestivalRow& row : kLunarFestivals)
        m_lunar[MakeDateKey(0, row.month, row.day, row.week, row.weekday)] = row.name;
    for (const FestivalRow& row : kSolarHolidays)
        m_solar[MakeDateKey(0, row.month, row.day, row.week, row.weekday)] = row.name;
}

CString CHolidayTable::LookupLunarFestival(DWORD key, BOOL allowEveOn29) const
{
    if (!allowEveOn29 && key == MakeDateKey(0, 12, 29, 0, 0))
        return CString();
    return Find(m_lunar, key);
}

CString CHolidayTable::LookupSolarHoliday(DWORD key) const { return Find(m_solar, key); }

CString CHolidayTable::FestivalOfDay(const LunarDate& lunar) const
{
    if (lunar.year == 0 || lunar.leap)
        return CString();
    // Days 29 and 30 of month 12 bear the same name, so a 30-day month must not show it on the
    // 29th as well.
    const BOOL eve = GetLunarMonthDays(lunar.year, lunar.month) != 30;
    return LookupLunarFestival(MakeDateKey(0, lunar.month, lunar.day, 0, 0), eve);
}

CString CHolidayTable::HolidayOfDay(WORD year, WORD month, WORD day) const
{
    CString text = LookupSolarHoliday(MakeDateKey(0, month, day, 0, 0));
    // For 15 June 2025 GetWeekRuleDay gives 15, so the key (0, 6, 0, 3, 0) is looked up; its day 0
    // keeps it apart from the fixed dates.
    for (const WeekRule& rule : kWeekRules)
        if (rule.month == month && day == GetWeekRuleDay(year, month))
            text = LookupSolarHoliday(MakeDateKey(0, month, 0, rule.week, rule.weekday));
    return text;
}
