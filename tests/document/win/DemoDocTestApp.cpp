#include "DemoDocTestApp.h"

#include "TestFiles.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"

#include <fstream>
#include <string>

namespace {

class CDemoDocTestApp : public CWinApp {
public:
    CDemoDocTestApp() : CWinApp(L"Tulvane") {}
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CDemoDocTestApp g_app;

class CHintView : public CView {
    DECLARE_DYNCREATE(CHintView)
public:
    std::vector<LPARAM> m_hints;
    void OnDraw(CDC*) override {}
    void OnUpdate(CView*, LPARAM lHint, CObject*) override { m_hints.push_back(lHint); }
};
IMPLEMENT_DYNCREATE(CHintView, CView)

class CTestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(CTestChild)
};
IMPLEMENT_DYNCREATE(CTestChild, CMDIChildWnd)

class CStateProbe : public CCmdUI {
public:
    CommandState m_state;
    void Enable(BOOL bOn) override { m_state.handled = true; m_state.enabled = bOn != FALSE; CCmdUI::Enable(bOn); }
    void SetCheck(int nCheck) override { m_state.check = nCheck; }
    void SetText(LPCTSTR text) override { m_state.text = text; }
};

CMDIFrameWnd* g_frame = nullptr;
CMultiDocTemplate* g_template = nullptr;
testsupport::TempDir* g_langDir = nullptr;

// The message texts of the keyed undo captions, as the program's LANG.ini holds them.
void WriteLangFile(const std::string& path)
{
    const std::wstring text =
        L"\xFEFF[TULVANE]\r\nDemoDoc148=底片效果\r\nDemoDoc150=去色\r\nDemoDoc160=浮雕效果\r\n"
        L"DemoDoc147=棕褐效果\r\nDemoDoc145=银盐效果\r\n";
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof(wchar_t)));
}

}  // namespace

CRecordingFrameLink DemoDocTest::s_link;

void DemoDocTest::SetUpTestSuite()
{
    g_langDir = new testsupport::TempDir;
    const std::string lang = g_langDir->File("LANG.ini");
    WriteLangFile(lang);
    g_messageText.SetFile(CString::FromUtf8(lang.c_str()));
    g_messageText.SetSection(L"TULVANE");

    g_template = new CMultiDocTemplate(0, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CHintView));
    g_app.AddDocTemplate(g_template);
    g_frame = new CMDIFrameWnd;
    if (!g_frame->Create(nullptr, L"Tulvane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) {
        g_frame = nullptr;  // deleted with its window
        return;
    }
    g_app.m_pMainWnd = g_frame;
    g_frame->ShowWindow(SW_SHOW);
}

void DemoDocTest::TearDownTestSuite()
{
    if (g_frame) g_frame->DestroyWindow();
    g_frame = nullptr;
    g_app.m_pMainWnd = nullptr;
    delete g_langDir;
    g_langDir = nullptr;
}

void DemoDocTest::SetUp()
{
    ASSERT_NE(nullptr, g_frame);
    s_link.Clear();
    SetMainFrameLink(&s_link);
}

void DemoDocTest::TearDown()
{
    g_app.CloseAllDocuments(FALSE);
    SetMainFrameLink(nullptr);
}

CDemoDoc* DemoDocTest::NewDoc(const CDibImage* picture)
{
    CDemoDoc* doc = static_cast<CDemoDoc*>(g_template->OpenDocumentFile(nullptr));
    if (!doc) return nullptr;
    if (picture) {
        EXPECT_NE(nullptr, doc->m_layers.OpenImage(picture));
    }
    TakeHints(doc);
    TakeBroadcasts();
    return doc;
}

void DemoDocTest::Send(UINT id) { g_frame->SendMessage(WM_COMMAND, id, 0); }

CommandState DemoDocTest::StateOf(UINT id)
{
    CStateProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(g_frame, TRUE);
    return probe.m_state;
}

std::vector<LPARAM> DemoDocTest::TakeHints(CDemoDoc* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    CHintView* view = pos ? static_cast<CHintView*>(doc->GetNextView(pos)) : nullptr;
    if (!view) return {};
    std::vector<LPARAM> hints;
    hints.swap(view->m_hints);
    return hints;
}

std::vector<int> DemoDocTest::TakeBroadcasts()
{
    std::vector<int> codes;
    for (const auto& b : s_link.m_broadcasts) codes.push_back(b.first);
    s_link.m_broadcasts.clear();
    return codes;
}

CDibImage MakeFixture(DWORD width, DWORD height)
{
    CDibImage img(width, height, 24);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            img.SetPixelColor(LONG(x), LONG(y), RGBQUAD{BYTE(20 + x * 30), BYTE(40 + y * 45), BYTE(200 - x * 9 - y * 17), 0});
    return img;
}

CDibImage MakeAlphaFixture()
{
    CDibImage img = MakeFixture();
    img.AlphaCreate();
    for (LONG y = 0; y < LONG(img.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(img.GetWidth()); ++x) img.AlphaSet(x, y, BYTE(250 - x * 35));
    return img;
}

::testing::AssertionResult SamePixels(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "sizes " << a.GetWidth() << "x" << a.GetHeight() << " and "
                                             << b.GetWidth() << "x" << b.GetHeight();
    if (a.AlphaIsValid() != b.AlphaIsValid()) return ::testing::AssertionFailure() << "one has alpha";
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                (a.AlphaIsValid() && a.AlphaGet(x, y) != b.AlphaGet(x, y)))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}
