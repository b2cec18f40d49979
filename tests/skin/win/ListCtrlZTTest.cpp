// The skinned report list on a captioned window: the header's looks by the
// rows of its cells (normal, hot, pressed, disabled, the dividers' dead
// zones), a press ended by a lost capture, and a real thumb drag through
// the system's scroll-bar loop scrolling the list with the thumb.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "skin/win/ListCtrlZT.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skintest::Mouse;
using testsupport::PumpPending;

// Puts the skinned report list and its header in a host window and drives them with mouse
// messages. The header tests send moves and presses, then compare the hot item, the pressed state
// and pixels of the painted cells. The drag test uses a subclass that notes scroll requests before
// passing them on, and runs the system's own modal scroll loop on a much longer list. A last test
// compares the count of GDI objects before and after a list's whole life.
constexpr int kListCtrlId = 1601;
// Rows of the cells at x 20 of the first title (away from its centred text).
constexpr uint32_t kNormalTop = 0xFFFFFF, kNormalBottom = 0xC9C9C9;
constexpr uint32_t kPressedTop = 0xD2D2D2, kHotBottom = 0xFFBA00;

class ListCtrlZT : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open(340, 200));
        m_list = std::make_unique<CListCtrlZT>();
        ASSERT_TRUE(m_list->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL,
                                   CRect(10, 10, 330, 190), &m_host, kListCtrlId));
        m_list->InsertColumn(0, L"名称", LVCFMT_LEFT, 100);
        // The first title covers x 0 to 99, which the divider and hover positions in the tests
        // rely on.
        m_list->InsertColumn(1, L"尺寸", LVCFMT_LEFT, 400);
        for (int i = 0; i < 5; ++i) {
            CString text;
            text.Format(L"%d", i);
            m_list->InsertItem(i, text);
        }
        skintest::Redraw(m_host);
    }

    CHeaderCtrlZT& Header() { return m_list->GetSkinHeader(); }
    uint32_t HeaderPixel(int x, int y)
    {
        // Paints what the last mouse message invalidated, so the capture shows the current look.
        Header().UpdateWindow();
        return testsupport::CaptureClient(Header().m_hWnd).At(x, y);
    }
    int Bottom()
    {
        CRect r;
        Header().GetClientRect(&r);
        // The client rectangle's bottom is exclusive, so the last row is one less.
        return r.bottom - 1;
    }

    skintest::CControlHost m_host;
    std::unique_ptr<CListCtrlZT> m_list;
};

TEST_F(ListCtrlZT, HeaderLooks)
{
    ASSERT_NE(nullptr, Header().m_hWnd);
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, CPoint>> mouse;
        int hot;
        uint32_t top, bottom;
    };
    // x 50 is well inside the first title; x 95 is 5 pixels from its edge at 100 and so in the
    // dead zone. The steps of a row run in order, since a press needs the hover before it.
    const Case cases[] = {
        {"normal", {}, -1, kNormalTop, kNormalBottom},
        {"hot in the middle of a title", {{WM_MOUSEMOVE, CPoint(50, 9)}}, 0, kNormalTop, kHotBottom},
        {"within 9 pixels of a divider nothing is hot", {{WM_MOUSEMOVE, CPoint(95, 9)}}, -1, kNormalTop, kNormalBottom},
        {"pressed on a hot title", {{WM_MOUSEMOVE, CPoint(50, 9)}, {WM_LBUTTONDOWN, CPoint(50, 9)}}, 0, kPressedTop,
         0xEDEDED},
        {"moving while pressed clears the hot look",
         {{WM_MOUSEMOVE, CPoint(50, 9)}, {WM_LBUTTONDOWN, CPoint(50, 9)}, {WM_MOUSEMOVE, CPoint(52, 9)}}, -1,
         kNormalTop, kNormalBottom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& m : c.mouse) Mouse(Header(), m.first, m.second.x, m.second.y, m.first == WM_MOUSEMOVE ? 0 : MK_LBUTTON);
        EXPECT_EQ(c.hot, Header().GetHotItem());
        EXPECT_EQ(c.top, HeaderPixel(20, 0));
        EXPECT_EQ(c.bottom, HeaderPixel(20, Bottom()));
        // Releases and moves away below the header, so that no press or hover reaches the next
        // row.
        Mouse(Header(), WM_LBUTTONUP, 300, 300);
        Mouse(Header(), WM_MOUSEMOVE, 300, 300);
        ::ReleaseCapture();
    }
    // The right edge of the first title holds the divider.
    EXPECT_EQ(0xC4C4C4u, HeaderPixel(98, 5));
    // The divider takes the last two columns of the 100-pixel title: grey at 98, white at 99.
    EXPECT_EQ(0xFFFFFFu, HeaderPixel(99, 5));
}

TEST_F(ListCtrlZT, DisablingTheListDisablesItsHeader)
{
    m_list->EnableWindow(FALSE);
    EXPECT_FALSE(Header().IsWindowEnabled());
    // The disabled cells hold the same rows.
    EXPECT_EQ(kNormalTop, HeaderPixel(20, 0));
    EXPECT_EQ(0xC4C4C4u, HeaderPixel(98, 5));
    m_list->EnableWindow(TRUE);
    EXPECT_TRUE(Header().IsWindowEnabled());
}

TEST_F(ListCtrlZT, LostCaptureEndsThePress)
{
    Mouse(Header(), WM_MOUSEMOVE, 50, 9);
    Mouse(Header(), WM_LBUTTONDOWN, 50, 9, MK_LBUTTON);
    ASSERT_TRUE(Header().IsPressed());
    // The window losing the capture is told by WM_CAPTURECHANGED, so the press has to end without
    // a button-up message.
    m_host.SetCapture();
    EXPECT_FALSE(Header().IsPressed());
    ::ReleaseCapture();
    Mouse(Header(), WM_MOUSEMOVE, 50, 9);
    // Hovering works again, which a press left standing would prevent.
    EXPECT_EQ(0, Header().GetHotItem());
    ::ReleaseCapture();
}

