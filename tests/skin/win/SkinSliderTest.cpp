// The skinned value and hue sliders on a captioned window: where the thumb
// and track show by their pixels, the messages each posts for clicks, drags
// and keys, the range rules, and the parent's pixels under the track.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "framework/win/AfxDDX.h"
#include "skin/win/SkinSliderCtrl.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skintest::Mouse;
using testsupport::PumpPending;

using skintest::kHost;
using skintest::kSliderThumb;
using skintest::kSliderThumbH;
using skintest::kSliderThumbW;
using skintest::kSliderTrack;
// Flat colours of the hue slider's pictures as 0xRRGGBB, in the form that captured pixels are
// compared in.
constexpr uint32_t kRibbon = 0xC02080, kHueThumb = 0x20C0C0;
constexpr int kSliderId = 1201;
// 110 pixels wide with a 10-pixel thumb: 100 pixels of travel, one a unit
// on a 0..100 range.
constexpr int kWidth = 110, kHeight = 20;

// What differs between the two sliders. The tests loop over both kinds, so one table of expected
// positions serves for each and only the message ids and colours are swapped.
struct Kind {
    const char* name;
    bool hue;
    UINT moving, released;
    uint32_t track, thumb;
};
const Kind kKinds[] = {
    {"value slider", false, WM_SLIDER_MOVING, WM_SLIDER_RELEASED, kSliderTrack, kSliderThumb},
    {"hue slider", true, WM_HUE_MOVING, WM_HUE_RELEASED, kRibbon, kHueThumb},
};

class SkinSlider : public ::testing::Test {
protected:
    // The pictures are written before a slider exists, into the folder that m_folder's constructor
    // has already made the application folder. If the host does not open, the fatal assertion here
    // keeps the test body from running.
    void SetUp() override
    {
        m_folder.WriteStrip("SliderBarBG.png", 20, 5, {kSliderTrack});
        m_folder.WriteStrip("SliderBarButton.png", kSliderThumbW, kSliderThumbH, {kSliderThumb});
        m_folder.WriteStrip("HueRibbon.png", 20, 6, {kRibbon});
        m_folder.WriteStrip("HueButton.png", kSliderThumbW, kSliderThumbH, {kHueThumb});
        ASSERT_TRUE(m_host.Open(300, 120));
    }

    // Gives a slider at 50 on 0..100 with a page of 5, so its thumb covers x 50 to 59. The range
    // is set before the position, since the position is clamped to it. The caller owns the slider
    // and must let it go before the fixture's host.
    std::unique_ptr<CSkinSliderCtrl> Make(const Kind& kind, int top = 4)
    {
        std::unique_ptr<CSkinSliderCtrl> s(kind.hue ? new CHueSliderCtrl : new CSkinSliderCtrl);
        EXPECT_TRUE(s->Create(WS_CHILD | WS_VISIBLE, CRect(20, top, 20 + kWidth, top + kHeight), &m_host, kSliderId));
        s->SetRange(0, 100);
        s->SetPageStep(5);
        s->SetPos(50);
        // Painting comes before the clearing, so that nothing the host received while the slider
        // was set up counts as a result of the test.
        skintest::Redraw(m_host);
        m_host.Clear();
        return s;
    }

    uint32_t Pixel(CSkinSliderCtrl& s, int x, int y) { return testsupport::CaptureClient(s.m_hWnd).At(x, y); }

    // Declared before the host, so it is destroyed after it: the picture folder outlives the host
    // window.
    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host{kHost};
};

TEST_F(SkinSlider, ThumbAndTrackByPixels)
{
    struct Case {
        int pos;
        int thumbLeft;
    };
    // With one pixel a unit the thumb's left edge equals the clamped position: -40 shows at 0 and
    // 170 at 100.
    const Case cases[] = {{0, 0}, {50, 50}, {100, 100}, {-40, 0}, {170, 100}};
    for (const Kind& kind : kKinds) {
        auto s = Make(kind);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " at " + std::to_string(c.pos));
            s->SetPos(c.pos);
            s->UpdateWindow();
            const testsupport::Capture shot = testsupport::CaptureClient(s->m_hWnd);
            // The thumb stands on the bottom edge of the control, so its top is the height less
            // the thumb's height.
            EXPECT_EQ(CRect(c.thumbLeft, kHeight - kSliderThumbH, c.thumbLeft + kSliderThumbW, kHeight), s->GetThumbRectShown());
            EXPECT_EQ(kind.thumb, shot.At(c.thumbLeft + kSliderThumbW / 2, kHeight - 2));
            // The track, away from the thumb: rows 5..9 of the value slider,
            // rows 0..5 of the hue ribbon inset by half a thumb.
            const int trackX = c.thumbLeft > 50 ? 20 : 90;
            // The column is always clear of the thumb: at position 50 it is 90, beyond the thumb's
            // 50 to 59, and at position 100 it is 20.
            EXPECT_EQ(kind.track, shot.At(trackX, kind.hue ? 2 : 7));
            // Outside both: the host's colour, read from its client area
            // although the host has a caption.
            EXPECT_EQ(kHost, shot.At(trackX, kind.hue ? 7 : 2));
        }
    }
}

