// The composition panels show and commit the composition of the photo and
// the material, each checked against one composed here by a plain
// computation: the frame panel (the photo scaled by a factor that is no
// whole number, or the frame fitted to the photo, and after a drag) and the
// mask panel in each background mode with either fit, on every kind of
// picture a user can open. What OK commits is compared with it, and so is
// the panel as the screen shows it, each pixel of the composition at the
// middle of its place on the canvas. A change of mode or fit that cannot
// load the material again leaves nothing to commit of the last one.
#include "ShellTestApp.h"

#include "KindsOfPicture.h"
#include "PixelQuad.h"
#include "app/shell/win/ProgramPanels.h"
#include "document/SeeThrough.h"
#include "imagelib/DibImage.h"
#include "sidebars/win/DlgAddFrame.h"
#include "sidebars/win/DlgAddMask.h"
#include "win/TestWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using testsupport::Q;

const LONG kPictureWidth = testsupport::kinds::kWidth, kPictureHeight = testsupport::kinds::kHeight;

// Each quarter of the photo one colour and opacity, as its kind keeps them.
int QuarterOf(LONG x, LONG yFromTop) { return (x >= kPictureWidth / 2) + 2 * (yFromTop >= kPictureHeight / 2); }

// The kind's picture drawn again in quarters: palette pictures in four
// entries spread over their palette (the transparent index among them, in
// the top right quarter, where a kind has one), true colour in four colours,
// an alpha plane opaque, hidden, partly and fully opaque. A placement that
// turns, mirrors or moves the photo by a pixel shows in every kind (but a
// 1-bit palette's two entries tell only its top from its bottom).
CDibImage InQuarters(CDibImage picture)
{
    const RGBQUAD colours[4] = {Q(200, 60, 40), Q(40, 160, 70), Q(50, 70, 210), Q(230, 200, 40)};
    const BYTE alphas[4] = {255, 0, 150, 255};
    const int entries = int(picture.GetNumColors());
    const auto entry = [&](int quarter) { return BYTE((quarter * (entries - 1) + 1) / 3); };
    if (entries && picture.GetTransIndex() >= 0) picture.SetTransIndex(entry(1));
    for (LONG y = 0; y < kPictureHeight; ++y)
        for (LONG x = 0; x < kPictureWidth; ++x) {
            const int quarter = QuarterOf(x, kPictureHeight - 1 - y);
            if (entries) picture.SetPixelIndex(x, y, entry(quarter));
            else picture.SetPixelColor(x, y, colours[quarter]);
            if (picture.AlphaIsValid()) picture.AlphaSet(x, y, alphas[quarter]);
        }
    return picture;
}

std::vector<testsupport::PictureKind> KindsToCompose()
{
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) kinds.push_back(kind);
    return kinds;
}

struct Pixel {
    RGBQUAD colour;
    int alpha;
};
// A pixel of the expected picture, or none where the routines may rightly
// differ: within reach of an edge that a resampling smooths.
using Expected = std::optional<Pixel>;

// The photo as the view shows it, its pixel (x, y from the top).
Pixel PhotoPixel(const CDibImage& photo, LONG x, LONG yFromTop)
{
    const LONG y = kPictureHeight - 1 - yFromTop;
    return {photo.GetPixelColor(x, y), ShownOpacity(photo, x, y)};
}

// Where the photo lies in the composition: its top left corner and its
// scale on each axis.
struct Placement {
    double left, top, scaleX, scaleY;
};

// The photo at pixel (x, y) of the composition. Placed by whole pixels at
// its own size it is its own pixels; scaled, a pixel is its quarter's where
// every pixel a cubic reads for it (two on each side, and one more for
// where the panel rounds the corner to) lies in that quarter, and nothing
// as far outside the photo.
Expected PhotoAt(const CDibImage& photo, const Placement& p, LONG x, LONG y)
{
    const double u = (x + 0.5 - p.left) / p.scaleX, v = (y + 0.5 - p.top) / p.scaleY;
    const bool whole = p.scaleX == 1 && p.scaleY == 1 && p.left == std::floor(p.left) && p.top == std::floor(p.top);
    const double reach = whole ? 0.0 : 3.0;
    const bool outside = u < -reach || v < -reach || u > kPictureWidth + reach || v > kPictureHeight + reach;
    if (outside) return Pixel{Q(0, 0, 0), 0};
    const bool inside = u >= reach && v >= reach && u <= kPictureWidth - reach && v <= kPictureHeight - reach;
    const bool amidQuarter =
        std::fabs(u - kPictureWidth / 2.0) >= reach && std::fabs(v - kPictureHeight / 2.0) >= reach;
    if (!inside || (!whole && !amidQuarter)) return std::nullopt;
    return PhotoPixel(photo, LONG(std::floor(u)), LONG(std::floor(v)));
}

