// The sliders' value mapping: range and page step rules, where the thumb
// stands, which value the mouse and the keys ask for, and the pop-up's
// 100-pixel track; empty ranges and tracks map to the minimum.
#include "skin/SliderGeometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Sets up ranges and checks the conversions between values and pixels in both directions, along
// with the steps made by clicks and keys. SetBounds comes before SetPage because the page is
// limited by the width of the range. The bar functions take a SliderRange, whereas the pop-up pair
// takes plain bounds and has a track of its own. Results that would leave the range are expected
// to stop at its ends.
SliderRange Range(int a, int b, int page = 1)
{
    SliderRange r;
    r.SetBounds(a, b);
    r.SetPage(page);
    return r;
}

TEST(SliderGeometry, BoundsAndPageStep)
{
    struct Case {
        const char* name;
        int a, b, page;
        int min, max, wantPage;
    };
    // The floor of 1 is stronger than the cap: an empty range has width 0 but still keeps a page
    // of 1.
    const Case cases[] = {
        {"bounds in order", 0, 100, 5, 0, 100, 5},
        {"bounds swapped", 100, 0, 5, 0, 100, 5},
        {"negative range", 255, -255, 10, -255, 255, 10},
        {"page 0 becomes 1", 0, 100, 0, 0, 100, 1},
        {"negative page becomes 1", 0, 100, -7, 0, 100, 1},
        {"page above the range becomes the range", 0, 100, 500, 0, 100, 100},
        {"empty range keeps a page of 1", 5, 5, 10, 5, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SliderRange r = Range(c.a, c.b, c.page);
        EXPECT_EQ(c.min, r.min);
        EXPECT_EQ(c.max, r.max);
        EXPECT_EQ(c.wantPage, r.page);
    }
}

TEST(SliderGeometry, ThumbAndMouse)
{
    struct Case {
        const char* name;
        SliderRange range;
        int pos;
        int clientWidth, thumbWidth;
        int thumbLeft;
        int mouseX, valueAtMouse;
    };
    // The mouse marks the thumb's middle, so half its width is taken off first: at x = 12, (12 -
    // 5) * 10 / 100 = 0.7 is cut to 0. In the negative range, (105 - 5) * 200 / 200 = 100 is added
    // to -100, giving 0. The full int range spans more than an int can hold, so its width needs a
    // wider type.
    const Case cases[] = {
        // 0..100 on a 110-pixel track with a 10-pixel thumb: one pixel a unit.
        {"middle", Range(0, 100), 50, 110, 10, 50, 55, 50},
        {"left end", Range(0, 100), 0, 110, 10, 0, 5, 0},
        {"right end", Range(0, 100), 100, 110, 10, 100, 105, 100},
        {"beyond the right end clamps", Range(0, 100), 100, 110, 10, 100, 900, 100},
        {"beyond the left end clamps", Range(0, 100), 0, 110, 10, 0, -300, 0},
        {"negative range", Range(-100, 100), 0, 210, 10, 100, 105, 0},
        {"truncation towards zero", Range(0, 10), 3, 110, 10, 30, 12, 0},
        {"empty range: thumb left, everything the minimum", Range(7, 7), 7, 110, 10, 0, 80, 7},
        {"track no wider than the thumb", Range(0, 100), 60, 10, 10, 0, 8, 0},
        {"track narrower than the thumb", Range(0, 100), 60, 6, 10, 0, 8, 0},
        {"full int range does not overflow", Range(INT_MIN, INT_MAX), INT_MAX, 110, 10, 100, 105, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This function takes the free travel, not the client width; it is zero or negative when
        // the thumb fills the track.
        EXPECT_EQ(c.thumbLeft, SliderThumbLeft(c.range, c.pos, c.clientWidth - c.thumbWidth));
        EXPECT_EQ(c.valueAtMouse, SliderValueAt(c.range, c.mouseX, c.clientWidth, c.thumbWidth));
    }
}

TEST(SliderGeometry, PageClicksAndKeys)
{
    const SliderRange r = Range(0, 100, 5);
    struct Case {
        const char* name;
        int pos, x;
        int want;
    };
    const Case clicks[] = {
        {"right of the thumb adds a page", 50, 90, 55},
        {"left of the thumb subtracts a page", 50, 10, 45},
        {"on the thumb's columns nothing", 50, 55, 50},
        {"at the maximum stays", 98, 90, 100},
        {"at the minimum stays", 2, 10, 0},
    };
    for (const Case& c : clicks) {
        SCOPED_TRACE(c.name);
        // The thumb occupies 50 to 60 in each click, whatever pos says, so the click's side is
        // judged by these columns alone.
        EXPECT_EQ(c.want, SliderPageClick(r, c.pos, c.x, 50, 60));
    }
    struct Key {
        UINT key;
        int pos, want;
    };
    // 0x25 and 0x28 subtract one, 0x27 and 0x26 add one, and the ends hold. 0x21 and 0x24 change
    // nothing, and the page of 5 plays no part.
    const Key keys[] = {
        {0x25, 50, 49}, {0x28, 50, 49}, {0x27, 50, 51}, {0x26, 50, 51},
        {0x25, 0, 0},   {0x27, 100, 100}, {0x21, 50, 50}, {0x24, 50, 50},
    };
    for (const Key& k : keys) EXPECT_EQ(k.want, SliderKeyStep(r, k.pos, k.key)) << "key " << k.key << " at " << k.pos;
}

TEST(SliderGeometry, PopupTrack)
{
    struct Case {
        int min, max, value, offset;
        int offsetIn, valueOut;
    };
    // The two directions are separate checks: offset belongs to value, valueOut to offsetIn. A
    // value of 50 in 0..200 gives 50 * 100 / 200 = 25, and offsets 200 and -12 are clamped to the
    // track's ends.
    const Case cases[] = {
        {0, 100, 40, 40, 40, 40},
        {0, 100, 100, 100, 200, 100},
        {0, 100, 0, 0, -12, 0},
        {0, 200, 50, 25, 25, 50},
        {-100, 100, 0, 50, 50, 0},
        {5, 5, 5, 0, 60, 5},  // no span: offset 0, every offset the minimum
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.offset, PopupThumbOffset(c.value, c.min, c.max)) << c.min << ".." << c.max << " value " << c.value;
        EXPECT_EQ(c.valueOut, PopupValueAt(c.offsetIn, c.min, c.max)) << c.min << ".." << c.max << " at " << c.offsetIn;
    }
}

}  // namespace
