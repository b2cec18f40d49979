// The text-art page's window-free rules: the text attributes built from the
// controls and the controls loaded back from them, the gradient box's growth,
// the enabling rules and the page's rows.
#include "sidebars/TextArtRules.h"

#include <gtest/gtest.h>

// The text art page's names, for this source's tests alone.
namespace textarttest {

namespace {

using namespace textart;

// Both conversions drop the fraction, so a round trip can lose a step: 50 * 255 / 100 gives 127,
// and 127 * 100 / 255 gives 49. Opacity 1 becomes alpha 2 and loads back as 0. Values outside 0 to
// 100 are brought to the nearer end first.
TEST(TextArtMappingTest, OpacityAndAlphaRoundDownBothWays)
{
    const struct {
        int opacity, alpha, loadedBack;
    } cases[] = {{50, 127, 49}, {100, 255, 100}, {0, 0, 0}, {1, 2, 0}, {-5, 0, 0}, {250, 255, 100}};
    for (const auto& c : cases) {
        Controls controls;
        controls.opacity = c.opacity;
        const Attributes attributes = AttributesOf(controls);
        EXPECT_EQ(attributes.alpha, c.alpha) << c.opacity;
        EXPECT_EQ(ControlsOf(attributes, Controls()).opacity, c.loadedBack) << c.opacity;
    }
}

// Types 1 to 4 and modes 0 to 3 are paired out of order, so each direction needs its own mapping.
// A number outside the pairs passes through unchanged, as 7 and -1 do here.
TEST(TextArtMappingTest, GradientTypesAndModesPairBothWays)
{
    const struct {
        int type, mode;
    } cases[] = {{1, 2}, {2, 0}, {3, 1}, {4, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(GradientModeOfType(c.type), c.mode) << c.type;
        EXPECT_EQ(GradientTypeOfMode(c.mode), c.type) << c.mode;
    }
    EXPECT_EQ(GradientModeOfType(7), 7);
    EXPECT_EQ(GradientTypeOfMode(-1), -1);
}

// Bold adds 1 and italic adds 2 to the style. The toggles may contradict one another: left wins
// over centre and centre over right, with left used when none is set. Vertical counts only when
// horizontal is off, and neither set means horizontal.
TEST(TextArtMappingTest, StyleAlignmentAndDirectionComeFromTheToggles)
{
    const struct {
        bool bold, italic;
        int style;
        bool left, centre, right;
        int alignment;
        bool horizontal, vertical;
        BOOL isVertical;
    } cases[] = {
        {false, false, 0, true, true, true, 0, true, true, FALSE},
        {true, false, 1, false, true, true, 1, false, true, TRUE},
        {false, true, 2, false, false, true, 2, false, false, FALSE},
        {true, true, 3, false, false, false, 0, true, false, FALSE},
    };
    for (const auto& c : cases) {
        Controls controls;
        controls.bold = c.bold;
        controls.italic = c.italic;
        controls.left = c.left, controls.centre = c.centre, controls.right = c.right;
        controls.horizontal = c.horizontal, controls.vertical = c.vertical;
        const Attributes a = AttributesOf(controls);
        EXPECT_EQ(a.style, c.style);
        EXPECT_EQ(a.alignment, c.alignment);
        EXPECT_EQ(a.vertical, c.isVertical);
        const Controls back = ControlsOf(a, Controls());
        EXPECT_EQ(back.bold, c.bold);
        EXPECT_EQ(back.italic, c.italic);
        // Whatever mixture went in, loading back leaves exactly one alignment toggle set, and
        // likewise exactly one direction.
        EXPECT_EQ(back.left + back.centre + back.right, 1);
        EXPECT_EQ(back.vertical, c.isVertical != FALSE);
        EXPECT_NE(back.horizontal, back.vertical);
    }
}

// One set of controls goes through all three fills, so the values belonging to the unused fills
// stay present and must not leak into the result. Trailing spaces of the text are dropped while
// the one inside it stays.
TEST(TextArtMappingTest, FillsCarryTheirColoursModeAndTexture)
{
    Controls controls;
    controls.text = L"天 高  ";
    controls.texturePath = L"C:\\t.jpg";
    controls.solidColor = RGB(1, 2, 3);
    controls.gradientStart = RGB(10, 0, 0);
    controls.gradientEnd = RGB(0, 10, 0);
    controls.gradientType = 2;

    controls.fill = Fill::Gradient;
    Attributes a = AttributesOf(controls);
    EXPECT_EQ(a.text, CString(L"天 高"));
    EXPECT_EQ(a.color1, RGB(10, 0, 0));
    EXPECT_EQ(a.color2, RGB(0, 10, 0));
    EXPECT_EQ(a.gradientMode, 0);
    EXPECT_FALSE(a.textureFill);
    // The texture path is carried even when the fill is a gradient; textureFill alone tells
    // whether it is used.
    EXPECT_EQ(a.texturePath, CString(L"C:\\t.jpg"));
    Controls back = ControlsOf(a, Controls());
    EXPECT_EQ(back.fill, Fill::Gradient);
    EXPECT_EQ(back.gradientType, 2);

    // A solid fill is stored as two equal colours, and that equality is what makes ControlsOf
    // choose Solid on the way back.
    controls.fill = Fill::Solid;
    a = AttributesOf(controls);
    EXPECT_EQ(a.color1, RGB(1, 2, 3));
    EXPECT_EQ(a.color2, RGB(1, 2, 3));
    EXPECT_EQ(a.gradientMode, 0);
    back = ControlsOf(a, Controls());
    EXPECT_EQ(back.fill, Fill::Solid);
    EXPECT_EQ(back.solidColor, RGB(1, 2, 3));

    controls.fill = Fill::Picture;
    a = AttributesOf(controls);
    EXPECT_TRUE(a.textureFill);
    // Changed after the mapping, so the path loaded back can only have come from the attributes,
    // not from the controls that built them.
    a.texturePath = L"D:\\other.jpg";
    back = ControlsOf(a, Controls());
    EXPECT_EQ(back.fill, Fill::Picture);
    EXPECT_EQ(back.texturePath, CString(L"D:\\other.jpg"));

    // A gradient with equal ends (a grey preset) loads back as a solid fill.
    controls.fill = Fill::Gradient;
    // Equal ends leave nothing in the attributes to tell this gradient from a solid fill, so its
    // type is not recovered as a gradient.
    controls.gradientStart = controls.gradientEnd = RGB(128, 128, 128);
    back = ControlsOf(AttributesOf(controls), Controls());
    EXPECT_EQ(back.fill, Fill::Solid);
    EXPECT_EQ(back.solidColor, RGB(128, 128, 128));
}

// Size is held to 1 to 128, outline width and shadow offset to 1 to 20. Typing 999 therefore gives
// 128, 20 and 20, while 0 and -3 give 1 in each.
TEST(TextArtMappingTest, TypedNumbersReachTheTextObjectWithinTheSpinsRanges)
{
    const struct {
        int typed;
        float size, outlineWidth;
        int shadowOffset;
    } cases[] = {{0, 1, 1, 1}, {999, 128, 20, 20}, {-3, 1, 1, 1}, {12, 12, 12, 12}};
    for (const auto& c : cases) {
        Controls controls;
        controls.size = controls.outlineWidth = controls.shadowOffset = c.typed;
        const Attributes a = AttributesOf(controls);
        EXPECT_EQ(a.size, c.size) << c.typed;
        EXPECT_EQ(a.outlineWidth, c.outlineWidth) << c.typed;
        EXPECT_EQ(a.shadowOffset, c.shadowOffset) << c.typed;
    }
}

// The second argument of ControlsOf supplies what the object does not have. The outline is on, so
// its colour replaces the current RGB(9, 9, 9); the shadow is off, so its offset of 2 is ignored
// and the current 7 stays.
TEST(TextArtMappingTest, OutlineAndShadowLoadOnlyWhenTheObjectHasThem)
{
    Controls current;
    current.outlineColor = RGB(9, 9, 9);
    current.shadowOffset = 7;
    Attributes a = AttributesOf(Controls());
    a.outline = TRUE, a.outlineColor = RGB(1, 1, 1), a.outlineWidth = 5;
    a.shadow = FALSE, a.shadowOffset = 2;
    const Controls back = ControlsOf(a, current);
    EXPECT_TRUE(back.outline);
    EXPECT_EQ(back.outlineColor, RGB(1, 1, 1));
    EXPECT_EQ(back.outlineWidth, 5);
    EXPECT_FALSE(back.shadow);
    EXPECT_EQ(back.shadowOffset, 7);
}

// Only trailing spaces are cut: leading spaces and the line break inside survive, and a text of
// nothing but spaces becomes empty.
TEST(TextArtMappingTest, OnlySpacesLeaveNothingToConfirm)
{
    EXPECT_TRUE(ConfirmedText(L"   ").IsEmpty());
    EXPECT_TRUE(ConfirmedText(L"").IsEmpty());
    EXPECT_EQ(ConfirmedText(L"  a\r\nb "), CString(L"  a\r\nb"));
}

// Up to nine entries, the new gradient goes in at entries - 1, ahead of the last entry, which
// stays last. From ten on, the entry just before the last is replaced: index 8 of 10, 9 of 11. The
// placed gradient is also the one selected.
TEST(TextArtGradientBoxTest, LoadedGradientsGrowTheBoxFromSevenToTenThenReplace)
{
    const struct {
        int entries;
        GradientPlacement placement;
    } cases[] = {
        {7, {6, false, 6}}, {8, {7, false, 7}}, {9, {8, false, 8}}, {10, {8, true, 8}}, {11, {9, true, 9}},
    };
    for (const auto& c : cases) {
        const GradientPlacement p = PlaceLoadedGradient(c.entries);
        EXPECT_EQ(p.index, c.placement.index) << c.entries;
        EXPECT_EQ(p.replace, c.placement.replace) << c.entries;
        EXPECT_EQ(p.selected, c.placement.selected) << c.entries;
    }
}

// The fill choice enables one group and excludes the other two, while outline and shadow each
// switch their own pair independently. The expected values are positional, so they depend on the
// order of Enabling's fields.
TEST(TextArtEnablingTest, EachBoxEnablesItsOwnControls)
{
    const struct {
        Fill fill;
        bool outline, shadow;
        Enabling enabling;
    } cases[] = {
        {Fill::Solid, false, false, {true, false, false, false, false, false, false, false}},
        {Fill::Gradient, true, false, {false, true, false, false, true, true, false, false}},
        {Fill::Picture, false, true, {false, false, true, true, false, false, true, true}},
    };
    for (const auto& c : cases) {
        Controls controls;
        controls.fill = c.fill, controls.outline = c.outline, controls.shadow = c.shadow;
        const Enabling e = EnablingOf(controls);
        const Enabling& x = c.enabling;
        EXPECT_EQ(e.solidColor, x.solidColor);
        EXPECT_EQ(e.gradientBox, x.gradientBox);
        EXPECT_EQ(e.texturePreview, x.texturePreview);
        EXPECT_EQ(e.browse, x.browse);
        EXPECT_EQ(e.outlineColor, x.outlineColor);
        EXPECT_EQ(e.outlineWidth, x.outlineWidth);
        EXPECT_EQ(e.shadowColor, x.shadowColor);
        EXPECT_EQ(e.shadowOffset, x.shadowOffset);
    }
}

// A control that was not laid out gives an empty rectangle, which the test of the missing browse
// button relies on.
CRect PlaceOfControl(const std::vector<Place>& places, int controlId)
{
    for (const Place& place : places)
        if (place.controlId == controlId) return place.rect;
    return CRect();
}

// Row tops mostly follow at steps of 28: 113 for the font, 169 for strikeout, then 197, 225 and
// 253. The picture row is the taller one, taking 68 from 337 to the outline row at 405.
TEST(TextArtLayoutTest, RowsStandWhereThePageExpectsThem)
{
    const auto all = LayOut(CPoint(0, 0), [](int) { return true; });
    const struct {
        int controlId;
        CRect rect;
    } cases[] = {
        {kTextBox, CRect(4, 8, 159, 80)},          {kConfirm, CRect(99, 85, 159, 105)},
        {kLabelFont, CRect(19, 118, 55, 130)},     {kFont, CRect(60, 113, 153, 133)},
        {kLabelSize, CRect(19, 145, 55, 157)},     {kStrikeout, CRect(135, 169, 155, 189)},
        {kRight, CRect(110, 197, 130, 217)},       {kVertical, CRect(85, 225, 105, 245)},
        {kOpacity, CRect(58, 253, 138, 273)},      {kSolid, CRect(4, 284, 53, 298)},
        {kGradientBox, CRect(58, 309, 138, 329)},  {kTexturePreview, CRect(58, 337, 118, 397)},
        {kBrowse, CRect(123, 377, 153, 397)},      {kOutline, CRect(4, 408, 53, 422)},
        {kOutlineWidth, CRect(108, 405, 153, 425)}, {kShadowOffset, CRect(108, 433, 153, 453)},
    };
    for (const auto& c : cases) EXPECT_EQ(PlaceOfControl(all, c.controlId), c.rect) << c.controlId;

    // Without the browse button the picture row does not advance; the origin shifts all.
    const auto some = LayOut(CPoint(10, -20), [](int id) { return id != kBrowse; });
    // The outline's usual top of 408 loses the picture row's 68 and then the origin's 20, giving
    // 320; its left edge is 4 + 10 = 14.
    EXPECT_EQ(PlaceOfControl(some, kOutline), CRect(14, 320, 63, 334));
    EXPECT_TRUE(PlaceOfControl(some, kBrowse).IsRectEmpty());
}

// The result is the larger of 458 and the offered height plus one. Offers of 0 and 457 both give
// 458, and 458 is the first that makes the page taller.
TEST(TextArtLayoutTest, ThePageIsAtLeast458High)
{
    EXPECT_EQ(PageHeight(0), 458);
    EXPECT_EQ(PageHeight(457), 458);
    EXPECT_EQ(PageHeight(458), 459);
    EXPECT_EQ(PageHeight(900), 901);
}

}  // namespace

}  // namespace textarttest
