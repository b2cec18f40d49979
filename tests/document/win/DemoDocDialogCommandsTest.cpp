// The dialog-driven commands: the values each hands to its dialog, what it
// does with the answer, Cancel changing nothing, and answers no dialog could
// give (sizes below one pixel, angles that are not numbers) refused.
#include "DemoDocTestApp.h"

#include "document/win/DemoDocCommandIds.h"
#include "document/Layer.h"
#include "document/win/DemoDocToolDialogs.h"
#include "document/ImageLayer.h"
#include "document/ImageLoader.h"
#include "document/SeeThrough.h"
#include "effects/OctreeQuantizer.h"
#include "AsShown.h"
#include "HiddenColours.h"
#include "KindsOfPicture.h"
#include "PixelQuad.h"
#include "TestFiles.h"
#include "Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records the presets and answers with the values set, or cancels.
class CFakeToolDialogs : public CToolDialogProvider {
public:
    // What every Ask call returns. With false the caller's value is left as it came, as a real
    // Cancel would leave it, while the preset is still recorded, so a test can check what a
    // cancelled dialog was offered.
    bool m_ok = true;
    ResampleChoice m_resample, m_resamplePreset;
    // The recorded value starts at 0, so a check for an offered 24 cannot pass unless the dialog
    // was really asked.
    int m_bits = 24, m_bitsPreset = 0;
    float m_degrees = 0.0f, m_degreesPreset = 0.0f;
    // The recorded value starts at -1, which is no percentage, so it cannot be taken for an
    // offered one.
    int m_percent = 0, m_percentPreset = -1;
    DecreaseBppChoice m_decrease, m_decreasePreset;
    OverlayChoice m_overlay;
    // Kept only to compare the pointer with the image the command should have passed. The fake
    // does not own it.
    CDibImage* m_overlayGiven = nullptr;
    // Grows with each RunDialog call, so a test that looks at the runs of one command clears it
    // before sending that command.
    std::vector<ToolDialogRequest> m_runs;
    // Counts the Ask calls, cancelled ones included, but not RunDialog. It lets a test tell a
    // refusal after the answer from a command that never reached its dialog.
    int m_asked = 0;

    // The preset has to be copied first, because the answer then overwrites the same argument. The
    // other Ask methods that record a preset keep this order too.
    BOOL AskResample(ResampleChoice& c) override { ++m_asked; m_resamplePreset = c; if (m_ok) c = m_resample; return m_ok; }
    BOOL AskIncreaseBpp(int& bits) override { ++m_asked; m_bitsPreset = bits; if (m_ok) bits = m_bits; return m_ok; }
    BOOL AskRotateAngle(float& d) override { ++m_asked; m_degreesPreset = d; if (m_ok) d = m_degrees; return m_ok; }
    // Neither offer nor answer is recorded here: with m_ok set, the command goes on with the
    // method it proposed itself.
    BOOL AskDitherMethod(int&) override { ++m_asked; return m_ok; }
    BOOL AskOpacityPercent(CDemoDoc*, CDibImage*, int& p) override { ++m_asked; m_percentPreset = p; if (m_ok) p = m_percent; return m_ok; }
    BOOL AskDecreaseBpp(DecreaseBppChoice& c) override { ++m_asked; m_decreasePreset = c; if (m_ok) c = m_decrease; return m_ok; }
    BOOL AskOverlay(CDibImage* image, OverlayChoice& c) override { ++m_asked; m_overlayGiven = image; if (m_ok) c = m_overlay; return m_ok; }
    void RunDialog(const ToolDialogRequest& request) override { m_runs.push_back(request); }
};

// The optimal palette of the picture as the quantizer makes it, in a
// zero-filled table of the given entries.
std::vector<RGBQUAD> QuantizerPalette(const CDibImage& picture, UINT colors, UINT colorBits, size_t entries)
{
    // Entries the quantizer does not write stay zero, so two tables of the same size can be
    // compared byte by byte.
    std::vector<RGBQUAD> palette(entries, RGBQUAD{0, 0, 0, 0});
    COctreeQuantizer quantizer(colors, colorBits);
    // The function returns a value, so this has to be an EXPECT: the ASSERT macros return without
    // one and work only in void functions.
    EXPECT_TRUE(quantizer.ProcessImage(picture.GetDIB()));
    // Only a bare pointer is passed, with no length, so the entries asked for must be at least as
    // many as the colours the quantizer produces.
    quantizer.GetColorTable(palette.data());
    return palette;
}

// Copies the entries out, so the result stays usable when the image changes or goes away.
std::vector<RGBQUAD> PaletteOf(const CDibImage& image)
{
    return std::vector<RGBQUAD>(image.GetPalette(), image.GetPalette() + image.GetNumColors());
}

