// The mask and art-photo pages with their panels inside real views: the
// corner rule of each mask by the committed pixels, every background mode
// with both fits, the page's colour button and background combo, a document
// shown again bringing its panel's state back, the art page's typed opacity
// (by real keys into the emptied edit too), the fade and its fast path, OK
// as one undo step and Close and Esc as none, a layer carried with the
// photo; and the faults mended: pictures of closed documents, a panel of
// another kind, a mask file that does not load.
#include "ShellTestApp.h"

#include "app/shell/win/ProgramPanels.h"
#include "document/AffineResample.h"
#include "document/ImageLoader.h"
#include "document/Layer.h"
#include "document/LayerUndoRecord.h"
#include "document/MaterialContainerWriter.h"
#include "imagectrls/MaterialModel.h"
#include "imagelib/DibImage.h"
#include "sidebars/MaskAlpha.h"
#include "sidebars/win/ArtComposeBar.h"
#include "sidebars/win/DlgAddMask.h"
#include "sidebars/win/DlgArtPhoto.h"
#include "sidebars/win/MaskBoardBar.h"
#include "win/TestWindow.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The second document's colour differs from the photo's colour and from kRed, so one pixel of a
// result tells which source it came from.
const COLORREF kOtherColor = RGB(30, 200, 60);
const COLORREF kRed = RGB(230, 20, 20);
// The mask is square while the photo is 40 x 30, so the two fits give results of different size
// and shape: 20 x 20 or 40 x 30.
const int kMaskSize = 20;

// The caller counts rows from the top, the alpha plane from the bottom: in a picture 20 rows high,
// y 2 is read from row 17. A picture without an alpha plane counts as opaque, so a test for a
// clear pixel fails on it instead of passing.
int AlphaAt(const CDibImage& image, LONG x, LONG yFromTop)
{
    return image.AlphaIsValid() ? image.AlphaGet(x, LONG(image.GetHeight()) - 1 - yFromTop) : 255;
}

std::string Show(COLORREF c)
{
    return std::to_string(GetRValue(c)) + "," + std::to_string(GetGValue(c)) + "," + std::to_string(GetBValue(c));
}

// A 20 x 20 mask without alpha: a square 6 to 13 of one grey on the other.
CDibImage SquareMask(bool whiteShape)
{
    const COLORREF shape = whiteShape ? RGB(255, 255, 255) : RGB(0, 0, 0);
    CDibImage mask = SolidPicture(kMaskSize, kMaskSize, whiteShape ? RGB(0, 0, 0) : RGB(255, 255, 255));
    // The square has a margin of 6 pixels on all four sides (0 to 5 and 14 to 19), so the mask is
    // the same whichever way its rows are counted.
    for (LONG y = 6; y < 14; ++y)
        for (LONG x = 6; x < 14; ++x) mask.SetPixelColor(x, y, shape);
    return mask;
}

