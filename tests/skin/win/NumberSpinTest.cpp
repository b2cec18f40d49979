// The number spin box on a captioned window: the triangles' steps and what
// the parent is sent, typed text with a minimum length, a negative number
// typed by real keys, completion when the edit loses the focus, and its
// looks by pixels.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "skin/win/NumberSpin.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

using skintest::Mouse;
using testsupport::PumpPending;

constexpr int kSpinId = 1401;
// An 80 x 22 box: up zone (59, 1)-(79, 11), down zone (59, 11)-(79, 21),
// triangles in x 63..71, the up one in y 3..7, the down one in y 14..18.
constexpr int kSpinW = 80, kSpinH = 22;
// Both triangle points lie inside the bounds of their triangle as well as its zone. kInside has x
// 30, left of both zones, which start at x 59, so a click there falls on neither.
const CPoint kUp(69, 6), kDown(69, 16), kInside(30, 2);
// Packed as 0xRRGGBB to match what Pixel returns, not as a COLORREF, which keeps red in the low
// byte.
constexpr uint32_t kQuietFrame = 0x7C7C7C, kActive = 0x28BCFF, kArrow = 0x666666;

class NumberSpin : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.Open(200, 120));
        m_spin = std::make_unique<CNumberSpin>();
        ASSERT_TRUE(m_spin->Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + kSpinW, 10 + kSpinH), &m_host, kSpinId));
        skintest::Redraw(m_host);
        m_host.Clear();
    }

    CString EditText()
    {
        CString t;
        m_spin->GetEdit()->GetWindowText(t);
        return t;
    }
    // Takes the reports gathered so far and returns their texts in order. The tests also call it
    // just to discard what their own setup caused, so that the next call holds only the reports of
    // the step being checked.
    std::vector<CString> Sent()
    {
        std::vector<CString> texts;
        for (const auto& r : m_host.Take({WM_SPIN_CHANGED})) {
            EXPECT_EQ(WPARAM(kSpinId), r.wParam);
            texts.push_back(r.text);
        }
        return texts;
    }
    void Click(CPoint p)
    {
        Mouse(*m_spin, WM_LBUTTONDOWN, p.x, p.y, MK_LBUTTON);
        Mouse(*m_spin, WM_LBUTTONUP, p.x, p.y);
    }
    uint32_t Pixel(int x, int y)
    {
        // Paints whatever is still invalid first; otherwise the capture could hold the look from
        // before the last change.
        m_spin->UpdateWindow();
        return testsupport::CaptureClient(m_spin->m_hWnd).At(x, y);
    }

    // Declared before the spin so that it is destroyed after it: the child goes while its parent
    // still exists.
    skintest::CControlHost m_host;
    std::unique_ptr<CNumberSpin> m_spin;
};

