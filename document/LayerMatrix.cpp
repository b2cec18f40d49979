/*
 * Multiplies, inverts and builds matrices for row vectors: x becomes x * m11 + y * m21 + dx, so
 * the left factor of a product acts first. Append and Prepend differ only in the side the new
 * matrix takes.
 */
#include "LayerMatrix.h"

#include <cmath>

namespace {

LayerMatrix Product(const LayerMatrix& a, const LayerMatrix& b)
{
    const float* p = a.m;
    const float* q = b.m;
    LayerMatrix r;
    r.m[0] = p[0] * q[0] + p[1] * q[2];
    r.m[1] = p[0] * q[1] + p[1] * q[3];
    r.m[2] = p[2] * q[0] + p[3] * q[2];
    r.m[3] = p[2] * q[1] + p[3] * q[3];
    // The first matrix's offset goes through the second: moving by 10 and then scaling by 2 gives
    // dx 20, while scaling first leaves it 10.
    r.m[4] = p[4] * q[0] + p[5] * q[2] + q[4];
    r.m[5] = p[4] * q[1] + p[5] * q[3] + q[5];
    return r;
}

}  // namespace

bool LayerMatrix::IsIdentity() const
{
    return m[0] == 1.0f && m[1] == 0.0f && m[2] == 0.0f && m[3] == 1.0f && m[4] == 0.0f && m[5] == 0.0f;
}

void LayerMatrix::Append(const LayerMatrix& next) { *this = Product(*this, next); }

void LayerMatrix::Prepend(const LayerMatrix& first) { *this = Product(first, *this); }

void LayerMatrix::AppendTranslate(float dx, float dy) { Append(Translation(dx, dy)); }

void LayerMatrix::AppendRotate(float degrees) { Append(Rotation(degrees)); }

void LayerMatrix::PrependScale(float sx, float sy)
{
    LayerMatrix s;
    s.m[0] = sx;
    s.m[3] = sy;
    Prepend(s);
}

bool LayerMatrix::Invert()
{
    const double det = double(m[0]) * m[3] - double(m[1]) * m[2];
    if (det == 0.0 || !std::isfinite(det)) return false;
    LayerMatrix r;
    // Built apart, since the later elements still read the old ones.
    r.m[0] = float(m[3] / det);
    r.m[1] = float(-m[1] / det);
    r.m[2] = float(-m[2] / det);
    r.m[3] = float(m[0] / det);
    r.m[4] = float((double(m[2]) * m[5] - double(m[3]) * m[4]) / det);
    r.m[5] = float((double(m[1]) * m[4] - double(m[0]) * m[5]) / det);
    *this = r;
    return true;
}

LayerMatrix LayerMatrix::Translation(float dx, float dy)
{
    LayerMatrix t;
    t.m[4] = dx;
    t.m[5] = dy;
    return t;
}

LayerMatrix LayerMatrix::Rotation(float degrees)
{
    const double a = degrees * 3.14159265358979323846 / 180.0;
    LayerMatrix r;
    // For 90 degrees the rounded cosine is tiny but not zero, so exact comparisons can fail after
    // a turn.
    const float c = float(std::cos(a));
    const float s = float(std::sin(a));
    r.m[0] = c;
    r.m[1] = s;
    r.m[2] = -s;
    r.m[3] = c;
    return r;
}
