// The quick first look of a slow render over a large photo: the panel's
// render run on a copy of the source reduced to the view's zoom, its pixel
// lengths reduced alike (PanelValues::scale), shown over the photo's place
// until the render of the photo itself replaces it. At the view's zoom it
// looks like the full render, which OK commits, as the panel's ReducedLook
// says; the reduced copy of the source is kept for the next values at the
// same zoom.
#pragma once

#include "SliderPanelRows.h"

#include <memory>

class CDibImage;
class CEffectProcessor;

class CReducedPreview {
public:
    // The reduction a preview of the source at this zoom takes, or 0 for
    // none: the panel has no reduced look, the source is small,
    // has a selection (which the reduction would not carry), or the zoom
    // is near enough to 1 that the reduced render would save little.
    static double ScaleFor(const SliderPanelSpec& spec, const CDibImage& source, float zoom);
    // The render of the values on the source reduced by the scale; null
    // when a picture could not be made or the routine refused. The reduced
    // source is made again for another `sourceSerial`, a number the caller
    // never gives two pictures. Runs on one thread at a time; the source is
    // only read, so that the window's thread may read it meanwhile.
    std::unique_ptr<CDibImage> Render(const SliderPanelSpec& spec, CEffectProcessor& fx, const CDibImage& source,
                                      uint64_t sourceSerial, const PanelValues& values, double scale);

    // Sources of at least this many pixels preview reduced: those the panels
    // render apart from the window's thread.
    static constexpr long long kMinPixels = 2000000;
    // At zooms above this the view shows too much of the photo to gain.
    static constexpr float kMaxZoom = 0.5f;

private:
    std::unique_ptr<CDibImage> m_source;  // the source reduced by m_scale
    uint64_t m_of = 0;                    // the serial of the source it was reduced from
    double m_scale = 0;
};
