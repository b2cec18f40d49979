// The view's mouse tools in a real child frame, driven by the messages a
// mouse and keyboard send (modal loops fed by messages posted before they
// start): selections by rectangle, lasso and shape with their outlines and
// masks, the arrow tool choosing, transforming and deleting layers with
// their undo steps, a layer dropped on another view, and the print path.
#include "ShellTestApp.h"

#include "document/LayerDragData.h"
#include "app/shell/SelectionOutline.h"
#include "document/ImageLayer.h"
#include "document/Layer.h"
#include "document/LayerUndoRecord.h"
#include "document/win/DemoDocToolDialogs.h"
#include "win/TestWindow.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

class DemoViewToolsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_doc = OpenPicture(SolidPicture(300, 200, RGB(40, 160, 90)));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
        ASSERT_NE(nullptr, m_view);
        m_view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 420, 320, SWP_NOZORDER | SWP_NOMOVE);
        Repaint(m_view);
        m_view->GetCanvasRect(&m_canvas);
        ASSERT_FLOAT_EQ(1.0f, m_view->GetZoom());
    }
    void TearDown() override
    {
        CDemoView::SetLayerDropSource(nullptr);
        ShellTest::TearDown();
    }

    static void Repaint(CDemoView* view)
    {
        view->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        testsupport::PumpPending();
    }
    // The client point over layer point (x, y) at zoom 1.
    CPoint At(int x, int y) const { return CPoint(m_canvas.left + x, m_canvas.top + y) - m_view->GetScrollPosition(); }
    void Send(UINT message, CPoint p, WPARAM flags) { m_view->SendMessage(message, flags, MAKELPARAM(p.x, p.y)); }
    void Post(UINT message, CPoint p, WPARAM flags) { m_view->PostMessage(message, flags, MAKELPARAM(p.x, p.y)); }
    // Whether the background's mask holds layer point (x, y) (rows bottom-up).
    bool Selected(int x, int y) const
    {
        CDibImage* image = m_doc->GetBackgroundImage();
        return image->SelectionIsValid() && image->SelectionIsInside(x, LONG(image->GetHeight()) - y);
    }
    static std::vector<CString> Captions(CDemoDoc* doc)
    {
        std::vector<CString> out;
        POSITION pos = doc->m_layers.GetFirstHistoryPosition();
        while (pos) out.push_back(doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption);
        return out;
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
    RECT m_canvas = {};
};

class CRecordingPrint : public CToolDialogProvider {
public:
    int m_runs = 0;
    SIZE m_size = {};
    std::vector<RGBQUAD> m_samples;
    CString m_title;
    void RunPrintLayout(const PrintSourceRecord& record) override
    {
        ++m_runs;
        m_size = SIZE{LONG(record.image->GetWidth()), LONG(record.image->GetHeight())};
        m_samples = {record.image->GetPixelColor(5, 5), record.image->GetPixelColor(35, 5)};
        m_title = record.title;
    }
};

}  // namespace

TEST_F(DemoViewToolsTest, RectangleSelectionWalksTheBandAndMasksItsRows)
{
    m_doc->SetTool(kToolRectangleSelect);
    Post(WM_MOUSEMOVE, At(120, 90), MK_LBUTTON);
    Post(WM_MOUSEMOVE, At(220, 130), MK_LBUTTON);
    Post(WM_LBUTTONUP, At(220, 130), 0);
    Send(WM_LBUTTONDOWN, At(20, 30), MK_LBUTTON);
    // 200 x 100: 23 + 12 + 23 + 12 points and the closing one.
    EXPECT_EQ(71, m_doc->m_nLassoCount);
    EXPECT_EQ(20, m_doc->m_lasso[0].x);
    EXPECT_EQ(30, m_doc->m_lasso[0].y);
    EXPECT_TRUE(Selected(100, 80));
    EXPECT_FALSE(Selected(10, 80));
    EXPECT_FALSE(Selected(100, 150));
    EXPECT_EQ(kToolArrow, m_doc->m_nTool);
    EXPECT_EQ(nullptr, ::GetCapture());
    // A band of 5 pixels or less removes the selection instead.
    m_doc->SetTool(kToolRectangleSelect);
    Post(WM_LBUTTONUP, At(24, 33), 0);
    Send(WM_LBUTTONDOWN, At(20, 30), MK_LBUTTON);
    EXPECT_EQ(0, m_doc->m_nLassoCount);
    EXPECT_FALSE(m_doc->GetBackgroundImage()->SelectionIsValid());
}

