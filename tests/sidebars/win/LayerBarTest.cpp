// The layer page in a real window with a document of coloured layers: rows
// by their pixels, clicks, the eye and drags by posted mouse messages, the
// opacity typed and dragged, merging, deleting, the changes it follows and
// tells, and a document closed under it.
#include "BarsTestDoc.h"
#include "SidebarTestApp.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "document/ImageLayer.h"
#include "document/Layer.h"
#include "imagelib/DibImage.h"
#include "res/resource.h"
#include "sidebars/LayerPageRules.h"
#include "sidebars/win/LayerBar.h"
#include "win/GdiCanvas.h"
#include "win/TestWindow.h"

#include <gtest/gtest.h>

using namespace sidebartest;

namespace {

// Each layer is one flat colour that no other has, so a single pixel tells which layer is drawn or
// merged. kLayerColours[i] becomes layer i + 1, since index 0 of a document is the background.
const COLORREF kBackground = RGB(200, 100, 50);
const COLORREF kLayerColours[] = {RGB(50, 100, 200), RGB(0, 160, 0), RGB(220, 20, 160)};
const int kPageHeight = 500;

using sidebartest::Rgb;

// The fixture sets up a layer page of 132 x 500 pixels over a document of four layers. Tests act
// through posted messages or commands and then read pixels, the document's state, or what the
// link, frame and shell recorded.
class LayerBarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldFolder = g_strAppFolder;
        // No skin pictures: the plain fills show.
        g_strAppFolder = L"C:\\no-such-folder";
        m_frame.SetWindowPos(nullptr, 0, 0, 300, 600, SWP_NOZORDER);
        // A failed assertion here ends SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(m_page.Create(CLayerBar::IDD, &m_frame));
        // A closing document announces itself to the link, which passes it on to the pages listed
        // here. Without this entry the page would keep a pointer to a deleted document.
        m_installed.link.m_pages.push_back(&m_page);
        m_page.Place(0, 0, 132, kPageHeight);
        m_doc = LayeredDocument({kBackground, kLayerColours[0], kLayerColours[1], kLayerColours[2]});
        m_page.OnDocUpdate(0x2, m_doc.get());
        testsupport::PumpPending();
    }
    void TearDown() override
    {
        // The document goes first, while the page's window still exists to hear that it closed.
        // The cache and the folder are globals that outlive the fixture, so they are reset last
        // for the next test.
        m_doc.reset();
        m_page.DestroyWindow();
        g_imageCache.Clear();
        g_strAppFolder = m_oldFolder;
    }

    HWND List() { return m_page.Layers().m_hWnd; }
    // The middle of row r's thumbnail, caption area and eye, in the list.
    static CPoint Thumb(int row) { return CPoint(25, 25 + 50 * row); }
    // Rows are 50 pixels high, so Caption(2) is (90, 140). The point lies in the row's lower half,
    // which matters when it is used as a drop target.
    static CPoint Caption(int row) { return CPoint(90, 40 + 50 * row); }
    static CPoint Eye(int row) { return CPoint(64, 18 + 50 * row); }
    // Presses on the caption, as a press on the eye would change visibility. `to` is in list
    // pixels and may lie outside the list, with a negative y above it.
    void Drag(int fromRow, CPoint to)
    {
        const CPoint from = Caption(fromRow);
        PostMouse(List(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        PostMouse(List(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
        PostMouse(List(), WM_LBUTTONUP, to.x, to.y);
    }
    // Colours of the layers from the bottom.
    std::vector<uint32_t> StackColours() const
    {
        // Index 0 is the background, so this order is the reverse of the list's rows. The cast is
        // unchecked and relies on these documents holding image layers and nothing else.
        std::vector<uint32_t> colours;
        for (int i = 0; i < m_doc->m_layers.GetLayerCount(); ++i) {
            auto* layer = static_cast<CImageLayer*>(m_doc->m_layers.GetLayerAt(i));
            const RGBQUAD c = layer->GetImage()->GetPixelColor(1, 1);
            // Packed as 0xRRGGBB to compare with Rgb() and PixelAt(). A COLORREF has red in its
            // low byte: RGB(200, 100, 50) is 0x3264C8 there and 0xC86432 here.
            colours.push_back(uint32_t(c.rgbRed) << 16 | uint32_t(c.rgbGreen) << 8 | c.rgbBlue);
        }
        return colours;
    }
    // Types the keys into the opacity box with real key input (Enter after
    // them when asked) and runs them through the program's own message
    // handling, until the box shows `shown` with no input left.
    void TypeKeys(const wchar_t* keys, bool enter, const wchar_t* shown)
    {
        // SendInput delivers to whichever window has the keyboard, so the frame must be visible
        // and in the foreground and the box focused before any key is sent.
        m_frame.ShowWindow(SW_SHOW);
        ::SetForegroundWindow(m_frame.m_hWnd);
        m_page.Opacity().SetFocus();
        // Selects the whole text, so that the first accepted character replaces the old value
        // instead of being added to it.
        m_page.Opacity().SetSel(0, -1);
        std::vector<INPUT> inputs;
        // Queues a press and its release. For a character, vk is 0 and the UTF-16 unit travels in
        // `scan` with KEYEVENTF_UNICODE; Enter goes by its virtual key code.
        const auto key = [&inputs](WORD vk, WORD scan, DWORD flags) {
            INPUT in = {};
            in.type = INPUT_KEYBOARD;
            in.ki.wVk = vk;
            in.ki.wScan = scan;
            in.ki.dwFlags = flags;
            inputs.push_back(in);
            in.ki.dwFlags = flags | KEYEVENTF_KEYUP;
            inputs.push_back(in);
        };
        for (const wchar_t* k = keys; *k; ++k) key(0, WORD(*k), KEYEVENTF_UNICODE);
        if (enter) key(VK_RETURN, 0, 0);
        // SendInput returns how many events it inserted, fewer than asked when input is blocked.
        // Stopping here tells that apart from a box that mishandles its keys.
        ASSERT_EQ(UINT(inputs.size()), ::SendInput(UINT(inputs.size()), inputs.data(), sizeof(INPUT)));
        // The keys go through the page's own handling (Enter included)
        // before any plain pump could take them.
        const auto drain = [this] {
            MSG msg;
            while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // A message the page's handling takes must not be dispatched as well. The others
                // are translated, which turns key presses into the WM_CHAR that the edit box
                // reads.
                if (CWnd::WalkPreTranslateTree(m_frame.m_hWnd, &msg)) continue;
                ::TranslateMessage(&msg);
                ::DispatchMessageW(&msg);
            }
        };
        drain();
        // Injected input reaches the queue some time after SendInput returns, so one drain may
        // find nothing and it is repeated until the condition holds.
        const bool done = testsupport::PumpUntil([&] {
            drain();
            CString text;
            m_page.Opacity().GetWindowText(text);
            // The text alone could match too early: after "abc" the box is expected to show the
            // "37" it already had. The high word of GetQueueStatus names the input still waiting,
            // so zero there means that the keys and Enter were taken.
            return text == shown && !(::GetQueueStatus(QS_INPUT) & 0xFFFF0000);
        });
        CString text;
        m_page.Opacity().GetWindowText(text);
        ASSERT_TRUE(done) << "the opacity box to show " << CString(shown).ToUtf8() << " after typing "
                          << CString(keys).ToUtf8() << "; it shows " << text.ToUtf8();
    }
    // For values the box shows just as typed. A clamped or refused entry, such as "250" shown as
    // "100", needs TypeKeys with its own expected text.
    void Type(const wchar_t* text) { TypeKeys(text, true, text); }

    // Members are destroyed in reverse order, so the link outlives the document, page and frame
    // declared after it.
    CInstalledLink m_installed;
    CString m_oldFolder;
    CRecordingFrame m_frame;
    CLayerBar m_page;
    // Owned here, while the page merely points to it. Assigning a new document destroys the old
    // one, which makes the page drop it, so each assignment is followed by OnDocUpdate(0x2).
    std::unique_ptr<CDemoDoc> m_doc;
};

TEST_F(LayerBarTest, RowsShowTheLayersTopMostFirst)
{
    // The selected top layer keeps the list at its top.
    m_doc->m_layers.SelectLayerByIndex(3);
    // The selection was changed in the document directly, not by a click, so the page has to be
    // told.
    m_page.OnDocUpdate(0x200, m_doc.get());
    // Row r shows layer 3 - r, so the background comes last.
    const uint32_t expected[] = {Rgb(kLayerColours[2]), Rgb(kLayerColours[1]), Rgb(kLayerColours[0]), Rgb(kBackground)};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(PixelAt(List(), Thumb(row).x, Thumb(row).y), expected[row]) << row;
        EXPECT_EQ(PixelAt(List(), Eye(row).x, Eye(row).y), 0x7DB991u) << row;  // open eye, plain
        EXPECT_EQ(PixelAt(List(), 30, 50 * row + 50), 0x999999u) << row;       // separator
    }
    // Below the last row the list is empty.
    EXPECT_EQ(PixelAt(List(), 60, 230), 0xF3F3F3u);

    // Ten layers scrolled by 30: every row 30 pixels higher, without a gap.
    std::vector<COLORREF> colours{kBackground};
    // Layer i has red 20 * i, up to 180 for layer 9. Ten rows need 500 pixels, more than the list
    // has, which leaves room to scroll.
    for (int i = 1; i < 10; ++i) colours.push_back(RGB(20 * i, 0, 0));
    m_doc = LayeredDocument(colours);
    m_doc->m_layers.SelectLayerByIndex(9);
    m_page.OnDocUpdate(0x2, m_doc.get());
    ::SendMessageW(List(), WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 30), 0);
    // Row 1 is layer 8, with red 160. Its middle moves from y = 75 to 45, and the separators at 50
    // and 100 move to 20 and 70.
    EXPECT_EQ(PixelAt(List(), 25, 25 + 50 - 30), Rgb(RGB(160, 0, 0)));
    EXPECT_EQ(PixelAt(List(), 30, 50 - 30), 0x999999u);
    EXPECT_EQ(PixelAt(List(), 30, 100 - 30), 0x999999u);
}

