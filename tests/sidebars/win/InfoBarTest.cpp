// The information page in a real window: its panels stacked by height, the
// history list's clicks and keys, the file information's lines of a JPEG the
// test writes, the changes each panel follows, the close boxes, a
// document closed under the page, and the navigator over a half-size view:
// the whole photo with the red frame where the view is, the strip's size and
// zoom or readout, and a held button that scrolls whatever it pressed on.
#include "BarsTestDoc.h"
#include "SidebarTestApp.h"

#include "TestFiles.h"
#include "app/AppFolder.h"
#include "app/win/LangText.h"
#include "document/ImageCache.h"
#include "document/ImageLayer.h"
#include "document/Layer.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "sidebars/win/InfoBar.h"
#include "sidebars/win/NavigableView.h"
#include "sidebars/win/NavigatorPanel.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using namespace sidebartest;

namespace {

using Bytes = std::vector<BYTE>;

void Put16(Bytes& b, size_t at, unsigned v)
{
    b[at] = BYTE(v);
    b[at + 1] = BYTE(v >> 8);
}

void Put32(Bytes& b, size_t at, unsigned v)
{
    for (int i = 0; i < 4; ++i) b[at + size_t(i)] = BYTE(v >> (8 * i));
}

// An EXIF block (little-endian) with the camera model, and in its EXIF
// directory exposure 1/125 s, f/2.8, ISO 200 and 7.4 mm.
Bytes CameraBlock()
{
    Bytes tiff(124, 0);
    tiff[0] = 'I', tiff[1] = 'I';
    Put16(tiff, 2, 0x2A);
    Put32(tiff, 4, 8);
    const auto entry = [&](size_t at, unsigned tag, unsigned type, unsigned count, unsigned value) {
        Put16(tiff, at, tag);
        Put16(tiff, at + 2, type);
        Put32(tiff, at + 4, count);
        Put32(tiff, at + 8, value);
    };
    Put16(tiff, 8, 2);
    entry(10, 0x0110, 2, 7, 38);   // model
    entry(22, 0x8769, 4, 1, 46);   // the EXIF directory
    memcpy(&tiff[38], "PX-100", 7);
    Put16(tiff, 46, 4);
    entry(48, 0x829A, 5, 1, 100);  // exposure
    entry(60, 0x829D, 5, 1, 108);  // f-number
    entry(72, 0x8827, 3, 1, 200);  // ISO
    entry(84, 0x920A, 5, 1, 116);  // focal length
    const unsigned rationals[] = {1, 125, 28, 10, 74, 10};
    for (size_t i = 0; i < 6; ++i) Put32(tiff, 100 + 4 * i, rationals[i]);
    Bytes block = {'E', 'x', 'i', 'f', 0, 0};
    block.insert(block.end(), tiff.begin(), tiff.end());
    return block;
}

// A 40 x 30 JPEG with the camera block after its start marker, as a file.
CString WriteCameraJpeg(const testsupport::TempDir& dir)
{
    auto picture = Plain(40, 30, RGB(90, 140, 200));
    BYTE* encoded = nullptr;
    LONG size = 0;
    if (!picture->Encode(encoded, size, 3)) return CString();
    const Bytes exif = CameraBlock();
    Bytes out(encoded, encoded + 2);
    const size_t length = exif.size() + 2;
    out.insert(out.end(), {0xFF, 0xE1, BYTE(length >> 8), BYTE(length)});
    out.insert(out.end(), exif.begin(), exif.end());
    out.insert(out.end(), encoded + 2, encoded + size);
    free(encoded);
    const std::string path = dir.Path() + "\\camera.jpg";
    FILE* f = fopen(path.c_str(), "wb");
    if (!f) return CString();
    fwrite(out.data(), 1, out.size(), f);
    fclose(f);
    return CString::FromUtf8(path.c_str());
}

// The pixels of a panel's strip (box, client pixels) that differ from its
// text as the painted panels draw it: black in their 12-pixel font, aligned
// in the text box, on a plain ground. The panel is repainted first.
int StripDiffers(HWND panel, const CRect& box, COLORREF ground, const CRect& textBox, const wchar_t* text,
                 UINT align)
{
    testsupport::GdiCanvas drawn(box.Width(), box.Height());
    CBrush plain(ground);
    const CRect local(0, 0, box.Width(), box.Height());
    ::FillRect(drawn.Dc(), &local, HBRUSH(plain.m_hObject));
    CFont font;
    font.CreateFont(12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, g_messageText.GetText(L"TabPanelH01"));
    HGDIOBJ old = ::SelectObject(drawn.Dc(), font.m_hObject);
    ::SetBkMode(drawn.Dc(), TRANSPARENT);
    ::SetTextColor(drawn.Dc(), 0);
    CRect line = textBox;
    line.OffsetRect(-box.left, -box.top);
    ::DrawTextW(drawn.Dc(), text, -1, &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
    ::SelectObject(drawn.Dc(), old);
    ::RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const testsupport::Capture shot = testsupport::CaptureClient(panel);
    int wrong = 0;
    for (int y = 0; y < box.Height(); ++y)
        for (int x = 0; x < box.Width(); ++x) wrong += shot.At(box.left + x, box.top + y) != drawn.At(x, y);
    return wrong;
}

class InfoBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldFolder = g_strAppFolder;
        g_strAppFolder = L"C:\\no-such-folder";
        m_frame.SetWindowPos(nullptr, 0, 0, 300, 700, SWP_NOZORDER);
        ASSERT_TRUE(m_page.Create(CInfoBar::IDD, &m_frame));
        m_installed.link.m_pages.push_back(&m_page);
        m_page.Place(0, 0, 132, 500);
    }
    void TearDown() override
    {
        m_docs.clear();
        m_page.DestroyWindow();
        g_imageCache.Clear();
        g_strAppFolder = m_oldFolder;
    }

