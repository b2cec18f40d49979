// The before/after panels' rules without their windows: when the original
// picture is too far from the current one in size for the two to be shown
// at one zoom, and how a picked colour value becomes a reference colour.
#pragma once

// Whether the pictures differ by more than a few pixels in width or height
// (then the comparison starts on the original alone).
bool ComparisonSizesDiffer(long originalWidth, long originalHeight, long currentWidth, long currentHeight);

struct ReferenceColor {
    int red = 255, green = 255, blue = 255;
};

// A picked value holds blue in its lowest byte, green and red above it.
ReferenceColor ReferenceFromPicked(int value);
