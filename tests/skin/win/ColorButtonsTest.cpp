// The two colour buttons with their palette pop-up: cells picked by a drag
// or a click, grid lines and the header, the pointer outside (back to the
// first colour, or the eyedropper reading the screen while the opening press
// is held), the pop-up left with Esc or a click outside (real keys and
// pointer) keeping the colour, who is told of what, the more-colours dialog,
// and the faults: a release without a pop-up, a pop-up destroyed behind the
// button's back, a disabled paint, a resize; the pop-up as the screen
// shows it when the pointer moves to another cell.
#include "ColorDialogDriver.h"
#include "ComboTestParent.h"
#include "driver/RealInput.h"
#include "win/ControlLooks.h"
#include "win/TestWindow.h"

#include "skin/ColorPaletteLayout.h"
#include "skin/win/ColorComboButton.h"
#include "skin/win/ColorPickerButton.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;
using testsupport::Rgb;

constexpr int kPickerId = 1649, kButtonComboId = 1650;
constexpr COLORREF kStart = RGB(10, 20, 30);

int Cell(int row, int column) { return column + palette::kColumns * (palette::kFirstRow + row); }

class ColorButtonsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The real pointer stays off the pop-ups: where a test before left
        // it, the system would report it moving over a pop-up that opens
        // under it, and "a release without moving" would have moved.
        testsupport::PointerAway();
        ASSERT_TRUE(m_parent.CreateTopLevel(500, 400));
        ASSERT_TRUE(m_picker.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(20, 20, 80, 40), &m_parent, kPickerId));
        ASSERT_TRUE(m_combo.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(260, 20, 320, 40), &m_parent, kButtonComboId));
        ASSERT_TRUE(m_label.Create(L"", WS_CHILD | WS_VISIBLE, CRect(100, 20, 200, 40), &m_parent));
        m_picker.SetLabel(m_label.m_hWnd);
        m_picker.SetColor(kStart);
        m_combo.SetColor(kStart);
        testsupport::PumpPending();
        m_parent.received.clear();
    }
    void TearDown() override
    {
        m_picker.DestroyWindow();
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // Presses the button; the pop-up opens and gets the press.
    void Press(CColorButtonBase& button)
    {
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        testsupport::PumpPending();
    }
    // Moves over the pop-up to a client point, or to a screen point outside it.
    void MoveTo(CColorButtonBase& button, CPoint client)
    {
        button.GetPalette().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
    void MoveToScreen(CColorButtonBase& button, CPoint screen)
    {
        CPoint client = screen;
        ::ScreenToClient(button.GetPalette().m_hWnd, &client);
        MoveTo(button, client);
    }
    void Release(CColorButtonBase& button, CPoint client)
    {
        button.GetPalette().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.x, client.y));
        testsupport::PumpPending();
    }
    // One of the buttons at the first colour, nothing told of it yet.
    CColorButtonBase& AtStart(bool combo)
    {
        CColorButtonBase& button = combo ? static_cast<CColorButtonBase&>(m_combo) : m_picker;
        button.SetColor(kStart);
        testsupport::PumpPending();
        m_parent.received.clear();
        return button;
    }
    static CPoint CellCentre(int index) { return palette::CellRect(index).CenterPoint(); }
    int Commands(int id) const { return int(m_parent.Notifications(id).size()); }

    testsupport::PointerKept m_pointer;
    ArrowFolder m_folder;
    CRecordingParent m_parent;
    CColorPickerButton m_picker;
    CColorComboButton m_combo;
    CStatic m_label;
};

