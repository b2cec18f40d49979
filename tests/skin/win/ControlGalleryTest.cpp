// The gallery: one of every skinned control on a skinned dialog, each put
// into a state by messages posted to it (sent when they carry a pointer), then read back by pixels inside
// its shapes. Once with solid test strips (exact colours), once with the
// program's own skin for a screenshot a person can look at. A control is
// added with one row of the table.
#include "GalleryHalfB.h"
#include "SkinDialogHost.h"

#include "driver/ScreenCapture.h"
#include "document/ImageCache.h"
#include "app/AppFolder.h"
#include "skin/win/BalloonTip.h"
#include "skin/win/BitmapStateButton.h"
#include "skin/win/GroupListBox.h"
#include "skin/win/LinkLabel.h"
#include "skin/win/SkinButton.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/TransparentStatic.h"
#include "skin/win/ZTGroupBox.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace skintest;
using testsupport::Rgb;

// The screen pixels of the dialog and a control's place in them.
struct Shot {
    testsupport::Capture pixels;
    CRect control;  // in the capture's coordinates

    uint32_t At(CPoint inControl) const { return pixels.At(control.left + inControl.x, control.top + inControl.y); }
    bool Shows(uint32_t colour) const
    {
        for (int y = control.top; y < control.bottom; ++y)
            for (int x = control.left; x < control.right; ++x)
                if (pixels.At(x, y) == colour) return true;
        return false;
    }
};

using Maker = std::function<CWnd*(CSkinDialogHost&, const CRect&, UINT id)>;
using Driver = std::function<void(CWnd&)>;
using Check = std::function<void(CWnd&, const Shot&)>;

struct GalleryRow {
    const char* name;
    Maker make;
    CRect place;  // in the dialog's client area
    Driver drive; // posts the messages that set the state
    Check check;  // reads the state back
};

// A control of a system class attached to a new T, as a dialog template
// would make it; `prepare` runs once it is attached.
template <class T>
Maker Attached(const wchar_t* windowClass, DWORD style, const wchar_t* text,
               std::function<void(T&)> prepare = nullptr)
{
    return [=](CSkinDialogHost& host, const CRect& place, UINT id) -> CWnd* {
        auto* control = new T;
        if (!host.Attach(*control, windowClass, style, place, id, text)) {
            delete control;
            return nullptr;
        }
        if (prepare) prepare(*control);
        return control;
    };
}

Driver Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0)
{
    return [=](CWnd& control) { control.PostMessage(message, wParam, lParam); };
}

// Messages that carry a pointer cannot be posted: these are sent.
Driver Send(UINT message, WPARAM wParam, LPARAM lParam)
{
    return [=](CWnd& control) { control.SendMessage(message, wParam, lParam); };
}

// Hover lasts while the real pointer stays over the control (its leave
// notice ends it): the pointer is put there before the move is posted. The
// system follows the leave of one window at a time, the one under the
// pointer, so one control of the gallery shows hover: the push button; the
// link label shows its link colour (its hover is the labels' test's).
Driver Hover(CPoint at)
{
    return [=](CWnd& control) {
        CPoint screen = at;
        control.ClientToScreen(&screen);
        ::SetCursorPos(screen.x, screen.y);
        Post(WM_MOUSEMOVE, 0, MAKELPARAM(at.x, at.y))(control);
    };
}

Driver PostClick() { return [](CWnd& c) { Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4))(c), Post(WM_LBUTTONUP, 0, MAKELPARAM(4, 4))(c); }; }

Check PixelAt(CPoint at, uint32_t colour)
{
    return [=](CWnd&, const Shot& shot) { EXPECT_EQ(colour, shot.At(at)) << "at " << at.x << "," << at.y; };
}

// Nothing but the dialog's background from column x of the control on.
Check BackgroundFrom(int x0)
{
    return [=](CWnd&, const Shot& shot) {
        int marks = 0;
        for (int y = shot.control.top; y < shot.control.bottom; ++y)
            for (int x = shot.control.left + x0; x < shot.control.right; ++x)
                marks += shot.pixels.At(x, y) != CSkinDialogHost::Background();
        EXPECT_EQ(0, marks);
    };
}

Check Showing(uint32_t colour)
{
    return [=](CWnd&, const Shot& shot) { EXPECT_TRUE(shot.Shows(colour)) << std::hex << colour; };
}

constexpr COLORREF kGroupBorder = RGB(0x10, 0x20, 0xF0);
constexpr int kPushFrame = 3;  // hover in the push button's five-frame strip
uint32_t PushFrameColour(int frame) { return Rgb(0x50 + 0x28 * frame, 0xB0, 0x40); }
const COLORREF kStateColours[] = {RGB(0x30, 0x60, 0x90), RGB(0x90, 0x60, 0x30), RGB(0x60, 0x90, 0x30)};

