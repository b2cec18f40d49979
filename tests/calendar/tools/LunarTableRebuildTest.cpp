// The committed lunar tables are what the generator computes today, entry
// by entry; and its parts meet known instants.
#include "Ephemeris.h"
#include "LunisolarBuilder.h"
#include "calendar/LunarTables.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LunarTableRebuild, CommittedTablesMatchTheComputedOnes)
{
    const LunarTableSet computed = BuildLunarTables();
    for (int k = 0; k < kLunarYears; ++k)
        EXPECT_EQ(computed.monthBits[k], LunarMonthBits[k]) << "month bits of " << kLunarFirstYear + k;
    for (int i = 0; i < kLunarYears / 2; ++i)
        EXPECT_EQ(computed.leapNibbles[i], LeapMonthNibbles[i]) << "leap months of " << kLunarFirstYear + 2 * i;
    for (int i = 0; i < kLunarYears * 12; ++i)
        EXPECT_EQ(computed.termDays[i], SolarTermDays[i])
            << "terms of " << kLunarFirstYear + i / 12 << "-" << i % 12 + 1;
}

TEST(LunarTableRebuild, EphemerisMeetsKnownInstants)
{
    // The new moon of 6 January 2000 at 18:14 UT; the March equinox of 2000
    // at 07:35 UT; the June solstice of 1962 (Meeus's worked example) at
    // JDE 2437837.39245.
    EXPECT_NEAR(JulianDay(2000, 1, 6) + (18 + 14 / 60.0) / 24, NewMoonUT(0), 2.0 / 1440);
    EXPECT_NEAR(JulianDay(2000, 3, 20) + (7 + 35 / 60.0) / 24, SunLongitudeUT(0, JulianDay(2000, 3, 20)), 2.0 / 1440);
    EXPECT_NEAR(2437837.39245 - DeltaTSeconds(1962.5) / 86400, SunLongitudeUT(90, JulianDay(1962, 6, 21)), 1.0 / 1440);
    int y, m, d;
    CalendarDate(2451545, &y, &m, &d);
    EXPECT_EQ(2000, y);
    EXPECT_EQ(1, m);
    EXPECT_EQ(1, d);
}

} // namespace
