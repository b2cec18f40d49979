// The layers above the background follow its content through every change
// that moves it: where the content map says a pixel goes is where the
// picture library puts it, a layer lies over the same content afterwards,
// and one undo gives photo and layers back byte for byte.
#include "ContentMap.h"
#include "LayerTestImages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

const RGBQUAD kMark = {0, 0, 255, 0};
const RGBQUAD kBlueMark = {255, 0, 0, 0};

// A grey w x h picture with a red (or other) 3 x 3 mark around (x, y), cut
// at the edges; counted from the top as the layers' places are (the
// picture's own rows count from the bottom).
CDibImage Marked(DWORD w, DWORD h, LONG x, LONG y, RGBQUAD mark = kMark)
{
    CDibImage img = Solid(w, h, 90, 90, 90);
    for (LONG j = y - 1; j <= y + 1; j++)
        for (LONG i = x - 1; i <= x + 1; i++)
            if (i >= 0 && j >= 0 && i < LONG(w) && j < LONG(h)) img.SetPixelColor(i, LONG(h) - 1 - j, mark);
    return img;
}

// The middle of a mark's colour weighed by how far each pixel leans to it
// (red or blue over the grey), in pixel centres counted from the top: an
// interpolated mark is measured as well as an exact one.
bool MarkMiddle(const CDibImage& img, bool blue, float* x, float* y)
{
    double sx = 0, sy = 0, n = 0;
    for (LONG j = 0; j < LONG(img.GetHeight()); j++)
        for (LONG i = 0; i < LONG(img.GetWidth()); i++) {
            const RGBQUAD c = img.GetPixelColor(i, j);
            const int lean = blue ? c.rgbBlue - std::max(c.rgbRed, c.rgbGreen) : c.rgbRed - std::max(c.rgbGreen, c.rgbBlue);
            if (lean <= 0) continue;
            sx += lean * (i + 0.5);
            sy += lean * (LONG(img.GetHeight()) - 1 - j + 0.5);
            n += lean;
        }
    if (n == 0) return false;
    *x = float(sx / n);
    *y = float(sy / n);
    return true;
}

// The middle of the red pixels, in pixel centres counted from the top.
bool FindMark(const CDibImage& img, float* x, float* y)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (LONG j = 0; j < LONG(img.GetHeight()); j++)
        for (LONG i = 0; i < LONG(img.GetWidth()); i++) {
            const RGBQUAD c = img.GetPixelColor(i, j);
            if (c.rgbRed == 255 && c.rgbGreen == 0 && c.rgbBlue == 0) {
                sx += i + 0.5;
                sy += LONG(img.GetHeight()) - 1 - j + 0.5;
                n++;
            }
        }
    if (!n) return false;
    *x = float(sx / n);
    *y = float(sy / n);
    return true;
}

// A change of the background as a command makes it: the picture library's
// operation and the map the command gives with it.
struct Change {
    const char* name;
    std::function<bool(CDibImage&)> apply;
    std::function<ContentMap(int w, int h)> map;
    // Pixels between the map and the operation: a turn's map shifted by a
    // whole pixel errs 0.76 to 1.11 on the marks. The resample's own
    // nearest pixels put a 3-pixel mark up to 0.63 from where the map has it.
    float tolerance;
};

const Change kChanges[] = {
    {"turn right", [](CDibImage& i) { return i.RotateRight(); },
     [](int w, int h) { return ContentMap::QuarterTurn(w, h, true); }, 0.0f},
    {"turn left", [](CDibImage& i) { return i.RotateLeft(); },
     [](int w, int h) { return ContentMap::QuarterTurn(w, h, false); }, 0.0f},
    {"mirror", [](CDibImage& i) { return i.Mirror(); }, [](int w, int) { return ContentMap::Mirror(w); }, 0.0f},
    {"flip", [](CDibImage& i) { return i.Flip(); }, [](int, int h) { return ContentMap::Flip(h); }, 0.0f},
    {"turn 15.5", [](CDibImage& i) { return i.Rotate(15.5f); },
     [](int w, int h) {
         ContentMap m;
         ContentMap::Turn(w, h, 15.5f, &m);
         return m;
     },
     0.5f},
    {"turn -40", [](CDibImage& i) { return i.Rotate(-40.0f); },
     [](int w, int h) {
         ContentMap m;
         ContentMap::Turn(w, h, -40.0f, &m);
         return m;
     },
     0.5f},
    {"resample", [](CDibImage& i) { return i.Resample(80, 20, 0); },
     [](int w, int h) { return ContentMap::Resample(w, h, 80, 20); }, 1.0f},
    // A cut that leaves the first layer partly off the canvas, above and left.
    {"cut", [](CDibImage& i) { return i.Crop(7, 5, 45, 29); }, [](int, int) { return ContentMap::Cut(7, 5); }, 0.0f},
};

