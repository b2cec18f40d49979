// The composition panels show what their OK commits. On every kind of
// picture a user can open, the frame panel (the photo scaled by a factor
// that is no whole number, or the frame fitted to the photo, and after a
// drag) and the mask panel in each background mode with either fit give,
// just before OK, the picture that OK then commits, pixel for pixel. The
// mask's transparent mode leaves the photo where it was: a see-through
// pixel stays see-through and the pattern does not move.
#include "ShellTestApp.h"

#include "KindsOfPicture.h"
#include "app/shell/win/ProgramPanels.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/DlgAddFrame.h"
#include "sidebars/win/DlgAddMask.h"
#include "win/TestWindow.h"

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

const COLORREF kFrameBorder = RGB(220, 40, 40);

// The kinds of the table, the see-through palettes, and a palette whose
// transparent index is the block at x 8 to 11 that the mask's window shows.
std::vector<testsupport::PictureKind> KindsToCompose()
{
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) kinds.push_back(kind);
    kinds.push_back({"8-bit palette, see-through in the mask's window", [] {
                         CDibImage picture = testsupport::kinds::Palette(8);
                         picture.SetTransIndex(testsupport::kinds::BlockIndex(8, 6, 256));
                         return picture;
                     }});
    return kinds;
}

// A 40 x 30 frame: a 3-pixel opaque border around a see-through window.
CDibImage WindowFramePicture()
{
    CDibImage frame = SolidPicture(40, 30, kFrameBorder);
    frame.AlphaCreate();
    for (LONG y = 0; y < 30; ++y)
        for (LONG x = 0; x < 40; ++x) frame.AlphaSet(x, y, x < 3 || y < 3 || x >= 37 || y >= 27 ? 255 : 0);
    return frame;
}

// A 20 x 20 mask: a white square, x and y 6 to 13, on black.
CDibImage SquareWindowMask()
{
    CDibImage mask = SolidPicture(20, 20, RGB(0, 0, 0));
    for (LONG y = 6; y < 14; ++y)
        for (LONG x = 6; x < 14; ++x) mask.SetPixelColor(x, y, RGB(255, 255, 255));
    return mask;
}

class CompositionPreviewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        m_framePath = SaveInFolder(WindowFramePicture(), "preview-frame.png");
        m_maskPath = SaveInFolder(SquareWindowMask(), "preview-mask.png");
    }

    static CString SaveInFolder(const CDibImage& picture, const char* name)
    {
        CDibImage copy(picture);
        const CString path = CString::FromUtf8((ProgramFolder() + "\\" + name).c_str());
        EXPECT_TRUE(copy.Save(path, 4));
        return path;
    }

    template <class Panel>
    Panel* Open(int command)
    {
        m_doc->OpenEffectPanel(command);
        return dynamic_cast<Panel*>(ViewOf(m_doc)->GetPanel());
    }
    // The composition taken back, for the next case on the same photo.
    void Undo()
    {
        m_doc->m_layers.Undo(FALSE);
        m_doc->UpdateAllViews(nullptr, 0);
    }

    // The photo moved by a drag of the tracker from its middle.
    static void DragPhoto(CCompositionPanelDlg& panel, CPoint by)
    {
        ::UpdateWindow(panel.m_hWnd);
        const CPoint from = panel.GetPhotoDisplayRect().CenterPoint(), to = from + by;
        // The drag's loop reads these before anything else.
        ::PostMessageW(panel.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
        ::PostMessageW(panel.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
        ::SendMessageW(panel.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
        testsupport::PumpPending();
    }

    // The panel's picture just before OK, then OK by its button: the
    // committed photo must be that picture. The committed photo's copy.
    CDibImage ExpectOkCommitsThePreview(CCompositionPanelDlg& panel)
    {
        const CDibImage* preview = panel.GetPreviewImage();
        if (!preview) {
            ADD_FAILURE() << "no preview";
            return CDibImage();
        }
        const CDibImage shown(*preview);
        const CPoint ok = panel.GetOkRect().CenterPoint();
        ::SendMessageW(panel.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ok.x, ok.y));
        ::SendMessageW(panel.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ok.x, ok.y));
        testsupport::PumpPending();
        EXPECT_EQ(nullptr, ViewOf(m_doc)->GetPanel()) << "OK ends the panel";
        const CDibImage& committed = *m_doc->GetBackgroundImage();
        EXPECT_TRUE(testsupport::SameColours(shown, committed))
            << "shown " << shown.GetWidth() << " x " << shown.GetHeight() << ", committed " << committed.GetWidth()
            << " x " << committed.GetHeight();
        return CDibImage(committed);
    }

    // Each case on a document of each kind: the panel that set(c) opens and
    // sets, its photo moved by the case's drag, then OK, which undo takes
    // back for the next case.
    template <class Case, size_t N, class Set>
    void ExpectEachCaseOnEveryKind(const Case (&cases)[N], Set set)
    {
        for (const testsupport::PictureKind& kind : KindsToCompose()) {
            SCOPED_TRACE(kind.name);
            m_doc = OpenPicture(kind.make());
            ASSERT_NE(nullptr, m_doc);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                CCompositionPanelDlg* panel = set(c);
                ASSERT_NE(nullptr, panel);
                if (c.drag != CPoint(0, 0)) DragPhoto(*panel, c.drag);
                ExpectOkCommitsThePreview(*panel);
                Undo();
            }
        }
    }

    CDemoDoc* m_doc = nullptr;
    CString m_framePath, m_maskPath;
};

