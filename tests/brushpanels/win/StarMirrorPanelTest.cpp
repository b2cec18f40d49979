/*
 * Drives the star stamping panel over a plain grey photo and reads the results from the canvas's
 * stamp list, the preview picture, the document's history and the image cache. A typed size and a
 * chosen star go through the panel's own controls, so a click then stamps with whatever the canvas
 * last took from them. The star textures are real files under the application folder, and their
 * holder counts live in a cache shared by the whole program. A test that renames a texture
 * therefore has to put it back, and the close of a panel is part of what is measured.
 */
#include "BrushPanelHost.h"

#include "app/AppFolder.h"
#include "brushpanels/win/DlgStarMirror.h"
#include "document/ImageCache.h"
#include "res/resource.h"
#include "win/TestWindow.h"

namespace brushtest {
namespace {

// Far below the 250 that IsStar asks of each channel, so bare photo cannot pass for a star.
const COLORREF kDarkGrey = RGB(90, 90, 90);
const int kWidth = 240, kHeight = 160;

// A star's middle: white blended over the photo by an opaque alpha.
bool IsStar(COLORREF c) { return GetRValue(c) >= 250 && GetGValue(c) >= 250 && GetBValue(c) >= 250; }

class StarMirrorPanelTest : public BrushPanelTest {
protected:
    // Opens a new photo as well as the panel, so the stamps of one round cannot show in the next.
    CDlgStarMirror* Open()
    {
        OpenPhoto(SolidPicture(kWidth, kHeight, kDarkGrey));
        return OpenPanel<CDlgStarMirror>(IDD_STARMIRROR);
    }
    // A click on picture pixel (x, y from the top) of the canvas.
    void ClickAt(CDlgStarMirror& panel, int x, int y)
    {
        // The half pixel aims at the middle of the picture pixel, so rounding to client
        // coordinates and back does not slip into a neighbour.
        const CPoint at = ClientOf(panel.GetImageRect(), panel.GetZoom(), float(x) + 0.5f, float(y) + 0.5f);
        Drag(panel.Canvas(), {at});
    }
    void SetSize(CDlgStarMirror& panel, const wchar_t* text) { panel.Edit(0).SetWindowText(text); }
    void ChooseStar(CDlgStarMirror& panel, int star)
    {
        // SetCurSel does not notify the parent, so the selection change has to be sent by hand for
        // the panel to load the star.
        panel.Combo().SetCurSel(star);
        panel.SendMessage(WM_COMMAND, MAKEWPARAM(CDlgStarMirror::kComboId, CBN_SELCHANGE), LPARAM(panel.Combo().m_hWnd));
    }
    // The key must be the same full path the panel loads from. Callers accept zero or less as "not
    // held".
    static int Holders(int star) { return g_imageCache.GetHolders(g_strAppFolder + StarTexturePath(star)); }
};

TEST_F(StarMirrorPanelTest, ClicksPlaceStarsOfTheChosenSizeCentredOnThePointer)
{
    CDlgStarMirror* panel = Open();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(50, panel->Slider(0).GetPos());
    EXPECT_EQ(50, panel->Canvas().GetRadius());
    const struct {
        const wchar_t* size;
        // The last click sits near the bottom-right corner, yet its star still fits: 230 + 3 is
        // below 240 and 155 + 3 below 160.
        int x, y, radius;
    } clicks[] = {{L"10", 40, 40, 10}, {L"25", 150, 90, 25}, {L"3", 230, 155, 3}};
    int count = 0;
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.radius);
        SetSize(*panel, c.size);
        EXPECT_EQ(c.radius, panel->Canvas().GetRadius());
        ClickAt(*panel, c.x, c.y);
        ASSERT_EQ(++count, panel->Canvas().GetStamps().GetCount());
        const StarStamp& s = panel->Canvas().GetStamps().At(count - 1);
        // The stamp keeps its top-left corner and the radius, not the full width: a click at 40
        // with size 10 gives left 30 and size 10.
        EXPECT_EQ(c.x - c.radius, s.left);
        EXPECT_EQ(c.y - c.radius, s.top);
        EXPECT_EQ(c.radius, s.size);
        EXPECT_EQ(0, s.starIndex);
        EXPECT_TRUE(IsStar(ColorAt(*panel->GetPreviewImage(), c.x, c.y)));
        // One pixel inside the corner of the stamp's box, (31, 31) for the first click, the photo
        // must show through: the texture's alpha is blended, not copied as a square.
        EXPECT_EQ(kDarkGrey, ColorAt(*panel->GetPreviewImage(), c.x - c.radius + 1, c.y - c.radius + 1));
    }
    // Size 0: clicks place nothing.
    SetSize(*panel, L"0");
    ClickAt(*panel, 100, 100);
    EXPECT_EQ(count, panel->Canvas().GetStamps().GetCount());
    EXPECT_EQ(kDarkGrey, ColorAt(*panel->GetPreviewImage(), 100, 100));
}

