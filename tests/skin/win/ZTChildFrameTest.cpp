// The skinned document frames inside a main window: activation looks, the
// restore strip of a maximized or minimized frame, their buttons, the
// caption kept on text changes and repainted active by a released click,
// the main window's caption following the active document, and both
// captions naming a document by its path, or by its title while it has no
// file, and following it when it is saved under another path.
#include "SkinnedFrameHarness.h"

#include "skin/win/ZTChildFrame.h"
#include "skin/win/ZTMainFrame.h"

#include <gtest/gtest.h>

namespace {

using namespace skintest;

class CPathDoc : public CDocument {
public:
    explicit CPathDoc(const wchar_t* path)
    {
        m_strPathName = path;
        m_bAutoDelete = FALSE;
    }
};

class CBlankView : public CView {
    DECLARE_DYNCREATE(CBlankView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CBlankView, CView)

class CTestChildFrame : public CZTChildFrame {
public:
    int m_closes = 0;

protected:
    afx_msg void OnClose() { ++m_closes; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestChildFrame, CZTChildFrame)
    ON_WM_CLOSE()
END_MESSAGE_MAP()

class ZTChildFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_main = new CZTMainFrame;
        ASSERT_TRUE(m_main->Create(nullptr, L"Tulvane - photo.jpg", WS_OVERLAPPEDWINDOW, CRect(40, 40, 700, 500)));
        m_main->ShowWindow(SW_SHOWNORMAL);
        testsupport::PumpPending();
    }

    void TearDown() override
    {
        if (::IsWindow(m_main->m_hWnd)) m_main->DestroyWindow();
        testsupport::PumpPending();
    }

    CTestChildFrame* NewChild(CDocument* doc, const CRect& rect)
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CBlankView);
        context.m_pCurrentDoc = doc;
        auto* child = new CTestChildFrame;
        if (!child->Create(nullptr, L"doc", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, m_main, &context))
            return nullptr;
        child->InitialUpdateFrame(doc, TRUE);
        testsupport::PumpPending();
        return child;
    }

    // 0xRRGGBB of the frame's off-screen copy at a window point: the copy
    // is what reaches the screen, and a maximized frame's caption is
    // hidden outside the MDI client.
    static uint32_t BufferPixel(const CZTChildFrame& frame, CPoint p)
    {
        const COLORREF c = ::GetPixel(frame.Caption().Buffer(), p.x, p.y);
        return testsupport::Rgb(GetRValue(c), GetGValue(c), GetBValue(c));
    }
    static uint32_t BufferButtonPixel(const CZTChildFrame& frame, int id)
    {
        return BufferPixel(frame, frame.Caption().Buttons()[id].rect.CenterPoint());
    }

    SkinFolder m_skin;
    CZTMainFrame* m_main = nullptr;
    CPathDoc m_doc{L"C:\\photos\\sea.jpg"};
};

TEST_F(ZTChildFrameTest, ActivationSwitchesBorderAndCaption)
{
    CTestChildFrame* first = NewChild(&m_doc, CRect(10, 10, 300, 200));
    CTestChildFrame* second = NewChild(&m_doc, CRect(320, 10, 620, 200));
    ASSERT_TRUE(first && second);
    FrameDriver a(*first, first->Caption()), b(*second, second->Caption());
    struct Case { CTestChildFrame* activate; uint32_t firstBorder, firstCaption, secondBorder, secondCaption; };
    const Case cases[] = {
        {second, kInactiveBorder, kChildInactiveCaption, kActiveBorder, kChildActiveCaption},
        {first, kActiveBorder, kChildActiveCaption, kInactiveBorder, kChildInactiveCaption},
    };
    for (const Case& c : cases) {
        m_main->MDIActivate(c.activate);
        testsupport::PumpPending();
        const bool firstActive = c.activate == first;
        EXPECT_EQ(a.Pixel(a.LeftBorderPoint()), c.firstBorder) << firstActive;
        EXPECT_EQ(a.Pixel(a.CaptionPicturePoint()), c.firstCaption) << firstActive;
        EXPECT_EQ(b.Pixel(b.LeftBorderPoint()), c.secondBorder) << firstActive;
        EXPECT_EQ(b.Pixel(b.CaptionPicturePoint()), c.secondCaption) << firstActive;
    }
}

TEST_F(ZTChildFrameTest, MaximizedAndMinimizedFramesShowTheRestoreStrip)
{
    CTestChildFrame* child = NewChild(&m_doc, CRect(10, 10, 300, 200));
    ASSERT_TRUE(child);
    struct Case { int show; int restoredButton; int otherButton; Strip otherStrip; };
    const Case cases[] = {
        {SW_SHOWMAXIMIZED, kMaximizeButton, kMinimizeButton, kMinimizeStrip},
        {SW_SHOWMINIMIZED, kMinimizeButton, kMaximizeButton, kMaximizeStrip},
    };
    for (const Case& c : cases) {
        child->ShowFrame(c.show);
        testsupport::PumpPending();
        EXPECT_EQ(BufferButtonPixel(*child, c.restoredButton), StripColour(kRestoreStrip, kButtonNormal)) << c.show;
        EXPECT_EQ(BufferButtonPixel(*child, c.otherButton), StripColour(c.otherStrip, kButtonNormal)) << c.show;
        child->ShowFrame(SW_SHOWNORMAL);
        testsupport::PumpPending();
        EXPECT_EQ(BufferButtonPixel(*child, c.restoredButton),
                  StripColour(c.restoredButton == kMaximizeButton ? kMaximizeStrip : kMinimizeStrip, kButtonNormal))
            << c.show;
    }
}

