/*
 * Lays out a printable sheet for two ID photos from one table of fixed styles. PlanSheet scales
 * the table's photo sizes to the resolution, has a planner push the cells into the two groups, and
 * then adds the cut lines. The preview takes its lines from the same line builder, shifted to its
 * own rectangle, so a change to how a style is split has to be made in both its planner and the
 * line builder. The other functions are plain arithmetic on sizes, and no state is kept between
 * calls.
 */
#include "IdPhotoSheet.h"

#include <algorithm>

namespace {

// A group's photo: its size at 300 dpi and its long:short ratio with the
// cells' orientation.
struct PhotoSpec {
    int width, height, n, d;
    bool landscape;
};

// Styles 0 to 5 and 9, 10 are a grid split into two groups; 6, 7 and 8
// have two parts with their own grids.
struct StyleRow {
    int width, height;  // at 300 dpi
    PhotoSpec photos[2];
    // PlanSheet picks the grid planner by columns being above 0, so a two-part style must keep 0
    // here.
    int columns, rows;   // the grid styles' cells (0 for the two-part styles)
    // Style 1 has nine cells and 5 here: photo 1 fills the first five and photo 2 the last four.
    int firstGroupCells; // how many of the grid's cells, row by row, photo 1 fills
    // Width first, with the short side as the width in every row, even where the group's cells are
    // landscape.
    CropRatio crops[2];
};

// The index is the style number, and the planners and StyleLines test that number too, so rows
// can't be reordered on their own.
const StyleRow kStyles[kLayoutStyles] = {
    {1500, 1050, {{295, 413, 7, 5, false}, {295, 413, 7, 5, false}}, 4, 2, 4, {{5, 7}, {5, 7}}},
    {1050, 1500, {{256, 390, 3, 2, false}, {256, 390, 3, 2, false}}, 3, 3, 5, {{2, 3}, {2, 3}}},
    {1050, 1500, {{390, 567, 48, 33, false}, {390, 567, 48, 33, false}}, 2, 2, 2, {{33, 48}, {33, 48}}},
    {1050, 1500, {{413, 626, 53, 35, false}, {413, 626, 53, 35, false}}, 2, 2, 2, {{35, 53}, {35, 53}}},
    {1200, 1800, {{280, 420, 3, 2, false}, {280, 420, 3, 2, false}}, 4, 4, 8, {{2, 3}, {2, 3}}},
    {1800, 1200, {{420, 560, 4, 3, false}, {420, 560, 4, 3, false}}, 4, 2, 4, {{3, 4}, {3, 4}}},
    {1500, 1050, {{295, 413, 7, 5, false}, {568, 390, 48, 33, true}}, 0, 0, 0, {{5, 7}, {33, 48}}},
    {1800, 1200, {{420, 280, 3, 2, true}, {420, 560, 4, 3, false}}, 0, 0, 0, {{2, 3}, {3, 4}}},
    {1800, 1200, {{420, 316, 4, 3, true}, {560, 420, 4, 3, true}}, 0, 0, 0, {{3, 4}, {3, 4}}},
    {1800, 1200, {{900, 1200, 4, 3, false}, {900, 1200, 4, 3, false}}, 2, 1, 1, {{3, 4}, {3, 4}}},
    {1500, 1050, {{750, 1050, 7, 5, false}, {750, 1050, 7, 5, false}}, 2, 1, 1, {{5, 7}, {5, 7}}},
};

const StyleRow& Style(int style) { return kStyles[style >= 0 && style < kLayoutStyles ? style : 0]; }

RECT Cell(int x0, int y0, int x1, int y1) { return RECT{x0, y0, x1, y1}; }

// Centres a photo-sized cell in each of the C x R equal boxes. Style 0 at 300 dpi has boxes of 375
// x 525 and photos of 295 x 413, so the margins are 40 and 56 and the first cell is (40, 56, 335,
// 469).
void PlanGrid(const StyleRow& row, int style, int W, int H, int pw, int ph, SheetPlan& plan)
{
    const int C = row.columns, R = row.rows;
    // Halving truncates, so an odd remainder makes the cell a pixel larger than the photo: in
    // style 2, 525 - 390 = 135 gives a margin of 67 and a cell 391 wide.
    const int mx = (W / C - pw) / 2;
    const bool sideBySide = style == 9 || style == 10;
    const int my = sideBySide ? (H - ph) / 2 : (H / R - ph) / 2;
    int index = 0;
    for (int j = 0; j < R; ++j)
        for (int k = 0; k < C; ++k, ++index) {
            // The side-by-side cells run one row past the bottom edge; the overhang is clipped.
            const int y0 = sideBySide ? my : j * H / R + my;
            const int y1 = sideBySide ? H + 1 : (j + 1) * H / R - my;
            // Multiplying before dividing keeps rounding errors from adding up across the sheet,
            // so the last column's box ends exactly at W.
            plan.groups[index < row.firstGroupCells ? 0 : 1].cells.push_back(
                Cell(k * W / C + mx, y0, (k + 1) * W / C - mx, y1));
        }
}

// Photo 1 gets a 2 x 2 grid in the left 51% of the sheet, each column 25.5% wide, and photo 2 gets
// two cells stacked in the rest. At 1500 x 1050 the second part starts at 765, and its margin of
// 83 puts those cells at 848 to 1417.
void PlanStyle6(int W, int H, const int pw[2], const int ph[2], SheetPlan& plan)
{
    int mx = int((0.255 * W - pw[0]) * 0.5), my = (H / 2 - ph[0]) / 2;
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 2; ++k)
            plan.groups[0].cells.push_back(Cell(int(k * W * 0.255 + mx), j * H / 2 + my,
                                                int((k + 1) * W * 0.255 - mx), (j + 1) * H / 2 - my));
    mx = int((W - 0.51 * W - pw[1]) * 0.5);
    my = (H / 2 - ph[1]) / 2;
    for (int j = 0; j < 2; ++j)
        plan.groups[1].cells.push_back(Cell(int(0.51 * W + mx), j * H / 2 + my, W - mx, (j + 1) * H / 2 - my));
}

