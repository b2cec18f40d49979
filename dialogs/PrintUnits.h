// The resample dialog's arithmetic without its window: pixels and print
// sizes in millimetres, centimetres or inches at a resolution, and the
// side that keeps the starting aspect ratio. Products are taken in 64 bits
// and pixel counts are kept within what an int holds, so a huge typed value
// reaches the dialog's range check instead of wrapping.
#pragma once

enum PrintUnit { kUnitMillimetre = 0, kUnitCentimetre = 1, kUnitInch = 2 };

// The largest pixel count these conversions give.
constexpr int kPixelCountLimit = 1000000000;

// pixels / dpi x factor of the unit; 0 at a resolution below 1.
double PixelsToPrint(int pixels, int dpi, int unit);
// dpi x size x factor of the unit, truncated towards zero, within
// 0..kPixelCountLimit.
int PrintToPixels(double size, int dpi, int unit);
// value x startOther / startThis in integers, truncated; 0 when startThis
// is 0; within 0..kPixelCountLimit.
int MatchingSide(int value, int startThis, int startOther);
// startOther x value / startThis, for print sizes.
double MatchingPrintSide(double value, int startThis, int startOther);
