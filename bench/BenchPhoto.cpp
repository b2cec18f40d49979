/*
 * Computes repeatable test pictures byte by byte: one shared photo, built on the first call and
 * kept, and patterns made anew for each call.
 */
#include "BenchPhoto.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

const CDibImage& BenchPhoto()
{
    static const std::unique_ptr<CDibImage> photo = [] {
        auto img = std::make_unique<CDibImage>(kBenchWidth, kBenchHeight, 24);
        uint32_t state = 12345;
        for (DWORD y = 0; y < kBenchHeight; y++) {
            BYTE* row = img->GetBits(y);
            for (DWORD x = 0; x < kBenchWidth; x++) {
                // Unsigned wrap-around and the fixed seed give the same grain in every run.
                state = state * 1664525u + 1013904223u;
                // The top four bits, 0 to 15, become -8 to 7.
                const int grain = int(state >> 28) - 8;
                const double sky = 120 + 90 * std::sin(x * 0.0013 + y * 0.0021);
                const bool object = ((x / 700) + (y / 500)) % 3 == 0;
                for (int c = 0; c < 3; c++) {
                    const double v = object ? 60 + 40 * c + 30 * std::cos(x * 0.01 * (c + 1)) : sky + 25 * c;
                    // Sky can reach 210 + 50 + 7 = 267 in the third channel, which would wrap to
                    // 11 unclamped.
                    row[x * 3 + c] = BYTE(std::min(255, std::max(0, int(v) + grain)));
                }
            }
        }
        if (const char* path = std::getenv("TULVANE_BENCH_PICTURE")) img->Save(path, 1);
        return img;
    }();
    return *photo;
}

CDibImage BenchPattern(DWORD w, DWORD h, int seed)
{
    CDibImage img(w, h, 24);
    for (DWORD y = 0; y < h; y++) {
        BYTE* row = img.GetBits(y);
        // Steps through bytes, not pixels; each value wraps at 256.
        for (DWORD i = 0; i < img.GetEffWidth(); i++) row[i] = BYTE(i * 7 + y * 3 + seed);
    }
    return img;
}
