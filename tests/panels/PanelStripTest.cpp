// The strip geometry of the slider panels with the panels' own metrics:
// the rows centred or compact, every row's controls, the line after the
// last row, the motion-blur dial, the buttons, and no negative sizes.
#include "panels/PanelStrip.h"
#include "panels/SliderPanelFamilies.h"

#include <gtest/gtest.h>

namespace {

std::string Print(const RECT& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

const StripMetrics& MetricsOf(UINT id) { return FindSliderPanelSpec(id)->metrics; }

TEST(PanelStripTest, RowsAreCentredWhenThereIsRoomAndCompactWhenNot)
{
    struct Case {
        UINT panel;
        int width, height;
        const char* area;
        int strip;
        bool compact;
    } cases[] = {
        // Gaussian: 428 wide rows; (1000 - 428) / 2 = 286 spare; strip 20 + 30 + 50.
        {kGaussianBlurPanel, 1000, 600, "286,530 714,550", 100, false},
        // Spare 99 under the 140 margin: the rows keep the margin.
        {kGaussianBlurPanel, 626, 400, "58,330 486,350", 100, false},
        // Exactly room: right 605 - 140 = 465, left 465 - 428 = 37.
        {kGaussianBlurPanel, 605, 400, "37,330 465,350", 100, false},
        // One pixel less: compact, from the minimum left.
        {kGaussianBlurPanel, 604, 400, "37,330 464,350", 100, true},
        // Unsharp mask: 72 high rows, compact 72 too; strip 72 + 14 + 14.
        {kUnsharpMaskPanel, 900, 500, "248,414 652,486", 100, false},
        {kUnsharpMaskPanel, 500, 500, "37,414 356,486", 100, true},
        // Threshold: the compact rows are a pixel lower.
        {kThresholdPanel, 1000, 500, "289,427 712,472", 100, false},
        {kThresholdPanel, 400, 500, "30,428 210,473", 99, true},
        // Narrower than margin and minimum left: the area does not turn over.
        {kMotionBlurPanel, 60, 300, "10,208 10,292", 100, true},
    };
    for (const Case& c : cases) {
        const StripLayout layout = CalcStrip(MetricsOf(c.panel), RECT{0, 0, c.width, c.height});
        EXPECT_EQ(c.area, Print(layout.area)) << c.panel << " at " << c.width;
        EXPECT_EQ(c.strip, layout.stripHeight) << c.panel << " at " << c.width;
        EXPECT_EQ(c.compact, layout.compact) << c.panel << " at " << c.width;
    }
}

TEST(PanelStripTest, RowsStackTwentySixPixelsApartWithTheirControls)
{
    const StripMetrics& m = MetricsOf(kUnsharpMaskPanel);
    const RECT area = {248, 414, 652, 486};
    struct Case {
        int index;
        int labelWidth, offset, editWidth;
        const char *label, *slider, *edit;
    } cases[] = {
        // Label 36 wide, slider from 248 + 31 + 12 to 652 - 35 - 12.
        {0, 36, 31, 35, "248,418 284,430", "291,415 605,433", "617,414 652,434"},
        {1, 36, 31, 35, "248,444 284,456", "291,441 605,459", "617,440 652,460"},
        {2, 36, 31, 35, "248,470 284,482", "291,467 605,485", "617,466 652,486"},
        // The sketch panel's sliders start the label's width along.
        {0, 75, 75, 30, "248,418 323,430", "335,415 610,433", "622,414 652,434"},
    };
    for (const Case& c : cases) {
        const RowRects rects = PlaceRow(m, area, RowTop(m, area.top, c.index), c.labelWidth, 12, c.offset, c.editWidth);
        EXPECT_EQ(c.label, Print(rects.label)) << c.index;
        EXPECT_EQ(c.slider, Print(rects.slider)) << c.index;
        EXPECT_EQ(c.edit, Print(rects.edit)) << c.index;
    }
    // A check box standing for a label is 14 high, a pixel higher up.
    EXPECT_EQ("248,469 323,483", Print(PlaceRow(m, area, RowTop(m, area.top, 2), 75, 14, 75, 30).label));
}

TEST(PanelStripTest, TheLineAfterTheLastRowHoldsNotesChecksAndTips)
{
    const StripMetrics& m = MetricsOf(kRepairPanel);
    const RECT area = {15, 400, 425, 472};
    const int y2 = RowTop(m, area.top, 2);
    EXPECT_EQ(452, y2);
    EXPECT_EQ("15,456 263,468", Print(PlaceInRow(m, area, y2, 0, 248, 12)));        // note
    EXPECT_EQ("259,452 279,472", Print(PlaceInRow(m, area, y2, 12 + 232, 20, 20)));  // tips
    EXPECT_EQ("15,455 57,469", Print(PlaceInRow(m, area, y2, 0, 42, 14)));          // check box
    EXPECT_EQ("15,456 425,468", Print(PlaceInRow(m, area, y2, 0, -1, 12)));         // full-width note
}

TEST(PanelStripTest, RadialBlurCentreRowsShareALineAndTheirRadiosFollowTheDistance)
{
    const StripMetrics& m = MetricsOf(kRadialBlurZoomPanel);
    const RECT area = {21, 400, 613, 466};  // 592 wide: half 286
    const RowRects x = PlaceRow(m, ColumnArea(area, 0), area.top, 55, 12, 50, 30);
    EXPECT_EQ("21,404 76,416", Print(x.label));
    EXPECT_EQ("83,401 265,419", Print(x.slider));
    EXPECT_EQ("277,400 307,420", Print(x.edit));
    const RowRects y = PlaceRow(m, ColumnArea(area, 1), area.top, 55, 12, 50, 30);
    EXPECT_EQ("327,404 382,416", Print(y.label));
    EXPECT_EQ("389,401 571,419", Print(y.slider));
    EXPECT_EQ("583,400 613,420", Print(y.edit));

    // The radio line is the third: quality steps at eighths of W - 20 after
    // the label, the direction pair side by side.
    const int top = RowTop(m, area.top, 2);
    EXPECT_EQ(452, top);
    struct Case {
        RadioPlace place;
        const char* rect;
    } cases[] = {
        {{50, true, 0, 30, 14, 14}, "83,455 113,469"},
        {{50, true, 1, 30, 14, 14}, "154,455 184,469"},
        {{50, true, 2, 30, 14, 14}, "226,455 256,469"},
        {{50, true, 3, 42, 14, 14}, "297,455 339,469"},
        {{0, false, 0, 56, 16, 20}, "21,452 77,468"},
        {{56, true, 0, 56, 16, 20}, "89,452 145,468"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rect, Print(PlaceRadio(m, area, top, c.place)));
    for (UINT id : {kRadialBlurSpinPanel, kRadialBlurZoomPanel}) {
        const SliderPanelSpec& spec = *FindSliderPanelSpec(id);
        EXPECT_EQ(2, spec.RowLines());
        EXPECT_EQ(id == kRadialBlurSpinPanel ? 0 : 2, spec.Defaults().radio);
    }
}

TEST(PanelStripTest, TheMotionBlurDialStandsLeftOfTheDistanceRow)
{
    const StripMetrics& m = MetricsOf(kMotionBlurPanel);
    const RECT area = {100, 300, 600, 384};
    const DialRects dial = PlaceDial(m, area);
    EXPECT_EQ("100,334 136,346", Print(dial.label));
    EXPECT_EQ("142,300 222,380", Print(dial.dial));
    EXPECT_EQ(331, dial.rowTop);
    const RowRects row = PlaceRow(m, area, dial.rowTop, 36, 12, 31, 30, dial.rowIndent);
    EXPECT_EQ("240,335 276,347", Print(row.label));
    EXPECT_EQ("283,332 558,350", Print(row.slider));
    EXPECT_EQ("570,331 600,351", Print(row.edit));
}

TEST(PanelStripTest, ButtonsAndPreviewFollowTheClientAndNeverGoNegative)
{
    const RECT client = {0, 0, 800, 600};
    EXPECT_EQ("624,572 676,593", Print(PlaceButton(client, StripButton::Default)));
    EXPECT_EQ("682,572 734,593", Print(PlaceButton(client, StripButton::Ok)));
    EXPECT_EQ("740,572 792,593", Print(PlaceButton(client, StripButton::Cancel)));
    EXPECT_EQ("0,0 800,500", Print(PlacePreview(client, 100)));
    // A client lower than the strip, a row narrower than label and edit.
    EXPECT_EQ("0,0 800,0", Print(PlacePreview(RECT{0, 0, 800, 60}, 100)));
    const StripMetrics& m = MetricsOf(kGaussianBlurPanel);
    const RowRects rects = PlaceRow(m, RECT{37, 10, 60, 30}, 10, 60, 12, 55, 40);
    EXPECT_EQ(0, rects.slider.Width());
    EXPECT_GE(rects.slider.Height(), 0);
}

}  // namespace
