/*
 * Computes the instants of new moons and of given solar longitudes by summing periodic series. The
 * series run in Terrestrial Time, and ToUT takes off ΔT at the end, so a caller of the UT
 * functions never handles the other scale. SunLongitudeUT inverts SunApparentLongitude by repeated
 * steps, while NewMoonTT is a direct formula in the lunation number. JulianDay and CalendarDate
 * convert between day counts and Gregorian dates. Angles are in degrees except inside the
 * planetary series, which use radians.
 */
#include "Ephemeris.h"

#include <cmath>
#include <iterator>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kArcSec = kDeg / 3600.0;
// Noon on 1 January 2000, the zero point of the series' time arguments.
constexpr double kJ2000 = 2451545.0;

double Wrap360(double degrees)
{
    // fmod keeps the sign of its argument, so -30 stays -30 and needs a full turn added to become
    // 330.
    const double r = std::fmod(degrees, 360.0);
    return r < 0 ? r + 360.0 : r;
}

// One VSOP87 term: A cos(B + C τ).
struct Term {
    double a, b, c;
};

// The Earth's heliocentric longitude, latitude and radius, truncated to the
// terms of at least about 0.02″ (1e-8 rad units for A).
const Term kL0[] = {
    {175347046, 0, 0}, {3341656, 4.6692568, 6283.0758500}, {34894, 4.62610, 12566.15170},
    {3497, 2.7441, 5753.3849}, {3418, 2.8289, 3.5231}, {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194}, {2343, 6.1352, 3930.2097}, {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.6910}, {1199, 1.1096, 1577.3435}, {990, 5.233, 5884.927},
    {902, 2.045, 26.298}, {857, 3.508, 398.149}, {780, 1.179, 5223.694},
    {753, 2.533, 5507.553}, {505, 4.583, 18849.228}, {492, 4.205, 775.523},
    {357, 2.920, 0.067}, {317, 5.849, 11790.629}, {284, 1.899, 796.298},
    {271, 0.315, 10977.079}, {243, 0.345, 5486.778}, {206, 4.806, 2544.314},
    {205, 1.869, 5573.143}, {202, 2.458, 6069.777}, {156, 0.833, 213.299},
    {132, 3.411, 2942.463}, {126, 1.083, 20.775}, {115, 0.645, 0.980},
    {103, 0.636, 4694.003}, {102, 0.976, 15720.839}, {102, 4.267, 7.114},
    {99, 6.21, 2146.17}, {98, 0.68, 155.42}, {86, 5.98, 161000.69},
    {85, 1.30, 6275.96}, {85, 3.67, 71430.70}, {80, 1.81, 17260.15},
    {79, 3.04, 12036.46}, {75, 1.76, 5088.63}, {74, 3.50, 3154.69},
    {74, 4.68, 801.82}, {70, 0.83, 9437.76}, {62, 3.98, 8827.39},
    {61, 1.82, 7084.90}, {57, 2.78, 6286.60}, {56, 4.39, 14143.50},
    {56, 3.47, 6279.55}, {52, 0.19, 12139.55}, {52, 1.33, 1748.02},
    {51, 0.28, 5856.48}, {49, 0.49, 1194.45}, {41, 5.37, 8429.24},
    {41, 2.40, 19651.05}, {39, 6.17, 10447.39}, {37, 6.04, 10213.29},
    {37, 2.57, 1059.38}, {36, 1.71, 2352.87}, {36, 1.78, 6812.77},
    {33, 0.59, 17789.85}, {30, 0.44, 83996.85}, {30, 2.74, 1349.87},
    {25, 3.16, 4690.48},
};
const Term kL1[] = {
    {628331966747.0, 0, 0}, {206059, 2.678235, 6283.075850}, {4303, 2.6351, 12566.1517},
    {425, 1.590, 3.523}, {119, 5.796, 26.298}, {109, 2.966, 1577.344},
    {93, 2.59, 18849.23}, {72, 1.14, 529.69}, {68, 1.87, 398.15},
    {67, 4.41, 5507.55}, {59, 2.89, 5223.69}, {56, 2.17, 155.42},
    {45, 0.40, 796.30}, {36, 0.47, 775.52}, {29, 2.65, 7.11},
    {21, 5.34, 0.98}, {19, 1.85, 5486.78}, {19, 4.97, 213.30},
    {17, 2.99, 6275.96}, {16, 0.03, 2544.31}, {16, 1.43, 2146.17},
    {15, 1.21, 10977.08}, {12, 2.83, 1748.02}, {12, 3.26, 5088.63},
    {12, 5.27, 1194.45}, {12, 2.08, 4694.00}, {11, 0.77, 553.57},
    {10, 1.30, 6286.60}, {10, 4.24, 1349.87}, {9, 2.70, 242.73},
    {9, 5.64, 951.72}, {8, 5.30, 2352.87}, {6, 2.65, 9437.76},
    {6, 4.67, 4690.48},
};
const Term kL2[] = {
    {52919, 0, 0}, {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152},
    {27, 0.05, 3.52}, {16, 5.19, 26.30}, {16, 3.68, 155.42},
    {10, 0.76, 18849.23}, {9, 2.06, 77713.77}, {7, 0.83, 775.52},
    {5, 4.66, 1577.34}, {4, 1.03, 7.11}, {4, 3.44, 5573.14},
    {3, 5.14, 796.30}, {3, 6.05, 5507.55}, {3, 1.19, 242.73},
    {3, 6.12, 529.69}, {3, 0.31, 398.15}, {3, 2.28, 553.57},
    {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
const Term kL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.20, 155.42},
    {1, 4.72, 3.52}, {1, 5.30, 18849.23}, {1, 5.97, 242.73},
};
const Term kL4[] = {{114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15}};
const Term kL5[] = {{1, 3.14, 0}};