TEST_F(ColorButtonsTest, DragOntoACellPicksIt)
{
    struct Case {
        const char* name;
        std::vector<int> path;  // cells passed over; -1 a grid line after them, -2 the header
        COLORREF picked;
    };
    const Case cases[] = {
        {"white corner", {Cell(0, 0)}, RGB(255, 255, 255)},
        {"blue", {Cell(0, 0), Cell(5, 1)}, RGB(0, 0, 255)},
        {"a grid line keeps the last cell", {Cell(6, 1), -1}, RGB(153, 0, 0)},
        {"the header gives the first colour back", {Cell(6, 1), -2}, kStart},
    };
    for (CColorButtonBase* button : {static_cast<CColorButtonBase*>(&m_picker), static_cast<CColorButtonBase*>(&m_combo)}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            button->SetColor(kStart);
            Press(*button);
            ASSERT_TRUE(button->IsPaletteOpen());
            CPoint last;
            for (int step : c.path) {
                last = step >= 0 ? CellCentre(step) : step == -1 ? CPoint(CellCentre(Cell(6, 1)).x, 40 + 9) : CPoint(100, 25);
                MoveTo(*button, last);
            }
            Release(*button, last);
            EXPECT_FALSE(button->IsPaletteOpen());
            EXPECT_EQ(c.picked, button->GetColor());
        }
    }
    CString text;
    m_label.GetWindowText(text);
    EXPECT_EQ(palette::ColorText(kStart), text);
}

// Pixels of the area that differ between two captures of one size.
int DifferingIn(const testsupport::Capture& a, const testsupport::Capture& b, const CRect& area)
{
    int differing = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) differing += a.At(x, y) != b.At(x, y);
    return differing;
}

TEST_F(ColorButtonsTest, APopupFollowingThePointerKeepsNoTraceOfTheColourBefore)
{
    // Right of the swatch, where the text "#RRGGBB" is written.
    const CRect textArea(42, 0, 150, 30);
    const int white = Cell(0, 0), orange = Cell(6, 15);
    ASSERT_EQ(CString(L"#FF6600"), palette::ColorText(palette::CellColor(orange)));
    for (const bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo" : "picker");
        CColorButtonBase& button = AtStart(combo);
        Press(button);
        ASSERT_TRUE(button.IsPaletteOpen());
        CColorPalettePopup& popup = button.GetPalette();
        const auto shown = [&] {
            popup.UpdateWindow();
            return testsupport::ScreenOfClient(popup.m_hWnd);
        };
        MoveTo(button, CellCentre(white));
        const testsupport::Capture before = shown();
        MoveTo(button, CellCentre(orange));
        const testsupport::Capture after = shown();
        // The same colour painted afresh, its background erased first.
        popup.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        const testsupport::Capture fresh = shown();
        after.SaveBmp(combo ? "color_popup_combo.bmp" : "color_popup_picker.bmp");
        ASSERT_EQ(fresh.width, after.width);
        EXPECT_GT(DifferingIn(before, after, textArea), 0) << "the text did not change";
        EXPECT_EQ(0, DifferingIn(fresh, after, textArea)) << "the old text shows beside the new";
        // Nor does the first cell's focus rectangle stay.
        EXPECT_EQ(0, DifferingIn(fresh, after, CRect(0, 0, fresh.width, fresh.height)));
        button.ClosePalette();
    }
}

TEST_F(ColorButtonsTest, AReleaseWithoutMovingLeavesThePopupOpenForAClick)
{
    Press(m_picker);
    CRect button;
    m_picker.GetWindowRect(&button);
    Release(m_picker, CPoint(-100, -100));  // not where it was pressed, and no movement
    ASSERT_TRUE(m_picker.IsPaletteOpen());
    const CPoint cell = CellCentre(Cell(2, 3));
    m_picker.GetPalette().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.x, cell.y));
    MoveTo(m_picker, cell);
    Release(m_picker, cell);
    EXPECT_EQ(palette::CellColor(Cell(2, 3)), m_picker.GetColor());
}

