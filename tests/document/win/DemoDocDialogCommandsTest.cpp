// The dialog-driven commands: the values each hands to its dialog, what it
// does with the answer, Cancel changing nothing, and answers no dialog could
// give (sizes below one pixel, angles that are not numbers) refused.
#include "DemoDocTestApp.h"

#include "document/win/DemoDocCommandIds.h"
#include "document/Layer.h"
#include "document/win/DemoDocToolDialogs.h"

#include <cmath>
#include <limits>

namespace {

// Records the presets and answers with the values set, or cancels.
class CFakeToolDialogs : public CToolDialogProvider {
public:
    bool m_ok = true;
    ResampleChoice m_resample, m_resamplePreset;
    int m_bits = 24, m_bitsPreset = 0;
    float m_degrees = 0.0f, m_degreesPreset = 0.0f;
    int m_percent = 0, m_percentPreset = -1;
    int m_asked = 0;

    BOOL AskResample(ResampleChoice& c) override { ++m_asked; m_resamplePreset = c; if (m_ok) c = m_resample; return m_ok; }
    BOOL AskIncreaseBpp(int& bits) override { ++m_asked; m_bitsPreset = bits; if (m_ok) bits = m_bits; return m_ok; }
    BOOL AskRotateAngle(float& d) override { ++m_asked; m_degreesPreset = d; if (m_ok) d = m_degrees; return m_ok; }
    BOOL AskDitherMethod(int&) override { ++m_asked; return m_ok; }
    BOOL AskOpacityPercent(CDemoDoc*, CDibImage*, int& p) override { ++m_asked; m_percentPreset = p; if (m_ok) p = m_percent; return m_ok; }
};

class DemoDocDialogTest : public DemoDocTest {
protected:
    void SetUp() override { DemoDocTest::SetUp(); SetToolDialogProvider(&m_dialogs); }
    void TearDown() override { SetToolDialogProvider(nullptr); DemoDocTest::TearDown(); }
    CFakeToolDialogs m_dialogs;
};

}  // namespace

TEST_F(DemoDocDialogTest, ResizeGivesThePictureAResolutionEvenWhenCancelled)
{
    CDibImage fixture = MakeFixture();
    fixture.SetXDPI(0);
    fixture.SetYDPI(0);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_ok = false;
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(7, m_dialogs.m_resamplePreset.width);
    EXPECT_EQ(5, m_dialogs.m_resamplePreset.height);
    EXPECT_EQ(96, m_dialogs.m_resamplePreset.dpi);
    EXPECT_EQ(96, doc->GetBackgroundImage()->GetXDPI());
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeHints(doc).empty());
}

TEST_F(DemoDocDialogTest, ResizeIsAlwaysOneStepAndFitsTheFrame)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_resample = ResampleChoice{7, 5, 300, 1};  // same size, new resolution
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(300, doc->GetBackgroundImage()->GetXDPI());
    EXPECT_EQ(300, doc->GetBackgroundImage()->GetYDPI());
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(std::vector<LPARAM>{1580}, TakeHints(doc));
    EXPECT_EQ(std::vector<int>{0x180}, TakeBroadcasts());

    m_dialogs.m_resample = ResampleChoice{14, 10, 300, 1};
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(14u, doc->GetBackgroundImage()->GetWidth());
    EXPECT_EQ(10u, doc->GetBackgroundImage()->GetHeight());
    RECT canvas;
    doc->m_layers.GetCanvasRect(&canvas);
    EXPECT_EQ(14, canvas.right - canvas.left);
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(7u, doc->GetBackgroundImage()->GetWidth());

    for (ResampleChoice bad : {ResampleChoice{0, 10, 96, 1}, ResampleChoice{-3, 10, 96, 1}, ResampleChoice{10, 1 << 30, 96, 1}}) {
        m_dialogs.m_resample = bad;
        const int count = doc->m_layers.GetHistoryCount();
        Send(ID_IMAGE_RESIZE);
        EXPECT_EQ(count, doc->m_layers.GetHistoryCount());
        EXPECT_EQ(7u, doc->GetBackgroundImage()->GetWidth());
    }
}

TEST_F(DemoDocDialogTest, OpacityPercentBecomesTheLayerOpacity)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer->SetOpacity(128, TRUE));
    const struct { int percent, opacity; } cases[] = {{50, 127}, {100, 255}, {1, 3}, {500, 255}, {-20, 1}};
    for (const auto& c : cases) {
        m_dialogs.m_percent = c.percent;
        Send(ID_BACKGROUND_OPACITY);
        EXPECT_EQ(c.opacity, layer->GetOpacity()) << c.percent;
    }
    layer->SetOpacity(128, TRUE);
    TakeBroadcasts();
    m_dialogs.m_ok = false;
    const int count = doc->m_layers.GetHistoryCount();
    Send(ID_BACKGROUND_OPACITY);
    EXPECT_EQ(50, m_dialogs.m_percentPreset);
    EXPECT_EQ(count, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeBroadcasts().empty());
}

TEST_F(DemoDocDialogTest, RotateByAngleIsOneStepAndRefusesAngleThatIsNoNumber)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_degrees = std::numeric_limits<float>::quiet_NaN();
    Send(ID_IMAGE_ROTATE_ANGLE);
    EXPECT_FLOAT_EQ(15.5f, m_dialogs.m_degreesPreset);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    m_dialogs.m_degrees = 30.0f;
    Send(ID_IMAGE_ROTATE_ANGLE);
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_GT(doc->GetBackgroundImage()->GetWidth(), 7u);  // the turned picture's box is larger
    m_dialogs.m_bits = 24;
    const CDibImage grey = [] { CDibImage g = MakeFixture(); g.GrayScale(); return g; }();
    doc = NewDoc(&grey);
    ASSERT_EQ(8, doc->GetBackgroundImage()->GetBpp());
    Send(ID_IMAGE_INCREASE_BPP);
    EXPECT_EQ(24, m_dialogs.m_bitsPreset);
    EXPECT_EQ(24, doc->GetBackgroundImage()->GetBpp());
}

TEST_F(DemoDocTest, WithoutDialogsEveryAskIsACancel)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    for (UINT id : {ID_IMAGE_RESIZE, ID_IMAGE_INCREASE_BPP, ID_IMAGE_ROTATE_ANGLE, ID_IMAGE_DITHER, ID_BACKGROUND_OPACITY})
        Send(id);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixels(fixture, *doc->GetBackgroundImage()));
}
