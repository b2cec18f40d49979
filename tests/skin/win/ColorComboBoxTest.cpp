// The colour-swatch combo box: selections reported with 0x29B5, the custom
// entry through the colour dialog (OK adds the colour above it, Cancel goes
// back), the closed box's swatch and frame by pixels, and no selection.
#include "ColorDialogDriver.h"
#include "ComboTestParent.h"

#include "skin/win/ColorComboBox.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

constexpr int kColourComboId = 1615;
const COLORREF kColours[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 180)};

class ColorComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(320, 240));
        ASSERT_TRUE(m_combo.Create(kTabStopDropList, CRect(20, 20, 140, 200), &m_parent, kColourComboId));
        for (COLORREF c : kColours) m_combo.AddColor(c);
        m_combo.AddColor(0);  // the custom entry's placeholder
    }
    void TearDown() override
    {
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A key as the user presses it on the closed box.
    void Key(UINT key)
    {
        m_parent.received.clear();
        m_combo.SendMessage(WM_KEYDOWN, key, 0);
        testsupport::PumpPending();
    }
    std::vector<LPARAM> Reports() const
    {
        std::vector<LPARAM> colours;
        for (const auto& m : m_parent.Of(WM_COLORCOMBO_SELECTED)) {
            EXPECT_EQ(WPARAM(kColourComboId), m.wParam);
            colours.push_back(m.lParam);
        }
        return colours;
    }
    testsupport::Capture Shot()
    {
        m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return testsupport::CaptureClient(m_combo.m_hWnd);
    }

    ArrowFolder m_folder;
    CRecordingParent m_parent;
    CColorComboBox m_combo;
};

TEST_F(ColorComboBoxTest, NothingSelectedShowsNoSwatchAndGivesBlack)
{
    EXPECT_EQ(-1, m_combo.GetCurSel());
    EXPECT_EQ(0u, m_combo.GetSelColor());
    EXPECT_EQ(testsupport::Rgb(255, 255, 255), Shot().At(8, 8));
}

TEST_F(ColorComboBoxTest, SelectionsAreReportedAndShown)
{
    m_combo.SetCurSel(0);
    Key(VK_DOWN);
    EXPECT_EQ(1, m_combo.GetCurSel());
    EXPECT_EQ(std::vector<LPARAM>{LPARAM(kColours[1])}, Reports());
    EXPECT_EQ(kColours[1], m_combo.GetSelColor());
    const testsupport::Capture shot = Shot();
    EXPECT_EQ(Px(kColours[1]), shot.At(8, shot.height / 2));
    EXPECT_EQ(BackgroundCell(kBoxNormal), shot.At(shot.width - 4, 3));

    m_combo.EnableWindow(FALSE);
    const testsupport::Capture disabled = Shot();
    EXPECT_EQ(Px(0xCDCDCD), disabled.At(8, disabled.height / 2));
    EXPECT_EQ(BackgroundCell(kBoxDisabled), disabled.At(disabled.width - 4, 3));
    EXPECT_EQ(kColours[1], m_combo.GetSelColor());  // the colour itself is kept
}

TEST_F(ColorComboBoxTest, HoverLightsTheFrame)
{
    m_combo.SetCurSel(0);
    m_combo.SendMessage(WM_MOUSEHOVER, 0, MAKELPARAM(5, 5));
    testsupport::Capture shot = Shot();
    EXPECT_EQ(Px(0xFFBC28), shot.At(0, 0));
    EXPECT_EQ(BackgroundCell(kBoxHover), shot.At(shot.width - 4, 3));
    m_combo.SendMessage(WM_MOUSELEAVE);
    shot = Shot();
    EXPECT_EQ(Px(0x8F8F8F), shot.At(0, 0));
}

TEST_F(ColorComboBoxTest, TheCustomEntryAddsTheDialogsColourOrGoesBack)
{
    ColorDialogDriver dialogs;
    const COLORREF custom = RGB(12, 34, 56);
    dialogs.PlanOk(custom);
    dialogs.PlanCancel();

    m_combo.SetCurSel(1);
    Key(VK_END);  // the custom entry: OK with a colour
    EXPECT_EQ(5, m_combo.GetCount());
    EXPECT_EQ(3, m_combo.GetCurSel());
    EXPECT_EQ(custom, m_combo.GetSelColor());
    EXPECT_EQ(custom, m_combo.GetLastChosenColor());
    EXPECT_EQ(std::vector<LPARAM>{LPARAM(custom)}, Reports());
    ASSERT_EQ(1u, dialogs.Owners().size());
    EXPECT_EQ(m_parent.m_hWnd, dialogs.Owners()[0]);

    Key(VK_END);  // and Cancel: back to the last real selection, reported again
    EXPECT_EQ(5, m_combo.GetCount());
    EXPECT_EQ(3, m_combo.GetCurSel());
    EXPECT_EQ(std::vector<LPARAM>{LPARAM(custom)}, Reports());
}

}  // namespace
