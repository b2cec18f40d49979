// The layer blend modes' arithmetic: the blend value of each mode and the
// alpha compositing all of them share, in doubles truncated toward zero.
#pragma once

#include "EffectProcessor.h"
#include "ToneMath.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace blend {

const double kUnit = 0.00392156862745098;  // the double nearest 1/255

// The blend value of a per-channel mode (2..5, 7..10, 12..20) for top t over
// bottom b; -1 for another mode. Inline so that loops over a known mode
// compile to straight arithmetic.
inline int ChannelValue(int mode, int t, int b)
{
    switch (mode) {
    case 2: return std::min(t, b);
    case 3: return t * b / 255;
    case 4: return t == 0 ? 0 : ClampByte(255 * (t + b - 255) / t);
    case 5: return ClampByte(t + b - 255);
    case 7: return std::max(t, b);
    case 8: return 255 - (255 - t) * (255 - b) / 255;
    case 9: return t == 255 ? 255 : ClampByte(255 * b / (255 - t));
    case 10: return ClampByte(t + b);
    case 12: return ClampByte(b > 128 ? 255 - (255 - t) * (255 - b) / 128 : t * b / 128);
    case 13:
        if (t > 128) return int(std::pow(b * kUnit, 0.5) * (2 * t - 255) + (255 - t) * b / 128);
        if (t == 128) return b;
        return int(std::pow(b * kUnit, 2.0) * (255 - 2 * t) + t * b / 128);
    case 14: return ClampByte(t > 128 ? 255 - (255 - t) * (255 - b) / 128 : t * b / 128);
    case 15:
        if (t == 0) return 0;
        if (t == 128) return b;
        if (t == 255) return 255;
        return t < 128 ? ClampByte(255 * (b - 255) / (2 * t) + 255) : ClampByte(128 * b / (255 - t));
    case 16: return ClampByte(b + 2 * t - 255);
    case 17:
        if (t <= 128) return b < 2 * t ? b : ClampByte(2 * t);
        return b > 2 * t - 255 ? b : ClampByte(2 * t - 255);
    case 18: return t + b > 255 ? 255 : t + b < 255 ? 0 : (b >= 128 ? 255 : 0);
    case 19: return std::abs(t - b);
    case 20: return t + b - t * b / 128;
    default: return -1;
    }
}

// The blend values of a whole-pixel mode (6, 11, 21..24).
RGBQUAD PixelValue(int mode, RGBQUAD top, RGBQUAD bottom);

// trunc((At(1 - Ab) t + At Ab B + Ab(1 - At) b) / (At + Ab(1 - At))) for
// the alphas at and ab; both 0 gives 0.
struct Weights {
    double top, blend, bottom, divisor;
    BYTE alpha;
    bool none;      // both alphas 0
    bool pure;      // weights 0, 1, 0 over 1: the blend value itself
    bool unitDivisor;  // dividing by 1 changes nothing
};
Weights WeightsFor(int topAlpha, int bottomAlpha);

inline BYTE Compose(const Weights& w, int t, int blendValue, int b)
{
    if (w.none) return 0;
    if (w.pure) return BYTE(blendValue);
    const double sum = w.top * t + w.blend * blendValue + w.bottom * b;
    return BYTE(w.unitDivisor ? sum : sum / w.divisor);
}

}  // namespace blend
