// The before/after panels inside the view: the comparison's left pane after
// an unsaved edit and its clipboard copy read back, the view buttons after a
// size change, nothing copied or shown without an original, Enter closing it
// without a step; white balance picking on the left pane only, OK without a
// pick committing the picture as it is, and the view letting the pictures go
// at OK; the colour panels' opening state, picks, rows and typed numbers
// against their routines, and OK before the first render on a selection
// rendering the whole picture on pure red.
#include "ShellTestApp.h"

#include "SliderPanelFixture.h"
#include "app/shell/win/ProgramPanels.h"
#include "document/ImageLayer.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/win/ColorPickPanelDlg.h"
#include "panels/win/DlgContrast.h"
#include "panels/win/DlgWhiteBalance.h"
#include "win/TestWindow.h"

#include <memory>

namespace {

using slidertest::SamePixels;

// Left half a bluish white, right half a dark green.
CDibImage CastPicture(int width, int height)
{
    // RGBQUAD lists blue first: the left half is red 190, green 200, blue 240 and the right half
    // red 30, green 120, blue 40. The picks below expect these numbers, so they have to change
    // together.
    CDibImage picture(DWORD(width), DWORD(height), 24);
    for (LONG y = 0; y < height; ++y)
        for (LONG x = 0; x < width; ++x)
            picture.SetPixelColor(x, y, x < width / 2 ? RGBQUAD{240, 200, 190, 0} : RGBQUAD{40, 120, 30, 0});
    return picture;
}

// The helpers need an order: OpenPhoto fills m_doc and m_view, Edit may then change the layer, and
// Open brings up a panel. Closed is waited for before another panel is opened, and the panel
// pointer is not used after it.
class BeforeAfterPanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
    }
    void OpenPhoto(const CDibImage& picture)
    {
        m_doc = OpenPicture(picture);
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }
    // An edit committed as the program commits one; the file stays as it was.
    void Edit(const CDibImage& picture)
    {
        // The copy made with new is handed to the document and not deleted here. The file keeps
        // the first picture, so from now on the layer and the file differ, which is what the
        // comparison needs.
        CImageLayer* layer = static_cast<CImageLayer*>(m_doc->GetActiveLayer());
        ASSERT_TRUE(m_doc->CommitImage(layer, L"edit", new CDibImage(picture)));
    }
    template <class Panel>
    Panel* Open(int id)
    {
        // Null comes back both when no panel opened and when it is of another class, so callers
        // assert on the result. Placing the panel gives its panes a known room, which the clicks
        // at picture points rely on.
        m_doc->OpenEffectPanel(id);
        Panel* panel = dynamic_cast<Panel*>(m_view->GetPanel());
        if (panel) panel->Place(CRect(0, 0, 900, 700));
        return panel;
    }
    int History() { return m_doc->m_layers.GetHistoryCount(); }
    bool Closed() { return testsupport::PumpUntil([&] { return m_view->GetPanel() == nullptr; }); }
    // The mouse over a view point, then the view's click as the panel gets it.
    static void PickAt(CBeforeAfterPanelDlg& panel, CPoint point)
    {
        // BN_CLICKED carries no position, so the panel has to go by where the view last saw the
        // mouse. The move therefore comes first.
        testsupport::Mouse(panel.View().m_hWnd, WM_MOUSEMOVE, point.x, point.y);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(CBeforeAfterPanelDlg::kViewId, BN_CLICKED),
                          LPARAM(panel.View().m_hWnd));
    }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

// What the clipboard holds as CF_DIB, or an image without pixels.
CDibImage ClipboardPicture()
{
    CDibImage picture;
    if (!::OpenClipboard(nullptr)) return picture;
    // The handle stays the clipboard's own: it is not freed here, and it is read before the
    // clipboard is closed.
    if (HANDLE dib = ::GetClipboardData(CF_DIB)) picture.CreateFromHANDLE(dib);
    ::CloseClipboard();
    return picture;
}

void PutText(const wchar_t* text)
{
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    // The terminating null counts too: "before" takes 7 wide characters, 14 bytes.
    // SetClipboardData wants movable memory and takes the block over when it succeeds, so the
    // block is freed below only on failure.
    const size_t bytes = (wcslen(text) + 1) * sizeof(wchar_t);
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(::GlobalLock(block), text, bytes);
    ::GlobalUnlock(block);
    if (!::SetClipboardData(CF_UNICODETEXT, block)) ::GlobalFree(block);
    ::CloseClipboard();
}

