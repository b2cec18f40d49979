// Layer, composition and text commands: deleting and merging floating
// layers and what the bars are told, the stroke and copy dialogs and what
// they are given, the composition pages with the function bar, and the text
// command's font and fixed menu states.
#include "DemoDocTestApp.h"
#include "win/GdiplusSession.h"

#include "document/ImageLayer.h"
#include "document/win/DemoDocCommandIds.h"
#include "document/win/DemoDocToolDialogs.h"
#include "document/win/TextObject.h"

#include <dlgs.h>

#include <memory>

namespace {

// The document's messages are compared with these texts character by character, so a change of
// wording there has to be made here too.
const wchar_t kMergeText[] = L"请确保选择浮动图层（比如抠图图层、装饰物等），融合模式不能用于背景图。";
const wchar_t kStrokeText[] = L"请确保选择要描边的浮动图层（比如抠图图层、装饰物等），描边工具不能用于背景图。";
const wchar_t kShadowText[] = L"请确保选择要加阴影的浮动图层（比如抠图图层、装饰物等），阴影工具不能用于背景图。";
// Expected at the main window as a second command, after the composition command itself, when the
// function bar is hidden.
const UINT kShowFunctionBar = 32992;

// Records the dialogs run; the copy dialog's OK is played by calling the
// chosen target, as the real dialog does (mode 0 copies the selection).
class CCopyingToolDialogs : public CToolDialogProvider {
public:
    std::vector<ToolDialogRequest> m_requests;
    // Not owned. While it is null a copy request is only recorded; once set, the document must
    // stay open as long as copy commands are sent.
    CDemoDoc* m_copyTarget = nullptr;

    void RunDialog(const ToolDialogRequest& request) override
    {
        m_requests.push_back(request);
        if (request.dialogId == IDD_TOOL_COPY_TO_DOC && m_copyTarget)
            m_copyTarget->AddLayerFromDocument(request.doc, request.mode == 0);
    }
};

// Answers the font dialog with m_font and m_color, even when it cancels,
// and records what it was offered.
class CFontShell : public CRecordingShell {
public:
    BOOL m_ok = TRUE;
    LOGFONT m_font = {};
    COLORREF m_color = 0;
    LOGFONT m_offeredFont = {};
    COLORREF m_offeredColor = 0;

    BOOL AskFont(LOGFONT& font, COLORREF& color) override
    {
        // Both parameters carry the caller's starting values in and the answer out, so the offer
        // has to be saved before it is overwritten.
        m_offeredFont = font;
        m_offeredColor = color;
        // Written even when m_ok is FALSE, so a caller that takes over the values without checking
        // the result is caught by the cancel test.
        font = m_font;
        color = m_color;
        return m_ok;
    }
};

// Records the commands that reach the main window while it lives.
class CMainWindowCommands {
public:
    // A WH_CALLWNDPROC hook sees messages sent to windows of this thread before their window
    // procedure runs; posted messages do not pass through it. The callback has no context
    // argument, so it finds the object through s_active, which allows one live recorder at a time.
    CMainWindowCommands() : m_hook(::SetWindowsHookExW(WH_CALLWNDPROC, &Record, nullptr, ::GetCurrentThreadId()))
    {
        s_active = this;
    }
    ~CMainWindowCommands()
    {
        if (m_hook) ::UnhookWindowsHookEx(m_hook);
        s_active = nullptr;
    }
    // A copy would share the hook handle and unhook it a second time.
    CMainWindowCommands(const CMainWindowCommands&) = delete;
    CMainWindowCommands& operator=(const CMainWindowCommands&) = delete;

    // Swapping leaves m_ids empty, so each call returns only the commands that arrived since the
    // one before, in order of arrival.
    std::vector<UINT> Take()
    {
        std::vector<UINT> ids;
        ids.swap(m_ids);
        return ids;
    }

private:
    static LRESULT CALLBACK Record(int code, WPARAM wParam, LPARAM lParam)
    {
        const CWPSTRUCT* msg = reinterpret_cast<const CWPSTRUCT*>(lParam);
        CWnd* main = AfxGetMainWnd();
        // The code is tested first because lParam is a CWPSTRUCT only for HC_ACTION. The low word
        // of a WM_COMMAND's wParam is the command id; the high word, the notification code, is
        // dropped.
        if (code == HC_ACTION && s_active && main && msg->hwnd == main->m_hWnd && msg->message == WM_COMMAND)
            s_active->m_ids.push_back(LOWORD(msg->wParam));
        // The message is passed on in every case, recorded or not, so other hooks still see it.
        // The first argument is ignored by the system.
        return ::CallNextHookEx(nullptr, code, wParam, lParam);
    }

    HHOOK m_hook;
    std::vector<UINT> m_ids;
    static CMainWindowCommands* s_active;
};
CMainWindowCommands* CMainWindowCommands::s_active = nullptr;

// Plays the user of the system font dialog once it is up: notes the colour
// it starts from, chooses the last listed face other than the starting one
// and the colour list's last entry, and presses OK.
class CFontDialogUser {
public:
    // AskFont blocks until the dialog closes, so the user has to act from inside its modal loop. A
    // timer without a window does that: any message loop on this thread dispatches its callback,
    // here about every 20 ms. No tick can arrive before s_active is set, since none is dispatched
    // during construction.
    CFontDialogUser() : m_timer(::SetTimer(nullptr, 0, 20, &Act)) { s_active = this; }
    ~CFontDialogUser()
    {
        ::KillTimer(nullptr, m_timer);
        s_active = nullptr;
    }
    CFontDialogUser(const CFontDialogUser&) = delete;
    CFontDialogUser& operator=(const CFontDialogUser&) = delete;

