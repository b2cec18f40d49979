// The darkroom grids' tiles: a small sample scene run through the tile's own
// effect routine, so that each tile shows what its effect does; the band
// below the preview is left for the grid to write the effect's name in.
#pragma once

#include "imagectrls/IconGridLayout.h"
#include "imagelib/DibImage.h"

#include <string>

constexpr int kGridPreviewHeight = IconGridLayout::kPreviewHeight;  // the rest is the name's band

// Both frames of a tile (at rest, hovered) side by side, each width x height,
// with alpha; false with the reason when the tile has no effect or its
// routine refused the sample.
bool DrawDarkRoomTile(const char* file, int width, int height, CDibImage& strip, std::string& error);