// The sizes are compared first, so memcmp does not read past the shorter table. The comparison
// covers the reserved byte of each entry as well as its three colours.
bool SamePalette(const std::vector<RGBQUAD>& a, const std::vector<RGBQUAD>& b)
{
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(RGBQUAD)) == 0;
}

// The photo after an overlay as the library makes it: the mixed copy
// flattened onto white.
CDibImage Flattened(CDibImage photo)
{
    // White has to be set before the strip, which blends onto it. The photo came by value, so the
    // caller's picture keeps its alpha.
    photo.SetTransColor(RGBQUAD{255, 255, 255, 0});
    photo.AlphaStrip();
    return photo;
}

// A small overlay with colours of its own: a negative of the fixture's corner.
CDibImage MakeOverlay(DWORD width, DWORD height)
{
    CDibImage overlay = MakeFixture(width, height);
    overlay.Negative();
    return overlay;
}

// Puts the fake dialogs in place for each test. Since gtest builds a new fixture object per test,
// the answers, presets and counters start from their defaults every time.
class DemoDocDialogTest : public DemoDocTest {
protected:
    void SetUp() override { DemoDocTest::SetUp(); SetToolDialogProvider(&m_dialogs); }
    // The provider is a plain pointer to a member of this fixture, so it is taken back before the
    // base teardown and before m_dialogs is destroyed.
    void TearDown() override { SetToolDialogProvider(nullptr); DemoDocTest::TearDown(); }
    CFakeToolDialogs m_dialogs;
};

}  // namespace

TEST_F(DemoDocDialogTest, ResizeOffersScreenResolutionThatOnlyTheCommitKeeps)
{
    CDibImage fixture = MakeFixture();
    // A photo without a resolution: the dialog must be offered 96 instead of 0, yet the photo
    // itself must still say 0 after a Cancel.
    fixture.SetXDPI(0);
    fixture.SetYDPI(0);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_ok = false;
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(7, m_dialogs.m_resamplePreset.width);
    EXPECT_EQ(5, m_dialogs.m_resamplePreset.height);
    EXPECT_EQ(96, m_dialogs.m_resamplePreset.dpi);
    EXPECT_EQ(0, doc->GetBackgroundImage()->GetXDPI()) << "Cancel left a resolution in the photo";
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeHints(doc).empty());
    m_dialogs.m_ok = true;
    // The size stays 7 by 5, so the resolution is the only thing that can change, and the second
    // history entry shows that this alone is committed as a step.
    m_dialogs.m_resample = ResampleChoice{7, 5, 96, 0};
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(96, doc->GetBackgroundImage()->GetXDPI());
    EXPECT_EQ(96, doc->GetBackgroundImage()->GetYDPI());
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
}

TEST_F(DemoDocDialogTest, ResizeIsAlwaysOneStepAndFitsTheFrame)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_resample = ResampleChoice{7, 5, 300, 1};  // same size, new resolution
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(300, doc->GetBackgroundImage()->GetXDPI());
    EXPECT_EQ(300, doc->GetBackgroundImage()->GetYDPI());
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(std::vector<LPARAM>{1580}, TakeHints(doc));
    EXPECT_EQ(std::vector<int>{0x180}, TakeBroadcasts());

    // Doubles the 7 by 5 photo. The canvas has to follow to a width of 14, and the undo below
    // brings back the width of 7 that the refused sizes are then checked against.
    m_dialogs.m_resample = ResampleChoice{14, 10, 300, 1};
    Send(ID_IMAGE_RESIZE);
    EXPECT_EQ(14u, doc->GetBackgroundImage()->GetWidth());
    EXPECT_EQ(10u, doc->GetBackgroundImage()->GetHeight());
    RECT canvas;
    doc->m_layers.GetCanvasRect(&canvas);
    EXPECT_EQ(14, canvas.right - canvas.left);
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(7u, doc->GetBackgroundImage()->GetWidth());

    // A zero width, a negative width, and a height of 2 to the power of 30, which at width 10
    // would mean more than ten thousand million pixels. Each must leave both the history count and
    // the picture as they were.
    for (ResampleChoice bad : {ResampleChoice{0, 10, 96, 1}, ResampleChoice{-3, 10, 96, 1}, ResampleChoice{10, 1 << 30, 96, 1}}) {
        m_dialogs.m_resample = bad;
        const int count = doc->m_layers.GetHistoryCount();
        Send(ID_IMAGE_RESIZE);
        EXPECT_EQ(count, doc->m_layers.GetHistoryCount());
        EXPECT_EQ(7u, doc->GetBackgroundImage()->GetWidth());
    }
}

