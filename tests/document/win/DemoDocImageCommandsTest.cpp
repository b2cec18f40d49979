// The direct image commands through the frame's routing: the picture each
// one leaves, its single undo step and caption, undo and redo restoring the
// exact pixels, what the views and the bars are told, the enable rules and
// the two roads' handling of the open panel and the tool.
#include "DemoDocTestApp.h"

#include "document/ImageLayer.h"
#include "document/SeeThrough.h"
#include "document/win/DemoDocCommandIds.h"
#include "effects/EffectProcessor.h"
#include "KindsOfPicture.h"
#include "PixelQuad.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

typedef void (*Expectation)(const CDibImage& fixture, CDibImage& expected);

struct CommandCase {
    UINT id;
    const wchar_t* caption;
    bool alphaFixture;
    Expectation expect;  // turns a copy of the fixture into the wanted picture
};

void ForEachPixel(CDibImage& img, void (*f)(CDibImage&, LONG, LONG))
{
    for (LONG y = 0; y < LONG(img.GetHeight()); ++y)
        for (LONG x = 0; x < LONG(img.GetWidth()); ++x) f(img, x, y);
}

const CommandCase kCases[] = {
    {ID_IMAGE_FLIP, L"垂直翻转", false,
     [](const CDibImage& f, CDibImage& e) {
         for (LONG y = 0; y < LONG(f.GetHeight()); ++y)
             for (LONG x = 0; x < LONG(f.GetWidth()); ++x)
                 e.SetPixelColor(x, y, f.GetPixelColor(x, LONG(f.GetHeight()) - 1 - y));
     }},
    {ID_IMAGE_MIRROR, L"水平镜像", false,
     [](const CDibImage& f, CDibImage& e) {
         for (LONG y = 0; y < LONG(f.GetHeight()); ++y)
             for (LONG x = 0; x < LONG(f.GetWidth()); ++x)
                 e.SetPixelColor(x, y, f.GetPixelColor(LONG(f.GetWidth()) - 1 - x, y));
     }},
    {ID_IMAGE_ROTATE_LEFT, L"旋转图层", false, [](const CDibImage&, CDibImage& e) { e.RotateLeft(); }},
    {ID_IMAGE_ROTATE_RIGHT, L"旋转图层", false, [](const CDibImage&, CDibImage& e) { e.RotateRight(); }},
    {ID_IMAGE_NEGATIVE, L"底片效果", false,
     [](const CDibImage&, CDibImage& e) {
         ForEachPixel(e, [](CDibImage& img, LONG x, LONG y) {
             RGBQUAD c = img.GetPixelColor(x, y);
             img.SetPixelColor(x, y, RGBQUAD{BYTE(255 - c.rgbBlue), BYTE(255 - c.rgbGreen), BYTE(255 - c.rgbRed), 0});
         });
     }},
    {ID_IMAGE_DESATURATE, L"去色", false, [](const CDibImage&, CDibImage& e) { e.Colorize(0, 0); }},
    {ID_IMAGE_EMBOSS, L"浮雕效果", false,
     [](const CDibImage&, CDibImage& e) {
         LONG k[9] = {0, 0, -1, 0, 0, 0, 1, 0, 0};
         e.Filter(k, 3, 0, 127);
     }},
    {ID_IMAGE_SEPIA, L"棕褐效果", false, [](const CDibImage&, CDibImage& e) { CEffectProcessor().Sepia(&e, &e); }},
    {ID_HISTOGRAM_LOG, L"强烈曝光修正1", false, [](const CDibImage&, CDibImage& e) { e.HistogramLog(); }},
    {ID_IMAGE_LIGHTER, L"画面更光点", false, [](const CDibImage&, CDibImage& e) { e.Light(20, 0); }},
    {ID_IMAGE_GAUSS_BLUR, L"轻度高斯模糊", false,
     [](const CDibImage&, CDibImage& e) {
         LONG k[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
         e.Filter(k, 3, 16, 0);
     }},
    {ID_ALPHA_DELETE, L"去除透明度", true, [](const CDibImage&, CDibImage& e) { e.AlphaDelete(); }},
    {ID_ALPHA_INVERT, L"转置透明度", true,
     [](const CDibImage&, CDibImage& e) {
         ForEachPixel(e, [](CDibImage& img, LONG x, LONG y) { img.AlphaSet(x, y, BYTE(255 - img.AlphaGet(x, y))); });
     }},
    {ID_ALPHA_STRIP, L"混合底图透明值", true, [](const CDibImage&, CDibImage& e) { e.AlphaStrip(); }},
};

// Commands on every kind of picture, compared with the same on its
// true-colour copy.
class DemoDocKindsTest : public DemoDocTest {
protected:
    // Each command's picture on one document of the picture, each taken back
    // by one undo that must give the picture back; with a selection added
    // before each (an undone step comes back without one).
    template <size_t N>
    std::vector<CDibImage> ResultsOf(const CDibImage& picture, const UINT (&ids)[N], const RECT* selection = nullptr)
    {
        std::vector<CDibImage> results;
        CDemoDoc* doc = NewDoc(&picture);
        const CDibImage opened(*doc->GetBackgroundImage());
        for (UINT id : ids) {
            if (selection) {
                EXPECT_TRUE(ActiveImageLayer(doc)->GetImage()->SelectionAddRect(*selection)) << id;
            }
            Send(id);
            results.push_back(*doc->GetBackgroundImage());
            Send(ID_EDIT_UNDO_STEP);
            EXPECT_TRUE(testsupport::SamePicture(opened, *doc->GetBackgroundImage())) << id;
        }
        doc->OnCloseDocument();
        return results;
    }
};

}  // namespace

