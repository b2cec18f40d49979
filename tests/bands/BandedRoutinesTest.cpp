// Every routine that runs in bands of rows gives the same bytes with one
// thread, with a few, and with more threads than the picture has rows, on
// random pictures of one row, one column, with a selection and with alpha.
// Bands hold 8 rows and a thread takes 4 at most, so a tall picture is cut
// at other rows with 64 threads than with one; the neighbourhood filters'
// bands hold twice their window, and read across the borders between them.
#include "effects/EffectProcessor.h"
#include "effects/OctreeQuantizer.h"
#include "imagelib/DibImage.h"
#include "imagelib/WorkerPool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace {

// What MakePicture needs to build one test picture. Width and height are in pixels, and the two
// flags add a selection rectangle and an alpha plane to it.
struct Picture {
    DWORD w, h;
    WORD bpp;
    bool selection, alpha;
};

// Apart from the 8-bit one, the widths leave padding at the end of a row: 61 pixels take 183 bytes
// and are stored in 184. The order matters, as the test derives each picture's seed from its
// position.
const Picture kPictures[] = {
    {53, 1, 24, false, false}, {1, 47, 24, false, true}, {61, 37, 24, true, false}, {97, 64, 24, false, true},
    {40, 33, 8, true, false},  {1, 1, 24, false, false}, {9, 331, 24, false, true}, {23, 150, 24, true, true},
};

// The same description and seed give the same bytes on every call, because the generator is seeded
// here and drawn from in a fixed order. The test builds its input anew for each thread count and
// depends on this.
std::unique_ptr<CDibImage> MakePicture(const Picture& p, uint32_t seed)
{
    std::mt19937 random(seed);
    auto img = std::make_unique<CDibImage>(p.w, p.h, p.bpp);
    if (p.bpp == 8) {
        // Braces evaluate their items from left to right, so the draws land in the same fields
        // with any compiler. Function arguments would not promise that.
        for (int i = 0; i < 256; i++) img->SetPaletteColor(BYTE(i), RGBQUAD{BYTE(random()), BYTE(random()), BYTE(random()), 0});
    }
    BYTE* bits = img->GetBits(0);
    // Covers the whole stored rows, padding included. Bytes() copies the padding too, so a routine
    // that treats it differently from one band to the next is also noticed.
    for (size_t i = 0; i < size_t(img->GetEffWidth()) * p.h; i++) bits[i] = BYTE(random());
    if (p.alpha) {
        img->AlphaCreate();
        // The alpha plane has one byte a pixel and no padding, hence the plain width here and the
        // effective width for the colour rows.
        for (size_t i = 0; i < size_t(p.w) * p.h; i++) img->AlphaGetBits()[i] = BYTE(random());
    }
    if (p.selection) {
        // Fields in the order left, top, right, bottom, with top the larger row number. For 61 x
        // 37 this is 12, 29, 45, 6, which leaves pixels outside the selection on all four sides.
        const RECT r = {LONG(p.w / 5), LONG(p.h * 4 / 5), LONG(p.w * 3 / 4), LONG(p.h / 6)};
        img->SelectionAddRect(r);
    }
    return img;
}

// The picture's rows and alpha plane as one run of bytes.
std::vector<BYTE> Bytes(const CDibImage& img)
{
    std::vector<BYTE> out;
    // The size goes first, so that two pictures holding the same bytes in another shape still
    // compare unequal. Only the low 8 bits are kept: a height of 331 is stored as 75.
    out.push_back(BYTE(img.GetWidth()));
    out.push_back(BYTE(img.GetHeight()));
    const BYTE* bits = img.GetBits(0);
    if (bits) out.insert(out.end(), bits, bits + size_t(img.GetEffWidth()) * img.GetHeight());
    // Appended only when there is an alpha plane, so a routine that gains or loses one changes the
    // length of the result.
    if (const BYTE* a = img.AlphaGetBits()) out.insert(out.end(), a, a + size_t(img.GetWidth()) * img.GetHeight());
    return out;
}

using Routine = std::function<void(CDibImage&)>;

// An effect routine run in place, as the commands run them.
Routine Effect(std::function<EffectResult(CEffectProcessor&, CDibImage*)> run)
{
    // Captures run by value, because the lambda is stored in kRoutines long after the parameter is
    // gone. Each call makes its own processor, so nothing kept in one can pass from a run with one
    // thread to a run with 64.
    return [run](CDibImage& img) {
        CEffectProcessor fx;
        EXPECT_TRUE(run(fx, &img));
    };
}

