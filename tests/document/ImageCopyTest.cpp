// The layer copy: byte for byte what a whole copy of the picture gives
// (header, palette, rows with their padding, alpha and selection), however
// many threads copy its rows.
#include "ImageCopy.h"
#include "KindsOfPicture.h"
#include "LayerTestImages.h"
#include "imagelib/DibAlphaWeights.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

::testing::AssertionResult SameBlocks(const CDibImage& a, const CDibImage& b)
{
    if (a.GetSize() != b.GetSize()) return ::testing::AssertionFailure() << "sizes " << a.GetSize() << ", " << b.GetSize();
    if (std::memcmp(a.GetDIB(), b.GetDIB(), size_t(a.GetSize())) != 0) return ::testing::AssertionFailure() << "blocks differ";
    const size_t plane = size_t(a.GetWidth()) * a.GetHeight();
    if (!a.AlphaGetBits() != !b.AlphaGetBits()) return ::testing::AssertionFailure() << "alpha in one only";
    if (a.AlphaGetBits() && std::memcmp(a.AlphaGetBits(), b.AlphaGetBits(), plane) != 0)
        return ::testing::AssertionFailure() << "alpha differs";
    if (a.SelectionIsValid() != b.SelectionIsValid()) return ::testing::AssertionFailure() << "selection in one only";
    for (LONG y = 0; y < LONG(a.GetHeight()); y++)
        for (LONG x = 0; x < LONG(a.GetWidth()); x++)
            if (a.SelectionIsInside(x, y) != b.SelectionIsInside(x, y))
                return ::testing::AssertionFailure() << "selection differs at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

TEST(ImageCopyTest, ACopyIsTheWholeCopyWithAnyThreads)
{
    // 37 wide: every row ends in padding; the grey one has a palette.
    CDibImage plain = Pattern(37, 53, 5);
    CDibImage planes = Pattern(37, 53, 9, 120);
    const RECT box = {3, 40, 20, 7};
    planes.SelectionAddRect(box);
    CDibImage grey = Pattern(37, 53, 2);
    grey.GrayScale();
    ASSERT_EQ(8u, grey.GetBpp());
    for (const CDibImage* source : {&plain, &planes, &grey}) {
        CDibImage whole;
        whole.Copy(*source);
        for (const int threads : {1, 3, 64}) {
            workerpool::ScopedThreads forced(threads);
            const std::unique_ptr<CDibImage> copy(CopyLayerImage(source));
            ASSERT_NE(nullptr, copy);
            EXPECT_TRUE(SameBlocks(whole, *copy)) << source->GetBpp() << " bits, " << threads << " threads";
        }
    }
}

// What an effect reads: a true-colour picture itself, any palette picture a
// true-colour copy of the same colours, alpha and selection, the picture
// left as it was.
TEST(ImageCopyTest, AnEffectReadsEveryKindAsTrueColour)
{
    for (const testsupport::PictureKind& kind : testsupport::PictureKinds()) {
        SCOPED_TRACE(kind.name);
        CDibImage picture = kind.make();
        picture.SelectionCreate();
        picture.SelectionAddRect(RECT{2, 10, 9, 3});
        const CDibImage before(picture);
        std::unique_ptr<CDibImage> copy;
        const CDibImage* read = TrueColourSource(&picture, copy);
        ASSERT_NE(nullptr, read);
        EXPECT_EQ(24u, read->GetBpp());
        EXPECT_EQ(picture.GetBpp() == 24, read == &picture);
        EXPECT_EQ(read == copy.get(), copy != nullptr);
        EXPECT_TRUE(testsupport::SameColours(before, *read));
        EXPECT_TRUE(read->SelectionIsInside(2, 5));
        EXPECT_FALSE(read->SelectionIsInside(12, 5));
        EXPECT_TRUE(testsupport::SamePicture(before, picture));
    }
    std::unique_ptr<CDibImage> none;
    EXPECT_EQ(nullptr, TrueColourSource(nullptr, none));
    // Without memory for the copy there is none to read.
    CDibImage palette = testsupport::PictureKinds()[0].make();
    SetLayerImageCopyFails(true);
    EXPECT_EQ(nullptr, TrueColourSource(&palette, none));
    SetLayerImageCopyFails(false);
}

// The blurs and resizes weigh colours by alpha only in true colour: a
// palette picture with an alpha plane reaches them as a panel or a command
// reads it, raised to true colour with its plane, so that its hidden colours
// weigh nothing there too.
TEST(ImageCopyTest, APalettePictureWithAnAlphaPlaneReachesAnEffectWeighed)
{
    CDibImage picture = testsupport::PictureKinds()[0].make();
    ASSERT_TRUE(picture.IsIndexed());
    picture.AlphaCreate();
    for (LONG y = 0; y < LONG(picture.GetHeight()); y++)
        for (LONG x = 0; x < LONG(picture.GetWidth()); x++) picture.AlphaSet(x, y, BYTE(x % 3 ? 255 : 0));
    EXPECT_FALSE(alphaweights::Weighed(picture));
    std::unique_ptr<CDibImage> copy;
    const CDibImage* read = TrueColourSource(&picture, copy);
    ASSERT_NE(nullptr, read);
    EXPECT_EQ(24u, read->GetBpp());
    EXPECT_TRUE(alphaweights::Weighed(*read));
    for (LONG y = 0; y < LONG(picture.GetHeight()); y++)
        for (LONG x = 0; x < LONG(picture.GetWidth()); x++) ASSERT_EQ(read->AlphaGet(x, y), picture.AlphaGet(x, y));
}

}  // namespace
