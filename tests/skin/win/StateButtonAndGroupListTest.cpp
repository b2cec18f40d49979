// The bitmap state button's three looks as the mouse and focus move, and
// the group list box's rows as its groups expand and collapse.
#include "SkinDialogHost.h"

#include "skin/win/BitmapStateButton.h"
#include "skin/win/GroupListBox.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Side of both the button and its pictures, so a picture reaches the corner pixel that the tests
// read.
constexpr int kSide = 24;

// Everything is public because the steps of the test are plain functions that get the fixture as
// an argument.
class StateButtonTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open());
        ASSERT_TRUE(m_host.Attach(m_button, L"BUTTON", BS_PUSHBUTTON, CRect(20, 20, 20 + kSide, 20 + kSide), 501, L""));
        // The order is normal, hot, pressed. Each is one solid colour, so the middle pixel tells
        // which one was drawn.
        m_button.SetBitmaps(SolidBitmap(RGB(0x30, 0x60, 0x90), kSide), SolidBitmap(RGB(0x90, 0x60, 0x30), kSide),
                            SolidBitmap(RGB(0x60, 0x90, 0x30), kSide));
        // The red outline appears in none of the pictures, so a red corner can only be the border.
        m_button.SetBorder(TRUE, RGB(0xFF, 0, 0));
        // The dialog may have given its only control the focus.
        ::SetFocus(nullptr);
        m_host.Paint();
    }
    void TearDown() override
    {
        ::ReleaseCapture();
        // The capture is released before this, so a button left hovered or pressed by a failed
        // step does not keep the mouse.
        m_host.DestroyWindow();
        testsupport::PumpPending();
    }
    void Send(UINT message, int x, int y, WPARAM flags = 0) { m_button.SendMessage(message, flags, MAKELPARAM(x, y)); }

    SkinFolder m_skin;
    CSkinDialogHost m_host;
    CBitmapStateButton m_button;
};

// Applies the steps in order to one button and reads its middle and its corner after each.
TEST_F(StateButtonTest, LooksFollowMouseAndFocus)
{
    struct Step {
        const char* name;
        void (*act)(StateButtonTest&);
        uint32_t inside, corner;
    };
    const uint32_t normal = Rgb(0x30, 0x60, 0x90), hot = Rgb(0x90, 0x60, 0x30), pressed = Rgb(0x60, 0x90, 0x30);
    // The steps build on each other, so their order matters. Releasing gives the normal look
    // although the mouse is still inside; x = 200 is well outside the 24 pixel button; and focus
    // alone gives the same look as hovering.
    const Step steps[] = {
        {"at rest", [](StateButtonTest&) {}, normal, normal},
        {"hovered: hot with its outline", [](StateButtonTest& t) { t.Send(WM_MOUSEMOVE, 5, 5); }, hot, 0xFF0000},
        {"pressed", [](StateButtonTest& t) { t.Send(WM_LBUTTONDOWN, 5, 5, MK_LBUTTON); }, pressed, pressed},
        {"released", [](StateButtonTest& t) { t.Send(WM_LBUTTONUP, 5, 5); }, normal, normal},
        {"left", [](StateButtonTest& t) { t.Send(WM_MOUSEMOVE, 200, 5); }, normal, normal},
        {"focus gone", [](StateButtonTest&) { ::SetFocus(nullptr); }, normal, normal},
        {"focused: hot", [](StateButtonTest& t) { t.m_button.SetFocus(); }, hot, 0xFF0000},
    };
    for (const Step& s : steps) {
        s.act(*this);
        // Finishes the painting that is still due before the pixels are read.
        m_button.UpdateWindow();
        testsupport::PumpPending();
        const testsupport::Capture c = testsupport::CaptureClient(m_button.m_hWnd);
        EXPECT_EQ(s.inside, c.At(kSide / 2, kSide / 2)) << s.name;
        EXPECT_EQ(s.corner, c.At(0, 0)) << s.name;
    }
}

