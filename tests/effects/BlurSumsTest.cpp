// The blur's weighted sums (vector code where the processor has it) against
// a one-value-at-a-time evaluation in the same order, and the write-back of
// blurred values, as sums or as whole levels, against the rules byte by
// byte: equal bit for bit, for lengths around the vector blocks and kernels
// from one tap to many.
#include "BlurSums.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

namespace {

struct SumCase {
    size_t n;
    int taps;
};

const SumCase kSumCases[] = {{0, 3},   {1, 1},   {5, 2},    {15, 11},   {16, 11},  {17, 5},
                             {31, 11}, {33, 21}, {47, 21},  {1000, 11}, {1031, 101}};

// Random normalised weights, as a kernel has: products of bytes (or of
// premultiplied levels) and such weights carry all the low bits that a
// changed order or a fused multiply-add would round differently.
template <class T>
std::vector<T> Weights(int taps, std::mt19937& rng)
{
    std::vector<T> w(static_cast<size_t>(taps));
    T total = 0;
    for (T& v : w) total += v = T(std::uniform_real_distribution<double>(0.001, 1.0)(rng));
    for (T& v : w) v /= total;
    return w;
}

// Bit patterns, so that even -0.0 and 0.0 count as different.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b)
{
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Doubles of bytes, as the blur's passes sum, and floats of premultiplied
// levels (colour times alpha), as the weighed blurs sum.
template <class T>
void ExpectSumsMatchTheOneByOneSum(T most)
{
    std::mt19937 rng(6);
    for (const SumCase& c : kSumCases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << ", rows " << c.taps);
        const std::vector<T> w = Weights<T>(c.taps, rng);
        std::vector<std::vector<T>> rows(size_t(c.taps), std::vector<T>(c.n + 1));
        std::vector<const T*> pointers;
        for (auto& row : rows) {
            for (T& v : row) v = T(rng() % (uint32_t(most) + 1));
            pointers.push_back(row.data());
        }
        std::vector<T> fast(c.n, T(-1)), plain(c.n);
        blursums::SumRows(pointers.data(), w.data(), c.taps, fast.data(), c.n);
        for (size_t i = 0; i < c.n; i++) {
            T s = 0;
            for (int k = 0; k < c.taps; k++) s += w[size_t(k)] * rows[size_t(k)][i];
            plain[i] = s;
        }
        EXPECT_TRUE(SameBits(fast, plain));
    }
}

TEST(BlurSums, WeightedRowsMatchTheOneByOneSum)
{
    ExpectSumsMatchTheOneByOneSum<double>(255.0);
    ExpectSumsMatchTheOneByOneSum<float>(65025.0f);
}

TEST(BlurSums, WriteBackMatchesTheRulesByteByByte)
{
    struct WriteCase {
        size_t n;
        int threshold;
        double share;
    };
    const WriteCase cases[] = {{0, 0, 1.0},     {3, 0, 1.0},     {4, 0, 1.0},      {15, 2, 1.0},
                               {16, 0, 1.0},    {17, 3, 2.0},    {33, 9, 1.0},     {1001, 0, 1.0},
                               {1001, 4, 1.5},  {1003, 30, 5.0}, {1000, 255, 0.5}, {999, 1, 0.0}};
    std::mt19937 rng(7);
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "n " << c.n << ", threshold " << c.threshold << ", share " << c.share);
        std::vector<BYTE> s(c.n), d(c.n);
        std::vector<double> v(c.n);
        for (size_t i = 0; i < c.n; i++) {
            s[i] = BYTE(rng());
            d[i] = BYTE(rng());
            // Near the source as often as far from it, and past 255 now and then.
            v[i] = (rng() & 1 ? s[i] + int(rng() % 9) - 4 : double(rng() % 270)) + (rng() % 1000) / 1000.0;
            if (v[i] < 0.0) v[i] = 0.0;
        }
        std::vector<BYTE> blurred = d, sharpened = d, plainBlurred(c.n), plainSharpened(c.n);
        blursums::WriteBlurred(s.data(), blurred.data(), v.data(), c.n, c.threshold);
        blursums::WriteSharpened(s.data(), sharpened.data(), v.data(), c.n, c.threshold, c.share);
        for (size_t i = 0; i < c.n; i++) {
            const int moved = blursums::ThresholdMove(blursums::BlurredLevel(v[i]), s[i], c.threshold);
            const int b = moved >= 0 ? moved : d[i];
            plainBlurred[i] = BYTE(b);
            const double x = s[i] + c.share * (s[i] - b);
            plainSharpened[i] = BYTE(int(x < 0.0 ? 0.0 : x > 255.0 ? 255.0 : x));
        }
        EXPECT_EQ(blurred, plainBlurred);
        EXPECT_EQ(sharpened, plainSharpened);
        std::vector<BYTE> levels(c.n), blurredLevels = d, sharpenedLevels = d;
        for (size_t i = 0; i < c.n; i++) levels[i] = BYTE(blursums::BlurredLevel(v[i]));
        blursums::WriteBlurred(s.data(), blurredLevels.data(), levels.data(), c.n, c.threshold);
        blursums::WriteSharpened(s.data(), sharpenedLevels.data(), levels.data(), c.n, c.threshold, c.share);
        EXPECT_EQ(blurredLevels, plainBlurred);
        EXPECT_EQ(sharpenedLevels, plainSharpened);
    }
}

}  // namespace
