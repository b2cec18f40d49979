/*
 * Holds the list of print and screen sizes and works out how a photo is brought to the one chosen.
 * Rows with a ratio lead to a centred crop at the photo's own resolution, while rows with a frame
 * size lead to a resample of the whole photo. TrimForRow only describes the change in a PhotoTrim;
 * it touches no pixels.
 */
#include "PhotoSizeTable.h"

#include <algorithm>

namespace {

// The ID sizes as they are commonly printed (小1寸 2.2 x 3.2 cm, 1寸 2.5 x
// 3.5, 大1寸 and the passport 3.3 x 4.8, 2寸 3.5 x 4.9, the driving licence
// 2.2 x 3.2), portrait; inches to two places and pixels at 300 dpi rounded
// from the centimetres; the ratio is the long side over the short one.
const PhotoSizeRow kRows[kPhotoSizeRows] = {
    {L"DlgPhotoSizeList21", L"0.87×1.26", L"260×378", L"2.2×3.2", 3.2 / 2.2, 0, 0},
    {L"DlgPhotoSizeList19", L"1.30×1.89", L"390×567", L"3.3×4.8", 4.8 / 3.3, 0, 0},
    {L"DlgPhotoSizeList17", L"5×3.5", L"1500×1050", L"12.70×8.89", 12.70 / 8.89, 0, 0},
    {L"DlgPhotoSizeList16", L"6×4", L"1800×1200", L"15.24×10.16", 1.5, 0, 0},
    {L"DlgPhotoSizeList15", L"7×5", L"2100×1500", L"17.78×12.70", 17.78 / 12.70, 0, 0},
    {L"DlgPhotoSizeList14", L"8×6", L"2400×1800", L"20.32×15.24", 20.32 / 15.24, 0, 0},
    {L"DlgPhotoSizeList13", L"10×8", L"3000×2400", L"25.40×20.32", 1.25, 0, 0},
    {L"DlgPhotoSizeList12", L"10×12", L"3000×3600", L"25.40×30.48", 30.48 / 25.40, 0, 0},
    {L"DlgPhotoSizeList11", L"12×14", L"3600×4200", L"30.48×35.56", 35.56 / 30.48, 0, 0},
    {L"DlgPhotoSizeList10", L"12×16", L"3600×4800", L"30.48×40.64", 40.64 / 30.48, 0, 0},
    {L"DlgPhotoSizeList9", L"14×18", L"4200×5400", L"35.56×45.72", 45.72 / 35.56, 0, 0},
    {L"DlgPhotoSizeList8", L"16×20", L"4800×6000", L"40.64×50.80", 1.25, 0, 0},
    {L"DlgPhotoSizeList7", L"20×24", L"6000×7200", L"50.80×60.96", 60.96 / 50.80, 0, 0},
    {L"DlgPhotoSizeList6", L"24×30", L"7200×9000", L"60.96×76.20", 1.25, 0, 0},
    {L"DlgPhotoSizeList5", L"24×36", L"7200×10800", L"60.96×91.44", 1.5, 0, 0},
    {L"DlgPhotoSizeList20", L"0.98×1.38", L"295×413", L"2.5×3.5", 3.5 / 2.5, 0, 0},
    {L"DlgPhotoSizeList18", L"1.38×1.93", L"413×579", L"3.5×4.9", 4.9 / 3.5, 0, 0},
    {L"DlgPhotoSizeList29", L"1.30×1.89", L"390×567", L"3.3×4.8", 4.8 / 3.3, 0, 0},
    {L"DlgPhotoSizeList30", L"0.87×1.26", L"260×378", L"2.2×3.2", 3.2 / 2.2, 0, 0},
    {L"DlgPhotoSizeList31", L"", L"", L"", 1.0, 0, 0},
    {L"DlgPhotoSizeList26", L"", L"", L"", 4.0 / 3.0, 0, 0},
    {L"DlgPhotoSizeList27", L"", L"", L"", 1.5, 0, 0},
    {L"DlgPhotoSizeList28", L"", L"", L"", 16.0 / 9.0, 0, 0},
    {L"DlgPhotoSizeList22", L"", L"352×288", L"", 0, 352, 288},
    {L"DlgPhotoSizeList23", L"", L"352×240", L"", 0, 352, 240},
    {L"DlgPhotoSizeList24", L"", L"720×576", L"", 0, 720, 576},
    {L"DlgPhotoSizeList25", L"", L"720×480", L"", 0, 720, 480},
};

}  // namespace

// A row outside the table is held to the first or last one, so the reference is always valid.
const PhotoSizeRow& PhotoSizeRowAt(int row) { return kRows[std::clamp(row, 0, kPhotoSizeRows - 1)]; }

PhotoTrim TrimForRow(int row, int width, int height)
{
    // Starts as no change at all, which is what empty photos and those already within a video
    // frame get back.
    PhotoTrim trim{false, RECT{0, 0, width, height}, width, height};
    if (width <= 0 || height <= 0) return trim;
    const PhotoSizeRow& r = PhotoSizeRowAt(row);
    const double w = width, h = height;
    if (r.ratio <= 0) {
        // A video frame: shrunk keeping proportions until it fits.
        if (width <= r.frameWidth && height <= r.frameHeight) return trim;
        // The side that overshoots more gets the frame's size. For 1440 x 1152 in 352 x 288, gx is
        // 4.09 and gy is 4, so the width becomes 352 and the height 281.
        const double gx = w / r.frameWidth, gy = h / r.frameHeight;
        trim.resample = true;
        trim.width = gx > gy ? r.frameWidth : std::max(1, int(w / gy));
        trim.height = gx > gy ? std::max(1, int(h / gx)) : r.frameHeight;
        return trim;
    }
    const double q = r.ratio;
    int newWidth = width, newHeight = height;
    // The ratio is long over short, so it is applied along the photo's own orientation. A 4000 x
    // 3000 photo at 1.5 is too short for its width and keeps 2666 rows, from 167 to 2833.
    if (width > height) {
        if (w / h > q) newWidth = int(h * q);
        else newHeight = int(w / q);
    } else {
        // A square photo comes here and is made portrait: 1000 x 1000 at 1.25 becomes 800 x 1000.
        if (h / w > q) newHeight = int(w * q);
        else newWidth = int(h / q);
    }
    // A 1-pixel side would otherwise trim to nothing.
    newWidth = std::clamp(newWidth, 1, width);
    newHeight = std::clamp(newHeight, 1, height);
    // Right and bottom are measured from left and top, so the crop has exactly the new size and an
    // odd surplus pixel is lost at the right or bottom.
    const int left = (width - newWidth) / 2, top = (height - newHeight) / 2;
    trim.crop = RECT{left, top, left + newWidth, top + newHeight};
    trim.width = newWidth;
    trim.height = newHeight;
    return trim;
}
