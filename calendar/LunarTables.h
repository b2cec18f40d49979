// The lunar tables for 1901 to 2050, computed by calendar/tools/lunartablegen.
#pragma once

#include <cstdint>

constexpr int kLunarTableFirstYear = 1901;
constexpr int kLunarTableLastYear = 2050;
constexpr int kLunarTableYears = kLunarTableLastYear - kLunarTableFirstYear + 1;

extern const uint16_t LunarMonthBits[kLunarTableYears];
// Two years share a byte, the earlier in the high half, so the number of years must stay even.
extern const uint8_t LeapMonthNibbles[kLunarTableYears / 2];
// Twelve bytes a year, January first.
extern const uint8_t SolarTermDays[kLunarTableYears * 12];