    CRect PanelRect(CWnd& panel)
    {
        if (!panel.IsWindowVisible()) return CRect();
        CRect r;
        panel.GetWindowRect(&r);
        m_page.ScreenToClient(&r);
        return r;
    }
    CDemoDoc* CameraDocument()
    {
        auto doc = std::make_unique<CDemoDoc>();
        if (!doc->m_layers.OpenImageFile(WriteCameraJpeg(m_dir))) return nullptr;
        m_docs.push_back(std::move(doc));
        return m_docs.back().get();
    }
    // Records "打开图片", "添加图层", "删除图层", "打开图片": a second
    // picture opened over the first, the last two one step.
    CDemoDoc* ReopenedDocument()
    {
        m_docs.push_back(LayeredDocument({RGB(200, 100, 50)}));
        CDemoDoc* doc = m_docs.back().get();
        doc->AddImageLayer(Plain(40, 30, RGB(50, 100, 200)).get());
        doc->m_layers.OpenImage(Plain(40, 30, RGB(90, 140, 200)).get());
        return doc;
    }
    // Three whole pictures over the opening in a history with room for
    // none beside what the layer shows: it keeps the newest step and the
    // one before it.
    CDemoDoc* BudgetedDocument()
    {
        m_docs.push_back(LayeredDocument({RGB(200, 100, 50)}));
        CDemoDoc* doc = m_docs.back().get();
        doc->m_layers.SetHistoryBudget(0);
        for (COLORREF colour : {RGB(10, 20, 30), RGB(40, 50, 60), RGB(70, 80, 90)})
            static_cast<CImageLayer*>(doc->m_layers.GetLayerAt(0))->SetImage(L"特效", Plain(40, 30, colour).get());
        return doc;
    }
    HWND History() { return m_page.History().List().m_hWnd; }

    CInstalledLink m_installed;
    testsupport::TempDir m_dir;
    CString m_oldFolder;
    CRecordingFrame m_frame;
    CInfoBar m_page;
    std::vector<std::unique_ptr<CDemoDoc>> m_docs;
};

