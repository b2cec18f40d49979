// The lunar calendar against published facts: the telling table rows, lunar
// new years and leap months, the first and last day of every month of the
// range against a list of the months' first days, the conversion's edge
// cases, the solar terms, and arguments outside the tables.
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

struct TellingYear {
    WORD year;
    uint16_t bits;
    WORD leap;
    std::vector<int> lengths;  // months 1..12 with the leap month after its month
    WORD days;
};

TEST(LunarTables, TellingRowsGiveTheirMonthLengths)
{
    const TellingYear rows[] = {
        {1901, 0x4AE0, 0, {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29}, 354},
        {1903, 0x5268, 5, {29, 30, 29, 30, 29, 29, 30, 29, 29, 30, 30, 29, 30}, 383},
        {2023, 0x4DA8, 2, {29, 30, 29, 29, 30, 30, 29, 30, 30, 29, 30, 29, 30}, 384},
        {2033, 0x4AE8, 11, {29, 30, 29, 29, 30, 29, 30, 29, 30, 30, 30, 29, 30}, 384},
        {2050, 0x55B0, 3, {29, 30, 29, 30, 29, 30, 29, 30, 30, 29, 30, 30, 29}, 384},
    };
    for (const TellingYear& row : rows) {
        SCOPED_TRACE(row.year);
        EXPECT_EQ(row.bits, LunarMonthBits[row.year - 1901]);
        EXPECT_EQ(row.leap, GetLeapMonth(row.year));
        std::vector<int> lengths;
        for (WORD m = 1; m <= 12; ++m) {
            const DWORD both = GetLunarMonthDays(row.year, m);
            lengths.push_back(LOWORD(both));
            if (HIWORD(both))
                lengths.push_back(HIWORD(both));
        }
        EXPECT_EQ(row.lengths, lengths);
        EXPECT_EQ(row.days, GetLunarYearDays(row.year));
    }
    const uint8_t firstLeapBytes[] = {0x00, 0x50, 0x04, 0x00, 0x20};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(firstLeapBytes[i], LeapMonthNibbles[i]) << i;
    EXPECT_EQ(0x03, LeapMonthNibbles[74]);
    const uint8_t terms1901[] = {0x96, 0xB4, 0x96, 0xA6, 0x97, 0x97, 0x78, 0x79, 0x79, 0x69, 0x78, 0x77};
    const uint8_t terms2024[] = {0x95, 0xB4, 0xA5, 0xB4, 0xA5, 0xA6, 0x97, 0x87, 0x87, 0x78, 0x87, 0x96};
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(terms1901[m], SolarTermDays[m]) << m;
        EXPECT_EQ(terms2024[m], SolarTermDays[(2024 - 1901) * 12 + m]) << m;
    }
}

struct Conversion {
    WORD y, m, d;
    WORD ly, lm, ld;
    bool leap;
    WORD term;
};

TEST(LunarCalendar, ConvertsGregorianDates)
{
    const Conversion cases[] = {
        {1901, 1, 1, 1900, 11, 11, false, 0},
        {1901, 1, 20, 1900, 12, 1, false, 0},
        {1901, 2, 18, 1900, 12, 30, false, 0},
        {1901, 2, 19, 1901, 1, 1, false, 4},
        {2023, 3, 22, 2023, 2, 1, true, 0},    // first day of the leap second month
        {2023, 4, 19, 2023, 2, 29, true, 0},
        {2023, 4, 20, 2023, 3, 1, false, 8},
        // Lunar new years.
        {1949, 1, 29, 1949, 1, 1, false, 0},
        {2000, 2, 5, 2000, 1, 1, false, 0},
        {2020, 1, 25, 2020, 1, 1, false, 0},
        {2023, 1, 22, 2023, 1, 1, false, 0},
        {2024, 2, 10, 2024, 1, 1, false, 0},
        {2024, 2, 9, 2023, 12, 30, false, 0},
        // The months that the calendars of the time reckoned in Beijing mean time.
        {1914, 11, 16, 1914, 9, 29, false, 0},
        {1914, 11, 17, 1914, 10, 1, false, 0},
        {1914, 12, 16, 1914, 10, 30, false, 0},
        {1916, 2, 2, 1915, 12, 29, false, 0},
        {1916, 2, 3, 1916, 1, 1, false, 0},
        {1916, 2, 17, 1916, 1, 15, false, 0},
        {1920, 11, 9, 1920, 9, 29, false, 0},
        {1920, 11, 10, 1920, 10, 1, false, 0},
    };
    for (const Conversion& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        LunarDate lunar;
        EXPECT_EQ(c.term, SolarToLunar(c.y, c.m, c.d, &lunar));
        EXPECT_EQ(c.ly, lunar.year);
        EXPECT_EQ(c.lm, lunar.month);
        EXPECT_EQ(c.ld, lunar.day);
        EXPECT_EQ(c.leap, lunar.leap);
    }
}