// Writes a white-on-black and a black-on-white mask into the program folder before a document is
// opened, so that both the panels driven directly and the pages' browsers can find them. The
// helpers send messages straight to the windows and then pump the queue, so a test can check the
// result on its next line.
class MaskArtTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        const std::string folder = ProgramFolder() + "\\shapes\\01";
        std::filesystem::create_directories(folder);
        m_whiteShape = WriteMask(folder + "\\A-white.pfw", SquareMask(true));
        m_blackShape = WriteMask(folder + "\\B-black.pfw", SquareMask(false));
        m_doc = OpenPicture(SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kSolidPhotoColor));
        ASSERT_NE(nullptr, m_doc);
    }
    // The whole folder goes, not just the two masks, so the next SetUp starts with an empty one.
    void TearDown() override
    {
        ShellTest::TearDown();
        std::filesystem::remove_all(ProgramFolder() + "\\shapes");
    }

    // Builds a mask file as the loader expects it: the picture is saved as PNG, read back as
    // bytes, packed, and written under the mask's own name. The PNG is a stepping stone and is
    // deleted before the browser could list it.
    static CString WriteMask(const std::string& path, const CDibImage& picture)
    {
        const CString png = CString::FromUtf8((path + ".png").c_str());
        CDibImage copy(picture);
        // A fatal assertion cannot be used here, since it returns without a value and this method
        // returns a string; a failed save is reported and the method goes on.
        EXPECT_TRUE(copy.Save(png, 4));
        const std::string bytes = ReadBytes(png);
        ::DeleteFileW(png);
        const std::vector<BYTE> packed = PackMaterial(std::vector<BYTE>(bytes.begin(), bytes.end()), 2);
        const CString file = CString::FromUtf8(path.c_str());
        WriteBytes(file, std::string(packed.begin(), packed.end()));
        return file;
    }

    // Null comes back both when no panel opened and when the open one is of another type, so
    // callers assert on the pointer before using it.
    template <class Panel>
    Panel* Open(CDemoDoc* doc, int command)
    {
        doc->OpenEffectPanel(command);
        return dynamic_cast<Panel*>(ViewOf(doc)->GetPanel());
    }

    // Position is in the panel's client coordinates, packed into the message as a real click would
    // have it. The two sends return once they are handled; the pump then deals with what they
    // posted, such as the closing of the panel.
    static void Click(CWnd* panel, CPoint at)
    {
        ::SendMessageW(panel->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        ::SendMessageW(panel->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        testsupport::PumpPending();
    }
    // The point is taken from the panel's own layout, so it follows the button if that moves.
    // After a commit the view has no panel, so tests read the outcome from the document and leave
    // the panel pointer alone.
    void PressOk(CCompositionPanelDlg* panel) { Click(panel, panel->GetOkRect().CenterPoint()); }

    const CDibImage& Photo(CDemoDoc* doc = nullptr) { return *(doc ? doc : m_doc)->GetBackgroundImage(); }
    // The steps done so far (the history up to its current step; undone
    // steps are not counted).
    int StepsDone()
    {
        POSITION current = m_doc->m_layers.GetCurrentHistoryPosition();
        if (!current) return 0;
        // Reading a record also moves the position on, as with MFC lists. That is harmless here,
        // since current is a local copy.
        const CLayerUndoRecord* last = m_doc->m_layers.GetNextHistoryRecord(current);
        int count = 0;
        for (POSITION pos = m_doc->m_layers.GetFirstHistoryPosition(); pos;) {
            ++count;
            if (m_doc->m_layers.GetNextHistoryRecord(pos) == last) break;
        }
        return count;
    }
    // The caption of the step that Undo would take back next, or an empty string when there is
    // none.
    CString LastUndoName()
    {
        POSITION pos = m_doc->m_layers.GetCurrentHistoryPosition();
        return pos ? m_doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption : CString();
    }
    void Activate(CDemoDoc* doc)
    {
        Frame()->MDIActivate(ViewOf(doc)->GetParentFrame());
        testsupport::PumpPending();
    }

    CDemoDoc* m_doc = nullptr;
    // Full paths, as the panels are given them; tests compare them with GetMaskPath.
    CString m_whiteShape, m_blackShape;
};

// ---------------------------------------------------------------------------
// The mask panel

// Each mask, background and fit, committed by OK. The photo (40 x 30) fits
// the 20 x 20 mask at half size (20 x 15 at y 2 to 17), or the mask is
// stretched to the photo (its square then at x 12 to 28, y 9 to 21).
TEST_F(MaskArtTest, EveryBackgroundWithEitherFitCommitsTheFramedPhoto)
{
    // At 8 x 8 the background picture is smaller than either result. The point (3, 10) of the
    // picture case lies below its eighth row, so a picture merely laid in the top-left corner
    // would not pass.
    CDemoDoc* other = OpenPicture(SolidPicture(8, 8, kOtherColor));
    ASSERT_NE(nullptr, other);
    enum Outside { kColour, kPicture, kClear };
    // Modes are 0 colour, 1 picture, 2 transparent; fit 0 puts the photo into the mask, fit 1 the
    // mask onto the photo. The outside points test the mask itself: (2, 10) lies on the halved
    // photo but left of the square 6 to 13, so just the mask can have hidden the photo there.
    const struct {
        const char* name;
        bool whiteShape;
        int mode, fit;
        CSize size;
        CPoint inside, outside;
        Outside expect;
    } cases[] = {
        {"white shape, colour, photo fits", true, 0, 0, CSize(20, 20), CPoint(10, 10), CPoint(2, 10), kColour},
        {"black shape, colour, photo fits", false, 0, 0, CSize(20, 20), CPoint(10, 10), CPoint(2, 10), kColour},
        {"white shape, colour, mask fits", true, 0, 1, CSize(40, 30), CPoint(20, 15), CPoint(4, 4), kColour},
        {"black shape, picture, mask fits", false, 1, 1, CSize(40, 30), CPoint(20, 15), CPoint(4, 4), kPicture},
        {"white shape, picture, photo fits", true, 1, 0, CSize(20, 20), CPoint(10, 10), CPoint(3, 10), kPicture},
        {"white shape, transparent, photo fits", true, 2, 0, CSize(20, 20), CPoint(10, 10), CPoint(2, 2), kClear},
        {"black shape, transparent, mask fits", false, 2, 1, CSize(40, 30), CPoint(20, 15), CPoint(4, 4), kClear},
    };
    // The other photo was opened last, so the document under test is brought back to the front
    // first.
    Activate(m_doc);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Open<CDlgAddMask>(m_doc, 32895);
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ("添加蒙板", panel->GetCaption().ToUtf8());
        panel->SetFitMode(c.fit);
        // Colour and picture are both set in all the cases, so the mode alone decides which of
        // them shows.
        panel->SetBackgroundColor(kRed);
        panel->SetBackgroundPicture(other->GetBackgroundImage(), other->GetSerial());
        panel->SetBackgroundMode(c.mode);
        panel->SetMask(c.whiteShape ? m_whiteShape : m_blackShape);
        // Counted after the panel is set up, so the difference below is what OK adds. Earlier
        // cases leave undone steps behind, which is why the plain history count is not used here.
        const int steps = StepsDone();
        PressOk(panel);
        ASSERT_EQ(nullptr, ViewOf(m_doc)->GetPanel());
        ASSERT_EQ(steps + 1, StepsDone());
        EXPECT_EQ("添加蒙板", LastUndoName().ToUtf8());
        const CDibImage& result = Photo();
        ASSERT_EQ(c.size.cx, LONG(result.GetWidth()));
        ASSERT_EQ(c.size.cy, LONG(result.GetHeight()));
        // The colours are compared with a tolerance because the photo or the mask has been
        // resampled.
        const COLORREF in = ColorAt(result, c.inside.x, c.inside.y);
        EXPECT_TRUE(Alike(kSolidPhotoColor, in)) << Show(in);
        EXPECT_EQ(255, AlphaAt(result, c.inside.x, c.inside.y));
        const COLORREF out = ColorAt(result, c.outside.x, c.outside.y);
        // Bicubic resampling of a white mask may leave 254 there: alpha 1.
        if (c.expect == kClear) EXPECT_LE(AlphaAt(result, c.outside.x, c.outside.y), 1);
        else EXPECT_TRUE(Alike(c.expect == kColour ? kRed : kOtherColor, out)) << Show(out);
        // The next case needs the 40 x 30 photo again. The size check below stops the test if Undo
        // did not restore it, since the later cases would otherwise start from a 20 x 20 picture.
        m_doc->m_layers.Undo(FALSE);
        m_doc->UpdateAllViews(nullptr, 0);
        ASSERT_EQ(LONG(kSolidPhotoWidth), LONG(Photo().GetWidth()));
    }
}

