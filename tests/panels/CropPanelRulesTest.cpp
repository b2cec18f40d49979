// The free-crop panel's rules: its ratio list and which item a frame's ratio
// is, the ratio terms, sizes and positions as typed and shown, and what the
// panel shows for a state of the frame.
#include "panels/CropPanelRules.h"
#include "Utf8Text.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using testsupport::Narrow;

TEST(CropPanelRulesTest, TheListHoldsElevenItemsWithTheirTermsAndTexts)
{
    // Null marks an item whose text comes from a string key. Each preset sets either text or key
    // and leaves the other null, which the loop checks both ways.
    const char* literal[kCropRatioCount] = {nullptr, "1:1", "4:3", "16:9", "16:10", nullptr,
                                            "2:3",   "4:5", "5:7", "8.5:11", nullptr};
    const CropRatioPreset* presets = CropRatioPresets();
    for (int item = 0; item < kCropRatioCount; ++item) {
        SCOPED_TRACE(item);
        if (literal[item]) {
            ASSERT_NE(nullptr, presets[item].text);
            EXPECT_EQ(literal[item], Narrow(presets[item].text));
            EXPECT_EQ(nullptr, presets[item].key);
        } else {
            EXPECT_EQ(nullptr, presets[item].text);
            ASSERT_NE(nullptr, presets[item].key);
        }
    }
    EXPECT_EQ("m_WHPer1", Narrow(presets[0].key));
    EXPECT_EQ("m_WHPer2", Narrow(presets[5].key));
    EXPECT_EQ("m_WHPer3", Narrow(presets[10].key));

    // Item 0 has no fixed terms: it returns the picture size passed in, here 1000 and 800. The
    // others ignore that size.
    struct Case {
        int item;
        float first, second;
    } terms[] = {{0, 1000, 800}, {1, 1, 1}, {3, 16, 9}, {5, 1, 0.618f}, {9, 8.5f, 11}};
    for (const Case& c : terms) {
        float first = 0, second = 0;
        ASSERT_TRUE(CropRatioTerms(c.item, 1000, 800, &first, &second)) << c.item;
        EXPECT_FLOAT_EQ(c.first, first) << c.item;
        EXPECT_FLOAT_EQ(c.second, second) << c.item;
    }
    // The 7s are markers: a refused item returns false and must leave the caller's first term as
    // it was.
    float first = 7, second = 7;
    EXPECT_FALSE(CropRatioTerms(kCropCustomRatio, 1000, 800, &first, &second));
    EXPECT_FALSE(CropRatioTerms(-1, 1000, 800, &first, &second));
    EXPECT_EQ(7.0f, first);
}

TEST(CropPanelRulesTest, AFramesRatioIsTheFirstItemWithinAThousandth)
{
    // The ratio is first / second, compared in list order. On a square picture items 0 and 1 are
    // both 1.0, so the lower index wins. 1.3339 is about 0.0006 from 4:3 and matches; 1.3345 is
    // about 0.0012 away and gives -1. 1:0.618 is about 1.618, far enough from 16:10 at 1.6 to
    // reach item 5.
    struct Case {
        float first, second;
        int width, height;
        int item;
    } cases[] = {
        {1000, 1000, 1000, 800, 1},   // a square frame on a 5:4 picture: "1:1"
        {1000, 1000, 800, 800, 0},    // on a square picture the own ratio comes first
        {1000, 800, 1000, 800, 0},
        {4, 3, 1000, 800, 2},
        {1.3339f, 1, 1000, 800, 2},   // inside the tolerance of the stored 1.333333
        {1.3345f, 1, 1000, 800, -1},  // outside it
        {16, 9, 1000, 800, 3},
        {1, 0.618f, 1000, 800, 5},
        {8.5f, 11, 1000, 800, 9},
        {2, 3, 1000, 800, 6},
        {3, 1, 1000, 800, -1},
        {1, 0, 1000, 800, -1},  // no second term: nothing to compare
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.item, RecognizeCropRatio(c.first, c.second, c.width, c.height))
            << c.first << ":" << c.second << " on " << c.width << "x" << c.height;
}

TEST(CropPanelRulesTest, RatioTermsReadAsDecimalsAndShowUpToThreeDecimals)
{
    // The golden section's 0.618 is a term, not 0 (which would make 1:1).
    struct Read {
        // A term must be positive to divide by, so zero, negative, empty and non-numeric text all
        // read as 1. Trailing characters are dropped, and a huge number is capped at 1e9.
        const wchar_t* typed;
        float term;
    } reads[] = {{L"0.618", 0.618f}, {L"8.5", 8.5f}, {L"16", 16}, {L"0", 1}, {L"-3", 1}, {L"", 1},
                 {L"abc", 1},        {L"2x", 2},     {L"99999999999999999999999", 1e9f}};
    for (const Read& r : reads) EXPECT_FLOAT_EQ(r.term, ReadRatioTerm(r.typed)) << Narrow(r.typed);

    // Rounding to three decimals comes with dropped trailing zeros: 1.0004 shows as "1", not
    // "1.000".
    struct Show {
        float term;
        const char* shown;
    } shows[] = {{1, "1"}, {1000, "1000"}, {0.618f, "0.618"}, {8.5f, "8.5"}, {1.25f, "1.25"}, {0.75f, "0.75"},
                 {1.0004f, "1"}, {2.3333333f, "2.333"}};
    for (const Show& s : shows) EXPECT_EQ(s.shown, Narrow(ShowRatioTerm(s.term))) << s.term;
}