// The left half holds four rows of two cells for photo 1, the right half two rows of two for photo
// 2. At 1800 x 1200 each column is 450 wide, which leaves a margin of 15 beside the 420-pixel
// photos of both groups.
void PlanStyle7(int W, int H, const int pw[2], const int ph[2], SheetPlan& plan)
{
    int mx = int((0.25 * W - pw[0]) * 0.5), my = (H / 4 - ph[0]) / 2;
    for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 2; ++k)
            plan.groups[0].cells.push_back(Cell(int(k * W * 0.25 + mx), j * H / 4 + my,
                                                int((k + 1) * W * 0.25 - mx), (j + 1) * H / 4 - my));
    mx = int(((W - 0.5 * W) * 0.5 - pw[1]) * 0.5);
    my = (H / 2 - ph[1]) / 2;
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i)
            plan.groups[1].cells.push_back(Cell(int((0.5 + 0.25 * i) * W + mx), j * H / 2 + my,
                                                int((i + 1) * W * 0.25 + 0.5 * W - mx), (j + 1) * H / 2 - my));
}

// Two rows of four cells, each row 29.7% of the height, lie above one row of three. At 1800 x 1200
// the lower row starts at 712.8 and its margin is 33, so its cells run from 745 to 1167.
void PlanStyle8(int W, int H, const int pw[2], const int ph[2], SheetPlan& plan)
{
    int mx = (W / 4 - pw[0]) / 2, my = int((0.297 * H - ph[0]) * 0.5);
    for (int i = 0; i < 2; ++i)
        for (int k = 0; k < 4; ++k)
            plan.groups[0].cells.push_back(Cell(k * W / 4 + mx, int(i * H * 0.297 + my), (k + 1) * W / 4 - mx,
                                                int((i + 1) * H * 0.297 - my)));
    mx = (W / 3 - pw[1]) / 2;
    my = int((H - 0.594 * H - ph[1]) * 0.5);
    for (int k = 0; k < 3; ++k)
        plan.groups[1].cells.push_back(Cell(k * W / 3 + mx, int(my + 0.594 * H), (k + 1) * W / 3 - mx, H - my));
}