// A layer near the photo's bottom-right corner (32, 24 to 38, 28 of the 40 x
// 30 photo) goes where each background and fit puts the photo's content:
// scaled by half and 2 rows down when the photo fits the 20 x 20 mask,
// stretched (by 0.5 and 2/3) in the transparent mode, which fills the mask
// with the photo, and nowhere when the mask fits the photo. Re-centring the
// layer instead (the picture shrunk around its middle) leaves it unscaled
// at 22, 19 to 28, 23.
TEST_F(MaskArtTest, ALayerFollowsThePhotosContentWhereEachBackgroundAndFitPutIt)
{
    // Worked from the layer at 32, 24 to 38, 28. Halved it is 16, 12 to 19, 14, and two rows of
    // margin make it 16, 14 to 19, 16. In the transparent mode the rows are scaled by 20/30
    // instead: 24 becomes 16 and 28 becomes 18.67, rounded to 19.
    const struct {
        const char* name;
        int mode, fit;
        CRect layer;
    } cases[] = {
        {"colour, photo fits", 0, 0, CRect(16, 14, 19, 16)},
        {"transparent, photo fits", 2, 0, CRect(16, 16, 19, 19)},
        {"transparent, mask fits", 2, 1, CRect(32, 24, 38, 28)},
    };
    Activate(m_doc);
    CDibImage patch = SolidPicture(6, 4, kRed);
    ASSERT_NE(nullptr, m_doc->AddImageLayer(&patch));
    CLayer* layer = m_doc->m_layers.GetLayerAt(1);
    ASSERT_NE(nullptr, layer);
    RECT at;
    layer->GetBounds(&at);
    // Move takes a distance, not a place, so the layer's present corner is subtracted from the
    // wanted one.
    layer->Move(32 - at.left, 24 - at.top, FALSE);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = Open<CDlgAddMask>(m_doc, 32895);
        ASSERT_NE(nullptr, panel);
        panel->SetFitMode(c.fit);
        panel->SetBackgroundMode(c.mode);
        panel->SetMask(m_whiteShape);
        PressOk(panel);
        ASSERT_EQ(nullptr, ViewOf(m_doc)->GetPanel());
        RECT bounds;
        // The pointer from before the loop is used again after OK and after Undo, so both have to
        // change this layer in place; a replacement object would leave it dangling.
        layer->GetBounds(&bounds);
        // One pixel is allowed because the true places are fractions: the margin above the halved
        // photo is (20 - 15) / 2 = 2.5 rows.
        EXPECT_NEAR(c.layer.left, bounds.left, 1);
        EXPECT_NEAR(c.layer.top, bounds.top, 1);
        EXPECT_NEAR(c.layer.right, bounds.right, 1);
        EXPECT_NEAR(c.layer.bottom, bounds.bottom, 1);
        m_doc->m_layers.Undo(FALSE);
        m_doc->UpdateAllViews(nullptr, 0);
        // Undo has to bring the layer back along with the photo, and exactly: an error here would
        // add up over the cases.
        layer->GetBounds(&bounds);
        EXPECT_EQ(32, bounds.left);
        EXPECT_EQ(24, bounds.top);
    }
}

TEST_F(MaskArtTest, AMaskFileThatDoesNotLoadKeepsThePreviousMask)
{
    auto* panel = Open<CDlgAddMask>(m_doc, 32895);
    ASSERT_NE(nullptr, panel);
    panel->SetBackgroundColor(kRed);
    panel->SetMask(m_whiteShape);
    // The name has a mask's extension but the content is plain text, so loading fails on the
    // content and not on a missing file.
    const CString broken = CString::FromUtf8((ProgramFolder() + "\\broken.pfw").c_str());
    WriteBytes(broken, "not a mask");
    panel->SetMask(broken);
    EXPECT_TRUE(panel->GetMaskPath() == m_whiteShape);
    // The four sides are joined into one string, so a failure shows the whole rectangle at once.
    EXPECT_EQ("0,0-20,20", std::to_string(panel->GetMaterialRect().left) + "," +
                               std::to_string(panel->GetMaterialRect().top) + "-" +
                               std::to_string(panel->GetMaterialRect().right) + "," +
                               std::to_string(panel->GetMaterialRect().bottom));
    PressOk(panel);
    // Neither fit nor mode was set, so this also relies on a new panel's own defaults: the photo
    // fits the mask, on a colour. Red at (2, 10) shows that the first mask still shapes the photo.
    ASSERT_EQ(LONG(kMaskSize), LONG(Photo().GetWidth()));
    EXPECT_TRUE(Alike(kRed, ColorAt(Photo(), 2, 10)));
}