TEST_F(DemoViewToolsTest, LassoAndShapesMakeOutlinesAndMasks)
{
    // Freehand: four points dragged, closed on release.
    m_doc->SetTool(kToolLasso);
    Send(WM_LBUTTONDOWN, At(50, 50), MK_LBUTTON);
    for (POINT p : {POINT{50, 50}, POINT{150, 50}, POINT{150, 150}, POINT{50, 150}}) Send(WM_MOUSEMOVE, At(p.x, p.y), MK_LBUTTON);
    Send(WM_LBUTTONUP, At(50, 150), 0);
    EXPECT_EQ(5, m_doc->m_nLassoCount);
    EXPECT_TRUE(Selected(100, 100));
    EXPECT_FALSE(Selected(200, 100));
    EXPECT_EQ(kToolArrow, m_doc->m_nTool);
    // Too few points: no selection.
    m_doc->SetTool(kToolLasso);
    Send(WM_LBUTTONDOWN, At(10, 10), MK_LBUTTON);
    Send(WM_MOUSEMOVE, At(20, 20), MK_LBUTTON);
    Send(WM_LBUTTONUP, At(20, 20), 0);
    EXPECT_FALSE(m_doc->GetBackgroundImage()->SelectionIsValid());

    // An ellipse dragged 100 right and 40 down with Shift is a 40 x 40 circle.
    m_doc->SetTool(kToolEllipseSelect);
    Send(WM_LBUTTONDOWN, At(60, 60), MK_LBUTTON);
    EXPECT_EQ(m_view->m_hWnd, ::GetCapture());
    m_view->SendMessage(WM_KEYDOWN, VK_SHIFT, 1);
    Send(WM_MOUSEMOVE, At(160, 100), MK_LBUTTON | MK_SHIFT);
    Send(WM_LBUTTONUP, At(160, 100), MK_SHIFT);
    m_view->SendMessage(WM_KEYUP, VK_SHIFT, 1);
    EXPECT_GT(m_doc->m_nLassoCount, 8);
    EXPECT_LE(m_doc->m_nLassoCount, kOutlineCapacity);
    EXPECT_TRUE(Selected(80, 81));
    EXPECT_FALSE(Selected(120, 80));  // beyond the circle's 40 pixels
    EXPECT_EQ(kToolNone, m_doc->m_nTool);
    EXPECT_EQ(nullptr, ::GetCapture());
    // Every polygon shape selects its middle.
    for (int tool : {kToolPentagonSelect, kToolHexagonSelect, kToolTriangleSelect, kToolFivePointStarSelect, kToolSixPointStarSelect, kToolRhombusSelect, kToolRoundRectSelect}) {
        m_doc->SetTool(tool);
        Send(WM_LBUTTONDOWN, At(100, 40), MK_LBUTTON);
        Send(WM_MOUSEMOVE, At(200, 160), MK_LBUTTON);
        Send(WM_LBUTTONUP, At(200, 160), 0);
        EXPECT_TRUE(Selected(150, 110)) << tool;
        EXPECT_FALSE(Selected(20, 20)) << tool;
    }
}

