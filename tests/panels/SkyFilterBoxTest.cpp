// The sky-filter panel's box: the top half until the user moves the box,
// then the moved box truncated to whole pixels, and the boxes that take no
// gradient.
#include "panels/SkyFilterBox.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(SkyFilterBoxTest, TheTopHalfUntilMovedThenTheMovedBoxInWholePixels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        int width, height;
        bool defaultBox;
        SkyBoxPixels box;
        SkyFilterArea area;
        bool empty;
    } cases[] = {
        {"default", 1000, 800, true, {5, 5, 10, 10}, {0, 0, 1000, 400}, false},
        {"odd height", 1000, 801, true, {}, {0, 0, 1000, 400}, false},
        {"one row: no gradient", 1000, 1, true, {}, {0, 0, 1000, 0}, true},
        {"moved", 1000, 800, false, {100.9f, 420.5f, 300.99f, 200.2f}, {100, 420, 300, 200}, false},
        {"moved to nothing", 1000, 800, false, {10, 10, 0.5f, 40}, {10, 10, 0, 40}, true},
        {"not a number", 1000, 800, false, {nan, 1e20f, 50, 50}, {0, 1000000000, 50, 50}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkyFilterArea area = SkyFilterBox(c.width, c.height, c.defaultBox, c.box);
        EXPECT_EQ(c.area.x, area.x);
        EXPECT_EQ(c.area.y, area.y);
        EXPECT_EQ(c.area.width, area.width);
        EXPECT_EQ(c.area.height, area.height);
        EXPECT_EQ(c.empty, area.IsEmpty());
    }
}

}  // namespace
