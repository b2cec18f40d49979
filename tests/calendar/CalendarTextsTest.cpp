// The calendar's texts: holiday lookups with the eve and week rules, the
// day cells' categories and settings for the telling days, titles and rows.
#include "calendar/CalendarTexts.h"

#include <gtest/gtest.h>

namespace {

// Checks the calendar's texts by asking one holiday table and a few free functions about real
// dates whose answers are known. The first test asks the table in two ways: with hand-built keys,
// which hold either a day of the month or a week and weekday, and with whole dates, which must
// first be turned into lunar dates or week rules. The cell tests then build on those lookups,
// adding the user's own text and the display settings, and the last test covers the month's title,
// headers and row count.
TEST(HolidayTable, EveOnlyInAShortTwelfthMonthAndNoFestivalInALeapMonth)
{
    const CHolidayTable table;
    EXPECT_EQ(CString(L"除夕"), table.LookupLunarFestival(MakeDateKey(0, 12, 29, 0, 0), TRUE));
    EXPECT_EQ(CString(), table.LookupLunarFestival(MakeDateKey(0, 12, 29, 0, 0), FALSE));
    EXPECT_EQ(CString(L"除夕"), table.LookupLunarFestival(MakeDateKey(0, 12, 30, 0, 0), FALSE));
    // The key's last two fields are week and weekday, so this asks for the second Sunday of May.
    // The next line puts the 2 in the day field instead and must find nothing.
    EXPECT_EQ(CString(L"母亲节"), table.LookupSolarHoliday(MakeDateKey(0, 5, 0, 2, 0)));
    EXPECT_EQ(CString(), table.LookupSolarHoliday(MakeDateKey(0, 5, 2, 0, 0)));

    // Lunar 12-29: 2024-02-08 in a 30-day 12th month (2023), 2025-01-28 in a
    // 29-day one (2024).
    const struct {
        WORD y, m, d;
        const wchar_t* festival;
    } days[] = {
        {2024, 2, 8, L""},          {2024, 2, 9, L"除夕"},    {2025, 1, 28, L"除夕"},
        {2024, 2, 10, L"春节"},     {1995, 9, 9, L"中秋节"},  {2024, 5, 1, L""},
    };
    for (const auto& day : days) {
        // 1 May 2024 expects an empty text here although it is a holiday: this lookup answers for
        // lunar festivals only.
        LunarDate lunar;
        SolarToLunar(day.y, day.m, day.d, &lunar);
        EXPECT_EQ(CString(day.festival), table.FestivalOfDay(lunar)) << day.y << "-" << day.m << "-" << day.d;
    }
    // 1995 has a leap 8th month: its 15th day is no second mid-autumn festival.
    int leapFifteenths = 0;
    for (WORD month = 9; month <= 11; ++month)
        for (WORD day = 1; day <= GetSolarMonthDays(1995, month); ++day) {
            LunarDate lunar;
            SolarToLunar(1995, month, day, &lunar);
            if (lunar.leap && lunar.month == 8 && lunar.day == 15) {
                ++leapFifteenths;
                EXPECT_EQ(CString(), table.FestivalOfDay(lunar)) << month << "-" << day;
            }
        }
    // Without this count the loop would also pass if it never met a leap fifteenth, leaving the
    // check inside it unused.
    EXPECT_EQ(1, leapFifteenths);
    // May 2024 begins on a Wednesday, so its first Sunday is the 5th and its second the 12th. The
    // 13th, checked last, shows that the rule gives one day and not the whole week.
    EXPECT_EQ(CString(L"母亲节"), table.HolidayOfDay(2024, 5, 12));
    EXPECT_EQ(CString(L"父亲节"), table.HolidayOfDay(2024, 6, 16));
    EXPECT_EQ(CString(L"感恩节"), table.HolidayOfDay(2024, 11, 28));
    EXPECT_EQ(CString(L"劳动节"), table.HolidayOfDay(2024, 5, 1));
    EXPECT_EQ(CString(), table.HolidayOfDay(2024, 5, 13));
}

// One day with its settings and the whole cell expected for it. Font and alpha are separate
// expectations because they can differ: a solar term on a weekday keeps font 2 but takes alpha 3.
struct CellCase {
    const char* name;
    WORD y, m, d;
    const wchar_t* special;
    DayCellOptions options;
    DayCategory category;
    const wchar_t* second;
    int font, alpha;
};

// The three flags are positional: lunar dates, festivals, solar terms.
DayCellOptions Options(int language, bool lunar, bool festivals, bool terms)
{
    DayCellOptions o;
    o.language = language;
    o.showLunar = lunar;
    o.showFestivals = festivals;
    o.showSolarTerms = terms;
    return o;
}

TEST(DayCell, CategoryTextAndSettingOfTellingDays)
{
    const DayCellOptions all = Options(kLanguageChinese, true, true, true);
    // The user's text wins over a festival, and a hidden kind changes the category as well as the
    // text: 1 May without festivals is an ordinary day showing its lunar date. In English a
    // festival keeps its category but loses its Chinese text, while the user's text stays. The
    // case after a leap month hides terms because 20 April 2023 is also a term day.
    const CellCase cases[] = {
        {"labour day", 2024, 5, 1, L"", all, DayCategory::Holiday, L"劳动节", 3, 3},
        {"labour day, festivals hidden", 2024, 5, 1, L"", Options(kLanguageChinese, true, false, true),
         DayCategory::Ordinary, L"廿三", 2, 2},
        {"mother's day", 2024, 5, 12, L"", all, DayCategory::Holiday, L"母亲节", 3, 3},
        {"spring festival on a Saturday", 2024, 2, 10, L"", all, DayCategory::Festival, L"春节", 3, 3},
        {"lantern festival on a weekday", 2024, 2, 24, L"", all, DayCategory::Festival, L"元宵", 3, 3},
        {"start of spring on a Sunday", 2024, 2, 4, L"", all, DayCategory::SolarTerm, L"立春", 3, 3},
        {"terms hidden", 2024, 2, 4, L"", Options(kLanguageChinese, true, true, false), DayCategory::Ordinary,
         L"廿五", 3, 3},
        {"term on a weekday", 2024, 2, 19, L"", all, DayCategory::SolarTerm, L"雨水", 2, 3},
        {"special over a festival", 2024, 2, 10, L"生日", all, DayCategory::Special, L"生日", 4, 4},
        {"special in English", 2024, 2, 10, L"生日", Options(kLanguageEnglish, true, true, true),
         DayCategory::Special, L"生日", 4, 4},
        {"festival in English", 2024, 2, 10, L"", Options(kLanguageEnglish, true, true, true),
         DayCategory::Festival, L"", 3, 3},
        {"first of a lunar month", 2024, 4, 9, L"", all, DayCategory::Ordinary, L"三月", 2, 2},
        {"lunar dates hidden", 2024, 5, 2, L"", Options(kLanguageChinese, false, true, true), DayCategory::Ordinary,
         L"", 2, 2},
        {"after a leap month", 2023, 4, 20, L"", Options(kLanguageChinese, true, true, false),
         DayCategory::Ordinary, L"三月", 2, 2},
    };
    const CHolidayTable table;
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DayCellText cell = DescribeDayCell(c.y, c.m, c.d, c.special, table, c.options);
        EXPECT_EQ(c.category, cell.category);
        EXPECT_EQ(CString(c.second), cell.second);
        EXPECT_EQ(c.font, cell.font);
        EXPECT_EQ(c.alpha, cell.alpha);
    }
    // One-digit days are padded with a blank to two characters.
    EXPECT_EQ(CString(L" 1"), DescribeDayCell(2024, 5, 1, L"", table, all).number);
    EXPECT_EQ(CString(L"12"), DescribeDayCell(2024, 5, 12, L"", table, all).number);
}

