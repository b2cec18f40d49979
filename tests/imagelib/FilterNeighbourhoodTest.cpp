// Neighbourhood filters: kernels, erosion, dilation, median, contour, jitter
// and repair, each compared with a plain reference that reads every
// neighbour through GetPixelColor, on random pictures of every depth with and
// without a selection and transparent colour; known results and refusals.
#include "DibImage.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using dibtest::Quad;
using filtertest::Bgr;

namespace {

// Lo and Hi give the first and last offset of a window of k pixels: -1 ... 1 for 3, -1 ... 0 for 2
// and -2 ... 1 for 4. Even windows therefore reach further left and down. Offset 0 is inside for
// any k from 1 up.
LONG Lo(LONG k) { return -(k / 2); }
LONG Hi(LONG k) { return k - k / 2 - 1; }

// The shared frame: a copy receives each selected pixel's value computed
// from the picture itself, then replaces it.
void RefFrame(CDibImage& img, const std::function<RGBQUAD(LONG, LONG)>& at)
{
    // The callback reads img while the results go to out, so a pixel already computed never
    // becomes the input of its neighbour. Only after the walk does Transfer replace the picture.
    CDibImage out(img, img.SelectionIsValid(), true, true);
    filtertest::WalkSelection(img, [&](LONG x, LONG y) { out.SetPixelColor(x, y, at(x, y)); });
    img.Transfer(out);
}

// A true-colour picture whose alpha plane hides something: each neighbour
// reads as alpha / 255 of its colour and the rest of the window's mean colour
// weighed by alpha and the kernel's magnitudes (a hidden neighbour reads as
// that mean, an opaque one as itself). A pixel whose window met hidden
// neighbours only keeps its own colour.
void RefFilterWeighed(CDibImage& img, const std::vector<LONG>& kernel, LONG k, LONG factor, LONG offset)
{
    double total = 0;
    // The sum of all weights, including those over hidden neighbours, is needed below to work out
    // how much weight the mean colour must take over.
    for (LONG e : kernel) total += double(e);
    RefFrame(img, [&](LONG x, LONG y) {
        double s[3] = {0, 0, 0}, a = 0, mag[3] = {0, 0, 0}, magA = 0;
        for (LONG j = Lo(k); j <= Hi(k); j++) {
            for (LONG i = Lo(k); i <= Hi(k); i++) {
                const RGBQUAD c = img.GetPixelColor(x + j, y + i);
                const double w = double(kernel[size_t((j - Lo(k)) + k * (i - Lo(k)))]);
                const double al = c.rgbReserved, m = std::fabs(w);
                // Such a neighbour adds nothing to any of the sums; its share is made up through
                // total when the mean is applied.
                if (w == 0 || al == 0) continue;
                const int ch[3] = {c.rgbRed, c.rgbGreen, c.rgbBlue};
                // The signed weights build the filter sum, while their magnitudes build the mean.
                // With signed weights the divisor of the mean could cancel to zero in a kernel
                // such as Edges.
                for (int n = 0; n < 3; n++) s[n] += w * al * ch[n], mag[n] += m * al * ch[n];
                a += w * al;
                magA += m * al;
            }
        }
        // No visible neighbour carried weight, so there is no mean to divide out.
        if (magA == 0) return img.GetPixelColor(x, y);
        int v[3];
        for (int n = 0; n < 3; n++) {
            const double mean = mag[n] / magA;
            // Each neighbour counts as (al * c + (255 - al) * mean) / 255, and summing that over
            // the window gives this line. Example: nine weights of 1, one opaque neighbour of 90,
            // eight hidden. Then s = 22950, a = 255, total = 9 and mean = 90, so the sum is (22950
            // + 90 * 2040) / 255 = 810, and a factor of 9 gives 90.
            const int64_t sum = std::llround((s[n] + mean * (255 * total - a)) / 255);
            const int64_t r = (factor ? sum / factor : sum) + offset;
            v[n] = int(std::min<int64_t>(255, std::max<int64_t>(0, r)));
        }
        return Bgr(v[0], v[1], v[2]);
    });
}

void RefFilter(CDibImage& img, const std::vector<LONG>& kernel, LONG k, LONG factor, LONG offset)
{
    // The exact integer path below ignores alpha, so it is valid only when no pixel is hidden.
    if (dibtest::HidesSomething(img)) {
        RefFilterWeighed(img, kernel, k, factor, offset);
        return;
    }
    RefFrame(img, [&](LONG x, LONG y) {
        // Weights go up to 0x7FFFFFFF and are multiplied by levels up to 255, which needs 64-bit
        // sums.
        int64_t s[3] = {0, 0, 0};
        for (LONG j = Lo(k); j <= Hi(k); j++) {
            for (LONG i = Lo(k); i <= Hi(k); i++) {
                // The window may reach past the border; a position outside reads pixel (0, 0), as
                // KnownResults shows.
                const RGBQUAD c = img.GetPixelColor(x + j, y + i);
                // The index runs along x first, and kernel row 0 belongs to y - 1. For k = 3, j =
                // 1 and i = -1 it is 2 + 3 * 0 = 2, the neighbour below and to the right.
                const int64_t w = kernel[size_t((j - Lo(k)) + k * (i - Lo(k)))];
                s[0] += c.rgbRed * w;
                s[1] += c.rgbGreen * w;
                s[2] += c.rgbBlue * w;
            }
        }
        int v[3];
        for (int n = 0; n < 3; n++) {
            // Factor 0 means no division. Otherwise the integer division drops the fraction
            // towards zero before the offset is added: a sum of -7 with factor 2 and offset 10
            // gives 7.
            const int64_t r = (factor ? s[n] / factor : s[n]) + offset;
            v[n] = int(std::min<int64_t>(255, std::max<int64_t>(0, r)));
        }
        return Bgr(v[0], v[1], v[2]);
    });
}

// With hidden pixels the picks pass over hidden neighbours, and a hidden
// pixel keeps its colour (the median's takes that of its visible ones).
bool Hidden(const CDibImage& img, bool hides, LONG x, LONG y)
{
    // The flag comes first because the fourth byte says something about visibility only in a
    // picture that hides pixels; in others a zero there must not drop the neighbour.
    return hides && img.GetPixelColor(x, y).rgbReserved == 0;
}

// Serves erosion (minimum) and dilation (maximum). The channels are ranked separately, so the
// result can be a colour that no pixel of the window has.
void RefRank(CDibImage& img, LONG k, bool minimum)
{
    const bool hides = dibtest::HidesSomething(img);
    RefFrame(img, [&](LONG x, LONG y) {
        // The start values are the neutral ones for each search, so the first visible neighbour
        // replaces them. The pixel itself is in the window and visible here, so they never survive
        // to the result.
        int v[3] = {minimum ? 255 : 0, minimum ? 255 : 0, minimum ? 255 : 0};
        if (Hidden(img, hides, x, y)) return img.GetPixelColor(x, y);
        for (LONG j = Lo(k); j <= Hi(k); j++) {
            for (LONG i = Lo(k); i <= Hi(k); i++) {
                if (Hidden(img, hides, x + j, y + i)) continue;
                const RGBQUAD c = img.GetPixelColor(x + j, y + i);
                const int ch[3] = {c.rgbRed, c.rgbGreen, c.rgbBlue};
                for (int n = 0; n < 3; n++) v[n] = minimum ? std::min(v[n], ch[n]) : std::max(v[n], ch[n]);
            }
        }
        return Bgr(v[0], v[1], v[2]);
    });
}

// Median by grey level; colours of equal grey are ordered by red, green,
// blue so that the answer is one defined colour.
void RefMedian(CDibImage& img, LONG k)
{
    std::vector<RGBQUAD> window;
    const bool hides = dibtest::HidesSomething(img);
    RefFrame(img, [&](LONG x, LONG y) {
        window.clear();
        for (LONG j = Lo(k); j <= Hi(k); j++)
            for (LONG i = Lo(k); i <= Hi(k); i++)
                if (!Hidden(img, hides, x + j, y + i)) window.push_back(img.GetPixelColor(x + j, y + i));
        // Unlike RefRank, a hidden pixel is not returned early; it keeps its colour only when the
        // whole window is hidden.
        if (window.empty()) return img.GetPixelColor(x, y);
        std::sort(window.begin(), window.end(), [](const RGBQUAD& a, const RGBQUAD& b) {
            const int d = CDibImage::CompareColors(&a, &b);
            if (d) return d < 0;
            if (a.rgbRed != b.rgbRed) return a.rgbRed < b.rgbRed;
            if (a.rgbGreen != b.rgbGreen) return a.rgbGreen < b.rgbGreen;
            return a.rgbBlue < b.rgbBlue;
        });
        // For an even count this is the upper of the two middle entries: four entries give index
        // 2. Skipped hidden neighbours can make the count even for odd k too.
        const RGBQUAD c = window[window.size() / 2];
        return Bgr(c.rgbRed, c.rgbGreen, c.rgbBlue);
    });
}

void RefContour(CDibImage& img)
{
    const bool hides = dibtest::HidesSomething(img);
    RefFrame(img, [&](LONG x, LONG y) {
        const RGBQUAD p = img.GetPixelColor(x, y);
        if (Hidden(img, hides, x, y)) return p;
        // The maxima start at 0 and need a neighbour brighter than the pixel to move, so a flat
        // window ends at 255 - 0, which is white.
        int mr = 0, mg = 0, mb = 0;
        for (LONG j = -1; j <= 1; j++) {
            for (LONG i = -1; i <= 1; i++) {
                if (Hidden(img, hides, x + j, y + i)) continue;
                const RGBQUAD q = img.GetPixelColor(x + j, y + i);
                if (q.rgbBlue - p.rgbBlue > mb) mb = q.rgbBlue;
                if (q.rgbGreen - p.rgbGreen > mg) mg = q.rgbGreen;
                if (q.rgbRed - p.rgbRed > mr) mr = q.rgbRed;
            }
        }
        return Bgr(255 - mr, 255 - mg, 255 - mb);
    });
}

// Jitter does not use RefFrame, because it moves palette indices and alpha along with the colour.
void RefJitter(CDibImage& img, LONG radius)
{
    CDibImage out(img, img.SelectionIsValid(), true, true);
    filtertest::WalkSelection(img, [&](LONG x, LONG y) {
        // Two draws are taken per pixel, the one for x first, in the order of the walk. A
        // different number or order would shift the random sequence for all later pixels.
        const double r1 = filtertest::Rand15(), r2 = filtertest::Rand15();
        // The draw is scaled to -radius ... radius and cut towards zero. With radius 2, a draw of
        // 32767 moves by 2, while 20000 gives 0.44 and stays.
        LONG sx = x + LONG((r1 / 32767 - 0.5) * 2 * radius);
        LONG sy = y + LONG((r2 / 32767 - 0.5) * 2 * radius);
        // If either coordinate falls outside, both go back, so a pixel near the border is not
        // moved along one axis alone.
        if (!img.IsInside(sx, sy)) {
            sx = x;
            sy = y;
        }
        // Copying the index keeps the exact palette entry even when several entries have the same
        // colour.
        if (img.IsIndexed()) out.SetPixelIndex(x, y, img.GetPixelIndex(sx, sy));
        else out.SetPixelColor(x, y, img.GetPixelColor(sx, sy));
        if (img.AlphaIsValid()) out.AlphaSet(x, y, img.AlphaGet(sx, sy));
    });
    img.Transfer(out);
}

// One operation in two forms: fast returns the library's answer so that the test can check it,
// while ref changes its picture without reporting anything.
struct NeighbourCase {
    std::string name;
    std::function<bool(CDibImage&)> fast;
    std::function<void(CDibImage&)> ref;
};

// Taking an element list makes Kernel({3}) a single weight of 3, whereas the vectors written with
// round brackets in Cases give a count and a value.
std::vector<LONG> Kernel(std::initializer_list<LONG> v) { return std::vector<LONG>(v); }

NeighbourCase KernelCase(const std::string& name, std::vector<LONG> kernel, LONG k, LONG factor, LONG offset)
{
    // Both lambdas keep their own copy of the kernel, since the parameter is gone when they run.
    // The first is mutable because Filter is handed a pointer to non-const weights.
    return {name,
            [=](CDibImage& i) mutable { return i.Filter(kernel.data(), k, factor, offset); },
            [=](CDibImage& i) { RefFilter(i, kernel, k, factor, offset); }};
}

std::vector<NeighbourCase> Cases()
{
    // The kernels cover factors that are zero, negative and large, and weights without symmetry,
    // which would reveal swapped axes. In Huge, two weights of 0x7FFFFFFF divided by the same
    // factor leave the plain sum of two pixels, but only if the running sum does not overflow.
    std::vector<NeighbourCase> cases = {
        KernelCase("Blur3", Kernel({1, 1, 1, 1, 1, 1, 1, 1, 1}), 3, 9, 0),
        KernelCase("Soften", Kernel({1, 1, 1, 1, 8, 1, 1, 1, 1}), 3, 16, 0),
        KernelCase("Edges", Kernel({-1, -1, -1, -1, 8, -1, -1, -1, -1}), 3, -1, 255),
        KernelCase("Emboss", Kernel({0, 0, -1, 0, 0, 0, 1, 0, 0}), 3, 0, 127),
        KernelCase("Asymmetric", Kernel({0, 1, 0, 0, 0, 0, 0, 0, 3}), 3, 2, -5),
        KernelCase("One", Kernel({3}), 1, 2, 1),
        KernelCase("Box5", std::vector<LONG>(25, 1), 5, 25, 0),
        KernelCase("Box7Negative", std::vector<LONG>(49, -2), 7, -49, 3),
        KernelCase("Wide", Kernel({300, -200, 0, 0, 500, 0, 0, -100, 50}), 3, 777, 10),
        KernelCase("Box5Wide", std::vector<LONG>(25, 90), 5, 2250, 0),
        KernelCase("Huge", Kernel({0, 0, 0, 0, 0x7FFFFFFF, 0, 0, 0, 0x7FFFFFFF}), 3, 0x7FFFFFFF, 0),
    };
    std::vector<LONG> ramp(25);
    // Weights cycle through -3 ... 3 and the 25 of them add up to -6, so a flat area of level 70
    // gives -420 / 7 + 64 = 4.
    for (size_t i = 0; i < ramp.size(); i++) ramp[i] = LONG(i % 7) - 3;
    cases.push_back(KernelCase("Ramp5", ramp, 5, 7, 64));
    // Even sizes are included because their windows are not centred on the pixel.
    for (LONG k : {1, 2, 3, 4, 5}) {
        cases.push_back({"Erode" + std::to_string(k), [k](CDibImage& i) { return i.Erode(k); },
                         [k](CDibImage& i) { RefRank(i, k, true); }});
        cases.push_back({"Dilate" + std::to_string(k), [k](CDibImage& i) { return i.Dilate(k); },
                         [k](CDibImage& i) { RefRank(i, k, false); }});
        cases.push_back({"Median" + std::to_string(k), [k](CDibImage& i) { return i.Median(k); },
                         [k](CDibImage& i) { RefMedian(i, k); }});
    }
    cases.push_back({"Contour", [](CDibImage& i) { return i.Contour(); }, [](CDibImage& i) { RefContour(i); }});
    for (LONG r : {0, 1, 2, 9}) {
        cases.push_back({"Jitter" + std::to_string(r), [r](CDibImage& i) { return i.Jitter(r); },
                         [r](CDibImage& i) { RefJitter(i, r); }});
    }
    return cases;
}

TEST(FilterNeighbourhood, MatchesPlainReferenceOnRandomPictures)
{
    for (const NeighbourCase& c : Cases()) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(c.name + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
            // Jitter draws random numbers, so the generator is reset before each side; both then
            // see the same sequence.
            srand(p.seed);
            EXPECT_TRUE(c.fast(*fast));
            srand(p.seed);
            c.ref(*ref);
            EXPECT_TRUE(filtertest::Same(*ref, *fast));
            EXPECT_EQ(fast->SelectionIsValid(), p.selection != 0);
        }
    }
}