TEST_F(LayerBarTest, AClickSelectsAFloatingLayerAndTheEyeHidesIt)
{
    const struct {
        const char* name;
        CPoint point;
        int selected;  // -1: unchanged (none)
        bool hidden;
    } cases[] = {
        {"caption of row 1", Caption(1), 2, false},
        {"eye of row 0", Eye(0), 3, true},
        {"the background row", Caption(3), -1, false},
        {"below the rows", CPoint(60, 300), -1, false},
    };
    for (const auto& c : cases) {
        // The cases share one document, so the selection, the visibility changed by the eye and
        // the recorded codes are reset before each click.
        m_doc->m_layers.SelectLayerByIndex(-1);
        for (int i = 0; i < 4; ++i) m_doc->m_layers.GetLayerAt(i)->SetVisible(TRUE);
        m_installed.link.m_codes.clear();
        PostClick(List(), c.point.x, c.point.y);
        // A click on the eye selects the layer as well as hiding it. The background row leaves the
        // selection at -1.
        EXPECT_EQ(m_doc->m_layers.GetSelectedLayerIndex(), c.selected) << c.name;
        if (c.selected > 0) {
            EXPECT_EQ(!m_doc->m_layers.GetLayerAt(c.selected)->IsVisible(), c.hidden) << c.name;
            // The page heard of it and told the bars of the new selection.
            EXPECT_EQ(m_installed.link.m_codes, std::vector<int>{0x200}) << c.name;
        } else {
            EXPECT_TRUE(m_installed.link.m_codes.empty()) << c.name;
        }
    }
}

