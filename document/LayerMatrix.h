// The 2x3 matrices of layers and of the view, as six floats m11, m12, m21,
// m22, dx, dy (see AffineMatrix.h), with the products the layers need.
#pragma once

struct LayerMatrix {
    float m[6] = {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

    bool IsIdentity() const;
    // this followed by next.
    void Append(const LayerMatrix& next);
    // first followed by this.
    void Prepend(const LayerMatrix& first);
    void AppendTranslate(float dx, float dy);
    // Degrees, clockwise on screen (y grows downwards).
    void AppendRotate(float degrees);
    void PrependScale(float sx, float sy);
    // False, leaving the matrix as it was, for a singular matrix.
    bool Invert();

    static LayerMatrix Translation(float dx, float dy);
    static LayerMatrix Rotation(float degrees);
};