// A material: its own size, its pixels (y from the top) and the columns and
// rows where its colour or alpha changes.
struct Material {
    LONG width, height;
    std::function<Pixel(LONG x, LONG yFromTop)> at;
    std::vector<LONG> edgesX, edgesY;
};

// The material resampled to width x height, at pixel (x, y): its own pixel
// at its own size, else its pixel where four of its pixels around lie on the
// same side of every edge (a shrinking cubic reads that far).
Expected MaterialAt(const Material& m, LONG width, LONG height, LONG x, LONG y)
{
    if (width == m.width && height == m.height) return m.at(x, y);
    const double u = (x + 0.5) * m.width / width, v = (y + 0.5) * m.height / height;
    const auto clear = [](double at, const std::vector<LONG>& edges) {
        return std::all_of(edges.begin(), edges.end(), [at](LONG e) { return std::fabs(at - e) >= 4.0; });
    };
    if (!clear(u, m.edgesX) || !clear(v, m.edgesY)) return std::nullopt;
    return m.at(LONG(u), LONG(v));
}

// front over back.
Expected Over(const Expected& front, const Expected& back)
{
    if (front && front->alpha == 255) return front;
    if (front && front->alpha == 0) return back;
    if (!front || !back) return std::nullopt;
    const double fa = front->alpha / 255.0, ba = back->alpha / 255.0 * (1 - fa), a = fa + ba;
    const auto mix = [&](BYTE f, BYTE b) { return BYTE(std::lround((f * fa + b * ba) / a)); };
    const RGBQUAD f = front->colour, b = back->colour;
    return Pixel{Q(mix(f.rgbRed, b.rgbRed), mix(f.rgbGreen, b.rgbGreen), mix(f.rgbBlue, b.rgbBlue)),
                 int(std::lround(a * 255))};
}

// The photo cut to a mask's window: its alpha times how far the mask's front
// lets it through.
Expected Cut(const Expected& front, const Expected& photo)
{
    if (front && front->alpha == 255) return Pixel{Q(0, 0, 0), 0};
    if (!front || !photo) return std::nullopt;
    return Pixel{photo->colour, photo->alpha * (255 - front->alpha) / 255};
}

const RGBQUAD kFrameColour = Q(220, 40, 40);

// A 40 x 30 frame: an opaque border 3 pixels wide and, inside it on the
// left, a band 3 pixels wide at half opacity around a see-through window.
const Material kFrame = {40, 30,
                         [](LONG x, LONG y) {
                             const bool border = x < 3 || y < 3 || x >= 37 || y >= 27;
                             return Pixel{kFrameColour, border ? 255 : x < 6 ? 128 : 0};
                         },
                         {3, 6, 37},
                         {3, 27}};

// A 40 x 40 mask, black with a white window at 8 to 31, as its front shows
// it in a colour: opaque outside the window, see-through in it.
Material MaskFront(RGBQUAD colour)
{
    return {40, 40,
            [colour](LONG x, LONG y) {
                const bool window = x >= 8 && x < 32 && y >= 8 && y < 32;
                return Pixel{colour, window ? 0 : 255};
            },
            {8, 32},
            {8, 32}};
}

CDibImage PictureOf(const Material& m, bool withAlpha)
{
    CDibImage picture(DWORD(m.width), DWORD(m.height), 24);
    if (withAlpha) picture.AlphaCreate();
    for (LONG y = 0; y < m.height; ++y)
        for (LONG x = 0; x < m.width; ++x) {
            const Pixel p = m.at(x, m.height - 1 - y);
            // The mask's window white on black; the frame in its colours.
            picture.SetPixelColor(x, y, withAlpha ? p.colour : p.alpha ? Q(0, 0, 0) : Q(255, 255, 255));
            if (withAlpha) picture.AlphaSet(x, y, BYTE(p.alpha));
        }
    return picture;
}

