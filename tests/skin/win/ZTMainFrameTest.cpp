// The skinned main window in a real window: its painted bands and buttons
// read back by pixels, the caption buttons driven by non-client mouse
// messages, and what it leaves to the system (hit tests, moves, the menu
// bar).
#include "SkinnedFrameHarness.h"

#include "skin/win/ZTMainFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

// Stands in for the frame under test and counts what reaches it. OnClose does not call the base,
// so a close leaves the window alive for further checks and for TearDown to destroy. The other two
// handlers also end the system's modal loop they are called from; otherwise the test that pressed
// the mouse would wait inside it for real input.
class CTestMainFrame : public CZTMainFrame {
public:
    int m_closes = 0;
    int m_moveLoops = 0;
    int m_menuPopups = 0;

protected:
    afx_msg void OnClose() { ++m_closes; }
    afx_msg LRESULT OnEnterSizeMove(WPARAM, LPARAM)
    {
        ++m_moveLoops;
        // End the system's move loop at once; its button-up may be long gone.
        ::PostMessageW(m_hWnd, WM_LBUTTONUP, 0, 0);
        return 0;
    }
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu)
    {
        // The base runs first, so the popup is prepared as in the real frame. The WM_CANCELMODE is
        // posted rather than sent, so the menu's own loop picks it up once the popup is opening
        // and closes it.
        CZTMainFrame::OnInitMenuPopup(pPopupMenu, nIndex, bSysMenu);
        ++m_menuPopups;
        ::PostMessageW(m_hWnd, WM_CANCELMODE, 0, 0);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestMainFrame, CZTMainFrame)
    ON_WM_CLOSE()
    ON_MESSAGE(WM_ENTERSIZEMOVE, OnEnterSizeMove)
    ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

class ZTMainFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_frame = new CTestMainFrame;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Tulvane - photo.jpg", WS_OVERLAPPEDWINDOW, CRect(40, 40, 560, 400)));
        // The document menu: the system's own menu bar under the caption.
        m_menu.CreateMenu();
        m_popup.CreatePopupMenu();
        m_popup.AppendMenu(MF_STRING, 0xE100, L"新建");
        m_menu.AppendMenu(MF_POPUP, (UINT_PTR)m_popup.GetSafeHmenu(), L"文件");
        ::SetMenu(m_frame->m_hWnd, m_menu.GetSafeHmenu());
        m_frame->ShowWindow(SW_SHOWNORMAL);
        m_frame->UpdateWindow();
        testsupport::PumpPending();
        m_drive = std::make_unique<FrameDriver>(*m_frame, m_frame->Caption());
    }

    void TearDown() override
    {
        // DestroyWindow also destroys a menu still set on the window, yet m_menu and m_popup own
        // those handles and destroy them in their destructors. Taking the menu off first keeps
        // each handle with one owner.
        if (m_frame && ::IsWindow(m_frame->m_hWnd)) {
            ::SetMenu(m_frame->m_hWnd, nullptr);
            m_frame->DestroyWindow();
        }
        testsupport::PumpPending();
    }

    // A click as the system delivers it: move, press, release.
    void Click(CPoint screen)
    {
        // The move makes the button hovered before the press arrives. The release must hit the
        // same point, since one off the button runs nothing.
        m_drive->Send(WM_NCMOUSEMOVE, screen);
        m_drive->Send(WM_NCLBUTTONDOWN, screen);
        m_drive->Send(WM_NCLBUTTONUP, screen);
    }

    SkinFolder m_skin;  // before the frame, which loads its pictures
    CTestMainFrame* m_frame = nullptr;  // deletes itself with its window
    CMenu m_menu, m_popup;
    std::unique_ptr<FrameDriver> m_drive;
};