// Photo-like smooth pictures have many equal grey levels in a window, where
// the median's choice among equal greys shows.
TEST(FilterNeighbourhood, MedianOnFlatAreasMatchesReference)
{
    CDibImage fast(40, 30, 24);
    // Red and green are constant over blocks of 4 x 3 pixels, while blue cycles through 0, 40 and
    // 80 along diagonals, so a window holds many repeated colours.
    for (LONG y = 0; y < 30; y++)
        for (LONG x = 0; x < 40; x++) fast.SetPixelColor(x, y, Bgr((x / 4) * 9, (y / 3) * 11, ((x + y) % 3) * 40));
    CDibImage ref(fast);
    // The pictures are not reset between sizes, so size 5 works on the result of size 3.
    for (LONG k : {3, 5}) {
        ASSERT_TRUE(fast.Median(k));
        RefMedian(ref, k);
        EXPECT_TRUE(filtertest::Same(ref, fast)) << k;
    }
}

TEST(FilterNeighbourhood, KnownResults)
{
    CDibImage flat(6, 5, 24);
    flat.Clear(90);
    LONG blur[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    ASSERT_TRUE(flat.Filter(blur, 3, 9, 0));
    EXPECT_EQ(flat.GetPixelColor(3, 2).rgbRed, 90);
    LONG centre[9] = {0, 0, 0, 0, 1, 0, 0, 0, 0};
    // Factor 0 skips the division, so the single centre weight returns 90 and the offset makes it
    // 100.
    ASSERT_TRUE(flat.Filter(centre, 3, 0, 10));
    EXPECT_EQ(flat.GetPixelColor(0, 0).rgbBlue, 100);

    // Kernel row 0 weighs the row below: the picture moves up one row.
    CDibImage rows(3, 3, 24);
    for (LONG y = 0; y < 3; y++)
        for (LONG x = 0; x < 3; x++) rows.SetPixelColor(x, y, Bgr(10 * (y + 1), 0, 0));
    LONG below[9] = {0, 1, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(rows.Filter(below, 3, 0, 0));
    // Pixel (1, 2) takes its value from row 1, which holds 20.
    EXPECT_EQ(rows.GetPixelColor(1, 2).rgbRed, 20);
    EXPECT_EQ(rows.GetPixelColor(1, 1).rgbRed, 10);
    EXPECT_EQ(rows.GetPixelColor(1, 0).rgbRed, 10);   // outside reads pixel (0, 0)

    // Erode(2) and Dilate(2): the pixel, left, below and below-left.
    CDibImage dot(4, 4, 24);
    dot.Clear(0);
    dot.SetPixelColor(1, 1, Bgr(200, 200, 200));
    CDibImage dilated(dot);
    ASSERT_TRUE(dilated.Dilate(2));
    // The window reaches one pixel left and one down, so the dot at (1, 1) is seen from itself and
    // from the pixels to its right, above and above right.
    for (LONG y = 0; y < 4; y++)
        for (LONG x = 0; x < 4; x++)
            EXPECT_EQ(dilated.GetPixelColor(x, y).rgbRed, (x == 1 || x == 2) && (y == 1 || y == 2) ? 200 : 0) << x << "," << y;

    CDibImage speck(5, 5, 24);
    speck.Clear(0);
    speck.SetPixelColor(2, 2, Bgr(255, 255, 255));
    // Eight of the nine window values are 0, so the middle one is 0 and the speck disappears.
    ASSERT_TRUE(speck.Median(3));
    EXPECT_EQ(speck.GetPixelColor(2, 2).rgbRed, 0);

    CDibImage edge(3, 1, 24);
    edge.Clear(0);
    edge.SetPixelColor(1, 0, Bgr(200, 200, 200));
    ASSERT_TRUE(edge.Contour());
    // The dark pixel at the end sees its neighbour of 200, so each channel becomes 255 - 200 = 55.
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(edge.GetPixelColor(2, 0)), RGB(55, 55, 55));
    CDibImage uniform(4, 4, 24);
    uniform.Clear(77);
    ASSERT_TRUE(uniform.Contour());
    EXPECT_EQ(CDibImage::RGBQUADtoRGB(uniform.GetPixelColor(2, 2)), RGB(255, 255, 255));

    std::unique_ptr<CDibImage> still(dibtest::NewRandom(7, 6, 24, 8, true));
    const CDibImage before(*still);
    ASSERT_TRUE(still->Jitter(0));
    EXPECT_TRUE(filtertest::Same(before, *still));
}

TEST(FilterNeighbourhood, EscapeKeepsRowsNotReached)
{
    std::unique_ptr<CDibImage> img(dibtest::NewRandom(9, 6, 24, 4));
    const CDibImage before(*img);
    img->SetEscape(1);
    // The escape is set before the call, so no row is processed. Being stopped is not an error:
    // the call still answers true and unreached rows keep their pixels.
    ASSERT_TRUE(img->Median(3));
    EXPECT_TRUE(filtertest::Same(before, *img));
}

// Bad input: the operation answers false and the picture stays as it was.
TEST(FilterNeighbourhood, RefusalsLeaveThePictureUnchanged)
{
    LONG kernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // Filter refuses even sizes, although erosion, dilation and median accept them. The huge
    // median would need a window of 2^20 x 2^20 = 2^40 entries.
    const std::pair<const char*, std::function<bool(CDibImage&)>> calls[] = {
        {"Filter size 0", [&](CDibImage& i) { return i.Filter(kernel, 0, 1, 0); }},
        {"Filter size 2", [&](CDibImage& i) { return i.Filter(kernel, 2, 1, 0); }},
        {"Filter size -3", [&](CDibImage& i) { return i.Filter(kernel, -3, 1, 0); }},
        {"Filter null kernel", [&](CDibImage& i) { return i.Filter(NULL, 3, 1, 0); }},
        {"Erode 0", [](CDibImage& i) { return i.Erode(0); }},
        {"Dilate -1", [](CDibImage& i) { return i.Dilate(-1); }},
        {"Median 0", [](CDibImage& i) { return i.Median(0); }},
        {"Median huge", [](CDibImage& i) { return i.Median(1 << 20); }},
        {"Jitter -2", [](CDibImage& i) { return i.Jitter(-2); }},
        {"Repair -0.5", [](CDibImage& i) { return i.Repair(-0.5f, 1, 0); }},
    };
    // One palette picture and one true-colour picture, so that both kinds of storage meet the
    // refusals.
    for (DWORD bpp : {8u, 24u}) {
        std::unique_ptr<CDibImage> img(dibtest::NewRandom(7, 5, bpp, 12));
        const CDibImage before(*img);
        // All calls share one picture, and it is compared after each call, so the first message
        // names the call that changed it.
        for (const auto& call : calls) {
            EXPECT_FALSE(call.second(*img)) << call.first;
            EXPECT_TRUE(filtertest::Same(before, *img)) << call.first;
        }
    }
    CDibImage empty;
    EXPECT_FALSE(empty.Filter(kernel, 3, 1, 0));
    EXPECT_FALSE(empty.Erode(2));
    EXPECT_FALSE(empty.Dilate(2));
    EXPECT_FALSE(empty.Median(3));
    EXPECT_FALSE(empty.Contour());
    EXPECT_FALSE(empty.Jitter(2));
    EXPECT_FALSE(empty.Repair(0.5f, 1, 0));
}

// ---------------------------------------------------------------- Repair

class RepairAccess : public CDibImage {
public:
    using CDibImage::RepairChannel;
};

// One smoothing step on a single 8-bit channel: each inner pixel moves by radius times a curvature
// term built from its eight neighbours. All reads come from ch and all writes go to out, so the
// order of the loops does not affect the result.
void RefRepairChannel(CDibImage& ch, float radius)
{
    CDibImage out(ch);
    const LONG w = LONG(ch.GetWidth()), h = LONG(ch.GetHeight());
    const auto I = [&](LONG x, LONG y) { return double(ch.GetPixelIndex(x, y)); };
    // The outermost pixels lack neighbours and keep their value. With a width or height below 3
    // the loops do not run at all, and the channel stays as it was.
    for (LONG x = 1; x <= w - 2; x++) {
        for (LONG y = 1; y <= h - 2; y++) {
            // First derivatives are half the difference of the two neighbours, ixx and iyy are
            // second differences, and ixy is taken from the four diagonal neighbours.
            const double ix = (I(x + 1, y) - I(x - 1, y)) * 0.5, iy = (I(x, y + 1) - I(x, y - 1)) * 0.5;
            const double ixx = I(x + 1, y) - 2 * I(x, y) + I(x - 1, y);
            const double iyy = I(x, y + 1) - 2 * I(x, y) + I(x, y - 1);
            const double ixy = (I(x + 1, y + 1) + I(x - 1, y - 1) - I(x - 1, y + 1) - I(x + 1, y - 1)) * 0.25;
            const double num = (1 + iy * iy) * ixx - ix * iy * ixy + (1 + ix * ix) * iyy;
            const double den = 1 + ix * ix + iy * iy;
            // The divisor is at least 1, so it cannot be zero. Example: a pixel of 80 among
            // neighbours of 40 has ix = iy = ixy = 0 and ixx = iyy = -80, so num = -160 and den =
            // 1; radius 0.25 brings it to 80 - 40 = 40.
            out.SetPixelIndex(x, y, BYTE(filtertest::Limit(I(x, y) + radius * num / den)));
        }
    }
    ch.Transfer(out);
}

TEST(FilterRepair, ChannelStepMatchesReference)
{
    for (const filtertest::Picture& p : filtertest::Pictures()) {
        // The step reads and writes palette indices as levels, so pictures of other depths are
        // skipped.
        if (p.bpp != 8) continue;
        SCOPED_TRACE(filtertest::Name(p));
        std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
        RepairAccess access;
        ASSERT_TRUE(access.RepairChannel(fast.get(), 0.7f));
        RefRepairChannel(*ref, 0.7f);
        EXPECT_TRUE(filtertest::Same(*ref, *fast));
    }
}

TEST(FilterRepair, UniformAndThinChannelsStay)
{
    RepairAccess access;
    CDibImage flat(6, 6, 8);
    flat.SetGrayPalette();
    // All differences in a uniform channel are zero, so even the full radius must not move a
    // pixel.
    flat.Clear(40);
    const CDibImage flatBefore(flat);
    ASSERT_TRUE(access.RepairChannel(&flat, 1.0f));
    EXPECT_TRUE(filtertest::Same(flatBefore, flat));
    // One pixel wide means no inner pixels; the call still succeeds and changes nothing.
    std::unique_ptr<CDibImage> thin(dibtest::NewRandom(1, 9, 8, 3));
    const CDibImage thinBefore(*thin);
    ASSERT_TRUE(access.RepairChannel(thin.get(), 1.0f));
    EXPECT_TRUE(filtertest::Same(thinBefore, *thin));
    EXPECT_FALSE(access.RepairChannel(NULL, 1.0f));
    std::unique_ptr<CDibImage> noisy(dibtest::NewRandom(8, 8, 8, 4));
    const CDibImage noisyBefore(*noisy);
    ASSERT_TRUE(access.RepairChannel(noisy.get(), 0.5f));
    // Shows that the step does change something, which the uniform and thin channels above cannot
    // tell.
    EXPECT_FALSE(filtertest::Same(noisyBefore, *noisy));
}

TEST(FilterRepair, RepairIsSplitSmoothCombine)
{
    // The same number selects the split here and is handed to Combine below; both must name the
    // same colour space. Space 0 takes the default branch, RGB.
    for (LONG space = 0; space <= 4; space++) {
        for (const filtertest::Picture& p : filtertest::Pictures()) {
            SCOPED_TRACE(std::to_string(space) + " " + filtertest::Name(p));
            std::unique_ptr<CDibImage> fast = filtertest::Make(p), ref = filtertest::Make(p);
            ASSERT_TRUE(fast->Repair(0.4f, 2, space));
            CDibImage c[3];
            switch (space) {
            case 1: ref->SplitHSL(&c[0], &c[1], &c[2]); break;
            case 2: ref->SplitYUV(&c[0], &c[1], &c[2]); break;
            case 3: ref->SplitYIQ(&c[0], &c[1], &c[2]); break;
            case 4: ref->SplitXYZ(&c[0], &c[1], &c[2]); break;
            default: ref->SplitRGB(&c[0], &c[1], &c[2]); break;
            }
            // Both iterations finish before the channels are combined. The channels do not
            // influence one another, so only the number of steps on each matters.
            for (int it = 0; it < 2; it++)
                for (CDibImage& ch : c) RefRepairChannel(ch, 0.4f);
            CDibImage a;
            // The three channels carry no alpha, so it is split off first and given to Combine
            // separately.
            if (ref->AlphaIsValid()) ref->AlphaSplit(&a);
            ASSERT_TRUE(ref->Combine(&c[0], &c[1], &c[2], ref->AlphaIsValid() ? &a : NULL, space));
            EXPECT_TRUE(filtertest::Same(*ref, *fast));
            // The picture is rebuilt from channels, so palette pictures come out as 24-bit too and
            // the selection is gone.
            EXPECT_EQ(fast->GetBpp(), 24);
            EXPECT_EQ(fast->GetType(), 0u);
            EXPECT_FALSE(fast->SelectionIsValid());
        }
    }
}

}  // namespace
