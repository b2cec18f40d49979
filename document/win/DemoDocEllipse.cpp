// The elliptical transform: the whole picture drawn into the ellipse
// inscribed in its rectangle, the corners left transparent.
#include "DemoDoc.h"

#include "DemoDocCommandIds.h"
#include "app/win/LangText.h"
#include "document/ImageLayer.h"
#include "imagelib/DibImage.h"

#include <cmath>
#include <memory>
#include <new>

namespace {

// The source point of output pixel (x, y): the point of the circle of the
// pixel's radius, pushed out to the square of that radius.
POINT EllipseSource(LONG x, LONG y, float x0, float y0, float ratio)
{
    float u = (float(x) - x0) * ratio, v = float(y) - y0;
    if (u != 0.0f || v != 0.0f) {
        const float d = std::sqrt(u * u + v * v);
        const float s = std::fabs(v) < std::fabs(u) ? std::fabs(d / u) : std::fabs(d / v);
        u *= s;
        v *= s;
    }
    return POINT{LONG(u / ratio + x0), LONG(v + y0)};
}

// A picture without alpha plane counts as opaque inside and clear outside;
// the picture itself is not given a plane, as its image is shared with the
// undo history.
BYTE SourceAlpha(const CDibImage& source, LONG x, LONG y)
{
    if (source.AlphaIsValid()) return source.AlphaGet(x, y);
    return source.IsInside(x, y) ? 255 : 0;
}

}  // namespace

void CDemoDoc::OnEllipse()
{
    const CDibImage* source = GetBackgroundImage();
    if (!source) return;
    CloseEffectPanel();
    ClearTool();
    std::unique_ptr<CDibImage> out(new (std::nothrow) CDibImage(*source, false, false, true));
    if (out && out->IsValid() && !out->AlphaIsValid()) out->AlphaCreate();
    if (out && out->IsValid() && out->AlphaIsValid()) {
        const LONG width = LONG(source->GetWidth()), height = LONG(source->GetHeight());
        const float x0 = float(width) * 0.5f, y0 = float(height) * 0.5f;
        const float ratio = float(height) / float(width);
        for (LONG y = height - 1; y >= 0; --y)
            for (LONG x = 0; x < width; ++x) {
                const POINT from = EllipseSource(x, y, x0, y0, ratio);
                out->SetPixelColor(x, y, source->GetPixelColor(from.x, from.y), false);
                out->AlphaSet(x, y, SourceAlpha(*source, from.x, from.y));
            }
        if (CImageLayer* layer = ActiveImageLayer(this))
            CommitImage(layer, g_messageText.GetText(L"DemoDoc163"), out.release());
    }
}
