// The skinned dialog base on real templates: the nine-part background at
// two sizes, the caption buttons the template's style asks for, the close
// button and the system commands ending in OnCancel, and no GDI object
// left behind (the template's own pictures included).
#include "SkinTestRes.h"
#include "SkinnedFrameHarness.h"

#include "skin/win/ZTDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using namespace skintest;

constexpr UINT kProbe = WM_APP + 1;

class CTestDialog : public CZTDialog {
public:
    explicit CTestDialog(UINT id, CWnd* parent = nullptr) : CZTDialog(id, parent) {}

    int cancels = 0;
    bool refuseCancel = false;
    // Run from OnInitDialog (a modal dialog's script is posted there) and
    // on the posted probe message.
    std::function<void(CTestDialog&)> onInit, onProbe;

protected:
    BOOL OnInitDialog() override
    {
        CZTDialog::OnInitDialog();
        if (onInit) onInit(*this);
        return TRUE;
    }
    void OnCancel() override
    {
        ++cancels;
        if (!refuseCancel) CZTDialog::OnCancel();
    }
    afx_msg LRESULT OnProbe(WPARAM, LPARAM)
    {
        if (onProbe) onProbe(*this);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestDialog, CZTDialog)
    ON_MESSAGE(kProbe, OnProbe)
END_MESSAGE_MAP()

class ZTDialogTest : public ::testing::Test {
protected:
    CTestDialog& Open(UINT id)
    {
        m_dialog = std::make_unique<CTestDialog>(id);
        EXPECT_TRUE(m_dialog->Create(id));
        m_dialog->SetWindowPos(nullptr, 80, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        m_dialog->ShowWindow(SW_SHOW);
        Settle();
        return *m_dialog;
    }
    void Settle()
    {
        m_dialog->UpdateWindow();
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        if (m_dialog && ::IsWindow(m_dialog->m_hWnd)) m_dialog->DestroyWindow();
        testsupport::PumpPending();
    }

    // The part of the nine whose colour lies at a client point.
    static int PartAt(const testsupport::Capture& c, int x, int y)
    {
        for (int part = 0; part < 9; ++part)
            if (c.At(x, y) == DialogPartColour(part)) return part;
        return -1;
    }
    // Checks each part at the middle of its place for a client of w x h.
    static void ExpectParts(const testsupport::Capture& c)
    {
        const int w = c.width, h = c.height;
        const int xs[] = {2, w / 2, w - 3}, ys[] = {2, h / 2, h - 3};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
                EXPECT_EQ(row * 3 + column, PartAt(c, xs[column], ys[row])) << "at " << xs[column] << "," << ys[row];
        // The corners keep their five pixels at every size (read a pixel
        // inside each side of the cut, not on it).
        EXPECT_EQ(0, PartAt(c, 3, 3));
        EXPECT_EQ(1, PartAt(c, 8, 3));
        EXPECT_EQ(4, PartAt(c, 8, 8));
        EXPECT_EQ(8, PartAt(c, w - 4, h - 4));
        EXPECT_EQ(4, PartAt(c, w - 9, h - 9));
    }

    SkinFolder m_skin;
    std::unique_ptr<CTestDialog> m_dialog;
};

TEST_F(ZTDialogTest, BackgroundSpreadsNinePartsAndFollowsTheSize)
{
    CTestDialog& dialog = Open(IDD_SKIN_DIALOG);
    const testsupport::Capture before = testsupport::CaptureClient(dialog.m_hWnd);
    {
        SCOPED_TRACE("first size");
        ExpectParts(before);
    }
    CRect window;
    dialog.GetWindowRect(&window);
    dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 120, window.Height() + 70, SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    const testsupport::Capture after = testsupport::CaptureClient(dialog.m_hWnd);
    SCOPED_TRACE("grown");
    ExpectParts(after);
    // Where the right edge was, the grown centre lies now: the old client
    // area was erased again, not only the new strip.
    EXPECT_EQ(4, PartAt(after, before.width - 3, before.height / 2));
    EXPECT_EQ(4, PartAt(after, before.width / 2, before.height - 3));
}

TEST_F(ZTDialogTest, SmallerThanTheCornersDrawsNoPartOutsideItsPlace)
{
    CTestDialog& dialog = Open(IDD_SKIN_DIALOG);
    CRect window, client;
    dialog.GetWindowRect(&window);
    dialog.GetClientRect(&client);
    // A client 6 pixels wide and high: the corners share it.
    dialog.SetWindowPos(nullptr, 0, 0, window.Width() - client.Width() + 6, window.Height() - client.Height() + 6,
                        SWP_NOMOVE | SWP_NOZORDER);
    Settle();
    const testsupport::Capture c = testsupport::CaptureClient(dialog.m_hWnd);
    ASSERT_EQ(6, c.width);
    EXPECT_EQ(DialogPartColour(0), c.At(1, 1));
    EXPECT_EQ(DialogPartColour(8), c.At(4, 4));
}

TEST_F(ZTDialogTest, WithoutSkinBackgroundTheDefaultErase)
{
    m_dialog = std::make_unique<CTestDialog>(IDD_SKIN_DIALOG);
    m_dialog->SetSkinBackground(FALSE);
    ASSERT_TRUE(m_dialog->Create(IDD_SKIN_DIALOG));
    m_dialog->ShowWindow(SW_SHOW);
    Settle();
    const testsupport::Capture c = testsupport::CaptureClient(m_dialog->m_hWnd);
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(testsupport::Rgb(GetRValue(face), GetGValue(face), GetBValue(face)), c.At(c.width / 2, 4));
}

TEST_F(ZTDialogTest, CaptionAndButtonsFollowTheTemplate)
{
    struct Case {
        UINT id;
        bool maximizePlace;  // the maximize and minimize places drawn at all
    };
    const Case cases[] = {
        {IDD_SKIN_DIALOG, false},
        // A minimize box alone: the maximize place shows its disabled frame.
        {IDD_SKIN_DIALOG_MINIMIZE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CTestDialog& dialog = Open(c.id);
        dialog.SendMessage(WM_NCACTIVATE, TRUE);
        FrameDriver drive(dialog, dialog.Caption());
        EXPECT_EQ(kDialogActiveCaption, drive.Pixel(drive.CaptionPicturePoint()));
        EXPECT_EQ(kDialogActiveBorder, drive.Pixel(drive.LeftBorderPoint()));
        EXPECT_EQ(StripColour(kCloseStrip, kButtonNormal), drive.ButtonPixel(kCloseButton));
        if (!c.maximizePlace) {
            // Nothing drawn there: the caption picture shows.
            EXPECT_EQ(kDialogActiveCaption, drive.ButtonPixel(kMaximizeButton));
            EXPECT_EQ(kDialogActiveCaption, drive.ButtonPixel(kMinimizeButton));
        } else {
            EXPECT_EQ(StripColour(kMaximizeStrip, kButtonDisabled), drive.ButtonPixel(kMaximizeButton));
            EXPECT_EQ(StripColour(kMinimizeStrip, kButtonNormal), drive.ButtonPixel(kMinimizeButton));
            drive.Send(WM_NCMOUSEMOVE, drive.ButtonPoint(kMaximizeButton));
            EXPECT_EQ(StripColour(kMaximizeStrip, kButtonDisabled), drive.ButtonPixel(kMaximizeButton));
        }
        dialog.SendMessage(WM_NCACTIVATE, FALSE);
        EXPECT_EQ(kDialogInactiveCaption, drive.Pixel(drive.CaptionPicturePoint()));
        dialog.DestroyWindow();
    }
}

TEST_F(ZTDialogTest, SmallIconOfTheDialogStandsBeforeTheText)
{
    CTestDialog& dialog = Open(IDD_SKIN_DIALOG);
    dialog.SetWindowText(L"");  // nothing else where the icon goes
    FrameDriver drive(dialog, dialog.Caption());
    const CPoint iconMiddle = drive.CaptionPoint(5 + ::GetSystemMetrics(SM_CXSMICON) / 2) - drive.ToScreen(CPoint(0, 0));
    EXPECT_EQ(kDialogActiveCaption, drive.Pixel(iconMiddle));

    const int side = ::GetSystemMetrics(SM_CXSMICON);
    std::vector<BYTE> andMask(size_t(side) * side / 8, 0x00);
    ICONINFO info = {TRUE, 0, 0, ::CreateBitmap(side, side, 1, 1, andMask.data()), SolidBitmap(RGB(0x11, 0xEE, 0x22), side)};
    HICON icon = ::CreateIconIndirect(&info);
    ::DeleteObject(info.hbmMask);
    ::DeleteObject(info.hbmColor);
    ASSERT_TRUE(icon);
    dialog.SendMessage(WM_SETICON, ICON_SMALL, (LPARAM)icon);
    EXPECT_EQ(testsupport::Rgb(0x11, 0xEE, 0x22), drive.Pixel(iconMiddle));
    dialog.DestroyWindow();
    ::DestroyIcon(icon);
}

TEST_F(ZTDialogTest, CloseButtonRunsOnCancel)
{
    for (bool refuse : {false, true}) {
        SCOPED_TRACE(refuse ? "OnCancel refuses" : "OnCancel ends");
        CTestDialog& dialog = Open(IDD_SKIN_DIALOG);
        dialog.refuseCancel = refuse;
        FrameDriver drive(dialog, dialog.Caption());
        drive.Send(WM_NCMOUSEMOVE, drive.ButtonPoint(kCloseButton));
        drive.Send(WM_NCLBUTTONDOWN, drive.ButtonPoint(kCloseButton));
        drive.Send(WM_NCLBUTTONUP, drive.ButtonPoint(kCloseButton));
        EXPECT_EQ(1, dialog.cancels);
        EXPECT_EQ(refuse, dialog.IsWindowVisible() != FALSE);
        dialog.DestroyWindow();
    }
}

// A modal dialog driven by messages posted before its loop runs: system
// commands, then the probe, which records and ends the dialog.
TEST_F(ZTDialogTest, SystemCommandsOfAModalDialog)
{
    struct Case {
        const char* name;
        std::vector<WPARAM> posted;
        bool sendCloseAtProbe;  // Alt+F4 sends its close rather than posting it
        INT_PTR result;
        int cancels;
        bool iconicAtProbe;
    };
    const Case cases[] = {
        {"posted close cancels", {SC_CLOSE}, false, IDCANCEL, 1, false},
        {"sent close cancels", {}, true, IDCANCEL, 1, false},
        {"minimize", {SC_MINIMIZE}, false, IDOK, 0, true},
        {"restore after minimize", {SC_MINIMIZE, SC_RESTORE}, false, IDOK, 0, false},
        {"another command neither minimizes nor closes", {SC_MAXIMIZE}, false, IDOK, 0, false},
    };
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), L"owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                               nullptr, nullptr));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTestDialog dialog(IDD_SKIN_DIALOG, &owner);
        bool iconic = false, probed = false;
        dialog.onInit = [&](CTestDialog& d) {
            for (WPARAM command : c.posted) d.PostMessage(WM_SYSCOMMAND, command);
            d.PostMessage(kProbe);
        };
        dialog.onProbe = [&](CTestDialog& d) {
            probed = true;
            iconic = d.IsIconic() != FALSE;
            if (c.sendCloseAtProbe)
                d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
            else
                d.EndDialog(IDOK);
        };
        EXPECT_EQ(c.result, dialog.DoModal());
        EXPECT_EQ(c.cancels, dialog.cancels);
        EXPECT_EQ(c.iconicAtProbe, iconic);
        EXPECT_EQ(c.result == IDOK || c.sendCloseAtProbe, probed);
        EXPECT_TRUE(owner.IsWindowEnabled());
    }
    owner.DestroyWindow();
}

TEST_F(ZTDialogTest, OpeningAndClosingLeavesNoGdiObject)
{
    auto cycle = [this] {
        CTestDialog& dialog = Open(IDD_SKIN_DIALOG);
        CRect window;
        dialog.GetWindowRect(&window);
        dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 30, window.Height() + 20, SWP_NOMOVE | SWP_NOZORDER);
        Settle();
        dialog.DestroyWindow();
        m_dialog.reset();
        testsupport::PumpPending();
    };
    cycle();
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) cycle();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

// The bitmaps picture statics load from the template show while the window
// lives and go with it, each showing of the same dialog object included.
TEST_F(ZTDialogTest, TemplatePicturesGoWithTheWindow)
{
    CTestDialog dialog(IDD_SKIN_PICTURES);
    auto showing = [&dialog] {
        ASSERT_TRUE(dialog.Create(IDD_SKIN_PICTURES));
        for (int id : {IDC_SKIN_PICTURE1, IDC_SKIN_PICTURE2}) {
            const LRESULT shown = dialog.SendDlgItemMessage(id, STM_GETIMAGE, IMAGE_BITMAP, 0);
            EXPECT_EQ(DWORD(OBJ_BITMAP), ::GetObjectType(reinterpret_cast<HGDIOBJ>(shown))) << id;
        }
        dialog.DestroyWindow();
        testsupport::PumpPending();
    };
    showing();
    const DWORD before = testsupport::GdiObjectCount();
    for (int i = 0; i < 3; ++i) showing();
    EXPECT_EQ(before, testsupport::GdiObjectCount());
}

}  // namespace
