// The stroke and shadow tool's numbers: the typed width and distance, read
// once and the same way for the preview and the commit; how far the stroke
// and the shadow enlarge the picture and the preview rectangle with it; and
// the commit's scale from the shown picture to the full-resolution one.
#pragma once

#include "framework/Afx.h"

// The largest width or distance taken, in pixels.
const double kMaxStrokeSetting = 1000.0;

// A typed width (pixels, fractions allowed) or distance (whole pixels): the
// whole text a number from 0 to kMaxStrokeSetting, else 0 (nothing drawn).
double ReadStrokeWidth(const CString& text);
int ReadShadowDistance(const CString& text);

// An opacity in per cent as the drawing takes it, 0 to 255.
int OpacityToAlpha(int percent);

// How far right and down the preview rectangle reaches beyond the layer.
struct StrokeGrowth {
    long long dx = 0;
    long long dy = 0;
};

// halfWidth is half the typed width; angle in degrees counter-clockwise
// from east.
StrokeGrowth PreviewGrowth(bool stroke, bool shadow, double halfWidth, int distance, double angle);

// The layer's rectangle on the canvas stretched right and down by the
// growth at the view's zoom.
RECT GrownPreviewRect(const RECT& bounds, float zoom, const StrokeGrowth& growth);

// Whether a width x height picture enlarged on every side by the growth
// stays within the memory a picture may take; when not, nothing is drawn.
bool GrowthFits(DWORD width, DWORD height, const StrokeGrowth& growth);

// The ratio of the source picture to the shown copy, the larger of the two
// sides' ratios; 0 when either picture has no size (nothing is committed).
double CommitScale(DWORD sourceWidth, DWORD sourceHeight, DWORD shownWidth, DWORD shownHeight);
