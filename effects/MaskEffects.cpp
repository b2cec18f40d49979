// Style effects through a radial mask: LOMO and the coloured vignette. Each
// builds a 513 x 513 alpha mask by one quarter, mirrored, and reads it scaled
// to the visited area by nearest neighbour.
#include "PixelLoop.h"
#include "ToneMath.h"
#include "WorkingCopies.h"

#include <cmath>
#include <new>
#include <vector>

namespace {

// Both effects copy the source's pixels to the destination, fill a RadialMask, and then read it
// through a ScaledMask, one value per visited pixel. LOMO uses the value to darken a picture
// already toned by Light and Noise, the vignette as the weight of its colour. ScaledMask keeps
// only a reference, so the mask must outlive it, and an empty area has to be turned away before
// its sizes are divided by. The side is odd so that index 256 mirrors onto itself and the quarters
// share a middle row and column.
const int kMaskSize = 513;

// The mask's alpha plane, bottom row first.
struct RadialMask {
    std::vector<BYTE> alpha = std::vector<BYTE>(size_t(kMaskSize) * kMaskSize, 0);

    // Sets the quarter point (x, y), 0..256, and its three mirror images.
    void SetQuarter(int x, int y, int a)
    {
        // Point (0, 10) also sets (512, 10), (0, 502) and (512, 502). The value is cast to a byte,
        // so callers keep it within 0..255.
        const int xs[2] = {x, kMaskSize - 1 - x}, ys[2] = {y, kMaskSize - 1 - y};
        for (int my : ys)
            for (int mx : xs) alpha[size_t(my) * kMaskSize + size_t(mx)] = BYTE(a);
    }
};

// The mask scaled to the area as Resample mode 1 scales an alpha plane:
// area point (x, y) takes mask point (trunc(x * 513 / w), trunc(y * 513 / h))
// with the scales in single precision.
class ScaledMask {
public:
    ScaledMask(const RadialMask& mask, const EffectArea& area)
        : m_mask(mask), m_left(area.left), m_bottom(area.bottom), m_cols(size_t(area.Width())),
          m_rows(size_t(area.Height()))
    {
        const float xs = float(kMaskSize) / float(area.Width()), ys = float(kMaskSize) / float(area.Height());
        // Lookup tables save a multiplication per pixel. In an area 1026 wide the scale is 0.5, so
        // column 1025 reads mask column 512. Rows are stored as offsets already multiplied by the
        // mask's side.
        for (size_t x = 0; x < m_cols.size(); x++) m_cols[x] = size_t(float(x) * xs);
        for (size_t y = 0; y < m_rows.size(); y++) m_rows[y] = size_t(float(y) * ys) * kMaskSize;
    }
    // Takes picture coordinates, which must lie inside the area given to the constructor; there is
    // no bounds check.
    int At(LONG x, LONG y) const { return m_mask.alpha[m_rows[size_t(y - m_bottom)] + m_cols[size_t(x - m_left)]]; }

private:
    const RadialMask& m_mask;
    LONG m_left, m_bottom;
    std::vector<size_t> m_cols, m_rows;
};

int Distance(int dx, int dy) { return int(std::sqrt(double(dx * dx + dy * dy))); }

}  // namespace