    // Tells a test whether the dialog was found at all; the members below mean something only once
    // this is true.
    bool m_acted = false;
    // Stays CLR_INVALID when the dialog shows no colour list.
    COLORREF m_startColor = CLR_INVALID;
    // Stays empty when the dialog lists no face other than the starting one.
    CString m_face;
    COLORREF m_color = CLR_INVALID;

private:
    static BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
    {
        // Of the thread's top-level windows, the font dialog is recognised by its cmb1 control. A
        // hidden one is passed over, so nothing is chosen before the dialog is up. TRUE continues
        // the enumeration, FALSE ends it at the match.
        if (!::IsWindowVisible(hwnd) || !::GetDlgItem(hwnd, cmb1)) return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    static CString ItemText(HWND list, LRESULT index)
    {
        wchar_t text[LF_FACESIZE * 2] = {};
        // The length excludes the terminator, so at most 63 characters fit the 64-element buffer.
        // A longer item leaves the zeroed buffer alone and reads as empty; so does an invalid
        // index, where both messages fail.
        if (::SendMessageW(list, CB_GETLBTEXTLEN, WPARAM(index), 0) < LRESULT(_countof(text)))
            ::SendMessageW(list, CB_GETLBTEXT, WPARAM(index), LPARAM(text));
        return text;
    }
    static void Choose(HWND dlg, int id, LRESULT index)
    {
        // CB_SETCURSEL does not notify the parent by itself. Without the CBN_SELCHANGE sent after
        // it, the list would show the new entry but the dialog would not act on it.
        HWND list = ::GetDlgItem(dlg, id);
        ::SendMessageW(list, CB_SETCURSEL, WPARAM(index), 0);
        ::SendMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), LPARAM(list));
    }
    static void CALLBACK Act(HWND, UINT, UINT_PTR, DWORD)
    {
        // Stays null when no window matches; that tick then does nothing and the next one looks
        // again.
        HWND dlg = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, LPARAM(&dlg));
        CFontDialogUser* self = s_active;
        if (!dlg || !self || self->m_acted) return;
        // Set before any message is sent to the dialog, so a later tick, arriving while it is
        // still open, cannot choose a second time.
        self->m_acted = true;
        HWND faces = ::GetDlgItem(dlg, cmb1), colors = ::GetDlgItem(dlg, cmb4);
        const CString start = ItemText(faces, ::SendMessageW(faces, CB_GETCURSEL, 0, 0));
        // Goes from the last entry down and stops at the first face that differs from the start.
        // With three faces and the last one selected, index 2 is skipped and index 1 chosen.
        for (LRESULT i = ::SendMessageW(faces, CB_GETCOUNT, 0, 0) - 1; i >= 0 && self->m_face.IsEmpty(); --i) {
            if (ItemText(faces, i) == start) continue;
            Choose(dlg, cmb1, i);
            self->m_face = ItemText(faces, i);
        }
        // The colour list is visible only when the dialog was opened with effects; otherwise both
        // colours stay CLR_INVALID and the test's comparison fails.
        if (colors && ::IsWindowVisible(colors)) {
            // Each entry of the colour list keeps its COLORREF as item data. This must be read
            // before the choice below moves the selection.
            self->m_startColor = COLORREF(::SendMessageW(colors, CB_GETITEMDATA, ::SendMessageW(colors, CB_GETCURSEL, 0, 0), 0));
            const LRESULT last = ::SendMessageW(colors, CB_GETCOUNT, 0, 0) - 1;
            Choose(dlg, cmb4, last);
            self->m_color = COLORREF(::SendMessageW(colors, CB_GETITEMDATA, last, 0));
        }
        ::PostMessageW(dlg, WM_COMMAND, IDOK, 0);
    }

    UINT_PTR m_timer;
    static CFontDialogUser* s_active;
};
CFontDialogUser* CFontDialogUser::s_active = nullptr;

// A one-character blue text; the tests only need some layer of the text kind. The caller owns the
// object.
std::unique_ptr<CTextObject> SampleTextObject()
{
    return std::unique_ptr<CTextObject>(new CTextObject(L"字", L"Arial", 20, 0, FALSE, FALSE, L"", RGB(0, 0, 255),
                                                        RGB(0, 0, 255), FALSE, 0, 0, FALSE, 255, 0, 0, FALSE, FALSE,
                                                        0, 0));
}

// An opaque red square, placed at the canvas's top-left corner as a layer.
CDibImage RedPatch()
{
    // RGBQUAD lists blue, green, red and reserved in that order, so {0, 0, 255, 0} is pure red.
    CDibImage patch(2, 2, 24);
    for (LONG y = 0; y < 2; ++y)
        for (LONG x = 0; x < 2; ++x) patch.SetPixelColor(x, y, RGBQUAD{0, 0, 255, 0});
    return patch;
}

