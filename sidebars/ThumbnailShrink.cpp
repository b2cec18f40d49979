#include "ThumbnailShrink.h"

#include "document/ImagePlacement.h"
#include "imagelib/DibRows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

const int kResampleSmooth = 0;
const int kResampleNearest = 1;

// The ones among bits p ... q - 1 of a row, the first bit the highest of its
// byte.
uint64_t CountOnes(const BYTE* row, long p, long q)
{
    if (p >= q) return 0;
    const long first = p >> 3, last = (q - 1) >> 3;
    const unsigned head = 0xFFu >> (p & 7), tail = (0xFFu << (7 - ((q - 1) & 7))) & 0xFFu;
    if (first == last) return unsigned(__builtin_popcount(row[first] & head & tail));
    uint64_t n = unsigned(__builtin_popcount(row[first] & head)) + unsigned(__builtin_popcount(row[last] & tail));
    long b = first + 1;
    for (; b + 8 <= last; b += 8) {
        uint64_t word;
        memcpy(&word, row + b, 8);
        n += unsigned(__builtin_popcountll(word));
    }
    for (; b < last; b++) n += unsigned(__builtin_popcount(row[b]));
    return n;
}

// Where each of the n copy pixels along one side lies on the picture's
// `size` pixels, in units of 1 / n of a picture pixel, so that every edge is
// a whole number: copy pixel c covers c x size ... (c + 1) x size, picture
// pixel x covers x x n ... (x + 1) x n. It takes picture pixels x0 ... x1,
// all of x0 + 1 ... x1 - 1, and of x0 and x1 the parts w0 and w1 (w1 0 when
// x1 is x0).
struct Span {
    long x0, x1;
    uint64_t w0, w1;
};

std::vector<Span> Spans(long size, long n)
{
    std::vector<Span> spans(static_cast<size_t>(n));
    for (long c = 0; c < n; c++) {
        const uint64_t start = uint64_t(c) * uint64_t(size), end = start + uint64_t(size);
        Span& s = spans[size_t(c)];
        s.x0 = long(start / uint64_t(n));
        s.x1 = long((end - 1) / uint64_t(n));
        s.w0 = std::min(uint64_t(s.x0 + 1) * uint64_t(n), end) - start;
        s.w1 = s.x1 > s.x0 ? end - uint64_t(s.x1) * uint64_t(n) : 0;
    }
    return spans;
}

// The ones of a span of one row, each pixel at its part of the span: whole
// pixels at n. A span of up to 57 pixels is read as one word of its row's
// bytes, the first pixel in the top bit.
uint64_t SpanOnes(const BYTE* row, size_t rowBytes, const Span& s, long n)
{
    const long length = s.x1 - s.x0 + 1;
    const size_t at = size_t(s.x0 >> 3);
    const int skip = int(s.x0 & 7);
    if (length + skip > 64 || at + 8 > rowBytes)
        return uint64_t(n) * CountOnes(row, s.x0 + 1, s.x1) + s.w0 * dibrows::RawIndex(row, s.x0, 1) +
               (s.w1 ? s.w1 * dibrows::RawIndex(row, s.x1, 1) : 0);
    uint64_t word;
    memcpy(&word, row + at, 8);
    word = (__builtin_bswap64(word) << skip) >> (64 - length);  // pixels x0 ... x1, x1 in the lowest bit
    const uint64_t first = word >> (length - 1), last = word & 1;
    if (length == 1) return s.w0 * first;
    return uint64_t(n) * (uint64_t(__builtin_popcountll(word)) - first - last) + s.w0 * first + s.w1 * last;
}

// A 1-bit picture shrunk in both directions to nw x nh, averaged straight
// from its bits: each copy pixel mixes the two colours by the share of its
// area that holds bit 1, cut down to a whole level as the true-colour area
// average cuts it, grey where both colours are. A true-colour copy of a page
// scanned at 600 dpi would take 24 bits for each of its 35 million pixels.
bool AverageBits(const CDibImage& picture, LONG nw, LONG nh, CDibImage& copy)
{
    const long w = long(picture.GetWidth()), h = long(picture.GetHeight());
    const std::vector<Span> across = Spans(w, nw), down = Spans(h, nh);
    CDibImage tmp;
    if (!dibrows::CreateWithInfo(tmp, picture, DWORD(nw), DWORD(nh), 24)) return false;
    if (picture.GetTransIndex() >= 0) tmp.SetTransColor(picture.GetTransColor());
    const RGBQUAD zero = picture.GetPaletteColor(0), one = picture.GetPaletteColor(1);
    const uint64_t area = uint64_t(w) * uint64_t(h);
    const size_t rowBytes = picture.GetEffWidth();
    std::vector<uint64_t> sums(static_cast<size_t>(nw));
    for (long v = 0; v < nh; v++) {
        const Span& rows = down[size_t(v)];
        std::fill(sums.begin(), sums.end(), 0);
        for (long y = rows.x0; y <= rows.x1; y++) {
            const uint64_t wy = y == rows.x0 ? rows.w0 : y == rows.x1 ? rows.w1 : uint64_t(nh);
            const BYTE* row = dibrows::Row(picture, y);
            for (long c = 0; c < nw; c++) sums[size_t(c)] += wy * SpanOnes(row, rowBytes, across[size_t(c)], nw);
        }
        BYTE* out = dibrows::Row(tmp, v);
        for (long c = 0; c < nw; c++, out += 3) {
            const uint64_t s = sums[size_t(c)];
            const auto mix = [&](BYTE a, BYTE b) { return BYTE((a * (area - s) + b * s) / area); };
            out[0] = mix(zero.rgbBlue, one.rgbBlue);
            out[1] = mix(zero.rgbGreen, one.rgbGreen);
            out[2] = mix(zero.rgbRed, one.rgbRed);
        }
    }
    const auto grey = [](const RGBQUAD& c) { return c.rgbRed == c.rgbGreen && c.rgbGreen == c.rgbBlue; };
    if (grey(zero) && grey(one) && !tmp.GrayScale()) return false;
    copy.Transfer(tmp);
    return true;
}

}  // namespace

bool ShrinkIntoBox(const CDibImage& picture, LONG width, LONG height, CDibImage& copy)
{
    if (!picture.IsValid() || width < 1 || height < 1) return false;
    const RECT box = {0, 0, width, height};
    const ImagePlace place = FitImage(LONG(picture.GetWidth()), LONG(picture.GetHeight()), box);
    const LONG nw = std::max<LONG>(1, place.width), nh = std::max<LONG>(1, place.height);
    if (picture.GetBpp() == 1 && nw < LONG(picture.GetWidth()) && nh < LONG(picture.GetHeight()) &&
        !picture.AlphaIsValid() && !picture.AlphaPaletteIsEnabled())
        return AverageBits(picture, nw, nh, copy);
    const int mode = picture.GetBpp() == 1 ? kResampleSmooth : kResampleNearest;
    return picture.ResampleTo(nw, nh, mode, copy);
}
