// The mask brush panels' window-free steps: the brush they open with, the
// hardness, the blur change that keeps what was painted, and the OK merge.
#include "brushpanels/MaskBrushPanels.h"

#include "brushpanels/BrushStamp.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

namespace {

// Every pixel says where it is.
CDibImage CheckerPhoto(int w, int h)
{
    // RGBQUAD lists blue first: blue holds the 4 x 4 checks, green the row and red the column. The
    // products wrap at 256, but as 9 is odd no value repeats within 256 rows or columns, so a
    // shifted pixel is noticed.
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE((x / 4 + y / 4) % 2 ? 220 : 30), BYTE(y * 9), BYTE(x * 9), 0});
    return picture;
}

// Alpha is left out on purpose of this comparison, so the tests check the mask separately.
// Pictures of different sizes are unequal before any pixel is read.
bool SameColours(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return false;
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue) return false;
        }
    return true;
}

TEST(MaskBrushPanels, BrushStartsFromThePhotoAndHardnessFromTheRows)
{
    struct Case {
        UINT panel;
        int width, height;
        int brush;
    };
    // The first two panels' values agree with an eighth of the width kept within 5 and 256: 300 /
    // 8 gives 37, 30 / 8 gives 3 and is raised to 5, 4000 / 8 gives 500 and is cut to 256. The
    // dream style's agree with half the longer side and at least 1: 900 / 2 = 450.
    const Case cases[] = {
        {kColorBecloudPanel, 300, 200, 37}, {kColorBecloudPanel, 30, 20, 5},     {kColorBecloudPanel, 4000, 3000, 256},
        {kFocusMagicWandPanel, 300, 900, 37}, {kDreamStylePanel, 300, 900, 450}, {kDreamStylePanel, 1, 1, 1},
        {kRestoreBrushPanel, 4000, 3000, 60},
    };
    for (const Case& c : cases) {
        const MaskBrushPanelSpec* spec = FindMaskBrushPanelSpec(c.panel);
        ASSERT_NE(nullptr, spec);
        EXPECT_EQ(BrushSizeStart(*spec, c.width, c.height), c.brush) << c.panel << " " << c.width;
    }
    PanelValues values;
    // The same row positions go to three panels and give three hardnesses, so the result depends
    // on the panel's spec as well as on the rows.
    values.positions = {60, 8};
    EXPECT_EQ(BrushHardness(*FindMaskBrushPanelSpec(kRestoreBrushPanel), values), 2);
    EXPECT_EQ(BrushHardness(*FindMaskBrushPanelSpec(kDreamStylePanel), values), 5);
    EXPECT_EQ(BrushHardness(*FindMaskBrushPanelSpec(kColorBecloudPanel), values), 3);
    // An id without a spec gives null, so a caller with an unchecked id has to test the result
    // before using it.
    EXPECT_EQ(nullptr, FindMaskBrushPanelSpec(263));
}

TEST(MaskBrushPanels, ABlurChangeKeepsThePaintedMask)
{
    CEffectProcessor fx;
    const CDibImage source = CheckerPhoto(40, 30);
    CDibImage work(source);
    // The working picture is already blurred by 6, so a second blur laid on top of it would differ
    // from a fresh blur of the source.
    ASSERT_TRUE(ApplyFirstChange(fx, FirstChange::Blur, 6, work));
    work.AlphaCreate();
    work.AlphaSet(BYTE(255));
    work.AlphaSet(10, 12, 0);  // painted
    work.AlphaSet(11, 12, 90);
    const CDibImage* address = &work;
    ASSERT_TRUE(ReblurKeepingMask(fx, source, 2, work));
    EXPECT_EQ(address, &work);
    // The expected colours come from the untouched source blurred once by 2, which shows that blur
    // changes do not add up.
    CDibImage expected(source);
    ASSERT_TRUE(fx.GaussianBlur(&expected, &expected, 2.0, 0, 0));
    EXPECT_TRUE(SameColours(expected, work));
    EXPECT_EQ(work.AlphaGet(10, 12), 0);
    EXPECT_EQ(work.AlphaGet(11, 12), 90);
    EXPECT_EQ(work.AlphaGet(0, 0), 255);

    // An empty source changes nothing.
    const CDibImage kept(work);
    // The failed call must leave both the colours and the painted alpha as they were.
    EXPECT_FALSE(ReblurKeepingMask(fx, CDibImage(), 3, work));
    EXPECT_TRUE(SameColours(kept, work));
    EXPECT_EQ(work.AlphaGet(10, 12), 0);
}

