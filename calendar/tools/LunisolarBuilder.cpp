#include "LunisolarBuilder.h"

#include "Ephemeris.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

struct LocalInstant {
    long day;        // Julian day number of the local calendar day
    double minutes;  // minutes after that day's local midnight
};

LocalInstant ToLocal(double jdUT, double zoneHours)
{
    const double local = jdUT + 0.5 + zoneHours / 24.0;
    const double day = std::floor(local);
    return {static_cast<long>(day), (local - day) * 1440.0};
}

void NoteIfClose(const char* what, const LocalInstant& at, double limit, std::vector<CloseCall>* close)
{
    if (!close)
        return;
    const double minutes = at.minutes > 720 ? at.minutes - 1440 : at.minutes;
    if (std::fabs(minutes) >= limit)
        return;
    int y, m, d;
    CalendarDate(at.day, &y, &m, &d);
    if (y >= kLunarFirstYear && y < kLunarFirstYear + kLunarYears)
        close->push_back({what, y, m, d, minutes});
}

// Term n (1..24) of a Gregorian year: 1 at 285° (the minor cold), each 15°
// further; the even ones are the principal terms, 24 the winter solstice.
double TermLongitude(int n) { return std::fmod(285.0 + 15.0 * (n - 1), 360.0); }

struct Month {
    long start;   // local day of its new moon
    int number;   // 1..12
    bool leap;
    int year;     // lunar year
};

} // namespace

double PublishedMoonZoneHours(double jdUT)
{
    // The first and last instants of the Republic's calendars in Beijing mean time.
    const double from = JulianDay(1912, 1, 1) - kBeijingMeanTimeHours / 24.0;
    const double to = JulianDay(1929, 1, 1) - kBeijingMeanTimeHours / 24.0;
    return jdUT >= from && jdUT < to ? kBeijingMeanTimeHours : kChinaZoneHours;
}

LunarTableSet BuildLunarTables(MoonReckoning reckoning, std::vector<CloseCall>* close, double closeMinutes)
{
    // Term days, from the year before the range to the year after it.
    const int firstYear = kLunarFirstYear - 2;
    const int lastYear = kLunarFirstYear + kLunarYears;
    std::map<int, std::vector<long>> termDays;  // year -> 24 local days
    std::vector<long> principal;
    for (int y = firstYear; y <= lastYear; ++y) {
        std::vector<long>& days = termDays[y];
        for (int n = 1; n <= 24; ++n) {
            const double near = JulianDay(y, 1, 6) + (n - 1) * 15.2184;
            const LocalInstant at = ToLocal(SunLongitudeUT(TermLongitude(n), near), kChinaZoneHours);
            char name[16];
            std::snprintf(name, sizeof name, "term %d", n);
            NoteIfClose(name, at, closeMinutes, close);
            days.push_back(at.day);
            if (n % 2 == 0)
                principal.push_back(at.day);
        }
    }
    std::sort(principal.begin(), principal.end());

    // New moons from before the winter solstice of firstYear on.
    std::vector<long> moons;
    const int kFirst = static_cast<int>(std::floor((firstYear - 2000) * 12.3685)) - 2;
    const int kLast = static_cast<int>(std::ceil((lastYear + 1 - 2000) * 12.3685));
    for (int k = kFirst; k <= kLast; ++k) {
        const double instant = NewMoonUT(k);
        const LocalInstant at = ToLocal(
            instant, reckoning == MoonReckoning::Published ? PublishedMoonZoneHours(instant) : kChinaZoneHours);
        NoteIfClose("new moon", at, closeMinutes, close);
        moons.push_back(at.day);
    }

    auto lastMoonOnOrBefore = [&](long day) {
        return static_cast<int>(std::upper_bound(moons.begin(), moons.end(), day) - moons.begin()) - 1;
    };
    auto hasPrincipal = [&](long from, long to) {
        auto it = std::lower_bound(principal.begin(), principal.end(), from);
        return it != principal.end() && *it < to;
    };

    // Number the months between consecutive 11th months.
    std::vector<Month> months;
    for (int y = firstYear; y < lastYear; ++y) {
        const int s = lastMoonOnOrBefore(termDays[y][23]);
        const int e = lastMoonOnOrBefore(termDays[y + 1][23]);
        int leapIndex = -1;
        if (e - s == 13)
            for (int i = s + 1; i < e && leapIndex < 0; ++i)
                if (!hasPrincipal(moons[i], moons[i + 1]))
                    leapIndex = i;
        int number = 11;
        months.push_back({moons[s], 11, false, 0});
        for (int i = s + 1; i < e; ++i) {
            const bool leap = i == leapIndex;
            if (!leap)
                number = number % 12 + 1;
            months.push_back({moons[i], number, leap, 0});
        }
    }
    // The lunar year begins with the first month; the months before the first
    // one found belong to the year before it.
    int year = 0;
    for (Month& m : months) {
        if (m.number == 1 && !m.leap) {
            int gy, gm, gd;
            CalendarDate(m.start, &gy, &gm, &gd);
            year = gy;
        }
        m.year = year;
    }

    LunarTableSet tables;
    int bit = 15;  // months, the leap one included, take bits 15, 14, ... in order
    for (size_t i = 0; i + 1 < months.size(); ++i) {
        const Month& m = months[i];
        if (m.number == 1 && !m.leap)
            bit = 15;
        const int k = m.year - kLunarFirstYear;
        if (m.year == 0 || k < 0 || k >= kLunarYears) {
            --bit;
            continue;
        }
        if (months[i + 1].start - m.start == 30)
            tables.monthBits[k] |= static_cast<uint16_t>(1u << bit);
        if (m.leap)
            tables.leapNibbles[k / 2] |= static_cast<uint8_t>(k % 2 == 0 ? m.number << 4 : m.number);
        --bit;
    }
    for (int k = 0; k < kLunarYears; ++k) {
        const std::vector<long>& days = termDays[kLunarFirstYear + k];
        for (int month = 1; month <= 12; ++month) {
            int y, m, first, second;
            CalendarDate(days[2 * month - 2], &y, &m, &first);
            CalendarDate(days[2 * month - 1], &y, &m, &second);
            tables.termDays[k * 12 + month - 1] = static_cast<uint8_t>((15 - first) << 4 | (second - 15));
        }
    }
    return tables;
}