TEST_F(DemoDocTest, EachImageCommandIsOneUndoStepThatUndoAndRedoRestoreExactly)
{
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const CDibImage fixture = c.alphaFixture ? MakeAlphaFixture() : MakeFixture();
        CDibImage expected(fixture);
        c.expect(fixture, expected);
        ASSERT_FALSE(SamePixelsAndAlpha(fixture, expected)) << "the case must change the picture";

        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        EXPECT_TRUE(StateOf(c.id).enabled);
        Send(c.id);
        ASSERT_NE(nullptr, doc->GetBackgroundImage());
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *doc->GetBackgroundImage()));
        EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
        EXPECT_EQ(1, doc->m_layers.GetHistoryIndex());
        EXPECT_EQ(CString(c.caption), CurrentCaption(doc));
        EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
        ASSERT_EQ(1u, s_link.m_broadcasts.size());
        EXPECT_EQ(doc, s_link.m_broadcasts[0].second);
        EXPECT_EQ(std::vector<int>{0x180}, TakeBroadcasts());
        RECT canvas;
        doc->m_layers.GetCanvasRect(&canvas);
        EXPECT_EQ(LONG(expected.GetWidth()), canvas.right - canvas.left);
        EXPECT_EQ(LONG(expected.GetHeight()), canvas.bottom - canvas.top);

        // Undo of a step that changed the picture's size fits the view again.
        const bool resized = fixture.GetWidth() != expected.GetWidth() || fixture.GetHeight() != expected.GetHeight();
        const std::vector<LPARAM> historyHints{resized ? LPARAM(kHintFitFrame) : 0};
        Send(ID_EDIT_UNDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
        EXPECT_EQ(0, doc->m_layers.GetHistoryIndex());
        doc->m_layers.GetCanvasRect(&canvas);
        EXPECT_EQ(LONG(fixture.GetWidth()), canvas.right - canvas.left);
        EXPECT_EQ(historyHints, TakeHints(doc));
        EXPECT_EQ(std::vector<int>{0x80}, TakeBroadcasts());

        Send(ID_EDIT_REDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *doc->GetBackgroundImage()));
        EXPECT_EQ(1, doc->m_layers.GetHistoryIndex());
        EXPECT_EQ(std::vector<int>{0x80}, TakeBroadcasts());
        doc->OnCloseDocument();
    }
}

