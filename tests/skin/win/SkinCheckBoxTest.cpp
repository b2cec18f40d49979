// The skinned check box and radio button on a dialog template: the frame
// each state shows, clicks and the space bar as the parent sees them, radio
// groups staying exclusive, the styles kept owner-drawn, and the data
// exchange reading the real state back.
#include "SkinTestRes.h"
#include "SkinTestApp.h"

#include "framework/win/AfxDDX.h"
#include "skin/CheckBoxLogic.h"
#include "skin/win/SkinCheckBox.h"
#include "skin/win/ZTDialog.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace skintest;

// The order here is both the index into boxes and the column order of States(), so the lists in
// the radio group test depend on it: the three radio buttons sit at 2, 3 and 4.
const int kIds[] = {IDC_SKIN_CHECK,  IDC_SKIN_PLAIN_CHECK, IDC_SKIN_RADIO1,     IDC_SKIN_RADIO2,
                    IDC_SKIN_RADIO3, IDC_SKIN_GROUP_CHECK, IDC_SKIN_PLAIN_RADIO};
constexpr int kControls = int(sizeof(kIds) / sizeof(kIds[0]));

class CChecksDialog : public CZTDialog {
public:
    CChecksDialog() : CZTDialog(IDD_SKIN_CHECKS, nullptr) {}

    CSkinCheckBox boxes[kControls];
    int check = 0, radio = -1;
    // Each BN_CLICKED: the control and its state when the parent heard it.
    struct Click {
        int id;
        int stateThen;
    };
    std::vector<Click> clicks;

    // An id outside kIds falls back to the first box rather than failing, so a new control must be
    // added to kIds before a test can reach it.
    CSkinCheckBox& Box(int id)
    {
        for (int i = 0; i < kControls; ++i)
            if (kIds[i] == id) return boxes[i];
        return boxes[0];
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        // The objects are attached before the values are exchanged, so the state that DDX_Check
        // and DDX_Radio write or read is the one the attached boxes keep, not that of a bare
        // system button.
        for (int i = 0; i < kControls; ++i) DDX_Control(pDX, kIds[i], boxes[i]);
        DDX_Check(pDX, IDC_SKIN_CHECK, check);
        DDX_Radio(pDX, IDC_SKIN_RADIO1, radio);
    }
    BOOL OnInitDialog() override
    {
        CZTDialog::OnInitDialog();
        return TRUE;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // BN_CLICKED is 0, so OK and Cancel would pass the first test, yet neither is in kIds. The
        // state is read before the base class handles the command, as the parent finds it.
        if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
            clicks.push_back({LOWORD(wParam), Box(LOWORD(wParam)).GetCheck()});
        return CZTDialog::OnCommand(wParam, lParam);
    }
};

class SkinCheckBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dialog.Create(IDD_SKIN_CHECKS));
        m_dialog.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_dialog.ShowWindow(SW_SHOW);
        Paint();
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even when the ASSERT in SetUp has failed, so there may be no
        // window to destroy.
        if (::IsWindow(m_dialog.m_hWnd)) m_dialog.DestroyWindow();
        testsupport::PumpPending();
    }
    void Paint()
    {
        m_dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        testsupport::PumpPending();
    }
    CSkinCheckBox& Box(int id) { return m_dialog.Box(id); }
    // Press and release at a client point of the control.
    void Click(int id, CPoint down = CPoint(4, 4), CPoint up = CPoint(4, 4))
    {
        CSkinCheckBox& box = Box(id);
        // The messages go straight to the control, past the system's hit testing, so a release
        // outside it still arrives. An x of -20 travels as 0xFFEC in the low word and must be read
        // back as signed.
        box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        box.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(up.x, up.y));
        testsupport::PumpPending();
    }
    std::vector<int> States()
    {
        std::vector<int> states;
        for (int id : kIds) states.push_back(Box(id).GetCheck());
        return states;
    }

    SkinFolder m_skin;
    CChecksDialog m_dialog;
};