TEST_F(CompositionPreviewTest, TheFramePanelCommitsWhatItShowsOnEveryKind)
{
    const struct {
        const char* name;
        int fit;
        CPoint drag;
    } cases[] = {
        // The 24 x 18 photo scaled by 5/3 into the 40 x 30 frame.
        {"the photo fits the frame", 0, CPoint(0, 0)},
        {"the frame fits the photo", 1, CPoint(0, 0)},
        {"moved after the fit", 0, CPoint(5, 3)},
    };
    ExpectEachCaseOnEveryKind(cases, [&](const auto& c) -> CCompositionPanelDlg* {
        CDlgAddFrame* panel = Open<CDlgAddFrame>(32905);
        if (!panel) return nullptr;
        panel->SetFitMode(c.fit);
        panel->SetMaterial(m_framePath);
        return panel;
    });
}

TEST_F(CompositionPreviewTest, TheMaskPanelCommitsWhatItShowsOnEveryKind)
{
    const CDibImage backgroundPicture = SolidPicture(8, 8, RGB(30, 200, 60));
    const struct {
        const char* name;
        int mode, fit;
        CPoint drag;
    } cases[] = {
        {"colour, the photo fits the mask", CDlgAddMask::kColourBackground, 0, CPoint(0, 0)},
        {"colour, moved", CDlgAddMask::kColourBackground, 0, CPoint(3, 2)},
        {"picture, the mask fits the photo", CDlgAddMask::kPictureBackground, 1, CPoint(0, 0)},
        {"transparent, the photo fits the mask", CDlgAddMask::kTransparentBackground, 0, CPoint(0, 0)},
        {"transparent, the mask fits the photo", CDlgAddMask::kTransparentBackground, 1, CPoint(0, 0)},
    };
    ExpectEachCaseOnEveryKind(cases, [&](const auto& c) -> CCompositionPanelDlg* {
        CDlgAddMask* panel = Open<CDlgAddMask>(32895);
        if (!panel) return nullptr;
        panel->SetFitMode(c.fit);
        panel->SetBackgroundColor(RGB(230, 20, 20));
        panel->SetBackgroundPicture(&backgroundPicture, 1);
        panel->SetBackgroundMode(c.mode);
        panel->SetMask(m_maskPath);
        return panel;
    });
}

// The mask stretched to the 24 x 18 photo puts its window at x 7.2 to 16.8
// and y 5.4 to 12.6: more than the bicubic's reach (2.4 pixels) inside it
// every pixel is the photo's own, its alpha too (a see-through one stays
// so), and far outside it nothing shows.
TEST_F(CompositionPreviewTest, TheTransparentMaskLeavesThePhotoInPlaceAndItsSeeThroughPixelsHidden)
{
    for (const testsupport::PictureKind& kind : KindsToCompose()) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        const CDibImage asShown = testsupport::TrueColourOf(picture);
        m_doc = OpenPicture(picture);
        ASSERT_NE(nullptr, m_doc);
        CDlgAddMask* panel = Open<CDlgAddMask>(32895);
        ASSERT_NE(nullptr, panel);
        panel->SetFitMode(1);
        panel->SetBackgroundMode(CDlgAddMask::kTransparentBackground);
        panel->SetMask(m_maskPath);
        const CDibImage committed = ExpectOkCommitsThePreview(*panel);
        ASSERT_EQ(asShown.GetWidth(), committed.GetWidth());
        ASSERT_EQ(asShown.GetHeight(), committed.GetHeight());
        ASSERT_TRUE(committed.AlphaIsValid());
        int wrong = 0;
        for (LONG y = 8; y <= 10; ++y)
            for (LONG x = 10; x <= 14; ++x) {
                const RGBQUAD want = asShown.GetPixelColor(x, y), got = committed.GetPixelColor(x, y);
                const int alpha = asShown.AlphaIsValid() ? asShown.AlphaGet(x, y) : 255;
                // A see-through pixel's colour is no colour of the picture.
                const bool sameColour = alpha == 0 || (want.rgbRed == got.rgbRed && want.rgbGreen == got.rgbGreen &&
                                                       want.rgbBlue == got.rgbBlue);
                // The mask's window, resampled bicubic, may be 254 there.
                const int shown = committed.AlphaGet(x, y);
                const bool sameAlpha = alpha == 0 ? shown == 0 : std::abs(shown - alpha) <= 1;
                if (!sameColour || !sameAlpha) ++wrong;
            }
        EXPECT_EQ(0, wrong) << "pixels of the window unlike the photo's own";
        EXPECT_EQ(0, committed.AlphaGet(1, 1));
        EXPECT_EQ(0, committed.AlphaGet(22, 16));
    }
}

}  // namespace