TEST_F(ZTMainFrameTest, BordersCaptionAndButtonsFollowActivation)
{
    struct Case { BOOL active; uint32_t border, caption; };
    // Inactive comes first because the frame has just been shown; the second pass then has to
    // repaint from the other state. Only the border and caption colours differ between the passes,
    // while the buttons keep frame 0 of their strips.
    const Case cases[] = {{FALSE, kInactiveBorder, kMainInactiveCaption}, {TRUE, kActiveBorder, kMainActiveCaption}};
    for (const Case& c : cases) {
        m_frame->SendMessage(WM_NCACTIVATE, c.active);
        EXPECT_EQ(m_drive->Pixel(m_drive->LeftBorderPoint()), c.border) << c.active;
        EXPECT_EQ(m_drive->Pixel(m_drive->CaptionPicturePoint()), c.caption) << c.active;
        EXPECT_EQ(m_drive->ButtonPixel(kCloseButton), StripColour(kCloseStrip, 0)) << c.active;
        EXPECT_EQ(m_drive->ButtonPixel(kMaximizeButton), StripColour(kMaximizeStrip, 0)) << c.active;
        EXPECT_EQ(m_drive->ButtonPixel(kMinimizeButton), StripColour(kMinimizeStrip, 0)) << c.active;
    }
    // The system's buttons and system menu are gone from the style.
    EXPECT_EQ(m_frame->GetStyle() & WS_SYSMENU, 0u);
    // FALSE matters here: with TRUE the call resets the menu and returns null for any window, so
    // the check would prove nothing.
    EXPECT_EQ(::GetSystemMenu(m_frame->m_hWnd, FALSE), nullptr);
}

TEST_F(ZTMainFrameTest, ButtonsShowHoverThenPressedFrames)
{
    const struct { int id; Strip strip; } buttons[] = {
        {kCloseButton, kCloseStrip}, {kMaximizeButton, kMaximizeStrip}, {kMinimizeButton, kMinimizeStrip}};
    // Each pass must end with the button back to normal, because the next one starts from there
    // with no reset in between.
    for (const auto& b : buttons) {
        const CPoint at = m_drive->ButtonPoint(b.id);
        m_drive->Send(WM_NCMOUSEMOVE, at);
        EXPECT_EQ(m_drive->ButtonPixel(b.id), StripColour(b.strip, kButtonHover)) << b.id;
        m_drive->Send(WM_NCLBUTTONDOWN, at);
        EXPECT_EQ(m_drive->ButtonPixel(b.id), StripColour(b.strip, kButtonPressed)) << b.id;
        // Released off the button: nothing runs, every button back to normal.
        m_drive->Send(WM_NCLBUTTONUP, m_drive->CaptionPoint(3));
        EXPECT_EQ(m_drive->ButtonPixel(b.id), StripColour(b.strip, kButtonNormal)) << b.id;
    }
    // After three presses released elsewhere, a command run by the press alone would show up in
    // one of these.
    EXPECT_EQ(m_frame->m_closes, 0);
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_FALSE(m_frame->IsIconic());
}

TEST_F(ZTMainFrameTest, HoverMovesStraightFromCloseToMaximize)
{
    // The pointer jumps from one button to the next with no caption point between, so the move
    // onto maximize must itself clear the hover on close.
    m_drive->Send(WM_NCMOUSEMOVE, m_drive->ButtonPoint(kCloseButton));
    m_drive->Send(WM_NCMOUSEMOVE, m_drive->ButtonPoint(kMaximizeButton));
    EXPECT_EQ(m_drive->ButtonPixel(kCloseButton), StripColour(kCloseStrip, kButtonNormal));
    EXPECT_EQ(m_drive->ButtonPixel(kMaximizeButton), StripColour(kMaximizeStrip, kButtonHover));
    m_drive->Send(WM_NCMOUSEMOVE, m_drive->CaptionPoint(3));
    EXPECT_EQ(m_drive->ButtonPixel(kMaximizeButton), StripColour(kMaximizeStrip, kButtonNormal));
}

TEST_F(ZTMainFrameTest, CloseButtonSendsClose)
{
    Click(m_drive->ButtonPoint(kCloseButton));
    EXPECT_EQ(m_frame->m_closes, 1);
}

TEST_F(ZTMainFrameTest, MaximizeButtonMaximizesAndRestoresWithTheRestoreStrip)
{
    Click(m_drive->ButtonPoint(kMaximizeButton));
    ASSERT_TRUE(m_frame->IsZoomed());
    // The same button id now reads from another strip: the picture follows the zoomed state, not
    // the button.
    EXPECT_EQ(m_drive->ButtonPixel(kMaximizeButton), StripColour(kRestoreStrip, kButtonNormal));
    // The point is asked for again because maximizing moved the button; the one used for the first
    // click belongs to the old window size.
    Click(m_drive->ButtonPoint(kMaximizeButton));
    EXPECT_FALSE(m_frame->IsZoomed());
    EXPECT_EQ(m_drive->ButtonPixel(kMaximizeButton), StripColour(kMaximizeStrip, kButtonNormal));
}

