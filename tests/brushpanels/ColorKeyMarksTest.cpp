#include "brushpanels/ColorKeyMarks.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

namespace {

CDibImage GradientPicture(int w, int h)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) picture.SetPixelColor(x, y, RGBQUAD{BYTE(x * 20), BYTE(y * 20), 90, 0});
    return picture;
}

TEST(ColorKeyMarks, TheMapCoversTheAreaTheRoutinesVisit)
{
    CDibImage whole = GradientPicture(12, 8);
    CColorKeyMarks marks;
    ASSERT_TRUE(marks.Make(whole));
    EXPECT_EQ(96u, marks.Count());
    for (size_t i = 0; i < marks.Count(); ++i) ASSERT_EQ(0, marks.Cells()[i]);

    // A selection reaching past the right and top edges: the box clamped.
    CDibImage selected = GradientPicture(12, 8);
    selected.SelectionCreate();
    const RECT box = {7, 20, 30, 3};  // left, top, right, bottom (rows from the bottom)
    selected.SelectionAddRect(box);
    ASSERT_TRUE(marks.Make(selected));
    EXPECT_EQ(5, marks.Width());
    EXPECT_EQ(5, marks.Height());
    EXPECT_TRUE(marks.Fits(selected));
    EXPECT_FALSE(marks.Fits(whole));
    // The routine accepts the map and takes only pixels inside the box.
    CEffectProcessor fx;
    EXPECT_TRUE(fx.PickTransparentColor(&selected, &selected, 90, 80, 160, 0, 255, marks.Cells(), marks.Count(), 1));
    EXPECT_EQ(255, selected.AlphaGet(6, 4));
    EXPECT_EQ(0, selected.AlphaGet(7, 3));
    EXPECT_EQ(0, selected.AlphaGet(11, 7));
    EXPECT_EQ(1, marks.Cells()[0]);
    EXPECT_EQ(1, marks.Cells()[marks.Count() - 1]);
}

TEST(ColorKeyMarks, AnEmptyPictureMakesNoMap)
{
    CDibImage empty;
    CColorKeyMarks marks;
    EXPECT_FALSE(marks.Make(empty));
    EXPECT_EQ(0u, marks.Count());
    EXPECT_EQ(nullptr, marks.Cells());
}

}  // namespace