// The mask page of the test's own with the browser's masks and a second photo.
class MaskPageTest : public MaskArtTest {
protected:
    void SetUp() override
    {
        MaskArtTest::SetUp();
        m_other = OpenPicture(SolidPicture(8, 8, kOtherColor));
        ASSERT_NE(nullptr, m_other);
        // The kind is set before the page is told of the document; the art page's fixture does the
        // same with 13.
        m_doc->m_nPanelKind = 12;
        Activate(m_doc);
        ASSERT_TRUE(m_bar.Create(m_bar.GetDialogId(), Frame()));
        // The tests tell the page of document changes by hand: 0x2 with the document now shown,
        // 0x4 after a close. Until such a call the page keeps what it last listed, which some
        // tests rely on.
        m_bar.OnDocUpdate(0x2, m_doc);
    }
    void TearDown() override
    {
        // The page is a child of the frame, so its window goes first, while the frame and the
        // documents still exist.
        m_bar.DestroyWindow();
        MaskArtTest::TearDown();
    }
    // Compares the end of the path, so a test depends neither on the folder nor on the order in
    // which the browser lists the files.
    int IndexOf(const wchar_t* file)
    {
        MaterialModel& model = m_bar.GetBrowser().GetModel();
        for (int i = 0; i < model.ItemCount(); ++i)
            if (model.GetItemByIndex(i)->path.Right(int(wcslen(file))) == file) return i;
        ADD_FAILURE() << "not listed";
        return -1;
    }
    // Does by hand what a click in the browser leads to. The message carries no data, so selection
    // and path must be in the browser before it is sent, or the page would act on the previous
    // mask.
    void Choose(int index)
    {
        MaterialModel& model = m_bar.GetBrowser().GetModel();
        // A failure here ends this helper but not the calling test, which goes on to find no panel
        // or the old mask.
        ASSERT_NE(nullptr, model.GetItemByIndex(index));
        m_bar.GetBrowser().SelectItem(index);
        model.selectedPath = model.GetItemByIndex(index)->path;
        m_bar.SendMessage(CMaterialPanel::WM_MATERIAL_CHOSEN, 0, 0);
        testsupport::PumpPending();
    }
    // Builds the notification a control sends to its parent: id in the low word, code in the high
    // word, the control's handle as the second parameter.
    void Command(int id, int code)
    {
        m_bar.SendMessage(WM_COMMAND, MAKEWPARAM(id, code), LPARAM(::GetDlgItem(m_bar.m_hWnd, id)));
        testsupport::PumpPending();
    }
    void SelectBackground(int index)
    {
        // Windows sends no CBN_SELCHANGE for a selection made by program, so the page has to be
        // notified separately.
        m_bar.GetBackgroundCombo().SetCurSel(index);
        Command(1638, CBN_SELCHANGE);
    }
    bool ColourEnabled() { return ::IsWindowEnabled(m_bar.GetColourButton().m_hWnd) != FALSE; }
    bool Checked(int id) { return ::SendDlgItemMessageW(m_bar.m_hWnd, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
    CDlgAddMask* PanelOf(CDemoDoc* doc) { return dynamic_cast<CDlgAddMask*>(ViewOf(doc)->GetPanel()); }
    CString ItemText(int index)
    {
        CString text;
        m_bar.GetBackgroundCombo().GetLBText(index, text);
        return text;
    }

    CMaskBoardBar m_bar;
    CDemoDoc* m_other = nullptr;
};

TEST_F(MaskPageTest, TheComboListsTheOtherPhotosAndTheColourButtonFollowsIt)
{
    CBackgroundCombo& combo = m_bar.GetBackgroundCombo();
    // Four items: two fixed ones, the one other open photo, and the prompt. The page's own
    // document is not offered as its own background.
    ASSERT_EQ(4, combo.GetCount());
    // The null stands for the photo's item, whose text is the document's title and is checked
    // separately below.
    const char* texts[] = {"使用纯颜色背景", "将背景透明", nullptr, "打开其它图片作为背景"};
    for (int i = 0; i < 4; ++i)
        if (texts[i]) {
            EXPECT_EQ(texts[i], ItemText(i).ToUtf8()) << i;
        }
    EXPECT_TRUE(ItemText(2) == m_other->GetTitle());
    EXPECT_EQ(kOtherColor, ColorAt(*combo.PictureAt(2), 0, 0));
    EXPECT_TRUE(Checked(1603)) << "the mask fits the photo at first";
    EXPECT_EQ(RGB(0xFF, 0xC6, 0x53), m_bar.GetColourButton().GetColor());

    // The last item prompts (cancelled here): a picture is asked for.
    const struct {
        int item;
        bool enabled;
    } cases[] = {{1, false}, {0, true}, {2, false}, {0, true}, {3, false}};
    // The list goes back to item 0 between the others, so the button is enabled again before the
    // picture items have to disable it.
    for (const auto& c : cases) {
        SelectBackground(c.item);
        EXPECT_EQ(c.enabled, ColourEnabled()) << c.item;
        // Showing the page again must work the button's state out from the combo and not fall back
        // to a default.
        m_bar.OnShow();
        EXPECT_EQ(c.enabled, ColourEnabled()) << "shown again on " << c.item;
    }
}

TEST_F(MaskPageTest, TheFirstMaskOpensThePanelWithThePagesChoicesAndLaterOnesGoToIt)
{
    // No panel is open yet, so the page has to keep this choice and hand it over when the first
    // mask opens one.
    SelectBackground(2);
    Choose(IndexOf(L"B-black.pfw"));
    CDlgAddMask* panel = PanelOf(m_doc);
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(32895, m_doc->m_nPanelId);
    // Fit 1 was not chosen here; it comes from the button 1603, which is checked when the page is
    // created.
    EXPECT_EQ(1, panel->GetFitMode());
    EXPECT_EQ(CDlgAddMask::kPictureBackground, panel->GetBackgroundMode());
    EXPECT_EQ(m_other->GetSerial(), panel->GetBackgroundSource());
    EXPECT_TRUE(panel->GetMaskPath() == m_blackShape);

    Choose(IndexOf(L"A-white.pfw"));
    // The same pointer shows that the second mask went to the open panel; a reopened one would
    // have lost its other settings.
    EXPECT_EQ(panel, PanelOf(m_doc));
    EXPECT_TRUE(panel->GetMaskPath() == m_whiteShape);
    SelectBackground(0);
    EXPECT_EQ(CDlgAddMask::kColourBackground, panel->GetBackgroundMode());
    m_bar.GetColourButton().SetColor(kRed);
    Command(1134, BN_CLICKED);
    EXPECT_EQ(kRed, panel->GetBackgroundColor());
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1603, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1601, BM_SETCHECK, BST_CHECKED, 0);
    // BM_SETCHECK neither clears the other radio button nor notifies the parent, so both buttons
    // are set by hand and the click is sent after them.
    Command(1601, BN_CLICKED);
    EXPECT_EQ(0, panel->GetFitMode());
}

TEST_F(MaskPageTest, ACancelledPromptLeavesAPictureModeWithoutPictureAndTheColours)
{
    SelectBackground(0);
    m_bar.GetColourButton().SetColor(kRed);
    Choose(IndexOf(L"A-white.pfw"));
    CDlgAddMask* panel = PanelOf(m_doc);
    ASSERT_NE(nullptr, panel);
    SelectBackground(3);
    // No answer was queued, so the prompt counts as cancelled. It has already run when
    // SelectBackground returns.
    ASSERT_EQ(1u, g_shellApp.m_promptRuns.size());
    EXPECT_EQ("打开图片：", g_shellApp.m_promptRuns[0].title.ToUtf8());
    EXPECT_EQ(3, m_bar.GetBackgroundCombo().GetCurSel());
    EXPECT_EQ(CDlgAddMask::kPictureBackground, panel->GetBackgroundMode());
    EXPECT_EQ(nullptr, panel->GetBackgroundPicture());
    PressOk(panel);
    // With the picture mode on but no picture, the panel falls back to its colour. The page's
    // default fit gives a 40 x 30 result whose square starts at 12, 9, so (2, 2) is background.
    EXPECT_TRUE(Alike(kRed, ColorAt(Photo(), 2, 2))) << Show(ColorAt(Photo(), 2, 2));
}

TEST_F(MaskPageTest, APictureFileJoinsTheComboBeforeTheLastItemAndGoesToThePanel)
{
    const CString file = CString::FromUtf8((ProgramFolder() + "\\back.png").c_str());
    CDibImage back = SolidPicture(12, 12, RGB(250, 250, 0));
    ASSERT_TRUE(back.Save(file, 4));
    Choose(IndexOf(L"A-white.pfw"));
    CDlgAddMask* panel = PanelOf(m_doc);
    ASSERT_NE(nullptr, panel);
    // The answer must be queued first, because choosing the last item runs the prompt at once.
    g_shellApp.m_promptAnswers.push_back({file, 1});
    SelectBackground(3);
    CBackgroundCombo& combo = m_bar.GetBackgroundCombo();
    ASSERT_EQ(5, combo.GetCount());
    // The new picture takes index 3, where the prompt was, and the prompt moves on to 4, so the
    // selection now names the picture without changing its number.
    EXPECT_EQ(3, combo.GetCurSel());
    EXPECT_EQ("磁盘图片", ItemText(3).ToUtf8());
    ASSERT_NE(nullptr, panel->GetBackgroundPicture());
    EXPECT_EQ(RGB(250, 250, 0), ColorAt(*panel->GetBackgroundPicture(), 0, 0));
    EXPECT_EQ(combo.SourceAt(3), panel->GetBackgroundSource());
}

TEST_F(MaskPageTest, ADocumentShownAgainBringsItsPanelsStateBack)
{
    // Background and fit are set while no panel is open, so no click is sent for the radio
    // buttons; the panel opened by Choose takes them as they stand.
    SelectBackground(2);
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1603, BM_SETCHECK, BST_UNCHECKED, 0);
    ::SendDlgItemMessageW(m_bar.m_hWnd, 1601, BM_SETCHECK, BST_CHECKED, 0);
    const int black = IndexOf(L"B-black.pfw");
    Choose(black);
    CDlgAddMask* first = PanelOf(m_doc);
    ASSERT_NE(nullptr, first);