TEST_F(ZTMainFrameTest, MinimizeButtonMinimizes)
{
    Click(m_drive->ButtonPoint(kMinimizeButton));
    EXPECT_TRUE(m_frame->IsIconic());
    m_frame->ShowWindow(SW_RESTORE);
}

TEST_F(ZTMainFrameTest, DoubleClickOnAButtonIsSwallowedButNotOnTheCaption)
{
    // The system hit-tests the buttons as HTCAPTION, and its default answer to a double click
    // there is to maximize. The frame has to stop the message on a button and let it through on
    // the rest of the caption, where a second one restores.
    m_drive->Send(WM_NCLBUTTONDBLCLK, m_drive->ButtonPoint(kMaximizeButton));
    EXPECT_FALSE(m_frame->IsZoomed());
    m_drive->Send(WM_NCLBUTTONDBLCLK, m_drive->CaptionPoint(3));
    EXPECT_TRUE(m_frame->IsZoomed());
    m_drive->Send(WM_NCLBUTTONDBLCLK, m_drive->CaptionPoint(3));
    EXPECT_FALSE(m_frame->IsZoomed());
}

TEST_F(ZTMainFrameTest, HitTestsStayTheSystems)
{
    CRect window;
    m_frame->GetWindowRect(&window);
    CRect client;
    m_frame->GetClientRect(&client);
    m_frame->ClientToScreen(&client);
    MENUBARINFO bar = {};
    // GetMenuBarInfo fails unless cbSize is set beforehand. Item 0 asks for the whole bar, whose
    // rectangle comes back in screen coordinates, as WM_NCHITTEST expects.
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetMenuBarInfo(m_frame->m_hWnd, OBJID_MENU, 0, &bar));
    struct Case { CPoint at; LRESULT expected; };
    // The right and bottom of a window rectangle lie just outside it. For the creation rectangle,
    // left + 1 is 41 and right - 2 is 558, each one pixel in from the outermost columns 40 and
    // 559.
    const Case cases[] = {
        {m_drive->CaptionPoint(40), HTCAPTION},
        {m_drive->ButtonPoint(kCloseButton), HTCAPTION},  // no system buttons there
        {CPoint(window.left + 1, window.CenterPoint().y), HTLEFT},
        {CPoint(window.right - 2, window.CenterPoint().y), HTRIGHT},
        {CPoint(window.right - 2, window.bottom - 2), HTBOTTOMRIGHT},
        {CPoint(bar.rcBar.left + 5, (bar.rcBar.top + bar.rcBar.bottom) / 2), HTMENU},
        {client.CenterPoint(), HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_frame->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(c.at.x, c.at.y)), c.expected)
            << c.at.x << "," << c.at.y;
}

TEST_F(ZTMainFrameTest, CaptionPressMovesOnlyWhenNotMaximized)
{
    // This press enters the system's modal move loop, which OnEnterSizeMove counts and ends. The
    // count staying at 1 after the second press shows that the maximized window entered none.
    m_drive->Send(WM_NCLBUTTONDOWN, m_drive->CaptionPoint(40));
    EXPECT_EQ(m_frame->m_moveLoops, 1);
    m_frame->ShowWindow(SW_SHOWMAXIMIZED);
    testsupport::PumpPending();
    m_drive->Send(WM_NCLBUTTONDOWN, m_drive->CaptionPoint(40));
    EXPECT_EQ(m_frame->m_moveLoops, 1);
}

