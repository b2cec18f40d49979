// lunartablegen: computes the calendar's lunar tables and writes them as a
// source file (calendar/LunarTables.cpp); run by hand when the tables are to
// be made again, its output committed. It also lists the new moons and terms
// that fall within ten minutes of local midnight, and the years whose tables
// the published calendars' Beijing mean time makes differ from China Standard
// Time throughout.
// Usage: lunartablegen OUTPUT.cpp
#include "LunisolarBuilder.h"

#include <cstdio>

namespace {

void WriteArray(FILE* out, const char* type, const char* name, const char* size, const uint8_t* bytes,
                const uint16_t* words, int count, int perLine, const char* note)
{
    std::fprintf(out, "\n// %s\nconst %s %s[%s] = {\n", note, type, name, size);
    for (int i = 0; i < count; ++i) {
        if (i % perLine == 0)
            std::fprintf(out, "    ");
        if (words)
            std::fprintf(out, "0x%04X,", words[i]);
        else
            std::fprintf(out, "0x%02X,", bytes[i]);
        std::fprintf(out, (i % perLine == perLine - 1 || i == count - 1) ? "\n" : " ");
    }
    std::fprintf(out, "};\n");
}

bool YearDiffers(const LunarTableSet& a, const LunarTableSet& b, int k)
{
    if (a.monthBits[k] != b.monthBits[k])
        return true;
    const int shift = k % 2 == 0 ? 4 : 0;
    if (((a.leapNibbles[k / 2] >> shift) & 15) != ((b.leapNibbles[k / 2] >> shift) & 15))
        return true;
    for (int m = 0; m < 12; ++m)
        if (a.termDays[k * 12 + m] != b.termDays[k * 12 + m])
            return true;
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: lunartablegen OUTPUT.cpp\n");
        return 2;
    }
    std::vector<CloseCall> close;
    const LunarTableSet tables = BuildLunarTables(MoonReckoning::Published, &close);

    FILE* out = std::fopen(argv[1], "w");
    if (!out) {
        std::fprintf(stderr, "lunartablegen: cannot write %s\n", argv[1]);
        return 1;
    }
    std::fprintf(out, "// Made by calendar/tools/lunartablegen from computed new moons (in Beijing\n"
                      "// mean time for 1912..1928, China Standard Time otherwise) and solar terms\n"
                      "// (China Standard Time); do not edit by hand.\n"
                      "#include \"LunarTables.h\"\n");
    WriteArray(out, "uint16_t", "LunarMonthBits", "kLunarTableYears", nullptr, tables.monthBits, kLunarYears, 10,
               "1901..2050: a set bit is a 30-day month, from bit 15 down, the leap month in its place.");
    WriteArray(out, "uint8_t", "LeapMonthNibbles", "kLunarTableYears / 2", tables.leapNibbles, nullptr,
               kLunarYears / 2, 15, "Two years a byte, the even year high: the month a leap month follows, or 0.");
    WriteArray(out, "uint8_t", "SolarTermDays", "kLunarTableYears * 12", tables.termDays, nullptr,
               kLunarYears * 12, 12, "One row a year, one byte a month: terms on day 15 - high nibble and 15 + low.");
    const bool written = std::fclose(out) == 0;

    std::printf("events within 10 minutes of local midnight:\n");
    for (const CloseCall& c : close)
        std::printf("  %-9s %04d-%02d-%02d %+6.1f min\n", c.what.c_str(), c.year, c.month, c.day, c.minutes);

    const LunarTableSet uniform = BuildLunarTables(MoonReckoning::ChinaStandardTime);
    std::printf("years that Beijing mean time changes from China Standard Time:");
    for (int k = 0; k < kLunarYears; ++k)
        if (YearDiffers(tables, uniform, k))
            std::printf(" %d", kLunarFirstYear + k);
    std::printf("\n");
    return written ? 0 : 1;
}
