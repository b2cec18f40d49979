// The star-shape combo box and its hover preview pop-up: the shape file of
// the hovered item shown beside the open list, hidden at close-up; the
// pop-up's own painting, size and its refusal to show before it exists.
#include "ComboTestParent.h"

#include "skin/win/PreviewPopup.h"
#include "skin/win/StarShapeCombo.h"

#include "app/AppFolder.h"
#include "document/ImageCache.h"
#include "imagelib/DibImage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace skintest;
using testsupport::Rgb;

// Builds a drop-down list of eight star shapes on a top-level parent. Item indices run from 0 to
// 7, while the texts count from 1 to 8.
class StarShapeComboTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateTopLevel(400, 300));
        ASSERT_TRUE(m_combo.Create(kDropList, CRect(10, 10, 150, 250), &m_parent, 1600));
        for (int i = 1; i <= 8; ++i) {
            CString text;
            text.Format(L"星形%d", i);
            m_combo.AddString(text);
        }
    }
    void TearDown() override
    {
        // The list is closed first, then the combo goes before its parent, so neither the list nor
        // the preview is left on the screen for the next test.
        m_combo.ShowDropDown(FALSE);
        m_combo.DestroyWindow();
        m_parent.DestroyWindow();
    }

    SkinFolder m_folder;
    CRecordingParent m_parent;
    CStarShapeCombo m_combo;
};

TEST_F(StarShapeComboTest, HoveredShapeShowsBesideTheList)
{
    m_combo.ShowDropDown(TRUE);
    CRect list;
    m_combo.GetDroppedControlRect(&list);
    // Takes the first and the last item, the two ends of the index range.
    for (int item : {0, 7}) {
        m_combo.SetCurSel(item);
        // The timer message is sent by hand, so the test need not wait. It relies on 2 being the
        // id that the combo answers by updating its preview.
        m_combo.SendMessage(WM_TIMER, 2);
        const CPreviewPopup& preview = m_combo.GetPreview();
        ASSERT_TRUE(preview.Exists());
        EXPECT_EQ(StarShapePath(item), preview.GetPath());
        CRect at;
        ::GetWindowRect(preview.m_hWnd, &at);
        // The preview is 100 pixels square, 5 to the right of the list and 30 below its top, hence
        // the +105 and +130.
        EXPECT_EQ(CRect(list.right + 5, list.top + 30, list.right + 105, list.top + 130), at) << item;
        EXPECT_TRUE(::IsWindowVisible(preview.m_hWnd));
    }
    CString expected;
    expected.Format(L"%s\\data\\Effect\\star8.dct", g_strAppFolder);
    // Index 7 names star8.dct: file numbers are one above the item index.
    EXPECT_EQ(expected, StarShapePath(7));

    m_combo.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    m_combo.ShowDropDown(FALSE);
    testsupport::PumpPending();
    // Closing the list hides the preview and empties its path; the window itself still exists and
    // can be asked.
    EXPECT_FALSE(::IsWindowVisible(m_combo.GetPreview().m_hWnd));
    EXPECT_TRUE(m_combo.GetPreview().GetPath().IsEmpty());
}

// Draws one item by hand into a memory canvas, with the combo disabled.
TEST_F(StarShapeComboTest, DisabledItemsStayBlackOnWhite)
{
    m_combo.EnableWindow(FALSE);
    testsupport::GdiCanvas canvas(100, 16);
    // The item state is 0, so the structure does not say that the item is disabled; only the
    // window itself does.
    DRAWITEMSTRUCT dis = {ODT_COMBOBOX, 1600, 0, ODA_DRAWENTIRE, 0, m_combo.m_hWnd, canvas.Dc(), {0, 0, 100, 16}, 0};
    m_combo.DrawItem(&dis);
    EXPECT_EQ(Rgb(255, 255, 255), canvas.At(2, 2));
    // Where the strokes fall depends on the font, so the scan accepts a single fully black pixel
    // anywhere in the item.
    bool black = false;
    for (int x = 0; x < 100 && !black; ++x)
        for (int y = 0; y < 16 && !black; ++y) black = canvas.At(x, y) == 0;
    EXPECT_TRUE(black);
}