TEST_F(SkinSlider, MessagesForClicksDragsAndKeys)
{
    // One message to the slider. For mouse messages key holds the button flags and x is used; for
    // key messages key is the virtual key and x is ignored.
    struct Step {
        UINT message;
        int x;
        WPARAM key;
    };
    // One message the host should receive; moving picks between the kind's two message ids.
    struct Expect {
        bool moving;
        int pos;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<Expect> messages;
        int finalPos;
    };
    const int y = kHeight - 4;
    // A click beside the thumb moves by a page of 5, not to the pointer, and posts only the
    // release message. A drag centres the thumb on the pointer wherever it was grabbed: pressed at
    // 52 and moved to 80, it gives 80 - 5 = 75. A repeated move at the end posts 100 again
    // although nothing changed.
    const Case cases[] = {
        {"click right of the thumb: one page, reported on release",
         {{WM_LBUTTONDOWN, 90, 0}, {WM_LBUTTONUP, 90, 0}}, {{false, 55}}, 55},
        {"click left of the thumb",
         {{WM_LBUTTONDOWN, 10, 0}, {WM_LBUTTONUP, 10, 0}}, {{false, 45}}, 45},
        {"click on the thumb without moving",
         {{WM_LBUTTONDOWN, 55, 0}, {WM_LBUTTONUP, 55, 0}}, {{false, 50}}, 50},
        {"drag: every move posted, clamped beyond the end",
         {{WM_LBUTTONDOWN, 52, 0}, {WM_MOUSEMOVE, 80, MK_LBUTTON}, {WM_MOUSEMOVE, 500, MK_LBUTTON},
          {WM_MOUSEMOVE, 500, MK_LBUTTON}, {WM_LBUTTONUP, 500, 0}},
         {{true, 75}, {true, 100}, {true, 100}, {false, 100}}, 100},
        {"drag to the left end",
         {{WM_LBUTTONDOWN, 55, 0}, {WM_MOUSEMOVE, -30, MK_LBUTTON}, {WM_LBUTTONUP, -30, 0}},
         {{true, 0}, {false, 0}}, 0},
        {"arrow keys: one a press, released on key up",
         {{WM_KEYDOWN, 0, VK_RIGHT}, {WM_KEYDOWN, 0, VK_UP}, {WM_KEYUP, 0, VK_UP}, {WM_KEYDOWN, 0, VK_LEFT}},
         {{true, 51}, {true, 52}, {false, 52}, {true, 51}}, 51},
        {"other keys still report",
         {{WM_KEYDOWN, 0, VK_PRIOR}, {WM_KEYUP, 0, VK_PRIOR}}, {{true, 50}, {false, 50}}, 50},
    };
    for (const Kind& kind : kKinds)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            auto s = Make(kind);
            // The slider ignores keys while it lacks the focus, so the key cases need this.
            s->SetFocus();
            for (const Step& step : c.steps) {
                if (step.message == WM_KEYDOWN || step.message == WM_KEYUP) s->SendMessage(step.message, step.key, 1);
                else Mouse(*s, step.message, step.x, y, step.key);
                // Runs the pending paint, so the next step meets a slider already drawn at its new
                // position.
                s->UpdateWindow();
            }
            ::ReleaseCapture();
            const auto got = m_host.Take({kind.moving, kind.released});
            // Fatal, because the loop below indexes both lists by the same number.
            ASSERT_EQ(c.messages.size(), got.size());
            for (size_t i = 0; i < got.size(); ++i) {
                EXPECT_EQ(c.messages[i].moving ? kind.moving : kind.released, got[i].message) << i;
                EXPECT_EQ(WPARAM(kSliderId), got[i].wParam) << i;
                EXPECT_EQ(LPARAM(c.messages[i].pos), got[i].lParam) << i;
            }
            EXPECT_EQ(c.finalPos, s->GetPos());
        }
}