    CDemoDoc* third = OpenPicture(SolidPicture(kSolidPhotoWidth, kSolidPhotoHeight, kSolidPhotoColor));
    ASSERT_NE(nullptr, third);
    third->m_nPanelKind = 12;
    Activate(third);
    m_bar.OnDocUpdate(0x2, third);
    // Colour and the other mask are chosen for the third document, so the page's controls differ
    // from the first panel's state before it is shown again.
    SelectBackground(0);
    Choose(IndexOf(L"A-white.pfw"));
    ASSERT_NE(nullptr, PanelOf(third));
    EXPECT_NE(first, PanelOf(third));

    Activate(m_doc);
    m_bar.OnDocUpdate(0x2, m_doc);
    EXPECT_EQ(black, m_bar.GetBrowser().GetSelectedId());
    EXPECT_TRUE(Checked(1601));
    EXPECT_FALSE(Checked(1603));
    // Opening the third photo changed the list, so the item is recognised by its title and not by
    // the index 2 chosen earlier.
    const int shown = m_bar.GetBackgroundCombo().GetCurSel();
    EXPECT_TRUE(ItemText(shown) == m_other->GetTitle());
    EXPECT_FALSE(ColourEnabled());
}

// A page holds only a panel of its own kind: with another panel open in the
// document shown, the previous document's mask panel is never driven.
TEST_F(MaskPageTest, APanelOfAnotherKindIsNotAdoptedAndTheOldOneNotDriven)
{
    Choose(IndexOf(L"A-white.pfw"));
    CDlgAddMask* first = PanelOf(m_doc);
    ASSERT_NE(nullptr, first);
    const COLORREF before = first->GetBackgroundColor();

    // This document carries the mask page's kind but holds an art panel, so the page has to look
    // at the panel's type and not trust the kind.
    m_other->m_nPanelKind = 12;
    Activate(m_other);
    m_other->OpenEffectPanel(32932);
    ASSERT_NE(nullptr, dynamic_cast<CDlgArtPhoto*>(ViewOf(m_other)->GetPanel()));
    m_bar.OnDocUpdate(0x2, m_other);
    SelectBackground(0);
    m_bar.GetColourButton().SetColor(kRed);
    Command(1134, BN_CLICKED);
    // The page starts on another colour than kRed, so a command that still reached the first panel
    // would show up here.
    EXPECT_EQ(before, first->GetBackgroundColor());
    EXPECT_NE(nullptr, dynamic_cast<CDlgArtPhoto*>(ViewOf(m_other)->GetPanel()));
}

