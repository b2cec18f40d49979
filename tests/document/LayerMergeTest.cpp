// Merging floating layers into the background and flattening the stack.
#include "LayerTestImages.h"
#include "KindsOfPicture.h"
#include "PixelQuad.h"
#include "SeeThrough.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A grey background and three red squares, the middle one unselected.
class MergeStack : public ::testing::Test {
protected:
    void SetUp() override
    {
        CDibImage bg = Solid(10, 10, 100, 100, 100), top = Solid(2, 2, 200, 0, 0);
        stack.OpenImage(&bg);
        for (int i = 0; i < 3; i++) stack.AddImageLayer(&top)->Move(i * 3, 0, FALSE);
        stack.GetLayerAt(1)->SetSelected(TRUE);
        stack.GetLayerAt(3)->SetSelected(TRUE);
    }
    RGBQUAD BackgroundAt(int x, int yFromTop)
    {
        CDibImage* img = ImageLayerAt(stack, 0)->GetImage();
        return img->GetPixelColor(x, LONG(img->GetHeight()) - 1 - yFromTop);
    }
    CLayerStack stack;
};

TEST_F(MergeStack, NothingSelectedChangesNothing)
{
    stack.SelectLayerByIndex(-1);
    const int records = stack.GetHistoryCount();
    EXPECT_FALSE(stack.MergeSelectedLayers(0));
    EXPECT_EQ(stack.GetHistoryCount(), records);
    EXPECT_EQ(stack.GetLayerCount(), 4);
}

TEST_F(MergeStack, SelectedLayersMergeAndTheOtherStays)
{
    CLayer* unselected = stack.GetLayerAt(2);
    stack.GetLayerAt(3)->SetVisible(FALSE);   // hidden layers merge too
    const int records = stack.GetHistoryCount();
    ASSERT_TRUE(stack.MergeSelectedLayers(0));
    EXPECT_EQ(stack.GetHistoryCount(), records + 1);
    EXPECT_EQ(stack.GetLayerAt(1), unselected);
    EXPECT_EQ(stack.GetLayerCount(), 2);
    EXPECT_EQ(BackgroundAt(0, 0).rgbRed, 200);
    EXPECT_EQ(BackgroundAt(6, 0).rgbRed, 200);
    EXPECT_EQ(BackgroundAt(3, 0).rgbRed, 100);   // the unselected layer's place
}

// Multiply (3) of red 200 over grey 100: 200 x 100 / 255 = 78; green 0.
struct ModeCase { int mode; BYTE red, green; };
class MergeModes : public MergeStack, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(MergeModes, BlendByTheChosenMode)
{
    ASSERT_TRUE(stack.MergeSelectedLayers(GetParam().mode));
    EXPECT_EQ(BackgroundAt(0, 0).rgbRed, GetParam().red);
    EXPECT_EQ(BackgroundAt(0, 0).rgbGreen, GetParam().green);
}

INSTANTIATE_TEST_SUITE_P(Modes, MergeModes,
                         ::testing::Values(ModeCase{0, 200, 0}, ModeCase{99, 200, 0}, ModeCase{3, 78, 0},
                                           ModeCase{7, 200, 100}, ModeCase{19, 100, 100}));

// One command, one step, however many layers it takes: a single undo gives
// every layer and the background back byte for byte, a single redo merges
// them all again. From 99 layers on, a record per layer would fill the
// history of 100 and lose the head of the command.
struct ManyCase {
    const char* name;
    int layers;
    bool selectedOnly;   // every other layer selected, from the first
};

class MergeMany : public ::testing::TestWithParam<ManyCase> {};

