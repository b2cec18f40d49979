// Darkroom panels on an 8-bit picture driven by the keyboard alone, as a
// user drives them: the first slider moved by twenty presses of the right
// arrow, then Return. Return ends the panel with OK, and what OK commits is
// the preview shown just before it, pixel for pixel: on a small picture at
// once, on a large one (rendered apart, first shown as a reduced look) once
// the render of the last value is done.
#include "SliderPanelFixture.h"

#include "KindsOfPicture.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "win/TestWindow.h"

#include <string>
#include <vector>

namespace {

using slidertest::SliderPanelsTest;

// An 8-bit picture of w x h whose palette is a ramp of warm colours, each
// pixel an entry by its place.
CDibImage PalettePhoto(LONG w, LONG h)
{
    CDibImage picture(DWORD(w), DWORD(h), 8);
    for (int i = 0; i < 256; ++i) picture.SetPaletteColor(BYTE(i), RGB(40 + i * 3 / 4, 60 + i / 2, 120 + i / 3));
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) picture.SetPixelIndex(x, y, BYTE((x * 7 + y * 3 + (x / 9) * (y / 7)) % 256));
    return picture;
}

using DarkroomKeysTest = SliderPanelsTest;

TEST_F(DarkroomKeysTest, ReturnCommitsThePreviewAfterTheArrowKeysMovedTheSlider)
{
    const struct {
        const char* name;
        UINT panel;
    } cases[] = {{"正片效果", 204}, {"柔光", 199}, {"流光溢彩", 413}};
    Frame()->ShowWindow(SW_SHOW);
    for (const CSize size : {CSize(300, 200), CSize(2000, 1100)})
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(size.cx);
        m_doc = OpenPicture(PalettePhoto(size.cx, size.cy));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
        CSliderPanelDlg* panel = Open(c.panel);
        ASSERT_NE(nullptr, panel);
        ::SetForegroundWindow(Frame()->m_hWnd);
        panel->Slider(0).SetFocus();
        ASSERT_EQ(panel->Slider(0).m_hWnd, ::GetFocus());
        const int start = panel->Slider(0).GetPos();
        const std::string moved = std::to_string(start + 20);
        ASSERT_TRUE(testsupport::PressKeys(std::vector<WORD>(20, VK_RIGHT)));
        EXPECT_TRUE(HandleUntil([&] {
            return slidertest::Narrow(EditText(*panel, 0)) == moved && !(::GetQueueStatus(QS_INPUT) & 0xFFFF0000);
        })) << "the edit showing " << moved << "; it shows " << slidertest::Narrow(EditText(*panel, 0));
        // A large picture renders apart: its preview shows a reduced first
        // look, or the last render done, until the render of the last value
        // is done.
        EXPECT_TRUE(HandleUntil([&] { return !panel->IsRendering(); })) << "the render of the last value";
        ASSERT_TRUE(panel->LastRenderSucceeded());
        const CDibImage preview(*panel->GetPreviewImage());
        const int step = m_doc->m_layers.GetHistoryIndex();
        ASSERT_TRUE(testsupport::PressKeys({VK_RETURN}));
        EXPECT_TRUE(HandleUntil([&] { return m_view->GetPanel() == nullptr; }))
            << "the view removing the panel after Return";
        if (m_view->GetPanel()) {
            Close();
            testsupport::PumpPending();
            continue;
        }
        EXPECT_EQ(step + 1, m_doc->m_layers.GetHistoryIndex());
        EXPECT_TRUE(testsupport::SameColours(preview, *Photo())) << "OK committed other than its preview";
    }
}

}  // namespace
