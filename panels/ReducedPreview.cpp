#include "ReducedPreview.h"

#include "imagelib/DibImage.h"

#include <algorithm>
#include <cmath>

namespace {

LONG Reduced(DWORD length, double scale) { return std::max<LONG>(1, LONG(std::lround(double(length) * scale))); }

}  // namespace

double CReducedPreview::ScaleFor(const SliderPanelSpec& spec, const CDibImage& source, float zoom)
{
    if (spec.reducedLook == ReducedLook::None || !source.IsValid() || source.SelectionIsValid()) return 0;
    if ((long long)source.GetWidth() * source.GetHeight() < kMinPixels) return 0;
    if (zoom <= 0.0f || zoom > kMaxZoom) return 0;
    return zoom;
}

std::unique_ptr<CDibImage> CReducedPreview::Render(const SliderPanelSpec& spec, CEffectProcessor& fx,
                                                   const CDibImage& source, uint64_t sourceSerial,
                                                   const PanelValues& values, double scale)
{
    if (!m_source || m_of != sourceSerial || m_scale != scale) {
        m_source.reset();
        auto reduced = std::make_unique<CDibImage>();
        // The source is the window's too: the progress goes on the copy.
        if (!source.ResampleTo(Reduced(source.GetWidth(), scale), Reduced(source.GetHeight(), scale), 0, *reduced) ||
            !reduced->IsValid())
            return nullptr;
        m_source = std::move(reduced);
        m_of = sourceSerial;
        m_scale = scale;
    }
    // The routines leave what they do not reach as the working image had it:
    // the source, as at full size.
    auto work = std::make_unique<CDibImage>(*m_source);
    if (!work->IsValid()) return nullptr;
    PanelValues reduced = values;
    reduced.scale = scale;
    if (!spec.render(fx, *m_source, *work, reduced)) return nullptr;
    return work;
}
