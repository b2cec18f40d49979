// The histogram panel in a real window, by its pixels: spikes of a flat
// picture running off the top, the plain background without a document,
// and when a picture is counted again.
#include "ControlHost.h"

#include "imagectrls/win/HistogramCtrl.h"

#include "win/GdiplusSession.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace ctrltest;

constexpr uint32_t kBackground = 0xF3F3F3;

// A document that no view shows: the panel only asks whether one is set.
class CPlainDoc : public CDocument {};

CDibImage* Flat(int w, int h, RGBQUAD c)
{
    CDibImage* img = new CDibImage(w, h, 24);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) img->SetPixelColor(x, y, c);
    return img;
}

// 256 x 100: level i lies at x = i * 256 / 255.
class HistogramTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Place(m_hist, L"BUTTON", BS_OWNERDRAW, CRect(10, 10, 266, 110), 1)); }
    void TearDown() override { m_hist.DestroyWindow(); }
    testsupport::Capture Shot()
    {
        m_hist.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return testsupport::CaptureClient(m_hist.m_hWnd);
    }
    // Whether the area is filled from near the top down around column x
    // (an antialiased spike one level wide covers parts of its neighbours).
    static bool FullColumn(const testsupport::Capture& s, int x)
    {
        bool top = false, bottom = false;
        for (int dx = -1; dx <= 1; dx++) {
            top = top || s.At(x + dx, 2) != kBackground;
            bottom = bottom || s.At(x + dx, 97) != kBackground;
        }
        return top && bottom;
    }

    testsupport::GdiplusSession m_gdiplus;
    CControlHost m_host;
    CHistogramCtrl m_hist;
    CPlainDoc m_doc;
};

TEST_F(HistogramTest, AFlatPictureDrawsThreeSpikesOffTheTop)
{
    std::unique_ptr<CDibImage> flat(Flat(10, 10, RGBQUAD{200, 100, 40, 0}));
    m_hist.SetDocument(&m_doc);
    m_hist.SetImage(flat.get(), kHistRgb);
    const testsupport::Capture s = Shot();
    for (int level : {40, 100, 200}) EXPECT_TRUE(FullColumn(s, level * 256 / 255)) << level;
    EXPECT_EQ(kBackground, s.At(70 * 256 / 255, 50));
    EXPECT_EQ(kBackground, s.At(150 * 256 / 255, 50));
}

TEST_F(HistogramTest, TinyPicturesStillDraw)
{
    // 2 x 2 pixels: a cap of a twenty-fifth of 4 pixels would be 0.
    std::unique_ptr<CDibImage> tiny(Flat(2, 2, RGBQUAD{128, 128, 128, 0}));
    m_hist.SetDocument(&m_doc);
    m_hist.SetImage(tiny.get(), kHistRgb);
    EXPECT_TRUE(FullColumn(Shot(), 128 * 256 / 255));
}

TEST_F(HistogramTest, NoDocumentShowsOnlyTheBackground)
{
    std::unique_ptr<CDibImage> flat(Flat(10, 10, RGBQUAD{90, 90, 90, 0}));
    m_hist.SetDocument(&m_doc);
    m_hist.SetImage(flat.get(), kHistRgb);
    m_hist.SetDocument(nullptr);
    m_hist.SetImage(nullptr, kHistRgb);
    const testsupport::Capture s = Shot();
    for (int x : {0, 90, 200, 255}) EXPECT_EQ(kBackground, s.At(x, 50)) << x;
}

TEST_F(HistogramTest, ThePictureCountedLastIsNotCountedAgainUntilTheDocumentChanges)
{
    std::unique_ptr<CDibImage> pic(Flat(10, 10, RGBQUAD{30, 30, 30, 0}));
    m_hist.SetDocument(&m_doc);
    m_hist.SetImage(pic.get(), kHistRgb);
    EXPECT_EQ(300, m_hist.GetCounts(kHistRgb).count[30]);
    // The same object with new pixels keeps the old counts...
    for (int x = 0; x < 10; x++) pic->SetPixelColor(x, 0, RGBQUAD{220, 220, 220, 0});
    m_hist.SetImage(pic.get(), kHistRgb);
    EXPECT_EQ(300, m_hist.GetCounts(kHistRgb).count[30]);
    // ...but a new document (whose picture may sit at a recycled address)
    // counts it.
    CPlainDoc other;
    m_hist.SetDocument(&other);
    m_hist.SetImage(pic.get(), kHistRgb);
    EXPECT_EQ(270, m_hist.GetCounts(kHistRgb).count[30]);
    EXPECT_EQ(30, m_hist.GetCounts(kHistRgb).count[220]);
}

}  // namespace
