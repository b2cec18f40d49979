// The skinned push button in a real window: the frame of its strip each
// state shows, clicks as the parent gets them (plain, toggle, tool group,
// a dialog template's push button before its first paint), the mouse held
// only during a press, and what it draws over when its skin is missing.
#include "SkinTestApp.h"

#include "skin/win/SkinButton.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using testsupport::Rgb;

constexpr uint32_t kParentColour = Rgb(0x33, 0x99, 0x66);
constexpr int kButtonId = 1234;
constexpr int kFrameW = 12, kFrameH = 10;
uint32_t FrameColour(int frame) { return Rgb(0x40 + 0x20 * frame, 0x10, 0xA0 - 0x10 * frame); }

// A framework window that paints itself a known colour and records the
// clicks its button posts, with the button's check state when each arrives.
class CButtonParent : public CWnd {
public:
    struct Click {
        WPARAM wParam;
        LPARAM lParam;
        BOOL checkedThen;
    };
    std::vector<Click> clicks;
    CSkinButton* button = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND) clicks.push_back({wParam, lParam, button ? button->GetCheck() : FALSE});
        if (message == WM_ERASEBKGND) {
            CRect r;
            GetClientRect(&r);
            HBRUSH brush = ::CreateSolidBrush(RGB(0x33, 0x99, 0x66));
            ::FillRect((HDC)wParam, &r, brush);
            ::DeleteObject(brush);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SkinButtonFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<uint32_t> colours;
        for (int f = 0; f < 5; ++f) colours.push_back(FrameColour(f));
        m_folder.WriteStrip("TestButton.png", kFrameW, kFrameH, colours);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"parent", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                                      300, 200, nullptr, nullptr));
        m_parent.button = &m_button;
        ASSERT_TRUE(m_button.Create(L"确定", WS_CHILD | WS_VISIBLE, CRect(20, 20, 120, 50), &m_parent, kButtonId));
        m_button.SetSkin(L"\\data\\images\\TestButton.png", 5, 0);
        Paint();
    }
    void TearDown() override
    {
        m_button.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Paint()
    {
        m_button.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpPending();
    }
    // The colour of a pixel inside the button, away from the caption.
    uint32_t Pixel() { return testsupport::CaptureClient(m_button.m_hWnd).At(3, 3); }
    void Send(UINT message, int x, int y)
    {
        // A move puts the pointer there too: hover lasts while the pointer
        // stays over the button, which the leave notice checks.
        if (message == WM_MOUSEMOVE) {
            POINT screen = {x, y};
            m_button.ClientToScreen(&screen);
            ::SetCursorPos(screen.x, screen.y);
        }
        m_button.SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(x, y));
    }
    void Click()
    {
        Send(WM_LBUTTONDOWN, 10, 10);
        Send(WM_LBUTTONUP, 10, 10);
        testsupport::PumpPending();
    }

    testsupport::PointerKept m_pointer;
    skintest::SkinFolder m_folder;
    CButtonParent m_parent;
    CSkinButton m_button;
};