TEST_F(InfoBarTest, PanelsStackByTheirHeights)
{
    CDemoDoc* camera = CameraDocument();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->m_layers.GetExifImage(), nullptr);
    const struct {
        const char* name;
        int height;
        bool exif, exifShown, navigatorShown;
        CRect exifRect, history, navigator;
    } cases[] = {
        {"EXIF, 500 high", 500, true, true, true, {0, 27, 132, 201}, {0, 201, 132, 333}, {0, 333, 132, 498}},
        {"EXIF, 400 high", 400, true, true, true, {0, 27, 132, 183}, {0, 183, 132, 266}, {0, 266, 132, 398}},
        {"no document", 500, false, true, true, {0, 27, 132, 105}, {0, 105, 132, 333}, {0, 333, 132, 498}},
        {"navigator hidden", 500, true, true, false, {0, 27, 132, 201}, {0, 201, 132, 500}, {}},
        {"file information hidden", 500, true, false, true, {}, {0, 27, 132, 333}, {0, 333, 132, 498}},
    };
    for (const auto& c : cases) {
        m_page.OnDocUpdate(c.exif ? 0x2 : 0x1, c.exif ? camera : nullptr);
        m_page.ShowExifPanel(c.exifShown);
        m_page.ShowNavigator(c.navigatorShown);
        m_page.Place(0, 0, 132, c.height);
        EXPECT_EQ(PanelRect(m_page.ExifPanel()), c.exifRect) << c.name;
        EXPECT_EQ(PanelRect(m_page.History()), c.history) << c.name;
        EXPECT_EQ(PanelRect(m_page.Navigator()), c.navigator) << c.name;
        m_page.ShowExifPanel(TRUE);
        m_page.ShowNavigator(TRUE);
    }
}

TEST_F(InfoBarTest, TheFileInformationShowsTheCamerasLines)
{
    CDemoDoc* camera = CameraDocument();
    ASSERT_NE(camera, nullptr);
    m_page.OnDocUpdate(0x2, camera);
    PixelAt(m_page.ExifPanel().m_hWnd, 1, 1);
    std::vector<std::string> lines;
    for (const CString& line : m_page.ExifPanel().GetLines()) lines.push_back(line.ToUtf8());
    EXPECT_EQ(lines, (std::vector<std::string>{"相机：PX-100", "快门：0.008秒(1/125)", "光圈：f/2.8", "ISO ：200",
                                               "焦距：7.4mm"}));
    EXPECT_EQ(m_page.ExifPanel().GetExifButtonRect(), CRect(109, 154, 125, 170));
    // The histogram counted the photo.
    EXPECT_EQ(m_page.ExifPanel().Histogram().GetImage(), camera->GetActiveImage());

    // A low page leaves out the focal length; the button sits beside ISO.
    m_page.Place(0, 0, 132, 400);
    PixelAt(m_page.ExifPanel().m_hWnd, 1, 1);
    EXPECT_EQ(m_page.ExifPanel().GetLines().size(), 4u);
    EXPECT_EQ(m_page.ExifPanel().GetExifButtonRect(), CRect(109, 136, 125, 152));
}

