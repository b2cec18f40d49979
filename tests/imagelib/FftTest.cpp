// Fourier transform: the radix-2 and direct transforms against a complex
// reference, round trips, and FFT2 against a plain reference built from the
// same steps on picture pairs of power-of-two and other sizes.
#include "DibImage.h"
#include "FilterTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Double precision keeps the rounding of Textbook far below the 1e-6 allowed against FFT.
const double kPi = 3.14159265358979323846;

// The using-declarations make these members callable from the tests, which run them on plain
// arrays or numbers; the object itself holds no picture.
class FftAccess : public CDibImage {
public:
    using CDibImage::DFT;
    using CDibImage::FFT;
    using CDibImage::IsPowerof2;
};

// The textbook transform with the library's sign and scale: forward
// (direction 1) divides by n.
std::vector<std::complex<double>> Textbook(const std::vector<std::complex<double>>& in, int direction)
{
    const size_t n = in.size();
    std::vector<std::complex<double>> out(n);
    for (size_t i = 0; i < n; i++) {
        std::complex<double> s = 0;
        // Direction 1 turns clockwise: for n = 4 and i = k = 1 the angle is -pi/2, so the sample
        // is multiplied by -i. Direction -1 turns the other way.
        for (size_t k = 0; k < n; k++)
            s += in[k] * std::polar(1.0, -direction * 2 * kPi * double(i) * double(k) / double(n));
        out[i] = direction == 1 ? s / double(n) : s;
    }
    return out;
}

TEST(Fft, RadixTwoAndDirectAgreeWithTextbook)
{
    FftAccess f;
    // The standard fixes the sequence of mt19937 for a given seed, so each run sees the same
    // samples.
    std::mt19937 rng(3);
    // Lengths run from 1 to 64. Length 1 (m = 0) is the edge case where the transform must return
    // the sample itself.
    for (int m = 0; m <= 6; m++) {
        for (int direction : {1, -1}) {
            const size_t n = size_t(1) << m;
            std::vector<std::complex<double>> in(n);
            // A braced list is evaluated left to right, so the real part takes the first draw. The
            // samples lie in -128 ... 127, the range that picture levels have after 128 is
            // subtracted.
            for (auto& z : in) z = {double(rng() % 256) - 128, double(rng() % 256) - 128};
            const auto want = Textbook(in, direction);
            // FFT overwrites x and y. DFT leaves its result in dx and dy and needs x2 and y2 as
            // extra buffers of the same length, so the two transforms must not share arrays.
            std::vector<double> x(n), y(n), x2(n), y2(n), dx(n), dy(n);
            for (size_t i = 0; i < n; i++) {
                x[i] = dx[i] = in[i].real();
                y[i] = dy[i] = in[i].imag();
            }
            ASSERT_TRUE(f.FFT(direction, m, x.data(), y.data()));
            ASSERT_TRUE(f.DFT(direction, LONG(n), dx.data(), dy.data(), x2.data(), y2.data()));
            for (size_t i = 0; i < n; i++) {
                EXPECT_NEAR(x[i], want[i].real(), 1e-6) << m << " " << i;
                EXPECT_NEAR(y[i], want[i].imag(), 1e-6) << m << " " << i;
                // The direct transform's 2 pi is a single-precision value.
                EXPECT_NEAR(dx[i], want[i].real(), 0.05) << m << " " << i;
                EXPECT_NEAR(dy[i], want[i].imag(), 0.05) << m << " " << i;
            }
        }
    }
}

TEST(Fft, ForwardThenInverseGivesTheSamplesBack)
{
    FftAccess f;
    std::vector<double> x = {3, -1, 4, 1, -5, 9, 2, -6}, y = {0, 2, 0, -7, 1, 8, 2, 8};
    const std::vector<double> x0 = x, y0 = y;
    // The 3 is the base-2 logarithm of the eight samples; the arrays must hold exactly two to that
    // power.
    ASSERT_TRUE(f.FFT(1, 3, x.data(), y.data()));
    ASSERT_TRUE(f.FFT(-1, 3, x.data(), y.data()));
    for (size_t i = 0; i < x.size(); i++) {
        EXPECT_NEAR(x[i], x0[i], 1e-9);
        EXPECT_NEAR(y[i], y0[i], 1e-9);
    }
}