bool IsRed(const RGBQUAD& c) { return c.rgbRed == 255 && c.rgbGreen == 0 && c.rgbBlue == 0; }

// Gives "(none)" when the history has no record at the index, so a missing step shows up as a
// failed comparison instead of a null access.
CString CaptionAt(const CDemoDoc* doc, int index)
{
    POSITION pos = doc->m_layers.GetHistoryPosition(index);
    const CLayerUndoRecord* record = pos ? doc->m_layers.GetNextHistoryRecord(pos) : nullptr;
    return record ? record->m_strCaption : CString(L"(none)");
}

// The layer type is checked before the cast, and any other kind gives null, so callers have to
// test the result. With no floating layer the top one is the background at index 0; callers check
// the layer count first.
CDibImage* TopLayerImage(const CDemoDoc* doc)
{
    CLayer* top = doc->m_layers.GetLayerAt(doc->m_layers.GetLayerCount() - 1);
    return top && top->GetType() == kImageLayer ? static_cast<CImageLayer*>(top)->GetImage() : nullptr;
}

class DemoDocLayersTest : public DemoDocTest {
protected:
    void SetUp() override
    {
        // Checked before anything else is set up, because the text layers and images of the tests
        // are made while this session is running.
        ASSERT_TRUE(m_gdiplus.Ok());
        DemoDocTest::SetUp();
        // Installed after the base class's SetUp, so the test's own shell and dialogs replace
        // whatever that put in place.
        SetAppShell(&m_fonts);
        SetToolDialogProvider(&m_dialogs);
    }
    void TearDown() override
    {
        // The provider is a member of this fixture and dies with it, so the global pointer is
        // cleared first.
        SetToolDialogProvider(nullptr);
        DemoDocTest::TearDown();
    }

    // The fixture picture with one floating layer of the kind on top, selected.
    CDemoDoc* DocWithFloatingLayer(int kind)
    {
        CDemoDoc* doc = NewDoc(&m_fixture);
        if (!doc) return nullptr;
        const CDibImage patch = RedPatch();
        // The temporary text object is destroyed at the end of this statement and the patch when
        // the function returns, both before the document closes.
        CLayer* layer = kind == kTextLayer ? doc->m_layers.AddTextLayer(SampleTextObject().get())
                                           : doc->m_layers.AddImageLayer(&patch);
        // An ASSERT cannot be used in a function that returns a value, so a null layer is only
        // reported here and the test goes on.
        EXPECT_NE(nullptr, layer);
        doc->m_layers.SelectLayer(layer);
        return doc;
    }

    // Never changed, so tests can compare the background with it after an undo or a refused
    // command.
    const CDibImage m_fixture = MakeFixture();
    CCopyingToolDialogs m_dialogs;
    CFontShell m_fonts;
    // Started before and ended after the test's documents and text layers.
    testsupport::GdiplusSession m_gdiplus;
};

}  // namespace

TEST_F(DemoDocLayersTest, DeleteNeedsASelectedFloatingLayer)
{
    EXPECT_FALSE(StateOf(ID_LAYER_DELETE).enabled);  // no document at all
    CDemoDoc* doc = NewDoc(&m_fixture);
    ASSERT_NE(nullptr, doc);
    const CommandState state = StateOf(ID_LAYER_DELETE);
    EXPECT_TRUE(state.handled);
    EXPECT_FALSE(state.enabled);
    Send(ID_LAYER_DELETE);
    // A selected background is never deleted either, nor offered.
    doc->m_layers.SelectLayer(doc->GetBackgroundLayer());
    EXPECT_FALSE(StateOf(ID_LAYER_DELETE).enabled);
    EXPECT_FALSE(StateOf(ID_LAYER_MERGE_SELECTED).enabled);
    // Calls the document's command routing directly, past the disabled menu state, to show that
    // the handler itself also refuses the background.
    doc->OnCmdMsg(ID_LAYER_DELETE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(1, doc->m_layers.GetLayerCount());
    EXPECT_NE(nullptr, doc->GetBackgroundImage());
    // A freshly opened document has one record, so this means neither delete attempt added a step.
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeBroadcasts().empty());
    EXPECT_TRUE(TakeHints(doc).empty());
}