TEST(CropPanelRulesTest, SizesAndPositionsReadBoundedAndClamp)
{
    // Unlike a ratio term, unreadable text gives 0 here and a negative number is kept; bounding it
    // is left to the clamps below. Reading stops at the decimal point, and numbers beyond int stop
    // at its limits instead of wrapping.
    struct Read {
        const wchar_t* typed;
        int value;
    } reads[] = {{L"300", 300}, {L"0", 0}, {L"-5", -5}, {L"", 0}, {L"x", 0}, {L"12.9", 12},
                 {L"99999999999999999999", INT_MAX}, {L"-99999999999999999999", INT_MIN}};
    for (const Read& r : reads) EXPECT_EQ(r.value, ReadCropNumber(r.typed)) << Narrow(r.typed);

    EXPECT_EQ(1, ClampCropSize(0));
    EXPECT_EQ(1, ClampCropSize(INT_MIN));
    EXPECT_EQ(300, ClampCropSize(300));
    // A position runs from 0 to side - 1, so on a side of 1000 the largest is 999, the last pixel.
    EXPECT_EQ(0, ClampCropPos(-5, 1000));
    EXPECT_EQ(999, ClampCropPos(5000, 1000));
    EXPECT_EQ(999, ClampCropPos(INT_MAX, 1000));
    EXPECT_EQ(250, ClampCropPos(250, 1000));
}

TEST(CropPanelRulesTest, TheControlsShowTheFrameAndTheItemItsRatioIs)
{
    // The cases below replace only the terms and the lock. Position and size stay at 250, 200 and
    // 500 x 400, even where the terms say 1:1, so the item found follows the terms and not the
    // size.
    CropFrameState opening;
    opening.pictureWidth = 1000, opening.pictureHeight = 800;
    opening.left = 250, opening.top = 200, opening.width = 500, opening.height = 400;
    opening.ratioFirst = 1000, opening.ratioSecond = 800;

    // Here item is the list's selection before the call and item2 the one after. 1000:1000 is
    // recognized as item 1 and shows that preset's own terms, "1" and "1". 8.5:11 would match item
    // 9, but a list standing on the custom item stays there. With the lock on, 1:1 does not move
    // the list from item 3.
    struct Case {
        const char* name;
        float first, second;
        bool lock;
        int item;
        bool scale;
        int item2;
        const char *ratio1, *ratio2;  // null: not rewritten
        bool lockChecked;
    } cases[] = {
        {"opening", 1000, 800, false, 0, false, 0, "1000", "800", false},
        {"a square after a drag", 1000, 1000, false, 0, false, 1, "1", "1", false},
        {"golden", 1, 0.618f, false, 1, false, 5, "1", "0.618", false},
        {"no preset: item and texts stay", 1000, 300, false, 3, false, 3, nullptr, nullptr, false},
        {"custom shows the terms", 8.5f, 11, false, kCropCustomRatio, false, kCropCustomRatio, "8.5", "11", false},
        {"locked: list and terms stay", 1, 1, true, 3, false, 3, nullptr, nullptr, true},
        {"scaled: the typed size stays", 4, 3, false, 0, true, 2, "4", "3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CropFrameState frame = opening;
        frame.ratioFirst = c.first, frame.ratioSecond = c.second, frame.lock = c.lock;
        // The current selection is passed in because it is also the answer when no preset matches
        // or the lock is on.
        const CropPanelShows shows = ShowCropFrame(frame, c.item, c.scale);
        EXPECT_EQ(c.item2, shows.item);
        // When ratioShown is false the panel keeps the ratio texts it has, so the strings are
        // compared only when it is true.
        EXPECT_EQ(c.ratio1 != nullptr, shows.ratioShown);
        if (c.ratio1) {
            EXPECT_EQ(c.ratio1, Narrow(shows.ratioFirst));
            EXPECT_EQ(c.ratio2, Narrow(shows.ratioSecond));
        }
        EXPECT_EQ(c.lockChecked, shows.lockChecked);
        EXPECT_EQ("250", Narrow(shows.x));
        EXPECT_EQ("200", Narrow(shows.y));
        // Scaling holds back only the size texts: the item, the terms and the position are still
        // updated.
        EXPECT_EQ(!c.scale, shows.sizeShown);
        if (!c.scale) {
            EXPECT_EQ("500", Narrow(shows.width));
            EXPECT_EQ("400", Narrow(shows.height));
        }
    }
}

}  // namespace
