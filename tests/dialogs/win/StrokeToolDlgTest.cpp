// The stroke and shadow tool on a floating layer, created modelessly and
// driven by messages: the first preview of each page, Cancel giving the
// display picture back byte for byte without a step, OK as one step drawn at
// full resolution, and the faults of the typed width read two ways, of
// values too large to draw and of a tool without its saved copy.
#include "DialogTestApp.h"
#include "ModalAnswer.h"

#include "dialogs/win/StrokeToolDlg.h"
#include "dialogs/win/ToolDialogs.h"
#include "document/ImageCopy.h"
#include "document/ImageLayer.h"
#include "document/win/StrokeShadow.h"
#include "res/resource.h"

#include <functional>

namespace dialogtest {
namespace {

constexpr COLORREF kGrey = RGB(0x6D, 0x6D, 0x6D);

// A cut-out: an opaque block in the middle of a transparent picture.
CDibImage MakeCutOut()
{
    CDibImage picture = MakePicture(40, 30);
    picture.AlphaCreate();
    picture.AlphaSet(0);
    for (LONG y = 10; y < 20; ++y)
        for (LONG x = 12; x < 28; ++x) picture.AlphaSet(x, y, 255);
    return picture;
}

CDibImage Copied(const CDibImage& picture) { return CDibImage(picture, true, true, true); }

CDibImage Stroked(const CDibImage& picture, float halfWidth)
{
    CDibImage out = Copied(picture);
    StrokeAlphaShape(&out, halfWidth, kWhite, 255, kStrokeCentre, kGrey, 0, 0, 315.0f);
    return out;
}

CDibImage Shadowed(const CDibImage& picture, int distance)
{
    CDibImage out = Copied(picture);
    ShadowAlphaShape(&out, kGrey, 255, distance, 315.0f);
    return out;
}

class StrokeToolTest : public DialogTest {
protected:
    // A document whose selected floating layer is the cut-out, shown at zoom.
    CImageLayer* OpenLayer(float zoom = 1.0f)
    {
        m_doc = NewDoc(MakePicture(60, 50));
        CDibImage cutOut = MakeCutOut();
        CImageLayer* layer = m_doc->AddImageLayer(&cutOut);
        m_doc->m_layers.SetZoom(zoom);
        RECT target;
        EXPECT_TRUE(layer->UpdateDisplay(&target));
        m_steps = m_doc->m_layers.GetHistoryCount();
        return layer;
    }
    std::unique_ptr<CStrokeToolDlg> OpenTool(int mode)
    {
        auto tool = std::make_unique<CStrokeToolDlg>();
        EXPECT_TRUE(tool->SetDocument(m_doc));
        tool->SetMode(mode);
        EXPECT_TRUE(tool->Create(IDD_STROKETOOL));
        return tool;
    }

