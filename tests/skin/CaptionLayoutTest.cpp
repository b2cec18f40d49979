// Where the skinned caption puts its bands, buttons, icon and text, and
// the main window's caption text.
#include "skin/CaptionLayout.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Every metric distinct, x and y apart, so a swapped one shows.
FrameMetrics Metrics()
{
    FrameMetrics m;
    m.cxFrame = 4;
    m.cyFrame = 5;
    m.cxDlgFrame = 3;
    m.cyDlgFrame = 2;
    m.cxBorder = 1;
    m.cyBorder = 6;
    m.cyCaption = 20;
    return m;
}

TEST(CaptionLayout, BandsFollowTheStyleFrame)
{
    using namespace captionstyle;
    struct Case {
        const char* name;
        DWORD style;
        bool painted, caption;
        CRect left, top, right, bottom, captionRect;
    };
    const int W = 300, H = 200;
    const Case cases[] = {
        {"sizing frame", kCaption | kThickFrame, true, true, {0, 0, 4, H}, {4, 0, 296, 5}, {296, 0, W, H},
         {4, 195, 296, H}, {4, 0, 296, 25}},
        {"dialog frame", kCaption, true, true, {0, 0, 3, H}, {3, 0, 297, 2}, {297, 0, W, H}, {3, 198, 297, H},
         {3, 0, 297, 22}},
        // A thin border only: one band each side and no caption.
        {"border only", kBorder | kThickFrame, true, false, {0, 0, 1, H}, {1, 0, 299, 6}, {299, 0, W, H},
         {1, 194, 299, H}, {1, 0, 299, 6}},
    };
    for (const Case& c : cases) {
        const NonClientBands b = LayoutNonClient(c.style, W, H, Metrics());
        EXPECT_EQ(b.painted, c.painted) << c.name;
        EXPECT_EQ(b.hasCaption, c.caption) << c.name;
        EXPECT_EQ(b.left, c.left) << c.name;
        EXPECT_EQ(b.top, c.top) << c.name;
        EXPECT_EQ(b.right, c.right) << c.name;
        EXPECT_EQ(b.bottom, c.bottom) << c.name;
        EXPECT_EQ(b.caption, c.captionRect) << c.name;
    }
    // Without a border nothing is ours to paint; a dialog frame alone is no caption.
    EXPECT_FALSE(LayoutNonClient(kThickFrame, W, H, Metrics()).painted);
    EXPECT_FALSE(LayoutNonClient(0x00400000, W, H, Metrics()).painted);
}

TEST(CaptionLayout, StripFramesAreEqualParts)
{
    struct Case { int w, h, frames; CSize expected; };
    const Case cases[] = {
        {100, 20, 4, {25, 20}}, {103, 20, 4, {25, 20}}, {3, 20, 4, {0, 20}},
        {0, 20, 4, {0, 0}}, {100, 0, 4, {0, 0}}, {100, 20, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const CSize s = StripFrameSize(c.w, c.h, c.frames);
        EXPECT_EQ(s.cx, c.expected.cx) << c.w << "x" << c.h << "/" << c.frames;
        EXPECT_EQ(s.cy, c.expected.cy) << c.w << "x" << c.h << "/" << c.frames;
    }
}

TEST(CaptionLayout, ButtonsRunRightToLeftWithAGapEachOfItsOwnStripSize)
{
    const CRect caption(4, 0, 296, 25);
    const CSize sizes[kCaptionButtonCount] = {{20, 16}, {18, 14}, {17, 15}};
    CRect rects[kCaptionButtonCount];
    LayoutCaptionButtons(caption, sizes, rects);
    EXPECT_EQ(rects[kCloseButton], CRect(276, 4, 296, 20));
    EXPECT_EQ(rects[kMaximizeButton], CRect(257, 5, 275, 19));
    EXPECT_EQ(rects[kMinimizeButton], CRect(239, 5, 256, 20));

    // A strip that failed to load gives a place no point can hit.
    const CSize none[kCaptionButtonCount] = {{20, 16}, {0, 0}, {17, 15}};
    LayoutCaptionButtons(caption, none, rects);
    EXPECT_TRUE(rects[kMaximizeButton].IsRectEmpty());
    EXPECT_EQ(rects[kMinimizeButton], CRect(257, 5, 274, 20));
}

TEST(CaptionLayout, IconAndTextPlacement)
{
    struct Case {
        const char* name;
        CaptionAlign align;
        CSize icon;
        CRect iconRect, text, shadow;
    };
    // Caption 400 wide, text 60 x 14, small icon 16 x 16 (slot 21).
    const Case cases[] = {
        {"centred with icon", CaptionAlign::Centred, {16, 16}, {163, 4, 179, 20}, {184, 5, 328, 19}, {185, 6, 328, 19}},
        {"centred without icon", CaptionAlign::Centred, {0, 0}, {}, {174, 5, 328, 19}, {175, 6, 328, 19}},
        // Left-aligned text also stops short by the icon's height.
        {"left with icon", CaptionAlign::Left, {16, 16}, {9, 4, 25, 20}, {30, 5, 312, 19}, {31, 6, 312, 19}},
        {"left without icon", CaptionAlign::Left, {0, 0}, {}, {9, 5, 328, 19}, {10, 6, 328, 19}},
    };
    for (const Case& c : cases) {
        const CaptionTextPlacement p = PlaceCaptionText(CRect(4, 0, 404, 25), CSize(60, 14), c.icon, c.align);
        EXPECT_EQ(p.icon, c.iconRect) << c.name;
        EXPECT_EQ(p.text, c.text) << c.name;
        EXPECT_EQ(p.shadow, c.shadow) << c.name;
    }
}

TEST(CaptionLayout, MainCaptionTextKeepsTheNameAndAddsTheActivePath)
{
    const CString path = L"C:\\photos\\a.jpg", untitled;
    struct Case { const wchar_t* window; bool hasDocument; const wchar_t* expected; };
    const Case cases[] = {
        {L"Tulvane - a.jpg", true, L"Tulvane - [C:\\photos\\a.jpg]"},
        {L"Tulvane - a.jpg", false, L"Tulvane"},
        {L"Tulvane", true, L"Tulvane"},
        {L"Tulvane", false, L"Tulvane"},
        {L"A - B - C", true, L"A - [C:\\photos\\a.jpg]"},
        {L" - rest", true, L" - [C:\\photos\\a.jpg]"},
        {L"Tulvane-a.jpg", true, L"Tulvane-a.jpg"},
        {L"", true, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainCaptionText(c.window, c.hasDocument ? &path : nullptr), CString(c.expected))
            << CString(c.window).ToUtf8();
    // A document without a name: no empty brackets.
    EXPECT_EQ(MainCaptionText(L"Tulvane - new", &untitled), CString(L"Tulvane"));
}

}  // namespace