// Whether the histogram is filled from its top to its bottom near where
// `level` lies across it (spikes of flat pictures run off the top).
bool SpikeAt(CWnd& histogram, int level)
{
    CRect client;
    histogram.GetClientRect(&client);
    ::RedrawWindow(histogram.m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const auto shown = testsupport::CaptureClient(histogram.m_hWnd);
    const int x = level * client.Width() / 256;
    bool top = false, bottom = false;
    for (int dx = std::max(-x, -2); dx <= 2 && x + dx < client.Width(); ++dx) {
        top = top || shown.At(x + dx, 1) != 0xF3F3F3u;
        bottom = bottom || shown.At(x + dx, client.Height() - 2) != 0xF3F3F3u;
    }
    return top && bottom;
}

// Before, the page's histogram of a picture of one pixel was empty, as of
// any flat picture: a level alone was a spike narrower than a pixel.
TEST_F(InfoBarTest, TheHistogramOfAFlatPictureOfOnePixelOrManyShowsItsLevels)
{
    for (const SIZE size : {SIZE{1, 1}, SIZE{400, 300}})
        for (COLORREF colour : {RGB(40, 90, 160), RGB(0, 0, 0), RGB(255, 255, 255)}) {
            SCOPED_TRACE(std::to_string(size.cx) + " x " + std::to_string(size.cy) + ", colour " +
                         std::to_string(colour));
            m_docs.push_back(LayeredDocument({colour}, size.cx, size.cy));
            m_page.OnDocUpdate(0x2, m_docs.back().get());
            CWnd& histogram = m_page.ExifPanel().Histogram();
            for (int level : {GetRValue(colour), GetGValue(colour), GetBValue(colour)})
                EXPECT_TRUE(SpikeAt(histogram, level)) << level;
        }
}

TEST_F(InfoBarTest, AHistoryClickStepsToTheRecordWithItsChainArguments)
{
    CDemoDoc* doc = ReopenedDocument();
    ASSERT_EQ(HistoryCaptions(*doc),
              (std::vector<std::string>{"打开图片", "添加图层", "删除图层", "打开图片"}));
    m_page.OnDocUpdate(0x2, doc);
    const struct {
        const char* name;
        int row;
        int current;  // after the click
        int layers;
        bool told;
    } cases[] = {
        // Undo(1) takes back only the second opening, Undo(0) the first
        // picture's deletion: the added layer stays. Chained undos would
        // have taken it too.
        {"back to the added layer", 1, 1, 2, true},
        {"the current record", 1, 1, 2, false},
        {"to the start", 0, 0, 1, true},
        // Redo(2), Redo(1), Redo(0): the second picture comes with the last.
        {"to the end", 3, 3, 2, true},
        {"below the records", 9, 3, 2, false},
    };
    for (const auto& c : cases) {
        m_installed.link.m_codes.clear();
        PostClick(History(), 30, 16 * c.row + 8);
        EXPECT_EQ(doc->m_layers.GetHistoryIndex(), c.current) << c.name;
        EXPECT_EQ(doc->m_layers.GetLayerCount(), c.layers) << c.name;
        // Told with the history bit, so that the page itself follows.
        EXPECT_EQ(m_installed.link.m_codes, c.told ? std::vector<int>{0x180} : std::vector<int>{}) << c.name;
    }
    // A release on another row than the press does nothing.
    PostMouse(History(), WM_LBUTTONDOWN, 30, 8, MK_LBUTTON);
    PostMouse(History(), WM_LBUTTONUP, 30, 24);
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 3);
}

// The list shows the records the history kept: its first row is the oldest
// one left, and a row below them steps nowhere.
TEST_F(InfoBarTest, AHistoryThatDroppedItsOldestStepsListsWhatStays)
{
    CDemoDoc* doc = BudgetedDocument();
    m_page.OnDocUpdate(0x2, doc);
    ASSERT_EQ(HistoryCaptions(*doc), (std::vector<std::string>{"特效", "特效"}));
    PostClick(History(), 30, 8);
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 0);
    EXPECT_EQ(doc->GetBackgroundImage()->GetPixelColor(0, 0).rgbRed, 40);
    PostClick(History(), 30, 16 * 2 + 8);
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 0);
    PostClick(History(), 30, 16 + 8);
    EXPECT_EQ(doc->m_layers.GetHistoryIndex(), 1);
    EXPECT_EQ(doc->GetBackgroundImage()->GetPixelColor(0, 0).rgbRed, 70);
}