// The style's lines over the rectangle (l, t, w, h); the sheet's and the
// preview's differ only where their fractions are written differently.
std::vector<SheetLine> StyleLines(int style, int l, int t, int w, int h, bool preview)
{
    const int r = l + w, b = t + h;
    auto across = [&](int y, int x0, int x1) { return SheetLine{x0, y, x1, y}; };
    auto down = [&](int x, int y0, int y1) { return SheetLine{x, y0, x, y1}; };
    switch (style) {
    case 0:
    case 5:
        return {across(t + h / 2, l, r), down(l + w / 4, t, b), down(l + w / 2, t, b), down(l + 3 * w / 4, t, b)};
    case 1:
        return {across(t + h / 3, l, r), across(t + 2 * h / 3, l, r), down(l + w / 3, t, b), down(l + 2 * w / 3, t, b)};
    case 2:
    case 3:
        return {across(t + h / 2, l, r), down(l + w / 2, t, b)};
    case 4:
        return {across(t + h / 4, l, r), across(t + 2 * h / 4, l, r), across(t + 3 * h / 4, l, r),
                down(l + w / 4, t, b),   down(l + 2 * w / 4, t, b),   down(l + 3 * w / 4, t, b)};
    case 6:
        // 765/3000 is 0.255 and 765/1500 is 0.51, so these are the same columns as on the sheet,
        // in integer arithmetic.
        if (preview)
            return {across(t + h / 2, l, r), down(l + (w * 765) / 3000, t, b), down(l + (w * 765) / 1500, t, b)};
        return {across(t + h / 2, l, r), down(l + int(0.255 * w), t, b), down(l + int(0.51 * w), t, b)};
    case 7:
        // The quarter-height lines stop at the middle because the right half has only two rows;
        // running on, they would cut through photo 2's cells.
        return {across(t + h / 4, l, l + w / 2), across(t + 3 * h / 4, l, l + w / 2), across(t + h / 2, l, r),
                down(l + w / 4, t, b), down(l + w / 2, t, b), down(l + 3 * w / 4, t, b)};
    case 8: {
        // Above this height the sheet is split into four columns, below it into three, so the
        // vertical lines end or begin here.
        const int t8 = int(h * 0.594);
        const int top = preview ? t8 / 2 : int(h * 0.297);
        return {across(t + top, l, r),           across(t + t8, l, r),
                down(l + w / 4, t, t + t8),      down(l + w / 2, t, t + t8),
                down(l + 3 * w / 4, t, t + t8),  down(l + w / 3, t + t8, b),
                down(l + 2 * w / 3, t + t8, b)};
    }
    default:  // 9, 10
        if (preview) return {down(l + w / 2, t, b)};
        return {down(l + (w - 1) / 2, t, b - 1)};
    }
}

}  // namespace

// The product is formed in 64 bits so that it can't overflow before the division. For example, 295
// at 150 dpi is 147.5 and becomes 147.
int AtResolution(int size300, int dpi) { return int(static_cast<long long>(size300) * dpi / 300); }

int ClampSheetDpi(int dpi) { return std::clamp(dpi, kMinSheetDpi, kMaxSheetDpi); }

SIZE SheetPrintSize(int style, int dpi)
{
    const StyleRow& row = Style(style);
    const int r = ClampSheetDpi(dpi);
    return SIZE{AtResolution(row.width, r), AtResolution(row.height, r)};
}