// How far a level may drift: the rounding of a blend, and the bicubic
// sampling's weights, which are rounded to 1/256 each and so sum to up to
// 258/256 on each axis (a flat 230 comes back 233).
const int kLevels = 4;

// Pixel (x, y from the top) of the composition against the expected one:
// the alpha, and the colour where it shows.
bool Matches(const Pixel& want, RGBQUAD colour, int alpha)
{
    if (std::abs(alpha - want.alpha) > kLevels) return false;
    if (want.alpha == 0) return true;
    const RGBQUAD w = want.colour;
    return std::abs(colour.rgbRed - w.rgbRed) <= kLevels && std::abs(colour.rgbGreen - w.rgbGreen) <= kLevels &&
           std::abs(colour.rgbBlue - w.rgbBlue) <= kLevels;
}

// The canvas behind the composition where it is see-through: the program
// folder of the tests has no tile for it.
const int kCanvasBackground = 255;

std::string Described(RGBQUAD c, int alpha)
{
    return std::to_string(c.rgbRed) + "," + std::to_string(c.rgbGreen) + "," + std::to_string(c.rgbBlue) + " alpha " +
           std::to_string(alpha);
}

// The screen's pixel for a composition pixel of that colour and alpha over
// the canvas, as a blend rounds it.
uint32_t OnCanvas(RGBQUAD c, int alpha)
{
    const auto blend = [alpha](int v) { return uint32_t((v * alpha + kCanvasBackground * (255 - alpha)) / 255); };
    return blend(c.rgbRed) << 16 | blend(c.rgbGreen) << 8 | blend(c.rgbBlue);
}

bool NearOnScreen(uint32_t a, uint32_t b)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > kLevels) return false;
    return true;
}

// The case's composition, expected at each pixel of the result's size.
using Composition = std::function<Expected(LONG x, LONG y)>;

// Where the panel's canvas showed the composition and the photo, and its
// buttons.
struct Canvas {
    CRect material, photo, ok, close;
};

// The zoom the canvas is set to: each pixel of the composition several of
// the screen, so that its middle is far from its neighbours'.
const float kZoom = 6.0f;

// OK's picture and the panel's screen against the expected composition:
// each known pixel of the committed picture, and each pixel of it where the
// canvas shows it, away from the tracker's handles around the photo and the
// buttons. Some of the pixels must be known, in the window and around it.
void ExpectComposition(const CDibImage& committed, const testsupport::Capture& shot, const Canvas& canvas,
                       CSize size, const Composition& expected)
{
    const CRect& shown = canvas.material;
    ASSERT_EQ(size.cx, LONG(committed.GetWidth()));
    ASSERT_EQ(size.cy, LONG(committed.GetHeight()));
    ASSERT_EQ(LONG(size.cx * kZoom), shown.Width()) << "the canvas shows the composition at another size";
    ASSERT_EQ(LONG(size.cy * kZoom), shown.Height()) << "the canvas shows the composition at another size";
    CRect handles = canvas.photo, clear = canvas.photo;
    handles.InflateRect(60, 60);
    clear.DeflateRect(8, 8);
    int known = 0, wrong = 0, onScreen = 0, wrongOnScreen = 0;
    std::string first;
    for (LONG y = 0; y < size.cy; ++y)
        for (LONG x = 0; x < size.cx; ++x) {
            const Expected want = expected(x, y);
            if (!want) continue;
            ++known;
            const LONG stored = size.cy - 1 - y;
            const RGBQUAD got = committed.GetPixelColor(x, stored);
            const int alpha = committed.AlphaIsValid() ? committed.AlphaGet(x, stored) : 255;
            if (!Matches(*want, got, alpha) && wrong++ == 0)
                first = "committed " + std::to_string(x) + ", " + std::to_string(y) + ": " + Described(got, alpha) +
                        " for " + Described(want->colour, want->alpha);
            const CPoint at(shown.left + x * shown.Width() / size.cx + shown.Width() / size.cx / 2,
                            shown.top + y * shown.Height() / size.cy + shown.Height() / size.cy / 2);
            const bool nearHandles = handles.PtInRect(at) && !clear.PtInRect(at);
            if (nearHandles || canvas.ok.PtInRect(at) || canvas.close.PtInRect(at) || at.x >= shot.width ||
                at.y >= shot.height)
                continue;
            ++onScreen;
            if (!NearOnScreen(OnCanvas(want->colour, want->alpha), shot.At(at.x, at.y)) && wrongOnScreen++ == 0 &&
                first.empty())
                first = "shown " + std::to_string(x) + ", " + std::to_string(y);
        }
    EXPECT_EQ(0, wrong) << "committed pixels unlike the composition; the first: " << first;
    EXPECT_EQ(0, wrongOnScreen) << "pixels on the screen unlike the composition; the first: " << first;
    EXPECT_GE(known, 100) << "too few pixels to tell";
    EXPECT_GE(onScreen, 100) << "too few pixels shown to tell";
}