TEST_F(InfoBarTest, TheHistoryTitleCountsTheRecordsOfTheDocumentShown)
{
    // The title left in the strip's text box, on the plain strip (this
    // program folder has no strip picture).
    const CRect box(0, 0, 122, 20);
    m_docs.push_back(std::make_unique<CDemoDoc>());
    CDemoDoc* empty = m_docs.back().get();
    CDemoDoc* reopened = ReopenedDocument();
    CDemoDoc* budgeted = BudgetedDocument();
    const struct {
        CDemoDoc* shown;  // null: the shown document closed
        const wchar_t* title;
    } cases[] = {{reopened, L"历史记录 [4]"},
                 {budgeted, L"历史记录 [2]"},
                 {empty, L"历史记录 [0]"},
                 {nullptr, L"历史记录"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(CString(c.title).ToUtf8());
        if (c.shown) m_page.OnDocUpdate(0x2, c.shown);
        else m_page.OnDocUpdate(0x4, empty);
        EXPECT_EQ(0, StripDiffers(m_page.History().m_hWnd, box, 0xEBE9E1, CRect(5, 0, box.right, box.bottom),
                                  c.title, DT_LEFT));
    }
}

TEST_F(InfoBarTest, ArrowKeysOnTheHistoryRunUndoAndRedo)
{
    m_page.OnDocUpdate(0x2, ReopenedDocument());
    for (WPARAM key : {VK_UP, VK_DOWN, VK_LEFT}) {
        MSG msg{History(), WM_KEYDOWN, key, 0, 0, {0, 0}};
        m_page.History().List().PreTranslateMessage(&msg);
    }
    EXPECT_EQ(m_frame.m_commands, (std::vector<UINT>{57643, 57644}));
}

TEST_F(InfoBarTest, EachPanelFollowsItsOwnChanges)
{
    CDemoDoc* a = ReopenedDocument();
    CDemoDoc* b = ReopenedDocument();
    m_page.OnDocUpdate(0x2, a);
    // A closing document that is not shown changes nothing.
    m_page.OnDocUpdate(0x4, b);
    EXPECT_EQ(m_page.History().List().GetDocument(), a);
    EXPECT_EQ(m_page.ExifPanel().GetDocument(), a);
    // The shown one is forgotten by every panel.
    m_page.OnDocUpdate(0x4, a);
    EXPECT_EQ(m_page.History().List().GetDocument(), nullptr);
    EXPECT_EQ(m_page.ExifPanel().GetDocument(), nullptr);
    EXPECT_EQ(m_page.Navigator().GetDocument(), nullptr);
    // Pixel readout and layout changes alone hand over no document.
    for (unsigned code : {0x800u, 0x400u, 0x200u}) m_page.OnDocUpdate(code, b);
    EXPECT_EQ(m_page.History().List().GetDocument(), nullptr);
    m_page.OnDocUpdate(0x80, b);
    EXPECT_EQ(m_page.History().List().GetDocument(), b);
    EXPECT_EQ(m_page.ExifPanel().GetDocument(), b);
}

TEST_F(InfoBarTest, CloseBoxesRunTheirCommandsAfterTheTipWithThePointerLetGo)
{
    const struct {
        CWnd* panel;
        UINT command;
    } cases[] = {{&m_page.ExifPanel(), 33049}, {&m_page.Navigator(), 33050}};
    for (const auto& c : cases) {
        m_frame.m_commands.clear();
        CRect client;
        c.panel->GetClientRect(&client);
        const CPoint box(client.right - 10, 10);
        // Hover alone leaves the mouse free; the press holds it until the tip.
        testsupport::Mouse(c.panel->m_hWnd, WM_MOUSEMOVE, box.x, box.y);
        EXPECT_EQ(nullptr, ::GetCapture());
        testsupport::Mouse(c.panel->m_hWnd, WM_LBUTTONDOWN, box.x, box.y, MK_LBUTTON);
        EXPECT_EQ(c.panel->m_hWnd, ::GetCapture());
        testsupport::Mouse(c.panel->m_hWnd, WM_LBUTTONUP, box.x, box.y);
        EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{c.command});
        EXPECT_EQ(m_installed.shell.m_captureAtTip, nullptr);
    }
    EXPECT_EQ(m_installed.shell.m_closeTips, 2);
    // The main window's commands show and hide the panels.
    m_page.ShowNavigator(FALSE);
    EXPECT_FALSE(m_page.Navigator().IsWindowVisible());
    EXPECT_EQ(PanelRect(m_page.History()).bottom, 500);
}

TEST_F(InfoBarTest, ADocumentClosedUnderThePageLeavesItsPanelsHarmless)
{
    m_docs.push_back(LayeredDocument({RGB(1, 2, 3)}));
    CDemoDoc* other = ReopenedDocument();
    CDemoDoc* doc = ReopenedDocument();
    m_page.OnDocUpdate(0x2, doc);
    PixelAt(m_page.m_hWnd, 1, 1);
    m_docs.pop_back();  // doc closes; the link tells the page with 0x4
    EXPECT_EQ(m_page.History().List().GetDocument(), nullptr);
    PostClick(History(), 30, 8);
    PostClick(m_page.Navigator().m_hWnd, 60, 60);
    PixelAt(m_page.m_hWnd, 1, 1);
    m_docs.clear();  // and all others
    PostClick(History(), 30, 24);
    PostClick(m_page.ExifPanel().m_hWnd, 60, 40);
    EXPECT_EQ(PixelAt(History(), 30, 8), 0xF3F3F3u);
    (void)other;
}

