// The information page's stacking, the file information's summary lines,
// the navigator's mapping at every zoom and its drag targets, and the
// zoom's whole numbers.
#include "sidebars/InfoPageRules.h"

#include "document/Layer.h"
#include "document/LayerStack.h"
#include "imagelib/DibImage.h"
#include "imagelib/ExifRecord.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

namespace {

TEST(InfoPageRulesTest, PanelsStackUnderTheTitleByTheirHeights)
{
    const struct {
        const char* name;
        int height;
        bool exif, exifShown, navigatorShown;
        CRect exifRect, history, navigator;
    } cases[] = {
        {"EXIF, 500 high", 500, true, true, true, {0, 27, 132, 201}, {0, 201, 132, 333}, {0, 333, 132, 498}},
        {"EXIF, 400 high", 400, true, true, true, {0, 27, 132, 183}, {0, 183, 132, 266}, {0, 266, 132, 398}},
        {"no EXIF", 500, false, true, true, {0, 27, 132, 105}, {0, 105, 132, 333}, {0, 333, 132, 498}},
        {"navigator hidden", 500, true, true, false, {0, 27, 132, 201}, {0, 201, 132, 500}, {}},
        {"file information hidden", 500, true, false, true, {}, {0, 27, 132, 333}, {0, 333, 132, 498}},
        // The history keeps 61 pixels; the navigator gets what is left, never less than nothing.
        {"low page", 240, true, true, true, {0, 27, 132, 183}, {0, 183, 132, 244}, {0, 244, 132, 244}},
    };
    for (const auto& c : cases) {
        const CRect client(0, 0, 132, c.height);
        const InfoPageLayout layout =
            LayOutInfoPage(client, true, c.exifShown, ExifPanelHeight(c.exif, c.height), c.navigatorShown);
        EXPECT_EQ(layout.title, CRect(0, 0, 132, 26)) << c.name;
        EXPECT_EQ(layout.exif, c.exifRect) << c.name;
        EXPECT_EQ(layout.history, c.history) << c.name;
        EXPECT_EQ(layout.navigator, c.navigator) << c.name;
    }
    EXPECT_EQ(LayOutInfoPage(CRect(0, 0, 132, 500), false, true, 78, true).exif, CRect(0, 0, 132, 78));
}

CString Key(const wchar_t* key)
{
    const struct {
        const wchar_t* key;
        const wchar_t* text;
    } texts[] = {
        {L"InfoBar1", L"相机：%s"}, {L"InfoBar2", L"快门：%s秒"}, {L"InfoBar3", L"(1/%d)"},
        {L"InfoBar4", L"光圈：f/%s"}, {L"InfoBar5", L"ISO ："}, {L"InfoBar6", L"焦距：%smm"},
        {L"InfoBar7", L"(35mm 等价:%dmm)"},
    };
    for (const auto& t : texts)
        if (CString(key) == t.key) return t.text;
    return L"?";
}

ExifRecord Camera()
{
    ExifRecord exif{};
    strcpy(exif.model, "  PX-100 ");
    exif.exposureTime = 0.008f;
    exif.fNumber = 2.8f;
    exif.isoSpeed = 200;
    exif.focalLength = 7.4f;
    exif.sensorWidth = 5.76f / 25.4f;  // inches in the record
    exif.isExif = true;
    return exif;
}

using testsupport::Narrow;

TEST(InfoPageRulesTest, SummaryLinesOfACamera)
{
    const std::vector<CString> lines = ExifSummaryLines(Camera(), 174, Key);
    const char* expected[] = {"相机：PX-100", "快门：0.008秒(1/125)", "光圈：f/2.8", "ISO ：200",
                              "焦距：7.4mm(35mm 等价:46mm)"};
    ASSERT_EQ(lines.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(Narrow(lines[i]), expected[i]) << i;
}

TEST(InfoPageRulesTest, SummaryLinesLeaveOutWhatCannotBeShown)
{
    const struct {
        const char* name;
        void (*set)(ExifRecord&);
        int height;
        size_t line;
        const char* text;  // null: the line is not there
    } cases[] = {
        {"one second has no fraction", [](ExifRecord& e) { e.exposureTime = 1.0f; }, 174, 1, "快门：1.000秒"},
        {"no exposure", [](ExifRecord& e) { e.exposureTime = 0; }, 174, 1, "快门：—"},
        {"an exposure too short to count", [](ExifRecord& e) { e.exposureTime = 1e-12f; }, 174, 1, "快门：0.000秒"},
        {"no aperture", [](ExifRecord& e) { e.fNumber = 0; }, 174, 2, "光圈：—"},
        {"no ISO", [](ExifRecord& e) { e.isoSpeed = 0; }, 174, 3, "ISO ：—"},
        {"no focal length", [](ExifRecord& e) { e.focalLength = 0; }, 174, 4, "焦距：—"},
        {"no sensor width", [](ExifRecord& e) { e.sensorWidth = 0; }, 174, 4, "焦距：7.4mm"},
        {"negative sensor width", [](ExifRecord& e) { e.sensorWidth = -0.2f; }, 174, 4, "焦距：7.4mm"},
        {"an equivalent beyond any int", [](ExifRecord& e) { e.sensorWidth = 1e-30f; }, 174, 4, "焦距：7.4mm"},
        {"a low page has no focal length", [](ExifRecord&) {}, 156, 4, nullptr},
    };
    for (const auto& c : cases) {
        ExifRecord exif = Camera();
        c.set(exif);
        const std::vector<CString> lines = ExifSummaryLines(exif, c.height, Key);
        if (!c.text) {
            EXPECT_EQ(lines.size(), c.line) << c.name;
            continue;
        }
        ASSERT_GT(lines.size(), c.line) << c.name;
        EXPECT_EQ(Narrow(lines[c.line]), c.text) << c.name;
    }
    EXPECT_EQ(ExifButtonRect(5, 132), CRect(109, 154, 125, 170));
    EXPECT_EQ(ExifButtonRect(4, 132), CRect(109, 136, 125, 152));  // beside ISO
    EXPECT_EQ(PanelCloseRect(132), CRect(115, 3, 129, 17));
}

TEST(InfoPageRulesTest, TheNavigatorFitsThePictureIntoItsArea)
{
    // 1600 x 1200 in a 132 x 140 area: scale 0.0825, 132 x 99 centred.
    const CRect area(0, 20, 132, 160);
    const CRect canvas(0, 0, 1600, 1200);
    const NavigatorMap map = MapNavigator(area, canvas, CRect(400, 300, 800, 600), canvas);
    ASSERT_TRUE(map.valid);
    EXPECT_FLOAT_EQ(map.scale, 0.0825f);
    EXPECT_EQ(map.thumb, CRect(0, 40, 132, 139));
    EXPECT_EQ(map.background, map.thumb);
    EXPECT_EQ(map.frame, CRect(33, 64, 66, 88));

    // A canvas offset in the view: the visible part is taken relative to it
    // and kept within it.
    const NavigatorMap offset = MapNavigator(area, CRect(100, 50, 1700, 1250), CRect(0, 0, 900, 650), canvas);
    EXPECT_EQ(offset.frame, CRect(0, 40, 66, 89));

    const struct {
        const char* name;
        CRect area, canvas;
    } invalid[] = {
        {"empty canvas", area, CRect(0, 0, 0, 0)},
        {"panel under 40 pixels", CRect(0, 20, 132, 10), canvas},
    };
    for (const auto& c : invalid) {
        const NavigatorMap m = MapNavigator(c.area, c.canvas, CRect(0, 0, 10, 10), c.canvas);
        EXPECT_FALSE(m.valid) << c.name;
        const NavigatorScroll s = NavigatorDragTo(m, CPoint(50, 50), CRect(0, 0, 10, 10), c.canvas.Size());
        EXPECT_FALSE(s.scrollX || s.scrollY) << c.name;
    }
}

// Before, a picture whose short side scaled under a pixel had no thumbnail:
// the navigator drew nothing for one of 20000 x 50.
TEST(InfoPageRulesTest, APictureThinnerThanAPixelInTheThumbnailIsALineOfOne)
{
    const CRect area(0, 20, 132, 160);
    const struct {
        const char* name;
        CRect canvas, visible, thumb, frame;
    } cases[] = {
        {"wide", CRect(0, 0, 20000, 50), CRect(10000, 0, 10400, 50), CRect(0, 89, 132, 90), CRect(66, 89, 68, 90)},
        {"tall", CRect(0, 0, 1, 100000), CRect(0, 0, 1, 500), CRect(65, 20, 66, 160), CRect(65, 20, 66, 21)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const NavigatorMap map = MapNavigator(area, c.canvas, c.visible, c.canvas);
        ASSERT_TRUE(map.valid);
        EXPECT_EQ(c.thumb, map.thumb);
        EXPECT_EQ(map.thumb, map.background);
        EXPECT_EQ(c.frame, map.frame);
    }
}

TEST(InfoPageRulesTest, DraggingTheFrameAsksForScrollPositions)
{
    const CRect area(0, 20, 132, 160);
    const CRect canvas(0, 0, 1600, 1200);
    const CRect visible(400, 300, 800, 600);
    const NavigatorMap map = MapNavigator(area, canvas, visible, canvas);
    const struct {
        const char* name;
        CPoint point;
        CRect frame;
        bool scrollX, scrollY;
        int x, y;
    } cases[] = {
        {"centre", CPoint(66, 89), CRect(50, 77, 83, 101), true, true, 606, 448},
        // The right edge: the view scrolls to canvas width minus visible width.
        {"right edge", CPoint(200, 76), CRect(99, 64, 132, 88), true, true, 1200, 291},
        {"top-left corner", CPoint(-50, 0), CRect(0, 40, 33, 64), true, true, 0, 0},
    };
    for (const auto& c : cases) {
        const NavigatorScroll s = NavigatorDragTo(map, c.point, visible, canvas.Size());
        EXPECT_EQ(s.frame, c.frame) << c.name;
        EXPECT_EQ(s.scrollX, c.scrollX) << c.name;
        EXPECT_EQ(s.scrollY, c.scrollY) << c.name;
        if (c.scrollX) {
            EXPECT_EQ(s.x, c.x) << c.name;
        }
        if (c.scrollY) {
            EXPECT_EQ(s.y, c.y) << c.name;
        }
    }

    // The whole picture visible: the frame moves, the view does not.
    const CRect whole(0, 0, 1600, 1200);
    const NavigatorMap all = MapNavigator(area, canvas, whole, canvas);
    const NavigatorScroll s = NavigatorDragTo(all, CPoint(10, 10), whole, canvas.Size());
    EXPECT_FALSE(s.scrollX || s.scrollY);

    // A frame wider than the thumbnail stays at the thumbnail's left edge.
    NavigatorMap wide = map;
    wide.frame = CRect(0, 40, 200, 60);
    EXPECT_EQ(NavigatorDragTo(wide, CPoint(100, 60), visible, canvas.Size()).frame.left, 0);
}

TEST(InfoPageRulesTest, ZoomAsPercentAndSliderPosition)
{
    const struct {
        float zoom;
        int percent, slider;
    } cases[] = {
        {0.57f, 57, 11}, {0.35f, 35, 7}, {0.33f, 33, 6}, {0.333f, 33, 6}, {1.0f, 100, 20},
        {0.25f, 25, 5},  {2.0f, 200, 40}, {1.5f, 150, 30}, {0.29f, 29, 5},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZoomPercent(c.zoom), c.percent) << c.zoom;
        EXPECT_EQ(ZoomSliderPosition(c.zoom), c.slider) << c.zoom;
    }
    EXPECT_FLOAT_EQ(SliderZoom(30), 1.5f);
    EXPECT_FLOAT_EQ(SliderZoom(5), 0.25f);
}

// The navigator over a view at every zoom: the photo's thumbnail fills the
// thumbnail rectangle whole, and the red frame covers the same share of it
// that the window shows of the photo, wherever the view is scrolled.
TEST(NavigatorGeometryTest, TheWholePhotoIsFittedAndTheFrameIsWhatTheViewShows)
{
    const SIZE photos[] = {{1600, 1200}, {600, 4000}, {30000, 1000}};
    const float zooms[] = {0.1f, 0.17f, 0.33f, 0.5f, 1.0f, 1.5f, 2.0f, 4.0f, 8.0f};
    const CRect area(0, 20, 132, 160);
    const CSize client(800, 600);
    for (const SIZE& photo : photos) {
        const CDibImage picture(DWORD(photo.cx), DWORD(photo.cy), 8);
        for (float zoom : zooms) {
            SCOPED_TRACE(testing::Message() << photo.cx << "x" << photo.cy << " at " << zoom);
            CLayerStack layers;
            ASSERT_NE(nullptr, layers.OpenImage(&picture));
            layers.SetZoom(zoom);
            RECT display;
            layers.GetDisplayRect(&display);
            const LONG dw = display.right - display.left, dh = display.bottom - display.top;
            // Scrolled a third of the way along each axis that scrolls.
            const CPoint scroll(std::max<LONG>(0, (dw - client.cx) / 3), std::max<LONG>(0, (dh - client.cy) / 3));
            const CRect visible(scroll, client);
            // Centred along an axis on which the window is larger, as the view places it.
            layers.SetCanvasOrigin(std::max<LONG>(0, (client.cx - dw) / 2), std::max<LONG>(0, (client.cy - dh) / 2));
            layers.GetDisplayRect(&display);
            RECT bounds;
            layers.GetBackgroundLayer()->GetBounds(&bounds);
            const CRect background = NavigatorLayerRect(layers, bounds);
            const NavigatorMap map = MapNavigator(area, display, visible, background);
            ASSERT_TRUE(map.valid);

            // The thumbnail is the whole photo, fitted into the area.
            EXPECT_NEAR(map.thumb.left, map.background.left, 1);
            EXPECT_NEAR(map.thumb.top, map.background.top, 1);
            EXPECT_NEAR(map.thumb.right, map.background.right, 1);
            EXPECT_NEAR(map.thumb.bottom, map.background.bottom, 1);
            EXPECT_TRUE(map.thumb.Width() == area.Width() || map.thumb.Height() == area.Height());

            // The frame: the visible part of the photo, in thumbnail pixels,
            // within the truncation of its corner and of its size.
            const double sx = double(map.thumb.Width()) / dw, sy = double(map.thumb.Height()) / dh;
            const LONG seenLeft = std::max<LONG>(visible.left - display.left, 0);
            const LONG seenTop = std::max<LONG>(visible.top - display.top, 0);
            const LONG seenRight = std::min<LONG>(visible.right - display.left, dw);
            const LONG seenBottom = std::min<LONG>(visible.bottom - display.top, dh);
            EXPECT_NEAR(map.frame.left, map.thumb.left + seenLeft * sx, 2.0);
            EXPECT_NEAR(map.frame.top, map.thumb.top + seenTop * sy, 2.0);
            EXPECT_NEAR(map.frame.right, map.thumb.left + seenRight * sx, 2.0);
            EXPECT_NEAR(map.frame.bottom, map.thumb.top + seenBottom * sy, 2.0);
            EXPECT_GE(map.frame.left, map.thumb.left);
            EXPECT_LE(map.frame.right, map.thumb.right);
        }
    }
}

}  // namespace