EffectResult CEffectProcessor::Lomo(const CDibImage* src, CDibImage* dst, int range, int noise, int contrast,
                                    int tintRed, int tintGreen, int tintBlue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(range, 0, 100) || !InRange(noise, 0, 100) || !InRange(contrast, 0, 100) ||
        !InRange(tintRed, 0, 255) || !InRange(tintGreen, 0, 255) || !InRange(tintBlue, 0, 255))
        return EffectError::BadParameter;
    try {
        CopyPixels(*src, *dst);
        RadialMask mask;
        // r0 is at least 255, so it is a sound divisor. Range 60 gives r0 318 and top 153, so
        // distance 159 stores 76, which later leaves about 0.70 of the brightness.
        const int r0 = int(range * 1.05 + 255), top = int(range * 2.55);
        for (int y = 0; y <= 256; y++)
            for (int x = 0; x <= 256; x++) {
                const int d = Distance(x - 257, y - 257);
                mask.SetQuarter(x, y, d < r0 ? d * top / r0 : top);
            }
        dst->Light(-20, contrast);
        dst->Noise(noise);
        // A black tint means no tint. Any other takes a fifth of the mix: 200 with tint 100
        // becomes 180 before darkening.
        const double g = tintRed == 0 && tintGreen == 0 && tintBlue == 0 ? 1.0 : 0.8;
        const EffectArea area = VisitArea(*src);
        if (!area.Width() || !area.Height()) return EffectResult();
        const ScaledMask scaled(mask, area);
        const PixelReader toned(*dst);
        ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
            const float k = float(1 - scaled.At(x, y) * 0.00392156862745098);
            // The toned value comes from dst at the pixel about to be replaced; the source colour
            // in c is not used.
            const RGBQUAD t = toned.Get(x, y);
            auto shade = [&](BYTE v, int tint) { return TruncByte(k * (g * v + (1 - g) * tint)); };
            c = Rgb(shade(t.rgbRed, tintRed), shade(t.rgbGreen, tintGreen), shade(t.rgbBlue, tintBlue));
            return true;
        });
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}

EffectResult CEffectProcessor::Vignette(const CDibImage* src, CDibImage* dst, int size, int density, int red,
                                        int green, int blue)
{
    if (EffectResult r = CheckFrame(src, dst); !r) return r;
    if (!InRange(size, 0, 100) || !InRange(density, 0, 100) || !InRange(red, 0, 255) || !InRange(green, 0, 255) ||
        !InRange(blue, 0, 255))
        return EffectError::BadParameter;
    try {
        CopyPixels(*src, *dst);
        RadialMask mask;
        // f is the width of the solid border, h that of the fade, and g where the clear middle
        // starts. Size 40 gives 10, 45 and 55; size 100 gives g = 130, still within the quarter.
        const int f = size / 4, h = size + 5, g = f + h, full = int(density * 2.3);
        for (int y = 0; y <= 256; y++)
            for (int x = 0; x <= 256; x++) {
                int a = 0;
                if (f <= x && x <= g && f <= y && y <= g) {
                    // The corner fades along an arc around (g, g), meeting the straight fades at
                    // its ends. With h 45 and full 69, a distance of 30 gives 46.
                    const int d = Distance(x - g, y - g);
                    a = d < h ? d * full / h : full;
                } else if (f < y && y < g && x > g) {
                    // Beyond the corner the fade depends on one coordinate only: row 30 gives 25 *
                    // 69 / 45 = 38.
                    a = (g - y) * full / h;
                } else if (x <= f) {
                    a = full;
                } else if (x < g && y > g) {
                    a = (g - x) * full / h;
                } else if (y <= f) {
                    a = full;
                }
                mask.SetQuarter(x, y, a);
            }
        const EffectArea area = VisitArea(*src);
        if (!area.Width() || !area.Height()) return EffectResult();
        const ScaledMask scaled(mask, area);
        ForEachPixelInBands(*this, *src, *dst, [&](RGBQUAD& c, LONG x, LONG y) {
            const int a = scaled.At(x, y);
            // The shift divides by 256, so the result stays at or below 254 and needs no clamp;
            // with weight 0, 200 becomes 199.
            auto tint = [a](int v, int colour) { return (v * (255 - a) + a * colour) >> 8; };
            c = Rgb(tint(c.rgbRed, red), tint(c.rgbGreen, green), tint(c.rgbBlue, blue));
            return true;
        });
        return EffectResult();
    } catch (const std::bad_alloc&) {
        return EffectError::NoMemory;
    }
}
