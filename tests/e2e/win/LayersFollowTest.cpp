// A layer added over the photo follows it through every command that moves
// the photo: after a quarter turn the saved picture is the picture saved
// before, turned, and the view draws the layer there; after a turn by any
// angle, a resize, a crop, a mirror or a flip the layer lies over the same
// content, and so do layers near the corners in a frame or scene of either
// fit; and one undo gives the picture saved before back to the pixel. The
// decoration, text, frame and scene rows run with the real pointer and keys.
#include "PanelSteps.h"
#include "ProgramSteps.h"
#include "document/win/DemoDocCommandIds.h"
#include "driver/ProgramWindows.h"
#include "driver/RealInput.h"
#include "driver/ScreenCapture.h"
#include "res/resource.h"
#include "sidebars/TextArtRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

namespace {

using namespace e2e;

constexpr DWORD kWidth = 600, kHeight = 400;
constexpr int kDecorationBrowser = 1644;
// A pixel counts as the layer's where the picture differs clearly from the
// photo alone.
constexpr int kLayerDistance = 90;

// Where two pictures of one size differ clearly: the count and the middle of
// those pixels (rows from the top).
struct LayerPixels {
    int count = 0;
    double x = 0, y = 0;
};

LayerPixels LayerPixelsOf(const CDibImage& a, const CDibImage& b)
{
    LayerPixels d;
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) return d;
    const LONG h = LONG(a.GetHeight());
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            if (std::abs(p.rgbRed - q.rgbRed) + std::abs(p.rgbGreen - q.rgbGreen) + std::abs(p.rgbBlue - q.rgbBlue) <=
                kLayerDistance)
                continue;
            d.count++;
            d.x += x + 0.5;
            d.y += h - 1 - y + 0.5;
        }
    if (d.count) d.x /= d.count, d.y /= d.count;
    return d;
}

bool IdenticalPixels(const CDibImage& a, const CDibImage& b, std::wstring* why)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight()) {
        *why = L"sizes differ";
        return false;
    }
    int differ = 0;
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++) {
            const RGBQUAD p = a.GetPixelColor(x, y), q = b.GetPixelColor(x, y);
            differ += p.rgbRed != q.rgbRed || p.rgbGreen != q.rgbGreen || p.rgbBlue != q.rgbBlue;
        }
    *why = std::to_wstring(differ) + L" pixels differ";
    return differ == 0;
}

// The program over the quarter photo with one layer added, and the picture
// saved with it: Ready() when the layer is in and saved.
class LayeredPhoto {
public:
    LayeredPhoto() : m_program(kWidth, kHeight) {}
    QuarterPhotoRun& Program() { return m_program; }
    const CDibImage& Saved() const { return m_saved; }
    HWND Main() const { return m_program.MainWindow(); }

    // A decoration from the material page, its first sample.
    bool AddDecoration(std::wstring* why)
    {
        const int row = CurrentRow();
        if (!m_program.Menu().Choose(Main(), m_program.Id(), ID_COMPOSE_DECORATIONS, why)) return false;
        HWND browser = nullptr;
        if (!testsupport::PumpUntil(
                [&] { return (browser = FindShownDescendant(Main(), kDecorationBrowser, L"Button")) != nullptr; },
                kStepRounds)) {
            *why = L"the decorations page did not show";
            return false;
        }
        ChooseFirstMaterial(Main(), browser);
        return Added(row, why);
    }

    // A text typed and confirmed on the text-art page, with the real pointer
    // and keys.
    bool AddText(std::wstring* why)
    {
        const int row = CurrentRow();
        HWND tab = FindShownDescendant(Main(), kTextArtTab);
        HWND box = nullptr, confirm = nullptr;
        if (!tab || !ClickOn(MiddleOf(tab)) ||
            !testsupport::PumpUntil(
                [&] {
                    box = FindShownDescendant(Main(), textart::kTextBox, L"Edit");
                    confirm = FindShownDescendant(Main(), textart::kConfirm, L"Button");
                    return box && confirm;
                },
                kStepRounds)) {
            *why = L"the text-art page did not show:\n" + DescribeControls(Main());
            return false;
        }
        if (!ClickOn(MiddleOf(box))) return false;
        for (WORD key : {'W', 'M', 'W', 'M'}) TypeChord({VK_SHIFT, key});
        if (!testsupport::PumpUntil([&] { return TextOf(box) == L"WMWM"; }, kStepRounds)) {
            *why = L"the text box holds \"" + TextOf(box) + L"\"";
            return false;
        }
        if (!ClickOn(MiddleOf(confirm))) return false;
        return Added(row, why);
    }