TEST_F(DemoDocLayersTest, DeletingTheSelectedLayerTellsTheBarsWhichKindWent)
{
    // The code broadcast for a text layer is the image layer's with the bit 0x10 added: 0x280 +
    // 0x10 = 0x290.
    const struct {
        int kind;
        int change;
    } cases[] = {{kTextLayer, 0x290}, {kImageLayer, 0x280}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CDemoDoc* doc = DocWithFloatingLayer(c.kind);
        ASSERT_NE(nullptr, doc);
        // Values other than 0, so the checks below prove that deleting resets both the panel and
        // the tool.
        doc->m_nPanelId = 7;
        doc->m_nTool = 5;
        EXPECT_TRUE(StateOf(ID_LAYER_DELETE).enabled);
        Send(ID_LAYER_DELETE);
        EXPECT_EQ(1, doc->m_layers.GetLayerCount());
        EXPECT_EQ(CString(L"删除图层"), CaptionAt(doc, doc->m_layers.GetHistoryIndex()));
        EXPECT_EQ(std::vector<int>{c.change}, TakeBroadcasts());
        EXPECT_EQ((std::vector<LPARAM>{1180, 0}), TakeHints(doc));
        EXPECT_EQ(0, doc->m_nPanelId);
        EXPECT_EQ(0, doc->m_nTool);
        EXPECT_FALSE(StateOf(ID_LAYER_DELETE).enabled);
        // Undo brings the layer back, from one layer to two, which shows the deletion was recorded
        // as a step.
        Send(ID_EDIT_UNDO_STEP);
        EXPECT_EQ(2, doc->m_layers.GetLayerCount());
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocLayersTest, MergingWithoutASelectedFloatingLayerSaysWhyAndChangesNothing)
{
    CDemoDoc* doc = DocWithFloatingLayer(kImageLayer);
    ASSERT_NE(nullptr, doc);
    const int steps = doc->m_layers.GetHistoryCount();
    // Nothing selected (the menu item is disabled then, so the command is
    // reached directly); then the background alone.
    for (int selected : {-1, 0}) {
        SCOPED_TRACE(selected);
        doc->m_layers.SelectLayerByIndex(selected);
        m_fonts.m_messages.clear();
        // The command counts as handled although nothing is merged: the refusal is the message,
        // not a false result.
        EXPECT_TRUE(doc->OnCmdMsg(ID_LAYER_MERGE_SELECTED, CN_COMMAND, nullptr, nullptr));
        ASSERT_EQ(1u, m_fonts.m_messages.size());
        EXPECT_EQ(CString(kMergeText), m_fonts.m_messages[0].text);
        EXPECT_EQ(UINT(MB_OK), m_fonts.m_messages[0].type);
        EXPECT_TRUE(m_fonts.m_messages[0].title.IsEmpty());
        EXPECT_EQ(2, doc->m_layers.GetLayerCount());
        EXPECT_EQ(steps, doc->m_layers.GetHistoryCount());
        EXPECT_TRUE(SamePixelsAndAlpha(m_fixture, *doc->GetBackgroundImage()));
        EXPECT_TRUE(TakeBroadcasts().empty());
    }
    doc->m_layers.SelectLayerByIndex(-1);
    EXPECT_FALSE(StateOf(ID_LAYER_MERGE_SELECTED).enabled);
}

TEST_F(DemoDocLayersTest, MergingTheSelectedLayerPaintsItIntoTheBackgroundAsOneUndoStep)
{
    CDemoDoc* doc = DocWithFloatingLayer(kImageLayer);
    ASSERT_NE(nullptr, doc);
    const int steps = doc->m_layers.GetHistoryCount();
    EXPECT_TRUE(StateOf(ID_LAYER_MERGE_SELECTED).enabled);
    Send(ID_LAYER_MERGE_SELECTED);
    EXPECT_EQ(1, doc->m_layers.GetLayerCount());
    const CDibImage* image = doc->GetBackgroundImage();
    // Pixel rows count from the bottom, so the canvas's top row is height - 1. The 2x2 patch
    // covers columns 0 and 1 of rows top and top - 1; the two red checks are its opposite corners,
    // and (2, top) is the first pixel to its right.
    const LONG top = LONG(image->GetHeight()) - 1;
    EXPECT_TRUE(IsRed(image->GetPixelColor(0, top)));
    EXPECT_TRUE(IsRed(image->GetPixelColor(1, top - 1)));
    const RGBQUAD outside = image->GetPixelColor(2, top), want = m_fixture.GetPixelColor(2, top);
    EXPECT_EQ(want.rgbRed, outside.rgbRed);
    EXPECT_EQ(want.rgbBlue, outside.rgbBlue);
    // Record indexes start at 0, so with steps records before the merge the new one sits at index
    // steps. Exactly one more also means that painting and removing the layer count as a single
    // step.
    ASSERT_EQ(steps + 1, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(CString(L"融合图层"), CaptionAt(doc, steps));
    EXPECT_EQ(std::vector<int>{0x380}, TakeBroadcasts());
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));

    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(2, doc->m_layers.GetLayerCount());
    EXPECT_TRUE(SamePixelsAndAlpha(m_fixture, CDibImage(*doc->GetBackgroundImage(), true, false, false)));
}