// The negative runs in place only on a whole true-colour picture; with a
// selection or a palette it works on a copy, as the routine alone gives it,
// and undo and redo still give the exact pictures back.
TEST_F(DemoDocTest, NegativeOfASelectionOrAPalettePictureMatchesTheRoutine)
{
    struct Case {
        const char* name;
        CDibImage (*fixture)();
    };
    const Case cases[] = {
        {"selection",
         [] {
             CDibImage img = MakeFixture();
             img.SelectionCreate();
             img.SelectionAddRect(RECT{1, 4, 5, 1});
             return img;
         }},
        {"grey palette",
         [] {
             CDibImage img = MakeFixture();
             img.GrayScale();
             return img;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CDibImage fixture = c.fixture();
        CDibImage expected(fixture, true, true, true);
        ASSERT_TRUE(expected.Negative());
        CDemoDoc* doc = NewDoc(&fixture);
        ASSERT_NE(nullptr, doc);
        ActiveImageLayer(doc)->GetImage()->Copy(fixture);
        ASSERT_EQ(fixture.SelectionIsValid(), doc->GetBackgroundImage()->SelectionIsValid());
        Send(ID_IMAGE_NEGATIVE);
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *doc->GetBackgroundImage()));
        Send(ID_EDIT_UNDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
        Send(ID_EDIT_REDO_STEP);
        EXPECT_TRUE(SamePixelsAndAlpha(expected, *doc->GetBackgroundImage()));
        doc->OnCloseDocument();
    }
}

// Every command that changes colours, on every kind of picture, gives the
// colours it gives the picture's true-colour copy: a palette picture becomes
// true colour before a command that makes colours its palette lacks (a blur,
// a tint), and keeps its palette where the palette holds the result (a
// brightness, a negative). One undo gives the picture back exactly.
TEST_F(DemoDocKindsTest, EveryKindOfPictureTakesACommandAsItsTrueColourCopyDoes)
{
    // Spray and oil paint draw random numbers: no two runs agree.
    const UINT ids[] = {ID_IMAGE_NEGATIVE, ID_IMAGE_FALSE_COLOUR, ID_IMAGE_EMBOSS, ID_IMAGE_EDGES, ID_IMAGE_ERODE,
                        ID_IMAGE_DILATE, ID_IMAGE_MEDIAN, ID_IMAGE_CONTOUR, ID_IMAGE_SOFTEN, ID_IMAGE_QUICK_SHARPEN,
                        ID_HISTOGRAM_LOG, ID_HISTOGRAM_ROOT, ID_HISTOGRAM_EQUALIZE, ID_HISTOGRAM_NORMALIZE,
                        ID_HISTOGRAM_STRETCH, ID_IMAGE_DESATURATE, ID_IMAGE_BROWN, ID_IMAGE_LAKE_BLUE, ID_IMAGE_PURPLE,
                        ID_IMAGE_COOL_YELLOWING, ID_IMAGE_SEPIA, ID_IMAGE_SILVER, ID_IMAGE_INSTANT_FILM,
                        ID_IMAGE_MIDTONE_LIFT, ID_IMAGE_LIGHTER, ID_IMAGE_DARKER, ID_IMAGE_MORE_CONTRAST,
                        ID_IMAGE_LESS_CONTRAST, ID_IMAGE_BLUR, ID_IMAGE_GAUSS_BLUR};
    // Those whose colours a palette holds.
    const UINT keepPalette[] = {ID_IMAGE_NEGATIVE, ID_IMAGE_FALSE_COLOUR, ID_HISTOGRAM_EQUALIZE, ID_HISTOGRAM_NORMALIZE,
                                ID_IMAGE_DESATURATE, ID_IMAGE_BROWN, ID_IMAGE_LAKE_BLUE, ID_IMAGE_PURPLE,
                                ID_IMAGE_LIGHTER, ID_IMAGE_DARKER, ID_IMAGE_MORE_CONTRAST, ID_IMAGE_LESS_CONTRAST};
    for (const testsupport::PictureKind& kind : testsupport::PictureKinds()) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        const std::vector<CDibImage> results = ResultsOf(picture, ids);
        const std::vector<CDibImage> expected = ResultsOf(testsupport::TrueColourOf(picture), ids);
        for (size_t i = 0; i < std::size(ids); ++i) {
            EXPECT_TRUE(testsupport::SameColours(expected[i], results[i])) << ids[i];
            if (picture.IsIndexed()) {
                const bool keeps = std::find(std::begin(keepPalette), std::end(keepPalette), ids[i]) !=
                                   std::end(keepPalette);
                EXPECT_EQ(keeps, results[i].IsIndexed()) << ids[i];
            }
        }
    }
}