TEST(ContentMap, PutsAPixelWhereThePictureLibraryPutsIt)
{
    // A turn by any angle samples its nearest pixel and may drop a corner;
    // the corners of the others are exact. The bottom-left pixel stays
    // unmarked: a turn fills its new corners with it.
    const LONG marks[][2] = {{0, 0}, {52, 0}, {52, 30}, {17, 9}, {40, 22}, {3, 27}};
    for (const Change& change : kChanges)
        for (const auto& mark : marks) {
            const bool corner = (mark[0] == 0 || mark[0] == 52) && (mark[1] == 0 || mark[1] == 30);
            if (change.tolerance > 0.0f && corner) continue;
            if (std::string(change.name) == "cut" && (mark[0] < 8 || mark[0] > 43 || mark[1] < 6 || mark[1] > 27))
                continue;
            CDibImage img = Marked(53, 31, mark[0], mark[1]);
            float mx = -1, my = -1;
            ASSERT_TRUE(FindMark(img, &mx, &my));
            ASSERT_TRUE(change.apply(img)) << change.name;
            float x = -1, y = -1;
            ASSERT_TRUE(FindMark(img, &x, &y)) << change.name << " " << mark[0] << "," << mark[1];
            change.map(53, 31).Apply(&mx, &my);
            EXPECT_NEAR(mx, x, change.tolerance + 0.01f) << change.name << " " << mark[0] << "," << mark[1];
            EXPECT_NEAR(my, y, change.tolerance + 0.01f) << change.name << " " << mark[0] << "," << mark[1];
        }
}

TEST(ContentMap, AroundTheMiddleIsHalfTheChangeTruncated)
{
    float x = 0, y = 0;
    ContentMap::AroundMiddle(100, 100, 101, 103).Apply(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 1.0f);
    x = y = 0;
    ContentMap::AroundMiddle(100, 100, 97, 90).Apply(&x, &y);
    EXPECT_EQ(x, -1.0f);
    EXPECT_EQ(y, -5.0f);
}

// A 53 x 31 background with an 8 x 6 layer at (5, 4), one at (30, 18) and a
// hidden one.
void BuildStack(CLayerStack& stack)
{
    CDibImage bg = Pattern(53, 31);
    stack.OpenImage(&bg);
    const int places[][2] = {{5, 4}, {30, 18}, {12, 20}};
    for (int i = 0; i < 3; i++) {
        CDibImage img = Pattern(8, 6, 40 * (i + 1));
        stack.AddImageLayer(&img)->Move(places[i][0], places[i][1], TRUE);
    }
    stack.GetLayerAt(3)->SetVisible(FALSE);
}

CImageLayer* BackgroundOf(CLayerStack& stack) { return static_cast<CImageLayer*>(stack.GetLayerAt(0)); }

// The quarter turns and mirrors as the command table runs them: the change
// and what takes it back (null: itself).
void InPlaceFor(const Change& change, InPlaceChange* run, InPlaceChange* undo)
{
    const std::string name = change.name;
    InPlaceChange right = [](CDibImage& i) { return i.RotateRight(); };
    InPlaceChange left = [](CDibImage& i) { return i.RotateLeft(); };
    *undo = nullptr;
    if (name == "turn right") *run = right, *undo = left;
    else if (name == "turn left") *run = left, *undo = right;
    else if (name == "mirror") *run = [](CDibImage& i) { return i.Mirror(); };
    else *run = [](CDibImage& i) { return i.Flip(); };
}