TEST_F(BeforeAfterPanelsTest, TheComparisonShowsTheFileBesideAnUnsavedEditAndCopiesTheFile)
{
    const CDibImage file = slidertest::PatternPicture();
    OpenPhoto(file);
    CDibImage edited(file);
    for (LONG x = 0; x < LONG(edited.GetWidth()); ++x) edited.SetPixelColor(x, 5, RGBQUAD{0, 0, 255, 0});
    Edit(edited);
    CDlgContrast* panel = Open<CDlgContrast>(314);
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->GetOriginal());
    EXPECT_TRUE(SamePixels(file, *panel->GetOriginal()));
    EXPECT_TRUE(panel->View().Model().HasBoth());
    EXPECT_FALSE(panel->View().Model().IsButton1Disabled());
    // The active pane is the left one: the file; the right one borrows the layer's picture.
    EXPECT_TRUE(SamePixels(file, *panel->GetPreviewImage()));
    EXPECT_TRUE(SamePixels(edited, *m_doc->GetBackgroundImage()));

    // With text put there first, a picture found afterwards can only come from the panel's copy.
    PutText(L"before");
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(CDlgContrast::kCopyId, BN_CLICKED), 0);
    const CDibImage copied = ClipboardPicture();
    ASSERT_TRUE(copied.IsValid());
    EXPECT_TRUE(SamePixels(file, copied));

    // Enter ends the panel; it changed nothing, so there is no step.
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closed());
    EXPECT_EQ(history, History());
    EXPECT_TRUE(SamePixels(edited, *m_doc->GetBackgroundImage()));
}

TEST_F(BeforeAfterPanelsTest, ASizeChangeBeyondThreePixelsStartsOnTheOriginalAlone)
{
    // The original is 96 x 64. A difference of 3 (93 wide or 61 high) still allows the comparison,
    // one of 4 (92 wide) does not. The unchanged case is not edited at all, so the layer keeps the
    // picture as opened.
    const struct Case {
        const char* name;
        int width, height;
        bool disabled;
    } cases[] = {
        {"unchanged", 96, 64, false},
        {"3 narrower", 93, 64, false},
        {"3 shorter", 96, 61, false},
        {"4 narrower", 92, 64, true},
        {"cropped", 48, 32, true},
    };
    for (const Case& c : cases) {
        OpenPhoto(slidertest::PatternPicture());
        if (c.width != 96 || c.height != 64) Edit(SolidPicture(c.width, c.height, RGB(10, 20, 30)));
        CDlgContrast* panel = Open<CDlgContrast>(314);
        ASSERT_NE(nullptr, panel) << c.name;
        EXPECT_EQ(c.disabled, panel->View().Model().IsButton1Disabled()) << c.name;
        EXPECT_EQ(c.disabled ? 2 : 1, panel->View().Model().Selected()) << c.name;
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(Closed()) << c.name;
    }
}

TEST_F(BeforeAfterPanelsTest, WithoutAReadableOriginalNothingIsShownOrCopied)
{
    OpenPhoto(slidertest::PatternPicture());
    // Changed after opening, so the document keeps its picture and just the original cannot be
    // read.
    m_doc->m_strSourcePath = CString::FromUtf8((ProgramFolder() + "\\gone.png").c_str());
    CDlgContrast* panel = Open<CDlgContrast>(314);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(nullptr, panel->GetOriginal());
    EXPECT_FALSE(panel->View().Model().Left().IsSet());
    PutText(L"kept");
    EXPECT_FALSE(panel->CopyOriginal());
    // The clipboard still holds what it held: it was never emptied.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_FALSE(::IsClipboardFormatAvailable(CF_DIB));
    ::CloseClipboard();
}