// A hundred and twenty layers, more than the history's hundred records:
// one Ctrl+Z still gives every layer and the background back, one Ctrl+Y
// merges them all again.
TEST_F(DemoDocLayersTest, MergingAllLayersTakesUnselectedOnesTooAsOneUndoStep)
{
    CDemoDoc* doc = DocWithFloatingLayer(kImageLayer);
    ASSERT_NE(nullptr, doc);
    const CDibImage patch = RedPatch();
    // Starts at 1 because the helper already added the first layer: 1 + 119 floating layers, 121
    // with the background.
    for (int i = 1; i < 120; ++i) {
        CLayer* layer = doc->m_layers.AddImageLayer(&patch);
        ASSERT_NE(nullptr, layer);
        // Spreads the squares over a grid of four columns and three rows, two pixels apart. For i
        // = 7 the offset is 7 % 4 * 2 = 6 across and 7 / 4 % 3 * 2 = 2 down.
        layer->Move(i % 4 * 2, i / 4 % 3 * 2, FALSE);
    }
    // Clearing the selection shows that merging all does not depend on it, unlike merging the
    // selected layer.
    doc->m_layers.SelectLayerByIndex(-1);
    EXPECT_TRUE(StateOf(ID_LAYER_MERGE_ALL).enabled);
    Send(ID_LAYER_MERGE_ALL);
    EXPECT_EQ(1, doc->m_layers.GetLayerCount());
    // A copy, because the undo below changes the background; the redo must then reproduce these
    // pixels exactly.
    const CDibImage merged(*doc->GetBackgroundImage());
    EXPECT_TRUE(IsRed(merged.GetPixelColor(0, LONG(merged.GetHeight()) - 1)));
    EXPECT_EQ(std::vector<int>{0x380}, TakeBroadcasts());
    EXPECT_TRUE(m_fonts.m_messages.empty());

    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(121, doc->m_layers.GetLayerCount());
    EXPECT_TRUE(SamePixelsAndAlpha(m_fixture, CDibImage(*doc->GetBackgroundImage(), true, false, false)));
    Send(ID_EDIT_REDO_STEP);
    EXPECT_EQ(1, doc->m_layers.GetLayerCount());
    EXPECT_TRUE(SamePixelsAndAlpha(merged, *doc->GetBackgroundImage()));
}

TEST_F(DemoDocLayersTest, CompositionCommandsSwitchModeAndPage)
{
    const struct {
        UINT id;
        int mode, page;
    } cases[] = {
        {ID_COMPOSE_FRAMES, 3, 10}, {ID_COMPOSE_SCENES, 3, 11},      {ID_COMPOSE_MASKS, 3, 12},
        {ID_COMPOSE_ART_PHOTO, 3, 13}, {ID_COMPOSE_DECORATIONS, 3, 9}, {ID_COMPOSE_ART_TEXT, 5, 15},
    };
    // Without a picture the commands leave the document at its initial mode 0 and page 5 and
    // broadcast nothing.
    CDemoDoc* empty = NewDoc(nullptr);
    ASSERT_NE(nullptr, empty);
    EXPECT_FALSE(StateOf(ID_COMPOSE_ART_TEXT).enabled);
    for (const auto& c : cases) Send(c.id);
    EXPECT_EQ(0, empty->m_nMode);
    EXPECT_EQ(5, empty->m_nPanelKind);
    EXPECT_TRUE(TakeBroadcasts().empty());

    CDemoDoc* doc = NewDoc(&m_fixture);
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(StateOf(ID_COMPOSE_ART_TEXT).enabled);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // Reset in every round, since five of the six commands end in mode 3 and a value left by
        // the previous one would hide a command that does nothing.
        doc->m_nMode = 0;
        doc->m_nPanelKind = 5;
        Send(c.id);
        EXPECT_EQ(c.mode, doc->m_nMode);
        EXPECT_EQ(c.page, doc->m_nPanelKind);
        // TakeBroadcasts returns only the codes, so the document each was sent for is read from
        // the link before that call.
        ASSERT_EQ(1u, s_link.m_broadcasts.size());
        EXPECT_EQ(doc, s_link.m_broadcasts[0].second);
        EXPECT_EQ(std::vector<int>{0x10}, TakeBroadcasts());
    }
    // Starting from page 5, no command shows another page on the way; the next test starts from a
    // composition page, where one does.
    EXPECT_TRUE(s_link.m_panelsShown.empty());
}

TEST_F(DemoDocLayersTest, CompositionFromOnePageToAnotherPassesThroughTheFunctionPageAndClosesThePanel)
{
    CDemoDoc* doc = NewDoc(&m_fixture);
    ASSERT_NE(nullptr, doc);
    Send(ID_COMPOSE_FRAMES);
    ASSERT_EQ(10, doc->m_nPanelKind);
    // Drops the first command's broadcast, so the check at the end sees only the second's.
    TakeBroadcasts();
    doc->m_nPanelId = 7;
    Send(ID_COMPOSE_SCENES);
    // The 8 comes from the second command alone, as going from page 5 to a composition page shows
    // none. It is a stop on the way: the document ends on page 11.
    EXPECT_EQ(std::vector<int>{8}, s_link.m_panelsShown);
    EXPECT_EQ(11, doc->m_nPanelKind);
    EXPECT_EQ(0, doc->m_nPanelId);
    EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
    EXPECT_EQ(std::vector<int>{0x10}, TakeBroadcasts());
}

TEST_F(DemoDocLayersTest, CompositionShowsAHiddenFunctionBarThroughTheMainWindow)
{
    CDemoDoc* doc = NewDoc(&m_fixture);
    ASSERT_NE(nullptr, doc);
    // Created after the document, so commands sent while opening it are not recorded.
    CMainWindowCommands commands;
    Send(ID_COMPOSE_MASKS);
    EXPECT_EQ(std::vector<UINT>{ID_COMPOSE_MASKS}, commands.Take());
    s_link.m_functionBarVisible = FALSE;
    Send(ID_COMPOSE_DECORATIONS);
    // The composition command comes first because the hook sees a message before the window
    // handles it; the request to show the bar is sent during that handling.
    EXPECT_EQ((std::vector<UINT>{ID_COMPOSE_DECORATIONS, kShowFunctionBar}), commands.Take());
    EXPECT_EQ(9, doc->m_nPanelKind);
}