TEST_F(ColorButtonsTest, OutsideThePopup)
{
    // Over the parent's own colour, right of both buttons' pop-ups.
    CRect client;
    m_parent.GetClientRect(&client);
    CPoint over(client.right - 10, client.bottom - 10);
    m_parent.ClientToScreen(&over);
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);

    Press(m_picker);
    MoveTo(m_picker, CellCentre(Cell(1, 1)));
    MoveToScreen(m_picker, over);
    EXPECT_EQ(kStart, m_picker.GetPalette().GetCurrentColor());
    Release(m_picker, CPoint(400, 300));
    EXPECT_EQ(kStart, m_picker.GetColor());

    Press(m_combo);
    MoveTo(m_combo, CellCentre(Cell(1, 1)));
    MoveToScreen(m_combo, over);
    Release(m_combo, CPoint(400, 300));
    EXPECT_EQ(RGB(0x33, 0x99, 0x66), m_combo.GetColor());  // the eyedropper read the parent
}

TEST_F(ColorButtonsTest, EscOrAClickOutsideLeavesThePopupWithTheColourAsItWas)
{
    // The pop-up opened by a press and a release without moving; then real
    // keys and pointer: Esc, or a click on the parent beside it. The
    // parent is painted #339966 there: a click that took the screen's
    // colour (the eyedropper) would give the button that colour.
    CRect client;
    m_parent.GetClientRect(&client);
    const POINT outside = e2e::ScreenPointOf(m_parent.m_hWnd, POINT{client.right - 10, client.bottom - 10});
    m_parent.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    ::SetForegroundWindow(m_parent.m_hWnd);
    struct Case {
        const char* name;
        bool combo, esc;
    };
    const Case cases[] = {{"picker, Esc", false, true},
                          {"picker, click outside", false, false},
                          {"combo, Esc", true, true},
                          {"combo, click outside", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorButtonBase& button = AtStart(c.combo);
        // Opened by a press and a release without moving, the pointer off
        // the pop-up (where the click before left it, it would count as moved).
        testsupport::PointerAway();
        testsupport::PumpPending();
        Press(button);
        Release(button, CPoint(-100, -100));
        ASSERT_TRUE(button.IsPaletteOpen());
        if (c.esc) e2e::TypeChord({VK_ESCAPE});
        else ASSERT_TRUE(e2e::ClickOn(outside));
        EXPECT_TRUE(testsupport::PumpUntil([&] { return !button.IsPaletteOpen(); })) << "the pop-up stayed open";
        EXPECT_EQ(kStart, button.GetColor());
        EXPECT_EQ(0, Commands(c.combo ? kButtonComboId : kPickerId));
        EXPECT_TRUE(::IsWindow(m_parent.m_hWnd));
        testsupport::PumpPending();
    }
    // Dragging out of the pop-up with the opening press held stays the
    // eyedropper (OutsideThePopup).
}

TEST_F(ColorButtonsTest, WhoIsToldOfWhat)
{
    struct Case {
        const char* name;
        bool combo;
        int cell;  // -1: the unchanged colour through the header
        int commands;
    };
    const Case cases[] = {
        {"picker, new colour", false, Cell(3, 3), 1},
        {"picker, unchanged colour", false, -1, 1},
        {"combo, new colour", true, Cell(3, 3), 1},
        {"combo, unchanged colour", true, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CColorButtonBase& button = AtStart(c.combo);
        Press(button);
        const CPoint at = c.cell >= 0 ? CellCentre(c.cell) : CPoint(100, 25);
        MoveTo(button, at);
        Release(button, at);
        EXPECT_EQ(c.commands, Commands(c.combo ? kButtonComboId : kPickerId));
    }
    // The combo button tells every SetColor, the picker none.
    m_parent.received.clear();
    m_picker.SetColor(RGB(1, 1, 1));
    m_combo.SetColor(RGB(1, 1, 1));
    testsupport::PumpPending();
    EXPECT_EQ(0, Commands(kPickerId));
    EXPECT_EQ(1, Commands(kButtonComboId));
}

TEST_F(ColorButtonsTest, ReleaseWithoutAPopupPicksNothing)
{
    m_picker.SetColor(RGB(200, 100, 50));
    testsupport::PumpPending();
    m_parent.received.clear();
    m_picker.SendMessage(WM_LBUTTONUP, MK_SHIFT, MAKELPARAM(5, 5));  // key flags, not a colour
    testsupport::PumpPending();
    EXPECT_EQ(RGB(200, 100, 50), m_picker.GetColor());
    EXPECT_EQ(0, Commands(kPickerId));
}

TEST_F(ColorButtonsTest, APopupDestroyedElsewhereLeavesNoTraceAndOpensAgain)
{
    for (int round = 0; round < 2; ++round) {
        Press(m_picker);
        ASSERT_TRUE(m_picker.IsPaletteOpen()) << round;
        ::DestroyWindow(m_picker.GetPalette().m_hWnd);
        EXPECT_FALSE(m_picker.IsPaletteOpen());
        ::ReleaseCapture();
    }
    // A reopened pop-up still shows the last hot cell.
    Press(m_picker);
    MoveTo(m_picker, CellCentre(Cell(4, 4)));
    m_picker.ClosePalette();
    Press(m_picker);
    EXPECT_EQ(Cell(4, 4), m_picker.GetPalette().GetHotCell());
    m_picker.ClosePalette();
}

TEST_F(ColorButtonsTest, EyedropperWhileOpenOutsideTheClientArea)
{
    if (!m_picker.GetEyedropper()) GTEST_SKIP() << "system cursor size outside 16..99";
    Press(m_picker);
    m_picker.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTNOWHERE, 0));
    EXPECT_EQ(m_picker.GetEyedropper(), ::GetCursor());
    m_picker.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, 0));
    EXPECT_NE(m_picker.GetEyedropper(), ::GetCursor());
    m_picker.ClosePalette();
    m_picker.SendMessage(WM_SETCURSOR, 0, MAKELPARAM(HTNOWHERE, 0));
    EXPECT_NE(m_picker.GetEyedropper(), ::GetCursor());
}

