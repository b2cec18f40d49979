// The main window's right and bottom pages with real photo windows: the
// information page at start, the page commands and kinds with their check
// marks, the progress reaching the bottom bar, the navigator scrolling a
// view, and the picture pool activating, maximising and holding documents.
#include "ShellTestApp.h"

#include "app/shell/win/ProgramPanels.h"
#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"
#include "panels/SliderPanelFamilies.h"
#include "panels/win/SliderPanelDlg.h"
#include "res/resource.h"
#include "sidebars/win/InfoBar.h"
#include "sidebars/win/LayerBar.h"
#include "sidebars/win/OpenListBar.h"
#include "win/TestWindow.h"

namespace {

// Whether a command's menu item is checked and enabled, as its update handler says.
class CCheckProbe : public CCmdUI {
public:
    int m_check = -1;
    BOOL m_enabled = TRUE;
    void SetCheck(int nCheck) override { m_check = nCheck; }
    void Enable(BOOL bOn) override { m_enabled = bOn; }
};

// A drop source that lets the drag run until the window under the pointer
// takes it as a copy, then drops there; it gives up after a bound of asks
// so that a target that never answers ends the drag instead of hanging.
class CDropWhenTaken : public COleDropSource {
public:
    SCODE QueryContinueDrag(BOOL, DWORD) override
    {
        if (m_taken) return DRAGDROP_S_DROP;
        return ++m_asks > 400 ? DRAGDROP_S_CANCEL : S_OK;
    }
    SCODE GiveFeedback(DROPEFFECT effect) override
    {
        m_taken = m_taken || effect == DROPEFFECT_COPY;
        return DRAGDROP_S_USEDEFAULTCURSORS;
    }
    bool m_taken = false;
    int m_asks = 0;
};

class MainFrameRightBarsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        Frame()->m_bTellBars = true;
    }
    void TearDown() override
    {
        Frame()->ShowPanel(1, 1);
        if (CInfoBar* info = Frame()->GetInfoBar()) {
            info->ShowExifPanel(TRUE);
            info->ShowNavigator(TRUE);
        }
        Frame()->m_bTellBars = false;
        ShellTest::TearDown();
    }
    int Checked(UINT command)
    {
        CCheckProbe probe;
        probe.m_nID = command;
        Frame()->OnCmdMsg(command, CN_UPDATE_COMMAND_UI, &probe, nullptr);
        return probe.m_check;
    }
    bool Shown(CWnd* page) { return page && page->IsWindowVisible(); }
    // The pixels of the navigator's thumbnail, inside its red frame, that
    // are not the colour, as the screen shows the panel after what was
    // pending has been handled (no paint forced: the panel must have been
    // told).
    int NavigatorPixelsNot(COLORREF colour)
    {
        testsupport::PumpPending();
        CNavigatorPanel& navigator = Frame()->GetInfoBar()->Navigator();
        if (!navigator.GetMap().valid) return -1;
        CRect inside = navigator.GetMap().thumb;
        inside.DeflateRect(4, 4);
        const testsupport::Capture shot = testsupport::CaptureClient(navigator.m_hWnd);
        int others = 0;
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x) {
                const uint32_t p = shot.At(x, y);
                others += !Alike(RGB(p >> 16, (p >> 8) & 0xFF, p & 0xFF), colour);
            }
        return others;
    }
};

TEST_F(MainFrameRightBarsTest, TheInformationPageAndThePoolAreShownAtStart)
{
    ASSERT_NE(Frame()->GetInfoBar(), nullptr);
    ASSERT_NE(Frame()->GetLayerBar(), nullptr);
    ASSERT_NE(Frame()->GetOpenListBar(), nullptr);
    EXPECT_TRUE(Shown(Frame()->GetInfoBar()));
    EXPECT_FALSE(Shown(Frame()->GetLayerBar()));
    EXPECT_TRUE(Shown(Frame()->GetOpenListBar()));
    EXPECT_EQ(Checked(ID_VIEW_INFO_PAGE), 1);
    EXPECT_EQ(Checked(ID_VIEW_LAYER_PAGE), 0);
}

