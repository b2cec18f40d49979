/*
 * Fills the mix table's rows with fixed weights or copies of the monochrome row.
 */
#include "MixerPresets.h"

#include <algorithm>
#include <iterator>

MixTable MixTable::Identity()
{
    MixTable t;
    for (int i = 0; i < 3; ++i) t.row[i][i] = 100;
    return t;
}

bool MonochromePreset(int preset, int (&weights)[4])
{
    // Each row adds up to 100, negative weights included.
    static const int kPresets[6][4] = {
        {50, 50, 0, 0}, {100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}, {34, 66, 0, 0}, {-70, 200, -30, 0},
    };
    // Presets count from 1; a refused number leaves the weights untouched.
    if (preset < 1 || preset > 6) return false;
    std::copy(std::begin(kPresets[preset - 1]), std::end(kPresets[preset - 1]), weights);
    return true;
}

void SwitchToMonochrome(MixTable& table)
{
    static const int kGrey[4] = {40, 40, 20, 0};
    for (auto& row : table.row) std::copy(std::begin(kGrey), std::end(kGrey), row);
}

void SwitchToColour(MixTable& table)
{
    // Earlier colour weights are not restored.
    for (int i = kMixRed; i <= kMixBlue; ++i) std::copy(table.row[kMixMono], table.row[kMixMono] + 4, table.row[i]);
}