// A layer with alpha, smaller than the picture and of its depth, put on it
// at an offset: run(fx, layer, picture, x, y).
Routine WithLayer(std::function<EffectResult(CEffectProcessor&, const CDibImage*, CDibImage*, LONG, LONG)> run)
{
    return [run](CDibImage& img) {
        // For a 61 x 37 picture the layer is 31 x 25 and lies at 20, 9, so picture pixels remain
        // uncovered around it. Adding 1 keeps both sides above zero for the 1 x 1 picture.
        const Picture layer = {img.GetWidth() / 2 + 1, img.GetHeight() * 2 / 3 + 1, WORD(img.GetBpp()), false, true};
        // The seed is fixed, so every thread count blends the same layer. It is held by a local
        // pointer that outlives the call to run.
        const std::unique_ptr<CDibImage> top = MakePicture(layer, 7);
        CEffectProcessor fx;
        EXPECT_TRUE(run(fx, top.get(), &img, LONG(img.GetWidth() / 3), LONG(img.GetHeight() / 4)));
    };
}

// The picture replaced by an 8-bit one of one row that holds size bytes of
// data, for routines whose result is not a picture.
void Hold(CDibImage& img, const void* data, size_t size)
{
    // The test looks at nothing but the picture, so a histogram, a mean or a palette has to become
    // pixels to be compared. At 8 bits a pixel, the width equals the byte count.
    CDibImage out(DWORD(size), 1, 8);
    memcpy(out.GetBits(0), data, size);
    img.Transfer(out);
}