TEST_F(StarMirrorPanelTest, UndoRebuildsEveryStampWithItsOwnStarAndSize)
{
    CDlgStarMirror* panel = Open();
    ASSERT_NE(nullptr, panel);
    std::vector<CDibImage> states;
    // states[n] is the picture after n clicks, so states[0] is the untouched photo.
    states.emplace_back(*panel->GetPreviewImage());
    const struct {
        int star;
        const wchar_t* size;
        int x, y;
    } clicks[] = {{0, L"12", 50, 50}, {3, L"30", 120, 80}, {6, L"8", 125, 85}, {3, L"20", 200, 40}};
    for (const auto& c : clicks) {
        ChooseStar(*panel, c.star);
        SetSize(*panel, c.size);
        ClickAt(*panel, c.x, c.y);
        states.emplace_back(*panel->GetPreviewImage());
    }
    EXPECT_EQ(3, panel->Canvas().GetStamps().At(1).starIndex);
    EXPECT_EQ(6, panel->Canvas().GetStamps().At(2).starIndex);
    for (int i = 4; i > 0; --i) {
        // With i = 4 the click leaves three stamps, and the preview must equal states[3].
        Click(CDlgStarMirror::kUndoId);
        EXPECT_EQ(i - 1, panel->Canvas().GetStamps().GetCount());
        EXPECT_TRUE(SamePicture(states[size_t(i - 1)], *panel->GetPreviewImage())) << i;
    }
    Click(CDlgStarMirror::kUndoId);  // none left: the photo again
    EXPECT_TRUE(SamePicture(states[0], *panel->GetPreviewImage()));
    // The replay took every texture back; only the panel's current star is held.
    for (int star = 0; star < kStarKinds; ++star) EXPECT_EQ(star == 3 ? 1 : 0, std::max(0, Holders(star))) << star;
}

TEST_F(StarMirrorPanelTest, TheCurrentStarIsNotReloadedAndHoldersStayBalanced)
{
    CDlgStarMirror* panel = Open();
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, panel->GetStarPicture());
    EXPECT_EQ(1, Holders(0));
    // Kept to compare addresses: the same pointer afterwards means the texture was not exchanged.
    CDibImage* first = panel->GetStarPicture();
    ChooseStar(*panel, 0);  // the star already current
    EXPECT_EQ(first, panel->GetStarPicture());
    EXPECT_EQ(1, Holders(0));
    ChooseStar(*panel, 5);
    EXPECT_EQ(5, panel->Canvas().GetStarIndex());
    EXPECT_EQ(1, Holders(5));
    // The expected value comes first, so this reads "at most zero holders".
    EXPECT_GE(0, Holders(0));
    ClosePanel();
    EXPECT_GE(0, Holders(5));
}