struct Case {
    const char* name;
    // Opens the panel, sets it and hands it the material.
    std::function<CCompositionPanelDlg*()> open;
    CPoint drag;
    // The composition's size, and the composition of the photo at the
    // placement the panel gave it.
    CSize size;
    std::function<Expected(const CDibImage& photo, const Placement& placed, LONG x, LONG y)> compose;
    // The photo stretched to the result's size (the mask's transparent mode)
    // rather than placed by its matrix.
    bool stretched = false;
};

class CompositionPreviewTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RegisterProgramPanels();
        m_framePath = SaveInFolder(PictureOf(kFrame, true), "preview-frame.png");
        m_maskPath = SaveInFolder(PictureOf(MaskFront(Q(0, 0, 0)), false), "preview-mask.png");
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

    // OK by its button.
    void PressOk(CCompositionPanelDlg& panel)
    {
        const CPoint ok = panel.GetOkRect().CenterPoint();
        ::SendMessageW(panel.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ok.x, ok.y));
        ::SendMessageW(panel.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(ok.x, ok.y));
        testsupport::PumpPending();
        EXPECT_EQ(nullptr, ViewOf(m_doc)->GetPanel()) << "OK ends the panel";
    }

    // Each case on a document of each kind, its screen caught before OK,
    // committed and undone.
    void ExpectEachCaseOnEveryKind(const std::vector<Case>& cases)
    {
        for (const testsupport::PictureKind& kind : KindsToCompose()) {
            SCOPED_TRACE(kind.name);
            const CDibImage photo = InQuarters(kind.make());
            m_doc = OpenPicture(photo);
            ASSERT_NE(nullptr, m_doc);
            for (const Case& c : cases) {
                SCOPED_TRACE(c.name);
                CCompositionPanelDlg* panel = c.open();
                ASSERT_NE(nullptr, panel);
                panel->SetZoom(kZoom);
                if (c.drag != CPoint(0, 0)) DragPhoto(*panel, c.drag);
                ::UpdateWindow(panel->m_hWnd);
                testsupport::PumpPending();
                const testsupport::Capture shot = testsupport::CaptureClient(panel->m_hWnd);
                const Canvas canvas = {panel->GetMaterialDisplayRect(), panel->GetPhotoDisplayRect(),
                                       panel->GetOkRect(), panel->GetCloseRect()};
                // Where the panel put the photo: its rectangle's corner and
                // its matrix's scale, or stretched to the result.
                const CRect rect = panel->GetPhotoRect();
                const LayerMatrix m = panel->GetPhotoMatrix();
                const Placement placed =
                    c.stretched ? Placement{0, 0, double(c.size.cx) / kPictureWidth, double(c.size.cy) / kPictureHeight}
                                : Placement{double(rect.left), double(rect.top), m.m[0], m.m[3]};
                PressOk(*panel);
                const CDibImage committed(*m_doc->GetBackgroundImage());
                ExpectComposition(committed, shot, canvas, c.size,
                                  [&](LONG x, LONG y) { return c.compose(photo, placed, x, y); });
                Undo();
            }
        }
    }

    CDemoDoc* m_doc = nullptr;
    CString m_framePath, m_maskPath;
};