    bool SaveAs(const char* name, CDibImage* saved, std::wstring* why) { return m_program.SaveAs(name, saved, why); }

    // The history's current row once it shows one.
    int CurrentRow() const { return ShownHistoryRow(Main()); }

private:
    bool Added(int row, std::wstring* why)
    {
        if (row < 0) {
            *why = L"the history showed no current step before the layer";
            return false;
        }
        if (!testsupport::PumpUntil([&] { return HistoryRowOf(Main()) == row + 1; }, kStepRounds)) {
            *why = L"no layer was added: the history's current row is " + std::to_wstring(HistoryRowOf(Main()));
            return false;
        }
        return m_program.SaveAs("layered.png", &m_saved, why);
    }

    QuarterPhotoRun m_program;
    CDibImage m_saved;
};

// The turn to the right with the real pointer on the bottom bar's button,
// until the history has moved on by one.
bool TurnRightWithThePointer(HWND mainWindow, std::wstring* why)
{
    const int row = ShownHistoryRow(mainWindow);
    HWND rotate = FindShownDescendant(mainWindow, IDC_OPENLIST_ROTATE_RIGHT, L"Button");
    if (!rotate || !ClickOn(MiddleOf(rotate))) {
        *why = L"no turn button to click";
        return false;
    }
    if (testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds)) return true;
    *why = L"the click did not turn the photo";
    return false;
}

// Ctrl+Z typed, then until the history has gone back by one.
bool UndoWithKeys(HWND mainWindow, std::wstring* why)
{
    const int row = ShownHistoryRow(mainWindow);
    TypeChord({VK_CONTROL, 'Z'});
    if (testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row - 1; }, kStepRounds)) return true;
    *why = L"Ctrl+Z did not take the history back: its current row is " + std::to_wstring(HistoryRowOf(mainWindow));
    return false;
}

// One undo by `undo`, then the photo saved: whether it is the layered
// picture saved before, pixel for pixel; the step that failed or the
// difference in `why`.
bool UndoGivesLayeredBack(LayeredPhoto& layered, bool (*undo)(HWND, std::wstring*), std::wstring* why)
{
    CDibImage undone;
    if (!undo(layered.Main(), why) || !layered.SaveAs("undone.png", &undone, why)) return false;
    if (IdenticalPixels(undone, layered.Saved(), why)) return true;
    *why = L"the undo did not give the picture back: " + *why;
    return false;
}

// How many pixels of the view, over the place where the layer lies in
// `picture` (the saved picture), differ clearly from the photo alone there:
// the layer as the screen draws it.
int LayerPixelsOnScreen(HWND view, const CDibImage& picture, const CDibImage& photoAlone)
{
    const testsupport::Capture shot = SettledShot(view, CaptureVisibleClient, kStepRounds);
    const RECT shown = FindPhoto(shot);
    const LONG w = LONG(picture.GetWidth()), h = LONG(picture.GetHeight());
    if (shown.right <= shown.left || w <= 0 || h <= 0) return 0;
    int count = 0;
    for (LONG y = 0; y < h; y += 2)
        for (LONG x = 0; x < w; x += 2) {
            const RGBQUAD layer = picture.GetPixelColor(x, h - 1 - y), alone = photoAlone.GetPixelColor(x, h - 1 - y);
            const uint32_t layerRgb = (uint32_t(layer.rgbRed) << 16) | (layer.rgbGreen << 8) | layer.rgbBlue;
            const uint32_t aloneRgb = (uint32_t(alone.rgbRed) << 16) | (alone.rgbGreen << 8) | alone.rgbBlue;
            if (ColourDistance(layerRgb, aloneRgb) <= 2 * kLayerDistance) continue;
            const int sx = shown.left + int((x + 0.5) * (shown.right - shown.left) / w);
            const int sy = shown.top + int((y + 0.5) * (shown.bottom - shown.top) / h);
            count += ColourDistance(shot.At(sx, sy), aloneRgb) > kLayerDistance;
        }
    return count;
}

