// CDibImage: the two-dimensional Fourier transform of a real and an
// imaginary grey picture, radix-2 along power-of-two axes, direct otherwise.
#include "DibImage.h"
#include "PixelWalk.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

// Largest axis FFT2 works on: the power-of-two doubling must stay in range.
const LONG kMaxAxis = LONG(1) << 30;

// The smallest power of two not below n: 5 gives 8, and 8 stays 8. The argument must not exceed
// kMaxAxis, or the shift would overflow a 32-bit LONG.
LONG RaiseToPowerOf2(LONG n)
{
    LONG p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Exact for powers of two, rounded up otherwise. FFT2 uses it only for power-of-two lengths.
int Log2(LONG n)
{
    int m = 0;
    while ((LONG(1) << m) < n) m++;
    return m;
}

// The picture a part works on: the destination, else the source; made grey.
// When the part has neither, a zero picture of w x h stands in for it.
CDibImage* WorkingPicture(CDibImage* src, CDibImage* dst, LONG w, LONG h, std::unique_ptr<CDibImage>& stand)
{
    // With a separate destination the source keeps its content; with a source alone, the source
    // itself is converted and later overwritten.
    if (src && dst && src != dst) dst->Copy(*src, true, false, false);
    CDibImage* pic = dst ? dst : src;
    if (!pic) {
        stand.reset(new CDibImage(DWORD(w), DWORD(h), 8, 0));
        if (stand->IsValid()) {
            stand->Clear(0);
            stand->SetGrayPalette();
        }
        return stand.get();
    }
    if (pic->IsValid() && !pic->IsGrayScale()) pic->GrayScale();
    return pic;
}

} // namespace

