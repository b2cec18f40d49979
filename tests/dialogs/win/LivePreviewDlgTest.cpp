// The live-preview dialogs, created modelessly on a document's display copy
// and driven by messages: what previews and when, Cancel byte for byte, OK
// as one undo step of the layer's own picture, and the faults of a typed
// value beyond the routine's range and of a commit that cannot be made.
#include "DialogTestApp.h"

#include "dialogs/win/ColorBalanceDlg.h"
#include "dialogs/win/ColorLevelDlg.h"
#include "dialogs/win/CurveDlg.h"
#include "dialogs/win/MixChannelDlg.h"
#include "dialogs/win/OpacityDlg.h"
#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "document/win/DemoDocCommandIds.h"
#include "effects/EffectProcessor.h"
#include "res/resource.h"

#include "KindsOfPicture.h"
#include "win/TestWindow.h"

#include <functional>

namespace dialogtest {
namespace {

// A live-preview dialog made modelessly on the document's display copy.
template <typename Dialog, UINT id>
std::unique_ptr<CZTDialog> OpenOn(CDemoDoc* doc, CDibImage* image)
{
    auto dlg = std::make_unique<Dialog>();
    dlg->SetDocument(doc);
    EXPECT_TRUE(dlg->SetImage(image));
    EXPECT_TRUE(dlg->Create(id));
    return dlg;
}

// A view of the document with a window: counts its redraws and records the
// progress percentages sent to it.
class CCountingView : public CView {
public:
    int m_redraws = 0;
    std::vector<WPARAM> m_progress;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM, CObject*) override { ++m_redraws; }

protected:
    void PostNcDestroy() override {}  // made on the stack
    LRESULT OnProgress(WPARAM percent, LPARAM)
    {
        m_progress.push_back(percent);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingView, CView)
    ON_MESSAGE(EFFECT_PROGRESS_MESSAGE, OnProgress)
END_MESSAGE_MAP()

class LivePreviewTest : public DialogTest {
protected:
    // The balance of the three ranges, computed here as the preview must.
    static CDibImage Balanced(const CDibImage& source, const int (&shifts)[3][3], int preserve)
    {
        CDibImage expected(source, true, true, true);
        CEffectProcessor processor;
        for (int range = 0; range < 3; ++range)
            processor.ColorBalance(&expected, &expected, shifts[range][0], shifts[range][1], shifts[range][2],
                                   range + 1, preserve);
        return expected;
    }