TEST(Fft, IsPowerOf2)
{
    FftAccess f;
    EXPECT_TRUE(f.IsPowerof2(1));
    EXPECT_TRUE(f.IsPowerof2(2));
    // This is the largest power of two that fits a signed 32-bit integer.
    EXPECT_TRUE(f.IsPowerof2(1 << 30));
    // Zero needs its own check in the usual n & (n - 1) test, which would otherwise accept it.
    EXPECT_FALSE(f.IsPowerof2(0));
    EXPECT_FALSE(f.IsPowerof2(6));
    EXPECT_FALSE(f.IsPowerof2(-4));
}

// ---------------------------------------------------------------- FFT2

// FFT2 written from its steps with the plain transforms above: the working
// pictures, grey, resampled, the grid, rows then columns, the gain and the
// 8-bit output.
void RefFFT2(CDibImage* sr, CDibImage* si, CDibImage* dr, CDibImage* di, LONG direction, bool force, bool magnitude)
{
    FftAccess f;
    // The real picture sets the size of the grid, the imaginary one only when there is no real
    // one. At least one must be given, because first is dereferenced at once.
    const CDibImage* first = sr ? sr : si;
    LONG w = LONG(first->GetWidth()), h = LONG(first->GetHeight());
    bool px = f.IsPowerof2(w), py = f.IsPowerof2(h);
    // Both sides are raised when either one is not a power of two: 12 x 5 becomes 16 x 8, while a
    // side that already is one stays as it is.
    if (force && !(px && py)) {
        LONG p = 1;
        while (p < w) p *= 2;
        w = p;
        p = 1;
        while (p < h) p *= 2;
        h = p;
        px = py = true;
    }
    // These live outside the lambda because it returns their address, and the result is used until
    // the end of the function.
    CDibImage standR, standI;
    // With a source and a destination the work happens in the destination. With only one of them,
    // that picture is both input and output, so a lone source is converted to grey, resized and
    // overwritten.
    const auto working = [&](CDibImage* s, CDibImage* d, CDibImage& stand) {
        if (s && d) d->Copy(*s, true, false, false);
        CDibImage* pic = d ? d : s;
        // With neither picture the part is filled with level 0, which reads as -128 below and not
        // as zero. Being constant, it adds to the coefficient at (0, 0) only.
        if (!pic) {
            stand.Create(DWORD(w), DWORD(h), 8, 0);
            stand.Clear(0);
            stand.SetGrayPalette();
            return &stand;
        }
        if (!pic->IsGrayScale()) pic->GrayScale();
        if (LONG(pic->GetWidth()) != w || LONG(pic->GetHeight()) != h) pic->Resample(w, h, 0);
        return pic;
    };
    CDibImage* re = working(sr, dr, standR);
    CDibImage* im = working(si, di, standI);
    std::vector<std::vector<double>> gx(static_cast<size_t>(w), std::vector<double>(static_cast<size_t>(h)));
    std::vector<std::vector<double>> gy = gx;
    for (LONG x = 0; x < w; x++)
        for (LONG y = 0; y < h; y++) {
            gx[x][y] = re->GetPixelIndex(x, y) - 128.0;
            gy[x][y] = im->GetPixelIndex(x, y) - 128.0;
        }
    // One set of buffers serves rows and columns, so it needs the length of the longer side.
    const LONG n = std::max(w, h);
    std::vector<double> bx(n), by(n), wx(n), wy(n);
    const auto run = [&](LONG len, bool radix) {
        // Finds the smallest m with 2^m >= len. It is exact whenever radix is set, as 8 gives 3;
        // the direct transform uses len itself.
        int m = 0;
        while ((1 << m) < len) m++;
        if (radix) f.FFT(int(direction), m, bx.data(), by.data());
        else f.DFT(int(direction), len, bx.data(), by.data(), wx.data(), wy.data());
    };
    // All rows must be written back before the first column is read, since the column pass works
    // on their results. Each axis chooses its transform by its own length: a 32 x 3 picture uses
    // FFT for rows and DFT for columns.
    for (LONG y = 0; y < h; y++) {
        for (LONG x = 0; x < w; x++) bx[x] = gx[x][y], by[x] = gy[x][y];
        run(w, px);
        for (LONG x = 0; x < w; x++) gx[x][y] = bx[x], gy[x][y] = by[x];
    }
    for (LONG x = 0; x < w; x++) {
        for (LONG y = 0; y < h; y++) bx[y] = gx[x][y], by[y] = gy[x][y];
        run(h, py);
        for (LONG y = 0; y < h; y++) gx[x][y] = bx[y], gy[x][y] = by[y];
    }
    // This is n / 16 by way of logarithms, with n the longer side: 16 gives 1 and 128 gives 8. The
    // inverse uses the reciprocal, and magnitude output multiplies by 4 afterwards.
    double nn = std::pow(2.0, std::log(double(n)) / std::log(2.0) - 4);
    if (direction == -1) nn = 1 / nn;
    if (magnitude) nn *= 4;
    for (LONG x = 0; x < w; x++)
        for (LONG y = 0; y < h; y++) {
            const double zr = gx[x][y], zi = gy[x][y];
            if (magnitude) {
                // A zero coefficient makes the logarithm minus infinity, so the value has to go
                // through Limit before the cast to a byte.
                re->SetPixelIndex(x, y, BYTE(filtertest::Limit(nn * (3 + std::log(std::sqrt(zr * zr + zi * zi))))));
                // A zero real part would divide by zero. The large factor instead drives the arc
                // tangent to about plus or minus pi/2, or leaves it 0 when zi is 0 too.
                im->SetPixelIndex(x, y, BYTE(filtertest::Limit(128 + std::atan(zr == 0 ? zi * 1e10 : zi / zr) * nn)));
            } else {
                re->SetPixelIndex(x, y, BYTE(filtertest::Limit(128 + zr * nn)));
                im->SetPixelIndex(x, y, BYTE(filtertest::Limit(128 + zi * nn)));
            }
        }
}