// The width and height should be what SheetPrintSize gives for the same style and dpi: the margins
// are whatever the scaled photos leave free, and they turn negative when a photo is larger than
// its box.
SheetPlan PlanSheet(int style, int width, int height, int dpi)
{
    // Style() would fall back to row 0 by itself, but the tests below and StyleLines use the
    // number: style 20 would get style 0's cells with the single line of styles 9 and 10.
    if (style < 0 || style >= kLayoutStyles) style = 0;
    const StyleRow& row = Style(style);
    const int r = ClampSheetDpi(dpi);
    SheetPlan plan;
    int pw[2], ph[2];
    for (int g = 0; g < 2; ++g) {
        const PhotoSpec& p = row.photos[g];
        plan.groups[g].n = p.n;
        plan.groups[g].d = p.d;
        plan.groups[g].landscape = p.landscape;
        pw[g] = AtResolution(p.width, r);
        ph[g] = AtResolution(p.height, r);
    }
    if (row.columns > 0)
        PlanGrid(row, style, width, height, pw[0], ph[0], plan);
    else if (style == 6)
        PlanStyle6(width, height, pw, ph, plan);
    else if (style == 7)
        PlanStyle7(width, height, pw, ph, plan);
    else
        PlanStyle8(width, height, pw, ph, plan);
    plan.lines = StyleLines(style, 0, 0, width, height, false);
    return plan;
}

std::vector<SheetLine> PreviewLines(int style, const RECT& preview)
{
    if (style < 0 || style >= kLayoutStyles) style = 0;
    return StyleLines(style, preview.left, preview.top, preview.right - preview.left, preview.bottom - preview.top,
                      true);
}

bool PhotoNeedsTurn(int width, int height, bool landscape) { return landscape ? width < height : width > height; }

// A 600 x 1000 photo for portrait 3:2 cells has proportion 1.67 against 1.5, so rows are cut: the
// new height is 900, and the crop runs from 50 to 950.
RECT PhotoCropRect(int width, int height, int n, int d, bool landscape)
{
    RECT keep{0, 0, width, height};
    if (width <= 0 || height <= 0 || n <= 0 || d <= 0) return keep;
    const double q = double(n) / d;
    // Long over short as the cells are oriented; cut the side that is too long.
    const double proportion = landscape ? double(width) / height : double(height) / width;
    // In portrait the proportion is height over width, so a photo that is too wide has the smaller
    // value; that is why the comparison flips.
    const bool cutColumns = landscape ? q < proportion : q > proportion;
    if (q == proportion) return keep;
    if (cutColumns) {
        const int newWidth = std::max(1, int(landscape ? height * q : height / q));
        // The same amount comes off both sides, so when the surplus is odd the crop keeps one
        // pixel more than newWidth.
        const int c = (width - newWidth) / 2;
        keep.left = c;
        keep.right = width - c;
    } else {
        const int newHeight = std::max(1, int(landscape ? width / q : width * q));
        const int c = (height - newHeight) / 2;
        keep.top = c;
        keep.bottom = height - c;
    }
    return keep;
}

// Photos count from 1 here, unlike the groups; any number but 2 gets photo 1's ratio.
CropRatio HandCropRatio(int style, int photo) { return Style(style).crops[photo == 2 ? 1 : 0]; }

RECT FitSheetRect(int left, int top, int right, int bottom, int width, int height)
{
    const long long aw = right - left, ah = bottom - top;
    if (aw <= 0 || ah <= 0 || width <= 0 || height <= 0) return RECT{left, top, left, top};
    long long w = width, h = height;
    if (w > aw || h > ah) {
        // The ratios are in 65536ths, and the larger one decides the scale. A 1500 x 1050 sheet in
        // a 500 x 500 area has rx at 3.0 and ry at 2.1, so it becomes 500 x 350 with 75 pixels
        // above it. One side is too long here, so the larger ratio is at least 65536 and never
        // divides by zero.
        const long long rx = (w * 65536) / aw, ry = (h * 65536) / ah;
        if (ry < rx) {
            h = (h * 65536) / rx;
            w = aw;
        } else {
            w = (w * 65536) / ry;
            h = ah;
        }
    }
    const int x = left + int((aw - w) >> 1), y = top + int((ah - h) >> 1);
    return RECT{x, y, x + int(w), y + int(h)};
}