TEST_F(LayerBarTest, ADragMovesTheLayerAboveOrBelowTheTargetWithOneStep)
{
    const uint32_t b = Rgb(kBackground), l1 = Rgb(kLayerColours[0]), l2 = Rgb(kLayerColours[1]),
                   l3 = Rgb(kLayerColours[2]);
    const struct {
        const char* name;
        int fromRow;
        CPoint to;
        // Expected colours from the bottom up. Row 2 is layer 1, so a drop at y = 110 is in its
        // upper half and puts layer 3 at index 2, while y = 140 puts it at index 1, below layer 1.
        std::vector<uint32_t> stack;
        int steps;
    } cases[] = {
        // Layer 3 onto the upper half of layer 1's row: just above layer 1.
        {"top onto layer 1's upper half", 0, CPoint(90, 2 * 50 + 10), {b, l1, l3, l2}, 1},
        {"top onto layer 1's lower half", 0, CPoint(90, 2 * 50 + 40), {b, l3, l1, l2}, 1},
        // Above layer 2 is where it is already: nothing moves, nothing is recorded.
        {"top onto layer 2's upper half", 0, CPoint(90, 50 + 10), {b, l1, l2, l3}, 0},
        {"onto the background row", 0, Caption(3), {b, l1, l2, l3}, 0},
        // A captured pointer above the list hits nothing.
        {"above the list", 2, CPoint(90, -20), {b, l1, l2, l3}, 0},
    };
    for (const auto& c : cases) {
        // A new document for each case, so that neither the order nor the recorded steps of the
        // last drag carry over.
        m_doc = LayeredDocument({kBackground, kLayerColours[0], kLayerColours[1], kLayerColours[2]});
        m_page.OnDocUpdate(0x2, m_doc.get());
        Drag(c.fromRow, c.to);
        EXPECT_EQ(StackColours(), c.stack) << c.name;
        EXPECT_EQ(CountCaption(*m_doc, "调整图层顺序"), c.steps) << c.name;
        // The gesture has to end with the release even when the drop moved nothing, or the next
        // mouse move would go on dragging.
        EXPECT_FALSE(m_page.Layers().Gesture().IsPressed()) << c.name;
    }
}