// The picture replaced by a split's channel pictures, stacked row after row.
Routine Split(std::function<bool(CDibImage&, CDibImage* planes)> split, int count)
{
    return [split, count](CDibImage& img) {
        // Always four pictures, the most a split here fills. Only the first count of them are read
        // back, so SplitHSL leaves the last one alone.
        CDibImage planes[4];
        // A fatal assertion returns from the lambda, which must therefore return void. The picture
        // then stays as it was and the test carries on with the comparison.
        ASSERT_TRUE(split(img, planes));
        std::vector<BYTE> all;
        for (int i = 0; i < count; i++) {
            // Each plane brings its own width and height bytes along, so a plane of the wrong size
            // shows up even after the planes are joined.
            const std::vector<BYTE> bytes = Bytes(planes[i]);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
        Hold(img, all.data(), all.size());
    };
}

struct RoutineCase {
    const char* name;
    Routine run;
};

// The argument of R16 is the first output of 16 entries: R16(16) gives 16, 19, 21, 25 and so on up
// to 31, where it stays flat. The last two blocks both start at 224, so the table falls from 239
// to 224 at index 240 and no output exceeds 239.
const int kTable[256] = {
#define R16(b) b, b + 3, b + 5, b + 9, b + 10, b + 11, b + 13, b + 14, b + 15, b + 15, b + 15, b + 15, b + 15, b + 15, b + 15, b + 15
    R16(0), R16(16), R16(32), R16(48), R16(64), R16(80), R16(96), R16(112),
    R16(128), R16(144), R16(160), R16(176), R16(192), R16(208), R16(224), R16(224),
#undef R16
};

// Kernels of the neighbourhood filters: taps with 16-bit sums, taps with
// 32-bit sums, equal weights on box sums.
LONG kSharpen3[9] = {-1, -2, -1, -2, 16, -2, -1, -2, -1};
// A single corner tap on a full channel is 300 * 255 = 76500, already past 65535, which is what
// calls for the wider sums. Positive and negative taps are mixed, so partial sums go both ways.
LONG kRing5[25] = {300, 7, 7, 7, 300, 7, -90, -90, -90, 7, 7, -90, 1, -90, 7, 7, -90, -90, -90, 7, 300, 7, 7, 7, 300};
// The weights add up to 49, the same number the box entry in kRoutines passes along with the
// kernel. The widest sum is 49 * 255 = 12495.
LONG kBox7[49] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                  1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

// Each entry must leave its result in the picture it is given, since that is all the test
// compares. Entries must also give the same result on every run, so nothing random may be added
// without a fixed seed. Sizes worked out from the picture must stay above zero for 1 x 1: the
// shrinking entries add 1 for that reason.
const RoutineCase kRoutines[] = {
    {"RotateLeft", [](CDibImage& i) { i.RotateLeft(); }},
    {"RotateRight", [](CDibImage& i) { i.RotateRight(); }},
    {"Rotate180", [](CDibImage& i) { i.Rotate180(); }},
    {"Rotate 30", [](CDibImage& i) { i.Rotate(30.0f); }},
    {"Rotate -97.5", [](CDibImage& i) { i.Rotate(-97.5f); }},
    {"Resample bilinear", [](CDibImage& i) { i.Resample(LONG(i.GetWidth()) * 2 / 3 + 1, LONG(i.GetHeight()) * 3 / 2, 0); }},
    {"Resample area shrink", [](CDibImage& i) { i.Resample(LONG(i.GetWidth()) * 2 / 5 + 1, LONG(i.GetHeight()) * 3 / 7 + 1, 0); }},
    {"Resample area shrink by 13", [](CDibImage& i) { i.Resample(LONG(i.GetWidth()) / 13 + 1, LONG(i.GetHeight()) / 13 + 1, 0); }},
    {"Resample bicubic", [](CDibImage& i) { i.Resample(LONG(i.GetWidth()) * 3 / 2, LONG(i.GetHeight()) / 2 + 1, 2); }},
    {"Light", [](CDibImage& i) { i.Light(40, 30); }},
    {"ShiftRGB", [](CDibImage& i) { i.ShiftRGB(20, -30, 7); }},
    {"Colorize", [](CDibImage& i) { i.Colorize(21, 64); }},
    {"RedEyes", [](CDibImage& i) { i.RedEyes(); }},
    {"GaussianBlur", Effect([](CEffectProcessor& f, CDibImage* i) { return f.GaussianBlur(i, i, 2.5, 0, 1); })},
    {"UnsharpMask", Effect([](CEffectProcessor& f, CDibImage* i) {
         // The buffer call below is made for 24-bit rows only. Other depths return a default
         // EffectResult, which has to count as success for the check in Effect. The 8-bit picture
         // has a selection, so the test does not demand a change from it.
         if (i->GetBpp() != 24) return EffectResult();
         // Source and target are the same buffer. The row step is the effective width, not three
         // times the width: 184 bytes instead of 183 for 61 pixels.
         return f.UnsharpMaskBuffer(i->GetBits(0), i->GetBits(0), 0, 0, LONG(i->GetWidth()), LONG(i->GetHeight()),
                                    LONG(i->GetEffWidth()), 80, 3.0, 2);
     })},
    {"WhiteBalance", Effect([](CEffectProcessor& f, CDibImage* i) { return f.WhiteBalance(i, i, 30, 60, 90); })},
    {"YellowFilter", Effect([](CEffectProcessor& f, CDibImage* i) { return f.YellowFilter(i, i, 50); })},
    {"BlackAndWhite", Effect([](CEffectProcessor& f, CDibImage* i) { return f.BlackAndWhite(i, i, 40, 20); })},
    {"HueSaturation", Effect([](CEffectProcessor& f, CDibImage* i) { return f.HueSaturation(i, i, 40, 30, -20); })},
    {"CoolYellowing", Effect([](CEffectProcessor& f, CDibImage* i) { return f.CoolYellowing(i, i); })},
    {"AddLight", Effect([](CEffectProcessor& f, CDibImage* i) { return f.AddLight(i, i, 50, 60, 3); })},
    {"HdrDetail", Effect([](CEffectProcessor& f, CDibImage* i) { return f.HdrDetail(i, i, 50, 75); })},
    {"ApplyChannelCurve", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ApplyChannelCurve(i, i, 0, kTable, 0); })},
    {"ApplyLevels", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ApplyLevels(i, i, 2, 20, 128, 230, 0); })},
    {"ColorBalance", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ColorBalance(i, i, 30, -20, 40, 1, 1); })},
    {"GradientMap", Effect([](CEffectProcessor& f, CDibImage* i) { return f.GradientMap(i, i, 0x102030, 0xF0E0C0); })},
    {"Sepia", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Sepia(i, i); })},
    {"NegativePress", Effect([](CEffectProcessor& f, CDibImage* i) { return f.NegativePress(i, i, 20, 30, 40, 0); })},
    {"FadeYellow", Effect([](CEffectProcessor& f, CDibImage* i) { return f.FadeYellow(i, i, 50, 1); })},
    {"AbStyle", Effect([](CEffectProcessor& f, CDibImage* i) { return f.AbStyle(i, i, 60); })},
    {"Filter 3 x 3", [](CDibImage& i) { EXPECT_TRUE(i.Filter(kSharpen3, 3, 4, 10)); }},
    {"Filter 5 x 5", [](CDibImage& i) { EXPECT_TRUE(i.Filter(kRing5, 5, 0, -300)); }},
    {"Filter 7 x 7 box", [](CDibImage& i) { EXPECT_TRUE(i.Filter(kBox7, 7, 49, 0)); }},
    {"Erode 3", [](CDibImage& i) { EXPECT_TRUE(i.Erode(3)); }},
    {"Dilate 4", [](CDibImage& i) { EXPECT_TRUE(i.Dilate(4)); }},
    {"Dilate 31", [](CDibImage& i) { EXPECT_TRUE(i.Dilate(31)); }},
    {"Median 3", [](CDibImage& i) { EXPECT_TRUE(i.Median(3)); }},
    {"Median 5", [](CDibImage& i) { EXPECT_TRUE(i.Median(5)); }},
    {"Median 6", [](CDibImage& i) { EXPECT_TRUE(i.Median(6)); }},
    {"Median 9", [](CDibImage& i) { EXPECT_TRUE(i.Median(9)); }},
    {"Contour", [](CDibImage& i) { EXPECT_TRUE(i.Contour()); }},
    // Colour spaces, levels, depths, repair, mixing and flattening.
    {"SplitHSL", Split([](CDibImage& i, CDibImage* c) { return i.SplitHSL(&c[0], &c[1], &c[2]); }, 3)},
    {"SplitCMYK", Split([](CDibImage& i, CDibImage* c) { return i.SplitCMYK(&c[0], &c[1], &c[2], &c[3]); }, 4)},
    {"Combine YUV", [](CDibImage& i) {
         // The planes come from an RGB split and are then joined as channels of another colour
         // space. The colours turn out odd, but any bytes serve here, because only equality
         // between thread counts matters.
         CDibImage c[3], a;
         ASSERT_TRUE(i.SplitRGB(&c[0], &c[1], &c[2]));
         // False for a picture without alpha. Combine then gets a null pointer in place of the
         // empty plane, so the list of pictures exercises it with and without alpha.
         const bool withAlpha = i.AlphaSplit(&a);
         EXPECT_TRUE(i.Combine(&c[0], &c[1], &c[2], withAlpha ? &a : nullptr, 2));
     }},
    {"Repair HSL", [](CDibImage& i) { EXPECT_TRUE(i.Repair(0.5f, 2, 1)); }},
    {"Mix alpha blend", [](CDibImage& i) {
         // The top picture is 24-bit even when the one below has 8 bits, and it carries both a
         // selection and alpha.
         const Picture top = {i.GetWidth() / 2 + 1, i.GetHeight() * 2 / 3 + 1, 24, true, true};
         // The negative offset pushes the top picture past the left edge: on 97 x 64 it is 49 x 43
         // and starts at column -19, row 16, so its first 19 columns must be clipped.
         i.Mix(*MakePicture(top, 7), ImageOpAlphaBlend, -LONG(i.GetWidth() / 5), LONG(i.GetHeight() / 4));
     }},
    {"Mix over", [](CDibImage& i) {
         // Same size and no offset, so the top picture covers every pixel, in contrast to the
         // shifted entry before it.
         const Picture top = {i.GetWidth(), i.GetHeight(), 24, false, false};
         i.Mix(*MakePicture(top, 7), ImageOpOver);
     }},
    {"HistogramEqualize", [](CDibImage& i) { i.HistogramEqualize(); }},
    {"HistogramStretch", [](CDibImage& i) { i.HistogramStretch(); }},
    {"HistogramNormalize", [](CDibImage& i) { i.HistogramNormalize(); }},
    {"HistogramLog", [](CDibImage& i) { i.HistogramLog(); }},
    {"Histogram YIQ", [](CDibImage& i) {
         LONG t[4][256];
         // The returned value is stored after the call has filled the tables and takes the place
         // of the fourth table's first entry. That way it is compared along with the counts.
         t[3][0] = i.Histogram(t[0], t[1], t[2], t[3], 3);
         Hold(i, t, sizeof t);
     }},
    {"Mean", [](CDibImage& i) {
         // Compared by its bits and without a tolerance. A float sum depends on the order of its
         // additions, so the mean passes only if cutting the rows into other bands leaves the
         // rounding the same.
         const float mean = i.Mean();
         Hold(i, &mean, sizeof mean);
     }},
    {"Negative", [](CDibImage& i) { EXPECT_TRUE(i.Negative()); }},
    {"GrayScale", [](CDibImage& i) { EXPECT_TRUE(i.GrayScale()); }},
    {"Threshold", [](CDibImage& i) { EXPECT_TRUE(i.Threshold(100)); }},
    {"Dither ordered", [](CDibImage& i) { EXPECT_TRUE(i.Dither(1)); }},
    {"DecreaseBpp 8", [](CDibImage& i) { EXPECT_TRUE(i.DecreaseBpp(8, false)); }},
    {"DecreaseBpp 4", [](CDibImage& i) { EXPECT_TRUE(i.DecreaseBpp(4, false)); }},
    {"IncreaseBpp 4 to 8", [](CDibImage& i) { EXPECT_TRUE(i.DecreaseBpp(4, false) && i.IncreaseBpp(8)); }},
    {"IncreaseBpp 4 to 24", [](CDibImage& i) { EXPECT_TRUE(i.DecreaseBpp(4, false) && i.IncreaseBpp(24)); }},
    {"AlphaStrip", [](CDibImage& i) { i.AlphaStrip(); }},
    {"AlphaPaletteSplit", [](CDibImage& i) {
         // The entries written below need a palette, which a 24-bit picture lacks, so it is
         // reduced to 8 bits first. The 8-bit picture keeps its own palette.
         if (i.GetBpp() == 24) {
             ASSERT_TRUE(i.DecreaseBpp(8, false));
         }
         for (int k = 0; k < 256; k++) {
             RGBQUAD c = i.GetPaletteColor(BYTE(k));
             // Since 7 is odd, k * 7 modulo 256 takes each value once: entry 36 gets 252 and entry
             // 37 gets 3. Every palette entry so has an alpha of its own, and a mixed-up index
             // shows in the plane.
             c.rgbReserved = BYTE(k * 7);
             i.SetPaletteColor(BYTE(k), c);
         }
         CDibImage plane;
         ASSERT_TRUE(i.AlphaPaletteSplit(&plane));
         i.Transfer(plane);
     }},
    {"Octree palette", [](CDibImage& i) {
         COctreeQuantizer q(40, 6);
         EXPECT_TRUE(q.ProcessImage(i.GetDIB()));
         // Starts as zeros because the quantizer is asked for 40 colours and the table has room
         // for 256. Entries that are not filled must be equal in every run, as the whole table is
         // compared.
         RGBQUAD table[256] = {};
         q.GetColorTable(table);
         Hold(i, table, sizeof table);
     }},
    {"AlphaCompositeAt", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         return f.AlphaCompositeAt(l, i, i, x, y);
     })},
    {"CompositeBehindAt", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         // The picture comes first and the layer second here, the reverse of the neighbouring
         // entries, while the result still goes into the picture.
         return f.CompositeBehindAt(i, l, i, x, y);
     })},
    {"BlendMultiply", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         return f.BlendMultiply(l, i, i, x, y);
     })},
    {"BlendSoftLight", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         return f.BlendSoftLight(l, i, i, x, y);
     })},
    {"BlendHue", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         return f.BlendHue(l, i, i, x, y);
     })},
    {"OverlayBlend", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG, LONG) {
         // This call takes no position, so the offset that WithLayer works out is left unnamed and
         // unused.
         return f.OverlayBlend(l, i, i, 70);
     })},
    {"MotionBlur", Effect([](CEffectProcessor& f, CDibImage* i) { return f.MotionBlur(i, i, 30, 9); })},
    {"RadialBlurZoom", Effect([](CEffectProcessor& f, CDibImage* i) { return f.RadialBlurZoom(i, i, 40, 30, 60, 2); })},
    {"RadialBlurSpin", Effect([](CEffectProcessor& f, CDibImage* i) { return f.RadialBlurSpin(i, i, 20, 60, 40, 1); })},
    {"Pinch", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Pinch(i, i, 80, 40, 60); })},
    {"Spherize", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Spherize(i, i, 60, 40, 70, 50); })},
    {"Swirl", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Swirl(i, i, 300, 40, 55); })},
    {"Wave", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Wave(i, i, 7); })},
    {"WideAngleCorrect", Effect([](CEffectProcessor& f, CDibImage* i) { return f.WideAngleCorrect(i, i, 60); })},
    {"PerspectiveVertical", Effect([](CEffectProcessor& f, CDibImage* i) { return f.PerspectiveVertical(i, i, -40); })},
    {"PerspectiveHorizontal", Effect([](CEffectProcessor& f, CDibImage* i) { return f.PerspectiveHorizontal(i, i, 35); })},
    {"CharcoalDraw", Effect([](CEffectProcessor& f, CDibImage* i) { return f.CharcoalDraw(i, i, 3, 40, 0, 20); })},
    {"StudioStyle", Effect([](CEffectProcessor& f, CDibImage* i) { return f.StudioStyle(i, i, 60, 200, 120, 40); })},
    {"MoireFringe", Effect([](CEffectProcessor& f, CDibImage* i) { return f.MoireFringe(i, i, 3, 45, 55, 120); })},
    // Portrait, style, mask, colour-key, channel and two-picture effects.
    {"Positive", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Positive(i, i, 60, 20, 10, 30, 0); })},
    {"Positive portrait", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Positive(i, i, 60, -20, -10, -30, 1); })},
    {"ReduceRedSaturation", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ReduceRedSaturation(i, i, 70, 40); })},
    {"Prettify", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Prettify(i, i, 2, 30, 25, 1); })},
    {"Lambency", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Lambency(i, i, 40, 30); })},
    {"EnjoyableStyle", Effect([](CEffectProcessor& f, CDibImage* i) { return f.EnjoyableStyle(i, i, 3, 40, 50); })},
    // Without noise: its random draws differ from run to run.
    {"Lomo", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Lomo(i, i, 80, 0, 30, 255, 170, 0); })},
    {"Vignette", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Vignette(i, i, 50, 60, 20, 10, 0); })},
    {"Vignette from another picture", Effect([](CEffectProcessor& f, CDibImage* i) {
         // A copy made before the call, so that source and target are separate pictures. The other
         // effect entries mostly read and write the same one.
         const CDibImage source(*i);
         return f.Vignette(&source, i, 30, 80, 200, 10, 90);
     })},
    {"Mosaic 3", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Mosaic(i, i, 3); })},
    {"Mosaic 50", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Mosaic(i, i, 50); })},
    {"ChannelMixer mono", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ChannelMixer(i, i, i, 1, 0, 110, 43, -79, 5); })},
    {"ChannelMixer green", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ChannelMixer(i, i, i, 2, 2, 115, -31, 62, -11); })},
    {"ShiftRedLeftRight", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ShiftRedLeftRight(i, i, 3); })},
    {"ShiftGreenUpDown", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ShiftGreenUpDown(i, i, -9); })},
    {"PurpleFringeRedPass", Effect([](CEffectProcessor& f, CDibImage* i) { return f.PurpleFringeRedPass(i, i, -20); })},
    {"Colour key picks and undo", Effect([](CEffectProcessor& f, CDibImage* i) {
         // One mark a pixel, all zero at the start and new for every run. The four calls share it:
         // two picks, an undo and the clearing of marked pixels each work on what the calls before
         // them left, so their order must stay.
         std::vector<int> marks(size_t(i->GetWidth()) * i->GetHeight());
         EffectResult r = f.PickTransparentColor(i, i, 120, 140, 90, 30, 150, marks.data(), marks.size(), 1);
         // Each step runs only if the one before succeeded. The first failure is returned
         // unchanged and reported by the check in Effect.
         if (r) r = f.PickTransparentColor(i, i, 200, 40, 60, 90, 150, marks.data(), marks.size(), 2);
         if (r) r = f.UndoTransparentPick(i, i, marks.data(), marks.size(), 1);
         if (r) r = f.ClearMarkedPixels(i, i, marks.data(), marks.size());
         return r;
     })},
    {"ReplaceColor", Effect([](CEffectProcessor& f, CDibImage* i) { return f.ReplaceColor(i, i, 60, -100, 2, 200, 60, 40); })},
    {"MyColor", Effect([](CEffectProcessor& f, CDibImage* i) { return f.MyColor(i, i, 60, 80, 2, 200, 60, 40); })},
    {"Sharpen", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Sharpen(i, i, 40); })},
    {"Lighting", Effect([](CEffectProcessor& f, CDibImage* i) { return f.Lighting(i, i, 120, 30, 40, 60); })},
    {"GaussianBlur in the selection", Effect([](CEffectProcessor& f, CDibImage* i) { return f.GaussianBlur(i, i, 2.5, 3, 1); })},
    {"UnsharpMask in the selection", Effect([](CEffectProcessor& f, CDibImage* i) { return f.UnsharpMask(i, i, 80, 2.0, 2); })},
    {"ScreenLayer", Effect([](CEffectProcessor& f, CDibImage* i) {
         // The pictures under test use seeds 1 to 8, so seed 9 gives a layer unlike any of them.
         // Its size and depth follow the picture, which takes the 8-bit case through as well.
         const std::unique_ptr<CDibImage> layer = MakePicture({i->GetWidth(), i->GetHeight(), WORD(i->GetBpp()), false, false}, 9);
         return f.ScreenLayer(layer.get(), i, i, 100, 0);
     })},
    {"MixByStrength", Effect([](CEffectProcessor& f, CDibImage* i) {
         // Stands in for the state before an effect, with random content instead of a real earlier
         // picture. The call is given no separate target and writes its mix into i.
         const std::unique_ptr<CDibImage> before = MakePicture({i->GetWidth(), i->GetHeight(), WORD(i->GetBpp()), false, false}, 9);
         return f.MixByStrength(before.get(), i, 40);
     })},
    {"OverlaySkyGradient", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         // Unlike the blends above, this call and the next also take the width and height of the
         // area, here the full layer.
         return f.OverlaySkyGradient(l, i, i, x, y, LONG(l->GetWidth()), LONG(l->GetHeight()));
     })},
    {"LightRatioBlend", WithLayer([](CEffectProcessor& f, const CDibImage* l, CDibImage* i, LONG x, LONG y) {
         return f.LightRatioBlend(l, i, i, x, y, LONG(l->GetWidth()), LONG(l->GetHeight()));
     })},
};