struct MonthStart {
    WORD y, m, d;  // Gregorian first day
    WORD year, month;
    bool leap;
};

std::vector<MonthStart> ReadMonthStarts()
{
    std::ifstream file(testsupport::FixturePath("calendar/lunar_month_starts.txt"));
    std::vector<MonthStart> starts;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        MonthStart s;
        char dash1, dash2;
        int leap;
        fields >> s.y >> dash1 >> s.m >> dash2 >> s.d >> s.year >> s.month >> leap;
        s.leap = leap != 0;
        starts.push_back(s);
    }
    return starts;
}

TEST(LunarCalendar, EveryMonthOfTheRangeBeginsAndEndsOnThePublishedDays)
{
    // The first and the last day of every month and the range's ends: within
    // a month the lunar day counts up by one (EachDayFollowsTheDayBefore), so
    // these pin every day of the range; a date converts by a walk over the
    // years before it, too slow to ask of every day of 150 years.
    const std::vector<MonthStart> starts = ReadMonthStarts();
    ASSERT_EQ(1858u, starts.size()) << "lunar_month_starts.txt not found or cut";
    int wrong = 0;
    // False once ten dates were wrong.
    const auto agrees = [&wrong](WORD y, WORD m, WORD d, const MonthStart& month, LONG day) {
        LunarDate lunar;
        SolarToLunar(y, m, d, &lunar);
        if (lunar.year == month.year && lunar.month == month.month && lunar.leap == month.leap && lunar.day == day)
            return true;
        ADD_FAILURE() << y << "-" << m << "-" << d << " is " << lunar.year << " " << lunar.month
                      << (lunar.leap ? "L" : "") << "-" << lunar.day << ", published " << month.year << " "
                      << month.month << (month.leap ? "L" : "") << "-" << day;
        return ++wrong < 10;
    };
    size_t current = 0;
    // The lunar day expected, from that of 31 December 1900 on.
    LONG day = DaysBetween(1900, 12, 31, starts[0].y, starts[0].m, starts[0].d) + 1;
    WORD before[3] = {1900, 12, 31};
    for (WORD y = 1901; y <= 2050; ++y)
        for (WORD m = 1; m <= 12; ++m)
            for (WORD d = 1; d <= GetSolarMonthDays(y, m); ++d) {
                const MonthStart& next = starts[current + 1];
                const bool first = next.y == y && next.m == m && next.d == d;
                if (first) {
                    if (!agrees(before[0], before[1], before[2], starts[current], day))
                        return;
                    ++current;
                    day = 1;
                } else {
                    ++day;
                }
                const bool end = (y == 1901 && m == 1 && d == 1) || (y == 2050 && m == 12 && d == 31);
                if ((first || end) && !agrees(y, m, d, starts[current], day))
                    return;
                before[0] = y, before[1] = m, before[2] = d;
            }
    EXPECT_EQ(2051, starts[current + 1].y) << "the list reaches past 2050";
}

TEST(LunarCalendar, LeapMonthsOfPublishedYears)
{
    const std::pair<WORD, WORD> leaps[] = {{1995, 8}, {2020, 4}, {2025, 6}, {2023, 2}, {2024, 0}, {2033, 11}};
    for (const auto& [year, month] : leaps)
        EXPECT_EQ(month, GetLeapMonth(year)) << year;
    EXPECT_EQ(30u | 29u << 16, GetLunarMonthDays(2023, 2));
}

TEST(LunarCalendar, EachDayFollowsTheDayBefore)
{
    // Day by day the lunar day counts up by one, or the month begins again
    // at 1 after a day 29 or 30, through the leap years of the range's ends
    // and of the published facts.
    const WORD spans[][2] = {{1901, 1904}, {1994, 1996}, {2019, 2026}, {2047, 2050}};
    for (const auto& span : spans) {
        const LONG first = DaysBetween(span[0], 1, 1, 1901, 1, 1);
        const LONG last = DaysBetween(span[1], 12, 31, 1901, 1, 1);
        LunarDate previous = DaysToLunar(first);
        for (LONG n = first + 1; n <= last; ++n) {
            const LunarDate day = DaysToLunar(n);
            ASSERT_NE(0, day.year) << n;
            if (day.day == 1)
                ASSERT_TRUE(previous.day == 29 || previous.day == 30) << n;
            else
                ASSERT_EQ(previous.day + 1, day.day) << n;
            ASSERT_GE(day.year, previous.year);
            previous = day;
        }
    }
}