TEST_F(ZTMainFrameTest, PreTranslatedPressRunsTheSystemsHandlingOnce)
{
    // As the message loop delivers a queued press: pre-translation, then dispatch.
    MSG msg = {};
    msg.hwnd = m_frame->m_hWnd;
    msg.message = WM_NCLBUTTONDOWN;
    msg.pt = m_drive->CaptionPoint(40);
    msg.wParam = HTCAPTION;
    msg.lParam = MAKELPARAM(msg.pt.x, msg.pt.y);
    // PreTranslateMessage returning TRUE means the message is used up and must not be dispatched.
    // If the frame ran the system's handling there and still let the message through, the move
    // loop count would be 2.
    if (!m_frame->PreTranslateMessage(&msg)) ::DispatchMessageW(&msg);
    testsupport::PumpPending();
    EXPECT_EQ(m_frame->m_moveLoops, 1);

    // A press on a hovered button is taken once as well: it stays pressed.
    const CPoint close = m_drive->ButtonPoint(kCloseButton);
    m_drive->Send(WM_NCMOUSEMOVE, close);
    // Only the point changes; the message and its HTCAPTION code still hold, since the buttons
    // hit-test as caption.
    msg.pt = close;
    msg.lParam = MAKELPARAM(close.x, close.y);
    if (!m_frame->PreTranslateMessage(&msg)) ::DispatchMessageW(&msg);
    // The stored state is read instead of a pixel. A press handled twice could leave it something
    // other than pressed, and the release below would then not close exactly once.
    EXPECT_EQ(m_frame->Caption().Buttons()[kCloseButton].state, kButtonPressed);
    m_drive->Send(WM_NCLBUTTONUP, close);
    EXPECT_EQ(m_frame->m_closes, 1);
}

TEST_F(ZTMainFrameTest, TextChangeRepaintsOurCaption)
{
    // The system alone paints its own caption on a text change...
    ::DefWindowProcW(m_frame->m_hWnd, WM_SETTEXT, 0, (LPARAM)L"Tulvane - other.jpg");
    // Calling DefWindowProcW directly bypasses the frame's handlers. Without this check the later
    // comparisons could pass on a caption that had never been painted over.
    ASSERT_NE(m_drive->Pixel(m_drive->CaptionPicturePoint()), kMainActiveCaption);
    // ...which the frame paints over at once.
    m_frame->SetWindowText(L"Tulvane - third.jpg");
    EXPECT_EQ(m_drive->Pixel(m_drive->CaptionPicturePoint()), kMainActiveCaption);
    EXPECT_EQ(m_drive->ButtonPixel(kCloseButton), StripColour(kCloseStrip, 0));
    // A new icon makes the system redraw its caption as well, so the frame must paint over it here
    // too. The stock icon is shared and needs no destroying.
    m_frame->SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)::LoadIconW(nullptr, IDI_APPLICATION));
    EXPECT_EQ(m_drive->Pixel(m_drive->CaptionPicturePoint()), kMainActiveCaption);
}

TEST_F(ZTMainFrameTest, MenuBarStaysDrawnAndClickable)
{
    MENUBARINFO bar = {};
    bar.cbSize = sizeof(bar);
    ASSERT_TRUE(::GetMenuBarInfo(m_frame->m_hWnd, OBJID_MENU, 0, &bar));
    CRect window;
    // The bar is given in screen coordinates, but Pixel counts from the window's corner. A bar
    // ending at 550 in a window starting at 40 is read at x = 550 - 5 - 40 = 505.
    m_frame->GetWindowRect(&window);
    // Right of the last item the bar is the system's menu colour, not a band.
    const CPoint empty(bar.rcBar.right - 5 - window.left, (bar.rcBar.top + bar.rcBar.bottom) / 2 - window.top);
    const COLORREF menu = ::GetSysColor(COLOR_MENU);
    EXPECT_EQ(m_drive->Pixel(empty), testsupport::Rgb(GetRValue(menu), GetGValue(menu), GetBValue(menu)));
    EXPECT_EQ(m_drive->Pixel(m_drive->CaptionPicturePoint()), kMainActiveCaption);

    // Unlike Pixel, Send takes the screen point as it is. It falls on the bar's first item, and
    // the call returns because OnInitMenuPopup cancels the menu it counts.
    m_drive->Send(WM_NCLBUTTONDOWN, CPoint(bar.rcBar.left + 5, (bar.rcBar.top + bar.rcBar.bottom) / 2));
    EXPECT_EQ(m_frame->m_menuPopups, 1);
}

}  // namespace
