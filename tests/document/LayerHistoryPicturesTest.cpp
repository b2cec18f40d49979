// Flips, mirrors and quarter turns change the layer's picture in place, with
// undo steps that hold no picture; mixed with steps that swap in a new
// picture, undo and redo must still give every picture back bit for bit (and
// a turned background the canvas its size), and the background's previous
// and original pictures must be those of the steps' times.
#include "BlockCache.h"
#include "ImageCopy.h"
#include "LayerTestImages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

bool Flip(CDibImage& i) { return i.Flip(); }
bool Mirror(CDibImage& i) { return i.Mirror(); }
bool TurnLeft(CDibImage& i) { return i.RotateLeft(); }
bool TurnRight(CDibImage& i) { return i.RotateRight(); }

// The expected pictures, made pixel by pixel (alpha along) from the source:
// the picture of the given size whose pixel (x, y) is the source's from(x, y);
// y counts rows from the bottom.
template <class From>
CDibImage Remapped(const CDibImage& src, LONG width, LONG height, From from)
{
    CDibImage out;
    out.Create(DWORD(width), DWORD(height), src.GetBpp());
    if (src.AlphaIsValid()) out.AlphaCreate();
    for (LONG y = 0; y < height; y++)
        for (LONG x = 0; x < width; x++) {
            const POINT p = from(x, y);
            out.SetPixelColor(x, y, src.GetPixelColor(p.x, p.y));
            if (src.AlphaIsValid()) out.AlphaSet(x, y, src.AlphaGet(p.x, p.y));
        }
    return out;
}

CDibImage Moved(const CDibImage& src, bool vertical)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    return Remapped(src, w, h, [&](LONG x, LONG y) { return vertical ? POINT{x, h - 1 - y} : POINT{w - 1 - x, y}; });
}

// A quarter turn counterclockwise (left) or clockwise: the turned picture's
// pixel (x, y) is the source's (y, h - 1 - x) turning left, (w - 1 - y, x)
// turning right.
CDibImage Turned(const CDibImage& src, bool left)
{
    const LONG w = LONG(src.GetWidth()), h = LONG(src.GetHeight());
    return Remapped(src, h, w, [&](LONG x, LONG y) { return left ? POINT{y, h - 1 - x} : POINT{w - 1 - y, x}; });
}

std::vector<BYTE> PixelBytes(const CDibImage& image) { return ImageBytes(&image); }

// The step that swaps in a new picture: every channel 17 up.
CDibImage Brighter(const CDibImage& src)
{
    CDibImage out(src);
    for (LONG y = 0; y < LONG(src.GetHeight()); y++)
        for (LONG x = 0; x < LONG(src.GetWidth()); x++) {
            RGBQUAD c = src.GetPixelColor(x, y);
            c.rgbBlue = BYTE(c.rgbBlue + 17);
            c.rgbGreen = BYTE(c.rgbGreen + 17);
            c.rgbRed = BYTE(c.rgbRed + 17);
            out.SetPixelColor(x, y, c);
        }
    return out;
}

// A background whose alpha differs per pixel, and one floating layer.
CDibImage Background()
{
    CDibImage bg = Pattern(7, 5, 3);
    bg.AlphaCreate();
    for (LONG y = 0; y < 5; y++)
        for (LONG x = 0; x < 7; x++) bg.AlphaSet(x, y, BYTE(x * 30 + y * 7));
    return bg;
}

// The pictures after each record, as a history of whole pictures gives
// them: what the layers show, and whether the record changed the
// background's picture.
struct Step {
    std::vector<BYTE> background, floating;
    bool backgroundImage;
};

class HistoryPictures : public ::testing::Test {
protected:
    void SetUp() override
    {
        const CDibImage bg = Background(), floating = Pattern(3, 4, 50, 200);
        ASSERT_NE(stack.OpenImage(&bg), nullptr);
        ASSERT_NE(stack.AddImageLayer(&floating), nullptr);
        steps = {{ImageBytes(&bg), {}, false}, {ImageBytes(&bg), ImageBytes(&floating), false}};
        at = 1;
    }

    CImageLayer* Layer(int index) const { return ImageLayerAt(stack, index); }

