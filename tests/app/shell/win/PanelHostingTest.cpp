// The view's effect panels with a test panel class standing in for the real
// ones: built inside the view for the document's panel id, placed over it,
// replaced, committed by OK and deleted only after OK's handler has
// returned, deleted at once by Cancel, and the document leaving panel mode
// when no panel can be made.
#include "ShellTestApp.h"

#include "app/shell/win/PanelClasses.h"
#include "imagelib/DibImage.h"
#include "panels/win/EffectPanelDlg.h"
#include "win/TestWindow.h"

#include <functional>
#include <string>

namespace {

const COLORREF kHostedPhotoColor = RGB(10, 20, 30);
const COLORREF kEffectColor = RGB(200, 100, 50);

// What happened to test panels, in order.
std::vector<std::string> g_events;
bool g_failCreate = false;
// What a test panel's OK does after the base's, still inside its handler;
// and whether a panel's OK is running.
std::function<void()> g_afterOk;
bool g_inOk = false;

class CTestPanel : public CEffectPanelDlg {
public:
    CTestPanel(CDemoDoc* doc, int previewSelection, CWnd* view) : CEffectPanelDlg(0, doc, 0, previewSelection, view) {}
    ~CTestPanel() override
    {
        g_events.push_back("delete " + std::to_string(m_requestedId) + " result " + std::to_string(GetModalResult()) +
                           (g_inOk ? " inside OK" : ""));
    }

    // Nothing of the panel is read after the base's OK and the hook: a
    // panel deleted there shows in the events, not as a crash.
    void OnOK() override
    {
        g_inOk = true;
        CEffectPanelDlg::OnOK();
        if (g_afterOk) g_afterOk();
        g_inOk = false;
        g_events.push_back("OK returned");
    }

    // The test program has no panel templates: an empty child template
    // stands in for the one asked for.
    BOOL Create(UINT nIDTemplate, CWnd* pParent) override
    {
        m_requestedId = nIDTemplate;
        m_windowlessCaption = GetCaption();
        g_events.push_back("create " + std::to_string(nIDTemplate));
        return !g_failCreate && CEffectPanelDlg::Create(IDD_DLGBAR, pParent);
    }

    CDibImage* GetPreviewImage() override { return m_pWorkImage; }
    CRect GetVisibleRect() override { return CRect(); }
    CRect GetImageRect() override { return CRect(); }
    CRect GetImageExtent() override { return CRect(); }
    void SetZoom(float) override {}
    float GetZoom() override { return 1.0f; }
    int SetScrollPos(int, int, BOOL) override { return 0; }
    void InitControls() override {}
    void Layout() override {}
    // The "effect": the working image in one colour.
    void Render() override
    {
        if (!m_pWorkImage) return;
        for (LONG y = 0; y < LONG(m_pWorkImage->GetHeight()); ++y)
            for (LONG x = 0; x < LONG(m_pWorkImage->GetWidth()); ++x) m_pWorkImage->SetPixelColor(x, y, kEffectColor);
    }

    UINT m_requestedId = 0;
    CString m_windowlessCaption;  // the caption before the window existed
    int m_variant = -1;
};

const char* const kTestClasses[] = {"CDlgGaussianBlur", "CDlgLomo",          "CDlgColorizeRgb", "CDlgFuzzyBrush",
                                    "CDlgSlantingAmend", "CDlgStaubing", "CDlgAddFrame"};

class PanelHostingTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        g_events.clear();
        g_failCreate = false;
        g_afterOk = nullptr;
        for (const char* name : kTestClasses) {
            RegisterPanelClass({name,
                                [](CDemoDoc* doc, int sel, CWnd* view) -> CEffectPanelDlg* { return new CTestPanel(doc, sel, view); },
                                [](CEffectPanelDlg* panel, int variant) { static_cast<CTestPanel*>(panel)->m_variant = variant; }});
        }
        m_doc = OpenPicture(SolidPicture(40, 30, kHostedPhotoColor));
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }
    void TearDown() override
    {
        for (const char* name : kTestClasses) UnregisterPanelClass(name);
        ShellTest::TearDown();
    }

    CTestPanel* Panel() { return static_cast<CTestPanel*>(m_view->GetPanel()); }
    bool Broadcast(int code)
    {
        for (const auto& sent : Frame()->m_broadcasts)
            if (sent.first == code && sent.second == m_doc) return true;
        return false;
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

TEST_F(PanelHostingTest, APanelOpensOverTheWholeViewInItsMaximisedWindow)
{
    m_doc->OpenEffectPanel(263);
    CTestPanel* panel = Panel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(m_view->GetPanelId(), 263u);
    EXPECT_EQ(panel->m_requestedId, 263u);
    EXPECT_TRUE(panel->IsInitialized());

    CRect client, covered;
    m_view->GetClientRect(&client);
    panel->GetWindowRect(&covered);
    m_view->ScreenToClient(&covered);
    EXPECT_EQ(covered, client);
    EXPECT_TRUE(panel->IsWindowVisible());
    EXPECT_EQ(m_view->GetTotalSize(), CSize(0, 0));
    EXPECT_TRUE(m_view->GetParentFrame()->IsZoomed());
    EXPECT_TRUE(Broadcast(0x10));

    // The same id again keeps the panel: nothing is built twice.
    m_view->ShowEffectPanel(263);
    EXPECT_EQ(Panel(), panel);
    EXPECT_EQ(g_events, std::vector<std::string>{"create 263"});

    // Resized with the view.
    m_view->GetParentFrame()->ShowWindow(SW_RESTORE);
    m_view->GetParentFrame()->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
    m_view->GetClientRect(&client);
    panel->GetWindowRect(&covered);
    m_view->ScreenToClient(&covered);
    EXPECT_EQ(covered, client);
}

TEST_F(PanelHostingTest, AnotherIdEndsThePanelAndBuildsTheNewOneInTheSameCall)
{
    m_doc->OpenEffectPanel(202);
    m_doc->OpenEffectPanel(122);
    EXPECT_EQ(g_events, (std::vector<std::string>{"create 202", "delete 202 result 2", "create 122"}));
    ASSERT_NE(nullptr, Panel());
    EXPECT_EQ(Panel()->m_requestedId, 122u);
    EXPECT_EQ(m_view->GetPanelId(), 122u);
}

TEST_F(PanelHostingTest, CancelDeletesThePanelAtOnceAndLeavesThePictureAlone)
{
    m_doc->OpenEffectPanel(263);
    ASSERT_NE(nullptr, Panel());
    Panel()->SendMessage(WM_COMMAND, IDCANCEL, 0);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return Panel() == nullptr; }));
    EXPECT_EQ(m_doc->m_nPanelId, 0);
    EXPECT_EQ(m_view->GetPanelId(), 0u);
    EXPECT_EQ(m_doc->GetBackgroundImage()->GetPixelColor(0, 0).rgbRed, GetRValue(kHostedPhotoColor));
}

