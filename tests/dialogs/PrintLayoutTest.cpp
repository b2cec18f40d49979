// The print layout's arithmetic: actual and output sizes, centring, fit,
// the page preview's scale and its mouse conversions, the resize that keeps
// proportions and the limits it is held to, and the guarded reads of a
// printer's answers.
#include "dialogs/PrintLayout.h"

#include <gtest/gtest.h>

#include <cwchar>

namespace {

// Sizes are tenths of a millimetre: pixels x 254 / dpi, so 1200 pixels at 300 dpi give 1016. Items
// with a listed size ignore the pixel count and take only the picture's orientation from it.
TEST(PrintLayout, SizesOnPaperAreOnePixelPerPrinterDot)
{
    const struct {
        int index, pw, ph, dpi, w, h;
    } rows[] = {
        {0, 1200, 1800, 300, 1016, 1524},  // 101.6 x 152.4 mm
        {0, 1200, 1800, 0, 0, 0},          // no resolution: nothing
        {1, 800, 600, 300, 350, 250},
        {4, 1200, 1800, 300, 1016, 1524},  // 1524 x 1016 turned upright
        {4, 1800, 1200, 300, 1524, 1016},
        {7, 500, 500, 300, 2540, 2032},    // square: as listed
        {8, 1200, 1800, 300, 0, 0},        // custom: the boxes decide
        {9, 1200, 1800, 300, 0, 0},
        {0, 2000000000, 1, 1, 2000000000, 254},  // no overflow of the product
    };
    for (const auto& r : rows) {
        // In the last row 2000000000 x 254 is 508000000000, far past a 32-bit LONG; the width is
        // expected to be held at 2000000000 while the height is still 1 x 254.
        const SIZE s = OutputPrintSize(r.index, r.pw, r.ph, r.dpi);
        EXPECT_EQ(r.w, s.cx) << "item " << r.index;
        EXPECT_EQ(r.h, s.cy) << "item " << r.index;
    }
}

TEST(PrintLayout, PrintQualityThatIsNoResolutionFallsBack)
{
    // A positive first number wins, then a positive second one, and 300 is the last resort when
    // neither can serve as a divisor.
    EXPECT_EQ(600, UsablePrintDpi(600, 300));
    EXPECT_EQ(360, UsablePrintDpi(-4, 360));  // draft, low, medium, high are negative codes
    EXPECT_EQ(300, UsablePrintDpi(0, 0));
    EXPECT_EQ(300, UsablePrintDpi(-1, -1));
}

TEST(PrintLayout, CentringAndFittingPlaceThePictureOnThePaper)
{
    // The last argument is the Windows orientation code: 1 is portrait and keeps the extents, 2 is
    // landscape and swaps them.
    const SIZE a4 = PaperExtents(kA4Width, kA4Height, 1);
    EXPECT_EQ(2100, a4.cx);
    const SIZE a4Landscape = PaperExtents(kA4Width, kA4Height, 2);
    EXPECT_EQ(2970, a4Landscape.cx);
    EXPECT_EQ(2100, a4Landscape.cy);

    // Half the paper left over on each axis: (2100 - 1016) / 2 = 542 and (2970 - 1524) / 2 = 723.
    const POINT centred = CentredOffset(a4, 1016, 1524);
    EXPECT_EQ(542, centred.x);
    EXPECT_EQ(723, centred.y);

    // The tighter side decides. At full height the 2:3 picture is 2970 x 2 / 3 = 1980 wide, which
    // fits in 2100 and leaves 60 on each side; on landscape paper the height of 2100 gives a width
    // of 1400.
    const PrintPlacement fitted = FitToPaper({}, 1200, 1800, 300, a4);
    EXPECT_EQ(1980, fitted.width);
    EXPECT_EQ(2970, fitted.height);
    EXPECT_EQ(60, fitted.left);
    EXPECT_EQ(0, fitted.top);
    const PrintPlacement across = FitToPaper({}, 1200, 1800, 300, a4Landscape);
    EXPECT_EQ(2100, across.height);
    EXPECT_EQ(1400, across.width);

    // Nothing to fit by: the placement stays.
    const PrintPlacement now{5, 6, 7, 8};
    for (const PrintPlacement& p : {FitToPaper(now, 0, 1800, 300, a4), FitToPaper(now, 1200, 1800, 0, a4),
                                    FitToPaper(now, 1200, 1800, 300, SIZE{0, 2970})}) {
        EXPECT_EQ(5, p.left);
        EXPECT_EQ(8, p.height);
    }
}

TEST(PrintLayout, PaperIsScaledIntoThePreviewAndCentred)
{
    // The paper is first cut to whole screen pixels (2970 x 96 / 254 = 1122.5, so 1122) and the
    // smaller of the two ratios becomes the scale. Upright in 400 x 400 the width is 793 x 400 /
    // 1122 = 282, so the left edge is (400 - 282) / 2 = 59.
    const struct {
        int orientation, dpi, cw, ch;
        double scale;
        RECT paper;
    } rows[] = {
        {1, 96, 400, 400, 400.0 / 1122, {59, 0, 341, 400}},   // A4 is 793 x 1122 at 96 dpi
        {2, 96, 400, 400, 400.0 / 1122, {0, 59, 400, 341}},   // landscape: 1122 x 793
        {1, 96, 1600, 2244, 2.0, {7, 0, 1593, 2244}},         // enlarged as well
        {1, 0, 400, 400, 0, {0, 0, 0, 0}},                    // guarded
        {1, 96, 0, 400, 0, {0, 0, 0, 0}},
    };
    for (const auto& r : rows) {
        const PaperOnScreen s = LayOutPaper(kA4Width, kA4Height, r.orientation, r.dpi, r.dpi, r.cw, r.ch);
        EXPECT_DOUBLE_EQ(r.scale, s.scale);
        EXPECT_EQ(r.paper.left, s.paper.left) << r.orientation << " " << r.cw;
        EXPECT_EQ(r.paper.top, s.paper.top) << r.orientation << " " << r.cw;
        // The far edges may differ by one pixel through rounding; the scale and the near edges
        // must match.
        EXPECT_NEAR(r.paper.right, s.paper.right, 1) << r.orientation << " " << r.cw;
        EXPECT_NEAR(r.paper.bottom, s.paper.bottom, 1) << r.orientation << " " << r.cw;
    }
    EXPECT_EQ(0, LayOutPaper(0, 0, 1, 96, 96, 400, 400).scale);  // no paper
}

TEST(PrintLayout, MouseConversionsGoBackToTenths)
{
    // 254 dpi: one pixel a tenth; scale 0.5 with the paper at (10, 20).
    PaperOnScreen s;
    s.scale = 0.5;
    s.perTenthX = s.perTenthY = 1.0;
    s.paper = RECT{10, 20, 1060, 1505};
    // The picture's rectangle is relative to the paper's corner: 100 tenths x 0.5 is 50, without
    // the paper's own 10.
    const RECT r = PictureOnPaper(s, PrintPlacement{100, 200, 1016, 1524});
    EXPECT_EQ(50, r.left);
    EXPECT_EQ(100, r.top);
    EXPECT_EQ(558, r.right);
    EXPECT_EQ(862, r.bottom);
    // The moved rectangle is in the preview's coordinates instead, so the paper's corner comes off
    // before dividing by the scale: (85 - 10) / 0.5 = 150.
    const POINT moved = MovedOffset(s, RECT{10 + 75, 20 + 30, 600, 900});
    EXPECT_EQ(150, moved.x);
    EXPECT_EQ(60, moved.y);
    PaperOnScreen none;
    // A layout never filled in must give 0, not a division by a zero scale.
    EXPECT_EQ(0, MovedOffset(none, RECT{10, 10, 20, 20}).x);
}

// The side that changed more sets the factor and the other follows. With equal changes of 50 the
// height's 150 / 100 = 1.5 applies, giving 300 x 150, where the width's 1.25 would give 250 x 125.
TEST(PrintLayout, ResizeKeepsProportionsAndIsHeldToTheBoxes)
{
    PaperOnScreen s;
    s.scale = 1.0;
    s.perTenthX = s.perTenthY = 1.0;
    s.paper = RECT{0, 0, 2100, 2970};
    const SIZE a4{2100, 2970};
    const PrintPlacement now{100, 100, 200, 100};
    const RECT before{100, 100, 300, 200};
    const struct {
        const char* what;
        RECT after;
        PrintPlacement want;
    } rows[] = {
        {"wider: the height follows", {100, 100, 500, 210}, {100, 100, 400, 200}},
        {"taller: the width follows", {100, 100, 310, 300}, {100, 100, 400, 200}},
        {"equal changes: the height's", {100, 100, 350, 250}, {100, 100, 300, 150}},
        {"inverted by the drag", {300, 200, 100, 100}, {100, 100, 200, 100}},
        {"left beyond minus the width", {-900, 100, -100, 200}, {-800, 100, 800, 400}},
        {"top above minus the height", {100, -400, 300, -300}, {100, -100, 200, 100}},
    };
    for (const auto& r : rows) {
        // The new size has to be known before the offset is held: in the fifth row the width grows
        // to 800, so a left of -900 stops at -800 and not at the old width's -200.
        const PrintPlacement p = ResizedPlacement(s, before, r.after, a4, now);
        EXPECT_EQ(r.want.left, p.left) << r.what;
        EXPECT_EQ(r.want.top, p.top) << r.what;
        EXPECT_EQ(r.want.width, p.width) << r.what;
        EXPECT_EQ(r.want.height, p.height) << r.what;
    }
    // Nothing to scale by.
    const PrintPlacement same = ResizedPlacement(s, RECT{5, 5, 5, 9}, RECT{0, 0, 50, 50}, a4, now);
    EXPECT_EQ(200, same.width);
    // An offset runs from minus the picture's size to the paper's extent; a size runs from 1 to
    // that extent.
    EXPECT_EQ(-300, HoldOffset(-500, 300, 2100));
    EXPECT_EQ(2100, HoldOffset(5000, 300, 2100));
    EXPECT_EQ(1, HoldSize(0, 2100));
    EXPECT_EQ(2100, HoldSize(99999, 2100));
}

TEST(PrintLayout, PrinterAnswersAreReadWithinTheirBounds)
{
    // The smallest of the three counts is used, so no list is read past its end, and a negative
    // count, the printer's sign of failure, means no papers.
    EXPECT_EQ(2, PaperListCount(3, 2, 5));
    EXPECT_EQ(0, PaperListCount(-1, 4, 4));
    // Two fields, the first filling all 64 characters without a terminator.
    wchar_t block[2 * kPaperNameChars];
    std::wmemset(block, L'A', kPaperNameChars);
    // The three characters include a terminator, and the rest of this field stays unset, so the
    // reader must stop at the null.
    std::wmemcpy(block + kPaperNameChars, L"A4\0", 3);
    // One character more than a field, to leave room for the terminator a full field lacks.
    wchar_t name[kPaperNameChars + 1];
    PaperName(block, 2 * kPaperNameChars, 0, name);
    EXPECT_EQ(size_t(kPaperNameChars), std::wcslen(name));
    PaperName(block, 2 * kPaperNameChars, 1, name);
    EXPECT_STREQ(L"A4", name);
    PaperName(block, 2 * kPaperNameChars, 2, name);  // past the block
    EXPECT_STREQ(L"", name);
}

}  // namespace