// n & (n - 1) clears the lowest set bit, which leaves 0 only for a single bit: 8 & 7 = 0, but 6 &
// 5 = 4.
bool CDibImage::IsPowerof2(LONG n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// Transforms 2^m complex values in place, x holding the real and y the imaginary parts. Direction
// 1 is the forward transform and divides by n; any other value runs the inverse, unscaled.
bool CDibImage::FFT(int direction, int m, double* x, double* y)
{
    if (!x || !y || m < 0 || m > 30) return false;
    const LONG n = LONG(1) << m;
    LONG j = 0;
    // Reorders the input by reversed index bits, with j as the reverse of i; for n = 8, 1 swaps
    // with 4 and 3 with 6. The test i < j swaps each pair once. The loop must stop before i = n -
    // 1, where j has all bits set and the inner loop would reach k = 0 and never end.
    for (LONG i = 0; i < n - 1; i++) {
        if (i < j) {
            std::swap(x[i], x[j]);
            std::swap(y[i], y[j]);
        }
        LONG k = n / 2;
        while (k <= j) {
            j -= k;
            k /= 2;
        }
        j += k;
    }
    double c1 = -1, c2 = 0;
    LONG l2 = 1;
    // Each stage joins pairs of transformed blocks of l1 values into blocks of l2. (c1, c2) is the
    // rotation from one jj to the next, and (u1, u2) the rotation reached so far.
    for (int l = 0; l < m; l++) {
        const LONG l1 = l2;
        l2 *= 2;
        double u1 = 1, u2 = 0;
        for (LONG jj = 0; jj < l1; jj++) {
            for (LONG i = jj; i < n; i += l2) {
                const LONG i1 = i + l1;
                const double t1 = u1 * x[i1] - u2 * y[i1];
                const double t2 = u1 * y[i1] + u2 * x[i1];
                x[i1] = x[i] - t1;
                y[i1] = y[i] - t2;
                x[i] += t1;
                y[i] += t2;
            }
            const double z = u1 * c1 - u2 * c2;
            u2 = u1 * c2 + u2 * c1;
            u1 = z;
        }
        // Half-angle formulas halve the rotation for the next stage: from (-1, 0) to (0, 1), with
        // the sine negated for direction 1. c2 must be computed first, since it needs the old c1.
        c2 = std::sqrt((1 - c1) / 2);
        if (direction == 1) c2 = -c2;
        c1 = std::sqrt((1 + c1) / 2);
    }
    if (direction == 1) {
        for (LONG i = 0; i < n; i++) {
            x[i] /= n;
            y[i] /= n;
        }
    }
    return true;
}

// The direct sum for lengths that are not a power of two, with the same sign and scaling as FFT
// but a cost of m x m. x2 and y2 are work buffers of at least m values; the result ends up in x1
// and y1.
bool CDibImage::DFT(int direction, LONG m, double* x1, double* y1, double* x2, double* y2)
{
    if (!x1 || !y1 || !x2 || !y2 || m <= 0) return false;
    for (LONG i = 0; i < m; i++) {
        x2[i] = y2[i] = 0;
        const double a = double(-int64_t(direction) * i) * 6.2831854820251465 / double(m);
        for (LONG k = 0; k < m; k++) {
            const double c = std::cos(a * k), s = std::sin(a * k);
            x2[i] += x1[k] * c - y1[k] * s;
            y2[i] += x1[k] * s + y1[k] * c;
        }
    }
    // Every output reads all inputs, so the inputs are replaced only after the last sum.
    for (LONG i = 0; i < m; i++) {
        x1[i] = direction == 1 ? x2[i] / m : x2[i];
        y1[i] = direction == 1 ? y2[i] / m : y2[i];
    }
    return true;
}

// Transforms all rows, then all columns, and writes the result into the destinations, or over the
// sources where no destination is given. The real source sets the size, or the imaginary one
// without it.
bool CDibImage::FFT2(CDibImage* srcReal, CDibImage* srcImag, CDibImage* dstReal, CDibImage* dstImag,
                     LONG direction, bool forceFFT, bool magnitude)
{
    if (!srcReal && !srcImag) return false;
    const CDibImage* first = srcReal ? srcReal : srcImag;
    if (!first->IsValid() || first->GetWidth() > DWORD(kMaxAxis) || first->GetHeight() > DWORD(kMaxAxis))
        return false;
    LONG w = LONG(first->GetWidth()), h = LONG(first->GetHeight());
    bool px = IsPowerof2(w), py = IsPowerof2(h);
    // Forcing raises both axes, so 300 x 200 becomes 512 x 256. Otherwise each axis picks its own
    // method.
    if (forceFFT && !(px && py)) {
        w = RaiseToPowerOf2(w);
        h = RaiseToPowerOf2(h);
        px = py = true;
    }
    try {
        std::unique_ptr<CDibImage> standReal, standImag;
        CDibImage* real = WorkingPicture(srcReal, dstReal, w, h, standReal);
        CDibImage* imag = WorkingPicture(srcImag, dstImag, w, h, standImag);
        if (!real->IsValid() || !imag->IsValid()) return false;
        for (CDibImage* pic : {real, imag}) {
            if ((LONG(pic->GetWidth()) != w || LONG(pic->GetHeight()) != h) && !pic->Resample(w, h, 0)) return false;
        }

        // The grid row by row; the column pass takes eight neighbouring
        // columns at a time into contiguous buffers, a cache line per row.
        const size_t cells = size_t(w) * size_t(h);
        // Every cell is written before it is read: no zero fill.
        std::unique_ptr<double[]> re(new double[cells]), im(new double[cells]);
        // Depths are read only now, after the pictures have been made grey and resampled.
        const int rbpp = real->GetBpp(), ibpp = imag->GetBpp();
        for (LONG y = 0; y < h; y++) {
            const BYTE* rr = dibrows::Row(*real, y);
            const BYTE* ir = dibrows::Row(*imag, y);
            for (LONG x = 0; x < w; x++) {
                // Bytes are centred on 128, so 0..255 becomes -128..127.
                re[size_t(y) * w + x] = dibrows::RawIndex(rr, x, rbpp) - 128.0;
                im[size_t(y) * w + x] = dibrows::RawIndex(ir, x, ibpp) - 128.0;
            }
        }
        const LONG longest = w > h ? w : h;
        const LONG kBatch = 8;
        // The DFT buffers take the longer axis because rows and columns share them.
        std::vector<double> wx(longest), wy(longest), colRe(size_t(kBatch) * h), colIm(size_t(kBatch) * h);
        const auto transform = [&](double* x, double* y, LONG n, bool radix2) {
            if (radix2) FFT(int(direction), Log2(n), x, y);
            else DFT(int(direction), n, x, y, wx.data(), wy.data());
        };
        for (LONG y = 0; y < h; y++) transform(re.get() + size_t(y) * w, im.get() + size_t(y) * w, w, px);
        for (LONG x0 = 0; x0 < w; x0 += kBatch) {
            // The last batch may be narrower: a width of 20 runs as 8, 8 and 4.
            const LONG nb = std::min(kBatch, w - x0);
            for (LONG y = 0; y < h; y++)
                for (LONG b = 0; b < nb; b++) {
                    colRe[size_t(b) * h + y] = re[size_t(y) * w + x0 + b];
                    colIm[size_t(b) * h + y] = im[size_t(y) * w + x0 + b];
                }
            for (LONG b = 0; b < nb; b++) transform(&colRe[size_t(b) * h], &colIm[size_t(b) * h], h, py);
            for (LONG y = 0; y < h; y++)
                for (LONG b = 0; b < nb; b++) {
                    re[size_t(y) * w + x0 + b] = colRe[size_t(b) * h + y];
                    im[size_t(y) * w + x0 + b] = colIm[size_t(b) * h + y];
                }
        }

        // This is longest / 16, so 16 for an axis of 256. The inverse uses the reciprocal, which
        // undoes the forward scaling when the size is the same.
        double nn = std::pow(2.0, std::log(double(longest)) / std::log(2.0) - 4);
        if (direction == -1) nn = 1 / nn;
        if (magnitude) nn *= 4;
        for (LONG y = 0; y < h; y++) {
            BYTE* rr = dibrows::Row(*real, y);
            BYTE* ir = dibrows::Row(*imag, y);
            for (LONG x = 0; x < w; x++) {
                const double zr = re[size_t(y) * w + x], zi = im[size_t(y) * w + x];
                double a, b;
                if (magnitude) {
                    // The real picture gets the logarithm of the magnitude and the imaginary one
                    // the phase around 128. A zero real part would divide by zero, so a huge
                    // multiple of zi stands in for the quotient.
                    a = nn * (3 + std::log(std::sqrt(zr * zr + zi * zi)));
                    b = 128 + std::atan(zr == 0 ? zi * 1e10 : zi / zr) * nn;
                } else {
                    // Signed results are stored around 128, matching the offset subtracted on
                    // reading, so an inverse run can take them as input.
                    a = 128 + zr * nn;
                    b = 128 + zi * nn;
                }
                dibrows::RawSetIndex(rr, x, rbpp, BYTE(pixelwalk::LimitTrunc(a)));
                dibrows::RawSetIndex(ir, x, ibpp, BYTE(pixelwalk::LimitTrunc(b)));
            }
        }
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}