TEST_F(DemoDocDialogTest, OpacityPercentBecomesTheLayerOpacity)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer->SetOpacity(128, TRUE));
    // 128 shows as 50: kept as it stood, the layer keeps its 128 (still a
    // step); from 255 the same 50 gives 127.
    const struct { int percent, opacity; } cases[] = {{50, 128}, {100, 255}, {50, 127}, {1, 3}, {500, 255}, {-20, 1}};
    // The rows share one layer, so their order matters: the first 50 finds opacity 128, the second
    // finds the 255 left by the row between. One percent is 2.55 and gives 3. Answers out of range
    // end at the limits, 500 at 255 and -20 at 1, not at 0.
    for (const auto& c : cases) {
        const int steps = doc->m_layers.GetHistoryCount();
        m_dialogs.m_percent = c.percent;
        Send(ID_BACKGROUND_OPACITY);
        EXPECT_EQ(c.opacity, layer->GetOpacity()) << c.percent;
        EXPECT_EQ(steps + 1, doc->m_layers.GetHistoryCount()) << c.percent;
    }
    // The last row left the opacity at 1. It goes back to 128, and what that broadcast is taken
    // away, so anything found after the Cancel could only come from the cancelled command.
    layer->SetOpacity(128, TRUE);
    TakeBroadcasts();
    m_dialogs.m_ok = false;
    const int count = doc->m_layers.GetHistoryCount();
    Send(ID_BACKGROUND_OPACITY);
    // 128 of 255 is 50.2 percent, offered as 50.
    EXPECT_EQ(50, m_dialogs.m_percentPreset);
    EXPECT_EQ(count, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeBroadcasts().empty());
}

TEST_F(DemoDocDialogTest, RotateByAngleIsOneStepAndRefusesAngleThatIsNoNumber)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // NaN compares false with everything, so a plain range test written as two comparisons would
    // let it through. The command must refuse it without adding a step.
    m_dialogs.m_degrees = std::numeric_limits<float>::quiet_NaN();
    Send(ID_IMAGE_ROTATE_ANGLE);
    // The angle offered, recorded although the answer was then refused.
    EXPECT_FLOAT_EQ(15.5f, m_dialogs.m_degreesPreset);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    m_dialogs.m_degrees = 30.0f;
    Send(ID_IMAGE_ROTATE_ANGLE);
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_GT(doc->GetBackgroundImage()->GetWidth(), 7u);  // the turned picture's box is larger
    m_dialogs.m_bits = 24;
    // The second half checks the raise of the colour depth. A grey copy gives an 8-bit picture, so
    // that going to 24 bits has something to do.
    const CDibImage grey = [] { CDibImage g = MakeFixture(); g.GrayScale(); return g; }();
    doc = NewDoc(&grey);
    ASSERT_EQ(8, doc->GetBackgroundImage()->GetBpp());
    Send(ID_IMAGE_INCREASE_BPP);
    EXPECT_EQ(24, m_dialogs.m_bitsPreset);
    EXPECT_EQ(24, doc->GetBackgroundImage()->GetBpp());
}

// Raised to 24 bits, a palette picture shows as it showed: its transparent
// index's pixels see-through and another entry of their colour opaque, and
// alpha bytes its palette has switched off as no alpha. One undo gives it
// back.
TEST_F(DemoDocDialogTest, ARaiseToTrueColourShowsThePictureAsItShowed)
{
    m_dialogs.m_bits = 24;
    for (const testsupport::PictureKind& kind : testsupport::SeeThroughPaletteKinds()) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        CDemoDoc* doc = NewDoc(&picture);
        ASSERT_NE(nullptr, doc);
        Send(ID_IMAGE_INCREASE_BPP);
        // Refers to the document's own picture, so all comparisons with it are made before the
        // undo. After that the background image is asked for again.
        const CDibImage& raised = *doc->GetBackgroundImage();
        ASSERT_EQ(24, raised.GetBpp());
        // Counted over the whole picture and checked once, so a failure gives one number per kind
        // instead of a message per pixel.
        int wrong = 0;
        for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
            for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) {
                const int shown = ShownOpacity(picture, x, y);
                // The opacity must agree at every pixel, the colour only where something shows.
                // Where the picture shows nothing, the raised one may hold another colour.
                wrong += ShownOpacity(raised, x, y) != shown ||
                         (shown && !testsupport::SameRgb(raised.GetPixelColor(x, y), picture.GetPixelColor(x, y)));
            }
        EXPECT_EQ(0, wrong);
        Send(ID_EDIT_UNDO_STEP);
        EXPECT_TRUE(testsupport::SamePicture(picture, *doc->GetBackgroundImage()));
        // Ends this kind's document before the next one is opened. The doc pointer and the
        // reference taken from it must not be used after this.
        doc->OnCloseDocument();
    }
}