TEST_F(ZTChildFrameTest, ButtonsMaximizeMinimizeAndClose)
{
    CTestChildFrame* child = NewChild(&m_doc, CRect(10, 10, 300, 200));
    ASSERT_TRUE(child);
    FrameDriver drive(*child, child->Caption());
    auto click = [&](int id) {
        const CPoint at = drive.ButtonPoint(id);
        drive.Send(WM_NCMOUSEMOVE, at);
        drive.Send(WM_NCLBUTTONDOWN, at);
        drive.Send(WM_NCLBUTTONUP, at);
    };
    click(kMaximizeButton);
    EXPECT_TRUE(child->IsZoomed());
    child->ShowFrame(SW_SHOWNORMAL);
    testsupport::PumpPending();
    click(kMinimizeButton);
    EXPECT_TRUE(child->IsIconic());
    click(kMinimizeButton);  // now the restore button in that place
    EXPECT_FALSE(child->IsIconic());
    click(kCloseButton);
    EXPECT_EQ(child->m_closes, 1);
}

TEST_F(ZTChildFrameTest, ReleasedClickAndTextChangeRepaintTheCaption)
{
    CTestChildFrame* child = NewChild(&m_doc, CRect(10, 10, 300, 200));
    ASSERT_TRUE(child);
    FrameDriver drive(*child, child->Caption());

    child->SendMessage(WM_NCACTIVATE, FALSE);
    ASSERT_EQ(drive.Pixel(drive.LeftBorderPoint()), kInactiveBorder);
    MSG up = {};
    up.hwnd = child->GetActiveView()->m_hWnd;
    up.message = WM_LBUTTONUP;
    child->PreTranslateMessage(&up);
    EXPECT_EQ(drive.Pixel(drive.LeftBorderPoint()), kActiveBorder);

    child->SetWindowText(L"other");
    EXPECT_EQ(drive.Pixel(drive.CaptionPicturePoint()), kChildActiveCaption);
    EXPECT_EQ(drive.ButtonPixel(kCloseButton), StripColour(kCloseStrip, kButtonNormal));
}

// The leftmost column of the main caption's middle row that is not the
// caption picture: where the centred text begins.
int CaptionTextStart(const CZTMainFrame& frame)
{
    const auto canvas = CaptureWindow(frame.GetSafeHwnd());
    const int y = (::GetSystemMetrics(SM_CYFRAME) + ::GetSystemMetrics(SM_CYCAPTION)) / 2;
    for (int x = ::GetSystemMetrics(SM_CXFRAME); x < canvas->Width(); ++x)
        if (canvas->At(x, y) != kMainActiveCaption) return x;
    return canvas->Width();
}

TEST_F(ZTChildFrameTest, MainCaptionFollowsTheActiveDocument)
{
    auto settled = [&](int previous) {
        testsupport::PumpUntil([&] { return CaptionTextStart(*m_main) != previous; }, 50);
        return CaptionTextStart(*m_main);
    };
    const int nameOnly = CaptionTextStart(*m_main);
    CTestChildFrame* child = NewChild(&m_doc, CRect(10, 10, 300, 200));
    ASSERT_TRUE(child);
    // The longer " - [path]" text, still centred, starts further left.
    const int withPath = settled(nameOnly);
    EXPECT_LT(withPath, nameOnly);
    child->DestroyWindow();
    EXPECT_EQ(settled(withPath), nameOnly);
}

// The rightmost column of the child caption's middle row, left of the
// buttons, that is not the caption picture: where the left-aligned text ends.
int CaptionTextEnd(const CZTChildFrame& frame)
{
    const int y = frame.Caption().Buttons()[kCloseButton].rect.CenterPoint().y;
    const int right = frame.Caption().Buttons()[kMinimizeButton].rect.left;
    for (int x = right - 1; x > 0; --x) {
        const COLORREF c = ::GetPixel(frame.Caption().Buffer(), x, y);
        if (testsupport::Rgb(GetRValue(c), GetGValue(c), GetBValue(c)) != kChildActiveCaption) return x;
    }
    return 0;
}

TEST_F(ZTChildFrameTest, BothCaptionsFollowADocumentSavedElsewhereAtOnce)
{
    CPathDoc doc(L"C:\\sea.jpg");
    CTestChildFrame* child = NewChild(&doc, CRect(10, 10, 400, 200));
    ASSERT_TRUE(child);
    testsupport::PumpPending();
    const int mainStart = CaptionTextStart(*m_main);
    const int childEnd = CaptionTextEnd(*child);
    // The same file name in a deeper folder: the window texts stay as they
    // were, only the paths the captions show grow.
    doc.SetPathName(L"C:\\photos\\saved\\sea.jpg");
    EXPECT_GT(CaptionTextEnd(*child), childEnd);
    testsupport::PumpPending();
    EXPECT_LT(CaptionTextStart(*m_main), mainStart);
}

TEST_F(ZTChildFrameTest, BothCaptionsNameADocumentWithoutAFileByItsTitle)
{
    CPathDoc doc(L"");
    doc.SetTitle(L"新图片1");
    CTestChildFrame* child = NewChild(&doc, CRect(10, 10, 400, 200));
    ASSERT_TRUE(child);
    EXPECT_EQ(CString(L"新图片1"), child->Caption().Text());
    EXPECT_EQ(CString(L"Tulvane - [新图片1]"), m_main->Caption().Text());
    // Saved, it is named by its path.
    doc.SetPathName(L"C:\\photos\\新图片1.jpg");
    EXPECT_EQ(CString(L"C:\\photos\\新图片1.jpg"), child->Caption().Text());
    EXPECT_EQ(CString(L"Tulvane - [C:\\photos\\新图片1.jpg]"), m_main->Caption().Text());
}

}  // namespace
