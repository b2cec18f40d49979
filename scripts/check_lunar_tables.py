#!/usr/bin/python3
"""Checks the committed lunar tables (calendar/LunarTables.cpp) against an
independent ephemeris, Debian's python3-ephem: every month of 1901..2050
must begin on the local day of a new moon, and every solar term must fall on
the day (China Standard Time) the table gives it. The local time of a new
moon is that of the calendars published then: Beijing mean time (the
meridian 116°25′, UT + 7:45:40) for the Republic's years 1912..1928, China
Standard Time (UT + 8) otherwise. Prints the events that lie
closest to midnight, how far the two sources put them from it, and the
mismatches; exits 1 on any mismatch. An event that the ephemeris puts
within a minute of midnight is a toss-up that neither source decides (the
truncated theories and ΔT are good to about that much): a different day
there is listed, not failed.
Usage: scripts/check_lunar_tables.py [path/to/LunarTables.cpp]"""
import datetime
import math
import os
import re
import sys

import ephem

CST = datetime.timedelta(hours=8)
BEIJING_MEAN_TIME = datetime.timedelta(hours=(116 + 25 / 60) / 15)
BEIJING_MEAN_TIME_YEARS = range(1912, 1929)
FIRST_YEAR = 1901
TOSS_UP_MINUTES = 1.0


def read_tables(path):
    text = open(path, encoding="utf-8").read()

    def array(name):
        body = re.search(name + r"\[[^\]]*\] = \{(.*?)\};", text, re.S).group(1)
        return [int(v, 16) for v in re.findall(r"0x([0-9A-F]+)", body)]

    return array("LunarMonthBits"), array("LeapMonthNibbles"), array("SolarTermDays")


def month_starts(bits, leaps):
    """The Gregorian first day of every lunar month, 1901 to 2050, and the
    day after the last one."""
    day = datetime.date(1901, 2, 19)
    starts = []
    for k, word in enumerate(bits):
        leap = leaps[k // 2] >> 4 if k % 2 == 0 else leaps[k // 2] & 15
        for bit in range(15, 15 - (13 if leap else 12), -1):
            starts.append(day)
            day += datetime.timedelta(days=30 if word >> bit & 1 else 29)
    starts.append(day)
    return starts


def cst(date):
    return ephem.Date(date).datetime() + CST


def moon_local(date):
    """The new moon's instant in the local time of the calendar of its day,
    and that time's name."""
    beijing = ephem.Date(date).datetime() + BEIJING_MEAN_TIME
    if beijing.year in BEIJING_MEAN_TIME_YEARS:
        return beijing, "Beijing mean time"
    return cst(date), "CST"


def sun_longitude(when):
    # The apparent geocentric place referred to the equinox of the date.
    sun = ephem.Sun()
    sun.compute(when, epoch=when)
    return math.degrees(ephem.Ecliptic(ephem.Equatorial(sun.g_ra, sun.g_dec, epoch=when), epoch=when).lon)


def term_instant(year, number):
    target = (285 + 15 * (number - 1)) % 360
    when = ephem.Date(datetime.datetime(year, 1, 6)) + (number - 1) * 15.2184
    for _ in range(8):
        diff = (target - sun_longitude(when) + 180) % 360 - 180
        when = ephem.Date(when + diff * 365.2422 / 360)
    return when


def minutes_from_midnight(moment):
    m = moment.hour * 60 + moment.minute + moment.second / 60
    return m if m < 720 else m - 1440


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "calendar", "LunarTables.cpp")
    bits, leaps, terms = read_tables(path)
    failures = []
    tossups = []
    close = []

    def differ(local, text):
        (tossups if abs(minutes_from_midnight(local)) < TOSS_UP_MINUTES else failures).append(text)

    starts = month_starts(bits, leaps)
    moment = ephem.Date(datetime.datetime(1901, 2, 10))
    for start in starts:
        moon = ephem.next_new_moon(moment)
        local, zone = moon_local(moon)
        if local.date() != start:
            differ(local, f"month beginning {start}: the new moon is at {local:%Y-%m-%d %H:%M} {zone}")
        close.append((abs(minutes_from_midnight(local)), f"new moon {local:%Y-%m-%d %H:%M:%S} {zone}"))
        moment = moon + 1

    for k in range(len(terms) // 12):
        year = FIRST_YEAR + k
        for month in range(1, 13):
            b = terms[k * 12 + month - 1]
            for number, day in ((2 * month - 1, 15 - (b >> 4)), (2 * month, 15 + (b & 15))):
                local = cst(term_instant(year, number))
                if (local.year, local.month, local.day) != (year, month, day):
                    differ(local, f"term {number} of {year} on {year}-{month}-{day}: "
                                    f"it falls at {local:%Y-%m-%d %H:%M} CST")
                close.append((abs(minutes_from_midnight(local)), f"term {number:2} {local:%Y-%m-%d %H:%M:%S}"))

    close.sort()
    print("closest to local midnight by the independent ephemeris:")
    for minutes, what in close[:8]:
        print(f"  {what}  ({minutes:.1f} min)")
    for tossup in tossups:
        print("toss-up", tossup)
    for failure in failures:
        print("MISMATCH", failure)
    checked = len(starts) + len(terms) * 2
    print(f"lunar tables: {checked - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