    // A curve point dragged up at the graph's middle; a black point moved in.
    static void DragCurve(CZTDialog& dlg)
    {
        CCurveCtrl& curve = static_cast<CCurveDlg&>(dlg).GetEditor();
        CRect client;
        curve.GetClientRect(&client);
        const int side = std::min(client.Width(), client.Height()) - 8;
        const CPoint from(4 + side / 2, 4 + side / 2), to(4 + side / 2, 4 + side / 4);
        testsupport::Mouse(curve.m_hWnd, WM_MOUSEMOVE, from.x, from.y);
        testsupport::Mouse(curve.m_hWnd, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        testsupport::Mouse(curve.m_hWnd, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        testsupport::Mouse(curve.m_hWnd, WM_LBUTTONUP, to.x, to.y);
    }
    static void MoveBlackPoint(CZTDialog& dlg)
    {
        CLevelHistogramCtrl& levels = static_cast<CColorLevelDlg&>(dlg).GetEditor();
        CRect client;
        levels.GetClientRect(&client);
        const LevelGraph graph(client);
        const CPoint from = graph.MarkerRect(0).CenterPoint(), to = graph.MarkerRect(90).CenterPoint();
        testsupport::Mouse(levels.m_hWnd, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        testsupport::Mouse(levels.m_hWnd, WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        testsupport::Mouse(levels.m_hWnd, WM_LBUTTONUP, to.x, to.y);
    }
};

TEST_F(LivePreviewTest, ColorBalancePreviewsOnReleaseAndTypingNotWhileDragging)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    CDibImage* display = doc->GetActiveRenderedImage();
    ASSERT_NE(nullptr, display);
    const int steps = doc->m_layers.GetHistoryCount();
    CColorBalanceDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(display));
    ASSERT_TRUE(dlg.Create(IDD_COLORBALANCE));

    struct Step {
        const char* what;
        std::function<void()> act;
        int shifts[3][3];  // what the display must show
        int preserve;
        const wchar_t* cyanRedEdit;
    };
    Step steps_[] = {
        {"drag", [&] { dlg.SendMessage(WM_SLIDER_MOVING, IDC_BALANCE_CYAN_RED, 40); }, {}, 0, L"40"},
        {"release", [&] { dlg.SendMessage(WM_SLIDER_RELEASED, IDC_BALANCE_CYAN_RED, 40); }, {{0}, {40, 0, 0}, {0}}, 0, L"40"},
        {"typed beyond the range", [&] { Type(dlg, IDC_BALANCE_MAGENTA_GREEN_EDIT, L"150"); }, {{0}, {40, 100, 0}, {0}}, 0, L"40"},
        // A number still being typed waits; left so, the edit shows the value.
        {"a lone minus", [&] { Type(dlg, IDC_BALANCE_CYAN_RED_EDIT, L"-"); }, {{0}, {40, 100, 0}, {0}}, 0, L"-"},
        {"the minus left", [&] { Leave(dlg, IDC_BALANCE_CYAN_RED_EDIT); }, {{0}, {40, 100, 0}, {0}}, 0, L"40"},
        {"not a number", [&] { Type(dlg, IDC_BALANCE_YELLOW_BLUE_EDIT, L"x"); }, {{0}, {40, 100, 0}, {0}}, 0, L"40"},
        {"shadows shown", [&] { Click(dlg, IDC_BALANCE_SHADOWS); }, {{0}, {40, 100, 0}, {0}}, 0, L"0"},
        {"typed in shadows", [&] { Type(dlg, IDC_BALANCE_YELLOW_BLUE_EDIT, L"-30"); }, {{0, 0, -30}, {40, 100, 0}, {0}}, 0, L"0"},
        {"lightness kept", [&] { Click(dlg, IDC_BALANCE_LIGHTNESS); }, {{0, 0, -30}, {40, 100, 0}, {0}}, 1, L"0"},
        {"midtones shown again", [&] { Click(dlg, IDC_BALANCE_MIDTONES); }, {{0, 0, -30}, {40, 100, 0}, {0}}, 1, L"40"},
    };
    for (Step& s : steps_) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_TRUE(SamePixels(Balanced(picture, s.shifts, s.preserve), *display));
        EXPECT_EQ(CString(s.cyanRedEdit), TextOf(dlg, IDC_BALANCE_CYAN_RED_EDIT));
        EXPECT_EQ(steps, doc->m_layers.GetHistoryCount());
    }
    // The typed 150 moved its slider to the end and is kept as the end.
    EXPECT_EQ(100, dlg.GetShifts().Get(kToneMidtones, kAxisMagentaGreen));

    Click(dlg, IDC_BALANCE_RESET);
    EXPECT_TRUE(SamePixels(picture, *display));
    EXPECT_EQ(0, dlg.GetPreserveLightness());
    EXPECT_EQ(CString(L"0"), TextOf(dlg, IDC_BALANCE_CYAN_RED_EDIT));
    dlg.DestroyWindow();
}

// Each live-preview dialog after an edit: Cancel gives the display copy back
// byte for byte with the history untouched; OK records one step with its
// caption, the layer's picture adjusted from its own pixels.
TEST_F(LivePreviewTest, CancelRestoresAndOkRecordsOneStep)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CZTDialog>(CDemoDoc*, CDibImage*)> open;
        std::function<void(CZTDialog&)> edit;
        const wchar_t* caption;
    };
    const Case cases[] = {
        {"colour balance", OpenOn<CColorBalanceDlg, IDD_COLORBALANCE>, [](CZTDialog& dlg) { Type(dlg, IDC_BALANCE_CYAN_RED_EDIT, L"60"); }, L"色彩平衡"},
        {"curves", OpenOn<CCurveDlg, IDD_CURVE>, DragCurve, L"曲线调节"},
        {"levels", OpenOn<CColorLevelDlg, IDD_COLORLEVEL>, MoveBlackPoint, L"色阶调节"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
            const CDibImage picture = MakePicture();
            CDemoDoc* doc = NewDoc(picture);
            CDibImage* display = doc->GetActiveRenderedImage();
            const int steps = doc->m_layers.GetHistoryCount();
            std::unique_ptr<CZTDialog> dlg = c.open(doc, display);
            c.edit(*dlg);
            ASSERT_FALSE(SamePixels(picture, *display)) << "the edit did not preview";
            const CDibImage previewed(*display, true, true, true);
            dlg->SendMessage(WM_COMMAND, end);
            EXPECT_EQ(int(end), dlg->GetModalResult());
            if (end == IDCANCEL) {
                EXPECT_TRUE(SamePixels(picture, *display));
                EXPECT_EQ(steps, doc->m_layers.GetHistoryCount());
                EXPECT_TRUE(SamePixels(picture, *Background(doc)->GetImage()));
            } else {
                EXPECT_EQ(steps + 1, doc->m_layers.GetHistoryCount());
                EXPECT_EQ(CString(c.caption), LatestCaption(doc));
                EXPECT_TRUE(SamePixels(previewed, *Background(doc)->GetImage()));
            }
            dlg->DestroyWindow();
        }
    }
}

// One change repaints the views once and shows no progress: the preview on
// the view-sized display copy takes milliseconds, and a progress bar shown,
// repainted and hidden per pass (three passes a change in colour balance
// and the channel mixer) made each click cost a second. OK's pass over the
// photo reports its progress to the view.
TEST_F(LivePreviewTest, AChangeRedrawsOnceWithoutProgressAndOkReportsIt)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CZTDialog>(CDemoDoc*, CDibImage*)> open;
        std::function<void(CZTDialog&)> change;
    };
    const auto release = [](int slider, int value) {
        return [=](CZTDialog& dlg) { dlg.SendMessage(WM_SLIDER_RELEASED, slider, value); };
    };
    const Case cases[] = {
        {"colour balance", OpenOn<CColorBalanceDlg, IDD_COLORBALANCE>, release(IDC_BALANCE_CYAN_RED, 40)},
        {"channel mixer", OpenOn<CMixChannelDlg, IDD_MIXCHANNEL>, release(IDC_MIX_RED, 60)},
        {"curves", OpenOn<CCurveDlg, IDD_CURVE>, DragCurve},
        {"levels", OpenOn<CColorLevelDlg, IDD_COLORLEVEL>, MoveBlackPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage picture = MakePicture();
        CDemoDoc* doc = NewDoc(picture);
        CCountingView view;
        ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        doc->m_bAutoDelete = FALSE;  // the view's going must not end the document
        doc->AddView(&view);
        CDibImage* display = doc->GetActiveRenderedImage();
        std::unique_ptr<CZTDialog> dlg = c.open(doc, display);
        view.m_redraws = 0;
        c.change(*dlg);
        EXPECT_FALSE(SamePixels(picture, *display)) << "the change did not preview";
        EXPECT_EQ(1, view.m_redraws);
        EXPECT_TRUE(view.m_progress.empty()) << view.m_progress.size() << " progress reports";

        dlg->SendMessage(WM_COMMAND, IDOK);
        ASSERT_FALSE(view.m_progress.empty()) << "OK reported no progress";
        EXPECT_EQ(WPARAM(100), view.m_progress.back());
        dlg->DestroyWindow();
        doc->RemoveView(&view);
        view.DestroyWindow();
    }
}