TEST(PreviewPopup, ShowsTheProgramsStarShapes)
{
    // The test fails, and is not skipped, when the environment variable is missing.
    const char* installed = std::getenv("TULVANE_PROGRAM_FOLDER");
    ASSERT_TRUE(installed) << "the program folder with the generated star shapes";
    // The program folder is global to the process, so it is kept here and put back at the end.
    const CString saved = g_strAppFolder;
    // With its drive, as the program's own folder always is: the shape paths are full paths.
    wchar_t full[MAX_PATH] = {};
    ::GetFullPathNameW(CString::FromUtf8(installed), MAX_PATH, full, nullptr);
    g_strAppFolder = full;
    CRecordingParent owner;
    ASSERT_TRUE(owner.CreateTopLevel(200, 200));
    CPreviewPopup popup;
    ASSERT_TRUE(popup.CreatePopup(&owner));
    popup.SetSize(100, 100);
    for (int item = 0; item < 8; ++item) {
        popup.ShowAt(300, 200, StarShapePath(item));
        testsupport::PumpPending();
        const testsupport::Capture shot = testsupport::CaptureClient(popup.m_hWnd);
        EXPECT_EQ(Rgb(255, 255, 255), shot.At(50, 50)) << item;  // the white star's middle
        EXPECT_EQ(Rgb(0xBA, 0xBA, 0xBA), shot.At(3, 3)) << item;  // grey through its transparent corner
    }
    popup.DestroyWindow();
    owner.DestroyWindow();
    g_imageCache.Trim();
    g_strAppFolder = saved;
}

TEST(PreviewPopup, PaintsThePictureFittedOnGreyInItsFrame)
{
    SkinFolder folder;
    folder.WriteStrip("shape.png", 40, 20, {Rgb(200, 30, 30)});
    CRecordingParent owner;
    ASSERT_TRUE(owner.CreateTopLevel(200, 200));
    CPreviewPopup popup;
    // ShowAt before CreatePopup must change nothing: no window comes into being and the path is
    // not even remembered.
    popup.ShowAt(10, 10, L"\\data\\images\\shape.png");  // no window yet: nothing
    EXPECT_FALSE(popup.Exists());
    EXPECT_TRUE(popup.GetPath().IsEmpty());

    ASSERT_TRUE(popup.CreatePopup(&owner));
    popup.SetSize(100, 100);
    struct Case {
        const wchar_t* path;
        uint32_t middle;
    };
    // The second path names no existing file. The pop-up must then show plain grey inside its
    // frame, with nothing left of the first picture.
    for (const Case& c : {Case{L"\\data\\images\\shape.png", Rgb(200, 30, 30)}, Case{L"\\data\\images\\none.png", Rgb(0xBA, 0xBA, 0xBA)}}) {
        popup.ShowAt(300, 200, c.path);
        testsupport::PumpPending();
        const testsupport::Capture shot = testsupport::CaptureClient(popup.m_hWnd);
        ASSERT_EQ(100, shot.width);
        EXPECT_EQ(c.middle, shot.At(50, 50));
        // Even stretched to the full width of 100, a centred 40 x 20 picture would be 50 high and
        // start at y = 25, so y = 10 stays grey in both cases.
        EXPECT_EQ(Rgb(0xBA, 0xBA, 0xBA), shot.At(50, 10));  // above the 40 x 20 picture
        // The darker grey is the frame, sampled on the left edge and in the bottom-right corner.
        EXPECT_EQ(Rgb(0x7D, 0x7D, 0x7D), shot.At(0, 50));
        EXPECT_EQ(Rgb(0x7D, 0x7D, 0x7D), shot.At(99, 99));
    }
    popup.SetSize(60, 50);  // the top-left corner stays
    CRect r;
    ::GetWindowRect(popup.m_hWnd, &r);
    // From the corner (300, 200), 60 x 50 gives a right edge of 360 and a bottom of 250.
    EXPECT_EQ(CRect(300, 200, 360, 250), r);
    popup.Hide();
    EXPECT_FALSE(::IsWindowVisible(popup.m_hWnd));
    popup.DestroyWindow();
    owner.DestroyWindow();
}

}  // namespace