// The commands left out above, whose colours no second run repeats (spray,
// oil paint) or which change alpha, leave the kind their change needs, on
// every kind they are offered for: spray makes colours a palette lacks and
// the strip mixes colours with the background, so both give true colour;
// oil paint moves pixels and the alpha commands change alpha alone, so a
// palette picture keeps its palette.
TEST_F(DemoDocTest, CommandsOfRandomColoursOrOfAlphaLeaveTheKindTheirChangeNeeds)
{
    const struct {
        UINT id;
        bool trueColour;  // the result is true colour whatever the picture
    } cases[] = {{ID_IMAGE_SPRAY, true},     {ID_IMAGE_OIL, false},   {ID_ALPHA_DELETE, false},
                 {ID_ALPHA_INVERT, false},   {ID_ALPHA_STRIP, true},  {ID_ALPHA_PALETTE_TOGGLE, false}};
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    kinds.insert(kinds.end(), std::begin(testsupport::SeeThroughPaletteKinds()),
                 std::end(testsupport::SeeThroughPaletteKinds()));
    // A palette with an alpha plane, as a turn by an angle leaves it.
    kinds.push_back({"8-bit palette with an alpha plane", [] {
                         CDibImage picture = testsupport::kinds::Palette(8);
                         picture.AlphaCreate();
                         picture.AlphaSet(BYTE(255));
                         for (LONG x = 0; x < 5; ++x) picture.AlphaSet(x, 0, BYTE(40 * x));
                         return picture;
                     }});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        int onPalettes = 0;
        for (const testsupport::PictureKind& kind : kinds) {
            SCOPED_TRACE(kind.name);
            const CDibImage picture = kind.make();
            CDemoDoc* doc = NewDoc(&picture);
            if (StateOf(c.id).enabled) {
                Send(c.id);
                ASSERT_EQ(2, doc->m_layers.GetHistoryCount());
                EXPECT_EQ(c.trueColour ? 24u : DWORD(picture.GetBpp()), DWORD(doc->GetBackgroundImage()->GetBpp()));
                onPalettes += picture.IsIndexed();
            }
            doc->OnCloseDocument();
        }
        EXPECT_LT(0, onPalettes) << "never offered for a palette picture";
    }
}

// A selection near a corner on every kind of picture, see-through palettes
// included: each command that honours a selection changes only the selected
// pixels, to what it gives them on the picture's true-colour copy. A palette
// holds the colours every pixel shows, so a palette picture takes the change
// of a part as true colour, and keeps its palette when the part's new
// colours are among it. One undo gives the picture back.
TEST_F(DemoDocKindsTest, ACommandOnASelectionNearACornerLeavesEveryPixelOutsideIt)
{
    const UINT ids[] = {ID_IMAGE_NEGATIVE, ID_IMAGE_DESATURATE,     ID_IMAGE_BROWN,          ID_IMAGE_LAKE_BLUE,
                        ID_IMAGE_PURPLE,   ID_IMAGE_LIGHTER,        ID_IMAGE_DARKER,         ID_IMAGE_MORE_CONTRAST,
                        ID_IMAGE_LESS_CONTRAST, ID_IMAGE_GAUSS_BLUR, ID_IMAGE_SEPIA};
    // The bottom-left corner, across the pattern's blocks and the see-through ones.
    const RECT corner = {0, 5, 7, 0};
    std::vector<testsupport::PictureKind> kinds(std::begin(testsupport::PictureKinds()),
                                                std::end(testsupport::PictureKinds()));
    kinds.insert(kinds.end(), std::begin(testsupport::SeeThroughPaletteKinds()),
                 std::end(testsupport::SeeThroughPaletteKinds()));
    // The same colour, or both see-through.
    const auto sameShown = [](const CDibImage& a, const CDibImage& b, LONG x, LONG y) {
        const int opacity = ShownOpacity(a, x, y);
        return opacity == ShownOpacity(b, x, y) &&
               (opacity == 0 || testsupport::SameRgb(a.GetPixelColor(x, y), b.GetPixelColor(x, y)));
    };
    for (const testsupport::PictureKind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const CDibImage picture = kind.make();
        const std::vector<CDibImage> results = ResultsOf(picture, ids, &corner);
        const std::vector<CDibImage> expected = ResultsOf(testsupport::TrueColourOf(picture), ids, &corner);
        for (size_t i = 0; i < std::size(ids); ++i) {
            SCOPED_TRACE(ids[i]);
            int outsideChanged = 0, insideWrong = 0, insideChanged = 0;
            for (LONG y = 0; y < LONG(picture.GetHeight()); ++y)
                for (LONG x = 0; x < LONG(picture.GetWidth()); ++x) {
                    const bool inside = x < corner.right && y < corner.top;
                    if (!inside) outsideChanged += !sameShown(picture, results[i], x, y);
                    else insideWrong += !sameShown(expected[i], results[i], x, y);
                    if (inside) insideChanged += !sameShown(picture, expected[i], x, y);
                }
            EXPECT_EQ(0, outsideChanged);
            EXPECT_EQ(0, insideWrong);
            // Grey stays grey under a tint without colour.
            if (!(picture.IsGrayScale() && ids[i] == ID_IMAGE_DESATURATE)) {
                EXPECT_LT(0, insideChanged);
            }
            // A part's negative of grey is grey: the picture keeps its palette.
            if (picture.IsGrayScale() && ids[i] == ID_IMAGE_NEGATIVE) {
                EXPECT_TRUE(results[i].IsGrayScale());
            }
        }
    }
}

