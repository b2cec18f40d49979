// The skinned combo box and the state-image combo box in a real window: the
// arrow box and border each look shows, hover by the polled cursor (polled
// only while the pointer is over the box), the one-item rule, and the
// items' colours and alignment.
#include "ComboTestParent.h"

#include "skin/win/SkinComboBox.h"
#include "skin/win/SkinStateCombo.h"

#include "document/ImageCache.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace skintest;
using testsupport::Rgb;

constexpr int kComboId = 1300;

enum class Look { Normal, Hover, Focused, Disabled, Dropped };

// The pictures are written before the controls that load them are made.
template <class Combo>
class ComboFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(320, 240));
        // The rectangle's height counts the dropped list as well. The closed box takes its own
        // height, so the tests work from the captured size rather than assume one.
        ASSERT_TRUE(m_combo.Create(kTabStopDropList, CRect(20, 20, 160, 200), &m_parent, kComboId));
        for (const wchar_t* item : {L"一", L"二", L"三"}) m_combo.AddString(item);
        m_combo.SetCurSel(0);
        ::SetCursorPos(0, 0);
    }
    void TearDown() override
    {
        m_combo.ShowDropDown(FALSE);
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }

    void Prepare(Look setup)
    {
        // Every look is built from the same start, with the list closed. Enabling comes before
        // focusing because a disabled window cannot take the focus, and the list is dropped last,
        // since a later loss of focus would close it.
        m_combo.ShowDropDown(FALSE);
        m_combo.EnableWindow(setup != Look::Disabled);
        ::SetFocus(setup == Look::Focused || setup == Look::Dropped ? m_combo.m_hWnd : m_parent.m_hWnd);
        CRect r;
        m_combo.GetWindowRect(&r);
        ::SetCursorPos(setup == Look::Hover ? r.left + 5 : 0, setup == Look::Hover ? r.top + 5 : 0);
        // Sent by hand so that the hover state follows the cursor just placed without waiting for
        // a real timer; 2 is the id the box polls under.
        m_combo.SendMessage(WM_TIMER, 2);  // one poll of the cursor
        if (setup == Look::Dropped) m_combo.ShowDropDown(TRUE);
        m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        testsupport::PumpPending();
    }
    testsupport::Capture Shot() { return testsupport::CaptureClient(m_combo.m_hWnd); }

    ArrowFolder m_folder;
    CRecordingParent m_parent;
    Combo m_combo;
};

using SkinComboBoxTest = ComboFixture<CSkinComboBox>;
using SkinStateComboTest = ComboFixture<CSkinStateCombo>;

TEST_F(SkinComboBoxTest, BorderAndArrowCellByLook)
{
    struct Case {
        const char* name;
        Look setup;
        COLORREF border;
        int cell;
    };
    // Border and cell vary separately: the focus lights the border but leaves cell 0, while hover
    // changes both, to 0xFFBC28 and cell 3.
    const Case cases[] = {
        {"normal", Look::Normal, 0x7C7C7C, 0},   {"hover", Look::Hover, 0xFFBC28, 3},
        {"focused", Look::Focused, 0xFFBC28, 0}, {"disabled", Look::Disabled, 0xC8C8C8, 4},
        {"dropped", Look::Dropped, 0xFFBC28, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.setup);
        const testsupport::Capture shot = Shot();
        EXPECT_EQ(Px(c.border), shot.At(0, 0));
        EXPECT_EQ(Rgb(255, 255, 255), shot.At(1, 1));
        // The box's top-right inside corner shows the background cell.
        EXPECT_EQ(BackgroundCell(c.cell), shot.At(shot.width - 3, 2));
        // The arrow is read in the middle of its box, half a scroll thumb in from the border: a
        // thumb 17 wide gives width - 2 - 8, or width - 10.
        EXPECT_EQ(ArrowCell(c.cell), shot.At(shot.width - 2 - ::GetSystemMetrics(SM_CXHTHUMB) / 2, shot.height / 2));
    }
}

// A move over the box starts the cursor poll; a tick with the pointer away
// and the list closed stops it: a box the pointer left sets no timer off.
template <class Combo>
void ExpectThePollRunsOnlyWhileThePointerIsOver(Combo& combo)
{
    CRect r;
    combo.GetWindowRect(&r);
    ::SetCursorPos(r.left + 5, r.top + 5);
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    combo.SendMessage(WM_TIMER, 2);
    // KillTimer returns nonzero only if the timer existed, and it also removes it. Each check
    // therefore ends the timer it finds, and the FALSE below shows that the tick with the pointer
    // away set no new one.
    EXPECT_TRUE(::KillTimer(combo.m_hWnd, 2)) << "no poll while the pointer is over the box";
    ::SetCursorPos(0, 0);
    combo.SendMessage(WM_TIMER, 2);
    EXPECT_FALSE(::KillTimer(combo.m_hWnd, 2)) << "the poll went on with the pointer away";
    // The next move over the box starts it again.
    combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(::KillTimer(combo.m_hWnd, 2));
}

TEST_F(SkinComboBoxTest, TheHoverPollRunsOnlyWhileThePointerIsOver)
{
    m_combo.FollowHover();
    ExpectThePollRunsOnlyWhileThePointerIsOver(m_combo);
}

