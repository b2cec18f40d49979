// The main window's right and bottom pages with real photo windows: the
// information page at start, the page commands and kinds with their check
// marks, the progress reaching the bottom bar, the navigator scrolling a
// view, and the picture pool activating, maximising and holding documents.
#include "ShellTestApp.h"

#include "document/Layer.h"
#include "document/win/DemoDocCommandIds.h"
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

class CCancelAtOnce : public COleDropSource {
public:
    SCODE QueryContinueDrag(BOOL, DWORD) override { return DRAGDROP_S_CANCEL; }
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
