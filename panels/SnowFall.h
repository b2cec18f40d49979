// Falling snow over a picture: the snow layer (a snow texture drawn to the
// picture's size) cut by a tone curve at the density, streaked along the
// direction of the fall and screened over the picture. Without a snow layer
// (no texture to draw it from) the picture stays as it is.
#pragma once

class CDibImage;
class CEffectProcessor;

// The cut's three curve points, counted from 1 (entry 0 unused): texture
// values up to 255 - density become 0, those above are spread over 0..255.
struct SnowCurve {
    int x[4];
    int y[4];
};
SnowCurve SnowCurvePoints(int density);

// direction: the streaks' angle in degrees; size: their length in pixels.
// When `source` is the whole picture with a selection and the layer was made
// for the selected part, the snow goes onto that part as the part's preview
// showed it, whatever the box's shape.
bool RenderSnow(CEffectProcessor& fx, const CDibImage& source, const CDibImage* snowLayer, CDibImage& work,
                int direction, int size, int density);