TEST_F(DemoDocTest, EmptyDocumentDisablesAndIgnoresEveryImageCommand)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    for (const CommandCase& c : kCases) {
        SCOPED_TRACE(c.id);
        const CommandState state = StateOf(c.id);
        EXPECT_TRUE(state.handled);
        EXPECT_FALSE(state.enabled);
        // Even reached directly, the handler finds no picture and does nothing.
        EXPECT_TRUE(doc->OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr));
    }
    EXPECT_FALSE(StateOf(ID_EDIT_UNDO_STEP).enabled);
    EXPECT_FALSE(StateOf(ID_EDIT_REDO_STEP).enabled);
    EXPECT_FALSE(StateOf(ID_VIEW_ZOOM_FIT).enabled);
    EXPECT_EQ(1, doc->m_nTool);
    EXPECT_EQ(0, doc->m_layers.GetHistoryCount());
    EXPECT_TRUE(TakeHints(doc).empty());
    EXPECT_TRUE(TakeBroadcasts().empty());
}

TEST_F(DemoDocTest, AlphaCommandsAreEnabledOnlyForPicturesWithAlpha)
{
    const CDibImage plain = MakeFixture(), withAlpha = MakeAlphaFixture();
    CDemoDoc* doc = NewDoc(&plain);
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(StateOf(ID_IMAGE_FLIP).enabled);
    for (UINT id : {ID_ALPHA_DELETE, ID_ALPHA_INVERT, ID_ALPHA_STRIP, ID_ALPHA_PALETTE_TOGGLE})
        EXPECT_FALSE(StateOf(id).enabled) << id;
    doc->OnCloseDocument();
    doc = NewDoc(&withAlpha);
    ASSERT_NE(nullptr, doc);
    for (UINT id : {ID_ALPHA_DELETE, ID_ALPHA_INVERT, ID_ALPHA_STRIP}) EXPECT_TRUE(StateOf(id).enabled) << id;
    EXPECT_FALSE(StateOf(ID_ALPHA_PALETTE_TOGGLE).enabled);
}

TEST_F(DemoDocTest, FullRoadClosesPanelAndClearsToolWhileLayerRoadLeavesThem)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    doc->m_nPanelId = 7;
    doc->m_nTool = 5;
    doc->m_nPanelKind = 10;
    Send(ID_IMAGE_FLIP);
    EXPECT_EQ(0, doc->m_nPanelId);
    EXPECT_EQ(0, doc->m_nTool);
    EXPECT_EQ(8, doc->m_nPanelKind);
    EXPECT_EQ(std::vector<int>{8}, s_link.m_panelsShown);
    EXPECT_EQ((std::vector<LPARAM>{1180, 0}), TakeHints(doc));

    doc->m_nPanelId = 7;
    doc->m_nTool = 5;
    Send(ID_IMAGE_DARKER);
    EXPECT_EQ(7, doc->m_nPanelId);
    EXPECT_EQ(5, doc->m_nTool);
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
    EXPECT_EQ(3, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(CString(L"画面更暗点"), CurrentCaption(doc));
}

