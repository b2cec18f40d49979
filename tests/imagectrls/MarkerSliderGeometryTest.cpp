// The marker slider's layout and value mapping.
#include "imagectrls/MarkerSliderGeometry.h"

#include "tests/skin/RectPrint.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A 216 x 40 client: the bar runs from 10 to 206 (196 wide) over the top
// 20 pixels, the 20-pixel marker below it.
const CRect kSliderClient(0, 0, 216, 40);

TEST(MarkerSlider, BarAndMarkerFollowThePosition)
{
    EXPECT_EQ(CMarkerSliderModel::Bar(kSliderClient), CRect(10, 0, 206, 20));
    struct Case {
        int min, max, pos;
        CRect marker;
    };
    const Case cases[] = {
        {0, 100, 0, {0, 20, 20, 40}},
        {0, 100, 50, {98, 20, 118, 40}},
        {0, 100, 100, {196, 20, 216, 40}},
        {-50, 50, 0, {98, 20, 118, 40}},
        // One value only: the divisor stays 1, the marker at the start.
        {7, 7, 7, {0, 20, 20, 40}},
        // The widest range does not overflow.
        {INT_MIN, INT_MAX, INT_MAX, {196, 20, 216, 40}},
    };
    for (const Case& c : cases) {
        CMarkerSliderModel slider;
        slider.SetRange(c.min, c.max);
        slider.SetPos(c.pos);
        EXPECT_EQ(slider.Marker(kSliderClient), c.marker) << c.min << ".." << c.max << " at " << c.pos;
    }
}

TEST(MarkerSlider, DragMapsTheMouseToAPositionInTheRange)
{
    struct Case {
        int min, max, x, pos;
    };
    const Case cases[] = {
        {0, 100, 10, 0},   {0, 100, 108, 50}, {0, 100, 206, 100}, {0, 100, -40, 0},
        {0, 100, 500, 100}, {-50, 50, 108, 0}, {3, 3, 150, 3},
    };
    for (const Case& c : cases) {
        CMarkerSliderModel slider;
        slider.SetRange(c.min, c.max);
        slider.DragTo(c.x, kSliderClient);
        EXPECT_EQ(slider.GetPos(), c.pos) << c.min << ".." << c.max << " x " << c.x;
    }
    // A client no wider than half its height still maps without dividing by 0.
    CMarkerSliderModel slider;
    slider.DragTo(12, CRect(0, 0, 10, 40));
    EXPECT_EQ(slider.GetPos(), 100);
}

TEST(MarkerSlider, PressPagesTowardsItAndKeepsTheRange)
{
    CMarkerSliderModel slider;
    slider.SetRange(0, 100);
    slider.SetPageSize(30);
    slider.SetPos(50);
    EXPECT_TRUE(slider.Press({100, 10}, kSliderClient));
    EXPECT_EQ(slider.GetPos(), 50);
    EXPECT_FALSE(slider.Press({210, 10}, kSliderClient));
    EXPECT_EQ(slider.GetPos(), 80);
    slider.Press({210, 30}, kSliderClient);
    EXPECT_EQ(slider.GetPos(), 100);
    slider.Press({2, 10}, kSliderClient);
    EXPECT_EQ(slider.GetPos(), 70);
    // Under the bar, within its span: neither side.
    EXPECT_FALSE(slider.Press({100, 30}, kSliderClient));
    EXPECT_EQ(slider.GetPos(), 70);
}

TEST(MarkerSlider, RangeInEitherOrderKeepsThePositionInside)
{
    CMarkerSliderModel slider;
    slider.SetPos(90);
    slider.SetRange(40, 10);
    EXPECT_EQ(slider.GetMin(), 10);
    EXPECT_EQ(slider.GetMax(), 40);
    EXPECT_EQ(slider.GetPos(), 40);
    EXPECT_EQ(slider.Range(), 30);
}

}  // namespace