TEST_F(MainFrameRightBarsTest, PageCommandsAndKindsShowThePagesWithTheirCheckMarks)
{
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_LAYER_PAGE, 0);
    EXPECT_TRUE(Shown(Frame()->GetLayerBar()));
    EXPECT_FALSE(Shown(Frame()->GetInfoBar()));
    EXPECT_EQ(Checked(ID_VIEW_LAYER_PAGE), 1);
    EXPECT_EQ(Checked(ID_VIEW_INFO_PAGE), 0);
    // The bottom bar's toggles follow.
    EXPECT_TRUE(Frame()->GetOpenListBar()->Button(IDC_OPENLIST_LAYER_PAGE).GetCheck());
    EXPECT_FALSE(Frame()->GetOpenListBar()->Button(IDC_OPENLIST_INFO_PAGE).GetCheck());

    // Hiding the last page hides the right bar; showing one brings it back.
    Frame()->ShowPanel(2, 0);
    EXPECT_FALSE(Frame()->GetBar(CMainFrame::kRightBar).IsVisible());
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_INFO_PAGE, 0);
    EXPECT_TRUE(Frame()->GetBar(CMainFrame::kRightBar).IsVisible());
    EXPECT_TRUE(Shown(Frame()->GetInfoBar()));
    EXPECT_EQ(Checked(ID_VIEW_INFO_PAGE), 1);
    // The pages' title buttons switch between them.
    Frame()->GetInfoBar()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_INFOBAR_TITLE, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(Frame()->GetLayerBar()));
    Frame()->GetLayerBar()->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAYERBAR_TITLE, BN_CLICKED), 0);
    EXPECT_TRUE(Shown(Frame()->GetInfoBar()));
}

TEST_F(MainFrameRightBarsTest, PanelCommandsFlipTheInformationPanels)
{
    CInfoBar* info = Frame()->GetInfoBar();
    const struct {
        UINT command;
        CWnd* panel;
    } cases[] = {{ID_VIEW_FILE_INFO, &info->ExifPanel()}, {ID_VIEW_NAVIGATOR, &info->Navigator()}};
    for (const auto& c : cases) {
        EXPECT_EQ(Checked(c.command), 1) << c.command;
        Frame()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(Checked(c.command), 0) << c.command;
        EXPECT_FALSE(c.panel->IsWindowVisible()) << c.command;
        Frame()->SendMessage(WM_COMMAND, c.command, 0);
        EXPECT_EQ(Checked(c.command), 1) << c.command;
        EXPECT_TRUE(c.panel->IsWindowVisible()) << c.command;
    }
}

TEST_F(MainFrameRightBarsTest, ProgressReachesTheBottomBar)
{
    COpenListBar* bottom = Frame()->GetOpenListBar();
    Frame()->CMainFrame::SetProgress(50);
    EXPECT_TRUE(bottom->Progress().IsWindowVisible());
    EXPECT_FALSE(bottom->ZoomSlider().IsWindowVisible());
    Frame()->CMainFrame::SetProgress(0);
    EXPECT_FALSE(bottom->Progress().IsWindowVisible());
    EXPECT_TRUE(bottom->ZoomSlider().IsWindowVisible());
}

TEST_F(MainFrameRightBarsTest, DraggingOnTheNavigatorScrollsTheView)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(1600, 1200, RGB(30, 90, 150)));
    ASSERT_NE(doc, nullptr);
    CDemoView* view = ViewOf(doc);
    view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 420, 320, SWP_NOZORDER | SWP_NOMOVE);
    view->SetZoom(1.0f);
    testsupport::PumpPending();
    Frame()->CMainFrame::BroadcastToBars(0x2, doc);
    CNavigatorPanel& navigator = Frame()->GetInfoBar()->Navigator();
    ASSERT_TRUE(navigator.GetMap().valid);
    const CRect thumb = navigator.GetMap().thumb;
    RECT before;
    view->GetVisibleRect(&before);
    const CPoint target(thumb.right - 2, thumb.bottom - 2);
    navigator.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(thumb.left + 5, thumb.top + 5));
    navigator.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(target.x, target.y));
    // The pointer left the panel during the drag: the release still arrives.
    CRect panel;
    navigator.GetClientRect(&panel);
    navigator.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(panel.right + 40, target.y));
    EXPECT_EQ(::GetCapture(), navigator.m_hWnd);
    navigator.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(panel.right + 40, target.y));
    EXPECT_FALSE(navigator.IsDragging());
    RECT after;
    view->GetVisibleRect(&after);
    RECT canvas;
    view->GetCanvasRect(&canvas);
    EXPECT_GT(after.left, before.left);
    EXPECT_GT(after.top, before.top);
    // Scrolled to the right and bottom ends.
    EXPECT_EQ(after.right - canvas.left, canvas.right - canvas.left);
    EXPECT_EQ(after.bottom - canvas.top, canvas.bottom - canvas.top);
}