TEST(LunarCalendar, SolarTermsAndWeekdays)
{
    EXPECT_EQ(3, GetSolarTerm(2024, 2, 4));
    EXPECT_EQ(24, GetSolarTerm(2024, 12, 21));
    EXPECT_EQ(1, GetSolarTerm(2000, 1, 6));
    EXPECT_EQ(0, GetSolarTerm(2024, 2, 5));
    EXPECT_STREQ(L"立春", SolarTermNames[GetSolarTerm(2024, 2, 4) - 1]);

    EXPECT_EQ(2, GetWeekday(1901, 1, 1));
    EXPECT_EQ(3, GetWeekday(2024, 5, 1));
    EXPECT_EQ(29, GetSolarMonthDays(2000, 2));
    EXPECT_EQ(28, GetSolarMonthDays(1900, 2));
    EXPECT_EQ(0, GetSolarMonthDays(2024, 13));
    EXPECT_EQ(-1, DaysBetween(2024, 2, 29, 2024, 3, 1));
    EXPECT_EQ(12, GetWeekRuleDay(2024, 5));
    EXPECT_EQ(16, GetWeekRuleDay(2024, 6));
    EXPECT_EQ(28, GetWeekRuleDay(2024, 11));
    EXPECT_EQ(CString(L"辛丑 牛年"), GetGanZhiYear(1901));
    EXPECT_EQ(CString(L"甲辰 龙年"), GetGanZhiYear(2024));
}

TEST(LunarCalendar, ArgumentsOutsideTheTablesAnswerNoDate)
{
    LunarDate lunar;
    const struct {
        WORD y, m, d;
    } outside[] = {{1900, 12, 31}, {2051, 1, 1}, {2024, 0, 1}, {2024, 13, 1}, {2024, 2, 30}, {65535, 65535, 65535}};
    for (const auto& o : outside) {
        EXPECT_EQ(0, SolarToLunar(o.y, o.m, o.d, &lunar));
        EXPECT_EQ(0, lunar.year);
        EXPECT_EQ(0, GetSolarTerm(o.y, o.m, o.d));
    }
    EXPECT_EQ(0, DaysToLunar(-1).year);
    EXPECT_EQ(0, DaysToLunar(60000).year);
    EXPECT_EQ(0, GetWeekday(2024, 13, 1));
    EXPECT_EQ(0u, GetLunarMonthDays(2051, 1));
    EXPECT_EQ(0u, GetLunarMonthDays(2024, 13));
    EXPECT_EQ(30u, GetLunarMonthDays(1900, 5));
    EXPECT_EQ(0, GetLunarYearDays(2051));
    EXPECT_EQ(0, GetLeapMonth(1900));
    EXPECT_EQ(0, GetLeapMonth(2051));
    EXPECT_EQ(CString(), LunarDayText(lunar));
}

TEST(LunarCalendar, DayTextsNameTheDayOfTheMonth)
{
    // Days 20 to 30 as calendars write them under the date ("二十", not
    // "廿十": 廿 alone is twenty).
    const struct {
        WORD y, m, d;
        const wchar_t* text;
    } days[] = {
        {2026, 2, 7, L"二十"},  {2025, 10, 11, L"二十"}, {2026, 12, 28, L"二十"}, {2026, 2, 8, L"廿一"},
        {2026, 2, 16, L"廿九"}, {2025, 11, 19, L"三十"}, {2026, 2, 17, L"正月"},  {2026, 1, 28, L"初十"},
    };
    for (const auto& day : days) {
        LunarDate lunar;
        SolarToLunar(day.y, day.m, day.d, &lunar);
        EXPECT_EQ(CString(day.text), LunarDayText(lunar)) << day.y << "-" << day.m << "-" << day.d;
    }
}

TEST(LunarCalendar, DateKeyPacksItsFields)
{
    EXPECT_EQ(2024u << 20 | 5u << 16 | 1u << 11, MakeDateKey(2024, 5, 1, 0, 0));
    EXPECT_EQ(11u << 16 | 4u << 8 | 4u << 5, MakeDateKey(0, 11, 0, 4, 4));
    // A field too large for its bits does not spill into its neighbours.
    EXPECT_EQ(2024u, MakeDateKey(2024, 17, 40, 9, 9) >> 20);
}

} // namespace