TEST_F(InfoBarTest, ResizingAndDestroyingThePageLeaksNoGdiObjects)
{
    m_page.OnDocUpdate(0x2, ReopenedDocument());
    PixelAt(m_page.m_hWnd, 1, 1);
    const DWORD before = testsupport::GdiObjectCount();
    for (int height : {300, 520, 410, 500}) {
        m_page.Place(0, 0, 132, height);
        PixelAt(m_page.m_hWnd, 1, 1);
    }
    EXPECT_LE(testsupport::GdiObjectCount(), before);
    {
        CInfoBar second;
        ASSERT_TRUE(second.Create(CInfoBar::IDD, &m_frame));
        second.Place(0, 0, 132, 400);
        PixelAt(second.m_hWnd, 1, 1);
        second.DestroyWindow();
    }
    g_imageCache.Clear();
    EXPECT_LE(testsupport::GdiObjectCount(), before);
}

const COLORREF kPhoto = RGB(90, 140, 200);

// A view of a 400 x 300 photo at 50 % in a 100 x 80 window scrolled to
// (20, 10); scrolling moves the visible part and is recorded.
class CHalfSizeView : public CView, public CNavigableView {
public:
    CDemoDoc* doc = nullptr;
    CRect visible{20, 10, 120, 90};
    std::vector<std::pair<int, int>> scrolls;

    void OnDraw(CDC*) override {}
    CDemoDoc* GetNavigatedDocument() const override { return doc; }
    void GetVisibleRect(RECT* out) const override { *out = visible; }
    void GetCanvasRect(RECT* out) const override { *out = RECT{0, 0, 200, 150}; }
    void GetBackgroundRect(RECT* out) const override { *out = RECT{0, 0, 200, 150}; }
    float GetZoom() const override { return 0.5f; }
    void SetZoom(float) override {}
    CDibImage* GetImage() const override { return doc->GetBackgroundImage(); }
    void SetScrollPosition(int bar, int pos, BOOL) override
    {
        scrolls.emplace_back(bar, pos);
        if (bar == 0) visible.OffsetRect(pos - visible.left, 0);
        else visible.OffsetRect(0, pos - visible.top);
    }
};

// The page over a half-size view of a 400 x 300 photo.
class NavigatorPanelTest : public InfoBarTest {
protected:
    void SetUp() override
    {
        InfoBarTest::SetUp();
        m_photo = LayeredDocument({kPhoto}, 400, 300);
        m_view.doc = m_photo.get();
        m_frame.SetActiveView(&m_view, FALSE);
        m_page.OnDocUpdate(0x2, m_photo.get());
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        m_frame.SetActiveView(nullptr, FALSE);
        m_page.OnDocUpdate(0x4, m_photo.get());
        m_photo.reset();
        InfoBarTest::TearDown();
    }
    CNavigatorPanel& Nav() { return m_page.Navigator(); }
    CPoint StripMiddle() { return Nav().InfoStripRect().CenterPoint(); }

    CHalfSizeView m_view;
    std::unique_ptr<CDemoDoc> m_photo;
};