// Latitude terms: the largest is 2.8e-6 radians, about 0.6″, and the result is used only in the
// small frame correction.
const Term kB0[] = {
    {280, 3.199, 84334.662}, {102, 5.422, 5507.553}, {80, 3.88, 5223.69},
    {44, 3.70, 2352.87}, {32, 4.00, 1577.34},
};
const Term kB1[] = {{9, 3.90, 5507.55}, {6, 1.73, 5223.69}};

// Radius terms in astronomical units: the constant term scales to 1.00013989, and the sum is used
// only to scale the aberration.
const Term kR0[] = {
    {100013989, 0, 0}, {1670700, 3.0984635, 6283.0758500}, {13956, 3.05525, 12566.15170},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849}, {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.770}, {542, 4.564, 3930.210}, {472, 3.661, 5884.927},
    {346, 0.964, 5507.553}, {329, 5.900, 5223.694}, {307, 0.299, 5573.143},
    {243, 4.273, 11790.629}, {212, 5.847, 1577.344}, {186, 5.022, 10977.079},
    {175, 3.012, 18849.228}, {110, 5.055, 5486.778}, {98, 0.89, 6069.78},
    {86, 5.69, 15720.84}, {86, 1.27, 161000.69}, {65, 0.27, 17260.15},
    {63, 0.92, 529.69}, {57, 2.01, 83996.85}, {56, 5.24, 71430.70},
    {49, 3.25, 2544.31}, {47, 2.58, 775.52}, {45, 5.54, 9437.76},
    {43, 6.01, 6275.96}, {39, 5.36, 4694.00}, {38, 2.39, 8827.39},
    {37, 0.83, 19651.05}, {37, 4.90, 12139.55}, {36, 1.67, 12036.46},
    {35, 1.84, 2942.46}, {33, 0.24, 7084.90}, {32, 0.18, 5088.63},
    {32, 1.78, 398.15}, {28, 1.21, 6286.60}, {28, 1.90, 6279.55},
    {26, 4.59, 10447.39},
};
const Term kR1[] = {
    {103019, 1.107490, 6283.075850}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},
    {32, 1.02, 18849.23}, {31, 2.84, 5507.55}, {25, 1.32, 5223.69},
    {18, 1.42, 1577.34}, {10, 5.91, 10977.08}, {9, 1.42, 6275.96},
    {9, 0.27, 5486.78},
};
const Term kR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77}, {6, 1.87, 5573.14}, {3, 5.47, 18849.23},
};
const Term kR3[] = {{145, 4.273, 6283.076}, {7, 3.92, 12566.15}};
const Term kR4[] = {{4, 2.56, 6283.08}};

