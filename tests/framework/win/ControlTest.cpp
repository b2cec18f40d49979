// Controls under Wine: a modeless child dialog (as the effect panels are)
// whose owner-drawn button draws itself through its own object; an
// owner-drawn popup menu measured and drawn by its CMenu; the resources
// the tests link (templates, menu, accelerators, strings); common-control
// wrappers that keep data.
#include "FrameworkTestApp.h"
#include "FrameworkTestRes.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// COLORREF keeps red in the low byte, so this value is 0x001EC80A, while the capture read in the
// first test has red on top and gives the same colour as 0x0AC81E.
const COLORREF kSwatch = RGB(10, 200, 30);

// Windows sends the draw request for an owner-drawn button to its parent, so DrawItem runs only if
// the framework passes that request on to the object attached to the button. m_draws lets a test
// wait until this has happened.
class CSwatchButton : public CButton {
public:
    int m_draws = 0;
    void DrawItem(LPDRAWITEMSTRUCT p) override {
        ++m_draws;
        // The DC arrives with the draw request and is only borrowed. Detach takes it out of dc
        // before the end of the scope, so the CDC destructor has no handle to delete.
        CDC dc;
        dc.Attach(p->hDC);
        CBrush brush(kSwatch);
        dc.FillRect(&p->rcItem, &brush);
        dc.Detach();
    }
};

class CTestPanel : public CDialog {
public:
    CSwatchButton m_swatch;
    CEdit m_name;
    CString m_strName = L"甲";
    int m_initCalls = 0;

    void DoDataExchange(CDataExchange* pDX) override {
        // Both objects are attached to their windows before the text is exchanged.
        // CDialog::OnInitDialog starts this exchange, which is how 甲 reaches the edit without the
        // test asking for it.
        DDX_Control(pDX, IDC_TEST_SWATCH, m_swatch);
        DDX_Control(pDX, IDC_TEST_NAME, m_name);
        DDX_Text(pDX, IDC_TEST_NAME, m_strName);
    }
    BOOL OnInitDialog() override {
        ++m_initCalls;
        return CDialog::OnInitDialog();
    }
};

class CCountingMenu : public CMenu {
public:
    // Sets rather than counters, because a menu draws an item again whenever its highlight changes
    // and repeated ids must not matter.
    std::set<UINT> m_measured, m_drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT p) override {
        m_measured.insert(p->itemID);
        // An owner-drawn item has no text from which the system could work out a size, so the menu
        // object must supply one.
        p->itemWidth = 90;
        p->itemHeight = 22;
    }
    void DrawItem(LPDRAWITEMSTRUCT p) override {
        m_drawn.insert(p->itemID);
        ::FillRect(p->hDC, &p->rcItem, (HBRUSH)::GetStockObject(p->itemState & ODS_SELECTED ? BLACK_BRUSH : WHITE_BRUSH));
    }
};

}  // namespace

TEST(ControlTest, ModelessChildDialogDrawsItsOwnerDrawnButtonThroughTheObject) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 400, 200)));
    CTestPanel panel;
    ASSERT_TRUE(panel.Create(IDD_TEST_PANEL, &host));
    EXPECT_EQ(1, panel.m_initCalls);
    EXPECT_TRUE(panel.GetStyle() & WS_CHILD);
    EXPECT_EQ(host.m_hWnd, ::GetParent(panel.m_hWnd));
    // The permanent map holds only handles attached to lasting objects. Getting these exact
    // addresses back rules out a temporary wrapper made for the lookup.
    EXPECT_EQ(&panel, CWnd::FromHandlePermanent(panel.m_hWnd));
    EXPECT_EQ(&panel.m_swatch, CWnd::FromHandlePermanent(::GetDlgItem(panel.m_hWnd, IDC_TEST_SWATCH)));
    CString shown;
    panel.m_name.GetWindowText(shown);
    EXPECT_EQ(shown, L"甲");

    panel.ShowWindow(SW_SHOW);
    // Painting happens only while messages are processed, so the test pumps until the button has
    // drawn at least once before it looks at pixels.
    ASSERT_TRUE(PumpApp([&] { return panel.m_swatch.m_draws > 0; }));
    host.UpdateWindow();
    testsupport::Capture cap = testsupport::CaptureClient(host.m_hWnd);
    // The capture covers the client area of the host, so the button's screen rectangle is
    // converted to host coordinates before its centre is sampled.
    CRect r;
    panel.m_swatch.GetWindowRect(&r);
    host.ScreenToClient(&r);
    ASSERT_GT(cap.width, r.CenterPoint().x);
    EXPECT_EQ(0x0AC81Eu, cap.At(r.CenterPoint().x, r.CenterPoint().y));  // RGB(10, 200, 30)

    // Tab moves the focus inside the panel (the panel pre-translates keys).
    panel.m_swatch.SetFocus();
    ::PostMessageW(panel.m_swatch.m_hWnd, WM_KEYDOWN, VK_TAB, 1);
    EXPECT_TRUE(PumpApp([&] { return ::GetFocus() == panel.m_name.m_hWnd; }));

    // OK reads the edit back and hides the panel; its window stays.
    ::PostMessageW(panel.m_name.m_hWnd, EM_SETSEL, 0, -1);
    // The characters are posted as WM_CHAR, since no virtual key stands for them. The whole text
    // was selected just before, so 乙 replaces 甲 instead of following it.
    for (wchar_t ch : std::wstring(L"乙丙")) ::PostMessageW(panel.m_name.m_hWnd, WM_CHAR, ch, 1);
    ::PostMessageW(::GetDlgItem(panel.m_hWnd, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(PumpApp([&] { return !panel.IsWindowVisible(); }));
    EXPECT_EQ(IDOK, panel.GetModalResult());
    EXPECT_EQ(panel.m_strName, L"乙丙");
    EXPECT_TRUE(::IsWindow(panel.m_hWnd));
    // The handle is copied first, so that the check after DestroyWindow asks about the old window
    // and doesn't depend on what the object still holds.
    HWND hPanel = panel.m_hWnd;
    panel.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hPanel));
}

