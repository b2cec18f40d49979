#include "SnowFall.h"

#include "SelectionBoxLayer.h"
#include "SliderPanelRows.h"
#include "effects/EffectProcessor.h"
#include "imagelib/DibImage.h"

namespace {

const int kCurvePoints = 3;
const int kAllChannels = 0;

bool SameSize(const CDibImage& a, const CDibImage& b)
{
    return a.GetWidth() == b.GetWidth() && a.GetHeight() == b.GetHeight();
}

}  // namespace

SnowCurve SnowCurvePoints(int density) { return {{0, 0, 255 - density, 255}, {0, 0, 0, 255}}; }

bool RenderSnow(CEffectProcessor& fx, const CDibImage& source, const CDibImage* snowLayer, CDibImage& work,
                int direction, int size, int density)
{
    if (!snowLayer || !snowLayer->IsValid()) return CopyIntoWork(source, work);
    TemporaryCopy copy(source);
    CDibImage layer(*snowLayer);
    if (!copy.Get() || !layer.IsValid()) return false;
    const SnowCurve curve = SnowCurvePoints(density);
    if (!fx.ApplySplineCurve(snowLayer, &layer, kAllChannels, kCurvePoints, curve.x, curve.y, 0) ||
        !fx.MotionBlur(&layer, &layer, direction, size))
        return false;
    // A layer made for the selected part, read by the whole picture: put at
    // the part's place first, since the blend reads a layer as wide or as
    // high as the picture at the pixels' own rows or columns.
    if (source.SelectionIsValid() && !SameSize(layer, source)) {
        CDibImage placed;
        if (!PlaceAtSelectionBox(layer, source, placed)) return false;
        layer.Transfer(placed);
    }
    return bool(fx.ScreenLayer(copy.Get(), &layer, &work, 100, 0));
}