// The change on the background as the commands run it: in place, or by
// adopting a changed copy.
void RunChange(CLayerStack& stack, const Change& change, bool inPlace)
{
    const ContentMap map = change.map(53, 31);
    if (inPlace) {
        InPlaceChange run, undo;
        InPlaceFor(change, &run, &undo);
        ASSERT_TRUE(BackgroundOf(stack)->ChangeInPlace(L"变化", run, undo, &map));
    } else {
        CDibImage* copy = new CDibImage(*BackgroundOf(stack)->GetImage());
        ASSERT_TRUE(change.apply(*copy));
        ASSERT_TRUE(BackgroundOf(stack)->AdoptImage(L"变化", copy, &map));
    }
}

// The middle of a layer's bounds.
void Middle(CLayer* layer, float* x, float* y)
{
    RECT r;
    layer->GetBounds(&r);
    *x = float(r.left + r.right) / 2.0f;
    *y = float(r.top + r.bottom) / 2.0f;
}

TEST(CarriedLayers, EachLayerStaysOverItsContentAndOneUndoGivesAllBack)
{
    for (const Change& change : kChanges)
        for (bool inPlace : {false, true}) {
            const std::string name = change.name;
            const bool quarterOrMirror = name == "turn right" || name == "turn left" || name == "mirror" || name == "flip";
            if (inPlace && !quarterOrMirror) continue;
            SCOPED_TRACE(name + (inPlace ? " in place" : " adopted"));
            CLayerStack stack;
            BuildStack(stack);
            const StackSnap before = Snapshot(stack);
            float mid[4][2];
            for (int i = 1; i < 4; i++) Middle(stack.GetLayerAt(i), &mid[i][0], &mid[i][1]);
            CDibImage flatBefore;
            ASSERT_TRUE(stack.Flatten(&flatBefore, TRUE));
            CDibImage layerBefore;
            ASSERT_TRUE(static_cast<CImageLayer*>(stack.GetLayerAt(1))->RenderTo(&layerBefore));

            RunChange(stack, change, inPlace);
            const StackSnap after = Snapshot(stack);
            const ContentMap map = change.map(53, 31);
            for (int i = 1; i < 4; i++) {
                float x = mid[i][0], y = mid[i][1], nx, ny;
                map.Apply(&x, &y);
                Middle(stack.GetLayerAt(i), &nx, &ny);
                EXPECT_NEAR(nx, x, 1.0f) << "layer " << i;
                EXPECT_NEAR(ny, y, 1.0f) << "layer " << i;
            }
            if (name == "mirror" || name == "flip") {
                // Only the place moves: the layer's own pixels stay readable.
                CDibImage layerAfter;
                ASSERT_TRUE(static_cast<CImageLayer*>(stack.GetLayerAt(1))->RenderTo(&layerAfter));
                EXPECT_EQ(ImageBytes(&layerAfter), ImageBytes(&layerBefore));
            } else if (change.tolerance == 0.0f) {
                // The composition changed as the merged picture would have.
                ASSERT_TRUE(change.apply(flatBefore));
                CDibImage flatAfter;
                ASSERT_TRUE(stack.Flatten(&flatAfter, TRUE));
                int differ = 0, fx = -1, fy = -1;
                for (LONG y = 0; y < LONG(flatAfter.GetHeight()); y++)
                    for (LONG x = 0; x < LONG(flatAfter.GetWidth()); x++) {
                        const RGBQUAD a = flatAfter.GetPixelColor(x, y), b = flatBefore.GetPixelColor(x, y);
                        if (a.rgbRed != b.rgbRed || a.rgbGreen != b.rgbGreen || a.rgbBlue != b.rgbBlue) {
                            if (!differ++) fx = x, fy = y;
                        }
                    }
                EXPECT_EQ(differ, 0) << fx << "," << fy << " of " << flatAfter.GetWidth() << "x" << flatAfter.GetHeight();
                EXPECT_EQ(ImageBytes(&flatAfter), ImageBytes(&flatBefore));
            }

            stack.Undo(FALSE);
            EXPECT_TRUE(Snapshot(stack) == before);
            stack.Redo(FALSE);
            EXPECT_TRUE(Snapshot(stack) == after);
            stack.Undo(FALSE);
            EXPECT_TRUE(Snapshot(stack) == before);
        }
}

