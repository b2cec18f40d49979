// The ID-photo sheet's eleven layout styles without windows: the print size
// of each style at a resolution, the cells that each of the two photos
// fills, the grey cut lines on the sheet and their fractions on the preview,
// how a photo is turned and cropped to its cells, the crop ratio handed to
// the hand crop, and the centred, never enlarged placement of the preview.
#pragma once

#include "imagelib/WinTypes.h"

#include <vector>

constexpr int kLayoutStyles = 11;
constexpr int kMinSheetDpi = 10;
constexpr int kMaxSheetDpi = 1000;

// A 300-dpi size at another resolution: size x dpi / 300, truncated.
int AtResolution(int size300, int dpi);
// The composing resolution: dpi held to 10..1000.
int ClampSheetDpi(int dpi);
// The style's sheet in pixels at the resolution (held to 10..1000); an
// unknown style has the size of style 0.
SIZE SheetPrintSize(int style, int dpi);

struct SheetLine {
    int x0, y0, x1, y1;
};

// One group of cells and how its photo is prepared: long:short ratio n:d
// with the cells' orientation, and the cells in the order they are drawn.
struct CellGroup {
    int n, d;
    bool landscape;
    std::vector<RECT> cells;
};

// A sheet of width x height pixels for the style, photo sizes scaled to the
// resolution: group 0 is photo 1's, group 1 photo 2's.
struct SheetPlan {
    CellGroup groups[2];
    std::vector<SheetLine> lines;
};
SheetPlan PlanSheet(int style, int width, int height, int dpi);

// The cut lines drawn 1 pixel wide over the preview rectangle.
std::vector<SheetLine> PreviewLines(int style, const RECT& preview);

// Whether a width x height photo is turned a quarter anticlockwise to face
// the cells' orientation (a square one never is).
bool PhotoNeedsTurn(int width, int height, bool landscape);
// The centred crop of an already turned width x height photo to the
// long:short ratio n:d (fit mode 1); the whole photo when the proportions
// match. Right and bottom are exclusive; never empty for a non-empty photo.
RECT PhotoCropRect(int width, int height, int n, int d, bool landscape);

// The width:height ratio the hand crop of photo 1 or 2 gets for a style.
struct CropRatio {
    int width, height;
};
CropRatio HandCropRatio(int style, int photo);

// A width x height sheet centred in the area, shrunk to fit keeping its
// proportions, never enlarged; empty for an empty area or sheet.
RECT FitSheetRect(int left, int top, int right, int bottom, int width, int height);
