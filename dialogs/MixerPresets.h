// The channel mixer's settings without its window: the mix table (red,
// green and blue output rows and the monochrome row, each red, green, blue
// and constant in per cent), its eight presets and what switching the
// monochrome box does to the rows.
#pragma once

enum MixRow { kMixRed = 0, kMixGreen = 1, kMixBlue = 2, kMixMono = 3 };
constexpr int kMixPresets = 8;
constexpr int kMixCustomPreset = 7;
constexpr int kMixWeightLimit = 200;

struct MixTable {
    int row[4][4] = {};

    // The three identity rows, the monochrome row 0.
    static MixTable Identity();
};

// The weights of the monochrome presets 1 to 6; false for 0 and 7.
bool MonochromePreset(int preset, int (&weights)[4]);

// The box ticked: every row becomes 40, 40, 20, 0.
void SwitchToMonochrome(MixTable& table);
// The box cleared: the colour rows take the monochrome row.
void SwitchToColour(MixTable& table);