TEST_F(DemoViewToolsTest, ArrowToolChoosesTransformsAndDeletesALayerWithUndoSteps)
{
    CDibImage patch = SolidPicture(40, 30, RGB(200, 20, 20));
    ASSERT_NE(nullptr, m_doc->AddImageLayer(&patch));
    m_doc->m_layers.SelectLayerByIndex(-1);
    m_doc->SetTool(kToolArrow);
    CDemoView::SetLayerDropSource(nullptr);
    // A click on the layer chooses it and shows its tracker.
    RECT bounds;
    m_doc->m_layers.GetLayerAt(1)->GetBounds(&bounds);
    const int cx = (bounds.left + bounds.right) / 2 + 7, cy = (bounds.top + bounds.bottom) / 2 + 5;
    Send(WM_LBUTTONDOWN, At(cx, cy), MK_LBUTTON);
    EXPECT_EQ(1, m_doc->m_layers.GetSelectedLayerIndex());
    EXPECT_TRUE(m_view->GetTracker().IsVisible());
    const size_t steps = Captions(m_doc).size();

    // Esc during the drag changes nothing and records nothing.
    Post(WM_MOUSEMOVE, At(cx + 30, cy + 20), MK_LBUTTON);
    m_view->PostMessage(WM_KEYDOWN, VK_ESCAPE, 1);
    Send(WM_LBUTTONDOWN, At(cx, cy), MK_LBUTTON);
    RECT after;
    m_doc->m_layers.GetLayerAt(1)->GetBounds(&after);
    EXPECT_EQ(bounds.left, after.left);
    EXPECT_EQ(steps, Captions(m_doc).size());

    // A drag of the body moves the layer by the mouse's way: one undo step.
    Repaint(m_view);
    Post(WM_MOUSEMOVE, At(cx + 15, cy + 10), MK_LBUTTON);
    Post(WM_MOUSEMOVE, At(cx + 30, cy + 20), MK_LBUTTON);
    Post(WM_LBUTTONUP, At(cx + 30, cy + 20), 0);
    Send(WM_LBUTTONDOWN, At(cx, cy), MK_LBUTTON);
    m_doc->m_layers.GetLayerAt(1)->GetBounds(&after);
    EXPECT_EQ(bounds.left + 30, after.left);
    EXPECT_EQ(bounds.top + 20, after.top);
    ASSERT_EQ(steps + 1, Captions(m_doc).size());
    EXPECT_EQ(CString(L"变换图层"), Captions(m_doc).back());
    EXPECT_EQ(nullptr, ::GetCapture());

    // Delete removes the chosen layer: another undo step.
    m_doc->m_layers.SelectLayerByIndex(1);
    m_view->SendMessage(WM_KEYDOWN, VK_DELETE, 1);
    EXPECT_EQ(1, m_doc->m_layers.GetLayerCount());
    EXPECT_EQ(CString(L"删除图层"), Captions(m_doc).back());
}

TEST_F(DemoViewToolsTest, AClickOnTheBackgroundDeselectsAndDropsTheSelection)
{
    CDibImage patch = SolidPicture(20, 20, RGB(200, 20, 20));
    ASSERT_NE(nullptr, m_doc->AddImageLayer(&patch));
    m_doc->SetTool(kToolRectangleSelect);
    Post(WM_LBUTTONUP, At(120, 90), 0);
    Send(WM_LBUTTONDOWN, At(60, 50), MK_LBUTTON);
    ASSERT_TRUE(m_doc->GetBackgroundImage()->SelectionIsValid());
    m_doc->m_layers.SelectLayerByIndex(1);
    // The press starts a drag of the picture, given up at once: a click.
    CCancelAtOnce cancel;
    CDemoView::SetLayerDropSource(&cancel);
    m_doc->SetTool(kToolArrow);
    Send(WM_LBUTTONDOWN, At(200, 150), MK_LBUTTON);
    Send(WM_LBUTTONUP, At(200, 150), 0);
    EXPECT_EQ(-1, m_doc->m_layers.GetSelectedLayerIndex());
    EXPECT_EQ(0, m_doc->m_nLassoCount);
    EXPECT_FALSE(m_doc->GetBackgroundImage()->SelectionIsValid());
}