// The array's length comes from its type, so a term can be added to a table without changing a
// count elsewhere.
template <size_t N>
double SumOf(const Term (&terms)[N], double tau)
{
    double sum = 0;
    for (const Term& t : terms)
        sum += t.a * std::cos(t.b + t.c * tau);
    return sum;
}

// Σ series_n τ^n, scaled from units of 1e-8.
double Series(const double* sums, int count, double tau)
{
    double value = 0;
    // Horner's scheme from the highest power down: with three sums it forms (s2 τ + s1) τ + s0.
    // The count must equal the length of the array passed in.
    for (int n = count - 1; n >= 0; --n)
        value = value * tau + sums[n];
    return value * 1e-8;
}

// Nutation in longitude in arc seconds (the largest terms of the 1980
// theory: good to about 0.5″, a dozen seconds of the sun's motion).
double NutationLongitude(double t)
{
    // t is in Julian centuries from J2000, ten times the τ of the planetary series; the three
    // angles are turned into radians here.
    const double omega = (125.04452 - 1934.136261 * t) * kDeg;
    const double sunMean = (280.4665 + 36000.7698 * t) * kDeg;
    const double moonMean = (218.3165 + 481267.8813 * t) * kDeg;
    return -17.20 * std::sin(omega) - 1.32 * std::sin(2 * sunMean) - 0.23 * std::sin(2 * moonMean) +
           0.21 * std::sin(2 * omega);
}

double Sin(double degrees) { return std::sin(degrees * kDeg); }

} // namespace

