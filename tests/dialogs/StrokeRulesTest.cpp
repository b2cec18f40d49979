// The stroke and shadow tool's numbers: one reading of the typed width and
// distance for preview and commit, the preview rectangle's growth by angle,
// the memory limit on growth and the commit's scale.
#include "dialogs/DialogNumbers.h"
#include "dialogs/StrokeRules.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(StrokeRules, TypedNumbersAreReadWholeOrNotAtAll)
{
    const struct {
        const wchar_t* text;
        double width;
        int distance;
    } rows[] = {
        {L"6", 6.0, 6},          {L" 6 ", 6.0, 6},      {L"6.5", 6.5, 0},  // the same 6.5 for preview and OK
        {L"", 0.0, 0},           {L"abc", 0.0, 0},      {L"6px", 0.0, 0},   {L"-3", 0.0, 0},
        {L"1000", 1000.0, 1000}, {L"1001", 0.0, 0},     {L"99999999999999999999", 0.0, 0},
        {L"1e400", 0.0, 0},      {L"nan", 0.0, 0},
    };
    for (const auto& r : rows) {
        EXPECT_DOUBLE_EQ(r.width, ReadStrokeWidth(r.text)) << CString(r.text).ToUtf8();
        EXPECT_EQ(r.distance, ReadShadowDistance(r.text)) << CString(r.text).ToUtf8();
    }
    int value = 7;
    EXPECT_FALSE(ReadWholeInt(L"2147483648", value));
    EXPECT_EQ(7, value);
    EXPECT_TRUE(ReadWholeInt(L"-2147483648", value));
    EXPECT_EQ(INT_MIN, value);
}

TEST(StrokeRules, ThePreviewGrowsRightAndDownByTheAbsoluteOffsets)
{
    const struct {
        bool stroke, shadow;
        double halfWidth;
        int distance;
        double angle;
        long long dx, dy;
    } rows[] = {
        {true, false, 3.0, 6, 315, 4, 4},   // stroke only: w x 1.414214
        {false, true, 3.0, 6, 0, 6, 0},     // to the right
        {false, true, 3.0, 6, 90, 0, 5},    // upwards, grown downwards; sin falls just short of 1
        {false, true, 3.0, 6, 315, 4, 4},   // to the lower right
        {true, true, 3.0, 6, 315, 10, 10},  // (6 + 3) x 0.7071 + 4 each way
        {true, true, 3.0, 0, 315, 4, 4},    // no distance: the stroke's growth
        {false, false, 0.0, 0, 0, 0, 0},
    };
    for (const auto& r : rows) {
        const StrokeGrowth g = PreviewGrowth(r.stroke, r.shadow, r.halfWidth, r.distance, r.angle);
        EXPECT_EQ(r.dx, g.dx) << r.stroke << r.shadow << " " << r.angle;
        EXPECT_EQ(r.dy, g.dy) << r.stroke << r.shadow << " " << r.angle;
    }
    const RECT grown = GrownPreviewRect(RECT{10, 20, 110, 220}, 0.5f, StrokeGrowth{10, 7});
    EXPECT_EQ(10, grown.left);
    EXPECT_EQ(20, grown.top);
    EXPECT_EQ(115, grown.right);
    EXPECT_EQ(223, grown.bottom);
    // A growth far beyond any picture neither overflows the rectangle nor fits in memory.
    const RECT huge = GrownPreviewRect(RECT{0, 0, 100, 100}, 1.0f, StrokeGrowth{LLONG_MAX / 2, 1});
    EXPECT_GT(huge.right, 100);
    EXPECT_FALSE(GrowthFits(100, 100, StrokeGrowth{100000, 100000}));
    EXPECT_TRUE(GrowthFits(4000, 3000, StrokeGrowth{1000, 1000}));
}

TEST(StrokeRules, TheCommitScalesByTheLargerRatioAndNeedsBothPictures)
{
    EXPECT_DOUBLE_EQ(2.0, CommitScale(800, 600, 400, 300));
    EXPECT_DOUBLE_EQ(2.5, CommitScale(1000, 600, 400, 300));
    EXPECT_DOUBLE_EQ(0.0, CommitScale(800, 600, 0, 300));
    EXPECT_DOUBLE_EQ(0.0, CommitScale(0, 600, 400, 300));
    // A width of "6" is applied as 3 in the preview and 6 on a twice larger source.
    EXPECT_DOUBLE_EQ(6.0, ReadStrokeWidth(L"6") * 0.5 * CommitScale(800, 600, 400, 300));
    EXPECT_EQ(0, OpacityToAlpha(0));
    EXPECT_EQ(127, OpacityToAlpha(50));
    EXPECT_EQ(255, OpacityToAlpha(100));
    EXPECT_EQ(255, OpacityToAlpha(1000));
}

}  // namespace
