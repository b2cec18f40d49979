// The slider edit and its pop-up slider on a captioned window: typing that
// is taken back, the messages sent to the parent, the drop button's looks,
// the pop-up's drag, keys and closing, and the binding through DDX.
#include "ControlHost.h"
#include "SkinTestApp.h"

#include "framework/AfxException.h"
#include "skin/NumberText.h"
#include "skin/win/SliderEdit.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using skintest::Mouse;
using testsupport::PumpPending;

using skintest::kHost;
// The tests expect frame 0 at rest, 1 while pressed, 3 under the mouse and 4 when disabled. The
// five colours differ, so one pixel is enough to tell which frame was drawn.
constexpr uint32_t kButtonFrames[] = {0x2060C0, 0xC02060, 0x606060, 0x20C060, 0x909090};
constexpr uint32_t kPopupBack = 0xD0D0F0, kPopupTrack = 0x304080, kPopupThumb = 0xF08020;
constexpr int kSliderEditId = 1301;

// The thread's Ctrl key held while the object lives.
class CtrlHeld {
public:
    // Changes one entry in a copy of the thread's key table, and keeps the table as it was for the
    // destructor to put back.
    CtrlHeld()
    {
        ::GetKeyboardState(m_saved);
        BYTE keys[256];
        ::memcpy(keys, m_saved, sizeof keys);
        // The high bit of an entry marks the key as down.
        keys[VK_CONTROL] = 0x80;
        ::SetKeyboardState(keys);
    }
    ~CtrlHeld() { ::SetKeyboardState(m_saved); }

private:
    BYTE m_saved[256];
};

// Each test starts with a slider edit holding 15 on an open host window. Messages reach the host's
// record, which the tests take from by message number.
class SliderEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The pictures are written before the control is made, so they are in the folder whenever
        // it loads them.
        m_folder.WriteStrip("SliderEditBtn.png", 16, 16, std::vector<uint32_t>(std::begin(kButtonFrames), std::end(kButtonFrames)));
        m_folder.WriteStrip("SliderPopupBG.png", 10, 10, {kPopupBack});
        m_folder.WriteStrip("SliderBarBG.png", 20, 5, {kPopupTrack});
        m_folder.WriteStrip("SliderBarButton.png", 10, 12, {kPopupThumb});
        ASSERT_TRUE(m_host.Open(300, 160));
        m_edit = std::make_unique<wcSliderButton>();
        ASSERT_TRUE(m_edit->Create(FALSE, WS_EX_CLIENTEDGE, L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                                   CRect(150, 10, 230, 32), &m_host, kSliderEditId));
        m_edit->SetValue(15);
        skintest::Redraw(m_host);
        // Forgets what the setup itself caused, so a test finds only the messages of its own
        // actions.
        m_host.Clear();
    }
    void TearDown() override
    {
        // A test that stops early can leave the pop-up open. It goes here, while the edit and the
        // host still exist, since the fixture's members are destroyed after TearDown.
        if (CSliderPopup* popup = Popup()) popup->DestroyWindow();
    }

    CString Text()
    {
        CString t;
        m_edit->GetWindowText(t);
        return t;
    }
    // The open pop-up: it holds the capture.
    CSliderPopup* Popup()
    {
        // Gives null when nothing holds the capture, or when the holder is no CSliderPopup known
        // to the framework. A pop-up that lost the capture would therefore not be found either.
        return dynamic_cast<CSliderPopup*>(CWnd::FromHandlePermanent(::GetCapture()));
    }
    // The drop button's centre in screen pixels.
    CPoint ButtonCentre()
    {
        CRect window;
        m_edit->GetWindowRect(&window);
        // The button's rectangle counts from the window's top-left corner, not from the client
        // area, so the window's screen position is all that has to be added.
        return window.TopLeft() + m_edit->GetButtonRect().CenterPoint();
    }
    uint32_t ButtonPixel()
    {
        const auto shot = skintest::CaptureWindow(m_edit->m_hWnd);
        const CPoint c = m_edit->GetButtonRect().CenterPoint();
        return shot->At(c.x, c.y);
    }

    skintest::SkinFolder m_folder;
    skintest::CControlHost m_host{kHost};
    std::unique_ptr<wcSliderButton> m_edit;
};

