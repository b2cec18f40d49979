#include "BrushPanelHost.h"

#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "win/TestWindow.h"

#include <cstdlib>

namespace {

class CBrushTestApp : public CWinApp {
public:
    CBrushTestApp() : CWinApp(L"Tulvane") {}
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CBrushTestApp g_app;

class CPlainView : public CView {
    DECLARE_DYNCREATE(CPlainView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPlainView, CView)

class CPlainChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CPlainChild)
};
IMPLEMENT_DYNCREATE(CPlainChild, CMDIChildWnd)

CMultiDocTemplate* g_template = nullptr;

// The panels read their skins, textures and texts from the program folder
// this build wrote; the documents live in one main window.
class BrushEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* folder = std::getenv("TULVANE_PROGRAM_FOLDER");
        g_strAppFolder = CString::FromUtf8(folder ? folder : ".");
        g_dialogText.SetFile(g_strAppFolder + L"\\FRAME.ini");
        g_dialogText.SetSection(L"HEAD");
        g_messageText.SetFile(g_strAppFolder + L"\\LANG.ini");
        g_messageText.SetSection(L"TULVANE");
        g_template = new CMultiDocTemplate(0, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CPlainChild),
                                           RUNTIME_CLASS(CPlainView));
        g_app.AddDocTemplate(g_template);
        m_frame = new CMDIFrameWnd;
        if (!m_frame->Create(nullptr, L"Tulvane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700))) return;
        g_app.m_pMainWnd = m_frame;
        m_frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        g_app.m_pMainWnd = nullptr;
        if (m_frame && m_frame->m_hWnd) m_frame->DestroyWindow();
        g_imageCache.Clear();
    }

private:
    CMDIFrameWnd* m_frame = nullptr;
};

const auto* const g_environment = ::testing::AddGlobalTestEnvironment(new BrushEnvironment);

}  // namespace

namespace brushtest {

CDibImage SolidPicture(int w, int h, COLORREF color)
{
    CDibImage picture(DWORD(w), DWORD(h), 24);
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x) picture.SetPixelColor(x, y, Quad(color));
    return picture;
}

::testing::AssertionResult SamePicture(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "sizes differ";
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                a.AlphaGet(x, y) != b.AlphaGet(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}

void BrushPanelTest::SetUp()
{
    ASSERT_NE(nullptr, g_app.m_pMainWnd);
    SetAppShell(&m_shell);
}

void BrushPanelTest::TearDown()
{
    m_panel.reset();
    g_app.CloseAllDocuments(FALSE);
    SetAppShell(nullptr);
}

void BrushPanelTest::OpenPhoto(const CDibImage& picture)
{
    m_doc = static_cast<CDemoDoc*>(g_template->OpenDocumentFile(nullptr));
    ASSERT_NE(nullptr, m_doc);
    ASSERT_NE(nullptr, m_doc->m_layers.OpenImage(&picture));
    POSITION pos = m_doc->GetFirstViewPosition();
    m_view = m_doc->GetNextView(pos);
    ASSERT_NE(nullptr, m_view);
}

CString BrushPanelTest::LastStepName()
{
    POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
    return pos ? m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption : CString();
}

void BrushPanelTest::Click(UINT id)
{
    m_panel->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), LPARAM(::GetDlgItem(m_panel->m_hWnd, int(id))));
}

void BrushPanelTest::Drag(CWnd& wnd, const std::vector<CPoint>& points)
{
    testsupport::Mouse(wnd.m_hWnd, WM_MOUSEMOVE, points.front().x, points.front().y);
    testsupport::Mouse(wnd.m_hWnd, WM_LBUTTONDOWN, points.front().x, points.front().y);
    for (size_t i = 1; i < points.size(); ++i)
        testsupport::Mouse(wnd.m_hWnd, WM_MOUSEMOVE, points[i].x, points[i].y, MK_LBUTTON);
    testsupport::Mouse(wnd.m_hWnd, WM_LBUTTONUP, points.back().x, points.back().y);
}

CPoint BrushPanelTest::ClientOf(const CRect& imageRect, float zoom, float x, float yFromTop)
{
    return CPoint(imageRect.left + int(x * zoom), imageRect.top + int(yFromTop * zoom));
}

}  // namespace brushtest