// On every kind of picture a dialog previews and commits what it gives the
// picture's true-colour copy: a palette picture is adjusted as true colour,
// not moved to its palette's nearest colours, and one undo gives it back.
TEST_F(LivePreviewTest, EachKindPreviewsAndCommitsWhatItsTrueColourCopyGets)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CZTDialog>(CDemoDoc*, CDibImage*)> open;
        std::function<void(CZTDialog&)> edit;
    };
    const Case cases[] = {
        {"colour balance", OpenOn<CColorBalanceDlg, IDD_COLORBALANCE>,
         [](CZTDialog& dlg) { Type(dlg, IDC_BALANCE_CYAN_RED_EDIT, L"60"); }},
        {"channel mixer", OpenOn<CMixChannelDlg, IDD_MIXCHANNEL>,
         [](CZTDialog& dlg) { dlg.SendMessage(WM_SLIDER_RELEASED, IDC_MIX_RED, 60); }},
        {"curves", OpenOn<CCurveDlg, IDD_CURVE>, DragCurve},
        {"levels", OpenOn<CColorLevelDlg, IDD_COLORLEVEL>, MoveBlackPoint},
    };
    // Each dialog on a document of the picture, taken back by one undo that
    // gives the picture back.
    const auto adjust = [&](const CDibImage& picture) {
        std::vector<testsupport::EffectOutcome> outcomes;
        for (const Case& c : cases) {
            CDemoDoc* doc = NewDoc(picture);
            std::unique_ptr<CZTDialog> dlg = c.open(doc, doc->GetActiveRenderedImage());
            c.edit(*dlg);
            testsupport::EffectOutcome outcome{c.name, *doc->GetActiveRenderedImage()};
            dlg->SendMessage(WM_COMMAND, IDOK);
            outcome.committed = *Background(doc)->GetImage();
            outcomes.push_back(outcome);
            dlg->DestroyWindow();
            doc->OnCmdMsg(ID_EDIT_UNDO_STEP, CN_COMMAND, nullptr, nullptr);
            EXPECT_TRUE(testsupport::SamePicture(picture, *Background(doc)->GetImage())) << c.name << " undone";
        }
        return outcomes;
    };
    testsupport::ExpectEachKindAsItsTrueColourCopy(adjust);
    // The preview too keeps see-through what showed see-through, and opaque
    // what palette alpha switched off showed opaque.
    testsupport::ExpectEachKindAsItsTrueColourCopy(testsupport::SeeThroughPaletteKinds(), adjust);
}