TEST_F(DemoViewToolsTest, ALayerDroppedOnAnotherViewArrivesAsANewLayerAtTheDropPoint)
{
    // The source has a selection of 80 x 40 at (20, 30).
    m_doc->SetTool(kToolRectangleSelect);
    Post(WM_LBUTTONUP, At(100, 70), 0);
    Send(WM_LBUTTONDOWN, At(20, 30), MK_LBUTTON);
    ASSERT_TRUE(m_doc->GetBackgroundImage()->SelectionIsValid());
    CDemoDoc* target = OpenPicture(SolidPicture(260, 180, RGB(0, 0, 255)));
    ASSERT_NE(nullptr, target);
    CDemoView* targetView = ViewOf(target);
    Repaint(targetView);
    RECT canvas;
    targetView->GetCanvasRect(&canvas);

    COleDataSource source;
    HGLOBAL block = CDemoView::MakeLayerDragBlock(m_doc);
    ASSERT_NE(nullptr, block);
    source.CacheGlobalData(CDemoView::LayerDragFormat(), block);
    ::GlobalFree(block);
    COleDataObject data;
    data.Attach(source.GetInterface(), FALSE);
    // The source allows only a copy: with or without Ctrl the answer is COPY.
    EXPECT_EQ(DROPEFFECT(DROPEFFECT_COPY), targetView->OnDragOver(&data, 0, CPoint(10, 10)));
    EXPECT_EQ(DROPEFFECT(DROPEFFECT_COPY), targetView->OnDragEnter(&data, MK_CONTROL, CPoint(10, 10)));

    const size_t steps = Captions(target).size();
    const CPoint drop = CPoint(canvas.left + 50, canvas.top + 60) - targetView->GetScrollPosition();
    ASSERT_TRUE(targetView->OnDrop(&data, DROPEFFECT_COPY, drop));
    ASSERT_EQ(2, target->m_layers.GetLayerCount());
    RECT added;
    target->m_layers.GetLayerAt(1)->GetBounds(&added);
    EXPECT_EQ(50, added.left);
    EXPECT_EQ(60, added.top);
    EXPECT_NEAR(80, added.right - added.left, 1);
    EXPECT_NEAR(40, added.bottom - added.top, 1);
    const std::vector<CString> captions = Captions(target);
    ASSERT_EQ(steps + 2, captions.size());
    EXPECT_EQ(CString(L"添加图层"), captions[captions.size() - 2]);
    EXPECT_EQ(CString(L"移动图层"), captions.back());
    // The source is never changed by a drop.
    EXPECT_EQ(1, m_doc->m_layers.GetLayerCount());

    // Dropped on its own view: refused.
    EXPECT_FALSE(m_view->OnDrop(&data, DROPEFFECT_COPY, CPoint(10, 10)));
    // Bytes of the format that name no open document of this process: refused.
    struct Forged {
        const char* name;
        std::vector<unsigned char> bytes;
    } forged[] = {
        {"a bare address", std::vector<unsigned char>(sizeof(void*), 0x11)},
        {"another process", std::vector<unsigned char>(kLayerDragDataSize)},
        {"a closed document", std::vector<unsigned char>(kLayerDragDataSize)},
    };
    WriteLayerDragData(::GetCurrentProcessId() + 1, m_doc->GetSerial(), forged[1].bytes.data());
    WriteLayerDragData(::GetCurrentProcessId(), target->GetSerial() + 1000, forged[2].bytes.data());
    for (const Forged& f : forged) {
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, f.bytes.size());
        std::memcpy(::GlobalLock(h), f.bytes.data(), f.bytes.size());
        ::GlobalUnlock(h);
        COleDataSource fake;
        fake.CacheGlobalData(CDemoView::LayerDragFormat(), h);
        ::GlobalFree(h);
        COleDataObject fakeData;
        fakeData.Attach(fake.GetInterface(), FALSE);
        EXPECT_FALSE(targetView->OnDrop(&fakeData, DROPEFFECT_COPY, drop)) << f.name;
    }
    EXPECT_EQ(2, target->m_layers.GetLayerCount());
}

