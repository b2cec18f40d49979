// The user's two-colour gradient presets and their INI file: section "head"
// holds "colornum", sections "color1".."colorN" hold "colorstart" and
// "colorend" (red,green,blue in decimal) and "angle" (the direction code
// 1..4 of the gradient painter). Numbers are read with a bounded parser
// (LeadingNumber), the count is capped and reading stops at the first missing
// section, so a damaged file costs little and reads as the presets it still
// holds.
#pragma once

#include "ProfileStore.h"

#include <vector>

struct GradientPreset {
    COLORREF start = 0;
    COLORREF end = 0;
    int direction = 0;

    bool operator==(const GradientPreset& o) const
    {
        return start == o.start && end == o.end && direction == o.direction;
    }
};

// The most presets a file is read with and a list keeps.
constexpr int kMaxGradientPresets = 1000;


// "r,g,b" to a colour reference: each channel the decimal value of its part,
// low 8 bits kept; a missing comma leaves that channel 0 and the rest of the
// text to the next one ("10,20" is red 10, blue 20; "" is black).
COLORREF ParseColorText(const CString& text);
// The colour reference as "r,g,b".
CString FormatColorText(COLORREF color);

// The presets of a file, in section order.
std::vector<GradientPreset> ReadGradientPresets(const CProfileStore& file);
// Replaces the file's presets: the sections the old count named go, then
// the count and every preset are written.
void WriteGradientPresets(CProfileStore& file, const std::vector<GradientPreset>& presets);