// The working picture is laid over the overlay: where its alpha is 255 it hides the photo, at 0
// the photo shows through, and values between mix the two. The size of the result is the working
// picture's, whatever the overlay's size.
TEST(MaskBrushPanels, OkMergeShowsTheUnchangedPhotoWhereItWasPaintedInThePhotosSize)
{
    CEffectProcessor fx;
    struct Case {
        const char* name;
        int overlayWidth, overlayHeight;  // the photo before its last change
    };
    // The working image is 20 x 16; the restore brush's earlier picture may
    // differ by up to 2 pixels each way.
    const Case cases[] = {{"same size", 20, 16}, {"2 pixels larger", 22, 18}, {"2 pixels smaller", 18, 14}};
    for (const Case& c : cases) {
        CDibImage overlay = CheckerPhoto(c.overlayWidth, c.overlayHeight);
        overlay.AlphaCreate();
        overlay.AlphaSet(BYTE(0));
        CDibImage work(20, 16, 24);
        work.Clear(100);
        work.AlphaCreate();
        work.AlphaSet(BYTE(255));
        // A stroke at picture point (3, 2) (from the bottom-left) and a half-
        // painted one at (15, 13).
        work.AlphaSet(3, 2, 0);
        // The overlay has to be opaque here too, as a stroke lowers the one alpha and raises the
        // other at the same point.
        overlay.AlphaSet(3, 2, 255);
        work.AlphaSet(15, 13, 128);
        overlay.AlphaSet(15, 13, 255);
        const CDibImage* address = &work;
        // The merge may use the overlay up.
        const CDibImage unchanged(overlay);
        ASSERT_TRUE(MergePainted(fx, overlay, work)) << c.name;
        EXPECT_EQ(address, &work);
        EXPECT_EQ(work.GetWidth(), 20u) << c.name;
        EXPECT_EQ(work.GetHeight(), 16u) << c.name;
        const RGBQUAD painted = work.GetPixelColor(3, 2), original = unchanged.GetPixelColor(3, 2);
        EXPECT_EQ(painted.rgbRed, original.rgbRed) << c.name;
        EXPECT_EQ(painted.rgbGreen, original.rgbGreen) << c.name;
        const RGBQUAD half = work.GetPixelColor(15, 13), under = unchanged.GetPixelColor(15, 13);
        // An alpha of 128 is not exactly half of 255, and the mix is rounded, hence the tolerance
        // of 2. At x = 15 the photo's red is 15 * 9 = 135, so about 117 is expected.
        EXPECT_NEAR(half.rgbRed, (100 + under.rgbRed) / 2, 2) << c.name;
        EXPECT_EQ(work.GetPixelColor(8, 8).rgbRed, 100) << c.name;
        // This corner lies outside the 18 x 14 overlay, where nothing exists to merge and the
        // working picture must stay.
        EXPECT_EQ(work.GetPixelColor(19, 15).rgbGreen, 100) << c.name;
        EXPECT_EQ(work.AlphaGet(8, 8), 255) << c.name;
    }
    // Nothing to merge with: the working image stays as painted.
    CDibImage work(20, 16, 24);
    work.Clear(100);
    CDibImage none;
    EXPECT_FALSE(MergePainted(fx, none, work));
    EXPECT_EQ(work.GetPixelColor(3, 2).rgbRed, 100);
}

// The two pictures as the canvas holds them after strokes: the overlay
// transparent but where painted, the working picture's alpha lowered there.
struct Painted {
    CDibImage overlay, work;
};
// One disc a click (the soft focus): each press first puts the working
// picture's alpha back, while the overlay keeps the earlier discs.
Painted PaintStrokes(const CDibImage& photo, FirstChange change, const std::vector<CPoint>& dabs, int radius,
                     bool discAClick)
{
    CEffectProcessor fx;
    Painted p{CDibImage(photo), CDibImage(photo)};
    // A photo with an alpha plane of its own keeps it; only one without gets a full plane, because
    // the stamps and the backups below work on alpha.
    if (!p.work.AlphaIsValid()) {
        p.work.AlphaCreate();
        p.work.AlphaSet(BYTE(255));
    }
    if (!p.overlay.AlphaIsValid()) {
        p.overlay.AlphaCreate();
        p.overlay.AlphaSet(BYTE(255));
    }
    // Both backups must be taken before the next two steps, while the overlay still has its full
    // alpha and the working picture its unchanged colours. Taken later, they would hand the stamps
    // an already cleared overlay and an already changed photo.
    const CDibImage overlayBackup(p.overlay), baseBackup(p.work);
    p.overlay.AlphaSet(BYTE(0));
    ApplyFirstChange(fx, change, 3, p.work);
    CDibImage profile, mask;
    FillBrushProfile(profile, 3);
    MakeBrushMask(profile, radius, mask);
    for (const CPoint& at : dabs) {
        // Only the working picture's alpha goes back. The overlay therefore stays opaque at
        // earlier discs that the working picture covers again, a state the merge has to handle.
        if (discAClick) p.work.AlphaCopy(baseBackup);
        StampBrush(&p.overlay, &overlayBackup, &p.work, &baseBackup, &mask, at.x, at.y, radius);
    }
    return p;
}