// One test a routine, so that the routines spread over the
// program's shards: each runs on 64 threads too, and all of them in one test
// took minutes on a slow machine.
class BandedRoutine : public ::testing::TestWithParam<RoutineCase> {};

// For each picture the run with one thread sets the expected bytes, and the runs with 3 and 64
// threads must match them. The expectations do not stop the test, so one run reports every picture
// and thread count that differs.
TEST_P(BandedRoutine, SameBytesWithAnyNumberOfThreads)
{
    const RoutineCase& r = GetParam();
    uint32_t seed = 1;
    for (const Picture& p : kPictures) {
        // The trace stays in force for this picture's pass through the loop, so failures inside
        // the routine's own lambda name the routine and the picture too.
        SCOPED_TRACE(testing::Message() << r.name << " on " << p.w << " x " << p.h << " x " << p.bpp
                                        << (p.selection ? " with a selection" : "") << (p.alpha ? " with alpha" : ""));
        std::vector<BYTE> one;
        // One thread has to come first, because its result fills the vector the others are
        // compared with.
        for (const int threads : {1, 3, 64}) {
            // Declared inside the loop so that the forced number ends with this pass, before the
            // next one sets its own.
            workerpool::ScopedThreads forced(threads);
            // A new picture each time, as the routines overwrite their input. The seed changes
            // only after the inner loop, so all three runs start from equal bytes.
            std::unique_ptr<CDibImage> img = MakePicture(p, seed);
            const std::vector<BYTE> before = Bytes(*img);
            r.run(*img);
            const std::vector<BYTE> after = Bytes(*img);
            if (threads == 1) {
                one = after;
                // A routine that did nothing would pass the comparison.
                if (p.w > 1 && p.h > 1 && !p.selection) {
                    // Only the 97 x 64 and 9 x 331 pictures get here. A single row or column can
                    // come out unchanged from a correct routine, and a selection may keep most
                    // pixels as they were.
                    EXPECT_NE(after, before);
                }
            } else {
                EXPECT_EQ(after, one) << threads << " threads";
            }
        }
        seed++;
    }
}

// No name function is given, so the tests are numbered by their place in kRoutines. Inserting an
// entry shifts the numbers of all that follow, which matters to anyone who filters by number.
INSTANTIATE_TEST_SUITE_P(BandedRoutines, BandedRoutine, ::testing::ValuesIn(kRoutines));

}  // namespace