// A listed document closed without the page being told: its item names a
// document no longer open, and nothing of it is drawn, copied or composed.
TEST_F(MaskPageTest, ADocumentClosedAfterItWasListedIsNeverTouched)
{
    Choose(IndexOf(L"A-white.pfw"));
    CDlgAddMask* panel = PanelOf(m_doc);
    ASSERT_NE(nullptr, panel);
    ViewOf(m_other)->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpPending();
    // Closing the frame ends the document, so the pointer is cleared before anything can use it.
    m_other = nullptr;
    Activate(m_doc);
    CBackgroundCombo& combo = m_bar.GetBackgroundCombo();
    // Still four items: the page has not been told of the close, and item 2 names the closed
    // document.
    ASSERT_EQ(4, combo.GetCount());
    // Opening the list and updating the combo at once makes it paint now, while the stale item is
    // still in it.
    combo.ShowDropDown(TRUE);
    ::UpdateWindow(combo.m_hWnd);
    combo.ShowDropDown(FALSE);
    EXPECT_EQ(nullptr, combo.PictureAt(2));
    SelectBackground(2);
    m_bar.GetColourButton().SetColor(kRed);
    Command(1134, BN_CLICKED);
    EXPECT_EQ(CDlgAddMask::kPictureBackground, panel->GetBackgroundMode());
    EXPECT_EQ(nullptr, panel->GetBackgroundPicture());
    PressOk(panel);
    // The commit works without a picture, and keeps the photo's size because the page's default is
    // to fit the mask to the photo.
    EXPECT_EQ(LONG(kSolidPhotoWidth), LONG(Photo().GetWidth()));

    // Told of the close, the page lists the open documents again.
    m_bar.OnDocUpdate(0x4, nullptr);
    // The closed photo's item is gone; the colour, transparent and prompt items remain.
    EXPECT_EQ(3, combo.GetCount());
}

// ---------------------------------------------------------------------------
// The art-photo page and panel

class ArtPageTest : public MaskArtTest {
protected:
    void SetUp() override
    {
        MaskArtTest::SetUp();
        // Larger than the 40 x 30 photo, so the photo has a margin of (60 - 40) / 2 = 10 columns
        // and (50 - 30) / 2 = 10 rows when centred.
        m_other = OpenPicture(SolidPicture(60, 50, kOtherColor));
        ASSERT_NE(nullptr, m_other);
        m_doc->m_nPanelKind = 13;
        Activate(m_doc);
        ASSERT_TRUE(m_art.Create(m_art.GetDialogId(), Frame()));
        m_art.OnDocUpdate(0x2, m_doc);
    }
    void TearDown() override
    {
        m_art.DestroyWindow();
        MaskArtTest::TearDown();
    }
    void ChooseMask(const wchar_t* file)
    {
        MaterialModel& model = m_art.GetBrowser().GetModel();
        for (int i = 0; i < model.ItemCount(); ++i)
            if (model.GetItemByIndex(i)->path.Right(int(wcslen(file))) == file) {
                m_art.GetBrowser().SelectItem(i);
                model.selectedPath = model.GetItemByIndex(i)->path;
            }
        m_art.SendMessage(CMaterialPanel::WM_MATERIAL_CHOSEN, 0, 0);
        testsupport::PumpPending();
    }
    // Replaces the whole text at once; the edit reports the change to the page as it does for
    // typing. The test with real keys covers the digits arriving one by one.
    void Type(const wchar_t* text) { ::SetDlgItemTextW(m_art.m_hWnd, 1616, text); testsupport::PumpPending(); }
    CString EditText()
    {
        wchar_t text[32] = {};
        ::GetDlgItemTextW(m_art.m_hWnd, 1616, text, 32);
        return text;
    }
    CDlgArtPhoto* ArtPanel() { return dynamic_cast<CDlgArtPhoto*>(ViewOf(m_doc)->GetPanel()); }
    // Returns a copy, so that a later change of opacity cannot alter an alpha plane kept for
    // comparison. It is empty when the preview has no alpha.
    std::vector<BYTE> WorkingAlpha(CDlgArtPhoto* panel)
    {
        const CDibImage* work = panel->GetPreviewImage();
        const BYTE* a = work->AlphaGetBits();
        return a ? std::vector<BYTE>(a, a + work->GetWidth() * work->GetHeight()) : std::vector<BYTE>();
    }

    CArtComposeBar m_art;
    CDemoDoc* m_other = nullptr;
};

TEST_F(ArtPageTest, TheComboListsTheOtherPhotosAndThePanelGetsTheFirst)
{
    CBackgroundCombo& combo = m_art.GetBackgroundCombo();
    // Just the other photo and the prompt: this page offers no plain colour and no transparent
    // background.
    ASSERT_EQ(2, combo.GetCount());
    CString text;
    combo.GetLBText(0, text);
    EXPECT_TRUE(text == m_other->GetTitle());
    combo.GetLBText(1, text);
    EXPECT_EQ("打开其它图片作为背景", text.ToUtf8());
    EXPECT_EQ("100%", EditText().ToUtf8());
    EXPECT_EQ(100, m_art.GetOpacitySlider().GetPos());

    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ("制作艺术照", panel->GetCaption().ToUtf8());
    ASSERT_NE(nullptr, panel->GetBackground());
    EXPECT_EQ(60u, panel->GetBackground()->GetWidth());
    // The photo centred on the background.
    EXPECT_EQ(10, panel->GetPhotoRect().left);
    EXPECT_EQ(10, panel->GetPhotoRect().top);
}

