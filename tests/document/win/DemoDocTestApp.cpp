/*
 * Gives tests of CDemoDoc a live MFC application: a frame window, a document template, a message
 * text file and views that record their update hints. The suite's setup builds the window and
 * texts once; each test then gets a cleared frame link and its own shell, and closes its documents
 * at the end. Tests make a document with NewDoc, drive it through commands sent to the frame, then
 * read back command states, hints and broadcasts. The free functions build small pictures and
 * compare the results.
 */
#include "DemoDocTestApp.h"

#include "TestFiles.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "document/LayerUndoRecord.h"

#include <fstream>
#include <string>

namespace {

class CDemoDocTestApp : public CWinApp {
public:
    CDemoDocTestApp() : CWinApp(L"Tulvane") {}
    // AfxMessageBox ends up here, so no modal box can stall a run. Yes/No questions get IDOK as
    // well, which is neither IDYES nor IDNO.
    int DoMessageBox(LPCTSTR, UINT, UINT) override { return IDOK; }
};

CDemoDocTestApp g_app;

class CHintView : public CView {
    // The template creates its views and child frames from their runtime classes, which needs the
    // dynamic creation macros.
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
    // Recorded without calling the base, which would write to a menu item or control; the probe is
    // attached to neither.
    void SetCheck(int nCheck) override { m_state.check = nCheck; }
    void SetText(LPCTSTR text) override { m_state.text = text; }
};

// Not owned through this pointer: the frame deletes itself when its window is destroyed. The
// template belongs to g_app once added, while g_langDir is deleted by the suite's teardown.
CMDIFrameWnd* g_frame = nullptr;
CMultiDocTemplate* g_template = nullptr;
testsupport::TempDir* g_langDir = nullptr;

// Message texts, keyed undo captions and title formats, as the program's
// LANG.ini holds them.
void WriteLangFile(const std::string& path)
{
    // The byte order mark marks the file as UTF-16. Its hex escape ends only because '[' is no hex
    // digit; a letter from A to F there would be swallowed into it.
    const std::wstring text =
        L"\xFEFF[TULVANE]\r\nDemoDoc148=底片效果\r\nDemoDoc150=去色\r\nDemoDoc160=浮雕效果\r\n"
        L"DemoDoc147=棕褐效果\r\nDemoDoc145=银盐效果\r\n"
        // Titles of new documents: the counter, then the source's title.
        L"DemoDoc12=副本%d（%s）\r\nDemoDoc16=红%d（%s）\r\nDemoDoc17=绿%d（%s）\r\nDemoDoc18=蓝%d（%s）\r\n"
        L"DemoDoc19=YUV-Y%d（%s）\r\nDemoDoc20=U%d（%s）\r\nDemoDoc21=V%d（%s）\r\nDemoDoc22=色相%d（%s）\r\n"
        L"DemoDoc23=饱和度%d（%s）\r\nDemoDoc24=亮度%d（%s）\r\nDemoDoc25=青%d（%s）\r\nDemoDoc26=品红%d（%s）\r\n"
        L"DemoDoc27=黄%d（%s）\r\nDemoDoc28=黑%d（%s）\r\nDemoDoc30=混合%d\r\nDemoDoc31=YIQ-Y%d（%s）\r\n"
        L"DemoDoc32=I%d（%s）\r\nDemoDoc33=Q%d（%s）\r\nDemoDoc34=X%d（%s）\r\nDemoDoc35=XYZ-Y%d（%s）\r\n"
        L"DemoDoc36=Z%d（%s）\r\nDemoDoc37=透明度%d（%s）\r\n"
        // The frames question and the plain default file name.
        L"DemoDoc2=共有%d帧，要把其余各帧分别打开吗？\r\nDemoDoc11=未命名图片\r\n"
        // A failed save, and its reasons; a failed open.
        L"DemoDoc5=没有保存\r\nDemoDoc6=%s 至多 %d×%d，此图 %d×%d\r\nDemoDoc7=写不进文件\r\n"
        L"DemoDoc8=内存不够转成 %s\r\nDemoDoc9=%s 不收（%s）\r\n"
        L"DemoDoc13=坏了或不是图片\r\nDemoDoc14=读不了文件\r\n"
        // The readers' and writers' reasons.
        L"FileReason1=不完整\r\nFileReason2=损坏\r\nFileReason3=不是这种格式\r\nFileReason4=不支持\r\n"
        L"FileReason5=内存不足\r\nFileReason6=没有这一帧\r\nFileReason7=已取消\r\nFileReason8=太大\r\n"
        L"FileReason9=存不下\r\nFileReason10=写入出错\r\n";
    // Text mode would put a single 0x0D byte before each 0x0A and so shift all the two-byte
    // characters after it.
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

    // One template for the program's life, as the application has: commands
    // that make documents take the first one.
    if (!g_template) {
        g_template = new CMultiDocTemplate(0, RUNTIME_CLASS(CDemoDoc), RUNTIME_CLASS(CTestChild), RUNTIME_CLASS(CHintView));
        g_app.AddDocTemplate(g_template);
    }
    g_frame = new CMDIFrameWnd;
    if (!g_frame->Create(nullptr, L"Tulvane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 800, 600))) {
        g_frame = nullptr;  // deleted with its window
        return;
    }
    // Must be set before the first document: MDI child frames created without a parent attach to
    // the main window.
    g_app.m_pMainWnd = g_frame;
    g_frame->ShowWindow(SW_SHOW);
}

void DemoDocTest::TearDownTestSuite()
{
    // No longer the main window, so its end posts no quit message that would
    // end the next modal loop at once.
    g_app.m_pMainWnd = nullptr;
    if (g_frame) g_frame->DestroyWindow();
    g_frame = nullptr;
    delete g_langDir;
    g_langDir = nullptr;
}

void DemoDocTest::SetUp()
{
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_NE(nullptr, g_frame);
    s_link.Clear();
    SetMainFrameLink(&s_link);
    SetAppShell(&m_shell);
}

void DemoDocTest::TearDown()
{
    // Closes without offering to save modified documents, and while the link and shell are still
    // set, so that closing can still use them.
    g_app.CloseAllDocuments(FALSE);
    SetMainFrameLink(nullptr);
    SetAppShell(nullptr);
}

std::vector<CDemoDoc*> DemoDocTest::OpenDocuments()
{
    std::vector<CDemoDoc*> docs;
    for (POSITION pos = g_template->GetFirstDocPosition(); pos;)
        docs.push_back(static_cast<CDemoDoc*>(g_template->GetNextDoc(pos)));
    return docs;
}

CMultiDocTemplate* DemoDocTest::Template() { return g_template; }

CDemoDoc* DemoDocTest::NewDoc(const CDibImage* picture)
{
    CDemoDoc* doc = static_cast<CDemoDoc*>(g_template->OpenDocumentFile(nullptr));
    if (!doc) return nullptr;
    if (picture) {
        // EXPECT rather than ASSERT, since the fatal form can't be used in a function that returns
        // a value.
        EXPECT_NE(nullptr, doc->m_layers.OpenImage(picture));
        doc->SetModifiedFlag(FALSE);  // unchanged, as every road that opens a picture leaves it
    }
    // Drops what creation itself caused, such as the view's initial update, so a test sees only
    // its own effects. The broadcast list is shared, so take an earlier document's broadcasts
    // before making another.
    TakeHints(doc);
    TakeBroadcasts();
    return doc;
}

// Returns after the command has run. MFC checks the command's update state first, so a disabled
// command does nothing.
void DemoDocTest::Send(UINT id) { g_frame->SendMessage(WM_COMMAND, id, 0); }

CommandState DemoDocTest::StateOf(UINT id)
{
    CStateProbe probe;
    probe.m_nID = id;
    // With TRUE, a command whose update handler never calls Enable is enabled or disabled by
    // whether a command handler exists.
    probe.DoUpdate(g_frame, TRUE);
    return probe.m_state;
}

std::vector<LPARAM> DemoDocTest::TakeHints(CDemoDoc* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    CHintView* view = pos ? static_cast<CHintView*>(doc->GetNextView(pos)) : nullptr;
    if (!view) return {};
    std::vector<LPARAM> hints;
    // Swapping empties the view's list, so the next call returns only later hints. Only the
    // document's first view is read.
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

// RGBQUAD starts with blue, so blue grows with x, green with y, and red falls with both: pixel
// (1,2) has blue 50, green 130, red 157. Up to 8 by 5 pixels no channel wraps; at x = 8 blue would
// be 260, stored as 4.
CDibImage MakeFixture(DWORD width, DWORD height)
{
    CDibImage img(width, height, 24);
    for (DWORD y = 0; y < height; ++y)
        for (DWORD x = 0; x < width; ++x)
            img.SetPixelColor(LONG(x), LONG(y), RGBQUAD{BYTE(20 + x * 30), BYTE(40 + y * 45), BYTE(200 - x * 9 - y * 17), 0});
    return img;
}

// Alpha depends on the column only, from 250 at x = 0 down to 5 at x = 7; a ninth column would
// wrap to 226.
CDibImage MakeAlphaFixture()
{
    CDibImage img = MakeFixture();
    img.AlphaCreate();
    for (LONG y = 0; y < LONG(img.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(img.GetWidth()); ++x) img.AlphaSet(x, y, BYTE(250 - x * 35));
    return img;
}

CString CurrentCaption(const CDemoDoc* doc)
{
    POSITION pos = doc->m_layers.GetCurrentHistoryPosition();
    const CLayerUndoRecord* record = pos ? doc->m_layers.GetNextHistoryRecord(pos) : nullptr;
    return record ? record->m_strCaption : CString(L"(none)");
}

::testing::AssertionResult GrewAndWasHidden(const std::vector<int>& shown, size_t steps)
{
    // At least one setting per step plus the closing 101, which also makes the back() and [0]
    // reads below valid.
    if (shown.size() < steps + 1) return ::testing::AssertionFailure() << shown.size() << " settings";
    if (shown.back() != 101) return ::testing::AssertionFailure() << "last set to " << shown.back();
    if (shown[0] < 1) return ::testing::AssertionFailure() << "first set to " << shown[0];
    // Leaves out the final 101: for 10, 50, 100, 101 it checks 10 with 50 and 50 with 100. A
    // repeated value fails too. Adding to i avoids the unsigned wrap that size() - 2 would give
    // for a single entry.
    for (size_t i = 0; i + 2 < shown.size(); ++i)
        if (shown[i] >= shown[i + 1] || shown[i + 1] > 100)
            return ::testing::AssertionFailure() << "set to " << shown[i] << " then " << shown[i + 1];
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult SamePixelsAndAlpha(const CDibImage& a, const CDibImage& b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return ::testing::AssertionFailure() << "sizes " << a.GetWidth() << "x" << a.GetHeight() << " and "
                                             << b.GetWidth() << "x" << b.GetHeight();
    // Once both agree on having alpha, testing a alone in the loop is enough.
    if (a.AlphaIsValid() != b.AlphaIsValid()) return ::testing::AssertionFailure() << "one has alpha";
    for (LONG y = 0; y < LONG(a.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(a.GetWidth()); ++x) {
            // The reserved byte is left out of the comparison; the first differing pixel, row by
            // row, ends it.
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue ||
                (a.AlphaIsValid() && a.AlphaGet(x, y) != b.AlphaGet(x, y)))
                return ::testing::AssertionFailure() << "pixel (" << x << "," << y << ") differs";
        }
    return ::testing::AssertionSuccess();
}
