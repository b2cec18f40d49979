// The gradient combo box: its lists when attached and when created, the
// custom entry through the custom gradient dialog (inserted, then replaced,
// or the selection put back), selection rules, the getters without a
// selection, insertion into an empty list, and the closed box by pixels.
#include "ComboTestParent.h"

#include "skin/win/GradientComboBox.h"
#include "skin/win/IniFile.h"

#include "app/win/WindowsFolders.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Answers each custom gradient dialog that opens: reverse and OK, or Cancel.
class GradientDialogDriver {
public:
    std::deque<bool> plan;  // true: reverse the colours and confirm
    int answered = 0;

    GradientDialogDriver()
    {
        s_driver = this;
        m_hook = ::SetWindowsHookExW(WH_CBT, Hook, nullptr, ::GetCurrentThreadId());
    }
    ~GradientDialogDriver()
    {
        ::UnhookWindowsHookEx(m_hook);
        s_driver = nullptr;
    }

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam)
    {
        HWND wnd = HWND(wParam);
        if (code == HCBT_ACTIVATE && s_driver && ::GetDlgItem(wnd, 1646) && !::GetPropW(wnd, L"answered")) {
            ::SetPropW(wnd, L"answered", HANDLE(1));
            const bool ok = !s_driver->plan.empty() && s_driver->plan.front();
            if (!s_driver->plan.empty()) s_driver->plan.pop_front();
            ++s_driver->answered;
            if (ok) ::PostMessageW(wnd, WM_COMMAND, MAKEWPARAM(1648, BN_CLICKED), LPARAM(::GetDlgItem(wnd, 1648)));
            ::PostMessageW(wnd, WM_COMMAND, ok ? IDOK : IDCANCEL, 0);
        }
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }
    static GradientDialogDriver* s_driver;
    HHOOK m_hook;
};
GradientDialogDriver* GradientDialogDriver::s_driver = nullptr;

class GradientComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::CreateDirectoryW(UserFolder(), nullptr);
        ASSERT_TRUE(m_parent.CreateTopLevel(400, 300));
    }
    void TearDown() override
    {
        if (m_combo.m_hWnd) m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }
    // A combo box of the template kind, attached after it was made.
    void Attach()
    {
        HWND wnd = ::CreateWindowExW(0, L"COMBOBOX", L"", kDropList, 10, 10, 160, 200, m_parent.m_hWnd, HMENU(387), nullptr, nullptr);
        ASSERT_TRUE(m_combo.SubclassWindow(wnd));
    }
    void Choose(int index)
    {
        m_combo.ShowDropDown(TRUE);
        m_combo.CComboBox::SetCurSel(index);
        m_combo.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        m_combo.ShowDropDown(FALSE);
        testsupport::PumpPending();
    }
    testsupport::Capture Shot()
    {
        m_combo.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        return testsupport::CaptureClient(m_combo.m_hWnd);
    }

    ArrowFolder m_folder;
    CRecordingParent m_parent;
    CGradientComboBox m_combo;
};

TEST_F(GradientComboBoxTest, AttachedAndCreatedLists)
{
    Attach();
    EXPECT_EQ(9, m_combo.GetCount());
    EXPECT_EQ(-1, m_combo.GetCurSel());
    // No selection: the getters give the remembered (first) gradient, not garbage.
    EXPECT_EQ(COLORREF(0x00CC99), m_combo.GetSelStartColor());
    EXPECT_EQ(COLORREF(0x1C7841), m_combo.GetSelEndColor());
    EXPECT_EQ(2, m_combo.GetSelGradientType());
    m_combo.DestroyWindow();

    CGradientComboBox created;
    ASSERT_TRUE(created.Create(kDropList, CRect(10, 10, 160, 200), &m_parent, 388));
    EXPECT_EQ(6, created.GetCount());
    EXPECT_EQ(0, created.GetCurSel());
    created.DestroyWindow();
}