TEST_F(DemoDocLayersTest, StrokeAndShadowRunTheirDialogForASelectedImageLayerAndSayWhyNotOtherwise)
{
    // Both commands open the same dialog and differ only in the mode they pass: 1 for stroke, 0
    // for shadow.
    const struct {
        UINT id;
        int mode;
        const wchar_t* message;
        const wchar_t* textLayerMessage;
    } cases[] = {
        {ID_LAYER_STROKE, 1, kStrokeText,
         L"描边工具只用于图片图层（比如抠图图层、装饰物等）。文字图层的描边请在文字页中勾选“使用描边”设置。"},
        {ID_LAYER_SHADOW, 0, kShadowText,
         L"阴影工具只用于图片图层（比如抠图图层、装饰物等）。文字图层的阴影请在文字页中勾选“使用阴影”设置。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CDemoDoc* doc = DocWithFloatingLayer(kImageLayer);
        ASSERT_NE(nullptr, doc);
        doc->m_nPanelId = 7;
        m_dialogs.m_requests.clear();
        Send(c.id);
        ASSERT_EQ(1u, m_dialogs.m_requests.size());
        EXPECT_EQ(UINT(IDD_TOOL_STROKE), m_dialogs.m_requests[0].dialogId);
        EXPECT_EQ(doc, m_dialogs.m_requests[0].doc);
        EXPECT_EQ(c.mode, m_dialogs.m_requests[0].mode);
        EXPECT_EQ(0, doc->m_nPanelId);
        EXPECT_TRUE(m_fonts.m_messages.empty());

        doc->m_layers.SelectLayerByIndex(-1);
        Send(c.id);
        // Still one request, the one from the selected image layer: the refused command opened no
        // dialog.
        EXPECT_EQ(1u, m_dialogs.m_requests.size());
        ASSERT_EQ(1u, m_fonts.m_messages.size());
        EXPECT_EQ(CString(c.message), m_fonts.m_messages[0].text);
        EXPECT_EQ(UINT(MB_OK), m_fonts.m_messages[0].type);
        m_fonts.m_messages.clear();
        doc->OnCloseDocument();

        // A selected text layer: no dialog, and the message says why.
        doc = DocWithFloatingLayer(kTextLayer);
        ASSERT_NE(nullptr, doc);
        Send(c.id);
        EXPECT_EQ(1u, m_dialogs.m_requests.size());
        ASSERT_EQ(1u, m_fonts.m_messages.size());
        EXPECT_EQ(CString(c.textLayerMessage), m_fonts.m_messages[0].text);
        m_fonts.m_messages.clear();
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocLayersTest, CopyToDocumentAddsTheSelectionCroppedWithTransparentOutside)
{
    // The target is opened first, because commands go to the active document and that must be the
    // source, opened last.
    const CDibImage other = MakeFixture(4, 3);
    CDemoDoc* target = NewDoc(&other);
    ASSERT_NE(nullptr, target);
    // Two pixels selected: the box spans x 1..3, y 1..2; the rest of it is outside.
    CDibImage picture = MakeFixture();
    // Rows count from the bottom, so top is the larger value. {1, 2, 2, 1} is the single pixel (1,
    // 1) and {3, 3, 4, 2} the pixel (3, 2), which makes the box 3 wide and 2 high.
    ASSERT_TRUE(picture.SelectionAddRect(RECT{1, 2, 2, 1}));
    ASSERT_TRUE(picture.SelectionAddRect(RECT{3, 3, 4, 2}));
    CDemoDoc* source = NewDoc(&picture);  // the active document
    ASSERT_NE(nullptr, source);
    m_dialogs.m_copyTarget = target;

    Send(ID_EDIT_COPY_TO_DOC);
    ASSERT_EQ(1u, m_dialogs.m_requests.size());
    EXPECT_EQ(UINT(IDD_TOOL_COPY_TO_DOC), m_dialogs.m_requests[0].dialogId);
    EXPECT_EQ(source, m_dialogs.m_requests[0].doc);
    EXPECT_EQ(0, m_dialogs.m_requests[0].mode);
    ASSERT_EQ(2, target->m_layers.GetLayerCount());
    const CDibImage* part = TopLayerImage(target);
    ASSERT_NE(nullptr, part);
    ASSERT_EQ(3u, part->GetWidth());
    ASSERT_EQ(2u, part->GetHeight());
    ASSERT_TRUE(part->AlphaIsValid());
    // The points are in the picture's coordinates; subtracting the box's corner (1, 1) gives the
    // place in the copy, so (3, 2) is read at (2, 1).
    for (POINT inside : {POINT{1, 1}, POINT{3, 2}}) {
        const RGBQUAD got = part->GetPixelColor(inside.x - 1, inside.y - 1), want = picture.GetPixelColor(inside.x, inside.y);
        EXPECT_EQ(want.rgbRed, got.rgbRed) << inside.x;
        EXPECT_EQ(want.rgbGreen, got.rgbGreen) << inside.x;
        EXPECT_EQ(255, part->AlphaGet(inside.x - 1, inside.y - 1)) << inside.x;
    }
    // The other four of the box's six pixels: inside the box but not selected, so fully
    // transparent.
    for (POINT outside : {POINT{2, 1}, POINT{3, 1}, POINT{1, 2}, POINT{2, 2}})
        EXPECT_EQ(0, part->AlphaGet(outside.x - 1, outside.y - 1)) << outside.x << "," << outside.y;
    EXPECT_EQ(target->m_layers.GetLayerAt(1), target->m_layers.GetSelectedLayer());
    EXPECT_EQ(CString(L"添加图层"), CaptionAt(target, target->m_layers.GetHistoryIndex()));
    ASSERT_EQ(1u, s_link.m_broadcasts.size());
    EXPECT_EQ(target, s_link.m_broadcasts[0].second);
    EXPECT_EQ(std::vector<int>{0x280}, TakeBroadcasts());
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(source));
    // The source only gives up pixels; the step is recorded in the target's history.
    EXPECT_EQ(1, source->m_layers.GetHistoryCount());

    // The whole layer, selection and all, as it is.
    Send(ID_LAYER_COPY_TO_DOC);
    ASSERT_EQ(2u, m_dialogs.m_requests.size());
    EXPECT_EQ(1, m_dialogs.m_requests[1].mode);
    ASSERT_EQ(3, target->m_layers.GetLayerCount());
    EXPECT_TRUE(SamePixelsAndAlpha(picture, *TopLayerImage(target)));
    EXPECT_TRUE(TakeHints(source).empty());

    // No source: nothing.
    target->AddLayerFromDocument(nullptr, TRUE);
    EXPECT_EQ(3, target->m_layers.GetLayerCount());
}

// A copy lands where the user sees it: over the place it was copied from
// while that lies on the target photo, else in the middle of it; undone and
// redone as the one step that added it.
TEST_F(DemoDocLayersTest, ACopyLandsOverThePlaceItWasCopiedFromOrInTheMiddle)
{
    const struct {
        const char* what;
        DWORD width, height;  // the target photo's
        UINT command;
        // A centred layer starts at (photo size - copy size) / 2. The 10x10 selection on 16x12
        // starts at (3, 1); the 40x30 layer on 20x10 starts at (-10, -10). That last copy overlaps
        // the photo at its old place too, so partly lying on it is not enough to keep the place.
        RECT expected;        // the new layer's bounds on the target's canvas
    } cases[] = {
        // Selected: columns 10 to 19, rows 5 to 14 from the bottom of 30,
        // so 15 to 24 from the top.
        {"the selection on a photo as large", 40, 30, ID_EDIT_COPY_TO_DOC, {10, 15, 20, 25}},
        {"the selection past a smaller photo's edge", 16, 12, ID_EDIT_COPY_TO_DOC, {3, 1, 13, 11}},
        {"the whole layer on a larger photo", 60, 50, ID_LAYER_COPY_TO_DOC, {0, 0, 40, 30}},
        {"the whole layer on a smaller photo", 20, 10, ID_LAYER_COPY_TO_DOC, {-10, -10, 30, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CDibImage other = MakeFixture(c.width, c.height);
        CDemoDoc* target = NewDoc(&other);
        ASSERT_NE(nullptr, target);
        CDibImage picture = MakeFixture(40, 30);
        ASSERT_TRUE(picture.SelectionAddRect(RECT{10, 15, 20, 5}));
        CDemoDoc* source = NewDoc(&picture);
        ASSERT_NE(nullptr, source);
        m_dialogs.m_copyTarget = target;
        const int steps = target->m_layers.GetHistoryCount();
        Send(c.command);
        ASSERT_EQ(2, target->m_layers.GetLayerCount());
        EXPECT_EQ(steps + 1, target->m_layers.GetHistoryCount());
        // The pointer is kept over undo and redo, and the check after the redo expects the very
        // same layer object back.
        CLayer* added = target->m_layers.GetLayerAt(1);
        // The first pass measures the layer as added, the second after the undo and redo that end
        // the first.
        for (const char* after : {"added", "undone and redone"}) {
            // A move by whole pixels: the bounds are exact.
            RECT bounds;
            added->GetBounds(&bounds);
            EXPECT_EQ(c.expected.left, bounds.left) << after;
            EXPECT_EQ(c.expected.top, bounds.top) << after;
            EXPECT_EQ(c.expected.right, bounds.right) << after;
            EXPECT_EQ(c.expected.bottom, bounds.bottom) << after;
            target->m_layers.Undo(FALSE);
            EXPECT_EQ(1, target->m_layers.GetLayerCount());
            target->m_layers.Redo(FALSE);
            ASSERT_EQ(added, target->m_layers.GetLayerAt(1));
        }
        source->OnCloseDocument();
        target->OnCloseDocument();
    }
}

TEST_F(DemoDocLayersTest, CopyToDocumentNeedsAPicture)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    for (UINT id : {ID_EDIT_COPY_TO_DOC, ID_LAYER_COPY_TO_DOC}) {
        EXPECT_FALSE(StateOf(id).enabled) << id;
        // Sent although disabled, to show that no dialog runs without a picture.
        Send(id);
    }
    EXPECT_TRUE(m_dialogs.m_requests.empty());
    EXPECT_TRUE(TakeHints(doc).empty());
}

TEST_F(DemoDocLayersTest, TextFontStartsFromTheDocumentsFontAndTakesTheChoiceOnlyOnOK)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    lstrcpynW(m_fonts.m_font.lfFaceName, L"Arial", LF_FACESIZE);
    m_fonts.m_font.lfHeight = -30;
    m_fonts.m_color = RGB(10, 20, 30);
    Send(ID_TEXT_FONT);
    // The shell saved the offer before answering, so this is the font the document starts with,
    // not the Arial it received.
    EXPECT_EQ(CString(L"Times New Roman"), m_fonts.m_offeredFont.lfFaceName);
    EXPECT_EQ(DEFAULT_CHARSET, m_fonts.m_offeredFont.lfCharSet);
    EXPECT_EQ(ANTIALIASED_QUALITY, m_fonts.m_offeredFont.lfQuality);
    EXPECT_EQ(COLORREF(0), m_fonts.m_offeredColor);
    EXPECT_EQ(CString(L"Arial"), doc->m_textFont.lfFaceName);
    EXPECT_EQ(-30, doc->m_textFont.lfHeight);
    EXPECT_EQ(RGB(10, 20, 30), doc->m_textColor);

    // On cancel the shell still writes Tahoma and the new colour into its parameters, so the
    // document keeps its font only if it passes copies and checks the result.
    m_fonts.m_ok = FALSE;
    lstrcpynW(m_fonts.m_font.lfFaceName, L"Tahoma", LF_FACESIZE);
    m_fonts.m_color = RGB(200, 0, 0);
    Send(ID_TEXT_FONT);
    // The second dialog starts from the font accepted in the first.
    EXPECT_EQ(CString(L"Arial"), m_fonts.m_offeredFont.lfFaceName);
    EXPECT_EQ(CString(L"Arial"), doc->m_textFont.lfFaceName);
    EXPECT_EQ(RGB(10, 20, 30), doc->m_textColor);
}

TEST_F(DemoDocLayersTest, TextItemsKeepTheirFixedStates)
{
    const struct {
        UINT id;
        bool enabled;
        int check;  // -1: not set
    } cases[] = {
        {ID_TEXT_INSERT, true, 1},       {ID_TEXT_MIRROR, true, 0},           {ID_TEXT_BLUR, true, 0},
        {ID_TEXT_SHADOW, false, -1},     {ID_TEXT_SHADOW_SETTINGS, false, -1}, {ID_TEXT_FILL_SETTINGS, false, -1},
        {ID_TEXT_REFLECTION, false, -1}, {ID_TEXT_MERGE_REMINDER, false, -1},
    };
    // The states must be the same without and with a picture, so the whole table is run for both.
    const CDibImage* pictures[] = {nullptr, &m_fixture};
    for (const CDibImage* picture : pictures) {
        CDemoDoc* doc = NewDoc(picture);
        ASSERT_NE(nullptr, doc);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            const CommandState state = StateOf(c.id);
            EXPECT_TRUE(state.handled);
            EXPECT_EQ(c.enabled, state.enabled);
            EXPECT_EQ(c.check, state.check);
        }
        doc->OnCloseDocument();
    }
}

