// The purple-fringe repair panels inside the view: the shift chain against
// its routines run directly, a typed 20 held at 10, both Defaults, the two
// columns of the shift panel, and the selection previewed alone but OK
// rendering the whole picture.
#include "ShellTestApp.h"
#include "SliderPanelFixture.h"

#include "app/shell/win/ProgramPanels.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"
#include "panels/win/SliderPanels.h"
#include "win/TestWindow.h"

namespace {

const int kFringeWidth = 64, kFringeHeight = 48;

// Purple seams on grey, so that the passes and shifts change pixels.
CDibImage FringedPicture()
{
    CDibImage picture(DWORD(kFringeWidth), DWORD(kFringeHeight), 24);
    for (LONG y = 0; y < kFringeHeight; ++y)
        for (LONG x = 0; x < kFringeWidth; ++x) {
            // Blocks 4 pixels wide and 6 high, every third one a seam, which makes diagonal bands:
            // (0,0) gives 0 and is a seam, (4,0) gives 1 and is not, (8,6) gives 2 + 1 = 3 and is
            // again.
            const bool seam = (x / 4 + y / 6) % 3 == 0;
            // RGBQUAD lists blue, green, red. The ramps stay within a byte at this size: x * 3
            // ends at 189, y * 4 at 188 and 20 + y at 67.
            picture.SetPixelColor(x, y, seam ? RGBQUAD{230, BYTE(20 + y), 180, 0} : RGBQUAD{BYTE(x * 3), 120, BYTE(y * 4), 0});
        }
    return picture;
}

using slidertest::SamePixels;

// Opens the fringed picture afresh for each test, with the program's own panels registered first
// so that the document can open them by id.
class PurpleFringePanelsTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        m_doc = OpenPicture(FringedPicture());
        ASSERT_NE(nullptr, m_doc);
        m_view = ViewOf(m_doc);
    }
    // Gives null both when no panel opened and when the panel is not a slider panel, so callers
    // assert the result before using it.
    CSliderPanelDlg* Open(UINT id)
    {
        m_doc->OpenEffectPanel(int(id));
        return dynamic_cast<CSliderPanelDlg*>(m_view->GetPanel());
    }
    static CString EditText(CSliderPanelDlg& panel, size_t row)
    {
        CString text;
        panel.Edit(row).GetWindowText(text);
        return text;
    }
    CDibImage* Photo() { return m_doc->GetBackgroundImage(); }

    CDemoDoc* m_doc = nullptr;
    CDemoView* m_view = nullptr;
};

TEST_F(PurpleFringePanelsTest, TheShiftChainIsItsRoutinesRunInTurnAndATyped20Is10)
{
    CSliderPanelDlg* panel = Open(356);
    ASSERT_NE(nullptr, panel);
    EXPECT_TRUE(SamePixels(*Photo(), *panel->GetPreviewImage()));  // every shift 0
    struct Typed {
        size_t row;
        const wchar_t* text;
        int position;
    } typed[] = {{0, L"20", 10}, {1, L"-3", -3}, {2, L"2", 2}, {3, L"-20", -10}};
    // The slider stops at its limit of 10 either way, but the edit keeps what was typed: row 0
    // reads 20 while its slider stands at 10.
    for (const Typed& t : typed) {
        panel->Edit(t.row).SetWindowText(t.text);
        EXPECT_EQ(t.position, panel->Slider(t.row).GetPos());
        EXPECT_EQ(t.text, EditText(*panel, t.row));
    }
    CEffectProcessor fx;
    // Each routine reads one image and writes another, so the result in a is copied to b before
    // the next step. The amounts are the held slider positions, 10 and -10, not the typed 20 and
    // -20.
    CDibImage a(*Photo()), b(*Photo());
    ASSERT_TRUE(fx.ShiftRedLeftRight(Photo(), &a, 10));
    b = a;
    ASSERT_TRUE(fx.ShiftRedUpDown(&b, &a, -3));
    b = a;
    ASSERT_TRUE(fx.ShiftGreenLeftRight(&b, &a, 2));
    b = a;
    ASSERT_TRUE(fx.ShiftGreenUpDown(&b, &a, -10));
    EXPECT_TRUE(SamePixels(a, *panel->GetPreviewImage()));

    // Default: every shift and edit 0, the picture unshifted.
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(1141, BN_CLICKED), LPARAM(::GetDlgItem(panel->m_hWnd, 1141)));
    for (size_t row = 0; row < 4; ++row) {
        EXPECT_EQ(0, panel->Slider(row).GetPos());
        EXPECT_EQ("0", EditText(*panel, row).ToUtf8());
    }
    EXPECT_TRUE(SamePixels(*Photo(), *panel->GetPreviewImage()));
    CString reset;
    panel->GetDlgItem(1141)->GetWindowText(reset);
    EXPECT_EQ("重置", reset.ToUtf8());
}