// A label that explains itself with a balloon tip.
class CTipTarget : public CStatic {
public:
    CBalloonTip tip;
    void ShowTip()
    {
        CRect r;
        GetWindowRect(&r);
        const POINT anchor = {r.left + r.Width() / 2, r.top};
        tip.Show(L"气球提示\n第二行", &anchor);
        tip.PostMessage(WM_TIMER, CBalloonTip::kShowTimer);
    }
};

// The sliders, dial, slider edit, spin box, report list and progress bar,
// made on the dialog in a column whose frame this invisible static holds.
class CSliderColumn : public CStatic {
public:
    SliderControls controls;
};

Maker SliderColumn()
{
    return [](CSkinDialogHost& host, const CRect& place, UINT id) -> CWnd* {
        auto* column = new CSliderColumn;
        if (!column->Create(L"", WS_CHILD, place, &host, id) ||
            !AddSliderControls(&host, column->controls, ColumnOfSliderControls(place.TopLeft()), id * 10)) {
            delete column;
            return nullptr;
        }
        return column;
    };
}

const std::vector<GalleryRow>& Rows()
{
    static const std::vector<GalleryRow> rows = {
        {"push button", [](CSkinDialogHost& host, const CRect& place, UINT id) -> CWnd* {
             auto* button = new CSkinButton;
             button->SetSkin(L"\\data\\images\\DlgButtonBG.png", 5, 5);
             button->Create(L"按钮", WS_CHILD | WS_VISIBLE, place, &host, id);
             return button;
         }, {12, 12, 92, 36}, Hover({6, 6}), PixelAt({3, 12}, PushFrameColour(kPushFrame))},
        {"check box", Attached<CSkinCheckBox>(L"BUTTON", BS_AUTOCHECKBOX, L"勾选框"), {110, 14, 210, 32}, Post(BM_SETCHECK, 1), PixelAt({6, 6}, CheckFrameColour(1))},
        {"radio button", Attached<CSkinCheckBox>(L"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP, L"单选钮"), {230, 14, 330, 32}, PostClick(), PixelAt({6, 6}, RadioFrameColour(1))},
        {"disabled check box", Attached<CSkinCheckBox>(L"BUTTON", BS_AUTOCHECKBOX | WS_DISABLED | WS_GROUP, L"不可用", [](CSkinCheckBox& b) { b.SetCheck(1); }), {350, 14, 450, 32}, Post(WM_NULL), PixelAt({6, 6}, CheckFrameColour(3))},
        {"group box", Attached<CZTGroupBox>(L"BUTTON", BS_GROUPBOX, L"分组框", [](CZTGroupBox& g) { g.SetBorderColor(kGroupBorder); }), {12, 50, 250, 200}, Post(WM_NULL), PixelAt({1, 80}, Rgb(0x10, 0x20, 0xF0))},
        {"transparent label", Attached<CTransparentStatic>(L"STATIC", SS_LEFT, L"透明标签的旧文字很长很长", [](CTransparentStatic& s) { s.SetTextColor(RGB(0xC0, 0, 0x40)); }), {24, 80, 230, 98}, Send(WM_SETTEXT, 0, (LPARAM)L"透明标签"), BackgroundFrom(80)},
        {"link label", Attached<CLinkLabel>(L"STATIC", SS_LEFT | SS_NOTIFY, L"链接标签", [](CLinkLabel& l) { l.SetURL(L"http://example.invalid/"); }), {24, 110, 130, 128}, Post(WM_NULL), Showing(Rgb(0x00, 0x00, 0xFF))},
        {"bitmap state button", Attached<CBitmapStateButton>(L"BUTTON", BS_PUSHBUTTON, L"", [](CBitmapStateButton& b) { b.SetBitmaps(SolidBitmap(kStateColours[0], 24), SolidBitmap(kStateColours[1], 24), SolidBitmap(kStateColours[2], 24)); }), {24, 150, 48, 174}, Post(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5)), PixelAt({12, 12}, Rgb(0x60, 0x90, 0x30))},
        {"group list box", Attached<CGroupListBox>(L"LISTBOX", WS_BORDER | WS_VSCROLL | LBS_NOTIFY, L"", [](CGroupListBox& l) { l.AddGroup(L"常用", {L"亮度", L"对比度"}), l.AddGroup(L"特效", {L"浮雕"}), l.SetCurSel(0); }), {270, 50, 450, 140}, Post(WM_KEYDOWN, VK_SPACE, 1), [](CWnd& c, const Shot&) { EXPECT_EQ(4, static_cast<CGroupListBox&>(c).GetCount()); }},
        {"balloon tip", Attached<CTipTarget>(L"STATIC", SS_LEFT | SS_NOTIFY, L"提示在上", [](CTipTarget& t) { t.tip.Create(t.GetParent()); }), {300, 210, 400, 228}, [](CWnd& c) { static_cast<CTipTarget&>(c).ShowTip(); }, [](CWnd& c, const Shot& shot) {
             CRect tip, dialog;
             static_cast<CTipTarget&>(c).tip.GetWindowRect(&tip);
             EXPECT_TRUE(static_cast<CTipTarget&>(c).tip.IsWindowVisible());
             c.GetParent()->GetWindowRect(&dialog);
             EXPECT_EQ(Rgb(0xFF, 0xFF, 0xDD), shot.pixels.At(tip.left - dialog.left + 2, tip.top - dialog.top + tip.Height() / 3));
         }},
        {"sliders, dial, slider edit, spin box, report list, progress bar", SliderColumn(), {470, 12, 770, 302}, Post(WM_NULL), [](CWnd& c, const Shot&) {
             SliderControls& made = static_cast<CSliderColumn&>(c).controls;
             for (CWnd* control : std::initializer_list<CWnd*>{&made.slider, &made.hue, &made.dial, &made.sliderEdit, &made.spin, &made.list, &made.progress})
                 EXPECT_TRUE(control->IsWindowVisible());
         }},
    };
    return rows;
}

class ControlGallery : public ::testing::Test {
protected:
    // Builds the gallery, drives every row, and returns the dialog's pixels.
    testsupport::Capture Build(CSkinDialogHost& host, std::vector<std::unique_ptr<CWnd>>& controls)
    {
        EXPECT_TRUE(host.Open());
        CRect client;
        host.GetClientRect(&client);
        host.SetWindowPos(nullptr, 0, 0, 790, 340, SWP_NOMOVE | SWP_NOZORDER);
        UINT id = 1000;
        for (const GalleryRow& row : Rows()) {
            controls.emplace_back(row.make(host, row.place, id++));
            EXPECT_TRUE(controls.back()) << row.name;
        }
        host.Paint();
        for (size_t i = 0; i < Rows().size(); ++i)
            if (controls[i]) Rows()[i].drive(*controls[i]);
        testsupport::PumpPending();
        host.Paint();
        return e2e::CaptureWindow(host.m_hWnd);
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        testsupport::PumpPending();
    }

    testsupport::PointerKept m_pointer;
};

TEST_F(ControlGallery, EveryControlShowsTheStateItWasPutIn)
{
    SkinFolder skin;
    std::vector<uint32_t> push;
    for (int frame = 0; frame < 5; ++frame) push.push_back(PushFrameColour(frame));
    skin.WriteStrip("DlgButtonBG.png", 16, 24, push);
    // The first showing fills the caches that last for the program (fonts,
    // skin pictures); a second one must leave no object behind.
    const auto showAll = [&] {
        CSkinDialogHost host;
        std::vector<std::unique_ptr<CWnd>> controls;
        Shot shot{Build(host, controls), {}};
        CRect dialog;
        host.GetWindowRect(&dialog);
        for (size_t i = 0; i < Rows().size(); ++i) {
            SCOPED_TRACE(Rows()[i].name);
            if (!controls[i]) continue;
            controls[i]->GetWindowRect(&shot.control);
            shot.control.OffsetRect(-dialog.left, -dialog.top);
            Rows()[i].check(*controls[i], shot);
        }
        ::ReleaseCapture();
        host.DestroyWindow();
        testsupport::PumpPending();
    };
    showAll();
    g_imageCache.Trim();
    const DWORD gdiBefore = testsupport::GdiObjectCount();
    showAll();
    g_imageCache.Trim();
    EXPECT_EQ(gdiBefore, testsupport::GdiObjectCount());
}

TEST_F(ControlGallery, ScreenshotWithTheProgramSkin)
{
    const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER");
    ASSERT_TRUE(installed) << "the program folder with the generated skin";
    const CString saved = g_strAppFolder;
    g_strAppFolder = CString::FromUtf8(installed);
    g_imageCache.Trim();
    {
        CSkinDialogHost host;
        std::vector<std::unique_ptr<CWnd>> controls;
        const testsupport::Capture shot = Build(host, controls);
        wchar_t exe[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
        std::wstring folder = exe;
        folder = folder.substr(0, folder.find_last_of(L'\\')) + L"\\screenshots";
        ::CreateDirectoryW(folder.c_str(), nullptr);
        const std::wstring path = folder + L"\\control-gallery.png";
        ASSERT_TRUE(e2e::SavePng(shot, path));
        std::printf("screenshot: %s\n", CString(path.c_str()).ToUtf8().c_str());
        ::ReleaseCapture();
        host.DestroyWindow();
        testsupport::PumpPending();
    }
    g_imageCache.Trim();
    g_strAppFolder = saved;
}

}  // namespace