TEST_F(DemoDocTest, RemovingAlphaAlsoMakesTheLayerOpaqueInAStepOfItsOwn)
{
    const CDibImage fixture = MakeAlphaFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    CLayer* layer = doc->GetActiveLayer();
    ASSERT_NE(nullptr, layer);
    ASSERT_TRUE(layer->SetOpacity(128, TRUE));
    const int before = doc->m_layers.GetHistoryCount();
    Send(ID_ALPHA_DELETE);
    EXPECT_EQ(before + 2, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(255, layer->GetOpacity());
    // The background keeps its opacity in its pixels: every pixel is opaque.
    const CDibImage* image = doc->GetBackgroundImage();
    for (LONG x = 0; x < LONG(image->GetWidth()); ++x)
        EXPECT_EQ(255, image->AlphaIsValid() ? image->AlphaGet(x, 0) : 255) << x;
    POSITION pos = doc->m_layers.GetHistoryPosition(before);
    ASSERT_NE(nullptr, pos);
    EXPECT_EQ(CString(L"去除透明度"), doc->m_layers.GetNextHistoryRecord(pos)->m_strCaption);
    EXPECT_EQ(CString(L"设置透明度"), CurrentCaption(doc));
}

TEST_F(DemoDocTest, NegativeGreyBecomesTheAlphaPlaneWithoutUndoStepOrNotice)
{
    const CDibImage fixture = MakeFixture();
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    Send(ID_ALPHA_FROM_NEGATIVE_GREY);
    const CDibImage* image = doc->GetBackgroundImage();
    ASSERT_TRUE(image->AlphaIsValid());
    for (LONG x : {0L, 6L}) {
        const RGBQUAD c = fixture.GetPixelColor(x, 2);
        const int grey = ((255 - c.rgbRed) * 306 + (255 - c.rgbGreen) * 601 + (255 - c.rgbBlue) * 117) >> 10;
        EXPECT_NEAR(grey, image->AlphaGet(x, 2), 1) << x;
    }
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, CDibImage(*image, true, false, false)));
    EXPECT_EQ(1, doc->m_layers.GetHistoryCount());
    EXPECT_EQ(std::vector<LPARAM>{0}, TakeHints(doc));
    EXPECT_TRUE(TakeBroadcasts().empty());
}

TEST_F(DemoDocTest, DocumentsRegisterWithTheMainWindowForTheirLifetime)
{
    CDemoDoc* doc = NewDoc(nullptr);
    ASSERT_NE(nullptr, doc);
    EXPECT_EQ(std::vector<CDemoDoc*>{doc}, s_link.m_added);
    EXPECT_TRUE(s_link.m_removed.empty());
    doc->OnCloseDocument();
    EXPECT_EQ(std::vector<CDemoDoc*>{doc}, s_link.m_removed);
}

TEST_F(DemoDocTest, EllipseKeepsTheCentreAndClearsTheCorners)
{
    const CDibImage fixture = MakeFixture(200, 100);
    CDemoDoc* doc = NewDoc(&fixture);
    ASSERT_NE(nullptr, doc);
    EXPECT_TRUE(StateOf(ID_IMAGE_ELLIPSE).enabled);
    Send(ID_IMAGE_ELLIPSE);
    const CDibImage* image = doc->GetBackgroundImage();
    ASSERT_TRUE(image->AlphaIsValid());
    const RGBQUAD centre = image->GetPixelColor(100, 50), want = fixture.GetPixelColor(100, 50);
    EXPECT_EQ(want.rgbRed, centre.rgbRed);
    EXPECT_EQ(want.rgbGreen, centre.rgbGreen);
    EXPECT_EQ(want.rgbBlue, centre.rgbBlue);
    EXPECT_EQ(255, image->AlphaGet(100, 50));
    for (POINT corner : {POINT{0, 0}, POINT{199, 0}, POINT{0, 99}, POINT{199, 99}})
        EXPECT_EQ(0, image->AlphaGet(corner.x, corner.y)) << corner.x << "," << corner.y;
    // A point of the ellipse's edge maps to the rectangle's edge: the middle
    // of the left side shows the picture's left column.
    const RGBQUAD left = image->GetPixelColor(0, 50), leftWant = fixture.GetPixelColor(0, 50);
    EXPECT_EQ(leftWant.rgbRed, left.rgbRed);
    EXPECT_EQ(2, doc->m_layers.GetHistoryCount());
    EXPECT_FALSE(fixture.AlphaIsValid());
    Send(ID_EDIT_UNDO_STEP);
    EXPECT_TRUE(SamePixelsAndAlpha(fixture, *doc->GetBackgroundImage()));
    EXPECT_EQ((std::vector<int>{0x180, 0x80}), TakeBroadcasts());
}