// A layer cut from the photo near its corner lies over the place it was
// cut from, its red mark painted blue. After a turn by any angle or a
// resample the blue lies where the photo's red went: drawn on the
// resampler's old grid it missed by (-1.06, -1.31) pixels at 7 degrees,
// (-1.22, -0.98) at -12, (-0.56, -1.32) at 33.3 and (-1.17, -1.00) for the
// resample.
TEST(CarriedLayers, AResampledLayerLandsOnItsContent)
{
    ContentMap turn7, turn12, turn33;
    ASSERT_TRUE(ContentMap::Turn(200, 120, 7.0f, &turn7));
    ASSERT_TRUE(ContentMap::Turn(200, 120, -12.0f, &turn12));
    ASSERT_TRUE(ContentMap::Turn(200, 120, 33.3f, &turn33));
    const struct {
        const char* name;
        std::function<bool(CDibImage&)> apply;
        ContentMap map;
    } changes[] = {
        {"turn 7", [](CDibImage& i) { return i.Rotate(7.0f); }, turn7},
        {"turn -12", [](CDibImage& i) { return i.Rotate(-12.0f); }, turn12},
        {"turn 33.3", [](CDibImage& i) { return i.Rotate(33.3f); }, turn33},
        {"resample", [](CDibImage& i) { return i.Resample(260, 100, 0); }, ContentMap::Resample(200, 120, 260, 100)},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.name);
        CLayerStack stack;
        CDibImage bg = Marked(200, 120, 14, 11), cut = Marked(40, 30, 10, 8, kBlueMark);
        stack.OpenImage(&bg);
        CLayer* layer = stack.AddImageLayer(&cut);
        layer->Move(4, 3, TRUE);
        CDibImage* changed = new CDibImage(bg);
        ASSERT_TRUE(change.apply(*changed));
        ASSERT_TRUE(BackgroundOf(stack)->AdoptImage(L"变化", changed, &change.map));

        CDibImage photo, flat;
        layer->SetVisible(FALSE);
        ASSERT_TRUE(stack.Flatten(&photo, TRUE));
        layer->SetVisible(TRUE);
        ASSERT_TRUE(stack.Flatten(&flat, TRUE));
        float rx = 0, ry = 0, bx = 0, by = 0;
        ASSERT_TRUE(MarkMiddle(photo, false, &rx, &ry));
        ASSERT_TRUE(MarkMiddle(flat, true, &bx, &by));
        float ex = 0, ey = 0;
        ASSERT_FALSE(MarkMiddle(flat, false, &ex, &ey)) << "the photo's mark shows past the layer at " << ex << "," << ey;
        EXPECT_NEAR(bx, rx, 0.5f);
        EXPECT_NEAR(by, ry, 0.5f);
    }
}

TEST(CarriedLayers, AChangeOfSizeWithoutAMapKeepsTheLayersOverTheMiddle)
{
    CLayerStack stack;
    BuildStack(stack);
    // A border of 10 around the picture: the content stays in the middle.
    CDibImage* grown = new CDibImage(Pattern(73, 51));
    const StackSnap before = Snapshot(stack);
    ASSERT_TRUE(BackgroundOf(stack)->AdoptImage(L"边框", grown));
    EXPECT_EQ(stack.GetLayerAt(1)->GetMatrix().m[4], 15.0f);
    EXPECT_EQ(stack.GetLayerAt(1)->GetMatrix().m[5], 14.0f);
    EXPECT_EQ(stack.GetLayerAt(0)->GetMatrix().m[4], 0.0f);
    stack.Undo(FALSE);
    EXPECT_TRUE(Snapshot(stack) == before);
}

TEST(CarriedLayers, ALayerAddedAfterTheChangeIsLeftAloneByItsUndo)
{
    CLayerStack stack;
    BuildStack(stack);
    RunChange(stack, kChanges[0], true);
    CDibImage img = Pattern(4, 4, 99);
    CLayer* added = stack.AddImageLayer(&img);
    added->Move(3, 3, TRUE);
    const LayerMatrix placed = added->GetMatrix();
    stack.Undo(FALSE);   // the move
    stack.Undo(FALSE);   // the addition
    stack.Undo(FALSE);   // the turn
    EXPECT_EQ(stack.GetLayerCount(), 4);
    stack.Redo(FALSE);
    stack.Redo(FALSE);
    stack.Redo(FALSE);
    ASSERT_EQ(stack.GetLayerAt(4), added);
    EXPECT_EQ(added->GetMatrix().m[4], placed.m[4]);
    EXPECT_EQ(added->GetMatrix().m[5], placed.m[5]);
}

}  // namespace