// A turn after the undo of a merge, with a layer near a corner: the saved
// file is the turned picture the view shows, and one undo takes the turn back.
TEST_F(DemoDocDialogTest, ASaveAfterATurnThatFollowsAnUndoneMergeWritesTheTurnedPicture)
{
    const CDibImage fixture = MakeFixture(40, 30), stamp = MakeFixture(9, 7);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // With its corner at (29,21) the 9 by 7 stamp reaches to 38 by 28, two pixels short of the
    // photo's far edges, so a turn about the middle moves it a long way.
    doc->m_layers.AddImageLayer(&stamp)->Move(29, 21, TRUE);
    // The layer counts of 1 and then 2 make sure that the merge and its undo both took place.
    // Otherwise the turn would not start from the state this test is about.
    Send(ID_LAYER_MERGE_ALL);
    ASSERT_EQ(1, doc->m_layers.GetLayerCount());
    Send(ID_EDIT_UNDO_STEP);
    ASSERT_EQ(2, doc->m_layers.GetLayerCount());
    m_dialogs.m_degrees = 20.0f;
    Send(ID_IMAGE_ROTATE_ANGLE);
    const CDibImage* turnedPicture = doc->GetBackgroundImage();
    const DWORD turnedWidth = turnedPicture->GetWidth(), turnedHeight = turnedPicture->GetHeight();
    // Shows that the turn took effect. Without this check an unturned file could match an unturned
    // view and the test would still pass.
    ASSERT_GT(turnedWidth, 40u);

    testsupport::TempDir dir;
    const CString path = testsupport::Wide(dir.File("turned.png"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    CDibImage written, shown;
    ASSERT_TRUE(LoadImageFile(&written, path, 0, 0));
    // Flattened from the layers after the save, so the file is compared with the document's
    // present state rather than with a picture kept from before.
    ASSERT_TRUE(doc->m_layers.Flatten(&shown, TRUE));
    EXPECT_EQ(turnedWidth, written.GetWidth());
    EXPECT_EQ(turnedHeight, written.GetHeight());
    EXPECT_TRUE(SamePixelsAndAlpha(written, shown));

    // The undo is checked by the position in the history, which must go back by exactly one, and
    // by the width returning to 40.
    const int index = doc->m_layers.GetHistoryIndex();
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(index - 1, doc->m_layers.GetHistoryIndex());
    EXPECT_EQ(40u, doc->GetBackgroundImage()->GetWidth());
}

// Each command that changes the picture's size or geometry, on every kind
// of picture, then a save in each format that keeps see-through pixels: the
// file read back shows what the screen showed, the opacity of every pixel
// (a GIF's one level: shown from half opaque) and its colour where it shows.
TEST_F(DemoDocDialogTest, AfterATurnOrAResizeEachFormatWithSeeThroughPixelsSavesWhatTheScreenShows)
{
    // The degrees matter only to the turn by an angle and the sizes only to the resize. The left
    // and right turns use neither, so their rows hold zeros. The last number of a resize picks the
    // method: 0 smooth, 1 nearest neighbour, 2 bicubic.
    const struct {
        const char* name;
        UINT id;
        float degrees;
        ResampleChoice resample;
    } commands[] = {
        {"turned by 20 degrees", ID_IMAGE_ROTATE_ANGLE, 20.0f, {}},
        {"turned by -125 degrees", ID_IMAGE_ROTATE_ANGLE, -125.0f, {}},
        {"turned left", ID_IMAGE_ROTATE_LEFT, 0, {}},
        {"turned right", ID_IMAGE_ROTATE_RIGHT, 0, {}},
        {"enlarged smoothly", ID_IMAGE_RESIZE, 0, {31, 23, 96, 0}},
        {"reduced smoothly", ID_IMAGE_RESIZE, 0, {17, 13, 96, 0}},
        {"enlarged by nearest neighbour", ID_IMAGE_RESIZE, 0, {31, 23, 96, 1}},
        {"reduced by nearest neighbour", ID_IMAGE_RESIZE, 0, {17, 13, 96, 1}},
        {"enlarged bicubically", ID_IMAGE_RESIZE, 0, {31, 23, 96, 2}},
        {"reduced bicubically", ID_IMAGE_RESIZE, 0, {17, 13, 96, 2}},
    };
    // Begin and end come from two separate calls, so PictureKinds and SeeThroughPaletteKinds must
    // hand out the same lasting container each time. Returned by value, the two iterators would
    // belong to different temporaries.
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    kinds.insert(kinds.end(), std::begin(testsupport::SeeThroughPaletteKinds()),
                 std::end(testsupport::SeeThroughPaletteKinds()));
    testsupport::TempDir dir;
    for (const testsupport::PictureKind& kind : kinds) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(kind.name) + ", " + command.name);
            const CDibImage picture = kind.make();
            CDemoDoc* doc = NewDoc(&picture);
            ASSERT_NE(nullptr, doc);
            m_dialogs.m_degrees = command.degrees;
            m_dialogs.m_resample = command.resample;
            Send(command.id);
            // One entry for the opened picture and one for the command. Stopping here keeps a
            // command that did nothing from being judged by its saves.
            ASSERT_EQ(2, doc->m_layers.GetHistoryCount());
            // The lambda refers to the local doc, so the document may be closed only when all the
            // formats have been saved and compared.
            testsupport::ExpectEachFormatSavesAsShown(*doc->GetBackgroundImage(), dir,
                                                      [&](const CString& path) { return doc->OnSaveDocument(path); });
            doc->OnCloseDocument();
        }
    }
}