TEST_F(PurpleFringePanelsTest, TheShiftPanelStandsInARedAndAGreenColumn)
{
    CSliderPanelDlg* panel = Open(356);
    ASSERT_NE(nullptr, panel);
    // A fixed size makes the layout independent of the size of the photo window.
    panel->Place(CRect(0, 0, 900, 600));
    // Controls report screen coordinates; turning them into the panel's own lets their edges be
    // compared.
    const auto rectOf = [&](CWnd& control) {
        CRect rect;
        control.GetWindowRect(&rect);
        panel->ScreenToClient(&rect);
        return rect;
    };
    // Rows: red left/right, red up/down, green left/right, green up/down.
    EXPECT_EQ(rectOf(panel->Label(0)).left, rectOf(panel->Label(1)).left);
    EXPECT_LT(rectOf(panel->Label(1)).top, rectOf(panel->Label(0)).top);  // up/down above left/right
    EXPECT_GT(rectOf(panel->Label(2)).left, rectOf(panel->Edit(0)).right);
    EXPECT_EQ(rectOf(panel->Label(0)).top, rectOf(panel->Label(2)).top);
    EXPECT_EQ(rectOf(panel->Extra(1)).left, rectOf(panel->Label(2)).left);  // the green head
    EXPECT_LT(rectOf(panel->Extra(0)).bottom, rectOf(panel->Label(1)).top);
}

TEST_F(PurpleFringePanelsTest, TheAdvancedPanelsDefaultRendersAgainAndOkRendersTheWholePicture)
{
    Photo()->SelectionCreate();
    // The right and bottom edges are excluded, so the selection is 32 by 24, which is the width
    // the preview must have below.
    Photo()->SelectionAddRect(RECT{8, 8, 40, 32});
    // Taken before the panel opens, because OK changes the photo and the expected result has to
    // start from the untouched pixels.
    const CDibImage before(*Photo());
    CSliderPanelDlg* panel = Open(414);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(32u, panel->GetPreviewImage()->GetWidth());
    // Moves the first row off its default of -180, so that the button has something to restore.
    // The count is read after this edit, which leaves only the button's own render to be counted.
    panel->Edit(0).SetWindowText(L"-40");
    const int renders = panel->GetRenderCount();
    panel->SendMessage(WM_COMMAND, MAKEWPARAM(1141, BN_CLICKED), LPARAM(::GetDlgItem(panel->m_hWnd, 1141)));
    EXPECT_EQ(renders + 1, panel->GetRenderCount());
    EXPECT_EQ("-180", EditText(*panel, 0).ToUtf8());
    // The panel may be deleted once OK has been handled, so from here on only the photo is looked
    // at.
    panel->SendMessage(WM_COMMAND, IDOK, 0);
    CEffectProcessor fx;
    CDibImage temp(before), expected(before);
    // The red pass works in place on temp, and the green pass reads that result and writes
    // expected, both at the default -180 over the full picture.
    ASSERT_TRUE(fx.PurpleFringeRedPass(&temp, &temp, -180));
    ASSERT_TRUE(fx.PurpleFringeGreenPass(&temp, &expected, -180));
    EXPECT_EQ(DWORD(kFringeWidth), Photo()->GetWidth());
    EXPECT_TRUE(SamePixels(expected, *Photo()));
    // Without this, passes that changed nothing would let the comparison above succeed even if OK
    // did nothing.
    EXPECT_FALSE(SamePixels(before, *Photo()));
}

}  // namespace
