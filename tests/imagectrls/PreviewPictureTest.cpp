// The picture a preview shows: a copy of its own or the caller's, borrowed.
// Switching between the two must never write into or free the caller's
// picture (run under the sanitizers natively).
#include "imagectrls/PreviewPicture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CDibImage> Solid(int w, int h, BYTE red)
{
    auto p = std::make_unique<CDibImage>(DWORD(w), DWORD(h), 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p->SetPixelColor(x, y, RGBQUAD{0, 0, red, 0});
    return p;
}

BYTE RedAt(const CDibImage& p) { return p.GetPixelColor(0, 0).rgbRed; }

TEST(PreviewPicture, CopyAndBorrowStayApart)
{
    auto first = Solid(4, 3, 10), second = Solid(6, 5, 20);
    {
        CPreviewPicture holder;
        EXPECT_EQ(holder.Get(), nullptr);
        EXPECT_TRUE(holder.Set(first.get(), kPictureBorrow));
        EXPECT_EQ(holder.Get(), first.get());
        EXPECT_TRUE(holder.IsBorrowed());

        // A copy after a borrow goes into a picture of the holder's own,
        // not into the borrowed one.
        EXPECT_TRUE(holder.Set(second.get(), kPictureCopy));
        EXPECT_NE(holder.Get(), first.get());
        EXPECT_NE(holder.Get(), second.get());
        EXPECT_FALSE(holder.IsBorrowed());
        EXPECT_EQ(holder.Width(), 6);
        EXPECT_EQ(holder.Height(), 5);
        EXPECT_EQ(RedAt(*holder.Get()), 20);
        EXPECT_EQ(first->GetWidth(), 4u);
        EXPECT_EQ(RedAt(*first), 10);

        // Borrowing again and copying again reuses the holder's copy.
        CDibImage* own = holder.Get();
        holder.Set(first.get(), kPictureBorrow);
        holder.Set(first.get(), kPictureCopy);
        EXPECT_EQ(holder.Get(), own);
        EXPECT_EQ(RedAt(*own), 10);
        EXPECT_EQ(RedAt(*second), 20);

        // The holder's own picture given back to it stays as it is.
        EXPECT_TRUE(holder.Set(own, kPictureCopy));
        EXPECT_EQ(holder.Get(), own);
        EXPECT_EQ(holder.Width(), 4);

        // It ends borrowing: only its copy is freed.
        holder.Set(second.get(), kPictureBorrow);
    }
    EXPECT_EQ(RedAt(*second), 20);
    EXPECT_EQ(second->GetWidth(), 6u);
}

TEST(PreviewPicture, NullPictureAndUnknownModeChangeNothing)
{
    auto picture = Solid(2, 2, 7);
    for (int mode : {int(kPictureCopy), int(kPictureBorrow), 2, -1}) {
        CPreviewPicture holder;
        holder.Set(picture.get(), kPictureBorrow);
        EXPECT_FALSE(holder.Set(nullptr, mode)) << mode;
        EXPECT_EQ(holder.Get(), picture.get()) << mode;
    }
    CPreviewPicture holder;
    EXPECT_FALSE(holder.Set(picture.get(), 2));
    EXPECT_EQ(holder.Get(), nullptr);
    EXPECT_EQ(holder.Width(), 0);
}

TEST(PreviewPicture, CopyTakesSelectionAndAlpha)
{
    auto picture = Solid(3, 3, 1);
    picture->AlphaCreate();
    picture->SelectionCreate();
    CPreviewPicture holder;
    holder.Set(picture.get(), kPictureCopy);
    EXPECT_TRUE(holder.Get()->AlphaIsValid());
    EXPECT_TRUE(holder.Get()->SelectionIsValid());
}

}  // namespace