TEST_F(ArtPageTest, ATypedNumberIsShownWithItsSignAndFadesThePhoto)
{
    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    // Inside the window (the photo's centre) the photo is opaque.
    const CDibImage* work = panel->GetPreviewImage();
    ASSERT_EQ(255, AlphaAt(*work, 20, 15));
    // The mask is stretched to the photo, its square at x 12 to 28 and y 9 to 21, so (20, 15) is
    // inside and (1, 1) outside.
    EXPECT_EQ(0, AlphaAt(*work, 1, 1));

    Type(L"50");
    EXPECT_EQ("50%", EditText().ToUtf8());
    DWORD start = 0, end = 0;
    ::SendDlgItemMessageW(m_art.m_hWnd, 1616, EM_GETSEL, WPARAM(&start), LPARAM(&end));
    // The caret stands after the digits and before the sign, so a further digit joins the number.
    EXPECT_EQ(2u, start);
    EXPECT_EQ(2u, end);
    EXPECT_EQ(50, m_art.GetOpacitySlider().GetPos());
    EXPECT_EQ(50, panel->GetOpacity());
    // 255 * 50 / 100 is 127.5, and the fraction is dropped.
    EXPECT_EQ(127, AlphaAt(*panel->GetPreviewImage(), 20, 15));

    // Too large a number is held at 100, and text without digits counts as 0. The last entry does
    // not fit into 64 bits and must end at 100 as well, not wrap round to some other value.
    const struct {
        const wchar_t* typed;
        const char* shown;
        int opacity;
    } cases[] = {{L"250", "100%", 100}, {L"abc", "0%", 0}, {L"99999999999999999999", "100%", 100}};
    for (const auto& c : cases) {
        Type(c.typed);
        EXPECT_EQ(c.shown, EditText().ToUtf8());
        EXPECT_EQ(c.opacity, panel->GetOpacity());
    }
    // Full alpha right after a pass through 0 shows that the fade starts from the kept alpha of
    // the mask and not from the faded picture.
    EXPECT_EQ(255, AlphaAt(*panel->GetPreviewImage(), 20, 15));
}

// Real keys, as a user types a new opacity: the edit's text selected with
// Home and Shift+End, deleted, then the digits one by one. The emptied edit
// waits, the photo as opaque as it was; each number typed fades it; the
// edit left empty shows the opacity it kept.
TEST_F(ArtPageTest, AnOpacityIsTypedKeyByKeyIntoTheEmptiedEdit)
{
    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    // Real keys go to the window that has the focus in the foreground, so frame and page must both
    // be visible and the frame in front.
    Frame()->ShowWindow(SW_SHOW);
    m_art.ShowWindow(SW_SHOW);
    ::SetForegroundWindow(Frame()->m_hWnd);
    CWnd* edit = m_art.GetDlgItem(1616);
    ASSERT_NE(nullptr, edit);
    // The rows build on one another: after "4%" the caret is before the sign, so the next digit
    // makes "40%". An emptied edit leaves the opacity at its last value, first 100 and then 40.
    const struct {
        bool selectFirst;
        WORD key;
        const char* shows;
        int opacity;
    } keys[] = {{true, VK_DELETE, "", 100}, {false, '4', "4%", 4}, {false, '0', "40%", 40}, {true, VK_DELETE, "", 40}};
    for (const auto& k : keys) {
        if (k.selectFirst) {
            ASSERT_TRUE(testsupport::SelectTextByKeys(edit->m_hWnd)) << "the edit's text selected";
        }
        ASSERT_TRUE(testsupport::PressKeys({k.key}));
        // Waits for the text and for an input queue with nothing left in it (the high word of
        // GetQueueStatus tells what is still queued), so a late key event cannot disturb the next
        // row.
        ASSERT_TRUE(HandleUntil([&] { return EditText().ToUtf8() == k.shows && !(::GetQueueStatus(QS_INPUT) >> 16); }))
            << "the edit to show \"" << k.shows << "\"; it shows " << EditText().ToUtf8();
        EXPECT_EQ(k.opacity, panel->GetOpacity()) << k.shows;
        EXPECT_EQ(k.opacity, m_art.GetOpacitySlider().GetPos()) << k.shows;
    }
    // Left empty.
    m_art.GetOpacitySlider().SetFocus();
    testsupport::PumpPending();
    EXPECT_EQ("40%", EditText().ToUtf8());
    EXPECT_EQ(40, panel->GetOpacity());
}

TEST_F(ArtPageTest, OpacityChangesFadeFromTheMasksAlphaExactly)
{
    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    const std::vector<BYTE> full = WorkingAlpha(panel);
    ASSERT_FALSE(full.empty());
    // The plain road: the photo shaped by the mask, rendered through the
    // matrix, faded.
    CDibImage shaped(*m_doc->GetBackgroundImage());
    CDibImage mask;
    ASSERT_TRUE(LoadImageFile(&mask, m_whiteShape, 0, 0));
    ASSERT_TRUE(composition::ShapeByMask(&shaped, mask));
    CDibImage rendered;
    LayerMatrix matrix = panel->GetPhotoMatrix();
    TransformImage(&shaped, &rendered, matrix.m, kAffineNearest);
    // The values go up as well as down and pass through 0, from which no alpha could be recovered
    // if one fade were applied to the result of another.
    for (int percent : {50, 70, 0, 33, 100}) {
        panel->SetOpacity(percent);
        // Each pass fades a fresh copy of the unfaded picture, so the expected values do not build
        // on one another.
        CDibImage plain(rendered);
        composition::FadeAlpha(&plain, percent);
        const std::vector<BYTE> got = WorkingAlpha(panel);
        // The sizes must agree before the bytes are compared, or memcmp could read past the
        // shorter plane.
        ASSERT_EQ(size_t(plain.GetWidth()) * plain.GetHeight(), got.size());
        EXPECT_EQ(0, std::memcmp(plain.AlphaGetBits(), got.data(), got.size())) << percent;
    }
    EXPECT_TRUE(WorkingAlpha(panel) == full) << "back at 100 the mask's alpha is whole again";
}