// Built on the plain DemoDocTest, so no provider is set here and each command has to cope with
// having no dialog to ask.
TEST_F(DemoDocTest, WithoutDialogsEveryAskIsACancel)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    for (UINT id : {ID_IMAGE_RESIZE, ID_IMAGE_INCREASE_BPP, ID_IMAGE_ROTATE_ANGLE, ID_IMAGE_DITHER, ID_BACKGROUND_OPACITY})
        Send(id);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
}

// Seventeen colours, two of them one step of red apart: a quantizer that
// tells colours apart by 8 bits keeps both, one of 7 bits merges them.
CDibImage MakeNearColours()
{
    // The sixteen columns of the inner loop have even red values, because the mask clears the
    // lowest bit: at x = 7, 259 modulo 256 is 3 and becomes 2. So none of them equals the red of 1
    // in the last column.
    CDibImage img(17, 2, 24);
    for (LONG y = 0; y < 2; ++y) {
        for (LONG x = 0; x < 16; ++x)
            img.SetPixelColor(x, y, RGBQUAD{BYTE(x * 15), BYTE(255 - x * 15), BYTE(x * 37 % 256 & 0xFE), 0});
        // Column 0 is blue 0, green 255, red 0, and this one differs from it only by red 1.
        // Dropping the lowest bit, as 7 colour bits do, makes the two the same.
        img.SetPixelColor(16, y, RGBQUAD{0, 255, 1, 0});
    }
    return img;
}

// Each row: the dialog's answer and the quantizer that must have made the
// palette (colour bits 0: no palette, the library's own).
TEST_F(DemoDocDialogTest, ColourReductionUsesTheQuantizerItsAnswerCalls)
{
    const CDibImage fixture = MakeNearColours();
    // An answer reads method, error diffusion, bits, colours. With method 1, up to 16 colours call
    // for 8 colour bits and more for 7. The table has 256 entries for an 8-bit picture and 16 for
    // a 4-bit one, where an answer of 256 colours is cut to 16.
    const struct {
        DecreaseBppChoice answer;
        UINT colors, colorBits;
        size_t entries;
    } cases[] = {
        {{1, FALSE, 8, 16}, 16, 8, 256},
        {{1, FALSE, 8, 17}, 17, 7, 256},
        {{1, TRUE, 8, 40}, 40, 7, 256},
        {{1, FALSE, 4, 16}, 16, 8, 16},
        {{1, FALSE, 4, 256}, 16, 8, 16},  // more colours than a 4-bit palette holds
        {{0, FALSE, 8, 16}, 0, 0, 0},
        {{0, TRUE, 4, 256}, 0, 0, 0},
    };
    // The two colour depths of the quantizer tell different palettes apart here.
    ASSERT_FALSE(SamePalette(QuantizerPalette(fixture, 17, 8, 256), QuantizerPalette(fixture, 17, 7, 256)));
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "method " << c.answer.method << ", " << c.answer.bits << " bits, "
                                          << c.answer.colors << " colours");
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        m_dialogs.m_decrease = c.answer;
        Send(ID_IMAGE_DECREASE_BPP);
        // Every round opens with 8 bits and 256 colours: the offer does not follow the answer
        // given in the round before.
        EXPECT_EQ(8, m_dialogs.m_decreasePreset.bits);
        EXPECT_EQ(256, m_dialogs.m_decreasePreset.colors);

        std::vector<RGBQUAD> palette;
        // For the rows with colour bits 0 the palette stays empty, and the call below then passes
        // a null pointer and no colours.
        if (c.colorBits) palette = QuantizerPalette(fixture, c.colors, c.colorBits, c.entries);
        CDibImage expected = fixture;
        // Passes the row's own colour number, not the answered one, so the row with 256 colours at
        // 4 bits expects a reduction with 16.
        expected.DecreaseBpp(DWORD(c.answer.bits), c.answer.errorDiffusion != FALSE,
                             palette.empty() ? nullptr : palette.data(), c.colorBits ? c.colors : 0);
        const CDibImage* result = doc->GetBackgroundImage();
        EXPECT_EQ(c.answer.bits, result->GetBpp());
        // This compares the result directly with the quantizer's table. The check after it also
        // covers the rows that have none, by comparing with what the library made.
        if (!palette.empty()) {
            EXPECT_TRUE(SamePalette(palette, PaletteOf(*result)));
        }
        EXPECT_TRUE(SamePalette(PaletteOf(expected), PaletteOf(*result)));
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *result));
        EXPECT_FALSE(result->AlphaPaletteIsEnabled());
        EXPECT_EQ(CString(L"减少颜色位数"), CurrentCaption(doc));
        EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
        EXPECT_EQ(std::vector<int>{0x180}, TakeBroadcasts());
    }
}

