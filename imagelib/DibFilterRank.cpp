// CDibImage: the rank filters: channel minimum and maximum over a window
// (Erode, Dilate, separable on whole rows) and the window's median colour
// by grey level (Median, sorting networks on whole rows for 3 x 3 and 5 x 5).
#include "DibAlphaWeights.h"
#include "DibImage.h"
#include "DibFilterRows.h"

#include <algorithm>
#include <cstdint>
#include <vector>

using filterrows::After;
using filterrows::Before;

namespace {

bool WindowOk(LONG k) { return k >= 1 && k <= filterrows::kMaxWindow; }

// Channel minimum (Erode) or maximum (Dilate) over the window: first down
// the window's rows, then along the row; the two are independent.
template <class Pick>
bool RankChannels(CDibImage& img, LONG k, Pick pick)
{
    if (!img.IsValid() || !WindowOk(k)) return false;
    return filterrows::Guarded([&] {
        return filterrows::RunFilter(img, Before(k), After(k), [&](filterrows::PaddedRows& rows) {
            return [&, column = std::vector<BYTE>(), bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                const size_t n = 3 * size_t(x1 - x0), span = n + 3 * size_t(k - 1);
                column.assign(rows.Row(y - Before(k)) + 3 * size_t(x0), rows.Row(y - Before(k)) + 3 * size_t(x0) + span);
                for (LONG i = -Before(k) + 1; i <= After(k); i++) {
                    const BYTE* src = rows.Row(y + i) + 3 * size_t(x0);
                    for (size_t t = 0; t < span; t++) column[t] = pick(column[t], src[t]);
                }
                bgr.assign(column.begin(), column.begin() + n);
                for (LONG j = 1; j < k; j++) {
                    const BYTE* src = column.data() + 3 * size_t(j);
                    for (size_t t = 0; t < n; t++) bgr[t] = pick(bgr[t], src[t]);
                }
                filterrows::WriteRun(img, y, x0, x1, bgr.data());
            };
        });
    });
}

// Sort key of a colour: grey level first, then red, green, blue. Equal keys
// are equal colours, so the median of keys names one colour. The grey level
// is counted from 128 so that keys order as signed numbers, whose minimum and
// maximum take fewer steps in vector lanes.
inline int32_t Key(const BYTE* bgr)
{
    return (int32_t(dibrows::Grey(bgr[2], bgr[1], bgr[0])) - 128) * (int32_t(1) << 24) +
           ((int32_t(bgr[2]) << 16) | (int32_t(bgr[1]) << 8) | bgr[0]);
}

inline void PutKey(int32_t key, BYTE* bgr)
{
    const uint32_t bits = uint32_t(key);
    bgr[0] = BYTE(bits);
    bgr[1] = BYTE(bits >> 8);
    bgr[2] = BYTE(bits >> 16);
}

inline int32_t Med3(int32_t a, int32_t b, int32_t c)
{
    return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// 3 x 3 median of n outputs from three key rows that start one column left
// of the first: each column of three is sorted once and shared by the three
// windows that hold it; the median of nine is then the median of the
// largest low, the middle middle and the smallest high.
void Median3(const int32_t* __restrict below, const int32_t* __restrict here, const int32_t* __restrict above,
             size_t n, int32_t* __restrict lo, int32_t* __restrict mid, int32_t* __restrict hi,
             int32_t* __restrict out)
{
    for (size_t t = 0; t < n + 2; t++) {
        const int32_t a = below[t], b = here[t], c = above[t];
        const int32_t s = std::min(a, b), u = std::max(a, b);
        lo[t] = std::min(s, c);
        const int32_t v = std::max(s, c);
        mid[t] = std::min(u, v);
        hi[t] = std::max(u, v);
    }
    for (size_t t = 0; t < n; t++) {
        const int32_t maxLo = std::max(std::max(lo[t], lo[t + 1]), lo[t + 2]);
        const int32_t minHi = std::min(std::min(hi[t], hi[t + 1]), hi[t + 2]);
        out[t] = Med3(maxLo, Med3(mid[t], mid[t + 1], mid[t + 2]), minHi);
    }
}

// Selection network for the middle of 25 values: Batcher's merge sort of 32
// inputs without the seven above 25, keeping only the exchanges that reach
// position 12. keep: 1 the minimum only, 2 the maximum only, 3 both.
struct Exchange {
    unsigned char a, b, keep;
};
const Exchange kMiddleOf25[] = {
    {0, 1, 3}, {2, 3, 3}, {0, 2, 3}, {1, 3, 3}, {1, 2, 3}, {4, 5, 3}, {6, 7, 3}, {4, 6, 3}, {5, 7, 3},
    {5, 6, 3}, {0, 4, 3}, {2, 6, 3}, {2, 4, 3}, {1, 5, 3}, {3, 7, 3}, {3, 5, 3}, {1, 2, 3}, {3, 4, 3},
    {5, 6, 3}, {8, 9, 3}, {10, 11, 3}, {8, 10, 3}, {9, 11, 3}, {9, 10, 3}, {12, 13, 3}, {14, 15, 3},
    {12, 14, 3}, {13, 15, 3}, {13, 14, 3}, {8, 12, 3}, {10, 14, 3}, {10, 12, 3}, {9, 13, 3}, {11, 15, 3},
    {11, 13, 3}, {9, 10, 3}, {11, 12, 3}, {13, 14, 3}, {0, 8, 3}, {4, 12, 3}, {4, 8, 3}, {2, 10, 3},
    {6, 14, 3}, {6, 10, 3}, {2, 4, 3}, {6, 8, 3}, {10, 12, 3}, {1, 9, 3}, {5, 13, 3}, {5, 9, 3}, {3, 11, 3},
    {7, 15, 1}, {7, 11, 3}, {3, 5, 3}, {7, 9, 3}, {11, 13, 3}, {1, 2, 3}, {3, 4, 3}, {5, 6, 3}, {7, 8, 3},
    {9, 10, 3}, {11, 12, 3}, {13, 14, 1}, {16, 17, 3}, {18, 19, 3}, {16, 18, 3}, {17, 19, 3}, {17, 18, 3},
    {20, 21, 3}, {22, 23, 3}, {20, 22, 3}, {21, 23, 3}, {21, 22, 3}, {16, 20, 3}, {18, 22, 3}, {18, 20, 3},
    {17, 21, 3}, {19, 23, 3}, {19, 21, 3}, {17, 18, 3}, {19, 20, 3}, {21, 22, 3}, {16, 24, 3}, {20, 24, 3},
    {18, 20, 3}, {22, 24, 3}, {19, 21, 3}, {17, 18, 3}, {19, 20, 3}, {21, 22, 3}, {23, 24, 3}, {0, 16, 2},
    {8, 24, 1}, {8, 16, 2}, {4, 20, 2}, {12, 20, 1}, {12, 16, 1}, {2, 18, 2}, {10, 18, 1}, {6, 22, 1},
    {6, 10, 2}, {10, 12, 2}, {1, 17, 2}, {9, 17, 2}, {5, 21, 2}, {13, 21, 1}, {13, 17, 1}, {3, 19, 2},
    {11, 19, 1}, {7, 23, 1}, {7, 11, 2}, {11, 13, 1}, {11, 12, 2}
};

// 5 x 5 median of n outputs from five key rows that start two columns left of
// the first, through the network on blocks of outputs at once.
void Median5(const int32_t* const rows[5], size_t n, int32_t* out)
{
    const size_t kBlock = 64;
    int32_t lane[25][kBlock];
    for (size_t base = 0; base < n; base += kBlock) {
        const size_t m = std::min(kBlock, n - base);
        for (int e = 0; e < 25; e++) std::copy(rows[e / 5] + base + e % 5, rows[e / 5] + base + e % 5 + m, lane[e]);
        for (const Exchange& x : kMiddleOf25) {
            int32_t* __restrict a = lane[x.a];
            int32_t* __restrict b = lane[x.b];
            if (x.keep == 3) {
                for (size_t t = 0; t < m; t++) {
                    // The maximum as what the minimum leaves: no branch.
                    const int32_t p = a[t], q = b[t], low = std::min(p, q);
                    a[t] = low;
                    b[t] = p ^ q ^ low;
                }
            } else if (x.keep == 1) {
                for (size_t t = 0; t < m; t++) a[t] = std::min(a[t], b[t]);
            } else {
                for (size_t t = 0; t < m; t++) b[t] = std::max(a[t], b[t]);
            }
        }
        std::copy(lane[12], lane[12] + m, out + base);
    }
}

} // namespace

// A hidden neighbour takes no part: it reads as the level that never wins.
bool CDibImage::Erode(LONG ksize)
{
    return alphaweights::PickVisible(*this, 255, [ksize](CDibImage& img) {
        return RankChannels(img, ksize, [](BYTE a, BYTE b) { return a < b ? a : b; });
    });
}

bool CDibImage::Dilate(LONG ksize)
{
    return alphaweights::PickVisible(*this, 0, [ksize](CDibImage& img) {
        return RankChannels(img, ksize, [](BYTE a, BYTE b) { return a > b ? a : b; });
    });
}

bool CDibImage::Median(LONG ksize)
{
    if (!dib || !WindowOk(ksize)) return false;
    const LONG k = ksize, before = Before(k);
    const size_t length = size_t(before) + head.biWidth + size_t(After(k));
    const size_t rank = size_t(k) * size_t(k) / 2;
    // With hidden pixels the median is that of the visible neighbours (a
    // pixel with none keeps its colour). Positions outside the picture read
    // the alpha of the colour that reads there.
    const bool weighed = alphaweights::Weighed(*this);
    const BYTE outsideAlpha = GetPixelColor(-1, -1).rgbReserved;
    const auto alphaAt = [&](LONG x, LONG y) {
        return x >= 0 && x < head.biWidth && y >= 0 && y < head.biHeight
                   ? alpha[size_t(y) * size_t(head.biWidth) + size_t(x)]
                   : outsideAlpha;
    };
    return filterrows::Guarded([&] {
        return filterrows::RunFilter(*this, before, After(k), [&](filterrows::PaddedRows& rows) {
            filterrows::RowRing<int32_t> keys(length, head.biHeight, k, [&rows, length](LONG y, int32_t* dst) {
                const BYTE* src = rows.Row(y);
                for (size_t t = 0; t < length; t++) dst[t] = Key(src + 3 * t);
            });
            return [&, keys = std::move(keys), window = std::vector<int32_t>(size_t(k) * size_t(k)),
                    lo = std::vector<int32_t>(), mid = std::vector<int32_t>(), hi = std::vector<int32_t>(),
                    med = std::vector<int32_t>(), bgr = std::vector<BYTE>()](LONG y, LONG x0, LONG x1) mutable {
                const size_t n = size_t(x1 - x0);
                med.resize(n);
                if (weighed) {
                    for (size_t t = 0; t < n; t++) {
                        size_t count = 0;
                        for (LONG i = -before; i <= After(k); i++) {
                            const int32_t* src = keys.Row(y + i) + x0 + t;
                            for (LONG j = 0; j < k; j++)
                                if (alphaAt(x0 + LONG(t) + j - before, y + i)) window[count++] = src[j];
                        }
                        if (!count) {
                            med[t] = keys.Row(y)[size_t(x0) + t + size_t(before)];
                            continue;
                        }
                        std::nth_element(window.begin(), window.begin() + count / 2, window.begin() + count);
                        med[t] = window[count / 2];
                    }
                } else if (k == 3) {
                    lo.resize(n + 2);
                    mid.resize(n + 2);
                    hi.resize(n + 2);
                    Median3(keys.Row(y - 1) + x0, keys.Row(y) + x0, keys.Row(y + 1) + x0, n, lo.data(), mid.data(),
                            hi.data(), med.data());
                } else if (k == 5) {
                    const int32_t* window5[5] = {keys.Row(y - 2) + x0, keys.Row(y - 1) + x0, keys.Row(y) + x0,
                                                  keys.Row(y + 1) + x0, keys.Row(y + 2) + x0};
                    Median5(window5, n, med.data());
                } else {
                    for (size_t t = 0; t < n; t++) {
                        int32_t* w = window.data();
                        for (LONG i = -before; i <= After(k); i++, w += k) {
                            const int32_t* src = keys.Row(y + i) + x0 + t;
                            std::copy(src, src + k, w);
                        }
                        std::nth_element(window.begin(), window.begin() + rank, window.end());
                        med[t] = window[rank];
                    }
                }
                bgr.resize(3 * n);
                for (size_t t = 0; t < n; t++) PutKey(med[t], bgr.data() + 3 * t);
                filterrows::WriteRun(*this, y, x0, x1, bgr.data());
            };
        });
    });
}
