// The octree colour quantizer on packed bitmaps.
#include "EffectPictures.h"
#include "OctreeQuantizer.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace effecttest;

namespace {

// The members of RGBQUAD run blue, green, red, reserved, so the first entry has blue 10 and red
// 30.
const RGBQUAD kFive[5] = {{10, 20, 30, 0}, {200, 20, 30, 0}, {10, 220, 30, 0}, {10, 20, 230, 0}, {90, 90, 90, 0}};
const int kFiveCounts[5] = {7, 3, 5, 2, 4};

// An 8-bit picture holding the five colours with the counts above.
std::unique_ptr<CDibImage> FiveColours()
{
    // The width of 21 is the sum of the counts, 7 + 3 + 5 + 2 + 4, so the loop below fills the row
    // exactly.
    auto img = std::make_unique<CDibImage>(21, 1, 8);
    img->SetPalette(const_cast<RGBQUAD*>(kFive), 5);
    LONG x = 0;
    for (int i = 0; i < 5; i++)
        for (int n = 0; n < kFiveCounts[i]; n++) img->SetPixelIndex(x++, 0, BYTE(i));
    return img;
}

// Leaves the reserved byte out, so a table entry may hold anything there and still match.
bool Same(const RGBQUAD& a, const RGBQUAD& b)
{
    return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

TEST(OctreeQuantizer, FewColoursComeOutExactAndLeaveTheRestOfTheBuffer)
{
    auto img = FiveColours();
    COctreeQuantizer q(256, 8);
    ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
    RGBQUAD out[256];
    // A recognisable filler: entry 5 must still hold it afterwards, which shows that the table is
    // written for the five leaves and no further.
    memset(out, 0xAB, sizeof(out));
    q.GetColorTable(out);
    EXPECT_EQ(q.GetLeafCount(), 5u);
    for (const RGBQUAD& c : kFive) {
        bool found = false;
        // The entries come in tree order, which need not be that of kFive, so each colour is
        // searched for.
        for (int i = 0; i < 5; i++) found = found || Same(out[i], c);
        EXPECT_TRUE(found) << int(c.rgbRed) << "," << int(c.rgbGreen) << "," << int(c.rgbBlue);
    }
    EXPECT_EQ(out[5].rgbRed, 0xAB);
}

TEST(OctreeQuantizer, FewerThanSixteenMergesNeighboursInTreeOrderByCount)
{
    auto img = FiveColours();
    // The first quantizer keeps all five leaves and shows their order; the second has to merge the
    // same leaves into two entries.
    COctreeQuantizer all(256, 8), two(2, 8);
    ASSERT_TRUE(all.ProcessImage(img->GetDIB()));
    ASSERT_TRUE(two.ProcessImage(img->GetDIB()));
    RGBQUAD leaves[256], merged[2];
    all.GetColorTable(leaves);
    two.GetColorTable(merged);
    // Leaf counts in tree order, to weigh the groups 0..1 and 2..4.
    auto count = [&](const RGBQUAD& c) {
        for (int i = 0; i < 5; i++)
            if (Same(c, kFive[i])) return kFiveCounts[i];
        return 0;
    };
    // Half-open ranges of leaves with bounds j x 5 / 2 in whole numbers: 0, 2 and 5. The second
    // group takes the odd leaf.
    const int groups[2][2] = {{0, 2}, {2, 5}};
    for (int j = 0; j < 2; j++) {
        unsigned r = 0, g = 0, b = 0, n = 0;
        for (int i = groups[j][0]; i < groups[j][1]; i++) {
            const unsigned k = unsigned(count(leaves[i]));
            // Builds the mean weighted by pixel count. Were a group the colours with red 30 (7
            // pixels) and red 230 (2 pixels), it would come to (210 + 460) / 9 = 74 in whole
            // numbers.
            r += leaves[i].rgbRed * k, g += leaves[i].rgbGreen * k, b += leaves[i].rgbBlue * k, n += k;
        }
        EXPECT_EQ(merged[j].rgbRed, r / n);
        EXPECT_EQ(merged[j].rgbGreen, g / n);
        EXPECT_EQ(merged[j].rgbBlue, b / n);
    }
}

TEST(OctreeQuantizer, SevenBitsJoinColoursThatDifferInTheLowestBit)
{
    auto img = Solid(2, 1, Pixel(100, 100, 100));
    img->SetPixelColor(1, 0, Pixel(101, 101, 101), false);
    // 100 and 101 are 1100100 and 1100101 in binary. With seven levels the eighth bit of each
    // channel is not looked at, so both pixels end in one leaf, which holds their mean.
    COctreeQuantizer q(256, 7);
    ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
    EXPECT_EQ(q.GetLeafCount(), 1u);
    RGBQUAD out[1];
    q.GetColorTable(out);
    EXPECT_EQ(out[0].rgbRed, 100);  // (100 + 101) / 2
}

TEST(OctreeQuantizer, SingleColourGivesOneEntryForAnyCountAndNoneForZero)
{
    auto img = Solid(5, 5, Pixel(1, 2, 3));
    // The limits lie on both sides of sixteen, below which leaves are merged while the table is
    // being written.
    for (UINT n : {1u, 3u, 16u, 256u}) {
        COctreeQuantizer q(n, 8);
        ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
        // The second entry is a sentinel: one colour must fill one entry, whatever the limit.
        RGBQUAD out[2] = {{9, 9, 9, 9}, {9, 9, 9, 9}};
        q.GetColorTable(out);
        EXPECT_TRUE(Same(out[0], Pixel(1, 2, 3))) << n;
        EXPECT_EQ(out[1].rgbRed, 9);
    }
    // A limit of zero still accepts the picture, but reading the table must write nothing.
    COctreeQuantizer none(0, 8);
    ASSERT_TRUE(none.ProcessImage(img->GetDIB()));
    RGBQUAD out[1] = {{9, 9, 9, 9}};
    none.GetColorTable(out);
    EXPECT_EQ(out[0].rgbRed, 9);
}

TEST(OctreeQuantizer, ManyColoursAreReducedToTheLimit)
{
    auto img = MakePicture(Kind::Noise, 64, 64, 5);
    for (UINT n : {16u, 100u, 256u}) {
        COctreeQuantizer q(n, n <= 16 ? 8 : 7);
        ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
        EXPECT_LE(q.GetLeafCount(), n);
        // The lower bound catches a reduction that merges too far: a limit of 100 must leave
        // between 51 and 100 leaves.
        EXPECT_GT(q.GetLeafCount(), n / 2);
    }
}

TEST(OctreeQuantizer, UnsupportedOrBrokenBitmapsAreRefused)
{
    BITMAPINFOHEADER head = {};
    head.biSize = 40;
    head.biWidth = 2;
    head.biHeight = 2;
    head.biPlanes = 1;
    BYTE block[40 + 64] = {};
    // Each case has one thing wrong: four unsupported bit depths, a negative width, and 1000
    // palette entries where eight bits can address 256.
    struct Case {
        WORD bits;
        LONG width;
        DWORD colours;
    } cases[] = {{16, 2, 0}, {32, 2, 0}, {2, 2, 0}, {0, 2, 0}, {24, -2, 0}, {8, 2, 1000}};
    for (const Case& c : cases) {
        head.biBitCount = c.bits;
        head.biWidth = c.width;
        head.biClrUsed = c.colours;
        memcpy(block, &head, sizeof(head));
        COctreeQuantizer q(256, 8);
        EXPECT_FALSE(q.ProcessImage(block)) << c.bits;
        // After a refusal the quantizer must hold no colours, so asking for the table leaves the
        // sentinel alone.
        RGBQUAD out[1] = {{9, 9, 9, 9}};
        q.GetColorTable(out);
        EXPECT_EQ(out[0].rgbRed, 9);
    }
    COctreeQuantizer q(256, 8);
    EXPECT_FALSE(q.ProcessImage(nullptr));
}

TEST(OctreeQuantizer, IndicesPastThePaletteCountAsBlack)
{
    auto img = std::make_unique<CDibImage>(4, 1, 4);
    RGBQUAD pal[16] = {};
    pal[0] = Pixel(255, 255, 255);
    img->SetPalette(pal, 16);
    img->SetPixelIndex(0, 0, 0);
    img->SetPixelIndex(1, 0, 15);
    // Claim only one palette entry: index 15 must not be read past it.
    BYTE* dib = static_cast<BYTE*>(img->GetDIB());
    std::vector<BYTE> block(dib, dib + img->GetSize());
    BITMAPINFOHEADER head;
    memcpy(&head, block.data(), 40);
    head.biClrUsed = 1;
    memcpy(block.data(), &head, 40);
    // Removes palette entries 1 to 15, bytes 44 to 103, so that the pixels directly follow the
    // single entry the header now claims. A reader that looked up index 15 would land beyond the
    // palette.
    block.erase(block.begin() + 44, block.begin() + 40 + 64);
    COctreeQuantizer q(256, 8);
    ASSERT_TRUE(q.ProcessImage(block.data()));
    // One leaf is the white of index 0, the other the black that stands in for index 15.
    EXPECT_EQ(q.GetLeafCount(), 2u);
}

// Sums of a channel over more than 16.8 million pixels of 255 pass 2^32:
// those of a leaf, and those that merge the leaves for a short palette. A
// picture of one bit a pixel, two colours in two leaves, is the cheapest
// that shows both; one run asks for both sums.
TEST(OctreeQuantizer, LargePicturesDoNotOverflowTheSums)
{
    // 4200 x 4200 is 17,640,000 pixels. The 420,000 near-white ones leave 17,220,000 white, whose
    // sum of 255s is 4,391,100,000, already above 2^32 = 4,294,967,296 in one leaf.
    const LONG w = 4200, h = 4200, nearWhiteRows = 100;
    auto img = std::make_unique<CDibImage>(w, h, 1);
    RGBQUAD pal[2] = {Pixel(255, 255, 255), Pixel(255, 255, 254)};
    img->SetPalette(pal, 2);
    // Clearing makes all pixels index 0, white; the next line then sets the bits of the first 100
    // rows to index 1. The order matters, as the clear covers those rows too.
    memset(img->GetBits(0), 0, size_t(img->GetEffWidth()) * h);
    memset(img->GetBits(0), 0xFF, size_t(img->GetEffWidth()) * nearWhiteRows);
    // The limit of 1 does not reduce the tree, which keeps two leaves; they are merged when the
    // table is read, and that is where the second large sum arises.
    COctreeQuantizer q(1, 8);
    ASSERT_TRUE(q.ProcessImage(img->GetDIB()));
    ASSERT_EQ(q.GetLeafCount(), 2u);
    RGBQUAD out[1];
    q.GetColorTable(out);
    // Blue is 254 + the white pixels' share, below 1.
    EXPECT_TRUE(Same(out[0], Pixel(255, 255, 254)))
        << int(out[0].rgbRed) << "," << int(out[0].rgbGreen) << "," << int(out[0].rgbBlue);
}

}  // namespace
