#include "BrushStamp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const int kMaskBpp = 24;
const int kResampleNearest = 1;

// One row of a picture's alpha plane, read and written by column; a row
// outside the picture or a picture without alpha reads 0 and takes nothing.
// A backup (`opaqueWithoutPlane`) without a plane reads 255 inside.
class AlphaRow {
public:
    AlphaRow(const CDibImage& picture, LONG y, bool opaqueWithoutPlane = false)
    {
        BYTE* plane = picture.AlphaGetBits();
        if (y < 0 || y >= LONG(picture.GetHeight())) return;
        m_width = LONG(picture.GetWidth());
        if (plane) m_row = plane + size_t(y) * size_t(m_width);
        else m_opaque = opaqueWithoutPlane;
    }
    bool Writable() const { return m_row != nullptr; }
    // The row from column x on when columns x to end - 1 all lie in it.
    BYTE* Span(int64_t x, int64_t end) const { return m_row && Inside(x, end) ? m_row + x : nullptr; }
    // Whether columns x to end - 1 all read 255 without a plane.
    bool OpaqueSpan(int64_t x, int64_t end) const { return m_opaque && Inside(x, end); }
    BYTE Get(LONG x) const
    {
        if (x < 0 || x >= m_width) return 0;
        return m_row ? m_row[x] : (m_opaque ? 255 : 0);
    }
    void Set(LONG x, BYTE a) const
    {
        if (m_row && x >= 0 && x < m_width) m_row[x] = a;
    }

private:
    bool Inside(int64_t x, int64_t end) const { return x >= 0 && end <= m_width; }

    BYTE* m_row = nullptr;
    LONG m_width = 0;
    bool m_opaque = false;
};

bool HasPixels(const CDibImage* picture) { return picture && picture->IsValid(); }

// One mask pixel's rule: the new base alpha c and overlay alpha a from the
// mask value m and the backups' alpha values b (overlay) and d (base).
inline void StampPixel(int m, int b, int d, BYTE& a, BYTE& c)
{
    const int nC = m * d / 255;
    int nA;
    if (b < 255) nA = (255 - m) * b / 255;
    else if (c == 255) nA = 255;
    else nA = 255 - m;
    if (c > nC) c = BYTE(nC);
    if (a < nA) a = BYTE(nA);
}

// The largest h with h * h <= n.
int64_t FloorSqrt(int64_t n)
{
    int64_t h = int64_t(std::sqrt(double(n)));
    while (h * h > n) --h;
    while ((h + 1) * (h + 1) <= n) ++h;
    return h;
}

}  // namespace

bool FillBrushRamp(CDibImage& profile, int core, bool rising)
{
    if (profile.GetWidth() != DWORD(kBrushProfileSide) || profile.GetHeight() != DWORD(kBrushProfileSide) ||
        profile.GetBpp() != kMaskBpp) {
        if (!profile.Create(kBrushProfileSide, kBrushProfileSide, kMaskBpp)) return false;
    }
    const int last = kBrushProfileSide - 1;
    for (int i = 0; i <= last / 2; ++i)
        for (int j = 0; j <= last / 2; ++j) {
            const int di = i - kBrushProfileReach, dj = j - kBrushProfileReach;
            const int dist = int(std::sqrt(double(di * di + dj * dj)));
            int q = 255;
            if (dist < core) q = 0;
            else if (dist < kBrushProfileReach) q = (dist - core) * 255 / (kBrushProfileReach - core);
            const BYTE v = BYTE(rising ? q : 255 - q);
            const RGBQUAD grey = {v, v, v, 0};
            profile.SetPixelColor(j, i, grey);
            profile.SetPixelColor(last - j, i, grey);
            profile.SetPixelColor(last - j, last - i, grey);
            profile.SetPixelColor(j, last - i, grey);
        }
    return true;
}

bool FillBrushProfile(CDibImage& profile, int hardness)
{
    const int core = std::clamp(hardness, 0, kBrushHardnessMax) * kBrushProfileReach / kBrushHardnessMax;
    return FillBrushRamp(profile, core, true);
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
        const AlphaRow b(*overlayBackup, py, true), d(*baseBackup, py, true);
        const BYTE* m = mask->GetBits(DWORD(j));
        const int64_t half = FloorSqrt(rest), left = int64_t(x) - r;
        const int64_t first = std::max({int64_t(0), r - half, -left});
        const int64_t end = std::min({side, r + half + 1, columns - left});
        if (first >= end) continue;
        BYTE* pa = a.Span(left + first, left + end);
        BYTE* pc = c.Span(left + first, left + end);
        const BYTE* pb = b.Span(left + first, left + end);
        const BYTE* pd = d.Span(left + first, left + end);
        if (pa && pc && (pb || b.OpaqueSpan(left + first, left + end)) &&
            (pd || d.OpaqueSpan(left + first, left + end))) {
            // The whole span inside all four pictures: straight through the rows.
            const BYTE* pm = m + first * 3 + 2;
            for (int64_t k = 0, n = end - first; k < n; ++k)
                StampPixel(pm[k * 3], pb ? pb[k] : 255, pd ? pd[k] : 255, pa[k], pc[k]);
            continue;
        }
        for (int64_t i = first; i < end; ++i) {
            const LONG px = LONG(left + i);
            BYTE aA = a.Get(px), aC = c.Get(px);
            const BYTE was = aA, wasC = aC;
            StampPixel(m[i * 3 + 2], b.Get(px), d.Get(px), aA, aC);
            if (aC != wasC) c.Set(px, aC);
            if (aA != was) a.Set(px, aA);
        }
    }
}

void KeepAlphaBackup(const CDibImage& picture, bool ownAlpha, CDibImage& backup)
{
    backup.Destroy();
    if (!picture.IsValid() || !backup.Create(picture.GetWidth(), picture.GetHeight(), 1)) return;
    if (ownAlpha && !backup.AlphaCopy(picture)) backup.Destroy();
}

void RestoreAlpha(CDibImage& picture, const CDibImage& backup)
{
    if (!backup.IsValid()) return;
    if (backup.AlphaIsValid()) picture.AlphaCopy(backup);
    else picture.AlphaSet(BYTE(255));
}