TEST_F(NumberSpin, TrianglesStepTheValue)
{
    struct Case {
        const char* name;
        int min, max, value, step;
        CPoint where;
        int clicks;
        // One text for each report, in order; empty when no report may come.
        std::vector<CString> sent;
    };
    const Case cases[] = {
        {"up at the maximum keeps it and still reports", 1, 10, 10, 1, kUp, 1, {L"10"}},
        {"down by the step", 1, 10, 5, 2, kDown, 1, {L"3"}},
        {"down stops at the minimum", 1, 10, 2, 5, kDown, 1, {L"1"}},
        {"up stops at the maximum", 0, 255, 250, 10, kUp, 1, {L"255"}},
        {"twice", 0, 255, 7, 1, kUp, 2, {L"8", L"9"}},
        {"elsewhere nothing", 0, 255, 7, 1, kInside, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The range goes first because SetValue clamps to the current one. With the value first,
        // 250 would be cut to 10 by the range the case before left, and the click would give 20
        // instead of 255.
        m_spin->SetRange(c.min, c.max);
        m_spin->SetValue(c.value);
        m_spin->SetStep(c.step);
        Sent();
        for (int i = 0; i < c.clicks; ++i) Click(c.where);
        EXPECT_EQ(c.sent, Sent());
        // The case with no reports has no last text, and back() on an empty vector is undefined.
        if (!c.sent.empty()) {
            EXPECT_EQ(c.sent.back(), EditText());
        }
    }
}

// Windows sends the second press of a quick pair as WM_LBUTTONDBLCLK instead of WM_LBUTTONDOWN, so
// it must step like a press: 5, 6, 7.
TEST_F(NumberSpin, DoubleClickStepsTwice)
{
    m_spin->SetRange(0, 100);
    m_spin->SetValue(5);
    Sent();
    Mouse(*m_spin, WM_LBUTTONDOWN, kUp.x, kUp.y, MK_LBUTTON);
    Mouse(*m_spin, WM_LBUTTONUP, kUp.x, kUp.y);
    Mouse(*m_spin, WM_LBUTTONDBLCLK, kUp.x, kUp.y, MK_LBUTTON);
    Mouse(*m_spin, WM_LBUTTONUP, kUp.x, kUp.y);
    EXPECT_EQ(7, int(m_spin->GetValue()));
}

// The length decides before the range does: "201" has three of the four characters and stays,
// though it is below 1901, while "1800" is long enough and becomes 1901. Text that is no number
// counts as 0, which the range 1..10 raises to 1.
TEST_F(NumberSpin, TypedTextAndItsMinimumLength)
{
    struct Case {
        const char* name;
        int min, max, minLength;
        const wchar_t* typed;
        const wchar_t* shown;
        std::vector<CString> sent;
    };
    const Case cases[] = {
        {"leading zero dropped", 0, 255, 1, L"05", L"5", {L"5"}},
        {"above the maximum clamped", 0, 255, 1, L"300", L"255", {L"255"}},
        {"a huge number clamped", 0, 255, 1, L"99999999999999", L"255", {L"255"}},
        {"not a number reads 0", 1, 10, 1, L"x", L"1", {L"1"}},
        {"short year left alone", 1901, 2050, 4, L"20", L"20", {}},
        {"three digits still short", 1901, 2050, 4, L"201", L"201", {}},
        {"full year taken", 1901, 2050, 4, L"2013", L"2013", {L"2013"}},
        {"early year clamped", 1901, 2050, 4, L"1800", L"1901", {L"1901"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_spin->SetRange(c.min, c.max);
        m_spin->SetMinInputLength(c.minLength);
        Sent();
        // An edit raises its change notice before this call returns, so the correction and its
        // report can be checked without pumping messages. A corrected text must still be reported
        // just once.
        m_spin->GetEdit()->SetWindowText(c.typed);
        EXPECT_EQ(CString(c.shown), EditText());
        EXPECT_EQ(c.sent, Sent());
    }
}

// Real keys into the edit: its text selected and deleted, then -3 key by
// key. The emptied edit and the lone minus are a number still being typed:
// kept as they are and not reported; the number is taken.
TEST_F(NumberSpin, ANegativeNumberIsTypedKeyByKey)
{
    m_spin->SetRange(-10, 10);
    m_spin->SetValue(5);
    Sent();
    ::SetForegroundWindow(m_host.m_hWnd);
    // Real keys go to the focused window in the foreground, so a failed selection ends the test
    // before more are sent.
    ASSERT_TRUE(testsupport::SelectTextByKeys(m_spin->GetEdit()->m_hWnd)) << "the edit's text selected";
    const struct {
        WORD key;
        const wchar_t* shows;
        std::vector<CString> sent;
    } keys[] = {{VK_DELETE, L"", {}}, {VK_OEM_MINUS, L"-", {}}, {'3', L"-3", {L"-3"}}};
    for (const auto& k : keys) {
        ASSERT_TRUE(testsupport::PressKeys({k.key}));
        // The high word of GetQueueStatus tells which input is still queued. Waiting for it to
        // empty as well keeps a late key release from running into the next step.
        ASSERT_TRUE(testsupport::PumpUntil([&] { return EditText() == k.shows && !(::GetQueueStatus(QS_INPUT) >> 16); }))
            << "the edit to show \"" << CString(k.shows).ToUtf8() << "\"; it shows " << EditText().ToUtf8();
        EXPECT_EQ(k.sent, Sent()) << CString(k.shows).ToUtf8();
    }
    EXPECT_EQ(-3, int(m_spin->GetValue()));
}

TEST_F(NumberSpin, SettersReportThroughTheEdit)
{
    m_spin->SetRange(0, 255);
    Sent();
    m_spin->SetValue(500);
    EXPECT_EQ(CString(L"255"), EditText());
    EXPECT_EQ(std::vector<CString>{L"255"}, Sent());
    // Below the minimum, so it becomes 0; 12.9 next is cut to 12, not rounded to 13.
    m_spin->SetFloatValue(-3.7);
    EXPECT_EQ(CString(L"0"), EditText());
    m_spin->SetFloatValue(12.9);
    EXPECT_EQ(CString(L"12"), EditText());
    // NaN compares false with both bounds and has no defined conversion to int, so clamping alone
    // would not catch it.
    m_spin->SetFloatValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(CString(L"0"), EditText());
    // Taken as 200..300, which lifts the current 0 to 200.
    m_spin->SetRange(300, 200);  // bounds in either order
    EXPECT_EQ(CString(L"200"), EditText());
}

TEST_F(NumberSpin, ShortTextIsCompletedWhenTheEditLosesTheFocus)
{
    m_spin->SetRange(1901, 2050);
    m_spin->SetMinInputLength(4);
    m_spin->SetValue(2000);
    // The edit must hold the focus first, or moving it to the host would take nothing away.
    m_spin->GetEdit()->SetFocus();
    m_spin->GetEdit()->SetWindowText(L"20");
    EXPECT_EQ(1901, int(m_spin->GetValue()));  // read clamped meanwhile
    Sent();
    m_host.SetFocus();
    PumpPending();
    EXPECT_EQ(CString(L"1901"), EditText());
    EXPECT_EQ(std::vector<CString>{L"1901"}, Sent());
}

TEST_F(NumberSpin, Looks)
{
    m_host.SetFocus();
    Mouse(*m_spin, WM_MOUSEMOVE, 300, 300);  // outside
    ::ReleaseCapture();
    m_spin->Invalidate(FALSE);
    EXPECT_EQ(kQuietFrame, Pixel(0, 10));
    EXPECT_EQ(0xFFFFFFu, Pixel(3, 3));
    EXPECT_EQ(kArrow, Pixel(67, 6));
    EXPECT_EQ(kArrow, Pixel(67, 15));

    Mouse(*m_spin, WM_MOUSEMOVE, kUp.x, kUp.y);
    EXPECT_EQ(kActive, Pixel(0, 10));
    EXPECT_EQ(kActive, Pixel(67, 6));
    EXPECT_EQ(kArrow, Pixel(67, 15));
    // Straight from one triangle to the other, without leaving the box: the up one must lose its
    // highlight as the down one gains it.
    Mouse(*m_spin, WM_MOUSEMOVE, kDown.x, kDown.y);
    EXPECT_EQ(kArrow, Pixel(67, 6));
    EXPECT_EQ(kActive, Pixel(67, 15));
    Mouse(*m_spin, WM_MOUSEMOVE, 300, 300);
    ::ReleaseCapture();

    m_spin->EnableWindow(FALSE);
    m_spin->Invalidate(FALSE);
    // Asked of the system because it depends on the user's colours.
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(uint32_t(GetRValue(face)) << 16 | GetGValue(face) << 8 | GetBValue(face), Pixel(3, 3));
    // Disabling a parent leaves the child's own enabled state alone, so the spin has to pass the
    // change on to its edit.
    EXPECT_FALSE(m_spin->GetEdit()->IsWindowEnabled());
    m_spin->EnableWindow(TRUE);
}

TEST_F(NumberSpin, LeavesNoGdiObjects)
{
    // Counted after SetUp has already created and drawn one spin, so objects made once and kept
    // for later spins are not taken for a leak.
    const DWORD before = testsupport::GdiObjectCount();
    {
        CNumberSpin spin;
        ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 60, 90, 82), &m_host, kSpinId + 1));
        spin.SetRange(0, 10);
        skintest::Redraw(m_host);
        Mouse(spin, WM_LBUTTONDOWN, kUp.x, kUp.y, MK_LBUTTON);
        Mouse(spin, WM_LBUTTONUP, kUp.x, kUp.y);
        spin.UpdateWindow();
        // Destroyed while the object is still whole: once destruction has reached the base class,
        // the derived class's message handlers no longer run.
        spin.DestroyWindow();
    }
    PumpPending();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