TEST_F(ArtPageTest, OkLaysTheFadedPhotoOverTheBackgroundAsOneStep)
{
    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    Type(L"50");
    const int steps = m_doc->m_layers.GetHistoryCount();
    PressOk(panel);
    ASSERT_EQ(nullptr, ViewOf(m_doc)->GetPanel());
    ASSERT_EQ(steps + 1, m_doc->m_layers.GetHistoryCount());
    EXPECT_EQ("制作艺术照", LastUndoName().ToUtf8());
    const CDibImage& result = Photo();
    ASSERT_EQ(60, LONG(result.GetWidth()));
    ASSERT_EQ(50, LONG(result.GetHeight()));
    // The photo (at 10, 10) is in the window around its centre, half over
    // the background there; outside the window only the background shows.
    const COLORREF mixed = RGB((10 + 30) / 2, (120 + 200) / 2, (200 + 60) / 2);
    const COLORREF got = ColorAt(result, 30, 25);
    EXPECT_TRUE(Alike(mixed, got)) << Show(got);
    // (12, 12) is the photo's own point (2, 2), outside the mask's square, and (2, 2) is off the
    // photo altogether. Nothing is mixed at either, so the colours must match exactly.
    EXPECT_EQ(kOtherColor, ColorAt(result, 12, 12));
    EXPECT_EQ(kOtherColor, ColorAt(result, 2, 2));
}

TEST_F(ArtPageTest, WithoutABackgroundThePhotoAloneIsCommitted)
{
    ViewOf(m_other)->GetParentFrame()->SendMessage(WM_CLOSE);
    testsupport::PumpPending();
    // The page is told of the close, so the prompt is its one remaining item and the panel opens
    // without a background.
    m_art.OnDocUpdate(0x4, nullptr);
    ASSERT_EQ(1, m_art.GetBackgroundCombo().GetCount());
    ChooseMask(L"A-white.pfw");
    CDlgArtPhoto* panel = ArtPanel();
    ASSERT_NE(nullptr, panel);
    EXPECT_EQ(nullptr, panel->GetBackground());
    PressOk(panel);
    const CDibImage& result = Photo();
    // With no background to lay the photo on, the result keeps the photo's size and carries the
    // mask as its alpha.
    ASSERT_EQ(LONG(kSolidPhotoWidth), LONG(result.GetWidth()));
    EXPECT_EQ(255, AlphaAt(result, 20, 15));
    EXPECT_EQ(0, AlphaAt(result, 1, 1));
}

TEST_F(ArtPageTest, TheOtherPictureIsPromptedForInTheSampleFolder)
{
    m_art.GetBackgroundCombo().SetCurSel(1);
    m_art.SendMessage(WM_COMMAND, MAKEWPARAM(1639, CBN_SELCHANGE), LPARAM(m_art.GetBackgroundCombo().m_hWnd));
    ASSERT_EQ(1u, g_shellApp.m_promptRuns.size());
    // The folder's name has seven characters, so just the last part of the path is compared and
    // the test does not depend on where the samples lie.
    EXPECT_TRUE(g_shellApp.m_promptRuns[0].initialFolder.Right(7) == L"艺术照背景素材");
    // The prompt was cancelled: the selection stays on its item and no picture joins the list.
    EXPECT_EQ(1, m_art.GetBackgroundCombo().GetCurSel());
    EXPECT_EQ(2, m_art.GetBackgroundCombo().GetCount());
}

TEST_F(ArtPageTest, ADocumentShownAgainBringsItsMaskAndOpacityBack)
{
    ChooseMask(L"B-black.pfw");
    ASSERT_NE(nullptr, ArtPanel());
    const int chosen = m_art.GetBrowser().GetSelectedId();
    Type(L"40");
    m_other->m_nPanelKind = 13;
    Activate(m_other);
    m_art.OnDocUpdate(0x2, m_other);
    // The second document has no panel to read from, so the page shows its default and not the 40
    // of the document before.
    EXPECT_EQ("100%", EditText().ToUtf8()) << "no panel there";
    Activate(m_doc);
    m_art.OnDocUpdate(0x2, m_doc);
    EXPECT_EQ("40%", EditText().ToUtf8());
    EXPECT_EQ(40, m_art.GetOpacitySlider().GetPos());
    EXPECT_EQ(chosen, m_art.GetBrowser().GetSelectedId());
}

// Close, Esc and the page's return button end either panel without a step.
TEST_F(MaskArtTest, CloseAndEscCommitNothing)
{
    const int steps = m_doc->m_layers.GetHistoryCount();
    // 32895 opens the mask panel and 32932 the art panel; both are driven through their common
    // base class, so one loop covers the four combinations.
    for (int command : {32895, 32932})
        for (bool escape : {false, true}) {
            m_doc->OpenEffectPanel(command);
            auto* panel = dynamic_cast<CCompositionPanelDlg*>(ViewOf(m_doc)->GetPanel());
            ASSERT_NE(nullptr, panel);
            // The panel is given a mask first, so that there is something that could be committed
            // by mistake.
            panel->TakeMaterial(0, m_whiteShape);
            if (escape) {
                // A dialog receives Esc as the command IDCANCEL, so sending that takes the same
                // way without needing the keyboard focus.
                panel->SendMessage(WM_COMMAND, IDCANCEL, 0);
                testsupport::PumpPending();
            } else {
                Click(panel, panel->GetCloseRect().CenterPoint());
            }
            EXPECT_EQ(nullptr, ViewOf(m_doc)->GetPanel()) << command << escape;
            EXPECT_EQ(steps, m_doc->m_layers.GetHistoryCount()) << command << escape;
            EXPECT_EQ(kSolidPhotoColor, ColorAt(Photo(), 0, 0));
        }
}

}  // namespace