// The photo alone, turned right.
CDibImage TurnedRight(const CDibImage& photo)
{
    CDibImage turned(photo);
    turned.RotateRight();
    return turned;
}

TEST(LayersFollow, ADecorationTurnsWithThePhotoAndComesBackWithOneUndo)
{
    LayeredPhoto layered;
    ASSERT_TRUE(layered.Program().Ready());
    std::wstring why;
    ASSERT_TRUE(layered.AddDecoration(&why)) << Narrow(why);
    const CDibImage photoAlone = layered.Program().Opened();
    const LayerPixels added = LayerPixelsOf(layered.Saved(), photoAlone);
    ASSERT_GT(added.count, 200) << "no decoration in the saved picture";

    ASSERT_TRUE(TurnRightWithThePointer(layered.Main(), &why)) << Narrow(why);
    CDibImage turned;
    ASSERT_TRUE(layered.SaveAs("turned.png", &turned, &why)) << Narrow(why);
    EXPECT_TRUE(IdenticalPixels(turned, TurnedRight(layered.Saved()), &why)) << "not the layered picture turned: "
                                                                        << Narrow(why);
    const int shown = LayerPixelsOnScreen(layered.Program().View(), turned, TurnedRight(photoAlone));
    EXPECT_GT(shown, added.count / 16) << "the view does not draw the decoration where it went";
    SaveSettledScreenshot(layered.Main(), L"layers-follow-turn.png");

    EXPECT_TRUE(UndoGivesLayeredBack(layered, UndoWithKeys, &why)) << Narrow(why);
    CloseConfirmed(layered.Program().Run(), layered.Main());
}

TEST(LayersFollow, ATextTurnsWithThePhotoAndComesBackWithOneUndo)
{
    LayeredPhoto layered;
    ASSERT_TRUE(layered.Program().Ready());
    std::wstring why;
    ASSERT_TRUE(layered.AddText(&why)) << Narrow(why);
    const CDibImage photoAlone = layered.Program().Opened();
    const LayerPixels added = LayerPixelsOf(layered.Saved(), photoAlone);
    ASSERT_GT(added.count, 100) << "no text in the saved picture";

    ASSERT_TRUE(TurnRightWithThePointer(layered.Main(), &why)) << Narrow(why);
    CDibImage turned;
    ASSERT_TRUE(layered.SaveAs("turned.png", &turned, &why)) << Narrow(why);
    // The text's outline drawn turned smooths its edges a little otherwise
    // than turned after drawing: the text lies where the turned picture has
    // it, to a pixel, and almost all of it matches.
    const CDibImage expected = TurnedRight(layered.Saved());
    const LayerPixels text = LayerPixelsOf(turned, TurnedRight(photoAlone));
    const LayerPixels wanted = LayerPixelsOf(expected, TurnedRight(photoAlone));
    EXPECT_NEAR(text.x, wanted.x, 1.5);
    EXPECT_NEAR(text.y, wanted.y, 1.5);
    EXPECT_LT(LayerPixelsOf(turned, expected).count, added.count / 2) << "the text is not where the turn took it";
    EXPECT_GT(LayerPixelsOnScreen(layered.Program().View(), turned, TurnedRight(photoAlone)), added.count / 16)
        << "the view does not draw the text where it went";

    EXPECT_TRUE(UndoGivesLayeredBack(layered, UndoWithKeys, &why)) << Narrow(why);
    CloseConfirmed(layered.Program().Run(), layered.Main());
}