TEST(CalendarTexts, TitlesHeadersAndRows)
{
    const CalendarTitle may = MakeCalendarTitle(2024, 5);
    EXPECT_EQ(CString(L"2024年05月 甲辰 龙年"), may.full);
    EXPECT_EQ(CString(L"2024-05"), may.english);
    EXPECT_EQ(CString(L"2024年12月 甲辰 龙年"), MakeCalendarTitle(2024, 12).full);
    EXPECT_EQ(CString(L"日"), WeekdayLabel(kLanguageChinese, 0));
    EXPECT_EQ(CString(L"Sat"), WeekdayLabel(kLanguageEnglish, 6));
    // Weekdays count from Sunday as 0, so 6 is Saturday and 3 is Wednesday.
    EXPECT_EQ(kFontHoliday, WeekdayHeaderFont(6));
    EXPECT_EQ(kFontWeekday, WeekdayHeaderFont(3));
    // The rows are the blank cells before day 1 plus the month's days, divided by 7 and rounded
    // up: 0 + 28 gives 4, and 5 + 31 = 36 gives 6.
    EXPECT_EQ(4, MonthRows(2015, 2));  // starts on a Sunday, 28 days
    EXPECT_EQ(6, MonthRows(2024, 3));  // starts on a Friday, 31 days
    EXPECT_EQ(6, MonthRows(2023, 7));  // starts on a Saturday
    EXPECT_EQ(5, MonthRows(2024, 5));
}

} // namespace
