// The print layout's arithmetic without windows. Lengths on paper are
// tenths of a millimetre; a picture pixel prints as one printer dot. The
// paper is kept in portrait terms and turned by the orientation (1
// portrait, anything else landscape). Every division is guarded: a zero
// size, scale or resolution gives an empty answer instead of a fault.
#pragma once

#include "imagelib/WinTypes.h"

#include <cstddef>

constexpr int kDefaultPrintDpi = 300;
// The output-size list: 0 actual size, 1..7 fixed sizes, 8 custom.
constexpr int kOutputSizeCount = 9;
constexpr int kCustomOutputSize = 8;
// The paper a printer without readable settings gets: A4 portrait.
constexpr short kPaperA4 = 9;
constexpr int kA4Width = 2100, kA4Height = 2970;
// A printer's paper names are fixed fields of this many characters.
constexpr int kPaperNameChars = 64;

struct PrintPlacement {
    int left = 0, top = 0, width = 0, height = 0;
};

// The printer's dots per inch to lay out with: its print quality when it is
// a positive number, else the device's resolution, else 300.
int UsablePrintDpi(int quality, int deviceDpi);

// pixels x 254 / dpi in whole tenths; 0 for a dpi below 1.
SIZE ActualPrintSize(int pixelWidth, int pixelHeight, int dpi);

// The size of output-list item `index` for a pixelWidth x pixelHeight
// picture: 0 the actual size, 1..7 the fixed sizes turned upright for an
// upright picture; {0, 0} for the custom item and unknown indexes.
SIZE OutputPrintSize(int index, int pixelWidth, int pixelHeight, int dpi);

// The paper's width across and height down in the orientation.
SIZE PaperExtents(int paperWidth, int paperHeight, int orientation);

// The placement's offset that centres width x height on the paper.
POINT CentredOffset(SIZE extents, int width, int height);

// The actual size scaled (it may be enlarged) to the largest that fits the
// paper, centred; the placement unchanged when nothing can be fitted.
PrintPlacement FitToPaper(const PrintPlacement& now, int pixelWidth, int pixelHeight, int dpi, SIZE extents);

// The number boxes' limits: an offset from minus the size to the paper's
// extent; a size from 1 tenth to the extent.
int HoldOffset(int value, int size, int extent);
int HoldSize(int value, int extent);

// Where the page preview draws the paper in a client area.
struct PaperOnScreen {
    double scale = 0;            // 0: nothing to draw
    double perTenthX = 0, perTenthY = 0;  // screen pixels per tenth of a millimetre
    RECT paper{};                // in client pixels
};
PaperOnScreen LayOutPaper(int paperWidth, int paperHeight, int orientation, int dpiX, int dpiY, int clientWidth,
                          int clientHeight);

// The picture's rectangle on the paper bitmap (paper's top-left at 0, 0).
RECT PictureOnPaper(const PaperOnScreen& screen, const PrintPlacement& placement);

// The offset of a moved picture rectangle given in client pixels.
POINT MovedOffset(const PaperOnScreen& screen, const RECT& moved);

// A resize by a handle from `before` to `after` (client pixels, either may
// be inverted): the picture keeps its proportions, following the side that
// changed more (the height on a tie); the placement in tenths, its offset
// held to the number boxes' limits. The placement unchanged when there is
// nothing to scale by.
PrintPlacement ResizedPlacement(const PaperOnScreen& screen, const RECT& before, const RECT& after, SIZE extents,
                                const PrintPlacement& now);

// How many papers a printer lists when its names, codes and sizes counts
// differ: the smallest, none for a negative count.
int PaperListCount(int names, int codes, int sizes);
// Paper name `index` of a block of fixed 64-character fields, read up to
// its terminator or the field's end; empty past the block.
void PaperName(const wchar_t* block, size_t blockChars, int index, wchar_t (&name)[kPaperNameChars + 1]);