TEST(ControlTest, OwnerDrawnPopupMenuIsMeasuredAndDrawnByItsMenuObject) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 300, 200)));
    host.SetForegroundWindow();
    CCountingMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    // With MF_OWNERDRAW the last argument is plain item data, not a string, so the small numbers
    // are never read as pointers to text.
    menu.AppendMenu(MF_OWNERDRAW, ID_TEST_MENU_A, (LPCTSTR)1);
    menu.AppendMenu(MF_OWNERDRAW, ID_TEST_MENU_B, (LPCTSTR)2);
    // The user goes down to the second item and takes it.
    for (UINT key : {VK_DOWN, VK_DOWN, VK_RETURN}) ::PostMessageW(host.m_hWnd, WM_KEYDOWN, key, 1);
    // The call runs its own message loop and doesn't return until the menu closes, so the keys had
    // to be queued beforehand. Nothing is highlighted at first: one Down reaches A, the next B,
    // and Return takes it. TPM_RETURNCMD makes the result the chosen id.
    UINT chosen = (UINT)menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, 20, 20, &host);
    EXPECT_EQ((UINT)ID_TEST_MENU_B, chosen);
    EXPECT_EQ((std::set<UINT>{ID_TEST_MENU_A, ID_TEST_MENU_B}), menu.m_measured);
    EXPECT_TRUE(menu.m_drawn.count(ID_TEST_MENU_A));
    EXPECT_TRUE(menu.m_drawn.count(ID_TEST_MENU_B));
}

TEST(ControlTest, ResourcesOfTheTestProgramLoad) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(IDR_TEST_MENU));
    CMenu* popup = menu.GetSubMenu(0);
    ASSERT_NE(nullptr, popup);
    EXPECT_EQ(2, popup->GetMenuItemCount());
    CString text;
    popup->GetMenuString(ID_TEST_MENU_A, text, MF_BYCOMMAND);
    EXPECT_EQ(text, L"甲");
    // Menus and accelerator tables are separate resource types, so both can be stored under the
    // same id.
    HACCEL hAccel = ::LoadAcceleratorsW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_TEST_MENU));
    ASSERT_NE(nullptr, hAccel);
    ACCEL accel = {};
    // There is room for one entry, so a result of 1 shows that an entry was copied, not that the
    // table holds just one.
    ASSERT_EQ(1, ::CopyAcceleratorTableW(hAccel, &accel, 1));
    EXPECT_EQ(ID_TEST_MENU_A, accel.cmd);
    EXPECT_EQ('A', accel.key);
    EXPECT_TRUE(accel.fVirt & FCONTROL);
    CString ready;
    EXPECT_TRUE(ready.LoadString(IDS_TEST_READY));
    EXPECT_EQ(ready, L"就绪");
}

