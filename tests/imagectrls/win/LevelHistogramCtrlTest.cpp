// The levels control in a real window: markers dragged with mouse messages,
// the live picture compared with the levels routine's output, the histogram
// bars by pixels, and the ".clv" files it saves, loads and refuses.
#include "ControlHost.h"

#include "imagectrls/win/LevelHistogramCtrl.h"
#include "imagectrls/TonePresets.h"

#include "TestFiles.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ctrltest;

// 275 x 120: graph (10, 10, 265, 102), one pixel per level; markers 104..113.
class LevelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The control changes m_picture in place. The copy has to be taken before SetImage, as the
        // expected results are computed from the untouched pixels.
        m_picture.reset(NewGradient(40, 30));
        m_original.reset(new CDibImage(*m_picture));
        ASSERT_TRUE(m_host.Place(m_levels, L"BUTTON", BS_OWNERDRAW, CRect(10, 10, 285, 130), 1335));
        m_levels.SetImage(m_picture.get());
    }
    // The pictures are declared after the control and so are destroyed before it. Destroying the
    // window here ends it while its picture still exists.
    void TearDown() override { m_levels.DestroyWindow(); }

    static int X(int level) { return 10 + level; }
    // The height 108 lies in the marker row, 104 to 113. The press takes hold of a marker, so
    // fromLevel must be the level where one stands at that moment.
    void DragMarker(int fromLevel, int toLevel)
    {
        Mouse(m_levels, WM_LBUTTONDOWN, X(fromLevel), 108);
        Mouse(m_levels, WM_MOUSEMOVE, X(toLevel), 108, MK_LBUTTON);
        Mouse(m_levels, WM_LBUTTONUP, X(toLevel), 108);
    }
    // The original picture through levels (black, mid, white) of one channel.
    std::unique_ptr<CDibImage> Expected(int channel, int black, int mid, int white)
    {
        // All four tables start as the identity and only the chosen channel's is replaced, so the
        // other channels pass through unchanged.
        int tables[4][256];
        for (auto& t : tables)
            for (int i = 0; i < 256; i++) t[i] = i;
        CEffectProcessor::LevelsCurve(black, mid, white, tables[channel]);
        auto out = std::make_unique<CDibImage>(*m_original);
        CEffectProcessor().ApplyCurves(m_original.get(), out.get(), tables[0], tables[1], tables[2], tables[3], 0);
        return out;
    }

    CControlHost m_host;
    CLevelHistogramCtrl m_levels;
    std::unique_ptr<CDibImage> m_picture, m_original;
};

TEST_F(LevelsTest, EachChannelChangesItsOwnOutput)
{
    for (int channel : {kLevelRed, kLevelGreen, kLevelBlue, kLevelRgb}) {
        SCOPED_TRACE(channel);
        // Without the reset, the levels set for the previous channel would still act on the
        // picture, while Expected applies one channel only.
        m_levels.ResetLevels();
        m_levels.SetChannel(channel);
        DragMarker(255, 180);  // the white marker
        const LevelChannel& l = m_levels.GetLevels().channel[channel];
        EXPECT_EQ(180, l.white);
        // Black and mid are read back from the control because dragging white also moves mid.
        EXPECT_TRUE(SamePixels(*Expected(channel, l.black, l.mid, l.white), *m_picture));
    }
}

TEST_F(LevelsTest, MarkersKeepTheirDistanceUnderTheMouse)
{
    m_levels.SetChannel(kLevelGreen);
    // This reference follows the control's live levels, so each check below sees the result of the
    // latest drag.
    const LevelChannel& g = m_levels.GetLevels().channel[kLevelGreen];
    DragMarker(127, 0);  // mid onto black
    // Mid stops 2 levels above black, although the mouse went on to 0.
    EXPECT_EQ(2, g.mid);
    m_levels.ResetLevels();
    m_levels.SetChannel(kLevelGreen);
    DragMarker(255, 100);  // white, carrying mid to 49
    DragMarker(0, 250);    // black toward white
    // White holds at 100 and the others stack below it in steps of 2: black pushes mid from 49 up
    // to 98 and itself stops at 96, far short of 250.
    EXPECT_EQ(96, g.black);
    EXPECT_EQ(98, g.mid);
    EXPECT_EQ(100, g.white);
}

