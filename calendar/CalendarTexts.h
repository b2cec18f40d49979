// What the calendar writes: the title texts of a month, the weekday header
// labels, and for each day cell its number, its second line and the font
// setting it is drawn in (the day's category).
#pragma once

#include "HolidayTable.h"

// The five font settings of the calendar.
enum CalendarFont {
    kFontTitle = 0,
    kFontWeekday = 1,   // headers Monday to Friday
    kFontDate = 2,      // ordinary dates
    kFontHoliday = 3,   // holidays, weekends, the Saturday and Sunday headers
    kFontSpecial = 4,   // the user's special dates
    kCalendarFonts = 5,
};

enum CalendarLanguage { kLanguageEnglish = 0, kLanguageChinese = 1 };

struct CalendarTitle {
    CString year;      // "2024"
    CString month;     // "05"
    CString yearName;  // "甲辰 龙年"
    CString full;      // "2024年05月 甲辰 龙年"
    CString english;   // "2024-05"
};

CalendarTitle MakeCalendarTitle(WORD year, WORD month);

// Header cell 0 (Sunday) .. 6 (Saturday).
CString WeekdayLabel(int language, int column);
int WeekdayHeaderFont(int column);

// Week rows of a month laid out from Sunday: 4, 5 or 6.
int MonthRows(WORD year, WORD month);

struct DayCellOptions {
    int language = kLanguageChinese;
    bool showLunar = true;
    bool showFestivals = true;
    bool showSolarTerms = true;
};

enum class DayCategory { Special, Festival, Holiday, SolarTerm, Ordinary };

struct DayCellText {
    DayCategory category = DayCategory::Ordinary;
    CString number;  // "%2d"
    CString second;  // the line under the number, possibly ""
    int font = kFontDate;   // face, colour and size
    int alpha = kFontDate;  // whose transparency
};

DayCellText DescribeDayCell(WORD year, WORD month, WORD day, const CString& special, const CHolidayTable& holidays,
                            const DayCellOptions& options);