struct Fft2Case {
    DWORD w, h, bpp;
    bool imag, dst, force, magnitude;
    LONG direction;
};

TEST(Fft2, MatchesPlainReference)
{
    // The sizes cover FFT on both axes, DFT on both, one of each (32 x 3), enlargement by force
    // and the single pixel, where both transforms have length 1.
    const Fft2Case cases[] = {
        {16, 8, 8, true, true, false, false, 1},  {16, 8, 24, false, true, false, true, 1},
        {12, 5, 8, true, false, false, false, 1}, {12, 5, 8, true, true, true, true, -1},
        {7, 9, 4, false, false, true, false, -1}, {1, 1, 8, true, true, false, true, 1},
        {32, 3, 24, true, true, false, false, -1},
    };
    uint32_t seed = 40;
    for (const Fft2Case& c : cases) {
        SCOPED_TRACE(dibtest::Name(c.w, c.h, c.bpp) + (c.imag ? " imag" : "") + (c.dst ? " dst" : "") +
                     (c.force ? " force" : "") + (c.magnitude ? " magnitude" : "") + " dir " + std::to_string(c.direction));
        // Each side gets its own pictures from the same seed, because a call without destinations
        // overwrites its sources.
        std::unique_ptr<CDibImage> r1(dibtest::NewRandom(c.w, c.h, c.bpp, seed)), r2(dibtest::NewRandom(c.w, c.h, c.bpp, seed));
        std::unique_ptr<CDibImage> i1(dibtest::NewRandom(c.w, c.h, 8, seed + 1)), i2(dibtest::NewRandom(c.w, c.h, 8, seed + 1));
        seed += 2;
        CDibImage dr1, di1, dr2, di2;
        CDibImage host;
        // A destination without its source is the input itself: only named
        // where the source exists.
        ASSERT_TRUE(host.FFT2(r1.get(), c.imag ? i1.get() : NULL, c.dst ? &dr1 : NULL, c.dst && c.imag ? &di1 : NULL,
                              c.direction, c.force, c.magnitude));
        RefFFT2(r2.get(), c.imag ? i2.get() : NULL, c.dst ? &dr2 : NULL, c.dst && c.imag ? &di2 : NULL, c.direction,
                c.force, c.magnitude);
        // The sources are compared as well: without destinations they hold the result, and with
        // them both sides must leave them in the same state.
        EXPECT_TRUE(filtertest::Same(*r2, *r1));
        EXPECT_TRUE(filtertest::Same(*i2, *i1));
        EXPECT_TRUE(filtertest::Same(dr2, dr1));
        EXPECT_TRUE(filtertest::Same(di2, di1));
    }
}