TEST_F(NavigatorPanelTest, TheWholePhotoIsShownWithARedFrameWhereTheViewIs)
{
    const NavigatorMap& map = Nav().GetMap();
    ASSERT_TRUE(map.valid);
    CRect client;
    Nav().GetClientRect(&client);
    // 200 x 150 view pixels fitted into the 132 wide area: scale 0.66.
    const int top = 20 + (client.Height() - 40 - 99) / 2;
    EXPECT_EQ(CRect(0, top, 132, top + 99), map.thumb);
    EXPECT_EQ(map.thumb, map.background);
    EXPECT_EQ(CRect(13, top + 6, 79, top + 58), map.frame);

    const CRect& f = map.frame;
    // The 2-pixel pen covers its line and one neighbour across it.
    const auto redAcross = [this](CPoint at, CSize across) {
        return PixelAt(Nav().m_hWnd, at.x, at.y) == 0xFF0000u ||
               PixelAt(Nav().m_hWnd, at.x + across.cx, at.y + across.cy) == 0xFF0000u;
    };
    EXPECT_TRUE(redAcross(CPoint(f.left + 1, f.CenterPoint().y), CSize(-1, 0))) << "left edge";
    EXPECT_TRUE(redAcross(CPoint(f.right, f.CenterPoint().y), CSize(-1, 0))) << "right edge";
    EXPECT_TRUE(redAcross(CPoint(f.CenterPoint().x, f.top + 1), CSize(0, -1))) << "top edge";
    EXPECT_TRUE(redAcross(CPoint(f.CenterPoint().x, f.bottom - 1), CSize(0, -1))) << "bottom edge";
    const struct {
        const char* where;
        CPoint at;
        uint32_t colour;
    } pixels[] = {
        {"inside the frame", f.CenterPoint(), 0x5A8CC8},
        {"the photo outside it", CPoint(f.right + 20, f.CenterPoint().y), 0x5A8CC8},
        {"the photo's bottom-right corner", CPoint(map.thumb.right - 2, map.thumb.bottom - 2), 0x5A8CC8},
        {"below the photo", CPoint(60, map.thumb.bottom + 3), 0xF3F3F3},
    };
    for (const auto& p : pixels) EXPECT_EQ(p.colour, PixelAt(Nav().m_hWnd, p.at.x, p.at.y)) << p.where;
}

TEST_F(NavigatorPanelTest, TheStripShowsSizeAndZoomOrTheReadoutAfterAClick)
{
    m_photo->m_strPixelInfo = L"X:12 Y:34 R:90 G:140 B:200";
    const CString sizeAndZoom = L"宽:400 高:300 50%";
    const struct {
        int clicks;
        CString text;
    } cases[] = {{0, sizeAndZoom}, {1, m_photo->m_strPixelInfo}, {1, sizeAndZoom}, {2, sizeAndZoom}};
    // What the strip shows: the text centred on the panel's ground (this
    // program folder has no strip picture).
    const CRect strip = Nav().InfoStripRect();
    for (const auto& c : cases) {
        for (int i = 0; i < c.clicks; ++i) PostClick(Nav().m_hWnd, StripMiddle().x, StripMiddle().y);
        EXPECT_EQ(c.text, Nav().InfoText()) << c.clicks;
        EXPECT_EQ(0, StripDiffers(Nav().m_hWnd, strip, 0xF3F3F3, strip, c.text, DT_CENTER)) << c.clicks;
    }
    // The mode survives another document.
    PostClick(Nav().m_hWnd, StripMiddle().x, StripMiddle().y);
    m_page.OnDocUpdate(0x2, m_photo.get());
    EXPECT_EQ(m_photo->m_strPixelInfo, Nav().InfoText());
}

TEST_F(NavigatorPanelTest, OnlyADragBegunOnThePictureScrollsTheView)
{
    const NavigatorMap map = Nav().GetMap();
    const struct {
        const char* name;
        CPoint press;
        int left;  // the view's left after the drag
    } cases[] = {{"on the thumbnail", map.thumb.CenterPoint(), 100},
                 {"on the title strip", CPoint(40, 10), 20},
                 {"below the thumbnail", CPoint(60, map.thumb.bottom + 2), 20}};
    for (const auto& c : cases) {
        m_view.visible = CRect(20, 10, 120, 90);
        m_page.OnDocUpdate(0x40, m_photo.get());
        m_view.scrolls.clear();
        testsupport::Mouse(Nav().m_hWnd, WM_MOUSEMOVE, c.press.x, c.press.y);
        testsupport::Mouse(Nav().m_hWnd, WM_LBUTTONDOWN, c.press.x, c.press.y);
        // To the thumbnail's right end: the frame's left at 132 - 66 = 66,
        // which is 100 of the 200 view pixels.
        testsupport::Mouse(Nav().m_hWnd, WM_MOUSEMOVE, 131, map.thumb.top + 20, MK_LBUTTON);
        testsupport::Mouse(Nav().m_hWnd, WM_LBUTTONUP, 131, map.thumb.top + 20);
        EXPECT_EQ(c.left, m_view.visible.left) << c.name;
        EXPECT_EQ(c.left == 20, m_view.scrolls.empty()) << c.name;
        EXPECT_EQ(nullptr, ::GetCapture()) << c.name;
    }
}

}  // namespace