// A list that counts the pixels it is asked to scroll.
class CScrollRecordingList : public CListCtrlZT {
public:
    int scrolledX = 0, scrolledY = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // LVM_SCROLL carries the horizontal distance in wParam and the vertical one in lParam.
        // Noting them before the base class acts leaves the scrolling itself unchanged.
        if (message == LVM_SCROLL) scrolledX += int(wParam), scrolledY += int(lParam);
        return CListCtrlZT::WindowProc(message, wParam, lParam);
    }
};

TEST_F(ListCtrlZT, ThumbDragScrollsWithTheThumb)
{
    // 100000 lines: thumb positions beyond what a message's 16-bit high word holds.
    CScrollRecordingList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDATA, CRect(10, 10, 330, 190), &m_host,
                            kListCtrlId + 2));
    list.InsertColumn(0, L"a", LVCFMT_LEFT, 300);
    // 300 + 500 pixels of columns are wider than the 320-pixel list, which gives it a horizontal
    // bar.
    list.InsertColumn(1, L"b", LVCFMT_LEFT, 500);
    // An owner-data list stores no rows, so the count alone makes the 100000 lines.
    list.SendMessage(LVM_SETITEMCOUNT, 100000, 0);
    // The fixture's list lies in the same rectangle and would overlap this one.
    m_list->ShowWindow(SW_HIDE);
    skintest::Redraw(m_host);

    struct Case {
        const char* name;
        LONG objectId;
        int drag;  // pixels along the bar
        int minPos;
    };
    // The rows share one list, so the upward drag starts where the downward one ended. 65536 is
    // the first position that 16 bits cannot hold, and a minimum of 1 rules out a jump back to the
    // start.
    const Case cases[] = {
        {"vertical thumb far down", OBJID_VSCROLL, 120, 65536},
        {"vertical thumb back up", OBJID_VSCROLL, -60, 1},
        {"horizontal thumb right", OBJID_HSCROLL, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool vertical = c.objectId == OBJID_VSCROLL;
        SCROLLBARINFO sbi = {sizeof(sbi)};
        ASSERT_TRUE(::GetScrollBarInfo(list.m_hWnd, c.objectId, &sbi));
        const int across = vertical ? (sbi.rcScrollBar.left + sbi.rcScrollBar.right) / 2
                                    : (sbi.rcScrollBar.top + sbi.rcScrollBar.bottom) / 2;
        // The thumb's ends are measured from the start of the bar, so the bar's screen position is
        // added to their middle.
        const int along = (vertical ? sbi.rcScrollBar.top : sbi.rcScrollBar.left) +
                          (sbi.xyThumbTop + sbi.xyThumbBottom) / 2;
        const CPoint grab = vertical ? CPoint(across, along) : CPoint(along, across);
        CPoint to = vertical ? CPoint(across, along + c.drag) : CPoint(along + c.drag, across);
        // WM_NCLBUTTONDOWN takes screen coordinates but WM_MOUSEMOVE takes client ones, so only
        // the destination is converted.
        list.ScreenToClient(&to);
        const int bar = vertical ? SB_VERT : SB_HORZ, other = vertical ? SB_HORZ : SB_VERT;
        const int before = ::GetScrollPos(list.m_hWnd, bar), otherBefore = ::GetScrollPos(list.m_hWnd, other);
        list.scrolledX = list.scrolledY = 0;

        // The system's drag loop reads these once it has started.
        list.PostMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        // This call returns only when the drag loop has seen the button released. The move and the
        // release must therefore be queued beforehand; posted after it, they would never be
        // reached.
        list.SendMessage(WM_NCLBUTTONDOWN, vertical ? HTVSCROLL : HTHSCROLL, MAKELPARAM(grab.x, grab.y));
        PumpPending();

        const int pos = ::GetScrollPos(list.m_hWnd, bar);
        EXPECT_GE(pos, c.minPos);
        EXPECT_NE(before, pos);
        // The list was scrolled by the control, along the dragged bar only,
        // and shows what the thumb points at.
        EXPECT_NE(0, vertical ? list.scrolledY : list.scrolledX);
        EXPECT_EQ(0, vertical ? list.scrolledX : list.scrolledY);
        if (vertical) {
            // In report view the vertical position counts lines, so it must equal the index of the
            // top line.
            EXPECT_EQ(pos, (int)list.SendMessage(LVM_GETTOPINDEX));
        }
        EXPECT_EQ(otherBefore, ::GetScrollPos(list.m_hWnd, other));
    }
    list.DestroyWindow();
}

TEST_F(ListCtrlZT, LeavesNoGdiObjects)
{
    // SetUp has already painted one list, so objects made once and then kept are part of this
    // count.
    const DWORD before = testsupport::GdiObjectCount();
    {
        CListCtrlZT list;
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(10, 10, 200, 100), &m_host, kListCtrlId + 1));
        list.InsertColumn(0, L"名称", LVCFMT_LEFT, 80);
        skintest::Redraw(m_host);
        // Brings up the hot look, so that whatever it creates is counted too.
        Mouse(list.GetSkinHeader(), WM_MOUSEMOVE, 40, 9);
        list.GetSkinHeader().UpdateWindow();
        ::ReleaseCapture();
        list.DestroyWindow();
    }
    // The inner scope has ended, so the list's destructor has run before the second count.
    PumpPending();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