TEST_P(MergeMany, OneUndoAndOneRedoTakeTheWholeMerge)
{
    const ManyCase& c = GetParam();
    CLayerStack stack;
    CDibImage bg = Solid(10, 10, 100, 100, 100), top = Solid(2, 2, 200, 0, 0);
    ASSERT_NE(stack.OpenImage(&bg), nullptr);
    for (int i = 0; i < c.layers; i++) {
        CLayer* layer = stack.AddImageLayer(&top);
        ASSERT_NE(layer, nullptr);
        layer->Move(i % 5 * 2, i / 5 % 5 * 2, FALSE);
        layer->SetSelected(i % 2 == 0);
    }
    const StackSnap before = Snapshot(stack);
    ASSERT_TRUE(c.selectedOnly ? stack.MergeSelectedLayers(0) : stack.MergeAllLayers(0));
    EXPECT_EQ(stack.GetLayerCount(), c.selectedOnly ? 1 + c.layers / 2 : 1);
    EXPECT_EQ(ImageLayerAt(stack, 0)->GetImage()->GetPixelColor(0, 9).rgbRed, 200);
    const StackSnap merged = Snapshot(stack);

    stack.Undo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == before);
    EXPECT_EQ(ImageLayerAt(stack, 0)->GetImage()->GetPixelColor(0, 9).rgbRed, 100);
    EXPECT_EQ(stack.GetHistoryIndex(), stack.GetHistoryCount() - 2);
    stack.Redo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == merged);
    stack.Undo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == before);
}

INSTANTIATE_TEST_SUITE_P(LayerCounts, MergeMany,
                         ::testing::Values(ManyCase{"Three", 3, false}, ManyCase{"NinetyNine", 99, false},
                                           ManyCase{"AHundred", 100, false}, ManyCase{"AHundredAndTwenty", 120, false},
                                           ManyCase{"EveryOtherOfAHundredAndTwenty", 120, true}),
                         [](const ::testing::TestParamInfo<ManyCase>& info) { return std::string(info.param.name); });

TEST_F(MergeStack, FlattenLeavesTheStackAlone)
{
    const int records = stack.GetHistoryCount();
    CDibImage out;
    ASSERT_TRUE(stack.Flatten(&out));
    EXPECT_EQ(stack.GetHistoryCount(), records);
    EXPECT_EQ(stack.GetLayerCount(), 4);
    EXPECT_EQ(out.GetPixelColor(3, 9).rgbRed, 200);
    EXPECT_EQ(BackgroundAt(3, 0).rgbRed, 100);
}

TEST_F(MergeStack, FlattenOfWhatTheViewsShowLeavesHiddenLayersOut)
{
    stack.GetLayerAt(2)->SetVisible(FALSE);
    CDibImage all, shown;
    ASSERT_TRUE(stack.Flatten(&all));
    ASSERT_TRUE(stack.Flatten(&shown, TRUE));
    EXPECT_EQ(all.GetPixelColor(3, 9).rgbRed, 200);
    EXPECT_EQ(shown.GetPixelColor(3, 9).rgbRed, 100);
    EXPECT_EQ(shown.GetPixelColor(0, 9).rgbRed, 200);
}

TEST(LayerFlatten, SingleLayerGivesACopy)
{
    CLayerStack stack;
    CDibImage bg = Pattern(5, 4);
    stack.OpenImage(&bg);
    CDibImage out;
    ASSERT_TRUE(stack.Flatten(&out));
    EXPECT_EQ(ImageBytes(&out), ImageBytes(&bg));
    EXPECT_FALSE(stack.Flatten(nullptr));
}

// Backgrounds of every kind a user can open, under an opaque layer of 35
// colours near the bottom-right corner (part of it past the edge): the
// merge and the flattening keep the layer's colours, where composing in the
// background's palette gave each the nearest entry, and keep what shows
// see-through. One undo gives the background back with its kind.
constexpr LONG kStampLeft = 8, kStampTop = 7;

// What the view shows at (x, y from the top): the stamp's colour under it,
// the background's colour elsewhere, see-through where the background's
// index or colour is its key.
void ExpectShownPicture(const CDibImage& out, const CDibImage& background, const CDibImage& stamp, const char* what)
{
    ASSERT_EQ(out.GetBpp(), 24) << what;
    ASSERT_EQ(out.GetWidth(), DWORD(kKindWidth)) << what;
    EXPECT_EQ(out.GetTransIndex(), -1) << what;
    const bool keyed = background.IsTransparent();
    ASSERT_EQ(out.AlphaIsValid(), keyed) << what;
    int wrong = 0;
    for (LONG y = 0; y < kKindHeight; y++)
        for (LONG x = 0; x < kKindWidth; x++) {
            const LONG row = kKindHeight - 1 - y;
            const bool covered = x >= kStampLeft && y >= kStampTop;
            const LONG stampRow = LONG(stamp.GetHeight()) - 1 - (y - kStampTop);
            const RGBQUAD want =
                covered ? stamp.GetPixelColor(x - kStampLeft, stampRow) : background.GetPixelColor(x, row);
            const RGBQUAD got = out.GetPixelColor(x, row);
            const bool see = !covered && ShownOpacity(background, x, row) == 0;
            wrong += got.rgbRed != want.rgbRed || got.rgbGreen != want.rgbGreen || got.rgbBlue != want.rgbBlue ||
                     (keyed && out.AlphaGet(x, row) != (see ? 0 : 255));
        }
    EXPECT_EQ(wrong, 0) << what << ": pixels unlike the view";
}

class MergeOntoKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(MergeOntoKinds, LayersKeepTheirColoursAndOneUndoGivesTheBackgroundBack)
{
    const CDibImage background = KindBackground(GetParam());
    const CDibImage stamp = KindStamp();
    CLayerStack stack;
    ASSERT_NE(stack.OpenImage(&background), nullptr);
    stack.AddImageLayer(&stamp)->Move(kStampLeft, kStampTop, FALSE);

    CDibImage flattened;
    ASSERT_TRUE(stack.Flatten(&flattened, TRUE));
    ExpectShownPicture(flattened, background, stamp, "flattened");
    ASSERT_TRUE(stack.MergeAllLayers(0));
    EXPECT_EQ(stack.GetLayerCount(), 1);
    ExpectShownPicture(*ImageLayerAt(stack, 0)->GetImage(), background, stamp, "merged");

    stack.Undo(FALSE);
    const CDibImage* back = ImageLayerAt(stack, 0)->GetImage();
    EXPECT_EQ(stack.GetLayerCount(), 2);
    EXPECT_EQ(back->GetBpp(), background.GetBpp());
    EXPECT_EQ(back->GetTransIndex(), background.GetTransIndex());
    ASSERT_EQ(back->GetNumColors(), background.GetNumColors());
    if (background.IsIndexed()) {
        EXPECT_EQ(std::memcmp(back->GetPalette(), background.GetPalette(), background.GetNumColors() * sizeof(RGBQUAD)),
                  0);
    }
    EXPECT_EQ(ImageBytes(back), ImageBytes(&background));
}