TEST_F(LivePreviewTest, OkWithoutAnEditStillRecordsItsStep)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    CColorBalanceDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(doc->GetActiveRenderedImage()));
    ASSERT_TRUE(dlg.Create(IDD_COLORBALANCE));
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(CString(L"色彩平衡"), LatestCaption(doc));
    EXPECT_TRUE(SamePixels(picture, *Background(doc)->GetImage()));
    dlg.DestroyWindow();
}

// A commit without an image layer to take it leaves no adjustment showing
// that the photo lacks; without an image there is no backup, so no dialog.
TEST_F(LivePreviewTest, ACommitThatCannotBeMadeRestoresThePreview)
{
    CDibImage shown = MakePicture();
    const CDibImage picture = MakePicture();
    m_docs.push_back(std::make_unique<CDemoDoc>());  // no layers
    CDemoDoc* empty = m_docs.back().get();
    CColorBalanceDlg dlg;
    dlg.SetDocument(empty);
    ASSERT_TRUE(dlg.SetImage(&shown));
    ASSERT_TRUE(dlg.Create(IDD_COLORBALANCE));
    Type(dlg, IDC_BALANCE_CYAN_RED_EDIT, L"80");
    ASSERT_FALSE(SamePixels(picture, shown));
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(IDOK, dlg.GetModalResult());
    EXPECT_TRUE(SamePixels(picture, shown));
    EXPECT_EQ(0, empty->m_layers.GetHistoryCount());
    dlg.DestroyWindow();

    CCurveDlg curves;
    EXPECT_FALSE(curves.SetImage(nullptr));
}

// Memory that cannot hold a copy: no backup means no dialog, and a commit
// whose copy fails puts the preview back without a step.
TEST_F(LivePreviewTest, CopiesThatMemoryCannotHoldChangeNothing)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    CDibImage* display = doc->GetActiveRenderedImage();
    SetLayerImageCopyFails(true);
    CColorBalanceDlg refused;
    EXPECT_FALSE(refused.SetImage(display));
    SetLayerImageCopyFails(false);

    CColorBalanceDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(display));
    ASSERT_TRUE(dlg.Create(IDD_COLORBALANCE));
    Type(dlg, IDC_BALANCE_CYAN_RED_EDIT, L"80");
    ASSERT_FALSE(SamePixels(picture, *display));
    SetLayerImageCopyFails(true);
    dlg.SendMessage(WM_COMMAND, IDOK);
    SetLayerImageCopyFails(false);
    EXPECT_EQ(IDOK, dlg.GetModalResult());
    EXPECT_TRUE(SamePixels(picture, *display));
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    dlg.DestroyWindow();
}

TEST_F(LivePreviewTest, OpacityPreviewsTheShownOpacityAndCancelPutsItBack)
{
    const CDibImage picture = MakePicture();
    CDemoDoc* doc = NewDoc(picture);
    CImageLayer* layer = Background(doc);
    ASSERT_TRUE(layer->SetOpacity(128, TRUE));
    const int steps = doc->m_layers.GetHistoryCount();
    COpacityDlg dlg;
    dlg.SetDocument(doc);
    ASSERT_TRUE(dlg.SetImage(doc->GetActiveDisplayImage()));
    dlg.m_nOpacityPercent = 50;
    ASSERT_TRUE(dlg.Create(IDD_OPACITY));
    EXPECT_EQ(CString(L"50"), TextOf(dlg, IDC_TOOL_VALUE));
    Type(dlg, IDC_TOOL_VALUE, L"20");
    EXPECT_EQ(51, layer->GetShownOpacity());
    EXPECT_EQ(128, layer->GetOpacity());
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_EQ(128, layer->GetShownOpacity());
    EXPECT_EQ(steps, doc->m_layers.GetHistoryCount());
    dlg.DestroyWindow();

    // OK outside the range is refused with the framework's message.
    COpacityDlg again;
    again.SetDocument(doc);
    ASSERT_TRUE(again.SetImage(doc->GetActiveDisplayImage()));
    ASSERT_TRUE(again.Create(IDD_OPACITY));
    again.SetDlgItemText(IDC_TOOL_VALUE, L"300");
    TakeFrameworkMessages();
    again.SendMessage(WM_COMMAND, IDOK);
    EXPECT_EQ(1u, TakeFrameworkMessages().size());
    EXPECT_EQ(-1, again.GetModalResult()) << "the dialog closed";
    again.DestroyWindow();
}

}  // namespace
}  // namespace dialogtest