    CDemoDoc* m_doc = nullptr;
    int m_steps = 0;
};

TEST_F(StrokeToolTest, EachPageOpensWithItsEffectPreviewed)
{
    struct Case {
        const char* name;
        int mode;
        std::function<CDibImage(const CDibImage&)> expected;
        bool strokeShown;
    };
    const Case cases[] = {
        {"stroke", 1, [](const CDibImage& p) { return Stroked(p, 3.0f); }, true},
        {"shadow", 0, [](const CDibImage& p) { return Shadowed(p, 6); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CImageLayer* layer = OpenLayer();
        const CDibImage opened = Copied(*layer->GetDisplayImage());
        auto tool = OpenTool(c.mode);
        EXPECT_TRUE(SamePixels(c.expected(opened), *layer->GetDisplayImage()));
        EXPECT_EQ(c.strokeShown, (tool->GetStrokePage()->GetStyle() & WS_VISIBLE) != 0);
        EXPECT_EQ(c.strokeShown, tool->GetStrokePage()->IsActivated());
        EXPECT_EQ(!c.strokeShown, tool->GetShadowPage()->IsActivated());
        EXPECT_EQ(315, tool->GetShadowPage()->GetAngle());
        EXPECT_EQ(m_steps, m_doc->m_layers.GetHistoryCount());
        tool->DestroyWindow();
    }
}

// After edits on both pages: Cancel gives the display picture back byte
// for byte with the layer's picture and history untouched; OK records one
// step, named by what was ticked, drawn into the layer's own picture.
TEST_F(StrokeToolTest, CancelRestoresAndOkRecordsOneStep)
{
    for (const UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
        SCOPED_TRACE(end == IDOK ? "OK" : "Cancel");
        CImageLayer* layer = OpenLayer();
        const CDibImage opened = Copied(*layer->GetDisplayImage());
        const CDibImage source = Copied(*layer->GetImage());
        auto tool = OpenTool(1);
        Type(*tool->GetStrokePage(), IDC_STROKE_WIDTH, L"10");
        Click(*tool->GetShadowPage(), IDC_SHADOW_ACTIVATE);
        ASSERT_TRUE(tool->GetShadowPage()->IsActivated());
        Type(*tool->GetShadowPage(), IDC_SHADOW_DISTANCE, L"4");
        CDibImage both = Copied(opened);
        StrokeAlphaShape(&both, 5.0f, kWhite, 255, kStrokeCentre, kGrey, 255, 4, 315.0f);
        ASSERT_TRUE(SamePixels(both, *layer->GetDisplayImage()));

        tool->SendMessage(WM_COMMAND, end);
        EXPECT_EQ(int(end), tool->GetModalResult());
        if (end == IDCANCEL) {
            EXPECT_TRUE(SamePixels(opened, *layer->GetDisplayImage()));
            EXPECT_TRUE(SamePixels(source, *layer->GetImage()));
            EXPECT_EQ(m_steps, m_doc->m_layers.GetHistoryCount());
        } else {
            EXPECT_EQ(m_steps + 1, m_doc->m_layers.GetHistoryCount());
            EXPECT_EQ(CString(L"描边和阴影"), LatestCaption(m_doc));
            CDibImage expected = Copied(source);
            StrokeAlphaShape(&expected, 5.0f, kWhite, 255, kStrokeCentre, kGrey, 255, 4, 315.0f);
            EXPECT_TRUE(SamePixels(expected, *layer->GetImage()));
        }
        tool->DestroyWindow();
    }
}

// While the preview shows a grown picture the active view stops framing the
// layer's old size; closing either way frames it again.
TEST_F(StrokeToolTest, ThePreviewTurnsTheLayerFrameOffUntilClosing)
{
    for (const UINT end : {UINT(IDCANCEL), UINT(IDOK)}) {
        SCOPED_TRACE(end == IDOK ? "OK" : "Cancel");
        OpenLayer();
        m_link.m_open = {m_doc};
        m_link.m_highlights.clear();
        auto tool = OpenTool(1);
        ASSERT_FALSE(m_link.m_highlights.empty());
        EXPECT_FALSE(m_link.m_highlights.back());
        tool->SendMessage(WM_COMMAND, end);
        EXPECT_TRUE(m_link.m_highlights.back());
        tool->DestroyWindow();
    }
}

// The typed width is read once, the same way for the preview and for OK
// (whole text a number, fractions kept); what is not a number or too large
// to draw draws nothing and commits nothing. OK scales the width to the
// full-resolution picture.
TEST_F(StrokeToolTest, TheWidthReadsTheSameInPreviewAndCommit)
{
    struct Case {
        const wchar_t* typed;
        float halfWidth;  // 0: nothing drawn
    };
    const Case cases[] = {
        {L"6.5", 3.25f}, {L"2", 1.0f}, {L"6x", 0}, {L"abc", 0}, {L"", 0}, {L"-4", 0},
        {L"99999999999", 0}, {L"1e300", 0}, {L"1001", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(CString(c.typed).ToUtf8());
        // Shown at half size: the commit draws twice as wide.
        CImageLayer* layer = OpenLayer(0.5f);
        const CDibImage opened = Copied(*layer->GetDisplayImage());
        const CDibImage source = Copied(*layer->GetImage());
        ASSERT_EQ(source.GetWidth(), 2 * opened.GetWidth());
        auto tool = OpenTool(1);
        Type(*tool->GetStrokePage(), IDC_STROKE_WIDTH, c.typed);
        EXPECT_TRUE(SamePixels(c.halfWidth ? Stroked(opened, c.halfWidth) : opened, *layer->GetDisplayImage()));
        tool->SendMessage(WM_COMMAND, IDOK);
        if (c.halfWidth) {
            EXPECT_EQ(m_steps + 1, m_doc->m_layers.GetHistoryCount());
            EXPECT_EQ(CString(L"描边"), LatestCaption(m_doc));
            EXPECT_TRUE(SamePixels(Stroked(source, 2 * c.halfWidth), *layer->GetImage()));
        } else {
            EXPECT_EQ(m_steps, m_doc->m_layers.GetHistoryCount());
            EXPECT_TRUE(SamePixels(source, *layer->GetImage()));
            EXPECT_TRUE(SamePixels(opened, *layer->GetDisplayImage()));
        }
        tool->DestroyWindow();
    }
}

TEST_F(StrokeToolTest, TheShadowDistanceScalesOnOkAndGiantOnesDrawNothing)
{
    for (const wchar_t* typed : {L"3", L"4000000000"}) {
        SCOPED_TRACE(CString(typed).ToUtf8());
        CImageLayer* layer = OpenLayer(0.5f);
        const CDibImage opened = Copied(*layer->GetDisplayImage());
        const CDibImage source = Copied(*layer->GetImage());
        auto tool = OpenTool(0);
        Type(*tool->GetShadowPage(), IDC_SHADOW_DISTANCE, typed);
        const bool drawn = CString(typed) == L"3";
        EXPECT_TRUE(SamePixels(drawn ? Shadowed(opened, 3) : opened, *layer->GetDisplayImage()));
        tool->SendMessage(WM_COMMAND, IDOK);
        EXPECT_EQ(m_steps + (drawn ? 1 : 0), m_doc->m_layers.GetHistoryCount());
        EXPECT_TRUE(SamePixels(drawn ? Shadowed(source, 6) : source, *layer->GetImage()));
        if (drawn) {
            EXPECT_EQ(CString(L"阴影"), LatestCaption(m_doc));
        }
        tool->DestroyWindow();
    }
}

// Without memory for the saved copy the tool says so and does not open; a
// tool made anyway draws nothing, and its OK and Cancel touch nothing.
TEST_F(StrokeToolTest, AMissingSavedCopyIsGuarded)
{
    CImageLayer* layer = OpenLayer();
    const CDibImage opened = Copied(*layer->GetDisplayImage());
    const CDibImage source = Copied(*layer->GetImage());
    SetLayerImageCopyFails(true);
    ToolDialogRequest request;
    request.dialogId = IDD_TOOL_STROKE;
    request.doc = m_doc;
    request.mode = 1;
    ProgramToolDialogs().RunDialog(request);
    EXPECT_EQ(1u, m_shell.m_messages.size());
    for (const UINT end : {UINT(IDOK), UINT(IDCANCEL)}) {
        CStrokeToolDlg tool;
        EXPECT_FALSE(tool.SetDocument(m_doc));
        ASSERT_TRUE(tool.Create(IDD_STROKETOOL));
        tool.SendMessage(WM_COMMAND, end);
        EXPECT_EQ(int(end), tool.GetModalResult());
        tool.DestroyWindow();
    }
    SetLayerImageCopyFails(false);
    EXPECT_TRUE(SamePixels(opened, *layer->GetDisplayImage()));
    EXPECT_TRUE(SamePixels(source, *layer->GetImage()));
    EXPECT_EQ(m_steps, m_doc->m_layers.GetHistoryCount());
}

// The provider's row runs the tool modally on the selected layer.
TEST_F(StrokeToolTest, TheProviderRunsTheToolModally)
{
    CImageLayer* layer = OpenLayer();
    const CDibImage source = Copied(*layer->GetImage());
    ModalAnswer ok(IDOK);
    ToolDialogRequest request;
    request.dialogId = IDD_TOOL_STROKE;
    request.doc = m_doc;
    request.mode = 1;
    ProgramToolDialogs().RunDialog(request);
    EXPECT_TRUE(ModalAnswer::Pressed());
    EXPECT_EQ(m_steps + 1, m_doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixels(Stroked(source, 3.0f), *layer->GetImage()));
}

}  // namespace
}  // namespace dialogtest