TEST_F(LayerBarTest, ALostCaptureEndsTheGestureSoAStaleReleaseMovesNothing)
{
    const CPoint from = Caption(0), to = CPoint(90, 2 * 50 + 10);
    PostMouse(List(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    PostMouse(List(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    // Without a drag under way the rest would pass for the wrong reason. This drop, if completed,
    // is the one that records a step in the drag test.
    ASSERT_TRUE(m_page.Layers().Gesture().IsDragging());
    // Taking the capture for another window sends the list WM_CAPTURECHANGED at once. Releasing it
    // then leaves no window holding the mouse.
    m_frame.SetCapture();
    ::ReleaseCapture();
    EXPECT_FALSE(m_page.Layers().Gesture().IsPressed());
    PostMouse(List(), WM_LBUTTONUP, to.x, to.y);
    EXPECT_EQ(CountCaption(*m_doc, "调整图层顺序"), 0);
}

TEST_F(LayerBarTest, TypedOpacityIsOneStepPerChangeAndNoneForTheSameValue)
{
    PostClick(List(), Caption(0).x, Caption(0).y);
    const struct {
        const wchar_t* text;
        int byte;
        // Counted over the whole history of the one document, so the repeated 100 leaves it at 2.
        int steps;
    } cases[] = {{L"50", 127, 1}, {L"100", 255, 2}, {L"100", 255, 2}, {L"40", 102, 3}};
    for (const auto& c : cases) {
        Type(c.text);
        EXPECT_EQ(m_doc->m_layers.GetLayerAt(3)->GetOpacity(), c.byte);
        EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), c.steps);
    }
    // The background takes the value while no floating layer is selected.
    m_doc->m_layers.SelectLayerByIndex(-1);
    // Makes the page notice that no floating layer is selected, so that the next value goes to the
    // background. Layer 3 then keeps the 102 from the last case.
    m_page.OnDocUpdate(0x200, m_doc.get());
    Type(L"60");
    EXPECT_EQ(m_doc->m_layers.GetLayerAt(0)->GetOpacity(), 153);
    EXPECT_EQ(m_doc->m_layers.GetLayerAt(3)->GetOpacity(), 102);
}

TEST_F(LayerBarTest, TypedOpacityIsClampedLettersAreRefusedAndOneEditIsOneStep)
{
    PostClick(List(), Caption(0).x, Caption(0).y);
    const struct {
        const wchar_t* keys;
        bool enter;
        const wchar_t* shown;
        // The nearest byte to percent * 255 / 100: 37 gives 94.35, held as 94, and 5 gives 12.75,
        // held as 13. An entry of 0 is held as 1.
        int byte;   // the layer's committed opacity
        int steps;
    } cases[] = {
        {L"250", true, L"100", 255, 0},   // clamped to what it was: no step
        {L"37", true, L"37", 94, 1},      // one step for both keys
        {L"abc", true, L"37", 94, 1},     // letters are refused
        {L"5x", true, L"5", 13, 2},
        {L"0", true, L"0", 1, 3},         // 0 keeps the layer faintly there
    };
    for (const auto& c : cases) {
        // The cases build on each other. "abc" leaves the selected 37 in place, and Enter then
        // commits an unchanged value; "5x" replaces it with 5 and loses the x.
        TypeKeys(c.keys, c.enter, c.shown);
        EXPECT_EQ(m_doc->m_layers.GetLayerAt(3)->GetOpacity(), c.byte) << CString(c.keys).ToUtf8();
        EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), c.steps) << CString(c.keys).ToUtf8();
    }
    // Leaving the box commits too.
    TypeKeys(L"80", false, L"80");
    ::SetFocus(List());
    testsupport::PumpPending();
    // 80 * 255 / 100 = 204, recorded as the fourth step after the three above, without Enter.
    EXPECT_EQ(m_doc->m_layers.GetLayerAt(3)->GetOpacity(), 204);
    EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), 4);
}

