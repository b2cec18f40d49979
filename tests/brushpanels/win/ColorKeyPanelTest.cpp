/*
 * Drives the transparency colour panel over a small photo of flat colours and checks what a click
 * takes away, what undo gives back and what OK writes. A click is made of two messages: a mouse
 * move over the preview sets the place, then the preview control's command uses it. The results
 * are read as alpha values, 0 for taken and 255 for kept, first in the panel's preview image and
 * after OK in the photo itself. The preview is as large as the selection when there is one, so its
 * coordinates differ from the photo's there.
 */
#include "BrushPanelHost.h"

#include "brushpanels/win/SetTransparencyDlg.h"
#include "res/resource.h"
#include "win/TestWindow.h"

namespace brushtest {
namespace {

// Four columns of colours, 15 pixels each: A, a near A (distance 14.1),
// one within 255 of A, one beyond.
const COLORREF kA = RGB(200, 0, 0), kNearA = RGB(190, 10, 0), kMid = RGB(0, 0, 100), kFar = RGB(0, 255, 255);
// The width must stay four times 15: Columns() picks a colour with x / 15, and x = 60 would
// already index past the four colours.
const int kKeyedPhotoWidth = 60, kKeyedPhotoHeight = 40;

// Rows are identical, so a test may click at any height and the bottom-up row order of the picture
// does not matter here.
CDibImage Columns()
{
    CDibImage picture(kKeyedPhotoWidth, kKeyedPhotoHeight, 24);
    const COLORREF colours[] = {kA, kNearA, kMid, kFar};
    for (LONG y = 0; y < kKeyedPhotoHeight; ++y)
        for (LONG x = 0; x < kKeyedPhotoWidth; ++x) picture.SetPixelColor(x, y, Quad(colours[x / 15]));
    return picture;
}

class ColorKeyPanelTest : public BrushPanelTest {
protected:
    CSetTransparencyDlg* Open() { return OpenPanel<CSetTransparencyDlg>(IDD_SETTRANSPARENCY); }
    // The mouse over pixel (x, y from the top) of the preview's picture, then
    // its click.
    void ClickAt(CSetTransparencyDlg& panel, int x, int y)
    {
        // Half a pixel is added to aim at the middle of the picture pixel; a point on its corner
        // could round to the neighbour once the zoom is applied.
        const CPoint at = ClientOf(panel.GetImageRect(), panel.GetZoom(), float(x) + 0.5f, float(y) + 0.5f);
        // The move has to come first: the click below carries the control's id and no position.
        testsupport::Mouse(panel.Preview().m_hWnd, WM_MOUSEMOVE, at.x, at.y);
        Click(CSetTransparencyDlg::kPreviewId);
    }
    void SetTolerance(CSetTransparencyDlg& panel, const wchar_t* text) { panel.Edit(0).SetWindowText(text); }
    // Takes y from the top and turns it into the bottom-up row of the picture, so y = 0 reads row
    // 39. It holds for pictures 40 high. A picture without an alpha plane counts as opaque.
    static BYTE AlphaAt(const CDibImage& image, int x, int y)
    {
        return image.AlphaIsValid() ? image.AlphaGet(x, kKeyedPhotoHeight - 1 - y) : 255;
    }
};

TEST_F(ColorKeyPanelTest, AClickTakesTheColoursWithinTheTolerance)
{
    // Distances from the clicked A decide the columns: 14.1 for the near one, sqrt(200² + 100²) =
    // 223.6 for the third and 412.4 for the last. So 15 just reaches the second column and 255 the
    // third.
    const struct {
        const wchar_t* tolerance;
        bool a, close, mid, beyond;
    } cases[] = {
        {L"0", true, false, false, false},
        {L"15", true, true, false, false},
        {L"255", true, true, true, false},
        {L"300", true, true, true, false},  // clamped to 255
    };
    OpenPhoto(Columns());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tolerance);
        CSetTransparencyDlg* panel = Open();
        ASSERT_NE(nullptr, panel);
        // The panel is opened anew for each tolerance, so the slider is back at its start value
        // and the click count at zero.
        EXPECT_EQ(15, panel->Slider(0).GetPos());
        SetTolerance(*panel, c.tolerance);
        ClickAt(*panel, 5, 20);
        EXPECT_EQ(1, panel->GetClickCount());
        const CDibImage& work = *panel->GetPreviewImage();
        const bool expected[] = {c.a, c.close, c.mid, c.beyond};
        // Probes x = 7, 22, 37 and 52, the middle of each column, in the row that was clicked.
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(expected[column] ? 0 : 255, AlphaAt(work, column * 15 + 7, 20)) << column;
        ClosePanel();
    }
}