// Each branch is a polynomial in years from its own centre, so t must be taken from that branch's
// year. The tests run upwards, and the first match wins: 2000 falls in the branch below 2005 and
// gives 63.86 s. A year before 1900 uses the first polynomial.
double DeltaTSeconds(double y)
{
    if (y < 1920) {
        const double t = y - 1900;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941) {
        const double t = y - 1920;
        return 21.20 + 0.84493 * t - 0.076100 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961) {
        const double t = y - 1950;
        return 29.07 + 0.407 * t - t * t / 233 + t * t * t / 2547;
    }
    if (y < 1986) {
        const double t = y - 1975;
        return 45.45 + 1.067 * t - t * t / 260 - t * t * t / 718;
    }
    if (y < 2005) {
        const double t = y - 2000;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t + 0.000651814 * t * t * t * t +
               0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050) {
        const double t = y - 2000;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    // At 2050 u is 2.3, giving -20 + 169.28 - 56.28 = 93.0 s, where the previous branch also
    // arrives, so there is no visible jump.
    const double u = (y - 1820) / 100;
    return -20 + 32 * u * u - 0.5628 * (2150 - y);
}

namespace {

// An average year length is enough here, because ΔT changes by only a small amount over the few
// days this can be off.
double DecimalYear(double jd) { return 2000.0 + (jd - kJ2000) / 365.25; }

// ΔT is looked up at the Terrestrial Time date instead of the Universal Time one; the two are at
// most minutes apart in the table years, which hardly changes it.
double ToUT(double jde) { return jde - DeltaTSeconds(DecimalYear(jde)) / 86400.0; }

} // namespace

// Starts from the evenly spaced mean new moon, then adds the periodic terms of the sun and moon
// and last the small planetary ones. All corrections are in days, and k must be a whole number: a
// fraction would mean another phase, for which these coefficients do not hold.
double NewMoonTT(int kIndex)
{
    const double k = kIndex;
    // Julian centuries from the epoch, at 1236.85 lunations a century.
    const double t = k / 1236.85;
    const double t2 = t * t, t3 = t2 * t, t4 = t3 * t;
    double jde = 2451550.09766 + 29.530588861 * k + 0.00015437 * t2 - 0.000000150 * t3 + 0.00000000073 * t4;
    // The slowly shrinking eccentricity of the Earth's orbit. It scales the larger terms that
    // contain m and is squared for sin 2m; the terms of 0.00007 day or less go without it.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    // The mean anomalies of sun and moon, the moon's argument of latitude and the longitude of its
    // node, in degrees. They grow by whole turns with k and are left unwrapped, since only their
    // sines are used.
    const double m = 2.5534 + 29.10535670 * k - 0.0000014 * t2 - 0.00000011 * t3;
    const double mp = 201.5643 + 385.81693528 * k + 0.0107582 * t2 + 0.00001238 * t3 - 0.000000058 * t4;
    const double f = 160.7108 + 390.67050284 * k - 0.0016118 * t2 - 0.00000227 * t3 + 0.000000011 * t4;
    const double om = 124.7746 - 1.56375588 * k + 0.0020672 * t2 + 0.00000215 * t3;

    // The first term alone moves the instant by up to 0.4072 day, nearly ten hours, so the mean
    // new moon cannot settle the calendar day.
    jde += -0.40720 * Sin(mp) + 0.17241 * e * Sin(m) + 0.01608 * Sin(2 * mp) + 0.01039 * Sin(2 * f) +
           0.00739 * e * Sin(mp - m) - 0.00514 * e * Sin(mp + m) + 0.00208 * e * e * Sin(2 * m) -
           0.00111 * Sin(mp - 2 * f) - 0.00057 * Sin(mp + 2 * f) + 0.00056 * e * Sin(2 * mp + m) -
           0.00042 * Sin(3 * mp) + 0.00042 * e * Sin(m + 2 * f) + 0.00038 * e * Sin(m - 2 * f) -
           0.00024 * e * Sin(2 * mp - m) - 0.00017 * Sin(om) - 0.00007 * Sin(mp + 2 * m) +
           0.00004 * Sin(2 * mp - 2 * f) + 0.00004 * Sin(3 * m) + 0.00003 * Sin(mp + m - 2 * f) +
           0.00003 * Sin(2 * mp + 2 * f) - 0.00003 * Sin(mp + m + 2 * f) + 0.00003 * Sin(mp - m + 2 * f) -
           0.00002 * Sin(mp - m - 2 * f) - 0.00002 * Sin(3 * mp + m) + 0.00002 * Sin(4 * mp);

    // The planetary arguments shared by every phase.
    struct Planetary {
        // The amplitude in days, then the angle in degrees at k = 0 and its growth per lunation.
        double coefficient, a0, a1;
    };
    static const Planetary kPlanetary[] = {
        {0.000325, 299.77, 0.107408}, {0.000165, 251.88, 0.016321}, {0.000164, 251.83, 26.651886},
        {0.000126, 349.42, 36.412478}, {0.000110, 84.66, 18.206239}, {0.000062, 141.74, 53.303771},
        {0.000060, 207.14, 2.453732}, {0.000056, 154.84, 7.306860}, {0.000047, 34.52, 27.261239},
        {0.000042, 207.19, 0.121824}, {0.000040, 291.34, 1.844379}, {0.000037, 161.72, 24.198154},
        {0.000035, 239.56, 25.513099}, {0.000023, 331.55, 3.592518},
    };
    for (size_t i = 0; i < std::size(kPlanetary); ++i) {
        double a = kPlanetary[i].a0 + kPlanetary[i].a1 * k;
        // Only the first argument has a quadratic part, so that row has to stay at index 0.
        if (i == 0)
            a -= 0.009173 * t2;
        jde += kPlanetary[i].coefficient * Sin(a);
    }
    return jde;
}

double NewMoonUT(int k) { return ToUT(NewMoonTT(k)); }

double SunApparentLongitude(double jde)
{
    // The planetary series count time in Julian millennia; t below is the same time in centuries.
    const double tau = (jde - kJ2000) / 365250.0;
    // The place in each array is the power of τ it belongs to, so the order matters, and the
    // counts given to Series below must match.
    const double l[] = {SumOf(kL0, tau), SumOf(kL1, tau), SumOf(kL2, tau),
                        SumOf(kL3, tau), SumOf(kL4, tau), SumOf(kL5, tau)};
    const double b[] = {SumOf(kB0, tau), SumOf(kB1, tau)};
    const double r[] = {SumOf(kR0, tau), SumOf(kR1, tau), SumOf(kR2, tau), SumOf(kR3, tau), SumOf(kR4, tau)};
    const double earthL = Series(l, 6, tau);
    const double earthB = Series(b, 2, tau);
    const double radius = Series(r, 5, tau);

    const double t = tau * 10;
    // Seen from the Earth, the sun lies opposite to the Earth's heliocentric direction, hence the
    // half turn.
    double theta = earthL / kDeg + 180.0;
    // To the FK5 frame (the latitude's share is far below a second).
    const double lambdaPrime = (theta - 1.397 * t - 0.00031 * t * t) * kDeg;
    // The sun's latitude is the Earth's with its sign reversed. The bracket is in arc seconds, as
    // are the two corrections below, so each is divided by 3600.
    theta += (-0.09033 + 0.03916 * (std::cos(lambdaPrime) + std::sin(lambdaPrime)) * std::tan(-earthB)) / 3600.0;
    theta += NutationLongitude(t) / 3600.0;
    // Aberration: the sun appears about 20.5″ behind its geometric place, slightly more when the
    // Earth is nearer to it.
    theta += -20.4898 / radius / 3600.0;
    return Wrap360(theta);
}

// Corrects the guess by the remaining angle divided by the sun's mean speed. The true speed
// differs by only a few percent, so each pass leaves a small part of the error and a handful of
// passes is enough.
double SunLongitudeUT(double degrees, double near)
{
    double jde = near + DeltaTSeconds(DecimalYear(near)) / 86400.0;
    for (int i = 0; i < 20; ++i) {
        double diff = degrees - SunApparentLongitude(jde);
        // Brings the difference into -180..180. For a target of 0 and a longitude of 359 it turns
        // -359 into 1, a step of one day forward instead of almost a year back.
        diff -= 360.0 * std::floor((diff + 180.0) / 360.0);
        // The sun moves about 360 / 365.2422 degrees a day.
        const double step = diff * 365.2422 / 360.0;
        jde += step;
        // 1e-8 day is under a millisecond. If 20 passes do not reach it, the last estimate is
        // returned.
        if (std::fabs(step) < 1e-8)
            break;
    }
    return ToUT(jde);
}

double JulianDay(int year, int month, int day)
{
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (month <= 2) {
        year -= 1;
        month += 12;
    }
    const int a = year / 100;
    // The Gregorian century correction, applied to all dates. For 1 January 2000 the year is 1999,
    // a = 19 and b = -13, and the sum is 2452653 + 428 + 1 - 13 - 1524.5 = 2451544.5.
    const int b = 2 - a + a / 4;
    return std::floor(365.25 * (year + 4716)) + std::floor(30.6001 * (month + 1)) + day + b - 1524.5;
}

// Undoes JulianDay for a whole day number, which is JulianDay's result plus 0.5: 2451545 gives 1
// January 2000.
void CalendarDate(long jdn, int* year, int* month, int* day)
{
    // jdn is the Julian day number (noon-based), so jdn - 0.5 starts the day.
    const long z = jdn;
    // Counts the Gregorian centuries passed; the next line puts back the leap days they dropped,
    // so that years of 365.25 days can be used from there on.
    const long alpha = static_cast<long>((z - 1867216.25) / 36524.25);
    const long a = z + 1 + alpha - alpha / 4;
    const long b = a + 1524;
    const long c = static_cast<long>((b - 122.1) / 365.25);
    const long d = static_cast<long>(365.25 * c);
    // The month number plus one in a year starting in March: 4..13 are March to December, 14 and
    // 15 January and February. The month must be stored before the year, which reads it to choose
    // its offset. For 2451545, e is 14 and c is 6715, giving month 1 and year 2000.
    const long e = static_cast<long>((b - d) / 30.6001);
    *day = static_cast<int>(b - d - static_cast<long>(30.6001 * e));
    *month = static_cast<int>(e < 14 ? e - 1 : e - 13);
    *year = static_cast<int>(*month > 2 ? c - 4716 : c - 4715);
}
