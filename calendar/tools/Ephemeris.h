// The two events the Chinese calendar is built on, computed from series
// rather than taken from published lists: the instants of the new moons
// (the periodic terms of the lunar theory ELP-2000/82 as truncated for mean
// phases) and of the sun's apparent longitude (the planetary theory VSOP87
// truncated, with nutation and aberration). Instants are Julian days of
// Universal Time; ΔT comes from the published polynomials of Espenak and
// Meeus, which cover 1900 to 2150.
#pragma once

// ΔT = Terrestrial Time − Universal Time in seconds for a decimal year.
double DeltaTSeconds(double year);

// The Julian day (Terrestrial Time) of the mean-phase new moon number k,
// counted from the one of 6 January 2000, with its periodic corrections.
double NewMoonTT(int k);
// The same instant in Universal Time.
double NewMoonUT(int k);

// The sun's apparent geocentric longitude in degrees (0..360) at a Julian
// day of Terrestrial Time.
double SunApparentLongitude(double jde);

// The Universal Time Julian day at which the sun's apparent longitude
// reaches `degrees`, searched from the Julian day `near` (Universal Time)
// that lies within a few days of it.
double SunLongitudeUT(double degrees, double near);

// Julian day (at 0h UT of the calendar day) of a Gregorian date and back.
double JulianDay(int year, int month, int day);
void CalendarDate(long jdn, int* year, int* month, int* day);