// Runs each case from a known value, text and caret, then sends the characters one by one and
// compares text, value and selection.
TEST_F(SliderEdit, TypingIsCheckedCharacterByCharacter)
{
    struct Case {
        const char* name;
        const wchar_t* start;
        bool selectAll;
        const wchar_t* typed;
        const wchar_t* text;
        int value;
        bool allSelected;
    };
    // Typing 0 after 15 would make 150, above the limit of 100, so 15 comes back wholly selected.
    // In the last case the sign replaces the selected 15 and makes the value 0; the 5 then gives
    // -5, which is refused, and the text returns to that 0 and not to 15.
    const Case cases[] = {
        {"out of range is taken back", L"15", false, L"0", L"15", 15, true},
        {"an empty text is not a number", L"5", false, L"\b", L"5", 5, true},
        {"a letter is taken back", L"15", false, L"a", L"15", 15, true},
        {"a space is swallowed", L"15", false, L" ", L"15", 15, false},
        {"a digit in range is kept", L"1", false, L"2", L"12", 12, false},
        {"a lone sign stays and reads 0", L"15", true, L"-", L"-", 0, false},
        {"a sign and a digit out of range", L"15", true, L"-5", L"0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The value is set before the text, so that a refused character has the case's own
        // starting number to fall back on.
        m_edit->SetValue(LeadingNumber(c.start));
        m_edit->SetWindowText(c.start);
        const int length = int(wcslen(c.start));
        m_edit->SetSel(c.selectAll ? 0 : length, length);
        m_host.Clear();
        // WM_CHAR goes straight to the edit, so neither focus nor keyboard layout matters; \b
        // arrives as the backspace character.
        for (const wchar_t* p = c.typed; *p; ++p) m_edit->SendMessage(WM_CHAR, *p, 1);
        EXPECT_EQ(CString(c.text), Text());
        EXPECT_EQ(c.value, m_edit->GetValue());
        int start = 0, end = 0;
        m_edit->GetSel(start, end);
        // The selection is checked only where all of it is expected; the other cases leave it
        // open.
        if (c.allSelected) {
            EXPECT_EQ(0, start);
            EXPECT_EQ(Text().GetLength(), end);
        }
        // Every change the parent heard of was a number in range.
        for (const auto& r : m_host.Take({WM_SLIDEREDIT_CHANGED})) {
            EXPECT_EQ(LPARAM(kSliderEditId), r.lParam);
            EXPECT_LE(int(r.wParam), 100);
            EXPECT_GE(int(r.wParam), 0);
        }
    }
}

// Text set from outside is not taken back as typed text is: it stays in the edit and CheckText
// reports it, while the value remains the last good one.
TEST_F(SliderEdit, PastedTextOutOfRangeKeepsTheValue)
{
    CString huge;
    // 3000 nines are far beyond any integer type, so the check has to cope with overflow as well
    // as with the limit of 100.
    for (int i = 0; i < 3000; ++i) huge += L'9';
    m_edit->SetWindowText(huge);
    EXPECT_EQ(15, m_edit->GetValue());
    EXPECT_EQ(int(SliderTextCheck::OutOfRange), m_edit->CheckText());
    m_edit->SetWindowText(L"42");
    EXPECT_EQ(42, m_edit->GetValue());
    const auto got = m_host.Take({WM_SLIDEREDIT_CHANGED});
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(WPARAM(42), got.back().wParam);
}

TEST_F(SliderEdit, DropButtonLooks)
{
    EXPECT_EQ(kButtonFrames[0], ButtonPixel());
    const CPoint on = ButtonCentre();
    m_edit->SendMessage(WM_NCMOUSEMOVE, HTBORDER, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(int(wcSliderButton::kHover), m_edit->GetLook());
    EXPECT_EQ(kButtonFrames[3], ButtonPixel());
    // 60 pixels left of the button's centre is off the button, so the hover look has to end.
    m_edit->SendMessage(WM_NCMOUSEMOVE, HTNOWHERE, MAKELPARAM(on.x - 60, on.y));
    EXPECT_EQ(kButtonFrames[0], ButtonPixel());
    // The button answers the hit test as border, which is why mouse messages over it are sent as
    // non-client ones with HTBORDER.
    EXPECT_EQ(LRESULT(HTBORDER), m_edit->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(on.x, on.y)));
    m_edit->EnableWindow(FALSE);
    EXPECT_EQ(kButtonFrames[4], ButtonPixel());
    m_edit->EnableWindow(TRUE);
    EXPECT_EQ(kButtonFrames[0], ButtonPixel());
}

// Follows one whole use: press and release on the button, a drag past both ends of the pop-up's
// track, and the release that closes it.
TEST_F(SliderEdit, ButtonOpensThePopupAndDraggingReports)
{
    const CPoint on = ButtonCentre();
    m_edit->SendMessage(WM_NCLBUTTONDOWN, HTBORDER, MAKELPARAM(on.x, on.y));
    EXPECT_EQ(kButtonFrames[1], ButtonPixel());
    CPoint client = on;
    // The press was a non-client message in screen pixels, but the release is a client message, so
    // its point has to be converted first.
    m_edit->ScreenToClient(&client);
    Mouse(*m_edit, WM_LBUTTONUP, client.x, client.y);
    ASSERT_TRUE(m_edit->IsPopupOpen());
    CSliderPopup* popup = Popup();
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(15, popup->GetValue());
    popup->UpdateWindow();
    const auto shot = testsupport::CaptureClient(popup->m_hWnd);
    // At value 15 the thumb covers x = 27; x = 80 is on the track clear of the thumb, and (2, 1)
    // is background outside the track.
    EXPECT_EQ(kPopupThumb, shot.At(15 + 12, 12));
    EXPECT_EQ(kPopupTrack, shot.At(80, 9));
    EXPECT_EQ(kPopupBack, shot.At(2, 1));

    m_host.Clear();
    // x = 0 and x = 200 lie beyond the two ends and give 0 and 100. The release far outside closes
    // the pop-up and leaves the value at 100.
    Mouse(*popup, WM_MOUSEMOVE, 0, 10, MK_LBUTTON);
    Mouse(*popup, WM_MOUSEMOVE, 200, 10, MK_LBUTTON);
    Mouse(*popup, WM_MOUSEMOVE, 52, 10, 0);  // no button: nothing
    Mouse(*popup, WM_LBUTTONUP, 500, 300);
    EXPECT_FALSE(m_edit->IsPopupOpen());
    EXPECT_EQ(nullptr, Popup());
    EXPECT_EQ(CString(L"100"), Text());

    std::vector<std::pair<UINT, int>> heard;
    for (const auto& r : m_host.Take({WM_SLIDEREDIT_CHANGED, WM_SLIDEREDIT_CLOSED})) {
        EXPECT_EQ(LPARAM(kSliderEditId), r.lParam);
        // Equal neighbours are merged, so the control may repeat a notice, but the order 0, 100,
        // closed has to hold.
        if (heard.empty() || heard.back() != std::make_pair(r.message, int(r.wParam)))
            heard.emplace_back(r.message, int(r.wParam));
    }
    const std::vector<std::pair<UINT, int>> want = {
        {WM_SLIDEREDIT_CHANGED, 0}, {WM_SLIDEREDIT_CHANGED, 100}, {WM_SLIDEREDIT_CLOSED, 100}};
    EXPECT_EQ(want, heard);
}

TEST_F(SliderEdit, CtrlDecimalOpensThePopupAndKeysMoveIt)
{
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        int closedWith;  // -1: still open
    };
    // From 15, two Rights and a Down give 15 + 1 + 1 - 1 = 16. Escape closes without undoing: the
    // Left before it has made 14, and 14 stays.
    const Case cases[] = {
        {"arrows then Enter", {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, 16},
        {"Escape keeps the value", {VK_LEFT, VK_ESCAPE}, 14},
        {"Space closes", {VK_SPACE}, 15},
        {"other keys leave it open", {'A'}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_edit->SetValue(15);
        {
            // Ctrl is held only for the opening key; the scope ends before the pop-up gets its own
            // keys.
            CtrlHeld ctrl;
            m_edit->SendMessage(WM_KEYDOWN, VK_DECIMAL, 1);
        }
        CSliderPopup* popup = Popup();
        ASSERT_NE(nullptr, popup);
        m_host.Clear();
        // A closing key stands last in its list, so no key is sent to a pop-up that has already
        // closed.
        for (UINT key : c.keys) popup->SendMessage(WM_KEYDOWN, key, 1);
        const auto closed = m_host.Take({WM_SLIDEREDIT_CLOSED});
        if (c.closedWith < 0) {
            EXPECT_TRUE(closed.empty());
            EXPECT_TRUE(m_edit->IsPopupOpen());
            // This pop-up is still open, so it is destroyed by hand to let a following case start
            // without one.
            popup->DestroyWindow();
        } else {
            ASSERT_EQ(1u, closed.size());
            EXPECT_EQ(WPARAM(c.closedWith), closed[0].wParam);
            EXPECT_EQ(c.closedWith, m_edit->GetValue());
        }
    }
}

TEST_F(SliderEdit, ProgramLosingActivationClosesThePopup)
{
    m_edit->OpenPopup();
    CSliderPopup* popup = Popup();
    ASSERT_NE(nullptr, popup);
    m_host.Clear();
    // FALSE says that the program is losing activation. Exactly one closing notice must follow.
    popup->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_EQ(1u, m_host.Take({WM_SLIDEREDIT_CLOSED}).size());
    EXPECT_FALSE(m_edit->IsPopupOpen());
}

// Refuses the creation of every pop-up window while the object lives.
class PopupRefused {
public:
    // The hook covers this thread only, so windows made by other threads are not affected.
    PopupRefused() { m_hook = ::SetWindowsHookExW(WH_CBT, &Hook, nullptr, ::GetCurrentThreadId()); }
    ~PopupRefused() { ::UnhookWindowsHookEx(m_hook); }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        // A nonzero answer to HCBT_CREATEWND makes the window's creation fail. Windows without
        // WS_POPUP are passed on to the next hook.
        if (code == HCBT_CREATEWND && (reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs->style & WS_POPUP)) return 1;
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    HHOOK m_hook;
};

TEST_F(SliderEdit, PopupThatCannotBeMadeLeavesTheEditAsItWas)
{
    {
        // The scope removes the hook before the second opening, which has to succeed.
        PopupRefused refused;
        m_edit->OpenPopup();
    }
    EXPECT_FALSE(m_edit->IsPopupOpen());
    EXPECT_EQ(int(wcSliderButton::kNormal), m_edit->GetLook());
    EXPECT_EQ(kButtonFrames[0], ButtonPixel());
    EXPECT_EQ(nullptr, Popup());
    // A pop-up that never opened must not report a closing.
    EXPECT_TRUE(m_host.Take({WM_SLIDEREDIT_CLOSED}).empty());
    // The next opening works.
    m_edit->OpenPopup();
    EXPECT_TRUE(m_edit->IsPopupOpen());
    ASSERT_NE(nullptr, Popup());
}

TEST_F(SliderEdit, BoundThroughDataExchange)
{
    CEdit plain;
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 60, 90, 82), &m_host, 3001));
    // Detach leaves the window alive without its CEdit object, so the exchange can bind the same
    // handle to another object.
    const HWND edit = plain.Detach();
    wcSliderButton bound;
    CDataExchange dx(&m_host, FALSE);
    DDX_SliderEdit(&dx, 3001, bound, FALSE);
    EXPECT_EQ(edit, bound.m_hWnd);
    CRect window;
    bound.GetWindowRect(&window);
    const CRect button = bound.GetButtonRect();
    EXPECT_FALSE(button.IsRectEmpty());
    EXPECT_GT(button.left, window.Width() / 2);  // at the right
    // Only the last argument differs from the first exchange; as the control is already bound, its
    // button must keep its place.
    DDX_SliderEdit(&dx, 3001, bound, TRUE);      // later exchanges leave it
    EXPECT_EQ(button, bound.GetButtonRect());

    // No child of the host has the id 4444, so the binding has to throw.
    wcSliderButton missing;
    EXPECT_THROW(DDX_SliderEdit(&dx, 4444, missing, FALSE), CNotSupportedException);
    bound.DestroyWindow();
}

TEST_F(SliderEdit, LeavesNoGdiObjects)
{
    // Counted after SetUp, so the fixture's own objects are in both counts and only those of the
    // second edit and its pop-up can make a difference.
    const DWORD before = testsupport::GdiObjectCount();
    {
        wcSliderButton edit;
        ASSERT_TRUE(edit.Create(FALSE, 0, L"5", WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 100, 90, 122), &m_host,
                                kSliderEditId + 1));
        skintest::Redraw(m_host);
        edit.OpenPopup();
        ASSERT_NE(nullptr, Popup());
        Popup()->UpdateWindow();
        Mouse(*Popup(), WM_LBUTTONUP, 10, 10);
        edit.DestroyWindow();
    }
    // Lets messages still waiting after the windows' end be handled before the second count.
    PumpPending();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