TEST_F(CompositionPreviewTest, TheFramePanelShowsAndCommitsThePhotoUnderTheFrameOnEveryKind)
{
    const auto frame = [this](int fit) {
        return [this, fit]() -> CCompositionPanelDlg* {
            CDlgAddFrame* panel = Open<CDlgAddFrame>(32905);
            if (!panel) return nullptr;
            panel->SetFitMode(fit);
            panel->SetMaterial(m_framePath);
            return panel;
        };
    };
    const auto under = [](CSize size) {
        return [size](const CDibImage& photo, const Placement& placed, LONG x, LONG y) {
            return Over(MaterialAt(kFrame, size.cx, size.cy, x, y), PhotoAt(photo, placed, x, y));
        };
    };
    // The 24 x 18 photo scaled by 5/3 into the 40 x 30 frame (and moved by
    // 5 and 3 of its pixels, which uncovers the window's left), or the
    // frame shrunk to 24 x 18 over the photo as it is.
    ExpectEachCaseOnEveryKind({
        {"the photo fits the frame", frame(0), CPoint(0, 0), CSize(40, 30), under(CSize(40, 30))},
        {"moved after the fit", frame(0), CPoint(30, 18), CSize(40, 30), under(CSize(40, 30))},
        {"the frame fits the photo", frame(1), CPoint(0, 0), CSize(24, 18), under(CSize(24, 18))},
    });
}

TEST_F(CompositionPreviewTest, TheMaskPanelShowsAndCommitsThePhotoInTheMasksWindowOnEveryKind)
{
    const CDibImage backgroundPicture = SolidPicture(8, 8, RGB(30, 200, 60));
    const auto mask = [this, &backgroundPicture](int mode, int fit) {
        return [this, &backgroundPicture, mode, fit]() -> CCompositionPanelDlg* {
            CDlgAddMask* panel = Open<CDlgAddMask>(32895);
            if (!panel) return nullptr;
            panel->SetFitMode(fit);
            panel->SetBackgroundColor(RGB(230, 20, 20));
            panel->SetBackgroundPicture(&backgroundPicture, 1);
            panel->SetBackgroundMode(mode);
            panel->SetMask(m_maskPath);
            return panel;
        };
    };
    const auto framed = [](RGBQUAD colour, CSize size) {
        return [colour, size](const CDibImage& photo, const Placement& placed, LONG x, LONG y) {
            return Over(MaterialAt(MaskFront(colour), size.cx, size.cy, x, y), PhotoAt(photo, placed, x, y));
        };
    };
    const auto cut = [](CSize size) {
        return [size](const CDibImage& photo, const Placement& placed, LONG x, LONG y) {
            return Cut(MaterialAt(MaskFront(Q(0, 0, 0)), size.cx, size.cy, x, y), PhotoAt(photo, placed, x, y));
        };
    };
    const RGBQUAD red = Q(230, 20, 20), green = Q(30, 200, 60);
    const CSize maskSize(40, 40), photoSize(kPictureWidth, kPictureHeight);
    // The photo scaled by 5/3 into the 40 x 40 mask (moved by 4 and 2 of its
    // pixels), or the mask stretched to the photo; the transparent mode
    // stretches the photo to the mask, or cuts it where it is.
    ExpectEachCaseOnEveryKind({
        {"colour, the photo fits the mask", mask(CDlgAddMask::kColourBackground, 0), CPoint(0, 0), maskSize,
         framed(red, maskSize)},
        {"colour, moved", mask(CDlgAddMask::kColourBackground, 0), CPoint(24, 12), maskSize, framed(red, maskSize)},
        {"picture, the mask fits the photo", mask(CDlgAddMask::kPictureBackground, 1), CPoint(0, 0), photoSize,
         framed(green, photoSize)},
        {"transparent, the photo fits the mask", mask(CDlgAddMask::kTransparentBackground, 0), CPoint(0, 0),
         maskSize, cut(maskSize), true},
        {"transparent, the mask fits the photo", mask(CDlgAddMask::kTransparentBackground, 1), CPoint(0, 0),
         photoSize, cut(photoSize), true},
    });
}

