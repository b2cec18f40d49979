// A hidden window shown painted whole, and shown plainly when a bitmap for
// its picture or for the scratch it paints its windows in cannot be made: it
// and its children then paint themselves, so the screen never keeps a
// picture nobody painted.
#include "ControlHost.h"

#include "skin/win/PaintedShow.h"

#include "win/ControlLooks.h"

#include <gtest/gtest.h>

namespace {

using skintest::CControlHost;

constexpr COLORREF kPanel = RGB(200, 40, 40);

// How many bitmaps the show asked for; the one it fails.
int s_showBitmaps = 0;
int s_failingBitmap = 0;

BOOL MakeShowBitmap(CBitmap& bitmap, CDC& like, int width, int height)
{
    return ++s_showBitmaps == s_failingBitmap ? FALSE : bitmap.CreateCompatibleBitmap(&like, width, height);
}

TEST(PaintedShow, AShowThatCannotMakeItsBitmapsLeavesTheWindowsToPaintThemselves)
{
    const struct {
        const char* name;
        int failing;  // 0: none
        bool painted;
    } cases[] = {
        {"every bitmap made", 0, true},
        {"no picture", 1, false},
        {"no scratch", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CControlHost host;
        ASSERT_TRUE(host.Open(220, 160));
        CBrush brush(kPanel);
        CWnd panel;
        ASSERT_TRUE(panel.CreateEx(0, AfxRegisterWndClass(0, nullptr, HBRUSH(brush.m_hObject)), L"", WS_CHILD, 10, 10,
                                   200, 140, host.m_hWnd, nullptr));
        // White where nothing painted would be black.
        const HWND control = ::CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_WHITERECT, 40, 30, 80, 50,
                                               panel.m_hWnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(nullptr, control);
        testsupport::PumpPending();

        s_showBitmaps = 0;
        s_failingBitmap = c.failing;
        EXPECT_EQ(c.painted, ShowPainted(panel, MakeShowBitmap));
        EXPECT_TRUE(panel.IsWindowVisible());
        if (!c.painted) {
            // Nothing taken as painted: both still have their paint to come.
            EXPECT_TRUE(::GetUpdateRect(panel.m_hWnd, nullptr, FALSE));
            EXPECT_TRUE(::GetUpdateRect(control, nullptr, FALSE));
        }
        testsupport::PumpPending();
        const testsupport::Capture shown = testsupport::ScreenOfClient(panel.m_hWnd);
        EXPECT_EQ(0xC82828u, shown.At(10, 10));
        EXPECT_EQ(0xFFFFFFu, shown.At(80, 55));
        panel.DestroyWindow();
    }
}

}  // namespace
