// The print-size table without its window: common photo-print sizes, a few
// proportions and four video frames, and how a picture is trimmed to a row
// (cropped centred to the row's proportion, or shrunk to fit the frame).
#pragma once

#include "imagelib/WinTypes.h"

struct PhotoSizeRow {
    const wchar_t* nameKey;  // LANG.ini
    const wchar_t* inches;   // empty: no cell text
    const wchar_t* pixels;
    const wchar_t* centimetres;
    double ratio;            // long side over short side; 0 for a video frame
    int frameWidth, frameHeight;
};

constexpr int kPhotoSizeRows = 27;
const PhotoSizeRow& PhotoSizeRowAt(int row);

// The trim of a width x height picture for a row: a centred crop (right and
// bottom exclusive, never under a pixel a side), or a resample to a size.
struct PhotoTrim {
    bool resample;
    RECT crop;
    int width, height;
};
PhotoTrim TrimForRow(int row, int width, int height);
