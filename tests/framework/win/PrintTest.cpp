// Print preview of a view under Wine: the view prepares one page, draws it
// through OnPrint into the preview, which shows it scaled on its paper and
// closes on Esc. (Printing itself needs a printer, which the test machine
// does not have.)
#include "FrameworkTestApp.h"

#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class CPageView : public CView {
public:
    int m_prepares = 0, m_prints = 0;
    BOOL m_sawPrinting = FALSE;
    UINT m_page = 0;
    CRect m_drawRect;

    void OnDraw(CDC* pDC) override {
        // The page's middle third, in a colour nothing else has.
        CRect r = m_drawRect;
        CRect mid(r.Width() / 3, r.Height() / 3, 2 * r.Width() / 3, 2 * r.Height() / 3);
        pDC->FillSolidRect(&mid, RGB(30, 90, 200));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
        ++m_prepares;
        pInfo->SetMaxPage(1);
        return DoPreparePrinting(pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
        ++m_prints;
        m_sawPrinting = pDC->IsPrinting();
        m_page = pInfo->m_nCurPage;
        m_drawRect = pInfo->m_rectDraw;
        CView::OnPrint(pDC, pInfo);
    }
    void PostNcDestroy() override {}
};

BOOL CALLBACK FindPreview(HWND hWnd, LPARAM lParam) {
    wchar_t title[32] = {};
    ::GetWindowTextW(hWnd, title, 31);
    if (std::wstring(title) == L"打印预览") {
        *(HWND*)lParam = hWnd;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

TEST(PrintTest, PreviewShowsTheFirstPageDrawnByTheView) {
    CFrameWnd* frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, L"print", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
    CPageView view;
    ASSERT_TRUE(view.Create(nullptr, L"view", WS_VISIBLE, CRect(0, 0, 200, 100), frame, AFX_IDW_PANE_FIRST));
    view.OnFilePrintPreview();
    EXPECT_EQ(1, view.m_prepares);
    EXPECT_EQ(1, view.m_prints);
    EXPECT_TRUE(view.m_sawPrinting);
    EXPECT_EQ(1u, view.m_page);
    EXPECT_FALSE(view.m_drawRect.IsRectEmpty());

    HWND hPreview = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), &FindPreview, (LPARAM)&hPreview);
    ASSERT_NE(nullptr, hPreview);
    ::UpdateWindow(hPreview);
    PumpApp([] { return true; }, 3);
    testsupport::Capture cap = testsupport::CaptureClient(hPreview);
    ASSERT_GT(cap.width, 0);
    EXPECT_TRUE(cap.SaveBmp("print_preview.bmp"));
    auto count = [&](uint32_t rgb) {
        return std::count_if(cap.pixels.begin(), cap.pixels.end(), [&](uint32_t p) { return (p & 0xFFFFFF) == rgb; });
    };
    EXPECT_GT(count(0x1E5AC8u), 1000);  // the page's drawing, RGB(30, 90, 200)
    EXPECT_GT(count(0xFFFFFFu), 1000);  // the paper
    EXPECT_GT(count(0x808080u), 1000);  // the desk

    ::PostMessageW(hPreview, WM_KEYDOWN, VK_ESCAPE, 1);
    EXPECT_TRUE(PumpApp([&] { return !::IsWindow(hPreview); }));
    frame->DestroyWindow();
}