TEST_F(LevelsTest, HistogramBarsByPixels)
{
    // One flat colour: a single full-height bar per channel.
    std::unique_ptr<CDibImage> flat(new CDibImage(8, 8, 24));
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) flat->SetPixelColor(x, y, RGBQUAD{200, 100, 50, 0});
    m_levels.SetImage(flat.get());
    // RGBQUAD lists blue first, so the colour is red 50, green 100 and blue 200. The RGB channel
    // counts weighted brightness: (1500 + 5900 + 2200) / 100 = 96.
    const struct {
        int channel, level;
    } cases[] = {{kLevelRed, 50}, {kLevelGreen, 100}, {kLevelBlue, 200}, {kLevelRgb, (30 * 50 + 59 * 100 + 11 * 200) / 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        m_levels.SetChannel(c.channel);
        m_levels.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        const testsupport::Capture shot = testsupport::CaptureClient(m_levels.m_hWnd);
        EXPECT_EQ(0u, shot.At(X(c.level), 12));           // the bar reaches the top
        EXPECT_EQ(0xFFFFFFu, shot.At(X(c.level) + 3, 50));  // nothing beside it
        // All 8 x 8 = 64 pixels fall on one level.
        EXPECT_EQ(64, m_levels.GetCounts(c.channel).maximum);
    }
    // The flat picture dies with this test body, before TearDown, so the control gets the
    // fixture's picture back first.
    m_levels.SetImage(m_picture.get());
}

TEST_F(LevelsTest, APictureOfNoPixelsPaintsNoBars)
{
    CDibImage empty;
    m_levels.SetImage(&empty);
    m_levels.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(m_levels.m_hWnd);
    // This point is just above the graph's bottom edge at 102, where even a very short bar would
    // show. The next one lies outside the graph and shows that the surround is still painted.
    EXPECT_EQ(0xFFFFFFu, shot.At(X(100), 100));
    EXPECT_EQ(0xC0C0C0u, shot.At(3, 3));
}

TEST_F(LevelsTest, SavesLoadsAndRefusesPresetFiles)
{
    testsupport::TempDir dir;
    ASSERT_TRUE(m_levels.SaveLevels(CString::FromUtf8(dir.File("start.clv"))));
    // Twelve bytes: four black points, then four mids, then four whites, with the channels in the
    // same order within each group. Red is second, so its black point is byte 1.
    const std::vector<uint8_t> start = {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255, 255};
    EXPECT_EQ(start, testsupport::ReadFileBytes(dir.File("start.clv")));

    // A red black point of 20 while RGB is shown changes the red output.
    std::vector<uint8_t> red20 = start;
    red20[1] = 20;
    ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("red20.clv"), red20));
    ASSERT_TRUE(m_levels.LoadLevels(CString::FromUtf8(dir.File("red20.clv"))));
    EXPECT_EQ(20, m_levels.GetLevels().channel[kLevelRed].black);
    EXPECT_TRUE(SamePixels(*Expected(kLevelRed, 20, 127, 255), *m_picture));

    // Taken after the good load, so a refused file must leave the red change in place and not
    // merely the defaults.
    const std::unique_ptr<CDibImage> shown(new CDibImage(*m_picture));
    // The first file is one byte short. The second has the full length, but its third channel has
    // black 200 above white 100, so only a check of the values can refuse it.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } damaged[] = {
        {"short", {0, 0, 0, 0, 127, 127, 127, 127, 255, 255, 255}},
        {"black above white", {0, 0, 200, 0, 127, 127, 127, 127, 255, 255, 100, 255}},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.name);
        ASSERT_TRUE(testsupport::WriteFileBytes(dir.File("bad.clv"), d.bytes));
        EXPECT_FALSE(m_levels.LoadLevels(CString::FromUtf8(dir.File("bad.clv"))));
        // Both files hold 0 for red's black point, so 20 proves that nothing was taken over before
        // the refusal.
        EXPECT_EQ(20, m_levels.GetLevels().channel[kLevelRed].black);
        EXPECT_EQ(255, m_levels.GetLevels().channel[kLevelGreen].white);
        EXPECT_TRUE(SamePixels(*shown, *m_picture));
    }
    // The temporary directory has no such subfolder, so the file cannot be created and the save
    // must report failure.
    EXPECT_FALSE(m_levels.SaveLevels(CString::FromUtf8(dir.File("no\\such\\folder.clv"))));
}

}  // namespace