// With a decoration, the merge taken back with Ctrl+Z, then a turn of 20
// degrees: Save As writes the turned picture the screen shows, and Ctrl+Z
// right after takes the turn back.
TEST(LayersFollow, ATurnAfterAnUndoneMergeIsSavedTurnedAndTakenBackWithOneUndo)
{
    LayeredPhoto layered;
    ASSERT_TRUE(layered.Program().Ready());
    std::wstring why;
    ASSERT_TRUE(layered.AddDecoration(&why)) << Narrow(why);
    const int row = ShownHistoryRow(layered.Main());
    ASSERT_TRUE(ChooseCommand(layered.Program(), ID_LAYER_MERGE_ALL, &why)) << Narrow(why);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(layered.Main()) == row + 1; }, kStepRounds))
        << "the merge added no step";
    ASSERT_TRUE(UndoWithKeys(layered.Main(), &why)) << Narrow(why);
    ASSERT_TRUE(ChooseCommand(layered.Program(), kRotateAngle, &why) &&
                ConfirmDialog(layered.Program().Id(), {{IDC_TOOL_VALUE, L"20"}}, &why))
        << Narrow(why);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(layered.Main()) == row + 1; }, kStepRounds))
        << "the turn added no step";
    CDibImage turned, expected(layered.Saved());
    ASSERT_TRUE(layered.SaveAs("turned.png", &turned, &why)) << Narrow(why);
    ASSERT_TRUE(expected.Rotate(20.0f));
    EXPECT_EQ(turned.GetWidth(), expected.GetWidth());
    EXPECT_EQ(turned.GetHeight(), expected.GetHeight());

    EXPECT_TRUE(UndoGivesLayeredBack(layered, UndoWithKeys, &why)) << Narrow(why);
    CloseConfirmed(layered.Program().Run(), layered.Main());
}

// The document's other commands that move the photo, each given as the menu
// bar page gives it, with the same change made by the picture library.
struct Move {
    const char* name;
    bool (*make)(QuarterPhotoRun& program, std::wstring* why);
    bool (*change)(CDibImage& picture);
    // Whether the layer keeps its own pixels, only moving its place.
    bool placeOnly;
    // Whether the change moves pixels by whole pixels (quarter turns,
    // mirrors, crops): the layer then lands exactly where the change puts
    // its content, not resampled apart from the photo.
    bool exact;
};

const Move kMoves[] = {
    {"逆时针旋转90度", [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, kTurnLeft, why); },
     [](CDibImage& i) { return i.RotateLeft(); }, false, true},
    {"水平镜像", [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, ID_IMAGE_MIRROR, why); },
     [](CDibImage& i) { return i.Mirror(); }, true, true},
    {"垂直翻转", [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, ID_IMAGE_FLIP, why); },
     [](CDibImage& i) { return i.Flip(); }, true, true},
    {"旋转任意角度",
     [](QuarterPhotoRun& p, std::wstring* why) { return ChooseCommand(p, kRotateAngle, why) && ConfirmDialog(p.Id(), {}, why); },
     [](CDibImage& i) { return i.Rotate(15.5f); }, false, false},
    {"调整相片大小",
     [](QuarterPhotoRun& p, std::wstring* why) {
         return ChooseCommand(p, kResize, why) && ConfirmDialog(p.Id(), {{kResampleWidth, L"900"}}, why);
     },
     [](CDibImage& i) { return i.Resample(900, 600, 0); }, false, false},
    {"自由裁剪", [](QuarterPhotoRun& p, std::wstring* why) { return CropTo(p, L"400", L"300", why, L"20", L"10"); },
     [](CDibImage& i) { return i.Crop(20, 10, 420, 310); }, false, true},
};