TEST(MaskBrushPanels, OkMergeEqualsTheWholePictureCompositeInEveryPixel)
{
    // Rows of 41 pixels take 123 bytes at 24 bits and are padded to 124, so code that ignores the
    // padding would go wrong here.
    const int w = 41, h = 67;
    CDibImage opaque = CheckerPhoto(w, h);
    // A photo of its own with transparent and half-transparent pixels.
    CDibImage seeThrough = CheckerPhoto(w, h);
    seeThrough.AlphaCreate();
    // The six left columns are fully transparent and the rest take scattered values, such as (10 *
    // 37 + 3 * 11) % 256 = 147 at (10, 3).
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) seeThrough.AlphaSet(x, y, BYTE(x < 6 ? 0 : (x * 37 + y * 11) % 256));
    struct Case {
        const char* name;
        // This is a reference, so both photos have to outlive the table of cases.
        const CDibImage& photo;
        FirstChange change;
        std::vector<CPoint> dabs;
        bool discAClick;
    };
    // With a radius of 6 these dabs touch only rows near 14 to 30 of the 67, which leaves rows
    // without any paint above and below them.
    const std::vector<CPoint> stroke = {{5, 20}, {12, 21}, {19, 22}, {30, 24}};
    const Case cases[] = {
        {"grey, a stroke over some rows", opaque, FirstChange::Grey, stroke, false},
        {"blurred, a stroke over some rows", opaque, FirstChange::Blur, stroke, false},
        {"as it is, a dab at the corner", opaque, FirstChange::None, {{0, 0}}, false},
        {"blurred, a disc, then one a click away", opaque, FirstChange::Blur, {{20, 15}, {20, 50}}, true},
        {"grey, nothing painted", opaque, FirstChange::Grey, {}, false},
        {"blurred, nothing painted", opaque, FirstChange::Blur, {}, false},
        {"as it is, nothing painted", opaque, FirstChange::None, {}, false},
        {"see-through photo, grey, a stroke", seeThrough, FirstChange::Grey, stroke, false},
        {"see-through photo, blurred, nothing painted", seeThrough, FirstChange::Blur, {}, false},
    };
    // Several threads, so that the rows are merged in bands.
    const workerpool::ScopedThreads threads(4);
    CEffectProcessor fx;
    for (const Case& c : cases) {
        const Painted p = PaintStrokes(c.photo, c.change, c.dabs, 6, c.discAClick);
        // The merge as the panel made it before: the whole working picture
        // laid over a copy of the whole overlay.
        const CDibImage top(p.work);
        CDibImage expected;
        ASSERT_TRUE(fx.AlphaCompositeAt(&top, &p.overlay, &expected, 0, 0)) << c.name;
        // The merge writes into its working picture and may use up the overlay, so it gets copies
        // and the painted pair stays as it was.
        CDibImage merged(p.work), overlay(p.overlay);
        ASSERT_TRUE(MergePainted(fx, overlay, merged)) << c.name;
        // Depth and size are settled first, because the loop below reads both pictures at the same
        // coordinates.
        ASSERT_EQ(merged.GetBpp(), expected.GetBpp()) << c.name;
        ASSERT_EQ(merged.GetWidth(), expected.GetWidth()) << c.name;
        ASSERT_EQ(merged.GetHeight(), expected.GetHeight()) << c.name;
        ASSERT_TRUE(merged.AlphaIsValid()) << c.name;
        // Counting the differences gives one failure per case instead of up to 41 * 67 = 2747
        // messages.
        int differing = 0;
        for (LONG y = 0; y < h; ++y)
            for (LONG x = 0; x < w; ++x) {
                const RGBQUAD a = merged.GetPixelColor(x, y), b = expected.GetPixelColor(x, y);
                // Colours and alpha must match exactly, with no tolerance for rounding.
                if (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue ||
                    merged.AlphaGet(x, y) != expected.AlphaGet(x, y))
                    ++differing;
            }
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST(MaskBrushPanels, FirstChangeGreysOrBlursOrLeaves)
{
    CEffectProcessor fx;
    const CDibImage source = CheckerPhoto(24, 16);
    CDibImage grey(source);
    grey.AlphaCreate();
    ASSERT_TRUE(ApplyFirstChange(fx, FirstChange::Grey, 0, grey));
    EXPECT_TRUE(grey.IsGrayScale());
    EXPECT_TRUE(grey.AlphaIsValid());
    CDibImage same(source);
    // The strength of 8 must have no effect when the change is none.
    ASSERT_TRUE(ApplyFirstChange(fx, FirstChange::None, 8, same));
    EXPECT_TRUE(SameColours(source, same));
    CDibImage blurred(source), expected(source);
    ASSERT_TRUE(ApplyFirstChange(fx, FirstChange::Blur, 8, blurred));
    ASSERT_TRUE(fx.GaussianBlur(&expected, &expected, 8.0, 0, 0));
    EXPECT_TRUE(SameColours(expected, blurred));
    // Without this check, a blur that did nothing would pass the comparison above, since both
    // pictures would still equal the source.
    EXPECT_FALSE(SameColours(source, blurred));
}

}  // namespace
