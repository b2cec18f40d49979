// One of each of the sliders, dial, slider edit, spin box, report list and
// progress bar together on a window, in the program's own skin pictures when
// the build's program folder is known, driven by posted messages; a picture
// of it is saved for a person to look at ("skin-gallery-half-b.bmp" in the
// working folder).
#include "ControlHost.h"
#include "GalleryHalfB.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

using namespace skintest;
using testsupport::PumpPending;

constexpr uint32_t kSurface = 0xF4F1FA;
constexpr UINT kFirstId = 1700;

// The program folder of the build while the object lives, when known.
class ProgramFolder {
public:
    ProgramFolder() : m_saved(g_strAppFolder)
    {
        if (const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER")) {
            g_strAppFolder = CString::FromUtf8(folder);
            g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
            g_messageText.SetSection(L"TULVANE");
        }
    }
    ~ProgramFolder() { g_strAppFolder = m_saved; }

private:
    CString m_saved;
};

bool DrawnOver(const testsupport::Capture& shot, CRect area)
{
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (shot.At(x, y) != kSurface) return true;
    return false;
}

TEST(GalleryHalfB, EveryControlDrawsAndAnswersPostedInput)
{
    ProgramFolder folder;
    skintest::CControlHost host(kSurface);
    ASSERT_TRUE(host.Open(320, 250));
    skintest::SliderControls controls;
    const skintest::SliderControlPlaces places = skintest::ColumnOfSliderControls(CPoint(10, 10));
    ASSERT_TRUE(skintest::AddSliderControls(&host, controls, places, kFirstId));
    skintest::Redraw(host);
    host.Clear();

    // Input as a user's would arrive: posted, then processed in order.
    controls.slider.SetFocus();
    controls.slider.PostMessage(WM_KEYDOWN, VK_RIGHT, 1);
    controls.slider.PostMessage(WM_KEYUP, VK_RIGHT, 1);
    controls.hue.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 15));
    controls.hue.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(150, 15));
    const CPoint spinUp(kGallerySpin.cx - 10, 5);
    controls.spin.PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(spinUp.x, spinUp.y));
    controls.spin.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(spinUp.x, spinUp.y));
    controls.sliderEdit.PostMessage(EM_SETSEL, 0, -1);
    controls.sliderEdit.PostMessage(WM_CHAR, '7', 1);
    controls.sliderEdit.PostMessage(WM_CHAR, '5', 1);
    PumpPending();
    ::ReleaseCapture();

    EXPECT_EQ(41, controls.slider.GetPos());
    EXPECT_EQ(210, controls.hue.GetPos());
    EXPECT_EQ(129, int(controls.spin.GetValue()));
    EXPECT_EQ(75, controls.sliderEdit.GetValue());
    const auto heard = host.Take({WM_SLIDER_MOVING, WM_SLIDER_RELEASED, WM_HUE_RELEASED, WM_SPIN_CHANGED,
                                  WM_SLIDEREDIT_CHANGED});
    // Posted reports queue behind the input already posted; sent ones come
    // at once: compare what was heard, not the order.
    std::multiset<UINT> kinds;
    for (const auto& r : heard) kinds.insert(r.message);
    const std::multiset<UINT> want = {WM_SLIDER_MOVING, WM_SLIDER_RELEASED, WM_HUE_RELEASED, WM_SPIN_CHANGED,
                                      WM_SLIDEREDIT_CHANGED, WM_SLIDEREDIT_CHANGED};
    EXPECT_EQ(want, kinds);

    skintest::Redraw(host);
    const testsupport::Capture shot = testsupport::CaptureClient(host.m_hWnd);
    const struct {
        const char* name;
        CPoint place;
        CSize size;
    } areas[] = {
        {"slider", places.slider, kGallerySlider},   {"hue", places.hue, kGallerySlider},
        {"dial", places.dial, kGalleryDial},         {"slider edit", places.sliderEdit, kGalleryEdit},
        {"spin", places.spin, kGallerySpin},         {"list", places.list, kGalleryList},
        {"progress", places.progress, kGalleryProgress},
    };
    for (const auto& a : areas) EXPECT_TRUE(DrawnOver(shot, CRect(a.place, a.size))) << a.name;
    // The progress bar at 50 %: the inside's left half filled, its right half not.
    const CPoint p = places.progress;
    EXPECT_NE(shot.At(p.x + 50, p.y + 8), shot.At(p.x + 150, p.y + 8));
    EXPECT_TRUE(shot.SaveBmp("skin-gallery-half-b.bmp"));
}

}  // namespace