TEST(Fft2, KnownResults)
{
    CDibImage host;
    EXPECT_FALSE(host.FFT2(NULL, NULL, NULL, NULL, 1, false, false));

    CDibImage grey(8, 8, 8);
    grey.SetGrayPalette();
    grey.Clear(128);
    // Level 128 is zero after centring, and the absent imaginary part adds nothing to the real
    // one, so each output is 128 + 0.
    ASSERT_TRUE(host.FFT2(&grey, NULL, NULL, NULL, 1, false, false));
    for (LONG y = 0; y < 8; y++)
        for (LONG x = 0; x < 8; x++) EXPECT_EQ(grey.GetPixelIndex(x, y), 128);

    std::unique_ptr<CDibImage> odd(dibtest::NewRandom(100, 60, 8, 9));
    CDibImage out;
    ASSERT_TRUE(host.FFT2(odd.get(), NULL, &out, NULL, 1, true, true));
    EXPECT_EQ(out.GetWidth(), 128u);
    EXPECT_EQ(out.GetHeight(), 64u);
    EXPECT_EQ(odd->GetWidth(), 100u);   // a named destination leaves the source

    CDibImage empty, dst;
    EXPECT_FALSE(host.FFT2(&empty, NULL, &dst, NULL, 1, false, false));
    std::unique_ptr<CDibImage> real(dibtest::NewRandom(8, 8, 8, 10));
    // A destination without a source counts as the input, so this empty picture is an imaginary
    // part without pixels and the call is refused.
    EXPECT_FALSE(host.FFT2(real.get(), NULL, NULL, &empty, 1, false, false));
}

TEST(Fft2, ForwardThenInverseIsClose)
{
    CDibImage host;
    // Side 16 makes the gain exactly 1 in both directions, so the bytes written by the forward
    // call can serve as input to the inverse without rescaling.
    CDibImage re(16, 16, 8), im(16, 16, 8);
    re.SetGrayPalette();
    im.SetGrayPalette();
    for (LONG y = 0; y < 16; y++)
        for (LONG x = 0; x < 16; x++) {
            // The pattern spans 120 ... 135, close to the middle level, which keeps the
            // coefficients small.
            re.SetPixelIndex(x, y, BYTE(128 + ((x * 3 + y) % 16) - 8));
            im.SetPixelIndex(x, y, 128);
        }
    const CDibImage original(re);
    ASSERT_TRUE(host.FFT2(&re, &im, NULL, NULL, 1, false, false));
    ASSERT_TRUE(host.FFT2(&re, &im, NULL, NULL, -1, false, false));
    // The forward result is stored as bytes, and the inverse sums 256 of these rounded
    // coefficients without dividing, so the errors add up; hence the wide tolerance.
    for (LONG y = 0; y < 16; y++)
        for (LONG x = 0; x < 16; x++) EXPECT_NEAR(re.GetPixelIndex(x, y), original.GetPixelIndex(x, y), 12) << x << "," << y;
}

}  // namespace
