// The crop and rotate frame without its window: the picture's rotation (the
// picture turns, the frame stays upright), the frame's nine points in frame
// space (the bounding box of the rotated picture, starting at 0, 0), its
// handle drags with the lock and aspect rules and the picture's edges as
// limits, the tilt mode's level line, the fit zoom, and the cropped result.
// Sizes are in picture pixels; the window maps them to the screen.
#pragma once

#include "document/LayerMatrix.h"
#include "imagelib/WinTypes.h"

class CDibImage;

enum CropFrameMode { kCropAndRotate = 0, kCropOnly = 1, kTiltCorrect = 2 };

// Frame point indexes: 0 top-left, clockwise to 7 left-middle, 8 centre.
enum { kCropFramePoints = 9, kCropInside = 8 };

// The angle in degrees between the lines from (x0, y0) to (x1, y1) and to
// (x2, y2), each direction taken as atan(dy / dx), plus 180 when dx < 0, or
// +-90 when dx = 0.
float AngleBetweenLines(int x1, int y1, int x0, int y0, int x2, int y2);

// An angle brought to (0, 360] when above 360 (in one step, whatever its
// size); a value that is not a number becomes 0.
float ReduceAngle(float degrees);

// Half the picture's diagonal, sqrt(h^2 / 4 + w^2 / 4) with the squares
// divided in 64-bit integers.
double HalfDiagonal(int width, int height);

// The scale that lets a picture turned by `degrees` still cover its upright
// frame grown by `margin` pixels each way (1 without a sine); with no margin
// |cos| + long / short side x |sin|. The tilt correction keeps a margin:
// its crop then never reaches the transparent pixels around the turned
// picture, which whole-pixel placement and resampling move by a pixel or two.
float CoverScale(int width, int height, float degrees, int margin);

// The zoom that fits an extent into the client less a margin each way when
// it does not fit; otherwise, or when the room is empty, `current`.
float FitZoomFor(SIZE extent, SIZE client, int margin, float current);

// The bounding box of n points.
RECT BoundsOfPoints(const POINT* points, int n);

// The handle under a display point: the eight handle squares in order, then
// 8 strictly inside the polygon through display points 0 to 7, else -1.
int CropFrameHitTest(const POINT display[kCropFramePoints], int handleSize, POINT p);

class CropFrameModel {
public:
    // A picture of w x h (at least 1 x 1): the ratio is taken from it when
    // no aspect is set, the image polygon is its corners, the frame by mode.
    // The rotation is kept.
    void SetPicture(int width, int height);
    bool HasPicture() const { return m_w > 0; }
    int PictureWidth() const { return m_w; }
    int PictureHeight() const { return m_h; }

    void SetMode(int mode) { m_mode = mode; }
    int Mode() const { return m_mode; }
    bool Grid() const { return m_mode == kTiltCorrect; }

    void SetFramePos(int x, int y);
    POINT FramePos() const;
    void SetFrameSize(int width, int height, bool setRatio);
    SIZE FrameSize() const { return SIZE{m_frameW, m_frameH}; }
    // The frame points' bounding box (frame space).
    RECT FrameBox() const;
    const POINT* FramePoints() const { return m_points; }

    void SetRatioWidth(float w, bool apply);
    void SetRatioHeight(float h, bool apply);
    void SetAspect(float aspect, bool apply);
    float RatioWidth() const { return m_ratioW; }
    float RatioHeight() const { return m_ratioH; }
    float Aspect() const { return m_aspect; }
    void SetLock(bool lock) { m_lock = lock; }
    bool Lock() const { return m_lock; }

    // Modes 0 and 2: turns the picture (positive counter-clockwise on
    // screen); the frame keeps its size and stays on the same picture point.
    void SetRotation(float degrees);
    float Rotation() const { return m_angle; }
    // Source picture -> frame space (before the shift to 0, 0).
    const LayerMatrix& RotationMatrix() const { return m_rotation; }
    const POINT* ImagePolygon() const { return m_polygon; }
    SIZE ImageExtent() const;

    // The frame points and the image polygon on a client of the given size
    // at a zoom: the polygon's box centred in the client and the frame with
    // the same shift, or in tilt mode each centred by its own box.
    void Layout(float zoom, SIZE client, POINT display[kCropFramePoints], POINT polygon[4]) const;

    // Mouse, in display pixels with the zoom that maps frame space to them.
    void Press(int hit, POINT p, POINT frameCentreOnScreen);
    // Returns true when the frame or the rotation changed.
    bool Drag(POINT p, float zoom);
    void Release(POINT p);
    bool Dragging() const { return m_dragging; }
    int PressedHandle() const { return m_hit; }
    bool GuideLine() const { return m_guide; }
    POINT PressPoint() const { return m_press; }

    // The cropped (and turned) picture; false without a picture.
    bool Crop(CDibImage* source, CDibImage* result) const;
    // Where a point of the source picture lies in what Crop makes of it.
    LayerMatrix CropMap() const;

private:
    void RebuildPoints(int left, int top, int right, int bottom);
    // Moves handle k (8: the inside) by (dx, dy) under the mode's rules.
    void ResizeOrMove(int k, int dx, int dy);
    void Normalise();
    void RatioFollowsFrame();

    int m_w = 0, m_h = 0;
    int m_mode = kCropAndRotate;
    float m_angle = 0.0f, m_pressAngle = 0.0f;
    LayerMatrix m_rotation, m_savedRotation;
    POINT m_polygon[4] = {};
    POINT m_anchor = {}, m_savedAnchor = {};
    bool m_lock = false;
    float m_ratioH = -1.0f, m_ratioW = 1.0f, m_aspect = -1.0f;
    int m_frameW = 1, m_frameH = 1;
    // Edges of the frame; left may pass right (and top bottom) during a drag.
    int m_left = 0, m_top = 0, m_right = 1, m_bottom = 1;
    POINT m_points[kCropFramePoints] = {};
    POINT m_press = {}, m_previous = {};
    bool m_dragging = false, m_guide = false;
    int m_hit = -1;
    POINT m_pressCentre = {};
};