TEST(LayersFollow, ADecorationStaysOverItsContentThroughEveryCommandThatMovesThePhoto)
{
    LayeredPhoto layered;
    ASSERT_TRUE(layered.Program().Ready());
    std::wstring why;
    ASSERT_TRUE(layered.AddDecoration(&why)) << Narrow(why);
    const CDibImage& photoAlone = layered.Program().Opened();
    const LayerPixels added = LayerPixelsOf(layered.Saved(), photoAlone);
    ASSERT_GT(added.count, 200) << "no decoration in the saved picture";
    for (const Move& move : kMoves) {
        SCOPED_TRACE(move.name);
        ASSERT_TRUE(move.make(layered.Program(), &why)) << Narrow(why);
        CDibImage moved;
        ASSERT_TRUE(layered.SaveAs("moved.png", &moved, &why)) << Narrow(why);
        // The layer's pixels (where the saved picture differs from the photo
        // alone, changed the same way) lie where they lie in the layered
        // picture saved before, changed that way; a mirror moves the layer
        // without mirroring it, so that only its middle is the same.
        CDibImage alone(photoAlone), expected(layered.Saved());
        ASSERT_TRUE(move.change(alone) && move.change(expected));
        const LayerPixels now = LayerPixelsOf(moved, alone), wanted = LayerPixelsOf(expected, alone);
        ASSERT_GT(wanted.count, 100);
        if (move.exact && !move.placeOnly) {
            EXPECT_TRUE(IdenticalPixels(moved, expected, &why)) << "not the layered picture changed: " << Narrow(why);
        } else if (move.exact) {
            // The symmetric decoration moved by whole pixels to the mirrored
            // place: the same pixels, the same middle; a pixel off moves the
            // middle by a pixel.
            EXPECT_EQ(now.count, wanted.count) << "the layer's own pixels changed";
            EXPECT_NEAR(now.x, wanted.x, 0.01);
            EXPECT_NEAR(now.y, wanted.y, 0.01);
        } else {
            // A resampled layer and a resampled picture spread its edge apart
            // by a pixel or two, but keep its middle within half a pixel; a
            // layer drawn a pixel up and left of its content misses by one.
            EXPECT_NEAR(now.x, wanted.x, 0.5);
            EXPECT_NEAR(now.y, wanted.y, 0.5);
            EXPECT_LT(LayerPixelsOf(moved, expected).count, wanted.count / 4) << "the layer is not where it went";
        }

        ASSERT_TRUE(UndoGivesLayeredBack(layered, UndoWithButton, &why)) << Narrow(why);
    }
    CloseConfirmed(layered.Program().Run(), layered.Main());
}

