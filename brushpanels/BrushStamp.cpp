#include "BrushStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const int kProfileReach = 257;  // profile pixels from the middle to the rim
const int kMaskBpp = 24;
const int kResampleNearest = 1;

// One row of a picture's alpha plane, read and written by column; a row
// outside the picture or a picture without alpha reads 0 and takes nothing.
class AlphaRow {
public:
    AlphaRow(const CDibImage& picture, LONG y)
    {
        BYTE* plane = picture.AlphaGetBits();
        const LONG h = LONG(picture.GetHeight());
        if (plane && y >= 0 && y < h) {
            m_width = LONG(picture.GetWidth());
            m_row = plane + size_t(y) * size_t(m_width);
        }
    }
    bool Writable() const { return m_row != nullptr; }
    BYTE Get(LONG x) const { return m_row && x >= 0 && x < m_width ? m_row[x] : 0; }
    void Set(LONG x, BYTE a) const
    {
        if (m_row && x >= 0 && x < m_width) m_row[x] = a;
    }

private:
    BYTE* m_row = nullptr;
    LONG m_width = 0;
};

bool HasPixels(const CDibImage* picture) { return picture && picture->IsValid(); }

// The largest h with h * h <= n.
int64_t FloorSqrt(int64_t n)
{
    int64_t h = int64_t(std::sqrt(double(n)));
    while (h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return h;
}

}  // namespace

bool FillBrushProfile(CDibImage& profile, int hardness)
{
    if (profile.GetWidth() != DWORD(kBrushProfileSide) || profile.GetHeight() != DWORD(kBrushProfileSide) ||
        profile.GetBpp() != kMaskBpp) {
        if (!profile.Create(kBrushProfileSide, kBrushProfileSide, kMaskBpp)) return false;
    }
    const int h = std::clamp(hardness, 0, kBrushHardnessMax);
    const int core = h * kProfileReach / kBrushHardnessMax;
    const int last = kBrushProfileSide - 1;
    for (int i = 0; i <= last / 2; ++i)
        for (int j = 0; j <= last / 2; ++j) {
            const int di = i - kProfileReach, dj = j - kProfileReach;
            const int dist = int(std::sqrt(double(di * di + dj * dj)));
            BYTE v = 255;
            if (dist < core) v = 0;
            else if (dist < kProfileReach) v = BYTE((dist - core) * 255 / (kProfileReach - core));
            const RGBQUAD grey = {v, v, v, 0};
            profile.SetPixelColor(j, i, grey);
            profile.SetPixelColor(last - j, i, grey);
            profile.SetPixelColor(last - j, last - i, grey);
            profile.SetPixelColor(j, last - i, grey);
        }
    return true;
}

bool MakeBrushMask(CDibImage& profile, int radius, CDibImage& mask)
{
    mask.Destroy();
    if (radius < 1 || !profile.IsValid()) return false;
    const int64_t side = int64_t(radius) * 2;
    // The library refuses what it cannot address; a side beyond LONG never reaches it.
    if (side > INT32_MAX) return false;
    if (!profile.Resample(LONG(side), LONG(side), kResampleNearest, &mask) || !mask.IsValid()) {
        mask.Destroy();
        return false;
    }
    return true;
}

void StampBrush(CDibImage* overlay, const CDibImage* overlayBackup, CDibImage* base, const CDibImage* baseBackup,
                const CDibImage* mask, LONG x, LONG y, int radius)
{
    if (radius <= 0 || !HasPixels(overlay) || !HasPixels(overlayBackup) || !HasPixels(base) ||
        !HasPixels(baseBackup) || !HasPixels(mask))
        return;
    if (!overlay->AlphaIsValid() || !base->AlphaIsValid()) return;
    const int64_t side = int64_t(radius) * 2;
    if (int64_t(mask->GetWidth()) != side || int64_t(mask->GetHeight()) != side || mask->GetBpp() != kMaskBpp) return;
    const int64_t r = radius, rr = r * r;
    // Only columns of the pictures written to can change.
    const int64_t columns = std::max<int64_t>(overlay->GetWidth(), base->GetWidth());
    for (int64_t j = 0; j < side; ++j) {
        const int64_t dj = j - r, rest = rr - dj * dj;
        if (rest < 0) continue;
        const LONG py = LONG(int64_t(y) - r + j);
        const AlphaRow a(*overlay, py), c(*base, py);
        if (!a.Writable() && !c.Writable()) continue;
        const AlphaRow b(*overlayBackup, py), d(*baseBackup, py);
        const BYTE* m = mask->GetBits(DWORD(j));
        const int64_t half = FloorSqrt(rest), left = int64_t(x) - r;
        const int64_t first = std::max({int64_t(0), r - half, -left});
        const int64_t end = std::min({side, r + half + 1, columns - left});
        for (int64_t i = first; i < end; ++i) {
            const LONG px = LONG(int64_t(x) - r + i);
            const int mv = m[i * 3 + 2];
            const int aA = a.Get(px), aB = b.Get(px), aC = c.Get(px), aD = d.Get(px);
            const int nC = mv * aD / 255;
            int nA;
            if (aB < 255) nA = (255 - mv) * aB / 255;
            else if (aC == 255) nA = 255;
            else nA = 255 - mv;
            if (aC > nC) c.Set(px, BYTE(nC));
            if (aA < nA) a.Set(px, BYTE(nA));
        }
    }
}