// While a panel covers the view, the navigator shows what the view shows:
// the panel's preview after each render (inside the handler on a small
// photo, apart on a large one), the photo again after Cancel and the
// committed picture after OK.
TEST_F(MainFrameRightBarsTest, TheNavigatorFollowsAnOpenPanelsPreview)
{
    RegisterProgramPanels();
    const COLORREF photo = RGB(90, 90, 90);
    const UINT brightness = 1235;
    const struct {
        const char* name;
        int width, height;
        UINT ending;
    } cases[] = {{"small photo, Cancel", 400, 300, IDCANCEL},
                 {"small photo, OK", 400, 300, IDOK},
                 {"large photo, Cancel", 2000, 1200, IDCANCEL},
                 {"large photo, OK", 2000, 1200, IDOK}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDemoDoc* doc = OpenPicture(SolidPicture(c.width, c.height, photo));
        ASSERT_NE(doc, nullptr);
        CDemoView* view = ViewOf(doc);
        doc->OpenEffectPanel(kLightAndContrastPanel);
        auto* panel = dynamic_cast<CSliderPanelDlg*>(view->GetPanel());
        ASSERT_NE(panel, nullptr);
        const int kRounds = 6000;
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, kRounds))
            << "the opening render did not end";
        EXPECT_EQ(0, NavigatorPixelsNot(photo)) << "at opening";

        panel->Slider(0).SetPos(100);
        panel->SendMessage(WM_SLIDER_RELEASED, brightness, 100);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return !panel->IsRendering(); }, kRounds))
            << "the render of the new brightness did not end";
        const COLORREF preview = ColorAt(*panel->GetPreviewImage(), c.width / 2, c.height / 2);
        ASSERT_GT(GetRValue(preview), GetRValue(photo) + 50) << "the preview did not brighten";
        EXPECT_EQ(0, NavigatorPixelsNot(preview)) << "after the render";

        panel->SendMessage(WM_COMMAND, c.ending, 0);
        ASSERT_TRUE(testsupport::PumpUntil([&] { return view->GetPanel() == nullptr; }))
            << "the panel did not close";
        EXPECT_EQ(0, NavigatorPixelsNot(c.ending == IDOK ? preview : photo)) << "after the panel";
        g_shellApp.CloseAllDocuments(FALSE);
        testsupport::PumpPending();
    }
}

TEST_F(MainFrameRightBarsTest, ThePoolActivatesMaximisesAndHoldsDocuments)
{
    CDemoDoc* first = OpenPicture(SolidPicture(60, 40, RGB(200, 0, 0)));
    CDemoDoc* second = OpenPicture(SolidPicture(60, 40, RGB(0, 0, 200)));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    COpenListPanel& pool = Frame()->GetOpenListBar()->Pool();
    const HWND poolWnd = pool.m_hWnd;
    pool.Refresh();
    CWnd* firstFrame = ViewOf(first)->GetParentFrame();
    ASSERT_EQ(Frame()->MDIGetActive(), ViewOf(second)->GetParentFrame());

    // A click on the first cell brings its window forward.
    pool.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    pool.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    EXPECT_EQ(Frame()->MDIGetActive(), firstFrame);
    EXPECT_EQ(pool.GetPressedSerial(), 0u);
    // A double click maximises it, the next restores it.
    pool.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_TRUE(firstFrame->IsZoomed());
    pool.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(30, 30));
    EXPECT_FALSE(firstFrame->IsZoomed());

    // A press held until the timer starts a drag of the second; given up
    // over the strip, it is a click there.
    CRect strip;
    pool.GetClientRect(&strip);
    pool.ClientToScreen(&strip);
    ::SetCursorPos(strip.left + 90, strip.top + 30);
    CCancelAtOnce cancel;
    pool.SetDropSource(&cancel);
    pool.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 30));
    EXPECT_EQ(pool.GetPressedSerial(), second->GetSerial());
    pool.SendMessage(WM_TIMER, COpenListPanel::kHoldTimer, 0);
    EXPECT_EQ(pool.GetPressedSerial(), 0u);
    EXPECT_EQ(Frame()->MDIGetActive(), ViewOf(second)->GetParentFrame());

    // A held press whose document closed before the timer drags nothing.
    pool.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 30));
    ViewOf(second)->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpPending();
    pool.SendMessage(WM_TIMER, COpenListPanel::kHoldTimer, 0);
    pool.SetDropSource(nullptr);
    EXPECT_EQ(first->m_layers.GetLayerCount(), 1);
    EXPECT_EQ(::IsWindow(poolWnd), TRUE);
}