TEST_F(BeforeAfterPanelsTest, WhiteBalancePicksOnTheLeftPictureOnly)
{
    OpenPhoto(CastPicture(120, 80));
    CDlgWhiteBalance* panel = Open<CDlgWhiteBalance>(197);
    ASSERT_NE(nullptr, panel);
    const CDibImage photo(*m_doc->GetBackgroundImage());
    // The right pane starts as the picture as it is.
    EXPECT_EQ(0, panel->GetRenderCount());
    panel->View().UpdateWindow();
    const CDoubleImgModel& model = panel->View().Model();
    ASSERT_TRUE(model.HasBoth());
    const CRect left = model.Left().rect, right = model.Right().rect;
    CPoint beside(-1, -1);
    const CRect client = model.Pane(1) | model.Pane(2);
    // Looks through both panes, at each column and every fourth row, for a point outside both
    // pictures. A negative beside.x means none is found yet; once one is set, the inner loop
    // breaks and the outer condition ends the search. The assertion below stops the test if there
    // is no such point.
    for (int x = client.left; x < client.right && beside.x < 0; ++x)
        for (int y = client.top; y < client.bottom; y += 4)
            if (!left.PtInRect(CPoint(x, y)) && !right.PtInRect(CPoint(x, y))) {
                beside = CPoint(x, y);
                break;
            }
    ASSERT_GE(beside.x, 0);

    const struct Case {
        const char* name;
        CPoint point;
    } misses[] = {{"right pane", right.CenterPoint()}, {"beside", beside}};
    for (const Case& c : misses) {
        PickAt(*panel, c.point);
        EXPECT_FALSE(panel->HasPicked()) << c.name;
        EXPECT_EQ(0, panel->GetRenderCount()) << c.name;
        EXPECT_TRUE(SamePixels(photo, *panel->GetEffectImage())) << c.name;
    }

    // A click on the bluish white of the left picture balances on it.
    const CPoint white(left.left + left.Width() / 4, left.CenterPoint().y);
    // Button messages are used here instead of PickAt, so the view's own way of reporting a click
    // is tested too. The panel may hear of it only once messages are pumped, hence the wait for
    // the render.
    testsupport::Mouse(panel->View().m_hWnd, WM_MOUSEMOVE, white.x, white.y);
    testsupport::Mouse(panel->View().m_hWnd, WM_LBUTTONDOWN, white.x, white.y);
    testsupport::Mouse(panel->View().m_hWnd, WM_LBUTTONUP, white.x, white.y);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return panel->GetRenderCount() == 1; }));
    // A quarter of the way across lies in the left half of the cast picture, so the reference is
    // its bluish white.
    EXPECT_EQ(190, panel->GetReference().red);
    EXPECT_EQ(200, panel->GetReference().green);
    EXPECT_EQ(240, panel->GetReference().blue);
    CDibImage expected(photo);
    CEffectProcessor fx;
    ASSERT_TRUE(fx.WhiteBalance(&photo, &expected, 190, 200, 240));
    EXPECT_TRUE(SamePixels(expected, *panel->GetEffectImage()));

    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    // Checked before messages are pumped: the step is recorded within OK's own message, and the
    // panel still exists for the checks that follow, until Closed lets it go.
    EXPECT_EQ(history + 1, History());
    EXPECT_TRUE(SamePixels(expected, *m_doc->GetBackgroundImage()));
    // The view let the pictures go before they were handed over.
    EXPECT_FALSE(panel->View().Model().HasBoth());
    EXPECT_EQ(nullptr, panel->GetPreviewImage());
    ASSERT_TRUE(Closed());
}

TEST_F(BeforeAfterPanelsTest, WhiteBalanceOkWithoutAPickCommitsThePictureAsItIs)
{
    OpenPhoto(CastPicture(60, 40));
    CDlgWhiteBalance* panel = Open<CDlgWhiteBalance>(197);
    ASSERT_NE(nullptr, panel);
    const CDibImage photo(*m_doc->GetBackgroundImage());
    // Read now, because the panel is gone by the time the step's name is compared with it.
    const CString caption = panel->GetCaption();
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(Closed());
    // Unlike the comparison panel, this one records a step even when the picture did not change.
    EXPECT_EQ(history + 1, History());
    EXPECT_EQ(caption.ToUtf8(), CurrentStepName(*m_doc).ToUtf8());
    EXPECT_TRUE(SamePixels(photo, *m_doc->GetBackgroundImage()));
}