TEST_F(LayerBarTest, DraggingThePopUpRecordsOneStepWhenItCloses)
{
    PostClick(List(), Caption(1).x, Caption(1).y);
    m_page.SetFocus();
    m_page.Opacity().OpenPopup();
    // The pop-up takes the mouse capture when it is ready, which is also how the test finds its
    // window.
    ASSERT_TRUE(testsupport::PumpUntil([] { return ::GetCapture() != nullptr; }));
    const HWND popup = ::GetCapture();
    for (int x : {70, 50, 30}) testsupport::Mouse(popup, WM_MOUSEMOVE, x, 10, MK_LBUTTON);
    EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), 0);  // previews only
    testsupport::Mouse(popup, WM_LBUTTONUP, 30, 10);
    testsupport::PumpPending();
    EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), 1);
    // Compared with the box's own value, so the test does not depend on which percentage x = 30
    // stands for. The check below proves that the drag did move it from 100.
    EXPECT_EQ(m_doc->m_layers.GetLayerAt(2)->GetOpacity(), OpacityByte(m_page.Opacity().GetValue()));
    EXPECT_LT(m_page.Opacity().GetValue(), 100);

    // Opened and closed where it started: no step.
    m_page.Opacity().OpenPopup();
    ASSERT_TRUE(testsupport::PumpUntil([] { return ::GetCapture() != nullptr; }));
    testsupport::Mouse(::GetCapture(), WM_LBUTTONUP, 0, 0);
    testsupport::PumpPending();
    EXPECT_EQ(CountCaption(*m_doc, "设置透明度"), 1);
}

