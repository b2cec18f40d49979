#include "ContentMap.h"

#include "RotatedCanvas.h"

namespace {

LayerMatrix Matrix(double m11, double m12, double m21, double m22, double dx, double dy)
{
    LayerMatrix m;
    m.m[0] = float(m11);
    m.m[1] = float(m12);
    m.m[2] = float(m21);
    m.m[3] = float(m22);
    m.m[4] = float(dx);
    m.m[5] = float(dy);
    return m;
}

}  // namespace

void ContentMap::Apply(float* x, float* y) const
{
    const float* m = matrix.m;
    const float px = *x, py = *y;
    *x = px * m[0] + py * m[2] + m[4];
    *y = px * m[1] + py * m[3] + m[5];
}

ContentMap ContentMap::AroundMiddle(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    return Placed(LayerMatrix::Translation(float((newWidth - oldWidth) / 2), float((newHeight - oldHeight) / 2)));
}

ContentMap ContentMap::Mirror(int width)
{
    ContentMap map = Placed(Matrix(-1, 0, 0, 1, width, 0));
    map.placeOnly = true;
    return map;
}

ContentMap ContentMap::Flip(int height)
{
    ContentMap map = Placed(Matrix(1, 0, 0, -1, 0, height));
    map.placeOnly = true;
    return map;
}

ContentMap ContentMap::QuarterTurn(int width, int height, bool right)
{
    // Right: (x, y) goes to (height - y, x); left: to (y, width - x).
    ContentMap map = Placed(right ? Matrix(0, 1, -1, 0, height, 0) : Matrix(0, -1, 1, 0, 0, width));
    map.degrees = right ? 90.0f : -90.0f;
    return map;
}

bool ContentMap::Turn(int width, int height, float degrees, ContentMap* out)
{
    RotatedCanvas canvas;
    if (!MeasureRotatedCanvas(width, height, degrees, &canvas)) return false;
    // The turn works bottom up on pixel corners and samples at half a pixel
    // from them: from the top-down picture to its bottom-up space, the turn,
    // then the canvas's own bottom-up space back to top-down.
    LayerMatrix m = Matrix(1, 0, 0, -1, 0.5, height + 0.5);
    m.Append(Matrix(canvas.c, canvas.s, -canvas.s, canvas.c, 0.5 - double(canvas.minX), 0.5 - double(canvas.minY)));
    m.Append(Matrix(1, 0, 0, -1, 0, double(canvas.height)));
    *out = Placed(m);
    out->degrees = degrees;
    return true;
}

ContentMap ContentMap::Resample(int oldWidth, int oldHeight, int newWidth, int newHeight)
{
    if (oldWidth < 1 || oldHeight < 1) return ContentMap();
    return Placed(Matrix(double(newWidth) / oldWidth, 0, 0, double(newHeight) / oldHeight, 0, 0));
}

ContentMap ContentMap::Cut(int left, int top, float sx, float sy)
{
    return Placed(Matrix(sx, 0, 0, sy, -double(left) * sx, -double(top) * sy));
}

ContentMap ContentMap::Placed(const LayerMatrix& matrix)
{
    ContentMap map;
    map.matrix = matrix;
    return map;
}