// Starts with two groups, the first with two children and the second with one. Both are collapsed,
// so the list shows only the two header rows.
class GroupListBoxTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open());
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(20, 20, 220, 220), &m_host, 502));
        m_list.SendMessage(WM_SETFONT, m_host.SendMessage(WM_GETFONT));
        ASSERT_TRUE(m_list.AddGroup(L"甲", {L"一", L"二"}));
        ASSERT_TRUE(m_list.AddGroup(L"乙", {L"三"}));
        m_host.Paint();
    }
    void TearDown() override
    {
        m_host.DestroyWindow();
        testsupport::PumpPending();
    }
    // A point in the hot square of a row, and elsewhere in it.
    CPoint HotPoint(int row)
    {
        CRect item;
        m_list.GetItemRect(row, &item);
        // Uses the control's own function for the square, so the tests follow it if its place or
        // size changes.
        return GroupRowHotSquare(item).CenterPoint();
    }
    CPoint TextPoint(int row)
    {
        CRect item;
        m_list.GetItemRect(row, &item);
        // 10 pixels from the right edge is far from the hot square, so a single click there must
        // do nothing.
        return CPoint(item.right - 10, item.CenterPoint().y);
    }
    void Send(UINT message, CPoint p) { m_list.SendMessage(message, MK_LBUTTON, MAKELPARAM(p.x, p.y)); }
    void Click(CPoint p)
    {
        Send(WM_LBUTTONDOWN, p);
        Send(WM_LBUTTONUP, p);
    }
    // Reads the rows as the list box holds them now; children of a collapsed group are not among
    // them, and a child's text carries four leading spaces.
    std::vector<CString> Texts()
    {
        std::vector<CString> texts;
        for (int i = 0; i < m_list.GetCount(); ++i) {
            CString text;
            m_list.GetText(i, text);
            texts.push_back(text);
        }
        return texts;
    }

    SkinFolder m_skin;
    CSkinDialogHost m_host;
    CGroupListBox m_list;
};

// Each check depends on the rows left by the step before it.
TEST_F(GroupListBoxTest, GroupsExpandAndCollapse)
{
    Click(TextPoint(0));  // off the hot square: nothing
    EXPECT_EQ((std::vector<CString>{L"甲", L"乙"}), Texts());
    Click(HotPoint(1));
    EXPECT_EQ((std::vector<CString>{L"甲", L"乙", L"    三"}), Texts());
    Click(HotPoint(0));
    EXPECT_EQ((std::vector<CString>{L"甲", L"    一", L"    二", L"乙", L"    三"}), Texts());
    // Expanding the first group puts two rows in between, so the second header moves from row 1 to
    // row 3 and the model has to follow.
    EXPECT_EQ(3, m_list.Model().Find(L"乙")->header);
    // A double click anywhere on a header row.
    Send(WM_LBUTTONDBLCLK, TextPoint(3));
    EXPECT_EQ((std::vector<CString>{L"甲", L"    一", L"    二", L"乙"}), Texts());
    // The space bar on the selected header.
    m_list.SetCurSel(0);
    m_list.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    EXPECT_EQ((std::vector<CString>{L"甲", L"乙"}), Texts());
}

TEST_F(GroupListBoxTest, ChildChecksInCheckMode)
{
    // Opens the first group: row 0 is its header, row 1 child 0 and row 2 child 1, which is why
    // clicks on row 2 are checked as child 1.
    Click(HotPoint(0));
    // -1 is no check state, so the next comparison shows that GetChildCheck really wrote a value.
    int check = -1;
    Click(HotPoint(2));  // not in check mode: nothing
    ASSERT_TRUE(m_list.GetChildCheck(L"甲", 1, check));
    EXPECT_EQ(0, check);
    m_list.SetCheckMode(TRUE);
    Click(HotPoint(2));
    ASSERT_TRUE(m_list.GetChildCheck(L"甲", 1, check));
    EXPECT_EQ(1, check);
    // The space bar flips the check of the selected row, so the 1 set by the click goes back to 0.
    m_list.SendMessage(WM_KEYDOWN, VK_SPACE, 1);  // row 2 is selected
    ASSERT_TRUE(m_list.GetChildCheck(L"甲", 1, check));
    EXPECT_EQ(0, check);
    // An unknown group and a child index beyond the group's two children are refused with FALSE.
    EXPECT_FALSE(m_list.GetChildCheck(L"丙", 0, check));
    EXPECT_FALSE(m_list.SetChildCheck(L"甲", 5, 1));
}

}  // namespace