TEST_F(BeforeAfterPanelsTest, TheColourPanelsOpenOnPureRedWithTheRightPaneUnchanged)
{
    OpenPhoto(CastPicture(60, 40));
    // The edits are the opening texts of the three rows; min0 and max0 bound the first row's
    // slider. Both panels are reached through one class, so the id decides the ranges, the
    // defaults and whether a tip is ready.
    const struct Case {
        int id;
        const char* edits[3];
        int min0, max0;
        bool tips;
    } cases[] = {
        {397, {"30", "90", "4"}, 0, 200, false},
        {396, {"-100", "40", "4"}, -180, 180, true},
    };
    for (const Case& c : cases) {
        CColorPickPanelDlg* panel = Open<CColorPickPanelDlg>(c.id);
        ASSERT_NE(nullptr, panel) << c.id;
        for (int row = 0; row < 3; ++row) {
            CString text;
            panel->Edit(row).GetWindowText(text);
            EXPECT_EQ(c.edits[row], text.ToUtf8()) << c.id << " row " << row;
        }
        EXPECT_EQ(c.min0, panel->Slider(0).GetRangeMin()) << c.id;
        EXPECT_EQ(c.max0, panel->Slider(0).GetRangeMax()) << c.id;
        EXPECT_EQ(255, panel->GetReference().red);
        EXPECT_EQ(0, panel->GetReference().green + panel->GetReference().blue);
        EXPECT_EQ(0, panel->GetRenderCount()) << c.id;
        EXPECT_TRUE(SamePixels(*m_doc->GetBackgroundImage(), *panel->GetEffectImage())) << c.id;
        EXPECT_EQ(c.tips, panel->IsTipReady()) << c.id;
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(Closed());
    }
}

TEST_F(BeforeAfterPanelsTest, ColourPanelsRenderPicksRowsAndBoundedNumbersAsTheirRoutines)
{
    OpenPhoto(CastPicture(120, 80));
    const CDibImage photo(*m_doc->GetBackgroundImage());
    CEffectProcessor fx;
    // Each case opens a fresh panel and so starts from the defaults. Numbers out of range are held
    // at its end, 200 or -180, and "abc" counts as 0, while the edit keeps what was typed. A lone
    // minus or an empty text leaves the slider where it was: at the default -100 in row 0, and in
    // row 1 at 45, the default 40 plus the 5 moved below.
    const struct Case {
        int id;
        int typedRow;
        const wchar_t* typed;
        int typedPos;
        const wchar_t* left;  // the edit's text once it is left
    } cases[] = {
        {397, 0, L"99999999999999999999", 200, L"99999999999999999999"},
        {396, 0, L"-500", -180, L"-500"},
        {396, 2, L"abc", 0, L"abc"},
        // A number still being typed waits; left so, the edit shows the value.
        {396, 0, L"-", -100, L"-100"},
        {396, 1, L"", 45, L"45"},
    };
    for (const Case& c : cases) {
        CColorPickPanelDlg* panel = Open<CColorPickPanelDlg>(c.id);
        ASSERT_NE(nullptr, panel) << c.id;
        panel->View().UpdateWindow();
        const CRect left = panel->View().Model().Left().rect;
        // The dark green of the left picture's right half.
        PickAt(*panel, CPoint(left.right - left.Width() / 4, left.CenterPoint().y));
        ASSERT_TRUE(panel->HasPicked()) << c.id;
        EXPECT_EQ(1, panel->GetRenderCount()) << c.id;
        const ReferenceColor& ref = panel->GetReference();
        EXPECT_EQ(30, ref.red);
        EXPECT_EQ(120, ref.green);
        EXPECT_EQ(40, ref.blue);

        // Moving writes the edit only; the release renders once.
        panel->Slider(1).SetPos(panel->Slider(1).GetPos() + 5);
        // The slider's messages are sent by hand, since its position was set by code and not with
        // the mouse.
        panel->SendMessage(WM_SLIDER_MOVING, panel->Slider(1).GetDlgCtrlID(), 0);
        EXPECT_EQ(1, panel->GetRenderCount()) << c.id;
        panel->SendMessage(WM_SLIDER_RELEASED, panel->Slider(1).GetDlgCtrlID(), 0);
        EXPECT_EQ(2, panel->GetRenderCount()) << c.id;
        // The edit needs the focus first, so that giving it to the slider below counts as leaving
        // the edit; that is when an unfinished number gives way to the slider's value.
        panel->Edit(c.typedRow).SetFocus();
        panel->Edit(c.typedRow).SetWindowText(c.typed);
        EXPECT_EQ(c.typedPos, panel->Slider(c.typedRow).GetPos()) << c.id;
        panel->Slider(c.typedRow).SetFocus();
        CString shown;
        panel->Edit(c.typedRow).GetWindowText(shown);
        EXPECT_EQ(CString(c.left).ToUtf8(), shown.ToUtf8()) << c.id;

        const int p0 = panel->Slider(0).GetPos(), p1 = panel->Slider(1).GetPos(), p2 = panel->Slider(2).GetPos();
        CDibImage expected(photo);
        // The routines take the first two rows in opposite order: MyColor row 0 then row 1,
        // ReplaceColor row 1 then row 0.
        ASSERT_TRUE(c.id == 397 ? fx.MyColor(&photo, &expected, p0, p1, double(p2), 30, 120, 40)
                                : fx.ReplaceColor(&photo, &expected, p1, p0, double(p2), 30, 120, 40));
        EXPECT_TRUE(SamePixels(expected, *panel->GetEffectImage())) << c.id;
        panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(Closed());
        EXPECT_TRUE(SamePixels(photo, *m_doc->GetBackgroundImage())) << c.id;
    }
}