TEST_F(LayerBarTest, MergeBlendsByTheChosenModeAndNeedsAFloatingLayer)
{
    // Nothing selected, then the background alone: the prompt, no merge.
    for (int selected : {-1, 0}) {
        m_doc->m_layers.SelectLayerByIndex(selected);
        // Sends what a click on the button would send. SendMessage returns after the handler has
        // run, so the result can be checked without pumping.
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAYERBAR_MERGE, BN_CLICKED), 0);
        EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 4) << selected;
    }
    // One prompt for each of the two refused merges.
    EXPECT_EQ(m_installed.shell.m_messages.size(), 2u);

    // "差值" is mode 19: |background - layer|.
    m_doc = LayeredDocument({kBackground, kLayerColours[0]});
    m_page.OnDocUpdate(0x2, m_doc.get());
    m_doc->m_layers.SelectLayerByIndex(1);
    ASSERT_EQ(m_page.BlendModes().GetCount(), CLayerBar::kBlendModeCount);
    CString name;
    // The position in the combo box is the mode number, so a reordered list would blend by another
    // mode.
    m_page.BlendModes().GetLBText(19, name);
    EXPECT_EQ(name.ToUtf8(), "差值");
    m_page.BlendModes().SetCurSel(19);
    m_installed.link.m_codes.clear();
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAYERBAR_MERGE, BN_CLICKED), 0);
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 1);
    // Per channel: |200 - 50| = 150, |100 - 100| = 0 and |50 - 200| = 150.
    const RGBQUAD merged = m_doc->GetBackgroundImage()->GetPixelColor(5, 5);
    EXPECT_EQ(merged.rgbRed, 150);
    EXPECT_EQ(merged.rgbGreen, 0);
    EXPECT_EQ(merged.rgbBlue, 150);
    // 0x380 holds the history bit 0x80 and the selection bit 0x200, as a deletion's 0x280 does,
    // and 0x100 besides. Codes after the first are left open.
    EXPECT_EQ(m_installed.link.m_codes.front(), 0x380);
}

TEST_F(LayerBarTest, DeleteTellsTheBarsWithTheHistoryBitAndSparesTheBackground)
{
    // The page is not told of this selection, so the button has to read it from the document when
    // it is pressed.
    m_doc->m_layers.SelectLayerByIndex(2);
    m_installed.link.m_codes.clear();
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAYERBAR_DELETE, BN_CLICKED), 0);
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 3);
    // Calling front() on an empty vector is undefined, so an empty record must stop the test here.
    ASSERT_FALSE(m_installed.link.m_codes.empty());
    EXPECT_EQ(m_installed.link.m_codes.front(), 0x280);

    // The Delete key on the list with only the background selected.
    m_doc->m_layers.SelectLayerByIndex(0);
    ::SetFocus(List());
    ::PostMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);
    testsupport::PumpPending();
    EXPECT_EQ(m_doc->m_layers.GetLayerCount(), 3);
}

TEST_F(LayerBarTest, AnUndoneLayerLeavesTheList)
{
    // Opened and added to through the document's own calls, so that the added layer is a step that
    // Undo can take back.
    auto doc = std::make_unique<CDemoDoc>();
    doc->m_layers.OpenImage(Plain(40, 30, kBackground).get());
    doc->AddImageLayer(Plain(40, 30, kLayerColours[2]).get());
    m_page.OnDocUpdate(0x2, doc.get());
    EXPECT_EQ(PixelAt(List(), Thumb(0).x, Thumb(0).y), Rgb(kLayerColours[2]));
    doc->m_layers.Undo(FALSE);
    // The history bit alone must make the list read its layers again; row 0 then shows the
    // background.
    m_page.OnDocUpdate(0x80, doc.get());
    EXPECT_EQ(PixelAt(List(), Thumb(0).x, Thumb(0).y), Rgb(kBackground));
    // The page lets go of this local document before it is destroyed at the end of the test.
    m_page.OnDocUpdate(0x1, nullptr);
}

