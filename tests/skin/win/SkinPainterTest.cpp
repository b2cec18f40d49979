// Skin pictures drawn as a frame of a strip and as nine parts, read back
// by pixels.
#include "win/GdiCanvas.h"

#include "skin/win/SkinPainter.h"

#include <gtest/gtest.h>

namespace {

using testsupport::Rgb;

constexpr uint32_t kBlackPaper = 0x000000;

// Each part of a 9 x 9 frame (corners 3) has its own colour, per frame.
uint32_t PartColour(int frame, int part) { return Rgb(0x20 + 0x18 * part, 0x40 + 0x80 * frame, 0x99); }

CDibImage TwoFramePicture()
{
    CDibImage picture(18, 9, 24);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 18; ++x) {
            // The frame is x / 9 and the parts count along rows of three: x 13, y 4 lies in frame
            // 1, row 1, column 1, which is part 1 * 3 + 1 = 4.
            const uint32_t c = PartColour(x / 9, (y / 3) * 3 + (x % 9) / 3);
            // The picture's rows run bottom-up.
            picture.SetPixelColor(x, 8 - y, RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0});
        }
    return picture;
}

TEST(SkinPainter, CornerCutKeepsCornersAndStretchesTheRest)
{
    CDibImage picture = TwoFramePicture();
    testsupport::GdiCanvas canvas(40, 30);
    canvas.Fill(kBlackPaper);
    DrawCornerCut(canvas.Dc(), &picture, 2, 1, CornerMargins::Uniform(3), CRect(2, 2, 32, 22));
    struct Case { int x, y, part; };
    // The destination is 30 x 20 with corners of 3, so the middle column runs from x 5 to 28 and
    // the middle row from y 5 to 18. The probes sit on both sides of those seams: x 28 is still
    // part 1, x 29 already part 2.
    const Case cases[] = {
        {2, 2, 0}, {4, 4, 0}, {5, 2, 1}, {28, 2, 1}, {29, 4, 2}, {31, 2, 2},
        {2, 5, 3}, {17, 12, 4}, {28, 18, 4}, {31, 18, 5}, {2, 19, 6}, {17, 21, 7}, {31, 21, 8},
    };
    for (const Case& c : cases) EXPECT_EQ(canvas.At(c.x, c.y), PartColour(1, c.part)) << c.x << "," << c.y;
    // Nothing outside the destination.
    EXPECT_EQ(canvas.At(1, 1), kBlackPaper);
    // The right and bottom edges are exclusive, so 32, 22 is already outside.
    EXPECT_EQ(canvas.At(32, 22), kBlackPaper);
}

TEST(SkinPainter, DestinationSmallerThanTheCornersDrawsOnlyCornersInside)
{
    CDibImage picture = TwoFramePicture();
    testsupport::GdiCanvas canvas(20, 20);
    canvas.Fill(kBlackPaper);
    // Two corners of 3 need 6 pixels a side and only 4 are there, yet the corner pixels probed
    // below still have to show their own corner's part.
    DrawCornerCut(canvas.Dc(), &picture, 2, 0, CornerMargins::Uniform(3), CRect(5, 5, 9, 9));
    EXPECT_EQ(canvas.At(5, 5), PartColour(0, 0));
    EXPECT_EQ(canvas.At(8, 8), PartColour(0, 8));
    EXPECT_EQ(canvas.At(8, 5), PartColour(0, 2));
    EXPECT_EQ(canvas.At(9, 9), kBlackPaper);
    EXPECT_EQ(canvas.At(4, 4), kBlackPaper);
}

TEST(SkinPainter, StripFrameAndEmptyPictures)
{
    CDibImage picture = TwoFramePicture();
    testsupport::GdiCanvas canvas(20, 20);
    canvas.Fill(kBlackPaper);
    DrawStripFrame(canvas.Dc(), &picture, 2, 1, CRect(0, 0, 9, 9));
    EXPECT_EQ(canvas.At(4, 4), PartColour(1, 4));
    EXPECT_EQ(canvas.At(0, 0), PartColour(1, 0));

    CDibImage empty;
    canvas.Fill(kBlackPaper);
    DrawCornerCut(canvas.Dc(), &empty, 1, 0, CornerMargins::Uniform(3), CRect(0, 0, 20, 20));
    // A null picture and one without pixels are both accepted and leave the paper as it was.
    DrawStripFrame(canvas.Dc(), nullptr, 4, 0, CRect(0, 0, 20, 20));
    EXPECT_EQ(canvas.At(10, 10), kBlackPaper);
}

}  // namespace