TEST(ControlTest, CommonControlWrappersKeepTheirData) {
    CWnd host;
    ASSERT_TRUE(CreateTestPopup(host, CRect(0, 0, 400, 300)));
    CListCtrl list;
    ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(0, 0, 300, 150), &host, 1));
    EXPECT_EQ(0, list.InsertColumn(0, L"名称", LVCFMT_LEFT, 120));
    EXPECT_EQ(1, list.InsertColumn(1, L"大小", LVCFMT_LEFT, 80));
    EXPECT_EQ(0, list.InsertItem(0, L"甲.png"));
    EXPECT_EQ(1, list.InsertItem(1, L"乙.png"));
    EXPECT_TRUE(list.SetItemText(1, 1, L"12 KB"));
    EXPECT_TRUE(list.SetItemData(1, 0xABCD));
    EXPECT_EQ(list.GetItemText(1, 1), L"12 KB");
    EXPECT_EQ(list.GetItemText(0, 0), L"甲.png");
    EXPECT_EQ(0xABCDu, list.GetItemData(1));
    list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    // The position works as a cursor: GetNextSelectedItem returns the item and moves on. A null
    // position afterwards shows that row 1 is the only selected one.
    POSITION pos = list.GetFirstSelectedItemPosition();
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(1, list.GetNextSelectedItem(pos));
    EXPECT_EQ(nullptr, pos);
    ASSERT_NE(nullptr, list.GetHeaderCtrl());
    EXPECT_EQ(2, list.GetHeaderCtrl()->GetItemCount());

    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_VISIBLE, CRect(0, 160, 200, 190), &host, 2));
    slider.SetRange(-50, 50);
    slider.SetPos(60);  // clamped by the control
    EXPECT_EQ(-50, slider.GetRangeMin());
    EXPECT_EQ(50, slider.GetPos());

    CProgressCtrl progress;
    ASSERT_TRUE(progress.Create(WS_VISIBLE, CRect(0, 200, 200, 220), &host, 3));
    progress.SetRange32(0, 200);
    progress.SetPos(150);
    // Neither start value is an end of the range, so the checks pass only if GetRange writes both.
    int lo = -1, hi = -1;
    progress.GetRange(lo, hi);
    EXPECT_EQ(0, lo);
    EXPECT_EQ(200, hi);
    EXPECT_EQ(150, progress.GetPos());

    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST, CRect(210, 160, 390, 300), &host, 4));
    combo.AddString(L"100 最高");
    combo.AddString(L"95 高");
    // CBS_SORT is not requested, so the strings keep the order in which they were added and index
    // 1 is the second.
    combo.SetCurSel(1);
    CString item;
    combo.GetLBText(combo.GetCurSel(), item);
    EXPECT_EQ(item, L"95 高");

    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_VISIBLE | UDS_SETBUDDYINT, CRect(210, 200, 230, 220), &host, 5));
    spin.SetRange32(-10, 300);
    spin.SetPos32(250);
    int spinLo = 0, spinHi = 0;
    spin.GetRange32(spinLo, spinHi);
    EXPECT_EQ(-10, spinLo);
    EXPECT_EQ(300, spinHi);
    EXPECT_EQ(250, spin.GetPos32());

    CToolTipCtrl tips;
    ASSERT_TRUE(tips.Create(&host));
    EXPECT_TRUE(tips.AddTool(&slider, L"滑块"));
    // The first tool is a whole window, the second a rectangle inside the host, known by the pair
    // of host window and id 7. The update and the text query below must use that same pair to find
    // it.
    CRect part(0, 0, 50, 50);
    EXPECT_TRUE(tips.AddTool(&host, L"左上角", &part, 7));
    EXPECT_EQ(2, tips.GetToolCount());
    tips.UpdateTipText(L"新的", &host, 7);
    wchar_t text[32] = {};
    TOOLINFOW ti = {};
    ti.cbSize = sizeof(ti);
    ti.hwnd = host.m_hWnd;
    ti.uId = 7;
    ti.lpszText = text;
    tips.SendMessage(TTM_GETTEXTW, 32, (LPARAM)&ti);
    EXPECT_STREQ(L"新的", text);
    tips.DelTool(&slider);
    EXPECT_EQ(1, tips.GetToolCount());

    CImageList images;
    ASSERT_TRUE(images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 2, 2));
    CBitmap bmp;
    {
        CClientDC dc(&host);
        ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 32, 16));
    }
    // The 32 by 16 bitmap is cut into 16 pixel wide images, 32 / 16 = 2. Add returns the index of
    // the first new one, 0, and the count becomes 2.
    EXPECT_EQ(0, images.Add(&bmp, RGB(255, 0, 255)));
    EXPECT_EQ(2, images.GetImageCount());
}