TEST_F(DemoDocDialogTest, ColourReductionCancelledOrImpossibleChangesNothing)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    m_dialogs.m_ok = false;
    Send(ID_IMAGE_DECREASE_BPP);
    // The dialog was really shown, so the unchanged document below is due to the Cancel and not to
    // a command that stopped earlier.
    EXPECT_EQ(1, m_dialogs.m_asked);
    m_dialogs.m_ok = true;
    // No colours at all for the quantizer, a depth of 16 bits, and the depth of 24 bits that the
    // fixture already has. None of these may leave a step or a broadcast.
    for (DecreaseBppChoice bad : {DecreaseBppChoice{1, FALSE, 8, 0}, DecreaseBppChoice{0, FALSE, 16, 256},
                                  DecreaseBppChoice{0, FALSE, 24, 256}}) {
        m_dialogs.m_decrease = bad;
        Send(ID_IMAGE_DECREASE_BPP);
    }
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(24, doc->GetBackgroundImage()->GetBpp());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(TakeBroadcasts().empty());
}

// The normal mix of a smaller overlay: inside its area the two opacities
// weigh the colours, outside it the photo stays as it was.
TEST_F(DemoDocDialogTest, NormalOverlayOfASmallerPictureLeavesThePhotoOpaqueOutsideIt)
{
    const CDibImage fixture = MakeFixture();
    CDibImage overlay = MakeOverlay(3, 2);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    // Taken before the command, because the dialog must be given the picture as it was then, and
    // the mix may put another one in its place.
    const CDibImage* background = doc->GetBackgroundImage();
    // The choice reads overlay, size mode, mix mode, opacity of the photo, opacity of the overlay.
    // Here 100 and 200 add up to more than 255, which brings the limit in the weighing below into
    // play.
    m_dialogs.m_overlay = OverlayChoice{&overlay, 0, 0, 100, 200};
    Send(ID_IMAGE_OVERLAY);
    EXPECT_EQ(background, m_dialogs.m_overlayGiven);
    const CDibImage* result = doc->GetBackgroundImage();
    ASSERT_EQ(7u, result->GetWidth());
    EXPECT_FALSE(result->AlphaIsValid());
    for (LONG y = 0; y < 5; ++y)
        for (LONG x = 0; x < 7; ++x) {
            SCOPED_TRACE(::testing::Message() << "(" << x << "," << y << ")");
            const RGBQUAD photo = fixture.GetPixelColor(x, y), got = result->GetPixelColor(x, y);
            RGBQUAD want = photo;
            // The overlay lies at the pixel origin and covers 6 of the 35 pixels. The others must
            // equal the photo exactly, not weighed by its 100.
            if (x < 3 && y < 2) {
                const RGBQUAD over = overlay.GetPixelColor(x, y);
                // The division drops the fraction: 100 under 100 gives 30000 / 255 = 117. Two
                // bytes of 255 would give 300, so the sum is held at 255 before it is narrowed to
                // a byte.
                auto weigh = [](BYTE a, BYTE b) { return BYTE(std::min(255, (a * 100 + b * 200) / 255)); };
                want = RGBQUAD{weigh(photo.rgbBlue, over.rgbBlue), weigh(photo.rgbGreen, over.rgbGreen),
                               weigh(photo.rgbRed, over.rgbRed), 0};
            }
            EXPECT_EQ(want.rgbBlue, got.rgbBlue);
            EXPECT_EQ(want.rgbGreen, got.rgbGreen);
            EXPECT_EQ(want.rgbRed, got.rgbRed);
        }
    EXPECT_EQ(CString(L"相片透明叠加"), CurrentCaption(doc));
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
}