// Each change of fit or mode loads the material again from its file. With
// the file gone since it was chosen, the panel holds no material, and OK
// commits nothing: the photo stays as it was, without a step, rather than
// taking the composition made for the last mode or the photo as placed for
// the last fit.
TEST_F(CompositionPreviewTest, AChangeThatCannotLoadTheMaterialAgainLeavesNothingOfTheLastToCommit)
{
    const CString frame = CString::FromUtf8((ProgramFolder() + "\\gone-frame.png").c_str());
    const CString mask = CString::FromUtf8((ProgramFolder() + "\\gone-mask.png").c_str());
    const auto openFrame = [&]() -> CCompositionPanelDlg* {
        CDlgAddFrame* panel = Open<CDlgAddFrame>(32905);
        if (panel) panel->SetMaterial(frame);
        return panel;
    };
    const auto openMask = [&](int mode) {
        return [&, mode]() -> CCompositionPanelDlg* {
            CDlgAddMask* panel = Open<CDlgAddMask>(32895);
            if (!panel) return nullptr;
            panel->SetBackgroundMode(mode);
            panel->SetMask(mask);
            return panel;
        };
    };
    const auto asFrame = [](CCompositionPanelDlg& p) -> CDlgAddFrame& { return static_cast<CDlgAddFrame&>(p); };
    const auto asMask = [](CCompositionPanelDlg& p) -> CDlgAddMask& { return static_cast<CDlgAddMask&>(p); };
    const struct {
        const char* name;
        std::function<CCompositionPanelDlg*()> open;
        const CString& file;
        CPoint drag;
        std::function<void(CCompositionPanelDlg&)> change;
    } cases[] = {
        {"frame, moved, then the other fit", openFrame, frame, CPoint(30, 18),
         [&](CCompositionPanelDlg& p) { asFrame(p).SetFitMode(1); }},
        {"frame, another overlay", openFrame, frame, CPoint(0, 0),
         [&](CCompositionPanelDlg& p) { asFrame(p).SetOverlayMode(2); }},
        {"mask, colour to transparent", openMask(CDlgAddMask::kColourBackground), mask, CPoint(0, 0),
         [&](CCompositionPanelDlg& p) { asMask(p).SetBackgroundMode(CDlgAddMask::kTransparentBackground); }},
        {"mask, transparent to colour", openMask(CDlgAddMask::kTransparentBackground), mask, CPoint(0, 0),
         [&](CCompositionPanelDlg& p) { asMask(p).SetBackgroundMode(CDlgAddMask::kColourBackground); }},
        {"mask, moved, then the other fit", openMask(CDlgAddMask::kColourBackground), mask, CPoint(24, 12),
         [&](CCompositionPanelDlg& p) { asMask(p).SetFitMode(1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage frameCopy = PictureOf(kFrame, true), maskCopy = PictureOf(MaskFront(Q(0, 0, 0)), false);
        ASSERT_TRUE(frameCopy.Save(frame, 4));
        ASSERT_TRUE(maskCopy.Save(mask, 4));
        m_doc = OpenPicture(InQuarters(testsupport::kinds::TrueColour()));
        ASSERT_NE(nullptr, m_doc);
        const CDibImage opened(*m_doc->GetBackgroundImage());
        const CString step = CurrentStepName(*m_doc);
        CCompositionPanelDlg* panel = c.open();
        ASSERT_NE(nullptr, panel);
        ASSERT_NE(nullptr, panel->GetPreviewImage());
        if (c.drag != CPoint(0, 0)) DragPhoto(*panel, c.drag);
        ASSERT_TRUE(::DeleteFileW(c.file));
        c.change(*panel);
        PressOk(*panel);
        EXPECT_TRUE(testsupport::SameColours(opened, *m_doc->GetBackgroundImage()))
            << "OK committed a picture of " << m_doc->GetBackgroundImage()->GetWidth() << " x "
            << m_doc->GetBackgroundImage()->GetHeight();
        EXPECT_EQ(step.ToUtf8(), CurrentStepName(*m_doc).ToUtf8()) << "OK added a step";
    }
}

}  // namespace