TEST_F(MainFrameRightBarsTest, APictureDraggedFromThePoolOntoAnotherViewArrivesThereAsALayer)
{
    CDemoDoc* target = OpenPicture(SolidPicture(200, 150, RGB(200, 0, 0)));
    CDemoDoc* dragged = OpenPicture(SolidPicture(60, 40, RGB(0, 0, 200)));
    ASSERT_NE(target, nullptr);
    ASSERT_NE(dragged, nullptr);
    COpenListPanel& pool = Frame()->GetOpenListBar()->Pool();
    pool.Refresh();
    // The target's window on top, the pointer over its view.
    CDemoView* view = ViewOf(target);
    Frame()->MDIActivate(view->GetParentFrame());
    view->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    testsupport::PumpPending();
    CRect client;
    view->GetClientRect(&client);
    view->ClientToScreen(&client);
    ::SetCursorPos(client.CenterPoint().x, client.CenterPoint().y);

    // The second cell held until the timer: the drag runs until the view
    // takes it, and the drop adds the dragged picture as a layer there.
    CDropWhenTaken source;
    pool.SetDropSource(&source);
    pool.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 30));
    ASSERT_EQ(pool.GetPressedSerial(), dragged->GetSerial());
    pool.SendMessage(WM_TIMER, COpenListPanel::kHoldTimer, 0);
    pool.SetDropSource(nullptr);
    view->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_TRUE(source.m_taken);
    ASSERT_EQ(target->m_layers.GetLayerCount(), 2);
    CLayer* added = target->m_layers.GetLayerAt(1);
    CRect bounds;
    added->GetBounds(&bounds);
    EXPECT_EQ(bounds.Size(), CSize(60, 40));
    EXPECT_EQ(dragged->m_layers.GetLayerCount(), 1);
}

TEST_F(MainFrameRightBarsTest, PagesOutliveEveryDocumentClosedUnderThem)
{
    CDemoDoc* doc = OpenPicture(SolidPicture(80, 60, RGB(10, 200, 10)));
    ASSERT_NE(doc, nullptr);
    Frame()->CMainFrame::BroadcastToBars(0x2, doc);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_LAYER_PAGE, 0);
    g_shellApp.CloseAllDocuments(FALSE);
    testsupport::PumpPending();
    CLayerBar* layers = Frame()->GetLayerBar();
    EXPECT_EQ(layers->GetDocument(), nullptr);
    layers->Layers().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 20));
    layers->Layers().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(40, 20));
    for (UINT id : {IDC_LAYERBAR_MERGE, IDC_LAYERBAR_DELETE})
        layers->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Frame()->SendMessage(WM_COMMAND, ID_VIEW_INFO_PAGE, 0);
    CInfoBar* info = Frame()->GetInfoBar();
    EXPECT_EQ(info->GetDocument(), nullptr);
    info->History().List().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 8));
    info->History().List().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(20, 8));
    info->Navigator().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(60, 60));
    info->Navigator().SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(60, 60));
    Frame()->GetOpenListBar()->Pool().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    Frame()->GetOpenListBar()->Pool().SendMessage(WM_TIMER, COpenListPanel::kHoldTimer, 0);
    Frame()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_EQ(Frame()->GetDocCount(), 0);
}

}  // namespace