// Size mode 1 fits the overlay to the photo, 2 the photo to the overlay;
// either way both whole pictures take their opacity.
TEST_F(DemoDocDialogTest, OverlaySizeModesResampleOneOfThePictures)
{
    const CDibImage fixture = MakeFixture();
    const CDibImage big = MakeOverlay(12, 9);
    for (int sizeMode : {1, 2}) {
        SCOPED_TRACE(sizeMode);
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        // A copy for each round, so that it can be compared at the end with big, which the command
        // has no way to reach.
        CDibImage overlay = big;
        m_dialogs.m_overlay = OverlayChoice{&overlay, sizeMode, 0, 90, 160};
        Send(ID_IMAGE_OVERLAY);

        CDibImage photo = fixture, over = big;
        // Mode 1 brings the 12 by 9 overlay down to 7 by 5, mode 2 takes the 7 by 5 photo up to 12
        // by 9. From here on both have the same size, so the opacities cover the whole of each.
        if (sizeMode == 1) over.Resample(7, 5, 0);
        else photo.Resample(12, 9, 0);
        // The alpha plane has to exist before it can be filled, and both pictures need theirs
        // before the mix that reads them.
        photo.AlphaCreate();
        photo.AlphaSet(BYTE(90));
        over.AlphaCreate();
        over.AlphaSet(BYTE(160));
        photo.Mix(over, ImageOpAlphaBlend);
        EXPECT_TRUE(SamePixelsAndAlpha(Flattened(photo), *doc->GetBackgroundImage()));
        EXPECT_EQ(sizeMode == 1 ? 7u : 12u, doc->GetBackgroundImage()->GetWidth());
        EXPECT_TRUE(SamePixelsAndAlpha(big, overlay));  // the dialog's picture is left alone
    }
}

TEST_F(DemoDocDialogTest, OverlayMixModesCallTheirOperation)
{
    // A photo with alpha, so that mixing it as stored and mixing it as shown on white can come out
    // differently.
    const CDibImage fixture = MakeAlphaFixture();
    CDibImage overlay = MakeOverlay(5, 4);
    overlay.SetPixelColor(1, 1, RGBQUAD{0, 0, 0, 0});  // the mask's black
    const struct {
        int mixMode;
        ImageOpType op;
    } cases[] = {{1, ImageOpOver}, {2, ImageOpAdd}, {3, ImageOpSubtract}, {4, ImageOpAnd},
                 {5, ImageOpOr},   {6, ImageOpXor}, {7, ImageOpMask}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mixMode);
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        // The opacities 10 and 20 have no part in the expected picture: they count for mix mode 0
        // only, and these seven modes must ignore them.
        m_dialogs.m_overlay = OverlayChoice{&overlay, 0, c.mixMode, 10, 20};
        Send(ID_IMAGE_OVERLAY);
        // The photo mixed as it shows, on white.
        CDibImage expected = Flattened(fixture);
        CDibImage over(overlay, true, false, false);
        expected.Mix(over, c.op);
        // Makes sure the operation changes the photo at all. If it did not, a command that only
        // flattened would pass the next check.
        EXPECT_FALSE(SamePixelsAndAlpha(Flattened(fixture), expected));
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *doc->GetBackgroundImage()));
    }
}

// Before, the mix took the colours a sprite hides under alpha 0 or a GIF
// under its transparent index, as photo or as overlay: the result showed
// them where the screen had shown the pictures see-through.
TEST_F(DemoDocDialogTest, AnOverlayMixesThePicturesAsTheyShowNotTheColoursTheyHide)
{
    // As large as the pictures of the kinds, so fitting the overlay to the photo, size mode 1
    // below, does not have to change its size.
    CDibImage white(DWORD(testsupport::kinds::kWidth), DWORD(testsupport::kinds::kHeight), 24);
    white.Clear(0xFF);
    for (const testsupport::HiddenColourKind& kind : testsupport::HiddenColourKinds())
        for (bool asOverlay : {false, true})
            for (int mixMode : {0, 1}) {
                SCOPED_TRACE(std::string(kind.name) + (asOverlay ? " as the overlay" : " as the photo") + ", mode " +
                             std::to_string(mixMode));
                CDibImage hiding = kind.make();
                CDemoDoc* doc = NewDoc(asOverlay ? &white : &hiding);
                ASSERT_NE(nullptr, doc);
                CDibImage overlay = asOverlay ? hiding : white;
                m_dialogs.m_overlay = OverlayChoice{&overlay, 1, mixMode, 128, 128};
                Send(ID_IMAGE_OVERLAY);
                // Shows that the overlay was carried out. A command that did nothing could leave
                // the photo with its hidden colours still unseen, and the count of 0 would prove
                // nothing.
                ASSERT_EQ(CString(L"相片透明叠加"), CurrentCaption(doc));
                EXPECT_EQ(0, testsupport::HiddenShown(*doc->GetBackgroundImage(), kind.hidden));
            }
}