TEST_F(SkinStateComboTest, TheHoverPollRunsOnlyWhileThePointerIsOver)
{
    ExpectThePollRunsOnlyWhileThePointerIsOver(m_combo);
}

TEST_F(SkinComboBoxTest, MissingStripsLeaveTheBordersOnly)
{
    m_folder.Remove("ComboBoxArrowImg.png");
    // The strip may still be cached from an earlier load, so the cache is emptied after the file
    // goes and before the repaint; otherwise the old picture could still be drawn.
    g_imageCache.Clear();
    Prepare(Look::Normal);
    const testsupport::Capture shot = Shot();
    EXPECT_EQ(Px(0x7C7C7C), shot.At(0, 0));
    EXPECT_NE(BackgroundCell(0), shot.At(shot.width - 3, 2));
}

TEST_F(SkinComboBoxTest, OneItemModeNotifiesInsteadOfDropping)
{
    struct Case {
        int items, mode;
        bool notified, dropped;
    };
    // Only mode 1 with exactly one item turns the click into a notification; with 0 or 2 items, or
    // with mode 0, the list drops as usual.
    const Case cases[] = {{1, 1, true, false}, {0, 1, false, true}, {2, 1, false, true}, {1, 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, mode " << c.mode);
        m_combo.ResetContent();
        for (int i = 0; i < c.items; ++i) m_combo.AddString(L"项");
        m_combo.m_nOneItemNotify = c.mode;
        m_parent.received.clear();
        m_combo.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
        m_combo.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
        testsupport::PumpPending();
        const std::vector<int> codes = m_parent.Notifications(kComboId);
        EXPECT_EQ(c.notified, std::count(codes.begin(), codes.end(), CBN_SELCHANGE) == 1);
        EXPECT_EQ(c.dropped, m_combo.GetDroppedState() != FALSE);
        if (c.notified) {
            EXPECT_EQ(LPARAM(m_combo.m_hWnd), m_parent.Of(WM_COMMAND).front().lParam);
        }
        m_combo.ShowDropDown(FALSE);
        ::ReleaseCapture();
    }
}

TEST_F(SkinStateComboTest, ArrowBoxPicturesAndBorderByLook)
{
    struct Case {
        const char* name;
        Look setup;
        COLORREF border;
        int picture;  // 0 normal, 1 down, 2 disabled, 3 over
    };
    // These picture numbers are not the cells of the other combo box: disabled is 2 here and 4
    // there, though hover is 3 in both.
    const Case cases[] = {
        {"normal", Look::Normal, 0x8F8F8F, 0},   {"hover", Look::Hover, 0xFFBC28, 3},
        {"focused", Look::Focused, 0xFFBC28, 0}, {"disabled", Look::Disabled, 0xCDCDCD, 2},
        // Dropped: the down pictures, and the border lit by the focus alone.
        {"dropped", Look::Dropped, 0xFFBC28, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prepare(c.setup);
        const testsupport::Capture shot = Shot();
        // Counted from the right: the border, the thumb width and one more pixel. With a thumb of
        // 17 and a shot 140 wide that is 140 - 1 - 17 - 1 = 121, and boxWidth below comes to 18.
        const int boxLeft = shot.width - 1 - ::GetSystemMetrics(SM_CXHTHUMB) - 1;
        EXPECT_EQ(Px(c.border), shot.At(0, 0));
        EXPECT_EQ(StateBackground(c.picture), shot.At(shot.width - 3, 2));
        // The arrow picture at its natural size, a pixel right of the middle.
        const int boxWidth = shot.width - 1 - boxLeft, boxHeight = shot.height - 2;
        // The arrow is taken as 5 x 3, so the closing + 2 and + 1 reach its middle pixel. With
        // boxLeft 121 and boxWidth 18, x is 121 + 1 + 6 + 2 = 130.
        EXPECT_EQ(StateArrow(c.picture), shot.At(boxLeft + 1 + (boxWidth - 5) / 2 + 2, 1 + 1 + (boxHeight - 3) / 2 + 1));
    }
}

TEST_F(SkinStateComboTest, ItemColoursAndAlignment)
{
    struct Case {
        const char* name;
        bool enabled, leftAlign;
        uint32_t fill;
        bool textNearLeft;
    };
    const Case cases[] = {
        {"centred", true, false, Rgb(255, 255, 255), false},
        {"left-aligned", true, true, Rgb(255, 255, 255), true},
        {"disabled", false, false, Px(0xE6E6E6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Prepare, whose repaint is what brings the new alignment into the shot.
        m_combo.SetLeftAlign(c.leftAlign);
        Prepare(c.enabled ? Look::Normal : Look::Disabled);
        const testsupport::Capture shot = Shot();
        EXPECT_EQ(c.fill, shot.At(4, shot.height / 2));
        // Becomes the first column from the left with a pixel unlike the fill; the outer 3 rows at
        // top and bottom are skipped to stay off the border. It stays -1 when the left half is
        // empty, which counts as not near the left.
        int firstInk = -1;
        for (int x = 4; x < shot.width / 2 && firstInk < 0; ++x)
            for (int y = 3; y < shot.height - 3; ++y)
                if (shot.At(x, y) != c.fill) {
                    firstInk = x;
                    break;
                }
        EXPECT_EQ(c.textNearLeft, firstInk >= 0 && firstInk < 12) << firstInk;
    }
}

}  // namespace