TEST_F(GradientComboBoxTest, SelectionRules)
{
    Attach();
    struct Case {
        int index, selection, remembered;
    };
    const Case cases[] = {{3, 3, 3}, {8, 3, 3}, {20, 3, 3}, {-1, -1, 3}, {0, 0, 0}};
    for (const Case& c : cases) {
        m_combo.SetCurSel(c.index);
        EXPECT_EQ(c.selection, m_combo.GetCurSel()) << c.index;
        EXPECT_EQ(c.remembered, m_combo.GetRememberedSelection()) << c.index;
    }
    m_combo.SetGradient(1, RGB(1, 1, 1), RGB(2, 2, 2), 3);
    m_combo.SetGradient(50, RGB(9, 9, 9), RGB(9, 9, 9), 1);  // ignored
    m_combo.SetCurSel(1);
    EXPECT_EQ(3, m_combo.GetSelGradientType());
    m_combo.InsertGradient(-5, RGB(3, 3, 3), RGB(4, 4, 4), 4);  // clamped to the front
    m_combo.SetCurSel(0);
    EXPECT_EQ(RGB(3, 3, 3), m_combo.GetSelStartColor());
    EXPECT_EQ(10, m_combo.GetCount());
}

// A gradient combo box attached without its presets: an empty list.
class CEmptyGradientCombo : public CGradientComboBox {
protected:
    void PreSubclassWindow() override { CComboBox::PreSubclassWindow(); }
};

TEST_F(GradientComboBoxTest, InsertingIntoAnEmptyListAppends)
{
    CEmptyGradientCombo empty;
    empty.InsertGradient(0, RGB(1, 2, 3), RGB(4, 5, 6), 2);  // no window yet: nothing
    HWND wnd = ::CreateWindowExW(0, L"COMBOBOX", L"", kDropList, 10, 10, 160, 200, m_parent.m_hWnd, nullptr, nullptr, nullptr);
    ASSERT_TRUE(empty.SubclassWindow(wnd));
    ASSERT_EQ(0, empty.GetCount());
    empty.InsertGradient(3, RGB(1, 2, 3), RGB(4, 5, 6), 2);
    ASSERT_EQ(1, empty.GetCount());
    empty.CComboBox::SetCurSel(0);
    EXPECT_EQ(RGB(1, 2, 3), empty.GetSelStartColor());
    empty.DestroyWindow();
}

TEST_F(GradientComboBoxTest, TheCustomEntryInsertsThenReplacesOrGoesBack)
{
    Attach();
    GradientDialogDriver dialogs;
    dialogs.plan = {true, true, false};
    m_combo.SetCurSel(1);  // 0x00FFFF -> 0x0066FF

    Choose(8);  // custom: reversed and confirmed, inserted above the custom entry
    EXPECT_EQ(1, dialogs.answered);
    EXPECT_EQ(10, m_combo.GetCount());
    EXPECT_EQ(8, m_combo.GetCurSel());
    EXPECT_EQ(COLORREF(0x0066FF), m_combo.GetSelStartColor());
    EXPECT_EQ(COLORREF(0x00FFFF), m_combo.GetSelEndColor());

    Choose(9);  // again: reversed back, replacing the first one
    EXPECT_EQ(10, m_combo.GetCount());
    EXPECT_EQ(8, m_combo.GetCurSel());
    EXPECT_EQ(COLORREF(0x00FFFF), m_combo.GetSelStartColor());

    Choose(9);  // cancelled: the remembered selection again
    EXPECT_EQ(10, m_combo.GetCount());
    EXPECT_EQ(8, m_combo.GetCurSel());
}

TEST_F(GradientComboBoxTest, ClosedBoxShowsTheGradientLeftToRight)
{
    Attach();
    m_combo.SetGradient(2, RGB(255, 0, 0), RGB(0, 0, 255), 3);  // direction 3 still shows left to right
    m_combo.SetCurSel(2);
    testsupport::Capture shot = Shot();
    const int w = shot.width;
    EXPECT_GT(shot.At(4, shot.height / 2) >> 16, 230u);
    EXPECT_GT(shot.At(w - 22, shot.height / 2) & 0xFF, 230u);
    EXPECT_EQ(shot.At(w / 2, 4), shot.At(w / 2, shot.height - 5));  // no change from top to bottom
    EXPECT_EQ(BackgroundCell(0), shot.At(w - 3, 2));

    m_combo.CComboBox::SetCurSel(8);  // the custom entry itself: the remembered gradient shows
    shot = Shot();
    EXPECT_GT(shot.At(4, shot.height / 2) >> 16, 230u);

    m_combo.EnableCombo(FALSE);
    shot = Shot();
    EXPECT_EQ(Px(0xDCDCDC), shot.At(w / 2, shot.height / 2));
    EXPECT_EQ(Px(0xC8C8C8), shot.At(0, 0));
    EXPECT_EQ(BackgroundCell(4), shot.At(w - 3, 2));
}

}  // namespace