TEST_F(DemoDocDialogTest, OverlayMakesALayerOfOtherOpacityOpaqueWithAStepOfItsOwn)
{
    const CDibImage fixture = MakeFixture();
    CDibImage overlay = MakeOverlay(3, 2);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_TRUE(layer->SetOpacity(128, TRUE));
    const int count = doc->m_layers.GetHistoryCount();
    m_dialogs.m_overlay = OverlayChoice{&overlay, 0, 2, 255, 255};
    Send(ID_IMAGE_OVERLAY);
    EXPECT_EQ(255, layer->GetOpacity());
    // One step for the mix and one for the opacity. The opacity comes last, as the caption shows,
    // so a single undo gives back 128 and leaves the mixed picture in place.
    EXPECT_EQ(count + 2, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(CString(L"设置透明度"), CurrentCaption(doc));
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_EQ(128, layer->GetOpacity());
    EXPECT_FALSE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
}

TEST_F(DemoDocDialogTest, OverlayWithoutAPictureOrCancelledChangesNothing)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CDibImage overlay = MakeOverlay(3, 2);
    m_dialogs.m_overlay = OverlayChoice{nullptr, 0, 0, 100, 100};
    Send(ID_IMAGE_OVERLAY);
    m_dialogs.m_overlay = OverlayChoice{&overlay, 0, 8, 100, 100};  // no such mix mode
    Send(ID_IMAGE_OVERLAY);
    // The choice that follows is a valid one, so only the Cancel can be what stops it.
    m_dialogs.m_ok = false;
    m_dialogs.m_overlay = OverlayChoice{&overlay, 0, 0, 100, 100};
    Send(ID_IMAGE_OVERLAY);
    // All three attempts reached the dialog: the missing picture and the unknown mode were refused
    // after the answer, not before the question.
    EXPECT_EQ(3, m_dialogs.m_asked);
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_TRUE(TakeBroadcasts().empty());
}

// The dialogs that do their own work: which one runs, with what, whether it
// needs a picture (and closes the open panel first).
TEST_F(DemoDocDialogTest, ToolDialogsRunWithWhatEachIsGiven)
{
    // Which of the document's pictures the dialog gets: none, the one from GetActiveRenderedImage
    // or the one from GetActiveImage.
    enum Given { kNone, kRendered, kActive };
    const struct {
        UINT id, dialog;
        bool needsPicture;
        Given image;
        bool doc;
    } cases[] = {
        {ID_TOOL_CURVES, IDD_TOOL_CURVES, true, kRendered, true},
        {ID_TOOL_LEVELS, IDD_TOOL_LEVELS, true, kRendered, true},
        {ID_TOOL_COLOR_BALANCE, IDD_TOOL_COLOR_BALANCE, true, kRendered, true},
        {ID_TOOL_MIX_CHANNEL, IDD_TOOL_MIX_CHANNEL, true, kRendered, true},
        {ID_TOOL_IMAGE_TO_TEXT, IDD_TOOL_IMAGE_TO_TEXT, true, kActive, false},
        {ID_TOOL_PHOTO_SIZE_LIST, IDD_TOOL_PHOTO_SIZE_LIST, true, kNone, false},
        {ID_TOOL_PHOTO_FRAME, IDD_TOOL_PHOTO_FRAME, true, kActive, true},
        {ID_TOOL_DOCUMENT_LAYOUT, IDD_TOOL_DOCUMENT_LAYOUT, false, kNone, true},
    };
    const CDibImage fixture = MakeFixture();
    constexpr int kOpenPanel = 33008;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        // Opened in each round so that its closing can be seen: m_nPanelId must be 0 after a
        // command that needs a picture, and still 33008 after the document layout.
        doc->OpenEffectPanel(kOpenPanel);
        m_dialogs.m_runs.clear();
        Send(c.id);
        // An ASSERT, because the next statement takes element 0 and an empty vector has none.
        ASSERT_EQ(1u, m_dialogs.m_runs.size());
        const ToolDialogRequest& run = m_dialogs.m_runs[0];
        EXPECT_EQ(c.dialog, run.dialogId);
        EXPECT_EQ(c.doc ? doc : nullptr, run.doc);
        CDibImage* image = c.image == kRendered ? doc->GetActiveRenderedImage()
                         : c.image == kActive   ? doc->GetActiveImage()
                                                : nullptr;
        EXPECT_EQ(image, run.image);
        // The comparison above would also hold for two null pointers, so a dialog that works on a
        // picture is checked to have been given one.
        if (c.image != kNone) {
            EXPECT_NE(nullptr, run.image);
        }
        EXPECT_EQ(nullptr, run.exif);  // a picture that was not read from a JPEG
        EXPECT_EQ(c.needsPicture ? 0 : kOpenPanel, doc->m_nPanelId);

        // Straight to the document: the menu keeps every one of them disabled
        // without a picture.
        CDemoDoc* empty = NewDoc(nullptr);
        ASSERT_NE(nullptr, empty);
        m_dialogs.m_runs.clear();
        empty->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr);
        // Without a picture the document layout is the one command in the table that still runs
        // its dialog. The other seven must not get that far.
        EXPECT_EQ(c.needsPicture ? 0u : 1u, m_dialogs.m_runs.size());
    }
}