TEST_F(SkinSlider, KeysWithoutTheFocusDoNothing)
{
    auto s = Make(kKinds[0]);
    // The key is sent straight to the slider's window, so only the focus can make it be ignored.
    m_host.SetFocus();
    s->SendMessage(WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_TRUE(m_host.Take({WM_SLIDER_MOVING, WM_SLIDER_RELEASED}).empty());
    EXPECT_EQ(50, s->GetPos());
}

TEST_F(SkinSlider, RangeRules)
{
    auto s = Make(kKinds[0]);
    struct Case {
        const char* name;
        int a, b, page, pos;
        int min, max, wantPage, wantPos;
    };
    // Bounds given in the wrong order are exchanged, and the page is held between 1 and the width
    // of the range: 0 becomes 1, and 500 on 0..100 becomes 100.
    const Case cases[] = {
        {"swapped bounds", 100, 0, 5, 50, 0, 100, 5, 50},
        {"page 0", 0, 100, 0, 50, 0, 100, 1, 50},
        {"page above the range", 0, 100, 500, 50, 0, 100, 100, 50},
        {"position clamped to a new range", 0, 10, 5, 50, 0, 10, 5, 10},
        {"position outside clamped silently", -100, 100, 5, 900, -100, 100, 5, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The wide range lets each starting position in unclamped, so it is the next SetRange that
        // must pull it back: 900 is accepted here and becomes 100 on -100..100.
        s->SetRange(-1000, 1000);
        s->SetPos(c.pos);
        s->SetRange(c.a, c.b);
        s->SetPageStep(c.page);
        EXPECT_EQ(c.min, s->GetRangeMin());
        EXPECT_EQ(c.max, s->GetRangeMax());
        EXPECT_EQ(c.wantPage, s->GetPageStep());
        EXPECT_EQ(c.wantPos, s->GetPos());
    }
    // Setting range, page or position from code posts nothing, even when the position was clamped;
    // only the user's actions are reported.
    EXPECT_TRUE(m_host.Take({WM_SLIDER_MOVING, WM_SLIDER_RELEASED}).empty());
}

TEST_F(SkinSlider, DataExchangeReadsAndWritesTheSkinPosition)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto s = Make(kind);
        struct Case {
            BOOL save;
            int value, pos;
        };
        // The order matters, as one slider goes through all four: the last read expects the 100
        // that the write of 900 was clamped to. The -1 shows that a read really replaced the
        // value.
        const Case cases[] = {{TRUE, -1, 50}, {FALSE, 70, 70}, {FALSE, 900, 100}, {TRUE, -1, 100}};
        for (const Case& c : cases) {
            CDataExchange dx(&m_host, c.save);
            int value = c.value;
            DDX_Slider(&dx, kSliderId, value);
            EXPECT_EQ(c.pos, s->GetPos());
            // After a write the variable is not compared, since 900 rightly differs from the
            // clamped position.
            if (c.save) {
                EXPECT_EQ(c.pos, value);
            }
        }
        EXPECT_TRUE(m_host.Take({kind.moving, kind.released}).empty());
    }
}

// Both the span of values and the pixels of travel are zero here, so a conversion between them
// that divided by either would fail. The drag must leave the position at 7 and the thumb at the
// left edge.
TEST_F(SkinSlider, EmptyRangeAndTinyTrack)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto s = Make(kind);
        s->SetRange(7, 7);
        s->MoveWindow(20, 4, kSliderThumbW, kHeight);  // no travel left
        skintest::Redraw(m_host);
        Mouse(*s, WM_LBUTTONDOWN, 2, kHeight - 4);
        Mouse(*s, WM_MOUSEMOVE, 200, kHeight - 4, MK_LBUTTON);
        Mouse(*s, WM_LBUTTONUP, 200, kHeight - 4);
        ::ReleaseCapture();
        EXPECT_EQ(7, s->GetPos());
        EXPECT_EQ(0, s->GetThumbRectShown().left);
    }
}

TEST_F(SkinSlider, LeavesNoGdiObjects)
{
    // The host is painted before the first count, so objects it creates for its own drawing are
    // not charged to the sliders.
    skintest::Redraw(m_host);
    const DWORD before = testsupport::GdiObjectCount();
    for (const Kind& kind : kKinds) {
        auto s = Make(kind);
        Mouse(*s, WM_LBUTTONDOWN, 55, kHeight - 4);
        Mouse(*s, WM_MOUSEMOVE, 70, kHeight - 4, MK_LBUTTON);
        Mouse(*s, WM_LBUTTONUP, 70, kHeight - 4);
        ::ReleaseCapture();
        // The new width makes the slider paint at a second size, so anything it keeps for the old
        // size has to be released too.
        s->MoveWindow(20, 4, kWidth + 30, kHeight);
        skintest::Redraw(m_host);
        s->DestroyWindow();
    }
    PumpPending();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