TEST_F(ColorButtonsTest, MoreColoursThroughTheDialog)
{
    ColorDialogDriver dialogs;
    dialogs.PlanOk(RGB(90, 80, 70));
    dialogs.PlanCancel();
    Press(m_picker);
    m_picker.SendMessage(WM_PALETTE_MORECOLORS);
    testsupport::PumpPending();
    EXPECT_FALSE(m_picker.IsPaletteOpen());
    EXPECT_EQ(RGB(90, 80, 70), m_picker.GetColor());
    EXPECT_EQ(1, Commands(kPickerId));
    m_parent.received.clear();
    m_picker.SendMessage(WM_PALETTE_MORECOLORS);  // cancelled: nothing changes, no one is told
    testsupport::PumpPending();
    EXPECT_EQ(RGB(90, 80, 70), m_picker.GetColor());
    EXPECT_EQ(0, Commands(kPickerId));
    ASSERT_EQ(2u, dialogs.Owners().size());
    EXPECT_EQ(m_parent.m_hWnd, dialogs.Owners()[0]);
}

TEST_F(ColorButtonsTest, DisabledComboButtonPaintsGreyAndKeepsItsColour)
{
    m_combo.SetColor(RGB(0, 128, 255));
    m_combo.EnableWindow(FALSE);
    m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(m_combo.m_hWnd);
    EXPECT_EQ(Px(0xCDCDCD), shot.At(5, 10));
    EXPECT_EQ(4, m_combo.GetShownState());
    EXPECT_EQ(RGB(0, 128, 255), m_combo.GetColor());
    m_combo.EnableWindow(TRUE);
    m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(Px(RGB(0, 128, 255)), testsupport::CaptureClient(m_combo.m_hWnd).At(5, 10));
}

TEST_F(ColorButtonsTest, ComboButtonPaintsItsNewSizeAfterAResize)
{
    m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    m_combo.MoveWindow(260, 20, 120, 30);
    m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(m_combo.m_hWnd);
    ASSERT_EQ(120, shot.width);
    EXPECT_EQ(Px(kStart), shot.At(80, 20));            // the swatch reaches into the new width
    EXPECT_EQ(BackgroundCell(0), shot.At(117, 3));      // and the arrow box sits at the new right edge
}

}  // namespace
