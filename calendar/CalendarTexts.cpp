/*
 * Builds the calendar's texts from the date functions, the holiday table and the display options.
 * The title and header helpers stand alone; a day cell first gets its category and second line by
 * precedence, then its fonts from that category and the weekday.
 */
#include "CalendarTexts.h"

CalendarTitle MakeCalendarTitle(WORD year, WORD month)
{
    CalendarTitle title;
    title.year.Format(L"%d", year);
    if (month < 10)
        title.month.Format(L"%d%d", 0, month);
    else
        title.month.Format(L"%d", month);
    title.yearName = GetGanZhiYear(year);
    title.full = title.year + L"年" + title.month + L"月" + L" " + title.yearName;
    title.english = title.year + L"-" + title.month;
    return title;
}

CString WeekdayLabel(int language, int column)
{
    static const wchar_t* const kChinese[7] = {L"日", L"一", L"二", L"三", L"四", L"五", L"六"};
    static const wchar_t* const kEnglish[7] = {L"Sun", L"Mon", L"Tue", L"Wed", L"Thu", L"Fri", L"Sat"};
    if (column < 0 || column > 6)
        return CString();
    // Any language value other than English gets the Chinese labels.
    return language == kLanguageEnglish ? kEnglish[column] : kChinese[column];
}

int WeekdayHeaderFont(int column) { return column == 0 || column == 6 ? kFontHoliday : kFontWeekday; }

int MonthRows(WORD year, WORD month)
{
    // Blank cells before the 1st count too: a 31-day month starting on Saturday needs 6 + 31 = 37
    // cells, so 6 rows, while 28 days from Sunday fill exactly 4.
    const int cells = GetWeekday(year, month, 1) + GetSolarMonthDays(year, month);
    return cells / 7 + (cells % 7 ? 1 : 0);
}

DayCellText DescribeDayCell(WORD year, WORD month, WORD day, const CString& special, const CHolidayTable& holidays,
                            const DayCellOptions& options)
{
    DayCellText cell;
    cell.number.Format(L"%2d", day);
    LunarDate lunar;
    const WORD term = SolarToLunar(year, month, day, &lunar);
    const CString festival = holidays.FestivalOfDay(lunar);
    const CString holiday = holidays.HolidayOfDay(year, month, day);
    const WORD weekday = GetWeekday(year, month, day);
    const bool weekend = weekday == 0 || weekday == 6;
    const bool chinese = options.language == kLanguageChinese;

    // The user's own note outranks everything and returns early, so it also escapes the clearing
    // of the second line for other languages.
    if (!special.IsEmpty()) {
        cell.category = DayCategory::Special;
        cell.font = cell.alpha = kFontSpecial;
        cell.second = special;
        return cell;
    }
    // A festival comes before a holiday, and one option governs both. With it off, the day can
    // still show a solar term or lunar text.
    if (!festival.IsEmpty() && options.showFestivals) {
        cell.category = DayCategory::Festival;
        cell.second = festival;
    } else if (!holiday.IsEmpty() && options.showFestivals) {
        cell.category = DayCategory::Holiday;
        cell.second = holiday;
    } else if (term != 0 && options.showSolarTerms) {
        cell.category = DayCategory::SolarTerm;
        // Terms count from 1, with 0 for none, hence the test above and the index less one.
        cell.second = SolarTermNames[term - 1];
    } else {
        cell.category = DayCategory::Ordinary;
        if (options.showLunar)
            cell.second = LunarDayText(lunar);
    }
    switch (cell.category) {
    case DayCategory::Festival:
    case DayCategory::Holiday:
        cell.font = cell.alpha = kFontHoliday;
        break;
    case DayCategory::SolarTerm:
        cell.font = weekend ? kFontHoliday : kFontDate;
        cell.alpha = kFontHoliday;
        break;
    default:
        cell.font = cell.alpha = weekend ? kFontHoliday : kFontDate;
        break;
    }
    // Only the text goes; category and fonts stay, so a holiday keeps its font without its name.
    if (!chinese)
        cell.second.Empty();
    return cell;
}