    // Runs one letter: F, M flip or mirror the background in place, T and
    // Q turn it left and right in place, B swaps in a brighter background,
    // L mirrors and K turns the floating layer in place, U and R undo and
    // redo; the model follows.
    void Run(char step)
    {
        const CDibImage shown(*Layer(0)->GetImage()), floating(*Layer(1)->GetImage());
        Step next{ImageBytes(&shown), ImageBytes(&floating), true};
        switch (step) {
        case 'U': at -= at > 0 ? 1 : 0; stack.Undo(FALSE); return;
        case 'R': at += at + 1 < int(steps.size()) ? 1 : 0; stack.Redo(FALSE); return;
        case 'F':
            ASSERT_TRUE(Layer(0)->ChangeInPlace(L"垂直翻转", Flip));
            next.background = PixelBytes(Moved(shown, true));
            break;
        case 'M':
            ASSERT_TRUE(Layer(0)->ChangeInPlace(L"水平镜像", Mirror));
            next.background = PixelBytes(Moved(shown, false));
            break;
        case 'T':
        case 'Q':
            ASSERT_TRUE(Layer(0)->ChangeInPlace(L"旋转图层", step == 'T' ? TurnLeft : TurnRight,
                                                step == 'T' ? TurnRight : TurnLeft));
            next.background = PixelBytes(Turned(shown, step == 'T'));
            break;
        case 'K':
            ASSERT_TRUE(Layer(1)->ChangeInPlace(L"旋转图层", TurnRight, TurnLeft));
            next.floating = PixelBytes(Turned(floating, false));
            next.backgroundImage = false;
            break;
        case 'B': {
            const CDibImage brighter = Brighter(shown);
            ASSERT_TRUE(Layer(0)->SetImage(L"亮", &brighter));
            next.background = ImageBytes(&brighter);
            break;
        }
        case 'L':
            ASSERT_TRUE(Layer(1)->ChangeInPlace(L"水平镜像", Mirror));
            next.floating = PixelBytes(Moved(floating, false));
            next.backgroundImage = false;
            break;
        }
        steps.resize(size_t(at) + 1);
        steps.push_back(next);
        ++at;
    }

    // The background before the newest done step that changed its picture.
    const std::vector<BYTE>& ExpectedPrevious() const
    {
        for (int i = at; i > 0; i--)
            if (steps[size_t(i)].backgroundImage) return steps[size_t(i) - 1].background;
        return steps[0].background;
    }

    CLayerStack stack;
    std::vector<Step> steps;
    int at = 0;
};

struct Sequence {
    const char* name;
    const char* steps;
};

class HistoryPictureSequences : public HistoryPictures, public ::testing::WithParamInterface<Sequence> {};

TEST_P(HistoryPictureSequences, EveryStepShowsTheOldDesignsPictures)
{
    const std::string sequence = GetParam().steps;
    for (size_t i = 0; i < sequence.size(); i++) {
        SCOPED_TRACE(sequence.substr(0, i + 1));
        Run(sequence[i]);
        ASSERT_EQ(int(steps.size()), stack.GetHistoryCount());
        ASSERT_EQ(at, stack.GetHistoryIndex());
        EXPECT_EQ(steps[size_t(at)].background, ImageBytes(Layer(0)->GetImage()));
        EXPECT_EQ(steps[size_t(at)].floating, ImageBytes(Layer(1)->GetImage()));
        EXPECT_EQ(ExpectedPrevious(), ImageBytes(stack.GetPreviousBackgroundImage()));
        EXPECT_EQ(steps[0].background, ImageBytes(stack.GetOriginalBackgroundImage()));
        RECT canvas;
        stack.GetCanvasRect(&canvas);
        EXPECT_EQ(LONG(Layer(0)->GetImage()->GetWidth()), canvas.right - canvas.left);
        EXPECT_EQ(LONG(Layer(0)->GetImage()->GetHeight()), canvas.bottom - canvas.top);
    }
}

const Sequence kSequences[] = {
    {"FiveFlipsInARow", "FFFFF"},
    {"FlipsUndoneAndRedone", "FFUURRUR"},
    {"MixedWithNewPictures", "FMBFUUMBUUUR"},
    {"NewPictureBetweenFlips", "BFFMUUURRR"},
    {"FloatingLayerStepsBetween", "FLULRRBLF"},
    {"NewStepCutsUndoneFlips", "MFUUBFFUF"},
    {"TurnsBackAndForth", "TTQUUURRR"},
    {"TurnsMixedWithFlipsAndNewPictures", "TFBQUUURMTUU"},
    {"FloatingLayerTurnsBetween", "KTKUUUBRK"},
};

