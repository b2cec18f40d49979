// The ID-photo sheet's styles: print sizes at any resolution, where the
// copies of each photo sit, the cut lines, how photos are turned and
// cropped, the hand crop's ratios and the preview's placement.
#include "dialogs/IdPhotoSheet.h"

#include <gtest/gtest.h>

namespace {

// Checks the sheet planner by its numbers, from print size to finished layout. SheetPrintSize
// turns a style and a resolution into pixels, and PlanSheet takes that size and returns two cell
// groups, one per photo, along with the cut lines. The later tests cover what happens around a
// plan: the same lines scaled to a preview, turning and cropping a photo for its cell, the hand
// crop's ratio and the fit into an area. Spans flattens cells into start and end pairs in cell
// order, so a whole row can be compared at once.
std::vector<int> Spans(const std::vector<RECT>& cells, bool xs)
{
    std::vector<int> v;
    for (const RECT& c : cells) {
        v.push_back(xs ? c.left : c.top);
        v.push_back(xs ? c.right : c.bottom);
    }
    return v;
}

TEST(IdPhotoSheet, PrintSizesScaleWithTheClampedResolution)
{
    // The resolution is held between 10 and 1000: 5 and 0 give the 10 dpi size of 50 x 35, and
    // 5000 gives the 1000 dpi size. A style outside 0 to 10 is sized like style 0.
    const struct {
        int style, dpi, w, h;
    } rows[] = {
        {0, 300, 1500, 1050}, {0, 72, 360, 252},   {1, 300, 1050, 1500}, {4, 300, 1200, 1800},
        {5, 300, 1800, 1200}, {10, 1000, 5000, 3500}, {0, 5, 50, 35},    {0, 0, 50, 35},
        {0, 5000, 5000, 3500}, {-1, 300, 1500, 1050}, {11, 300, 1500, 1050},
    };
    for (const auto& r : rows) {
        const SIZE s = SheetPrintSize(r.style, r.dpi);
        EXPECT_EQ(r.w, s.cx) << r.style << " at " << r.dpi;
        EXPECT_EQ(r.h, s.cy) << r.style << " at " << r.dpi;
    }
}

TEST(IdPhotoSheet, CopiesSitWhereTheCutterExpects)
{
    const SheetPlan plan = PlanSheet(0, 1500, 1050, 300);
    // The cells are compared as whole lists and by index further down, so a wrong count ends the
    // test here.
    ASSERT_EQ(4u, plan.groups[0].cells.size());
    ASSERT_EQ(4u, plan.groups[1].cells.size());
    for (int g = 0; g < 2; ++g) {
        // Four columns, 1500 / 4 = 375 apart, each 295 wide: 40 to 335, then 415 to 710. Both
        // photos use the same columns; the second photo's row lies half the sheet, 525, lower.
        EXPECT_EQ((std::vector<int>{40, 335, 415, 710, 790, 1085, 1165, 1460}), Spans(plan.groups[g].cells, true));
        for (const RECT& c : plan.groups[g].cells) {
            EXPECT_EQ(g ? 581 : 56, c.top);
            EXPECT_EQ(g ? 994 : 469, c.bottom);
        }
    }
    // Style 6's right-hand cells; the side-by-side styles run one row past the bottom.
    const SheetPlan six = PlanSheet(6, 1500, 1050, 300);
    ASSERT_EQ(2u, six.groups[1].cells.size());
    // Both cells have the same left and right edges, so they form one column.
    EXPECT_EQ((std::vector<int>{848, 1417, 848, 1417}), Spans(six.groups[1].cells, true));
    const SheetPlan nine = PlanSheet(9, 1800, 1200, 300);
    EXPECT_EQ(1201, nine.groups[0].cells[0].bottom);
    EXPECT_EQ(0, nine.groups[0].cells[0].top);
    EXPECT_EQ(900, nine.groups[1].cells[0].left);
}

TEST(IdPhotoSheet, EveryStyleSplitsItsCellsBetweenTheTwoPhotosInsideTheSheet)
{
    // The two groups of a style may lie differently: in style 6 only the second is landscape, in
    // style 7 only the first. Code that turns or crops a photo therefore has to ask its own group,
    // not the style as a whole.
    const struct {
        int style;
        size_t first, second;
        bool landscape1, landscape2;
    } rows[] = {
        {0, 4, 4, false, false}, {1, 5, 4, false, false}, {2, 2, 2, false, false}, {3, 2, 2, false, false},
        {4, 8, 8, false, false}, {5, 4, 4, false, false}, {6, 4, 2, false, true},   {7, 8, 4, true, false},
        {8, 8, 3, true, true},   {9, 1, 1, false, false}, {10, 1, 1, false, false},
    };
    // 10 and 1000 are the ends of the accepted resolutions. At 10 dpi a sheet is only some dozens
    // of pixels wide, where cutting fractions could most easily leave a cell without width or
    // height.
    for (int dpi : {10, 72, 300, 1000})
        for (const auto& r : rows) {
            const SIZE s = SheetPrintSize(r.style, dpi);
            const SheetPlan plan = PlanSheet(r.style, s.cx, s.cy, dpi);
            EXPECT_EQ(r.first, plan.groups[0].cells.size()) << r.style;
            EXPECT_EQ(r.second, plan.groups[1].cells.size()) << r.style;
            EXPECT_EQ(r.landscape1, plan.groups[0].landscape) << r.style;
            EXPECT_EQ(r.landscape2, plan.groups[1].landscape) << r.style;
            for (const CellGroup& g : plan.groups)
                for (const RECT& c : g.cells) {
                    EXPECT_LT(c.left, c.right) << r.style << " at " << dpi;
                    EXPECT_LT(c.top, c.bottom) << r.style << " at " << dpi;
                    EXPECT_GE(c.left, 0) << r.style << " at " << dpi;
                    EXPECT_GE(c.top, 0) << r.style << " at " << dpi;
                    EXPECT_LE(c.right, s.cx) << r.style << " at " << dpi;
                    // One row past the bottom is allowed, because style 9's cells end at 1201 on a
                    // sheet 1200 high. Code that writes pixels from a cell must clip that row.
                    EXPECT_LE(c.bottom, s.cy + 1) << r.style << " at " << dpi;
                }
        }
}

TEST(IdPhotoSheet, CutLinesOnTheSheetAndThePreview)
{
    const std::vector<SheetLine> sheet = PlanSheet(0, 1500, 1050, 300).lines;
    ASSERT_EQ(4u, sheet.size());
    // The horizontal line comes first, at half the height, then the vertical ones from left to
    // right at quarters of the width. The checks below rely on that order.
    EXPECT_EQ(525, sheet[0].y0);
    EXPECT_EQ(1500, sheet[0].x1);
    EXPECT_EQ((std::vector<int>{375, 750, 1125}), (std::vector<int>{sheet[1].x0, sheet[2].x0, sheet[3].x0}));
    EXPECT_EQ(1050, sheet[1].y1);
    // Only the count and the end lines are compared. Lines need not cross the sheet: style 7's
    // first stops at x 900 of 1800, and style 8's last starts at y 712, below the upper rows.
    const struct {
        int style;
        size_t count;
        SheetLine first, last;
    } rows[] = {
        {1, 4, {0, 500, 1050, 500}, {700, 0, 700, 1500}},
        {4, 6, {0, 450, 1200, 450}, {900, 0, 900, 1800}},
        {6, 3, {0, 525, 1500, 525}, {765, 0, 765, 1050}},
        {7, 6, {0, 300, 900, 300}, {1350, 0, 1350, 1200}},
        {8, 7, {0, 356, 1800, 356}, {1200, 712, 1200, 1200}},
        {9, 1, {899, 0, 899, 1199}, {899, 0, 899, 1199}},
    };
    for (const auto& r : rows) {
        const SIZE s = SheetPrintSize(r.style, 300);
        const std::vector<SheetLine> lines = PlanSheet(r.style, s.cx, s.cy, 300).lines;
        // Must come before front and back, which are undefined on an empty list.
        ASSERT_EQ(r.count, lines.size()) << r.style;
        for (const auto& [got, want] : {std::pair{lines.front(), r.first}, std::pair{lines.back(), r.last}}) {
            EXPECT_EQ(want.x0, got.x0) << r.style;
            EXPECT_EQ(want.y0, got.y0) << r.style;
            EXPECT_EQ(want.x1, got.x1) << r.style;
            EXPECT_EQ(want.y1, got.y1) << r.style;
        }
    }
    // The preview lies at the same fractions of its rectangle.
    const std::vector<SheetLine> preview = PreviewLines(0, RECT{10, 20, 310, 230});
    EXPECT_EQ(125, preview[0].y0);
    EXPECT_EQ(310, preview[0].x1);
    EXPECT_EQ(85, preview[1].x0);
    EXPECT_EQ(230, preview[1].y1);
    const std::vector<SheetLine> six = PreviewLines(6, RECT{0, 0, 300, 210});
    EXPECT_EQ(76, six[1].x0);
    EXPECT_EQ(153, six[2].x0);
    // The middle of the preview. Scaling the sheet's 899 of 1800 and cutting the fraction would
    // give 149.
    EXPECT_EQ(150, PreviewLines(9, RECT{0, 0, 300, 200})[0].x0);
}

TEST(IdPhotoSheet, PhotosTurnToTheirCellsAndCropCentred)
{
    // A photo is turned only when its longer side runs across the longer side of the cell. A
    // square one has no longer side and stays as it is for either kind of cell.
    EXPECT_TRUE(PhotoNeedsTurn(400, 300, false));
    EXPECT_FALSE(PhotoNeedsTurn(300, 400, false));
    EXPECT_TRUE(PhotoNeedsTurn(300, 400, true));
    EXPECT_FALSE(PhotoNeedsTurn(300, 300, false));
    EXPECT_FALSE(PhotoNeedsTurn(300, 300, true));
    // n is the cell's long side and d its short side; landscape decides which one is the width.
    // For 500 x 500 at 7:5 the width wanted is 500 * 5 / 7 = 357, and (500 - 357) / 2 = 71 columns
    // go from both ends, so the right edge is 500 - 71 = 429. Taking the same whole number from
    // both ends leaves an odd pixel in the picture.
    const struct {
        int w, h, n, d;
        bool landscape;
        RECT keep;
    } rows[] = {
        {500, 500, 7, 5, false, {71, 0, 429, 500}},    // too wide: columns cut, 357 kept
        {300, 600, 7, 5, false, {0, 90, 300, 510}},    // too tall: rows cut, 420 kept
        {600, 300, 3, 2, true, {75, 0, 525, 300}},     // too wide for 3:2: columns cut, 450 kept
        {300, 300, 3, 2, true, {0, 50, 300, 250}},     // too tall for 3:2 landscape: rows cut
        {500, 700, 7, 5, false, {0, 0, 500, 700}},     // exact
        {1, 1000, 7, 5, false, {0, 499, 1, 501}},      // a sliver keeps a row at least
        {0, 10, 7, 5, false, {0, 0, 0, 10}},           // nothing to cut
    };
    for (const auto& r : rows) {
        const RECT k = PhotoCropRect(r.w, r.h, r.n, r.d, r.landscape);
        EXPECT_EQ(r.keep.left, k.left) << r.w << "x" << r.h;
        EXPECT_EQ(r.keep.top, k.top) << r.w << "x" << r.h;
        EXPECT_EQ(r.keep.right, k.right) << r.w << "x" << r.h;
        EXPECT_EQ(r.keep.bottom, k.bottom) << r.w << "x" << r.h;
    }
}

TEST(IdPhotoSheet, HandCropRatioIsThePortraitFormOfEachGroup)
{
    // Width is the smaller number even where the group's cells are landscape, as in both groups of
    // style 8. The numbers are not reduced: 33:48 stays as it is and does not become 11:16.
    const struct {
        int style;
        CropRatio one, two;
    } rows[] = {
        {0, {5, 7}, {5, 7}},     {10, {5, 7}, {5, 7}}, {1, {2, 3}, {2, 3}}, {4, {2, 3}, {2, 3}},
        {2, {33, 48}, {33, 48}}, {3, {35, 53}, {35, 53}}, {5, {3, 4}, {3, 4}}, {8, {3, 4}, {3, 4}},
        {9, {3, 4}, {3, 4}},     {6, {5, 7}, {33, 48}}, {7, {2, 3}, {3, 4}},
    };
    for (const auto& r : rows) {
        // The photo number counts from 1 here, while the plan's groups are indexed from 0.
        EXPECT_EQ(r.one.width, HandCropRatio(r.style, 1).width) << r.style;
        EXPECT_EQ(r.one.height, HandCropRatio(r.style, 1).height) << r.style;
        EXPECT_EQ(r.two.width, HandCropRatio(r.style, 2).width) << r.style;
        EXPECT_EQ(r.two.height, HandCropRatio(r.style, 2).height) << r.style;
    }
}

TEST(IdPhotoSheet, FitSheetRectCentresAndNeverEnlarges)
{
    // The area's offset counts. 324 x 339 pixels are free, so a 1500 x 1050 sheet becomes 324 x
    // 226 and its top is 1 + (339 - 226) / 2 = 57. With an empty area or sheet the result shrinks
    // to a point at the area's top left corner, and no side is divided by 0.
    const struct {
        RECT area;
        int w, h;
        RECT fit;
    } rows[] = {
        {{1, 1, 325, 340}, 1500, 1050, {1, 57, 325, 283}},   // wide sheet: full width
        {{1, 1, 325, 340}, 1050, 1500, {44, 1, 281, 340}},   // tall sheet: full height
        {{0, 0, 100, 100}, 40, 20, {30, 40, 70, 60}},        // fits: kept, centred
        {{5, 5, 5, 100}, 40, 20, {5, 5, 5, 5}},              // empty area: nothing drawn
        {{0, 0, 100, 0}, 40, 20, {0, 0, 0, 0}},
        {{0, 0, 100, 100}, 0, 20, {0, 0, 0, 0}},             // empty sheet
    };
    for (const auto& r : rows) {
        const RECT f = FitSheetRect(r.area.left, r.area.top, r.area.right, r.area.bottom, r.w, r.h);
        EXPECT_EQ(r.fit.left, f.left) << r.w << "x" << r.h;
        EXPECT_EQ(r.fit.top, f.top) << r.w << "x" << r.h;
        EXPECT_EQ(r.fit.right, f.right) << r.w << "x" << r.h;
        EXPECT_EQ(r.fit.bottom, f.bottom) << r.w << "x" << r.h;
    }
}

}  // namespace