TEST_F(BeforeAfterPanelsTest, ColourPanelOkOnASelectionBeforeAnyRenderRendersTheWholePictureOnPureRed)
{
    // A red patch for the replace-colour panel to turn.
    CDibImage picture = CastPicture(60, 40);
    // The patch is red 230, green 10, blue 20, close to the pure red the panels start with. It
    // lies inside the selection made below whichever way the rows are counted: seen from the other
    // end, 5 to 30 of 40 rows becomes 10 to 35.
    for (LONG y = 10; y < 20; ++y)
        for (LONG x = 10; x < 20; ++x) picture.SetPixelColor(x, y, RGBQUAD{20, 10, 230, 0});
    OpenPhoto(picture);
    CEffectProcessor fx;
    for (int id : {397, 396}) {
        SCOPED_TRACE(id);
        CDibImage* photo = m_doc->GetBackgroundImage();
        photo->SelectionCreate();
        photo->SelectionAddRect(RECT{5, 5, 40, 30});
        // Copied after the selection is added, so that the direct calls are limited to it as the
        // panel's render is.
        const CDibImage before(*photo);
        CColorPickPanelDlg* panel = Open<CColorPickPanelDlg>(id);
        ASSERT_NE(nullptr, panel);
        // The preview works on the selected part.
        EXPECT_EQ(35, LONG(panel->GetEffectImage()->GetWidth()));
        const CString caption = panel->GetCaption();
        // The rows' defaults on the whole picture, limited to its selection.
        CDibImage expected(before);
        // These are the opening texts of the rows: 30, 90, 4 for 397, while for 396 the second
        // row's 40 comes before the first row's -100.
        ASSERT_TRUE(id == 397 ? fx.MyColor(&before, &expected, 30, 90, 4.0, 255, 0, 0)
                              : fx.ReplaceColor(&before, &expected, 40, -100, 4.0, 255, 0, 0));
        // If the routine changed nothing here, OK could pass without having rendered.
        ASSERT_FALSE(SamePixels(before, expected));
        const int history = History();
        // Nothing has been rendered yet and the preview covers just 35 columns, so OK itself has
        // to run the routine on the whole picture.
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(Closed());
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ(caption.ToUtf8(), CurrentStepName(*m_doc).ToUtf8());
        EXPECT_TRUE(SamePixels(expected, *m_doc->GetBackgroundImage()));
    }
}

TEST_F(BeforeAfterPanelsTest, ColourPanelOkAfterAPickCommitsTheWholeImageOnceAndLetsTheViewGo)
{
    OpenPhoto(CastPicture(60, 40));
    const CDibImage photo(*m_doc->GetBackgroundImage());
    CColorPickPanelDlg* panel = Open<CColorPickPanelDlg>(396);
    ASSERT_NE(nullptr, panel);
    panel->View().UpdateWindow();
    const CRect left = panel->View().Model().Left().rect;
    PickAt(*panel, CPoint(left.left + left.Width() / 4, left.CenterPoint().y));
    ASSERT_TRUE(panel->HasPicked());
    CDibImage expected(photo);
    CEffectProcessor fx;
    ASSERT_TRUE(fx.ReplaceColor(&photo, &expected, 40, -100, 4.0, 190, 200, 240));
    const int history = History();
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history + 1, History());
    EXPECT_TRUE(SamePixels(expected, *m_doc->GetBackgroundImage()));
    // Checked before Closed, while the panel still exists: by now the view must have let go of the
    // pictures that were handed over.
    EXPECT_FALSE(panel->View().Model().HasBoth());
    EXPECT_EQ(nullptr, panel->GetPreviewImage());
    ASSERT_TRUE(Closed());
}

}  // namespace