INSTANTIATE_TEST_SUITE_P(FlipsMirrorsTurnsAndNewPictures, HistoryPictureSequences, ::testing::ValuesIn(kSequences),
                         [](const ::testing::TestParamInfo<Sequence>& info) { return info.param.name; });

TEST_F(HistoryPictures, AFlipDropsTheSelectionAndItsUndoGivesThePictureBackWithoutOne)
{
    CDibImage* source = Layer(0)->GetImage();
    const std::vector<BYTE> opened = ImageBytes(source);
    ASSERT_TRUE(source->SelectionCreate());
    ASSERT_TRUE(source->SelectionAddRect(RECT{1, 3, 4, 1}));
    ASSERT_TRUE(source->SelectionIsValid());
    Run('F');
    EXPECT_FALSE(Layer(0)->GetImage()->SelectionIsValid());
    EXPECT_EQ(opened, ImageBytes(stack.GetPreviousBackgroundImage()));
    Run('U');
    EXPECT_EQ(opened, ImageBytes(Layer(0)->GetImage()));
    EXPECT_FALSE(Layer(0)->GetImage()->SelectionIsValid());
}

TEST_F(HistoryPictures, InPlaceStepsKeepNoPictureAndCountTowardsTheCap)
{
    CDibImage* source = Layer(0)->GetImage();
    const int count = stack.GetObjectRefCount(source);
    const CDibImage opened(*source);
    for (int i = 0; i < 101; i++) ASSERT_TRUE(Layer(0)->ChangeInPlace(L"垂直翻转", Flip));
    EXPECT_EQ(source, Layer(0)->GetImage());
    EXPECT_EQ(100, stack.GetHistoryCount());
    // The opening and the addition fell out; each flip holds the picture
    // once per state instead of a copy.
    EXPECT_EQ(count - 2 + 200, stack.GetObjectRefCount(source));
    EXPECT_EQ(PixelBytes(Moved(opened, true)),
              ImageBytes(stack.GetOriginalBackgroundImage()));
    for (int i = 0; i < 100; i++) stack.Undo(FALSE);
    EXPECT_EQ(0, stack.GetHistoryIndex());
    EXPECT_EQ(ImageBytes(&opened), ImageBytes(Layer(0)->GetImage()));
}

// The display copy a drawing finds after an in-place change, its undo and
// its redo must be the one a fresh render gives; a copy that shows the source
// 1:1 follows the change in place instead of being rendered anew. A pixel of
// the copy set apart before each step tells which: a followed copy still
// has it (moved with the change), a rendered one has not.
struct DisplayCase {
    const char* name;
    int layer;
    void (*setup)(CLayerStack& stack);
    bool followsInPlace;
    InPlaceChange change = Flip;
    InPlaceChange undo = nullptr;
};

class DisplayAfterInPlace : public HistoryPictures, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(DisplayAfterInPlace, MatchesAFreshRender)
{
    const DisplayCase& c = GetParam();
    c.setup(stack);
    CImageLayer* layer = Layer(c.layer);
    const std::function<void()> steps[] = {
        [&] { ASSERT_TRUE(layer->ChangeInPlace(L"变", c.change, c.undo)); },
        [&] { stack.Undo(FALSE); },
        [&] { stack.Redo(FALSE); },
    };
    for (const auto& step : steps) {
        stack.UpdateLayerDisplays();
        CDibImage* display = layer->GetDisplayImage();
        RGBQUAD marked = display->GetPixelColor(0, 0);
        marked = RGBQUAD{BYTE(~marked.rgbBlue), BYTE(~marked.rgbGreen), BYTE(~marked.rgbRed), 0};
        display->SetPixelColor(0, 0, marked);
        step();
        stack.UpdateLayerDisplays();
        const std::vector<BYTE> shown = ImageBytes(layer->GetDisplayImage());
        layer->RefreshFromSource();
        stack.UpdateLayerDisplays();
        const std::vector<BYTE> fresh = ImageBytes(layer->GetDisplayImage());
        ASSERT_EQ(fresh.size(), shown.size());
        size_t differing = 0;
        for (size_t i = 0; i < shown.size(); i++) differing += shown[i] != fresh[i];
        EXPECT_EQ(c.followsInPlace ? 3u : 0u, differing);
    }
}

