// The colour grid pop-up: keys and the pointer move the hot entry (2025 to
// the owner), Enter chooses (2028), Esc and a click outside end without a
// choice (2029 with the first colour), the custom box through the colour
// dialog, and the pop-up gone afterwards.
#include "ColorDialogDriver.h"
#include "ComboTestParent.h"

#include "skin/win/ColorGridPopup.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

class ColorGridPopupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_owner.CreateTopLevel(300, 300)); }
    void TearDown() override { m_owner.DestroyWindow(); }
    CColorGridPopup* Open(COLORREF initial)
    {
        CColorGridPopup* popup = CColorGridPopup::Open(CPoint(100, 100), initial, &m_owner, L"自动", L"其他颜色...");
        m_wnd = popup ? popup->m_hWnd : nullptr;
        m_owner.received.clear();
        return popup;
    }
    std::vector<std::pair<UINT, COLORREF>> Sent() const
    {
        std::vector<std::pair<UINT, COLORREF>> sent;
        for (const auto& m : m_owner.received)
            if (m.message >= WM_COLORGRID_HOT && m.message <= WM_COLORGRID_ENDED) sent.push_back({m.message, COLORREF(m.wParam)});
        return sent;
    }
    void Key(UINT key) { ::SendMessageW(m_wnd, WM_KEYDOWN, key, 0); }

    CRecordingParent m_owner;
    HWND m_wnd = nullptr;
};

TEST_F(ColorGridPopupTest, KeysMoveAndEnterChooses)
{
    CColorGridPopup* popup = Open(kGridColors[9].color);  // "Orange" is current
    ASSERT_TRUE(popup);
    EXPECT_EQ(9, popup->GetHot());
    Key(VK_RIGHT);
    Key(VK_DOWN);
    Key(VK_RETURN);
    const std::vector<std::pair<UINT, COLORREF>> expected = {
        {WM_COLORGRID_HOT, kGridColors[10].color},
        {WM_COLORGRID_HOT, kGridColors[18].color},
        {WM_COLORGRID_CHOSEN, kGridColors[18].color},
    };
    EXPECT_EQ(expected, Sent());
    EXPECT_FALSE(::IsWindow(m_wnd));
}

TEST_F(ColorGridPopupTest, EndingWithoutAChoiceGivesTheFirstColourBack)
{
    struct Case {
        const char* name;
        bool escape;  // else a click outside
    };
    for (const Case c : {Case{"escape", true}, Case{"click outside", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Open(RGB(1, 2, 3)));
        Key(VK_UP);  // from the first cell up to the default box
        if (c.escape)
            Key(VK_ESCAPE);
        else
            ::SendMessageW(m_wnd, WM_LBUTTONUP, 0, MAKELPARAM(-50, -50));
        const std::vector<std::pair<UINT, COLORREF>> expected = {
            {WM_COLORGRID_HOT, kGridDefaultColor},
            {WM_COLORGRID_ENDED, RGB(1, 2, 3)},
        };
        EXPECT_EQ(expected, Sent());
        EXPECT_FALSE(::IsWindow(m_wnd));
    }
}

TEST_F(ColorGridPopupTest, TheCustomBoxAsksTheColourDialog)
{
    ColorDialogDriver dialogs;
    dialogs.PlanOk(RGB(33, 44, 55));
    dialogs.PlanCancel();
    for (const auto& outcome : {std::pair{WM_COLORGRID_CHOSEN, RGB(33, 44, 55)}, std::pair{WM_COLORGRID_ENDED, RGB(9, 9, 9)}}) {
        ASSERT_TRUE(Open(RGB(9, 9, 9)));
        Key(VK_LEFT);  // from the first cell left to the default box, then the custom box
        Key(VK_LEFT);
        Key(VK_SPACE);
        const std::vector<std::pair<UINT, COLORREF>> sent = Sent();
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(outcome.first, sent.back().first);
        EXPECT_EQ(outcome.second, sent.back().second);
        EXPECT_FALSE(::IsWindow(m_wnd));
    }
}

TEST_F(ColorGridPopupTest, ThePointerPicksCells)
{
    ASSERT_TRUE(Open(RGB(9, 9, 9)));
    // The second row's first cell, below the default box.
    ::SendMessageW(m_wnd, WM_MOUSEMOVE, 0, MAKELPARAM(2 + 9, 2 + 22 + 2 + 18 + 9));
    ::SendMessageW(m_wnd, WM_LBUTTONUP, 0, MAKELPARAM(2 + 9, 2 + 22 + 2 + 18 + 9));
    const std::vector<std::pair<UINT, COLORREF>> expected = {
        {WM_COLORGRID_HOT, kGridColors[8].color},
        {WM_COLORGRID_CHOSEN, kGridColors[8].color},
    };
    EXPECT_EQ(expected, Sent());
}

}  // namespace