TEST_F(SkinButtonFixture, EachStateShowsItsFrame)
{
    struct Case {
        const char* name;
        bool toggle, checked, disabled;
        UINT message;  // 0: none
        int frame;
    };
    const Case cases[] = {
        {"normal", false, false, false, 0, 0},
        {"hover", false, false, false, WM_MOUSEMOVE, 3},
        {"pressed", false, false, false, WM_LBUTTONDOWN, 1},
        {"disabled", false, false, true, 0, 4},
        {"disabled wins over a checked toggle", true, true, true, 0, 4},
        // The five-frame map puts a checked toggle on the focused frame.
        {"checked toggle", true, true, false, 0, 2},
        {"unchecked toggle: frame 0 without the map", true, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_button.SetSelected(FALSE);
        m_button.SetToggle(c.toggle);
        m_button.SetCheck(c.checked);
        m_button.EnableWindow(!c.disabled);
        m_button.SendMessage(WM_KILLFOCUS);
        if (c.message) Send(c.message, 10, 10);
        Paint();
        EXPECT_EQ(c.frame, m_button.GetShownSkinFrame());
        EXPECT_EQ(FrameColour(c.frame), Pixel());
        Send(WM_LBUTTONUP, 500, 500);
        ::ReleaseCapture();
    }
}

TEST_F(SkinButtonFixture, ClicksReachTheParent)
{
    struct Case {
        const char* name;
        void (*setup)(CSkinButton&);
        int clicks;
        std::vector<BOOL> checkedWhenHandled;
    };
    const Case cases[] = {
        {"plain button", [](CSkinButton&) {}, 1, {FALSE}},
        // The state flips before the parent handles the command.
        {"toggle", [](CSkinButton& b) { b.SetToggle(TRUE); }, 2, {TRUE, FALSE}},
        {"selected tool stays checked", [](CSkinButton& b) { b.SetSelected(TRUE); }, 2, {TRUE, TRUE}},
        {"deselected tool is a plain button", [](CSkinButton& b) { b.SetSelected(TRUE), b.SetSelected(FALSE); }, 2,
         {FALSE, FALSE}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_button.SetSelected(FALSE);
        m_button.SetCheck(FALSE);
        c.setup(m_button);
        m_parent.clicks.clear();
        for (int i = 0; i < c.clicks; ++i) Click();
        ASSERT_EQ(size_t(c.clicks), m_parent.clicks.size());
        for (int i = 0; i < c.clicks; ++i) {
            EXPECT_EQ((WPARAM)MAKEWPARAM(kButtonId, BN_CLICKED), m_parent.clicks[i].wParam);
            EXPECT_EQ((LPARAM)m_button.m_hWnd, m_parent.clicks[i].lParam);
            EXPECT_EQ(c.checkedWhenHandled[i], m_parent.clicks[i].checkedThen) << "click " << i;
        }
    }
}

TEST_F(SkinButtonFixture, DoubleClickIsTwoClicks)
{
    Send(WM_LBUTTONDOWN, 10, 10);
    Send(WM_LBUTTONUP, 10, 10);
    Send(WM_LBUTTONDBLCLK, 10, 10);
    Send(WM_LBUTTONUP, 10, 10);
    testsupport::PumpPending();
    EXPECT_EQ(2u, m_parent.clicks.size());
}

TEST_F(SkinButtonFixture, ATemplatesPushButtonBecomesOwnerDrawnAndTakesAClickBeforeItsFirstPaint)
{
    // As a dialog template makes it: a plain default push button, attached
    // to the class and clicked before anything painted it.
    HWND plain = ::CreateWindowExW(0, L"BUTTON", L"取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 150,
                                   100, 80, 24, m_parent.m_hWnd, HMENU(UINT_PTR(kButtonId + 2)), nullptr, nullptr);
    ASSERT_TRUE(plain);
    CSkinButton attached;
    ASSERT_TRUE(attached.SubclassWindow(plain));
    EXPECT_EQ(DWORD(BS_OWNERDRAW), attached.GetStyle() & BS_TYPEMASK);
    EXPECT_TRUE(attached.GetStyle() & WS_TABSTOP);
    // It answers the dialog manager as a push button, the default one, so
    // that Enter clicks it; restyled as the default moves to another button
    // with the focus, it stays owner-drawn and gives up the default part.
    EXPECT_EQ(LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON), attached.SendMessage(WM_GETDLGCODE));
    attached.SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    EXPECT_EQ(DWORD(BS_OWNERDRAW), attached.GetStyle() & BS_TYPEMASK);
    EXPECT_EQ(LRESULT(DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON), attached.SendMessage(WM_GETDLGCODE));
    attached.SendMessage(BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    EXPECT_EQ(DWORD(BS_OWNERDRAW), attached.GetStyle() & BS_TYPEMASK);
    EXPECT_EQ(LRESULT(DLGC_BUTTON | DLGC_DEFPUSHBUTTON), attached.SendMessage(WM_GETDLGCODE));

    attached.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    attached.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    testsupport::PumpPending();
    ASSERT_EQ(1u, m_parent.clicks.size());
    EXPECT_EQ((WPARAM)MAKEWPARAM(kButtonId + 2, BN_CLICKED), m_parent.clicks[0].wParam);
    attached.DestroyWindow();
}

TEST_F(SkinButtonFixture, TheMouseIsHeldOnlyFromAPressToItsRelease)
{
    // Hovering holds nothing: a window holding the mouse would keep every
    // keyboard shortcut from its command.
    Send(WM_MOUSEMOVE, 10, 10);
    EXPECT_TRUE(m_button.IsHover());
    EXPECT_NE(m_button.m_hWnd, ::GetCapture());
    Send(WM_LBUTTONDOWN, 10, 10);
    EXPECT_EQ(m_button.m_hWnd, ::GetCapture()) << "the release would not come back to the button";
    Send(WM_LBUTTONUP, 10, 10);
    EXPECT_NE(m_button.m_hWnd, ::GetCapture());
    testsupport::PumpPending();
    EXPECT_EQ(1u, m_parent.clicks.size());

    // Another window taking the mouse mid-press cancels the press.
    Send(WM_LBUTTONDOWN, 10, 10);
    ::SetCapture(m_parent.m_hWnd);
    EXPECT_FALSE(m_button.IsPressed());
    ::ReleaseCapture();
    Send(WM_LBUTTONUP, 10, 10);
    testsupport::PumpPending();
    EXPECT_EQ(1u, m_parent.clicks.size());

    // Hidden while pressed: nothing stays held.
    Send(WM_LBUTTONDOWN, 10, 10);
    m_button.ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_button.IsPressed());
    EXPECT_NE(m_button.m_hWnd, ::GetCapture());
    m_button.ShowWindow(SW_SHOW);
}

TEST_F(SkinButtonFixture, ReleasingOffTheButtonSendsNothing)
{
    Send(WM_LBUTTONDOWN, 10, 10);
    Send(WM_MOUSEMOVE, 300, 10);
    Send(WM_LBUTTONUP, 300, 10);
    testsupport::PumpPending();
    EXPECT_TRUE(m_parent.clicks.empty());
    EXPECT_FALSE(m_button.IsPressed());
    EXPECT_FALSE(m_button.IsHover());
    Paint();
    EXPECT_EQ(FrameColour(0), Pixel());
}

TEST_F(SkinButtonFixture, MissingOrBrokenSkinShowsTheParent)
{
    const struct {
        const char* name;
        const wchar_t* path;
        int frames;
    } cases[] = {
        {"missing picture", L"\\data\\images\\NoSuchButton.png", 4},
        {"no path", L"", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A button of its own: the snapshot is taken when it first shows.
        CSkinButton other;
        other.SetSkin(c.path, c.frames, 2);
        ASSERT_TRUE(other.Create(L"", WS_CHILD | WS_VISIBLE, CRect(150, 100, 200, 130), &m_parent, kButtonId + 1));
        other.UpdateWindow();
        testsupport::PumpPending();
        EXPECT_EQ(kParentColour, testsupport::CaptureClient(other.m_hWnd).At(3, 3));
        other.DestroyWindow();
    }
}

TEST_F(SkinButtonFixture, FrameCountBelowOneDrawsTheWholeStrip)
{
    // No division by zero: the strip counts as one frame, the first frame's
    // colour at the left edge.
    m_button.SetSkin(L"\\data\\images\\TestButton.png", 0, 0);
    Paint();
    EXPECT_EQ(FrameColour(0), Pixel());
}

TEST_F(SkinButtonFixture, IconBesideTheCaption)
{
    m_folder.WriteStrip("TestIcon.png", 8, 8, {Rgb(1, 2, 3), Rgb(4, 5, 6), Rgb(7, 8, 9), Rgb(10, 11, 12)});
    m_button.SetIcon(L"\\data\\images\\TestIcon.png", 4);
    m_button.SetIconLayout(kIconLeftOfCaption, 5, 4);
    m_button.SetIconTextGap(6);
    // The layout waits for an accepted resize.
    m_button.SetWindowPos(nullptr, 0, 0, 110, 32, SWP_NOMOVE | SWP_NOZORDER);
    Paint();
    EXPECT_TRUE(m_button.GetLayout().iconFits);
    EXPECT_EQ(CRect(5, 4, 13, 12), m_button.GetLayout().icon);
    EXPECT_EQ(19, m_button.GetLayout().caption.left);
    EXPECT_EQ(Rgb(1, 2, 3), testsupport::CaptureClient(m_button.m_hWnd).At(6, 5));
}

}  // namespace