INSTANTIATE_TEST_SUITE_P(Backgrounds, MergeOntoKinds, ::testing::ValuesIn(kKindCases),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A layer only of colours the palette shows brings none of its own: the
// merged and the flattened picture keep the background's palette and its
// transparent index, the layer's pixels as the entries of their colours.
class MergeKeepsPalette : public ::testing::TestWithParam<KindCase> {};

TEST_P(MergeKeepsPalette, ALayerOfThePalettesOwnColoursLeavesItsKind)
{
    const CDibImage background = KindBackground(GetParam());
    // Entries 1 to 3, or 1 of two: never the transparent one (0 or 5).
    const int entries = background.GetNumColors() > 2 ? 3 : 1;
    CDibImage stamp(7, 5, 24);
    for (LONG y = 0; y < 5; y++)
        for (LONG x = 0; x < 7; x++) stamp.SetPixelColor(x, y, background.GetPaletteColor(BYTE(1 + (x + y) % entries)));
    CLayerStack stack;
    ASSERT_NE(stack.OpenImage(&background), nullptr);
    stack.AddImageLayer(&stamp)->Move(kStampLeft, kStampTop, FALSE);
    CDibImage flattened;
    ASSERT_TRUE(stack.Flatten(&flattened, TRUE));
    ASSERT_TRUE(stack.MergeAllLayers(0));
    const CDibImage* merged = ImageLayerAt(stack, 0)->GetImage();
    for (const CDibImage* out : {static_cast<const CDibImage*>(&flattened), merged}) {
        ASSERT_EQ(out->GetBpp(), background.GetBpp());
        EXPECT_EQ(out->GetTransIndex(), background.GetTransIndex());
        EXPECT_FALSE(out->AlphaIsValid());
        EXPECT_EQ(std::memcmp(out->GetPalette(), background.GetPalette(), background.GetNumColors() * sizeof(RGBQUAD)),
                  0);
        int wrong = 0;
        for (LONG y = 0; y < kKindHeight; y++)
            for (LONG x = 0; x < kKindWidth; x++) {
                const LONG row = kKindHeight - 1 - y;
                const bool covered = x >= kStampLeft && y >= kStampTop;
                const BYTE index = out->GetPixelIndex(x, row);
                if (covered)
                    wrong += !testsupport::SameRgb(out->GetPaletteColor(index),
                                                   stamp.GetPixelColor(x - kStampLeft, 4 - (y - kStampTop))) ||
                             LONG(index) == background.GetTransIndex();
                else
                    wrong += index != background.GetPixelIndex(x, row);
            }
        EXPECT_EQ(wrong, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Palettes, MergeKeepsPalette, ::testing::Values(kKindCases[0], kKindCases[1], kKindCases[4]),
                         [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// The background's own picture adopted again is no change of its own: the
// merge that asks which record its change pushed is told none, and never
// takes the record of the command before it for its own.
TEST(LayerMergeRecord, TheRecordReportedIsTheOneTheChangePushed)
{
    CLayerStack stack;
    CDibImage bg = Pattern(6, 5), other = Pattern(6, 5, 9);
    ASSERT_NE(stack.OpenImage(&bg), nullptr);
    CImageLayer* base = ImageLayerAt(stack, 0);
    CLayerUndoRecord* made = nullptr;
    ASSERT_TRUE(base->AdoptImage(L"换图", new CDibImage(other), nullptr, &made));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->m_strCaption, CString(L"换图"));
    const int records = stack.GetHistoryCount();
    EXPECT_TRUE(base->AdoptImage(L"同一张", base->GetImage(), nullptr, &made));
    EXPECT_EQ(made, nullptr);
    EXPECT_EQ(stack.GetHistoryCount(), records);
}

// What the view composes of a background of partial alpha and layers at
// its corners, one scaled and turned past the bottom-right one, within an
// area anywhere on the view: the merged picture's pixels there, colour and
// alpha, the area cut to the picture; nothing for an area beside it.
TEST(LayerComposeShown, AnAreaShowsTheMergedPicturesPixelsThere)
{
    CDibImage background = Pattern(12, 10, 40);
    background.AlphaCreate();
    for (LONG y = 0; y < 10; y++)
        for (LONG x = 0; x < 12; x++) background.AlphaSet(x, y, BYTE(255 - (x * 10 + y) * 2));
    const CDibImage faint = Pattern(5, 4, 7, 150), sticker = Sticker(8, 6);
    CLayerStack stack;
    ASSERT_NE(stack.OpenImage(&background), nullptr);
    stack.AddImageLayer(&faint)->Move(-2, -1, FALSE);
    stack.AddImageLayer(&sticker)->Transform(ScaledAndTurned(7.3f, 5.6f), FALSE);
    struct AreaCase {
        RECT area, placed;
    };
    const AreaCase cases[] = {
        {{0, 0, 12, 10}, {0, 0, 12, 10}},
        {{-4, -3, 5, 4}, {0, 0, 5, 4}},
        {{6, 5, 30, 30}, {6, 5, 12, 10}},
    };
    std::vector<CDibImage> composed(std::size(cases));
    for (size_t i = 0; i < std::size(cases); i++) {
        RECT placed;
        ASSERT_TRUE(stack.ComposeShown(cases[i].area, &composed[i], &placed)) << i;
        EXPECT_TRUE(std::memcmp(&placed, &cases[i].placed, sizeof placed) == 0) << i;
    }
    CDibImage nothing;
    RECT placed;
    EXPECT_FALSE(stack.ComposeShown(RECT{12, 0, 20, 10}, &nothing, &placed));

    ASSERT_TRUE(stack.MergeAllLayers(0));
    CDibImage* merged = ImageLayerAt(stack, 0)->GetImage();
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(i);
        const RECT& p = cases[i].placed;
        CDibImage part;
        ASSERT_TRUE(merged->Crop(p, &part));
        EXPECT_TRUE(testsupport::SameColours(composed[i], part));
    }
}

}  // namespace
