// The part a panel previews of a picture with a selection, against the
// pixel-by-pixel cut it replaces: the same pixels, the same selection and
// the same box, over random selections (scattered pixels, runs touching the
// box's edges, shapes, inverted ones with a hole) and the odd ones (an
// empty selection, none at all).
#include "document/Compositing.h"
#include "imagelib/DibImage.h"
#include "panels/SelectedPart.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The cut as it was made a pixel at a time.
std::unique_ptr<CDibImage> PixelByPixelPart(CDibImage& image)
{
    RECT box;
    image.SelectionGetBox(box);
    const LONG height = LONG(image.GetHeight());
    auto part = std::make_unique<CDibImage>();
    if (!image.Crop(box.left, height - box.top, box.right, height - box.bottom, part.get())) return nullptr;
    const LONG w = LONG(part->GetWidth()), h = LONG(part->GetHeight());
    if (!part->SelectionAddRect(RECT{0, h, w, 0})) return nullptr;
    for (LONG y = 0; y < h; ++y)
        for (LONG x = 0; x < w; ++x)
            if (!image.SelectionIsInside(box.left + x, box.bottom + y)) part->SelectionRemovePixel(x, y);
    return part;
}

// A 24-bit picture whose width pads its rows, every pixel different.
CDibImage Picture()
{
    CDibImage picture(97, 61, 24);
    for (LONG y = 0; y < 61; ++y)
        for (LONG x = 0; x < 97; ++x)
            picture.SetPixelColor(x, y, RGBQUAD{BYTE(x * 2), BYTE(y * 4), BYTE(x ^ y), 0});
    return picture;
}

// Where the two parts differ; empty when they do not.
std::string PartDifference(CDibImage& expected, CDibImage& actual)
{
    if (expected.GetWidth() != actual.GetWidth() || expected.GetHeight() != actual.GetHeight()) return "size";
    RECT a, b;
    expected.SelectionGetBox(a);
    actual.SelectionGetBox(b);
    if (a.left != b.left || a.top != b.top || a.right != b.right || a.bottom != b.bottom) return "selection box";
    CDibImage maskA, maskB;
    if (!expected.SelectionSplit(&maskA) || !actual.SelectionSplit(&maskB)) return "no selection";
    for (DWORD y = 0; y < expected.GetHeight(); ++y) {
        const size_t bytes = size_t(expected.GetWidth()) * 3;
        if (memcmp(expected.GetBits(y), actual.GetBits(y), bytes) != 0) return "pixels of row " + std::to_string(y);
        if (memcmp(maskA.GetBits(y), maskB.GetBits(y), expected.GetWidth()) != 0)
            return "selection of row " + std::to_string(y);
    }
    return "";
}

TEST(SelectedPart, CutsAsThePixelByPixelWayDid)
{
    std::mt19937 random(20261215);
    const auto scatter = [&](CDibImage& p, int count) {
        std::uniform_int_distribution<int> x(0, 96), y(0, 60);
        for (int i = 0; i < count; ++i) p.SelectionAddPixel(x(random), y(random));
    };
    const auto rects = [&](CDibImage& p, int count) {
        std::uniform_int_distribution<int> x(-5, 101), y(-5, 65);
        for (int i = 0; i < count; ++i) p.SelectionAddRect(RECT{x(random), y(random), x(random), y(random)});
    };
    const struct {
        const char* name;
        std::function<void(CDibImage&)> select;
    } cases[] = {
        {"scattered pixels", [&](CDibImage& p) { scatter(p, 700); }},
        {"one pixel in a corner", [&](CDibImage& p) { p.SelectionAddPixel(96, 0); }},
        {"rectangles reaching the edges", [&](CDibImage& p) { rects(p, 6); }},
        {"an ellipse and scattered pixels",
         [&](CDibImage& p) {
             p.SelectionAddEllipse(RECT{10, 50, 80, 5});
             scatter(p, 200);
         }},
        {"inverted, a hole in the middle",
         [&](CDibImage& p) {
             p.SelectionAddRect(RECT{30, 40, 60, 20});
             InvertSelection(&p);
         }},
        {"inverted, a random hole",
         [&](CDibImage& p) {
             rects(p, 3);
             scatter(p, 300);
             InvertSelection(&p);
         }},
        {"inverted in place, its box kept",
         [&](CDibImage& p) {
             p.SelectionAddRect(RECT{20, 30, 70, 10});
             scatter(p, 100);
             p.SelectionInvert();
         }},
        {"an empty selection", [&](CDibImage& p) { p.SelectionCreate(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CDibImage picture = Picture();
        c.select(picture);
        ASSERT_TRUE(picture.SelectionIsValid());
        std::unique_ptr<CDibImage> expected = PixelByPixelPart(picture);
        std::unique_ptr<CDibImage> actual(SelectedPart(picture));
        ASSERT_EQ(expected != nullptr, actual != nullptr);
        if (expected) EXPECT_EQ("", PartDifference(*expected, *actual));
    }
}

TEST(SelectedPart, NoneWithoutASelection)
{
    CDibImage picture = Picture();
    EXPECT_EQ(nullptr, SelectedPart(picture));
    CDibImage empty;
    EXPECT_EQ(nullptr, SelectedPart(empty));
}

}  // namespace