TEST_F(LayerBarTest, ADocumentClosedUnderThePageLeavesItsControlsHarmless)
{
    // Closed while another stays open (0x4), then as the last one (0x1).
    for (bool othersRemain : {true, false}) {
        m_doc = LayeredDocument({kBackground, kLayerColours[0], kLayerColours[1]});
        // `other` lives to the end of the pass, so in the first one a document is still open when
        // m_doc closes.
        auto other = othersRemain ? LayeredDocument({kBackground}) : nullptr;
        m_page.OnDocUpdate(0x2, m_doc.get());
        m_doc->m_layers.SelectLayerByIndex(2);
        m_doc.reset();  // its destructor tells the link, which tells the page
        // The page must have dropped its pointer before the input below, as each of those controls
        // would otherwise reach into the deleted document.
        EXPECT_EQ(m_page.GetDocument(), nullptr) << othersRemain;
        PostClick(List(), Caption(0).x, Caption(0).y);
        Drag(0, Caption(1));
        Type(L"30");
        for (UINT id : {IDC_LAYERBAR_MERGE, IDC_LAYERBAR_DELETE})
            m_page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        ::PostMessageW(List(), WM_KEYDOWN, VK_DELETE, 0);
        EXPECT_EQ(PixelAt(List(), Thumb(0).x, Thumb(0).y), 0xF3F3F3u) << othersRemain;
    }
}

TEST_F(LayerBarTest, ToolButtonsRunTheirCommandsAndTheTitleBringsTheInformationPage)
{
    const struct {
        UINT id;
        UINT command;
    } buttons[] = {{IDC_LAYERBAR_STROKE, 33038}, {IDC_LAYERBAR_SHADOW, 33059}, {IDC_LAYERBAR_FEATHER, 33073}};
    for (const auto& b : buttons) {
        // Cleared for each button, so the comparison also proves that one press sends exactly one
        // command.
        m_frame.m_commands.clear();
        m_page.SendMessage(WM_COMMAND, MAKEWPARAM(b.id, BN_CLICKED), 0);
        EXPECT_EQ(m_frame.m_commands, std::vector<UINT>{b.command}) << b.id;
    }
    m_installed.link.m_codes.clear();
    m_page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LAYERBAR_TITLE, BN_CLICKED), 0);
    EXPECT_EQ(m_installed.link.m_shown, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(m_installed.link.m_codes, std::vector<int>{0x400});
}

TEST_F(LayerBarTest, ResizingAndDestroyingThePageLeaksNoGdiObjects)
{
    // Paints once before counting, so that objects made at the first paint belong to the baseline.
    PixelAt(List(), 1, 1);
    const DWORD before = testsupport::GdiObjectCount();
    // Ends at 500, the height the baseline was taken at, so the two counts compare the same page.
    for (int height : {300, 520, 410, 500}) {
        m_page.Place(0, 0, 132, height);
        PixelAt(List(), 1, 1);
    }
    EXPECT_LE(testsupport::GdiObjectCount(), before);
    {
        CLayerBar second;
        ASSERT_TRUE(second.Create(CLayerBar::IDD, &m_frame));
        second.Place(0, 0, 132, 400);
        // This page is not on the link's list, so it is handed the document directly.
        second.OnDocUpdate(0x2, m_doc.get());
        PixelAt(second.Layers().m_hWnd, 1, 1);
        second.DestroyWindow();
    }
    // Cached pictures may hold GDI objects after the second page is gone; they are dropped so that
    // they do not count as its leak.
    g_imageCache.Clear();
    EXPECT_LE(testsupport::GdiObjectCount(), before);
}

}  // namespace