// The box of a picture's pixels that show a quarter of the photo, whose
// colours are more saturated than any frame's or scene's (rows from the top).
RECT PhotoQuartersBox(const CDibImage& picture)
{
    RECT box = {LONG(picture.GetWidth()), LONG(picture.GetHeight()), 0, 0};
    const LONG h = LONG(picture.GetHeight());
    for (LONG y = 0; y < h; y++)
        for (LONG x = 0; x < LONG(picture.GetWidth()); x++) {
            const RGBQUAD p = picture.GetPixelColor(x, h - 1 - y);
            const int high = std::max({p.rgbRed, p.rgbGreen, p.rgbBlue}), low = std::min({p.rgbRed, p.rgbGreen, p.rgbBlue});
            if (high - low <= 150 ||
                ClassifyPixel((uint32_t(p.rgbRed) << 16) | (p.rgbGreen << 8) | p.rgbBlue) == Quarter::None)
                continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
    return box;
}

// How many pixels of two pictures of one size differ clearly inside a box.
int ClearlyDifferent(const CDibImage& a, const CDibImage& b, const RECT& box)
{
    const LONG h = LONG(a.GetHeight());
    int count = 0;
    for (LONG y = box.top; y < box.bottom; y++)
        for (LONG x = box.left; x < box.right; x++) {
            const RGBQUAD p = a.GetPixelColor(x, h - 1 - y), q = b.GetPixelColor(x, h - 1 - y);
            count += std::abs(p.rgbRed - q.rgbRed) + std::abs(p.rgbGreen - q.rgbGreen) +
                         std::abs(p.rgbBlue - q.rgbBlue) >
                     kLayerDistance;
        }
    return count;
}

// The layer chosen last dragged with the real pointer (the arrow tool, the
// program's own at the start) from the photo's point `from` to `to`, both in
// photo pixels, until the history has moved on by one.
bool DragLayer(LayeredPhoto& layered, POINT from, POINT to, std::wstring* why)
{
    HWND view = layered.Program().View();
    const testsupport::Capture shot = SettledShot(view, CaptureVisibleClient, kStepRounds);
    const RECT shown = FindPhoto(shot);
    if (shown.right <= shown.left) {
        *why = L"the view shows no photo";
        return false;
    }
    const auto onScreen = [&](POINT p) {
        return ScreenPointOf(view, POINT{shown.left + LONG(p.x * (shown.right - shown.left) / LONG(kWidth)),
                                         shown.top + LONG(p.y * (shown.bottom - shown.top) / LONG(kHeight))});
    };
    const int row = layered.CurrentRow();
    if (!Drag(onScreen(from), onScreen(to), 12) ||
        !testsupport::PumpUntil([&] { return HistoryRowOf(layered.Main()) == row + 1; }, kStepRounds)) {
        *why = L"the drag did not move the layer: the history's current row is " +
               std::to_wstring(HistoryRowOf(layered.Main()));
        return false;
    }
    return true;
}

// A composition page: its command, the radio of the fit it is given and the
// text that radio shows.
struct Composition {
    const char* name;
    UINT command;
    int fitRadio;
    const wchar_t* fitText;
};

// The frame and scene pages' fit radios (photo into the material, material
// into the photo) and their material browser.
constexpr int kFitPhotoRadio = 1601, kFitMaterialRadio = 1603, kCompositionBrowser = 1126;

const Composition kCompositions[] = {
    {"经典相框, 相片适应相框", ID_COMPOSE_FRAMES, kFitPhotoRadio, L"相片适应相框"},
    {"经典相框, 相框适应相片", ID_COMPOSE_FRAMES, kFitMaterialRadio, L"相框适应相片"},
    {"黄昏场景, 相片适应场景", ID_COMPOSE_SCENES, kFitPhotoRadio, L"相片适应场景"},
    {"黄昏场景, 场景适应相片", ID_COMPOSE_SCENES, kFitMaterialRadio, L"场景适应相片"},
};

// The page's first material over the photo with the page's fit chosen with
// the real pointer, its OK clicked, the picture saved, then one undo; false
// with `why`.
bool ComposeSaveAndUndo(LayeredPhoto& layered, const Composition& c, const char* name, CDibImage* composed,
                        std::wstring* why)
{
    HWND mainWindow = layered.Main(), view = layered.Program().View();
    const int row = ShownHistoryRow(mainWindow);
    if (!ChooseCommand(layered.Program(), c.command, why)) return false;
    HWND fit = nullptr, browser = nullptr;
    if (!testsupport::PumpUntil(
            [&] {
                fit = FindShownDescendant(mainWindow, c.fitRadio);
                browser = FindShownDescendant(mainWindow, kCompositionBrowser, L"Button");
                return fit && browser && TextOf(fit) == c.fitText;
            },
            kStepRounds)) {
        *why = L"the page with its fit did not show";
        return false;
    }
    if (SendBounded(fit, BM_GETCHECK) != BST_CHECKED &&
        (!ClickOn(MiddleOf(fit)) ||
         !testsupport::PumpUntil([&] { return SendBounded(fit, BM_GETCHECK) == BST_CHECKED; }, kStepRounds))) {
        *why = L"the click did not choose " + std::wstring(c.fitText);
        return false;
    }
    ChooseFirstMaterial(mainWindow, browser);
    HWND panel = nullptr;
    if (!testsupport::PumpUntil(
            [&] {
                panel = FindWindowExW(view, nullptr, L"#32770", nullptr);
                return panel && IsWindowVisible(panel);
            },
            kStepRounds)) {
        *why = L"no composition panel in the photo window";
        return false;
    }
    // Its OK button: 230 x 60, centred, 25 pixels above the bottom.
    RECT client = {};
    GetClientRect(panel, &client);
    if (!ClickOn(ScreenPointOf(panel, POINT{client.right / 2, client.bottom - 55})) ||
        !testsupport::PumpUntil([&] { return HistoryRowOf(mainWindow) == row + 1; }, kStepRounds)) {
        *why = L"the panel's OK added no step";
        return false;
    }
    return layered.SaveAs(name, composed, why) && UndoWithButton(mainWindow, why);
}

// Two decorations near the photo's corners, inside the see-through part of
// every sample frame and scene in both fits, go where the photo's content
// goes: inside the material's window the layered picture composed shows
// what the same material over the merged picture shows. The 600 x 400 photo
// lies in the 640 x 480 frame scaled by 16/15 and 26 rows down, or moved 32
// columns left in the frame brought to 533 x 400. A map of the whole canvas
// (x 16/15, y 6/5) puts the decorations 9 and 10 rows off, one that leaves
// them where they were (the picture grown around its middle) 9 columns and
// 4 rows off, the window's scale (about 0.84) 30 pixels off; the photo
// resampled half a pixel apart from the decorations where the frame only
// moves it makes 1,215 pixels differ. The right map leaves 9 pixels of the
// decorations' edges, resampled apart from the photo.
constexpr int kEdgePixels = 100;

TEST(LayersFollow, LayersNearTheCornersStayOverTheirContentInEveryFrameAndScene)
{
    LayeredPhoto layered;
    ASSERT_TRUE(layered.Program().Ready());
    std::wstring why;
    // Each decoration lands at the top-left corner, 80 x 80.
    ASSERT_TRUE(layered.AddDecoration(&why)) << Narrow(why);
    ASSERT_TRUE(DragLayer(layered, POINT{40, 40}, POINT{170, 130}, &why)) << Narrow(why);
    ASSERT_TRUE(layered.AddDecoration(&why)) << Narrow(why);
    ASSERT_TRUE(DragLayer(layered, POINT{40, 40}, POINT{430, 270}, &why)) << Narrow(why);
    CDibImage layeredPicture;
    ASSERT_TRUE(layered.SaveAs("layered.png", &layeredPicture, &why)) << Narrow(why);
    const CDibImage& photoAlone = layered.Program().Opened();
    const LayerPixels added = LayerPixelsOf(layeredPicture, photoAlone);
    ASSERT_GT(added.count, 2 * 2000) << "the two decorations are not in the saved picture";
    // Their middle lies between the two places they were dragged to.
    EXPECT_NEAR(added.x, 300, 8);
    EXPECT_NEAR(added.y, 200, 8);

    CDibImage composed[std::size(kCompositions)];
    for (size_t i = 0; i < std::size(kCompositions); i++) {
        SCOPED_TRACE(kCompositions[i].name);
        ASSERT_TRUE(ComposeSaveAndUndo(layered, kCompositions[i], "composed.png", &composed[i], &why)) << Narrow(why);
        CDibImage undone;
        ASSERT_TRUE(layered.SaveAs("undone.png", &undone, &why)) << Narrow(why);
        EXPECT_TRUE(IdenticalPixels(undone, layeredPicture, &why)) << "the undo did not give the picture back: "
                                                                   << Narrow(why);
    }

    const int row = ShownHistoryRow(layered.Main());
    ASSERT_TRUE(ChooseCommand(layered.Program(), ID_LAYER_MERGE_ALL, &why)) << Narrow(why);
    ASSERT_TRUE(testsupport::PumpUntil([&] { return HistoryRowOf(layered.Main()) > row; }, kStepRounds))
        << "the merge added no step";
    for (size_t i = 0; i < std::size(kCompositions); i++) {
        SCOPED_TRACE(kCompositions[i].name);
        CDibImage merged;
        ASSERT_TRUE(ComposeSaveAndUndo(layered, kCompositions[i], "merged-composed.png", &merged, &why))
            << Narrow(why);
        ASSERT_EQ(composed[i].GetWidth(), merged.GetWidth());
        ASSERT_EQ(composed[i].GetHeight(), merged.GetHeight());
        // Where the photo shows through: the layers lie in it.
        const RECT window = PhotoQuartersBox(merged);
        ASSERT_GT(window.right - window.left, 200) << "no photo in the material";
        EXPECT_LT(ClearlyDifferent(composed[i], merged, window), kEdgePixels)
            << "the decorations are not over the content they lay on";
    }
    CloseConfirmed(layered.Program().Run(), layered.Main());
}

}  // namespace
