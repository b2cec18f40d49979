// How the docking bar answers the docking layout and keeps its sizes.
#include "skin/DockBarSizes.h"

#include <gtest/gtest.h>

namespace {

// The bits have the values of the MFC LM_ layout flags (LM_STRETCH 0x01 up to LM_LENGTHY 0x20), so
// a case can combine them just as a docking layout call does.
constexpr DWORD kStretch = 0x01, kHorz = 0x02, kMru = 0x04, kHorzDock = 0x08, kVertDock = 0x10, kLengthY = 0x20;

TEST(DockBarSizes, LayoutByMode)
{
    struct Case {
        const char* name;
        bool keep;
        int length;
        DWORD mode;
        CSize result, docked, current;
    };
    // Width and height differ, so a result that swaps the axes or changes the wrong one fails.
    const CSize start(200, 500);
    // A length of -1 asks for the stored size, and stretching replaces one side of the answer with
    // 32767 without touching what is stored. Any other length sets the height when kLengthY is
    // given and the width otherwise. It goes into current, and into docked only when keep is true.
    const Case cases[] = {
        {"stretched horizontal dock", false, -1, kHorzDock | kStretch | kHorz, {32767, 500}, start, start},
        {"left bar stretched vertically", false, -1, kVertDock | kStretch, {200, 32767}, start, start},
        {"docked without stretch", false, -1, kVertDock, start, start, start},
        {"most recent width", false, -1, kMru, start, start, start},
        {"floating height, docked kept", false, 300, kLengthY, {200, 300}, start, {200, 300}},
        {"floating height, keep-length", true, 300, kLengthY, {200, 300}, {200, 300}, {200, 300}},
        {"floating width, docked kept", false, 120, 0, {120, 500}, start, {120, 500}},
        {"floating width, keep-length", true, 120, 0, {120, 500}, {120, 500}, {120, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockBarSizes s;
        s.Reset(start, c.keep);
        CSize r = s.Layout(c.length, c.mode);
        EXPECT_EQ(c.result.cx, r.cx);
        EXPECT_EQ(c.result.cy, r.cy);
        EXPECT_EQ(c.docked.cx, s.docked.cx);
        EXPECT_EQ(c.docked.cy, s.docked.cy);
        EXPECT_EQ(c.current.cx, s.current.cx);
        EXPECT_EQ(c.current.cy, s.current.cy);
    }
}

TEST(DockBarSizes, FloatingLengthDoesNotMoveTheDockedSize)
{
    DockBarSizes s;
    s.Reset(CSize(200, 500), false);
    // This leaves current at 90 x 500. The docked request that follows must still answer 200 x
    // 500, so it can't be served from current.
    s.Layout(90, 0);
    CSize again = s.Layout(-1, kVertDock);
    EXPECT_EQ(200, again.cx);
    EXPECT_EQ(500, again.cy);
}

TEST(DockBarSizes, SetAlongSideBySide)
{
    struct Case {
        const char* name;
        int size;
        UINT dock;
        bool accepted;
        CSize sizes;
    };
    // The dock ids are MFC's dock bar ids. Top and bottom bars take the size as height, left and
    // right bars as width: 40 on the left turns 200 x 500 into 40 x 500. An unknown id is accepted
    // but changes nothing, while a negative size is refused.
    const Case cases[] = {
        {"top: height", 40, 0xE81B, true, {200, 40}},
        {"bottom: height", 40, 0xE81E, true, {200, 40}},
        {"left: width", 40, 0xE81C, true, {40, 500}},
        {"right: width", 40, 0xE81D, true, {40, 500}},
        {"floating: no size", 40, 123, true, {200, 500}},
        {"negative: ignored", -1, 0xE81C, false, {200, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DockBarSizes s;
        s.Reset(CSize(200, 500), false);
        EXPECT_EQ(c.accepted, s.SetAlongSide(c.size, c.dock));
        // The three sizes have to move together.
        for (CSize got : {s.defaultSize, s.docked, s.current}) {
            EXPECT_EQ(c.sizes.cx, got.cx);
            EXPECT_EQ(c.sizes.cy, got.cy);
        }
    }
}

}  // namespace