TEST_F(StarMirrorPanelTest, AStarThatCannotBeReadLeavesTheOldOneAndNoneAtAllPlacesNothing)
{
    const CString moved = g_strAppFolder + L"\\moved.dct";
    // With its file renamed, star 2 cannot be loaded when it is chosen.
    ASSERT_TRUE(::MoveFileW(g_strAppFolder + StarTexturePath(2), moved));
    CDlgStarMirror* panel = Open();
    ASSERT_NE(nullptr, panel);
    ChooseStar(*panel, 2);
    // Index, path and holder must all still belong to star 0; a change to just one of them would
    // leave the canvas stamping something other than what the panel reports.
    EXPECT_EQ(0, panel->Canvas().GetStarIndex());
    EXPECT_EQ(g_strAppFolder + StarTexturePath(0), panel->GetStarPath());
    EXPECT_EQ(1, Holders(0));
    SetSize(*panel, L"10");
    ClickAt(*panel, 60, 60);
    EXPECT_TRUE(IsStar(ColorAt(*panel->GetPreviewImage(), 60, 60)));  // still star 1
    ClosePanel();
    ASSERT_TRUE(::MoveFileW(moved, g_strAppFolder + StarTexturePath(2)));

    // Without the first star at all the panel starts with no texture.
    g_imageCache.Clear();
    // The cache was emptied first, so the panel has to go to the missing file. The name "moved" is
    // free again because star 2 has been put back.
    ASSERT_TRUE(::MoveFileW(g_strAppFolder + StarTexturePath(0), moved));
    panel = OpenPanel<CDlgStarMirror>(IDD_STARMIRROR);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(nullptr, panel->GetStarPicture());
    SetSize(*panel, L"10");
    // The photo from the first half is still open, so the check is against a copy of this preview
    // and not against plain grey.
    const CDibImage before(*panel->GetPreviewImage());
    ClickAt(*panel, 60, 60);
    EXPECT_EQ(0, panel->Canvas().GetStamps().GetCount());
    EXPECT_TRUE(SamePicture(before, *panel->GetPreviewImage()));
    ClosePanel();
    ASSERT_TRUE(::MoveFileW(moved, g_strAppFolder + StarTexturePath(0)));
}

TEST_F(StarMirrorPanelTest, APressBeyondTheLastStampSlotPlacesNothing)
{
    CDlgStarMirror* panel = Open();
    ASSERT_NE(nullptr, panel);
    SetSize(*panel, L"1");
    // Walks along the rows from row 10, one pixel a click: click 239 lands on (239, 10) and click
    // 240 on (0, 11).
    for (int i = 0; i < CStarStamps::kCapacity; ++i) ClickAt(*panel, i % kWidth, 10 + i / kWidth);
    ASSERT_EQ(CStarStamps::kCapacity, panel->Canvas().GetStamps().GetCount());
    // A larger star, so that one painted without being recorded would show in the comparison.
    SetSize(*panel, L"20");
    const CDibImage before(*panel->GetPreviewImage());
    ClickAt(*panel, 120, 100);
    EXPECT_EQ(CStarStamps::kCapacity, panel->Canvas().GetStamps().GetCount());
    EXPECT_TRUE(SamePicture(before, *panel->GetPreviewImage()));
}

TEST_F(StarMirrorPanelTest, OkCommitsOneStepNamedByTheCaptionAndCancelLeavesThePhoto)
{
    for (bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        CDlgStarMirror* panel = Open();
        ASSERT_NE(nullptr, panel);
        // Read after the panel is open, so the difference counts just what OK or Cancel adds.
        const int history = History();
        SetSize(*panel, L"15");
        ClickAt(*panel, 100, 80);
        panel->SendMessage(WM_COMMAND, accept ? IDOK : IDCANCEL, 0);
        EXPECT_EQ(accept ? history + 1 : history, History());
        EXPECT_EQ(accept, IsStar(ColorAt(*Photo(), 100, 80)));
        if (accept) {
            EXPECT_EQ("星光镜", LastStepName().ToUtf8());
            // The canvas let both pictures go before the layer took one.
            EXPECT_EQ(nullptr, panel->GetPreviewImage());
            // Painting with no pictures left must be harmless; the panel still exists here until
            // ClosePanel.
            panel->Canvas().SendMessage(WM_PAINT);
        }
        ClosePanel();
        // The next round opens its own document, so this one is closed first.
        m_doc->OnCloseDocument();
    }
}

}  // namespace
}  // namespace brushtest
