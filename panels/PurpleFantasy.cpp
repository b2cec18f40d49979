#include "PurpleFantasy.h"

#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

// Per output channel (red, green, blue): red, green, blue and constant %.
const double kPurpleMix[3][4] = {{115, -31, 62, -11}, {39, 81, 11, -17}, {-19, 59, 33, 10}};
// The curve's points, counted from 1 (entry 0 unused).
const int kCurvePoints = 5;
const int kCurveX[kCurvePoints + 1] = {0, 0, 63, 114, 136, 255};
const int kCurveY[kCurvePoints + 1] = {0, 0, 27, 109, 136, 255};
const int kColourMix = 2;

}  // namespace

bool RenderPurpleFantasy(CEffectProcessor& fx, const CDibImage& source, const CDibImage* clouds, CDibImage& work,
                         int strength)
{
    CDibImage overlaid(source);
    if (!overlaid.IsValid()) return false;
    if (clouds && clouds->IsValid() && !fx.OverlayBlend(clouds, &overlaid, &overlaid, 100)) return false;
    // Each mix writes one channel and keeps the other two of the base.
    work.Copy(overlaid);
    if (!work.IsValid()) return false;
    for (int channel = 0; channel < 3; ++channel) {
        const double* w = kPurpleMix[channel];
        if (!fx.ChannelMixer(&overlaid, &work, &work, kColourMix, channel + 1, w[0], w[1], w[2], w[3])) return false;
    }
    return fx.ApplySplineCurve(&work, &work, 0, kCurvePoints, kCurveX, kCurveY, 0) &&
           fx.MixByStrength(&overlaid, &work, strength);
}