TEST_F(SkinCheckBoxTest, EachStateShowsItsFrame)
{
    struct Case {
        const char* name;
        int id;
        int state;
        bool enabled;
        uint32_t colour;
    };
    // Being disabled adds 2 to the frame number, so checked and disabled is 1 + 2 = 3. State 2
    // must not be used as a frame number, since frame 2 is the disabled look.
    const Case cases[] = {
        {"check box unchecked", IDC_SKIN_CHECK, 0, true, CheckFrameColour(0)},
        {"check box checked", IDC_SKIN_CHECK, 1, true, CheckFrameColour(1)},
        {"check box disabled", IDC_SKIN_CHECK, 0, false, CheckFrameColour(2)},
        {"check box checked and disabled", IDC_SKIN_CHECK, 1, false, CheckFrameColour(3)},
        {"a third state draws unchecked", IDC_SKIN_PLAIN_CHECK, 2, true, CheckFrameColour(0)},
        {"radio unchecked", IDC_SKIN_RADIO2, 0, true, RadioFrameColour(0)},
        {"radio checked", IDC_SKIN_RADIO2, 1, true, RadioFrameColour(1)},
        {"radio checked and disabled", IDC_SKIN_RADIO2, 1, false, RadioFrameColour(3)},
        // A plain radio button (type 4) is drawn at all: OR-ing the
        // owner-draw bits would have made it type 15.
        {"plain radio checked", IDC_SKIN_PLAIN_RADIO, 1, true, RadioFrameColour(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSkinCheckBox& box = Box(c.id);
        box.SetCheck(c.state);
        for (int id : kIds) Box(id).EnableWindow(TRUE);
        box.EnableWindow(c.enabled);
        Paint();
        const testsupport::Capture pixels = testsupport::CaptureClient(box.m_hWnd);
        EXPECT_EQ(c.colour, pixels.At(kBoxSize / 2, kBoxSize / 2));
        // The caption is grey when disabled (read on the long caption: a
        // one-stroke glyph may be all smoothed edge).
        if (c.id != IDC_SKIN_CHECK) continue;
        // One pixel of exactly 0x808080 is enough, and an enabled caption may have none. The scan
        // starts 5 pixels past the box to leave its picture out.
        bool grey = false;
        for (int y = 0; y < pixels.height; ++y)
            for (int x = kBoxSize + 5; x < pixels.width; ++x) grey = grey || pixels.At(x, y) == 0x808080;
        EXPECT_EQ(!c.enabled, grey);
    }
}

TEST_F(SkinCheckBoxTest, AttachedControlsAreOwnerDrawnAndStayIt)
{
    for (int id : kIds) EXPECT_EQ(DWORD(BS_OWNERDRAW), Box(id).GetStyle() & 0x0F) << id;
    // The style now says BS_OWNERDRAW for both, so the kind the template gave has to be kept in
    // the object.
    EXPECT_EQ(kRadioButton, Box(IDC_SKIN_PLAIN_RADIO).GetKind());
    EXPECT_EQ(kAutoCheckBox, Box(IDC_SKIN_CHECK).GetKind());
    // The dialog manager's restyling as the default button moves.
    Box(IDC_SKIN_RADIO1).SendMessage(BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    // BS_PUSHBUTTON is 0, so a style change passed through unaltered would empty the type bits and
    // end the owner drawing.
    EXPECT_EQ(DWORD(BS_OWNERDRAW), Box(IDC_SKIN_RADIO1).GetStyle() & 0x0F);
}

TEST_F(SkinCheckBoxTest, ClicksAsTheParentSeesThem)
{
    struct Case {
        const char* name;
        int id;
        int before;
        CPoint up;  // where the button is released
        int after;
        bool clicked;
    };
    const Case cases[] = {
        {"check box checks", IDC_SKIN_CHECK, 0, CPoint(4, 4), 1, true},
        {"check box unchecks", IDC_SKIN_CHECK, 1, CPoint(4, 4), 0, true},
        {"a third state stays", IDC_SKIN_PLAIN_CHECK, 2, CPoint(4, 4), 2, true},
        {"released outside changes nothing", IDC_SKIN_CHECK, 0, CPoint(-20, 4), 0, false},
        {"checked radio stays checked", IDC_SKIN_RADIO1, 1, CPoint(4, 4), 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box(c.id).SetCheck(c.before);
        m_dialog.clicks.clear();
        Click(c.id, CPoint(4, 4), c.up);
        EXPECT_EQ(c.after, Box(c.id).GetCheck());
        ASSERT_EQ(size_t(c.clicked), m_dialog.clicks.size());
        if (c.clicked) {
            EXPECT_EQ(c.id, m_dialog.clicks[0].id);
            // The state changed before the parent heard of the click.
            EXPECT_EQ(c.after, m_dialog.clicks[0].stateThen);
        }
    }
}

TEST_F(SkinCheckBoxTest, RadioGroupStaysExclusive)
{
    // Columns: check, plain check, radio 1-3, check box inside the group,
    // plain radio of a group of its own.
    struct Case {
        const char* name;
        std::vector<int> before;
        int clicked;
        std::vector<int> after;
    };
    // In the first case radio 1 and radio 3 start checked together. Clicking radio 2 turns columns
    // 2 to 4 from 1, 0, 1 into 0, 1, 0, while the check box at 5 and the separate radio at 6 keep
    // their 1.
    const Case cases[] = {
        {"middle clears both sides", {0, 0, 1, 0, 1, 1, 1}, IDC_SKIN_RADIO2, {0, 0, 0, 1, 0, 1, 1}},
        {"first clears the others", {0, 0, 0, 1, 1, 0, 0}, IDC_SKIN_RADIO1, {0, 0, 1, 0, 0, 0, 0}},
        {"last wraps round the group", {1, 0, 1, 1, 0, 1, 1}, IDC_SKIN_RADIO3, {1, 0, 0, 0, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < kControls; ++i) Box(kIds[i]).SetCheck(c.before[i]);
        Click(c.clicked);
        EXPECT_EQ(c.after, States());
    }
}

TEST_F(SkinCheckBoxTest, SpaceBarTogglesOncePerPress)
{
    CSkinCheckBox& box = Box(IDC_SKIN_CHECK);
    box.SetFocus();
    box.SetCheck(0);
    m_dialog.clicks.clear();
    // Bit 30 of a key message's lParam says the key was already down, which tells auto-repeat from
    // a new press. A key-up carries bits 30 and 31, hence 3u << 30.
    constexpr LPARAM kFirst = 1, kRepeat = 1 | (1 << 30);
    struct Step {
        UINT message;
        LPARAM lParam;
        int state;
        size_t clicks;
    };
    // The state flips on the first key-down and the parent hears of it on key-up, so after step
    // one the state is 1 with 0 clicks. The click count runs on through the steps.
    const Step steps[] = {
        {WM_KEYDOWN, kFirst, 1, 0},
        {WM_KEYDOWN, kRepeat, 1, 0},  // held down: the same press
        {WM_KEYDOWN, kRepeat, 1, 0},
        {WM_KEYUP, kFirst | (3u << 30), 1, 1},
        {WM_KEYDOWN, kFirst, 0, 1},
        {WM_KEYUP, kFirst | (3u << 30), 0, 2},
    };
    for (const Step& s : steps) {
        box.SendMessage(s.message, VK_SPACE, s.lParam);
        testsupport::PumpPending();
        EXPECT_EQ(s.state, box.GetCheck());
        EXPECT_EQ(s.clicks, m_dialog.clicks.size());
    }
}

TEST_F(SkinCheckBoxTest, ArrowKeysMoveAlongTheRadioGroup)
{
    // The dialog manager walks a group by arrows among the controls that
    // say they are radio buttons.
    struct Step {
        UINT key;
        int focused;
    };
    const Step steps[] = {
        {VK_RIGHT, IDC_SKIN_RADIO2}, {VK_DOWN, IDC_SKIN_RADIO3}, {VK_LEFT, IDC_SKIN_RADIO2}, {VK_UP, IDC_SKIN_RADIO1},
    };
    Box(IDC_SKIN_RADIO1).SetFocus();
    for (const Step& s : steps) {
        // The message is addressed to whatever has the focus now, so each step starts where the
        // last one ended: from radio 1 to 2, 3, back to 2, then 1.
        MSG key = {::GetFocus(), WM_KEYDOWN, s.key, 1, 0, {}};
        EXPECT_TRUE(m_dialog.PreTranslateMessage(&key));
        testsupport::PumpPending();
        EXPECT_EQ(Box(s.focused).m_hWnd, ::GetFocus()) << s.key;
    }
}

TEST_F(SkinCheckBoxTest, DataExchangeReadsTheRealState)
{
    m_dialog.check = 1;
    // The value is the zero-based place in the group: 2 checks IDC_SKIN_RADIO3, column 4 of
    // States(), and the later click on IDC_SKIN_RADIO2 comes back as 1.
    m_dialog.radio = 2;
    ASSERT_TRUE(m_dialog.UpdateData(FALSE));
    EXPECT_EQ(1, Box(IDC_SKIN_CHECK).GetCheck());
    EXPECT_EQ((std::vector<int>{1, 0, 0, 0, 1, 0, 0}), States());

    Click(IDC_SKIN_CHECK);
    Click(IDC_SKIN_RADIO2);
    ASSERT_TRUE(m_dialog.UpdateData(TRUE));
    EXPECT_EQ(0, m_dialog.check);
    EXPECT_EQ(1, m_dialog.radio);
}

TEST_F(SkinCheckBoxTest, PaintingLeavesNoGdiObject)
{
    Paint();
    // Counted after a first full paint, so objects made once on first drawing and then kept are
    // not taken for a leak.
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) {
        // Stepping by i needs the three radio ids to be consecutive; an id not in kIds would
        // quietly click the first box.
        Click(IDC_SKIN_RADIO1 + i % 3);
        Paint();
    }
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
