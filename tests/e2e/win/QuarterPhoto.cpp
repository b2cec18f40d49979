/*
 * Draws a test photo whose four quarters can be told by colour, and reads such a photo back from a
 * screen capture. ClassifyPixel is the base of the reading: FindPhoto uses it to find the photo's
 * rectangle, and ReadLayout takes that rectangle and names the colour in each quarter. The levels
 * drawn and the limits kHigh and kLow depend on each other, so a change to one needs a check of
 * the other.
 */
#include "QuarterPhoto.h"

#include <algorithm>
#include <vector>

namespace e2e {

namespace {

// A channel at least this high is "on", at most kLow "off"; the gradients
// keep the photo's channels far inside both, a JPEG's error too.
const int kHigh = 150;
// Channels from 111 to 149 are neither on nor off, and a pixel that has one is no quarter's
// colour.
const int kLow = 110;
// Rows and columns with fewer photo pixels are stray (antialiased text,
// compression noise at a band's edge).
const int kMinPixelsInLine = 4;

// With an odd size the middle column goes right and the middle row to the bottom: at width 5,
// column 2 is right.
Quarter QuarterAt(DWORD x, DWORD yFromTop, DWORD width, DWORD height)
{
    const bool right = x >= width / 2;
    const bool bottom = yFromTop >= height / 2;
    return bottom ? (right ? Quarter::Yellow : Quarter::Blue) : (right ? Quarter::Green : Quarter::Red);
}

}  // namespace

CDibImage MakeQuarterPhoto(DWORD width, DWORD height, int grain)
{
    CDibImage photo(width, height, 24);
    for (DWORD yFromTop = 0; yFromTop < height; ++yFromTop) {
        BYTE* row = photo.GetBits(height - 1 - yFromTop);  // rows are stored bottom-up
        for (DWORD x = 0; x < width; ++x) {
            const int across = int(40 * x / width);         // 0..39 left to right
            const int down = int(40 * yFromTop / height);   // 0..39 top to bottom
            // The on level runs from 230 down to 211 and the off level from 10 to 49, or to 88 in
            // blue with `down` added. A grain of 20 makes the extremes 191 and 108, still outside
            // the limits.
            const int on = 230 - down / 2, off = 10 + across;
            const int checker = (x + yFromTop) % 2 ? grain : -grain;
            int r = off, g = off, b = off + down;
            switch (QuarterAt(x, yFromTop, width, height)) {
            case Quarter::Red: r = on; break;
            case Quarter::Green: g = on; break;
            case Quarter::Blue: b = on; break;
            default: r = g = on; break;
            }
            // Bytes are stored blue, green, red. Only the low end needs a clamp: 10 less a grain
            // of 20 is negative, while the highest sum is 250.
            row[3 * x] = BYTE(std::max(b + checker, 0));
            row[3 * x + 1] = BYTE(std::max(g + checker, 0));
            row[3 * x + 2] = BYTE(std::max(r + checker, 0));
        }
    }
    return photo;
}

Quarter ClassifyPixel(uint32_t rgb)
{
    const int r = int(rgb >> 16 & 0xFF), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    const bool red = r >= kHigh, green = g >= kHigh, blue = b >= kHigh;
    const bool noRed = r <= kLow, noGreen = g <= kLow, noBlue = b <= kLow;
    // The other channels must be off, so white and grey match no case.
    if (red && noGreen && noBlue) return Quarter::Red;
    if (green && noRed && noBlue) return Quarter::Green;
    if (blue && noRed && noGreen) return Quarter::Blue;
    if (red && green && noBlue) return Quarter::Yellow;
    return Quarter::None;
}

RECT FindPhoto(const testsupport::Capture& capture)
{
    std::vector<int> inRow(capture.height), inColumn(capture.width);
    for (int y = 0; y < capture.height; ++y)
        for (int x = 0; x < capture.width; ++x)
            if (ClassifyPixel(capture.At(x, y)) != Quarter::None) ++inRow[y], ++inColumn[x];
    auto first = [](const std::vector<int>& counts) {
        return int(std::find_if(counts.begin(), counts.end(), [](int n) { return n >= kMinPixelsInLine; }) -
                   counts.begin());
    };
    // Gives one past the last line that counts: {0, 5, 6, 0} has first 1 and end 3. With no such
    // line, first is the size and end is 0, which the check below turns into an empty rectangle.
    auto end = [](const std::vector<int>& counts) {
        return int(std::find_if(counts.rbegin(), counts.rend(), [](int n) { return n >= kMinPixelsInLine; }).base() -
                   counts.begin());
    };
    RECT photo = {first(inColumn), first(inRow), end(inColumn), end(inRow)};
    if (photo.left >= photo.right || photo.top >= photo.bottom) return RECT{};
    return photo;
}

QuarterLayout ReadLayout(const testsupport::Capture& capture, const RECT& photo)
{
    QuarterLayout layout = {};
    // For a photo 400 by 200 at the origin the halves are 200 and 100, so the bottom right quarter
    // is sampled from x 250 to 349 and y 125 to 174.
    const int halfW = (photo.right - photo.left) / 2, halfH = (photo.bottom - photo.top) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            // The middle half of the quarter.
            const int x0 = photo.left + column * halfW + halfW / 4, y0 = photo.top + row * halfH + halfH / 4;
            int counts[5] = {0};
            int total = 0;
            for (int y = y0; y < y0 + halfH / 2; ++y)
                for (int x = x0; x < x0 + halfW / 2; ++x, ++total) ++counts[int(ClassifyPixel(capture.At(x, y)))];
            // The search skips None, but its pixels still count in the total, so a colour must
            // fill more than half of the sample. An empty rectangle has a total of 0 and reads as
            // None.
            const int best = int(std::max_element(counts + 1, counts + 5) - counts);
            layout[row][column] = total > 0 && 2 * counts[best] > total ? Quarter(best) : Quarter::None;
        }
    }
    return layout;
}

const char* QuarterName(Quarter quarter)
{
    // The order must follow the Quarter enum, whose value is the index.
    static const char* const names[] = {"none", "red", "green", "blue", "yellow"};
    return names[int(quarter)];
}

}  // namespace e2e