// While OK still runs, the photo window is resized and the MDI client
// repaints every photo window at once, as a resize of the main window does:
// the accepted panel outlives its handler and goes after it.
TEST_F(PanelHostingTest, OkCommitsTheEffectAndThePanelGoesOnlyAfterItsHandlerReturned)
{
    m_doc->OpenEffectPanel(263);
    CTestPanel* panel = Panel();
    ASSERT_NE(nullptr, panel);
    const HWND panelWindow = panel->m_hWnd;
    CFrameWnd* frame = m_view->GetParentFrame();
    int viewPaints = 0;
    g_afterOk = [&] {
        frame->ShowWindow(SW_RESTORE);
        frame->SetWindowPos(nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOMOVE);
        ::RedrawWindow(::GetParent(frame->m_hWnd), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        viewPaints += !::GetUpdateRect(m_view->m_hWnd, nullptr, FALSE);
    };
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_EQ(1, viewPaints) << "the view still waited for its paint after the repaint";
    EXPECT_EQ(g_events, (std::vector<std::string>{"create 263", "OK returned"}));
    EXPECT_EQ(m_doc->m_nPanelId, 0);
    const RGBQUAD pixel = m_doc->GetBackgroundImage()->GetPixelColor(5, 5);
    EXPECT_EQ(RGB(pixel.rgbRed, pixel.rgbGreen, pixel.rgbBlue), kEffectColor);
    EXPECT_TRUE(Broadcast(0x180));
    // Done for the view at once, its window hidden; deleted once the
    // message its OK posted is handled.
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(m_view->GetPanelId(), 0u);
    EXPECT_FALSE(::IsWindowVisible(panelWindow));
    ASSERT_TRUE(testsupport::PumpUntil([&] { return !::IsWindow(panelWindow); })) << "the accepted panel stayed";
    EXPECT_EQ(g_events, (std::vector<std::string>{"create 263", "OK returned", "delete 263 result 1"}));
}

TEST_F(PanelHostingTest, WithoutAPanelTheDocumentLeavesPanelModeAtOnce)
{
    struct Case {
        const char* what;
        UINT id;
        bool failCreate;
    } cases[] = {
        {"class not registered", 121, false},
        {"window not made", 263, true},
    };
    // Other tests of the program register the program's own panels.
    UnregisterPanelClass("CDlgThreshold");
    for (const Case& c : cases) {
        g_events.clear();
        g_failCreate = c.failCreate;
        m_doc->OpenEffectPanel(int(c.id));
        EXPECT_EQ(m_doc->m_nPanelId, 0) << c.what;
        EXPECT_EQ(m_view->GetPanel(), nullptr) << c.what;
        EXPECT_EQ(m_view->GetPanelId(), 0u) << c.what;
        if (c.failCreate) {
            EXPECT_EQ(g_events, (std::vector<std::string>{"create 263", "delete 263 result -1"})) << c.what;
        }
    }
}

TEST_F(PanelHostingTest, SharedTemplatesGetTheirCaptionAndVariantInOrder)
{
    struct Case {
        UINT id;
        UINT dialog;
        const wchar_t* captionBeforeCreate;
        const wchar_t* caption;
        int variant;
    } cases[] = {
        {421, 421, L"倾斜修正", L"倾斜修正", -1},
        {33062, 421, L"自由旋转", L"自由旋转", -1},
        {32957, 401, L"", L"添加场景", -1},
        {33020, 391, L"", L"模糊笔刷", 0},
        {33025, 391, L"", L"局部磨皮", 1},
        {33032, 406, L"", L"着色画笔", 1},
        {33035, 406, L"", L"粉底", 4},
    };
    for (const Case& c : cases) {
        m_doc->OpenEffectPanel(int(c.id));
        CTestPanel* panel = Panel();
        ASSERT_NE(nullptr, panel) << c.id;
        EXPECT_EQ(panel->m_requestedId, c.dialog) << c.id;
        EXPECT_EQ(panel->m_windowlessCaption, CString(c.captionBeforeCreate)) << c.id;
        EXPECT_EQ(panel->GetCaption(), CString(c.caption)) << c.id;
        EXPECT_EQ(panel->m_variant, c.variant) << c.id;
        EXPECT_EQ(m_view->GetPanelId(), c.id);
    }
}

}  // namespace