TEST_F(DemoDocLayersTest, TextInsertClosesTheOpenPanel)
{
    CDemoDoc* doc = NewDoc(&m_fixture);
    ASSERT_NE(nullptr, doc);
    doc->m_nPanelId = 7;
    doc->m_nTool = 5;
    Send(ID_TEXT_INSERT);
    EXPECT_EQ(0, doc->m_nPanelId);
    // Inserting text closes the panel but leaves the tool, whereas deleting a layer resets both.
    EXPECT_EQ(5, doc->m_nTool);
    EXPECT_EQ(std::vector<LPARAM>{1180}, TakeHints(doc));
    // With the panel already closed, these commands give no hint and add no history step.
    for (UINT id : {ID_TEXT_ADD, ID_TEXT_MIRROR, ID_TEXT_BLUR}) Send(id);
    EXPECT_TRUE(TakeHints(doc).empty());
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
}

TEST_F(DemoDocLayersTest, SystemFontDialogStartsFromTheFontAndColourAndGivesBothBack)
{
    CAppShell system;  // the plain system services
    LOGFONT font = {};
    font.lfHeight = -16;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, L"Tahoma", LF_FACESIZE);
    // Has to be a colour the dialog lists, because the user reads the starting colour from the
    // entry selected in that list.
    COLORREF color = RGB(128, 0, 0);
    // Must exist before AskFont is called, which returns only after this user has pressed OK.
    CFontDialogUser user;
    ASSERT_TRUE(system.AskFont(font, color));
    ASSERT_TRUE(user.m_acted);
    EXPECT_EQ(RGB(128, 0, 0), user.m_startColor) << "the dialog offers effects from the given colour";
    ASSERT_FALSE(user.m_face.IsEmpty());
    EXPECT_EQ(user.m_face, font.lfFaceName);
    EXPECT_EQ(user.m_color, color);
    // If the last colour entry were the starting one, the equality above would also hold for a
    // dialog result that was never handed back.
    EXPECT_NE(RGB(128, 0, 0), color);
}
