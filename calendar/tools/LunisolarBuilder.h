// Builds the three lunar tables of the calendar for 1901 to 2050 from the
// computed new moons and solar terms: a month starts on the local day of
// its new moon; the month that holds the winter solstice is the 11th; when
// 13 months lie between two such months, the first of them without a
// principal term is the leap month and takes the number of the month before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kLunarFirstYear = 1901;
constexpr int kLunarYears = 150;

struct LunarTableSet {
    uint16_t monthBits[kLunarYears] = {};
    uint8_t leapNibbles[kLunarYears / 2] = {};
    uint8_t termDays[kLunarYears * 12] = {};
};

// A new moon or solar term whose instant lies close to local midnight, so
// that a small error of the theory or of ΔT could move it to the next day.
struct CloseCall {
    std::string what;        // "new moon" or the term's number
    int year, month, day;    // the local day it was given
    double minutes;          // signed minutes from that day's midnight start (or end, when negative)
};

// The local times of the calendar. The published calendars of the Republic's
// years, 1912 to 1928, were reckoned in the mean time of Beijing's meridian
// (116°25′, UT + 7 h 45 min 40 s); from 1929 on, China Standard Time (UT + 8 h,
// the 120° meridian). Before 1912 China Standard Time gives the published
// months too (Beijing mean time would move the month of 1906-04-24, which the
// calendar of that year began on the 24th). The solar terms are given in
// China Standard Time throughout, as the reference tables give them.
constexpr double kChinaZoneHours = 8.0;
constexpr double kBeijingMeanTimeHours = (116.0 + 25.0 / 60.0) / 15.0;

// How the new moons are placed on local days: as the published calendars
// placed them, or in China Standard Time throughout (the tables a uniform
// reckoning would give, which the generator reports the differences from).
enum class MoonReckoning { Published, ChinaStandardTime };

// The hours ahead of UT in which the published calendar reckoned a new moon
// of the instant `jdUT` (a Julian day of Universal Time).
double PublishedMoonZoneHours(double jdUT);

// The tables, and every event within `closeMinutes` of midnight in the
// years 1901..2050 (in the local time the event was reckoned in).
LunarTableSet BuildLunarTables(MoonReckoning reckoning = MoonReckoning::Published,
                               std::vector<CloseCall>* close = nullptr, double closeMinutes = 10.0);
