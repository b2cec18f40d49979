// The skinned push button's state choice, frame maps and icon layout.
#include "skin/SkinButtonLogic.h"

#include "RectPrint.h"

#include <gtest/gtest.h>

namespace {

// Follows a button's drawing decisions from flags to state, from state to picture frame, and from
// sizes to icon and caption rectangles. ChooseButtonState yields an index into a FrameMap, or -1,
// and FrameForState turns either into a frame number. The default maps depend on how many frames
// the picture has. The layout test is independent of the states.
TEST(SkinButtonLogic, StateByFlags)
{
    struct Case {
        const char* name;
        SkinButtonFlags f;
        int state;
    };
    // The arguments follow the order disabled, focused, pressed, hover, toggle, checked, which is
    // needed to read the rows of digits below.
    auto F = [](bool disabled, bool focused, bool pressed, bool hover, bool toggle, bool checked) {
        SkinButtonFlags f;
        f.disabled = disabled, f.focused = focused, f.pressed = pressed, f.hover = hover, f.toggle = toggle,
        f.checked = checked;
        return f;
    };
    // The rows fix the precedence: disabled, then pressed, then hover, then checked toggle, then
    // focused. The checked flag counts only together with toggle. An unchecked toggle at rest
    // gives -1 instead of kBtnNormal.
    const Case cases[] = {
        {"rest", F(0, 0, 0, 0, 0, 0), kBtnNormal},
        {"disabled wins over a checked toggle", F(1, 1, 1, 1, 1, 1), kBtnDisabled},
        {"pressed", F(0, 0, 1, 1, 0, 0), kBtnPressed},
        {"pressed checked toggle", F(0, 0, 1, 0, 1, 1), kBtnCheckedPressed},
        {"checked but not a toggle presses plainly", F(0, 0, 1, 0, 0, 1), kBtnPressed},
        {"hover", F(0, 1, 0, 1, 0, 0), kBtnHover},
        {"hover checked toggle", F(0, 0, 0, 1, 1, 1), kBtnCheckedHover},
        {"focused", F(0, 1, 0, 0, 0, 0), kBtnFocused},
        {"focused checked toggle", F(0, 1, 0, 0, 1, 1), kBtnChecked},
        {"checked toggle", F(0, 0, 0, 0, 1, 1), kBtnChecked},
        {"unchecked toggle bypasses the maps", F(0, 0, 0, 0, 1, 0), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(c.state, ChooseButtonState(c.f)) << c.name;
}

TEST(SkinButtonLogic, DefaultFrameMaps)
{
    struct Case {
        int frames;
        FrameMap skin;
        bool iconKnown;
        FrameMap icon;
    };
    // Each list is indexed by state. Skin and icon maps part ways at five frames, where state 5
    // shows frame 2 for the skin but 0 for the icon, and at three, where only the skin has a map.
    // Unlisted counts such as 7 send each skin state to frame 0.
    const Case cases[] = {
        {1, {{0, 0, 0, 0, 0, 0, 0, 0}}, true, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {3, {{0, 1, 2, 2, 0, 0, 1, 2}}, false, {}},
        {4, {{0, 1, 2, 3, 0, 0, 1, 3}}, true, {{0, 1, 2, 3, 0, 0, 1, 3}}},
        {5, {{0, 1, 2, 3, 4, 2, 1, 3}}, true, {{0, 1, 2, 3, 4, 0, 1, 3}}},
        {8, {{0, 1, 2, 3, 4, 5, 6, 7}}, true, {{0, 1, 2, 3, 4, 5, 6, 7}}},
        {7, {{0, 0, 0, 0, 0, 0, 0, 0}}, false, {}},
        {0, {{0, 0, 0, 0, 0, 0, 0, 0}}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        FrameMap skin = DefaultSkinFrameMap(c.frames);
        FrameMap icon;
        // No expected map contains 9, so finding it afterwards proves that the call left the map
        // alone.
        icon.frame[0] = 9;  // a previous map, kept for unknown counts
        EXPECT_EQ(c.iconKnown, DefaultIconFrameMap(c.frames, icon));
        for (int s = 0; s < kBtnStates; ++s) {
            EXPECT_EQ(c.skin.frame[s], skin.frame[s]) << "state " << s;
            // For unknown counts the other entries were never set here, so only entry 0 is
            // compared, further down.
            if (c.iconKnown) {
                EXPECT_EQ(c.icon.frame[s], icon.frame[s]) << "state " << s;
            }
        }
        if (!c.iconKnown) {
            EXPECT_EQ(9, icon.frame[0]);
        }
    }
}

TEST(SkinButtonLogic, FrameCountsBelowOneCountAsOne)
{
    EXPECT_EQ(1, UsableFrameCount(0));
    EXPECT_EQ(1, UsableFrameCount(-3));
    EXPECT_EQ(4, UsableFrameCount(4));
    // State -1 must not be used as an index; it falls back to frame 0.
    EXPECT_EQ(0, FrameForState(DefaultSkinFrameMap(5), -1));
    EXPECT_EQ(4, FrameForState(DefaultSkinFrameMap(5), kBtnDisabled));
}

TEST(SkinButtonLogic, IconAndCaptionLayout)
{
    struct Case {
        const char* name;
        ButtonLayoutInput in;
        CRect icon, caption;
        bool fits;
    };
    // The icon offset is fixed at (5, 4), so a 16 x 16 icon covers (5, 4)-(21, 20) throughout.
    auto In = [](int w, int h, bool iconOn, int iw, int ih, int layout, int gap, int cw, int ch) {
        ButtonLayoutInput in;
        in.client = CRect(0, 0, w, h);
        in.iconOn = iconOn, in.iconWidth = iw, in.iconHeight = ih;
        in.iconX = 5, in.iconY = 4;
        in.layout = layout, in.gap = gap, in.caption = CSize(cw, ch);
        return in;
    };
    // Beside the icon the caption starts at 5 + 16 + 6 = 27. A 40-pixel caption would then end at
    // 67, beyond 60, so iconFits is false and the caption gets the whole button, though the icon
    // rectangle is still reported. Below the icon it starts at 4 + 16 + 6 = 26 and needs 12 more
    // rows. With a zero-sized icon the x offset drops out and only the gap remains.
    const Case cases[] = {
        {"no icon, gap 0: caption over the whole button", In(80, 24, false, 0, 0, 1, 0, 30, 12), CRect(),
         CRect(0, 0, 80, 24), true},
        {"icon left of the caption", In(80, 24, true, 16, 16, 1, 6, 30, 12), CRect(5, 4, 21, 20),
         CRect(27, 0, 80, 24), true},
        {"caption too wide beside the icon", In(60, 24, true, 16, 16, 1, 6, 40, 12), CRect(5, 4, 21, 20),
         CRect(0, 0, 60, 24), false},
        {"icon taller than the button", In(80, 18, true, 16, 16, 1, 6, 30, 12), CRect(5, 4, 21, 20),
         CRect(0, 0, 80, 18), false},
        {"icon above the caption", In(40, 50, true, 16, 16, 2, 6, 30, 12), CRect(5, 4, 21, 20),
         CRect(0, 26, 40, 50), true},
        {"no room below the icon", In(40, 30, true, 16, 16, 2, 6, 30, 12), CRect(5, 4, 21, 20),
         CRect(0, 0, 40, 30), false},
        {"missing icon picture: caption starts gap pixels in", In(80, 24, true, 0, 0, 1, 6, 30, 12), CRect(),
         CRect(6, 0, 80, 24), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonLayout out = LayOutButton(c.in, CRect());
        EXPECT_EQ(c.icon, out.icon);
        EXPECT_EQ(c.caption, out.caption);
        EXPECT_EQ(c.fits, out.iconFits);
    }
}

}  // namespace