TEST_F(ColorKeyPanelTest, UndoGivesEachClickBackExactlyAndLeavesTheLayerAlone)
{
    OpenPhoto(Columns());
    CSetTransparencyDlg* panel = Open();
    ASSERT_NE(nullptr, panel);
    SetTolerance(*panel, L"0");
    // states[n] holds a copy of the preview after n clicks. Copies are needed because the panel
    // goes on changing its preview image.
    std::vector<CDibImage> states;
    states.emplace_back(*panel->GetPreviewImage());
    for (int x : {5, 20, 35, 6}) {  // the last one finds its colour taken already
        ClickAt(*panel, x, 10);
        states.emplace_back(*panel->GetPreviewImage());
    }
    EXPECT_EQ(4, panel->GetClickCount());
    // Undoing click i must bring back states[i - 1]. The undo of the first click is checked
    // through the alpha values after the loop instead.
    for (int i = 4; i > 0; --i) {
        Click(CSetTransparencyDlg::kUndoId);
        EXPECT_EQ(i - 1, panel->GetClickCount());
        if (i > 1) {
            EXPECT_TRUE(SamePicture(states[size_t(i - 1)], *panel->GetPreviewImage())) << i;
        }
    }
    for (int x = 0; x < kKeyedPhotoWidth; ++x) ASSERT_EQ(255, AlphaAt(*panel->GetPreviewImage(), x, 10)) << x;
    Click(CSetTransparencyDlg::kUndoId);  // none left
    EXPECT_EQ(0, panel->GetClickCount());
    // The undo read the layer's own picture as its source and never gave it
    // an alpha plane behind the history's back.
    EXPECT_FALSE(Photo()->AlphaIsValid());
}

TEST_F(ColorKeyPanelTest, AClickBesideThePictureCountsNothing)
{
    OpenPhoto(Columns());
    CSetTransparencyDlg* panel = Open();
    ASSERT_NE(nullptr, panel);
    const CRect image = panel->GetImageRect();
    // Five pixels past the right and bottom edges of the picture, so the click that follows has a
    // known place outside it.
    testsupport::Mouse(panel->Preview().m_hWnd, WM_MOUSEMOVE, image.right + 5, image.bottom + 5);
    Click(CSetTransparencyDlg::kPreviewId);
    EXPECT_EQ(0, panel->GetClickCount());
}

TEST_F(ColorKeyPanelTest, OkCommitsOneStepAndASelectionLimitsItToTheSelectedPixels)
{
    for (bool selected : {false, true}) {
        SCOPED_TRACE(selected);
        OpenPhoto(SolidPicture(kKeyedPhotoWidth, kKeyedPhotoHeight, kA));
        if (selected) {
            // The right half and past the picture's right and top edges.
            Photo()->SelectionCreate();
            // Rows count from the bottom, so top is the larger number. The box reaches x = 70 and
            // row 50; cut to the 60 x 40 photo it leaves columns 30 to 59, hence the preview width
            // of 30 below.
            const RECT box = {30, kKeyedPhotoHeight + 10, kKeyedPhotoWidth + 10, 0};
            Photo()->SelectionAddRect(box);
        }
        // Read after the selection is made, so the difference below is the panel's step alone.
        const int history = History();
        CSetTransparencyDlg* panel = Open();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(selected ? 30 : kKeyedPhotoWidth, int(panel->GetPreviewImage()->GetWidth()));
        ClickAt(*panel, 3, 3);
        panel->SendMessage(WM_COMMAND, IDOK, 0);
        EXPECT_TRUE(g_shellApp.m_messages.empty());
        EXPECT_EQ(history + 1, History());
        EXPECT_EQ("透明背景颜色", LastStepName().ToUtf8());
        // Column 10 lies left of the selection and must keep its alpha, although it has the
        // clicked colour. Column 45 and the top right corner lie inside.
        EXPECT_EQ(selected ? 255 : 0, AlphaAt(*Photo(), 10, 20));
        EXPECT_EQ(0, AlphaAt(*Photo(), 45, 20));
        EXPECT_EQ(0, AlphaAt(*Photo(), kKeyedPhotoWidth - 1, 0));
        ClosePanel();
        m_doc->OnCloseDocument();
    }
}

TEST_F(ColorKeyPanelTest, AMapThatNoLongerFitsTheSelectionCommitsNothing)
{
    OpenPhoto(SolidPicture(kKeyedPhotoWidth, kKeyedPhotoHeight, kA));
    Photo()->SelectionCreate();
    const RECT box = {30, kKeyedPhotoHeight, kKeyedPhotoWidth, 0};
    Photo()->SelectionAddRect(box);
    const int history = History();
    CSetTransparencyDlg* panel = Open();
    ASSERT_NE(nullptr, panel);
    ClickAt(*panel, 3, 3);
    // The selection grows behind the panel's back.
    const RECT more = {10, kKeyedPhotoHeight, 30, 0};
    // The selection is now 50 columns wide, 10 to 59, while the panel worked on the 30 columns it
    // found at opening. OK must notice this, tell the user once and leave both history and layer
    // as they were.
    Photo()->SelectionAddRect(more);
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_EQ(history, History());
    EXPECT_EQ(1u, g_shellApp.m_messages.size());
    EXPECT_FALSE(Photo()->AlphaIsValid());
}

}  // namespace
}  // namespace brushtest