const DisplayCase kDisplayCases[] = {
    {"BackgroundOneToOne", 0, [](CLayerStack&) {}, true},
    {"BackgroundZoomed", 0, [](CLayerStack& s) { s.SetZoom(0.5f); }, false},
    {"FloatingMovedByWholePixels", 1, [](CLayerStack& s) { s.GetLayerAt(1)->Move(2, 1, FALSE); }, true},
    {"FloatingTurned", 1, [](CLayerStack& s) { s.GetLayerAt(1)->Rotate(90.0f, FALSE); }, false},
    // A turn leaves the copy to a fresh render, which at 1:1 costs less than
    // turning it too.
    {"BackgroundTurnedOneToOne", 0, [](CLayerStack&) {}, false, TurnLeft, TurnRight},
    {"BackgroundTurnedZoomed", 0, [](CLayerStack& s) { s.SetZoom(0.5f); }, false, TurnRight, TurnLeft},
    {"FloatingMovedAndTurned", 1, [](CLayerStack& s) { s.GetLayerAt(1)->Move(2, 1, FALSE); }, false, TurnLeft,
     TurnRight},
    {"NegativeOneToOne", 0, [](CLayerStack&) {}, true, [](CDibImage& i) { return i.Negative(); }},
};

INSTANTIATE_TEST_SUITE_P(Placements, DisplayAfterInPlace, ::testing::ValuesIn(kDisplayCases),
                         [](const ::testing::TestParamInfo<DisplayCase>& info) { return info.param.name; });

TEST_F(HistoryPictures, AnUndoThatPutsBackAnotherOpacityRendersTheDisplayAnew)
{
    CImageLayer* layer = Layer(1);
    ASSERT_TRUE(layer->ChangeInPlace(L"垂直翻转", Flip));
    ASSERT_TRUE(layer->SetOpacity(100, FALSE));  // shown while dragging, not committed
    stack.UpdateLayerDisplays();
    stack.Undo(FALSE);
    stack.UpdateLayerDisplays();
    const std::vector<BYTE> shown = ImageBytes(layer->GetDisplayImage());
    layer->RefreshFromSource();
    stack.UpdateLayerDisplays();
    EXPECT_EQ(ImageBytes(layer->GetDisplayImage()), shown);
}

TEST_F(HistoryPictures, WithoutMemoryForTheEarlierPictureThereIsNone)
{
    Run('B');
    Run('F');
    SetLayerImageCopyFails(true);
    const CDibImage* previous = stack.GetPreviousBackgroundImage();
    const CDibImage* original = stack.GetOriginalBackgroundImage();
    SetLayerImageCopyFails(false);
    EXPECT_EQ(nullptr, previous);
    // No in-place step ran on the opened picture: it needs no copy.
    ASSERT_NE(nullptr, original);
    EXPECT_EQ(steps[0].background, ImageBytes(original));
    EXPECT_EQ(steps[3].background, ImageBytes(Layer(0)->GetImage()));
}

// A turn needs a new block for its picture: without memory for it nothing
// changes, no step is recorded and the stack says why.
TEST_F(HistoryPictures, ATurnWithoutMemoryChangesNothing)
{
    Run('T');
    const std::vector<BYTE> turned = ImageBytes(Layer(0)->GetImage());
    RECT canvas;
    stack.GetCanvasRect(&canvas);
    blockcache::Release();
    blockcache::SetAllocator([](size_t, bool) -> void* { return nullptr; });
    const BOOL changed = Layer(0)->ChangeInPlace(L"旋转图层", TurnLeft, TurnRight);
    blockcache::SetAllocator(nullptr);
    EXPECT_FALSE(changed);
    EXPECT_EQ(CString(kLayerOutOfMemoryText), stack.GetLastError());
    EXPECT_EQ(turned, ImageBytes(Layer(0)->GetImage()));
    EXPECT_EQ(int(steps.size()), stack.GetHistoryCount());
    RECT now;
    stack.GetCanvasRect(&now);
    EXPECT_EQ(canvas.right - canvas.left, now.right - now.left);
    EXPECT_EQ(canvas.bottom - canvas.top, now.bottom - now.top);
    Run('U');
    EXPECT_EQ(steps[1].background, ImageBytes(Layer(0)->GetImage()));
}

TEST_F(HistoryPictures, AnInPlaceChangeNeedsAPicture)
{
    CImageLayer empty(5, CString(L"no such file.bmp"));
    EXPECT_FALSE(empty.ChangeInPlace(L"垂直翻转", Flip));
    EXPECT_FALSE(Layer(0)->ChangeInPlace(L"垂直翻转", nullptr));
    EXPECT_EQ(2, stack.GetHistoryCount());
}

}  // namespace