TEST_F(DemoViewToolsTest, PrintHandsTheFlattenedWhiteBackedPictureToTheLayoutDialog)
{
    // Left half opaque red, right half fully transparent.
    CDibImage picture = SolidPicture(60, 20, RGB(255, 0, 0));
    picture.AlphaCreate();
    for (LONG y = 0; y < 20; ++y)
        for (LONG x = 0; x < 60; ++x) picture.AlphaSet(x, y, x < 30 ? 255 : 0);
    CDemoDoc* doc = OpenPicture(picture);
    ASSERT_NE(nullptr, doc);
    CRecordingPrint print;
    SetToolDialogProvider(&print);
    ViewOf(doc)->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    SetToolDialogProvider(nullptr);
    ASSERT_EQ(1, print.m_runs);
    EXPECT_EQ(60, print.m_size.cx);
    EXPECT_EQ(20, print.m_size.cy);
    EXPECT_EQ(255, print.m_samples[0].rgbRed);
    EXPECT_EQ(0, print.m_samples[0].rgbGreen);
    // The transparent half comes out white.
    EXPECT_EQ(255, print.m_samples[1].rgbRed);
    EXPECT_EQ(255, print.m_samples[1].rgbGreen);
    EXPECT_EQ(255, print.m_samples[1].rgbBlue);
    EXPECT_EQ(doc->GetTitle(), print.m_title);
}

TEST_F(DemoViewToolsTest, MarchingAntsAndTheLayerTrackerOnScreen)
{
    CDibImage patch = SolidPicture(60, 40, RGB(230, 200, 40));
    ASSERT_NE(nullptr, m_doc->AddImageLayer(&patch));
    m_doc->m_layers.GetLayerAt(1)->Move(170, 110, FALSE);
    m_doc->SetTool(kToolRectangleSelect);
    Post(WM_LBUTTONUP, At(150, 120), 0);
    Send(WM_LBUTTONDOWN, At(30, 30), MK_LBUTTON);
    m_doc->m_layers.SelectLayerByIndex(1);
    Repaint(m_view);
    // One tick of the ants' timer draws the outline on the window.
    m_view->SendMessage(WM_TIMER, CDemoView::kAntsTimer);
    const testsupport::Capture shot = testsupport::CaptureClient(m_view->m_hWnd);
    shot.SaveBmp("view_selection_tracker.bmp");
    // The ants along the top edge: white and black dashes only.
    int white = 0, black = 0;
    for (int x = 40; x < 140; ++x) {
        const CPoint p = At(x, 30);
        const uint32_t c = shot.At(p.x, p.y);
        white += c == 0xFFFFFF;
        black += c == 0x000000;
    }
    EXPECT_GT(white, 30);
    EXPECT_GT(black, 30);
    EXPECT_EQ(100, white + black);
    // The tracker's yellow-green handles around the layer.
    RECT bounds;
    m_doc->m_layers.GetLayerAt(1)->GetBounds(&bounds);
    int tracker = 0;
    for (int y = bounds.top - 20; y < bounds.bottom + 20; ++y)
        for (int x = bounds.left - 20; x < bounds.right + 20; ++x) {
            const CPoint p = At(x, y);
            if (p.x < 0 || p.y < 0 || p.x >= shot.width || p.y >= shot.height) continue;
            const uint32_t c = shot.At(p.x, p.y);
            tracker += ((c >> 16) & 0xFF) > 0xC0 && ((c >> 8) & 0xFF) > 0xE0 && (c & 0xFF) < 0x60;
        }
    EXPECT_GT(tracker, 20);
}
