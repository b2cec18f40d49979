/*
 * Keeps a crop frame and a turnable picture in one integer frame space and turns handle drags,
 * typed sizes and angles into frame edges and a rotation matrix. Changes to the frame end in
 * RebuildPoints, which keeps edges, size and points in step; SetRotation also rebuilds the picture
 * polygon that limits later moves. A drag runs Press, any number of Drag calls, then Release, and
 * what Press saved decides what the later calls do. Layout maps the state to display pixels, while
 * Crop and CropMap apply the same matrix and frame box to pixels and to points. The mode must be
 * set before SetPicture, which picks the first frame by it.
 */
#include "CropFrameModel.h"

#include "document/AffineMatrix.h"
#include "document/AffineResample.h"
#include "document/LayerRender.h"
#include "imagelib/DibImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

const double kDegreesPerRadian = 57.2957795;
const float kRound = 0.499999f;
// Pixels the tilt correction's crop keeps inside the turned picture.
const int kTiltCropMargin = 2;

// Gives a direction from -90 up to but not including 270, with y growing downwards: (-1, -1) has a
// slope of 45 and yields 225. Two equal points count as dx = 0 and yield -90, so there is no
// division by zero.
double LineDirection(int dx, int dy)
{
    if (dx == 0) return dy > 0 ? 90.0 : -90.0;
    const double d = std::atan(double(dy) / double(dx)) * kDegreesPerRadian;
    return dx < 0 ? d + 180.0 : d;
}

// Replaces only zero. Negative sizes pass, as they mean a side whose edges have crossed during a
// drag.
int AtLeastOne(int v) { return v == 0 ? 1 : v; }

// For positive values an exact half goes down: 2.5 becomes 2 and 2.6 becomes 3.
int RoundHalfDown(float v) { return int(v + kRound); }

// Which edges each handle moves: horizontal -1 left, +1 right, 0 none; the
// same for the vertical ones (-1 top, +1 bottom). The inside moves all.
struct HandleEdges {
    int h, v;
};
// Indexed by handle 0 to 7. The middle handles (1, 3, 5, 7) also name an edge on their other axis;
// ResizeOrMove zeroes the pointer's movement there, so that edge follows only when the locked
// aspect needs it. Dragging the right-middle handle then moves the bottom edge too.
const HandleEdges kEdges[8] = {{-1, -1}, {-1, -1}, {1, -1}, {1, 1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};

// Counts the edges crossed by a ray from p towards larger x; an odd count means inside. The edge
// test comes first because the crossing count alone would put border points on either side.
bool InsidePolygon(const POINT* poly, int n, POINT p)
{
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const POINT a = poly[i], b = poly[j];
        // A point on an edge or a corner does not count.
        const int64_t cross = int64_t(b.x - a.x) * (p.y - a.y) - int64_t(b.y - a.y) * (p.x - a.x);
        if (cross == 0 && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
            p.y <= std::max(a.y, b.y))
            return false;
        // The two ends must lie on different sides of p.y, so level edges are skipped before the
        // division and a corner shared by two edges is not counted twice.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (double(b.x - a.x) * (p.y - a.y) / double(b.y - a.y) + a.x)) inside = !inside;
    }
    return inside;
}

}  // namespace

float AngleBetweenLines(int x1, int y1, int x0, int y0, int x2, int y2)
{
    return float(LineDirection(x1 - x0, y1 - y0) - LineDirection(x2 - x0, y2 - y0));
}

// Negative angles pass unchanged, so -30 stays -30. A whole number of turns above 360 gives 360,
// not 0, while 725 gives 5.
float ReduceAngle(float degrees)
{
    if (!std::isfinite(degrees)) return 0.0f;
    if (degrees <= 360.0f) return degrees;
    const float r = std::fmod(degrees, 360.0f);
    return r == 0.0f ? 360.0f : r;
}

// The integer division drops fractions: 3 x 3 gives sqrt(2 + 2) = 2, not 2.12.
double HalfDiagonal(int width, int height)
{
    const int64_t w = width, h = height;
    return std::sqrt(double(h * h / 4 + w * w / 4));
}

// Without a margin, 400 x 300 turned by 90 needs max(300 / 400, 400 / 300), about 1.33. A sine of
// exactly zero, as at 0 degrees, returns 1 and ignores the margin; 180 leaves a tiny sine after
// conversion, so the margin still counts.
float CoverScale(int width, int height, float degrees, int margin)
{
    const double a = degrees / kDegreesPerRadian;
    const double s = std::fabs(std::sin(a)), c = std::fabs(std::cos(a));
    if (s == 0.0 || width <= 0 || height <= 0) return 1.0f;
    const double w = double(width) + 2.0 * margin, h = double(height) + 2.0 * margin;
    // The grown frame's extent along the turned picture's own axes, over its sides.
    return float(std::max((w * c + h * s) / width, (w * s + h * c) / height));
}

// The margin is taken once from each axis, not per side. An extent of 2000 x 1000 in a client of
// 820 x 620 with margin 20 gives min(800 / 2000, 600 / 1000) = 0.4.
float FitZoomFor(SIZE extent, SIZE client, int margin, float current)
{
    const int cw = client.cx - margin, ch = client.cy - margin;
    if (extent.cx <= 0 || extent.cy <= 0 || cw <= 0 || ch <= 0) return current;
    if (extent.cx <= cw && extent.cy <= ch) return current;
    return std::min(float(cw) / float(extent.cx), float(ch) / float(extent.cy));
}

// Needs at least one point, as p[0] is read before the loop.
RECT BoundsOfPoints(const POINT* p, int n)
{
    RECT r = {p[0].x, p[0].y, p[0].x, p[0].y};
    for (int i = 1; i < n; ++i) {
        r.left = std::min(r.left, p[i].x), r.right = std::max(r.right, p[i].x);
        r.top = std::min(r.top, p[i].y), r.bottom = std::max(r.bottom, p[i].y);
    }
    return r;
}

// Where handle squares overlap, the lower index wins, and handles win over the inside. Squares are
// half open, and an odd size loses a pixel: 7 covers 6.
int CropFrameHitTest(const POINT display[kCropFramePoints], int handleSize, POINT p)
{
    const int h = handleSize / 2;
    for (int i = 0; i < 8; ++i)
        if (p.x >= display[i].x - h && p.x < display[i].x + h && p.y >= display[i].y - h && p.y < display[i].y + h) return i;
    return InsidePolygon(display, 8, p) ? kCropInside : -1;
}

void CropFrameModel::SetPicture(int width, int height)
{
    m_w = std::max(width, 1);
    m_h = std::max(height, 1);
    // Only a picture that arrives while no positive aspect is set defines the ratio; later
    // pictures keep it.
    if (m_aspect <= 0.0f) {
        m_ratioW = float(m_w);
        m_ratioH = float(m_h);
        m_aspect = float(m_w) / float(m_h);
    }
    const POINT corners[4] = {{0, 0}, {m_w, 0}, {m_w, m_h}, {0, m_h}};
    std::copy(corners, corners + 4, m_polygon);
    if (m_mode == kTiltCorrect)
        RebuildPoints(0, 0, m_w, m_h);
    else
        RebuildPoints(m_w / 4, m_h / 4, 3 * m_w / 4, 3 * m_h / 4);
}

// Keeps opposite edges from coinciding, so the frame is at least 1 x 1 and divisions by its size
// hold. Crossed edges are allowed: the size is absolute, while the points keep the crossed order
// so the dragged handle retains its index.
void CropFrameModel::RebuildPoints(int l, int t, int r, int b)
{
    if (r == l) r = l + 1;
    if (b == t) b = t + 1;
    m_left = l, m_top = t, m_right = r, m_bottom = b;
    m_frameW = std::abs(r - l);
    m_frameH = std::abs(b - t);
    const int xc = (l + r) / 2, yc = (t + b) / 2;
    const POINT points[kCropFramePoints] = {{l, t}, {xc, t}, {r, t}, {r, yc}, {r, b}, {xc, b}, {l, b}, {l, yc}, {xc, yc}};
    std::copy(points, points + kCropFramePoints, m_points);
}

RECT CropFrameModel::FrameBox() const
{
    return RECT{std::min(m_left, m_right), std::min(m_top, m_bottom), std::max(m_left, m_right), std::max(m_top, m_bottom)};
}

POINT CropFrameModel::FramePos() const
{
    const RECT box = FrameBox();
    return POINT{box.left, box.top};
}

// Returns the far corner rather than a difference, which equals the size only because the
// polygon's box starts at 0, 0.
SIZE CropFrameModel::ImageExtent() const
{
    const RECT box = BoundsOfPoints(m_polygon, 4);
    return SIZE{box.right, box.bottom};
}

namespace {

void Scale(const POINT* in, POINT* out, int n, float zoom)
{
    for (int i = 0; i < n; ++i) out[i] = POINT{LONG(float(in[i].x) * zoom), LONG(float(in[i].y) * zoom)};
}

// Shifts the points so that the box of the first `boxCount` of them is centred in the client.
POINT CentringShift(const POINT* p, int boxCount, SIZE client)
{
    const RECT box = BoundsOfPoints(p, boxCount);
    // A box from 100 to 300 in a client 500 wide shifts by 150 - 100 = 50 and lands on 150 to 350.
    // A box larger than the client overhangs both sides alike.
    return POINT{(client.cx - (box.right - box.left)) / 2 - box.left, (client.cy - (box.bottom - box.top)) / 2 - box.top};
}

void Shift(POINT* p, int n, POINT d)
{
    for (int i = 0; i < n; ++i) p[i].x += d.x, p[i].y += d.y;
}

}  // namespace

void CropFrameModel::Layout(float zoom, SIZE client, POINT display[kCropFramePoints], POINT polygon[4]) const
{
    Scale(m_points, display, kCropFramePoints, zoom);
    Scale(m_polygon, polygon, 4, zoom);
    // The picture stays centred and the frame moves over it, so a user sees
    // where the frame lies on the photo. In tilt mode the frame is the
    // whole picture and the turned picture, enlarged to cover it, is
    // centred by its own box.
    const POINT pictureShift = CentringShift(polygon, 4, client);
    Shift(display, kCropFramePoints,
          m_mode == kTiltCorrect ? CentringShift(display, kCropFramePoints, client) : pictureShift);
    Shift(polygon, 4, pictureShift);
}

// Goes through a relative move so the position is held to the picture's extent; in tilt mode
// nothing moves.
void CropFrameModel::SetFramePos(int x, int y)
{
    if (!HasPicture()) return;
    const POINT at = FramePos();
    ResizeOrMove(kCropInside, x - at.x, y - at.y);
}

void CropFrameModel::SetFrameSize(int width, int height, bool setRatio)
{
    if (!HasPicture()) return;
    // Edges must be uncrossed first, since the differences below take right - left and bottom -
    // top as positive sizes.
    Normalise();
    // Dragging handle 4 keeps the top-left corner and applies the picture limits and the lock, so
    // the result can differ from the request. The ratio below is therefore read from the resulting
    // frame.
    ResizeOrMove(4, width - (m_right - m_left), height - (m_bottom - m_top));
    if (setRatio) {
        m_ratioW = float(m_frameW);
        m_ratioH = float(m_frameH);
        m_aspect = m_ratioW / m_ratioH;
    }
}

void CropFrameModel::SetRatioWidth(float w, bool apply)
{
    m_ratioW = w;
    SetAspect(m_ratioH != 0.0f ? w / m_ratioH : w, apply);
}

void CropFrameModel::SetRatioHeight(float h, bool apply)
{
    float aspect;
    // A zero height is stored as 1, so 16 : 0 acts as 16 : 1.
    if (h == 0.0f) {
        m_ratioH = 1.0f;
        aspect = m_ratioW;
    } else {
        m_ratioH = h;
        aspect = m_ratioW / h;
    }
    SetAspect(aspect, apply);
}

void CropFrameModel::SetAspect(float aspect, bool apply)
{
    if (!HasPicture()) return;
    // The finite test must come first, as converting a NaN or infinity to int is undefined.
    if (!std::isfinite(aspect) || int(aspect) < 0) aspect = float(m_w) / float(m_h);
    m_aspect = aspect;
    if (!apply || aspect <= 0.0f) return;
    const bool lock = m_lock;
    // The lock is forced on so that the resize holds the new aspect even at the picture's edges,
    // then the caller's setting is restored.
    m_lock = true;
    int w = m_frameW, h = m_frameH;
    if (aspect > 1.0f + 0.000001f) {
        if (w < h)
            w = int(aspect * float(h));
        else
            h = std::max(1, int(float(w) / aspect));
    } else {
        // The square is only a starting request; the lock shapes it. With aspect 0.5 a 200 x 100
        // frame asks for 200 x 200, the height changes more and leads, and the width becomes 100.
        w = h = std::max(w, h);
    }
    SetFrameSize(w, h, false);
    m_lock = lock;
}

void CropFrameModel::ResizeOrMove(int k, int dx, int dy)
{
    if (m_mode == kTiltCorrect) return;
    const SIZE extent = ImageExtent();
    if (k == kCropInside) {
        const RECT box = FrameBox();
        // A frame wider than the picture would put the upper limit below the lower one, which
        // std::clamp does not allow; the max then pins the left edge to 0.
        dx = std::clamp<int>(dx, -box.left, std::max<int>(extent.cx - box.right, -box.left));
        dy = std::clamp<int>(dy, -box.top, std::max<int>(extent.cy - box.bottom, -box.top));
        RebuildPoints(m_left + dx, m_top + dy, m_right + dx, m_bottom + dy);
        return;
    }
    if (k < 0 || k > 7) return;
    if (k == 1 || k == 5) dx = 0;
    if (k == 3 || k == 7) dy = 0;
    const HandleEdges e = kEdges[k];
    const int w = m_right - m_left, h = m_bottom - m_top;
    const bool keepAspect = m_lock && m_aspect > 0.0f;
    if (keepAspect) {
        int r = w + e.h * dx, v = h + e.v * dy;
        // The axis the pointer moved further on leads, and the other follows from the aspect. At
        // aspect 2, a 200 x 100 frame dragged by (20, 5) at handle 4 becomes 220 x 110.
        if (std::abs(dy) < std::abs(dx))
            v = RoundHalfDown(float(r) / m_aspect);
        else
            r = RoundHalfDown(m_aspect * float(v));
        r = AtLeastOne(r), v = AtLeastOne(v);
        dx = e.h * (r - w);
        dy = e.v * (v - h);
    }
    // The moved edges stay on the picture.
    int l = m_left, t = m_top, r = m_right, b = m_bottom;
    // These references alias the moving edges, so the clamps below write straight into l, t, r and
    // b.
    int& mx = e.h < 0 ? l : r;
    int& my = e.v < 0 ? t : b;
    const int wantX = mx + dx, wantY = my + dy;
    mx = std::clamp<int>(wantX, 0, extent.cx);
    my = std::clamp<int>(wantY, 0, extent.cy);
    if (keepAspect && (mx != wantX || my != wantY)) {
        const int wantW = std::abs(w + e.h * dx), wantH = std::abs(h + e.v * dy);
        const int gotW = std::abs(r - l), gotH = std::abs(b - t);
        // When both axes were cut, the one that kept the smaller share of its wanted size sets the
        // scale; cross-multiplying avoids dividing by a wanted size.
        const bool widthShrank = mx != wantX && (my == wantY || double(gotW) * wantH < double(gotH) * wantW);
        int nw = gotW, nh = gotH;
        if (widthShrank)
            nh = AtLeastOne(RoundHalfDown(float(gotW) / m_aspect));
        else
            nw = AtLeastOne(RoundHalfDown(m_aspect * float(gotH)));
        // Rebuilt from the fixed edges, keeping the direction of each side.
        const int sx = r - l < 0 ? -1 : 1, sy = b - t < 0 ? -1 : 1;
        // At aspect 2, a frame from (100, 100) to (300, 200) pulled 200 to the right in a 400 x
        // 300 picture wants 400 x 200. It gets a width of 300, so the height becomes 150 and the
        // bottom edge 250.
        if (e.h < 0) l = r - sx * nw; else r = l + sx * nw;
        if (e.v < 0) t = b - sy * nh; else b = t + sy * nh;
    }
    RebuildPoints(l, t, r, b);
}

void CropFrameModel::Normalise()
{
    const RECT box = FrameBox();
    RebuildPoints(box.left, box.top, box.right, box.bottom);
}

// Keeps the ratio's width number and recomputes its height: width 4 with a 200 x 100 frame gives 4
// : 2.
void CropFrameModel::RatioFollowsFrame()
{
    if (m_lock || m_frameW <= 0) return;
    m_ratioH = float(m_frameH) * m_ratioW / float(m_frameW);
    m_aspect = m_ratioH != 0.0f ? m_ratioW / m_ratioH : m_aspect;
}

void CropFrameModel::SetRotation(float degrees)
{
    if (!HasPicture() || m_mode == kCropOnly) return;
    // During a rotating drag the values saved by Press stay in use, so each step starts from the
    // same picture point and rounding does not add up.
    if (!m_dragging) {
        // A rotation from outside a drag keeps the frame on the picture point under its centre.
        m_savedRotation = m_rotation;
        m_savedAnchor = m_points[kCropInside];
    }
    m_angle = ReduceAngle(degrees);
    LayerMatrix m;
    if (m_mode == kTiltCorrect) {
        const float s = CoverScale(m_w, m_h, m_angle, kTiltCropMargin);
        m.PrependScale(s, s);
    }
    m.AppendRotate(-m_angle);
    m_rotation = m;
    POINT source;
    if (m_mode == kTiltCorrect) {
        source = POINT{m_w / 2, m_h / 2};
    } else {
        source = m_savedAnchor;
        // The anchor is in the old frame space; the saved rotation takes it back to picture pixels
        // before the new one is applied.
        InverseTransformPoints(0, 0, m_w, m_h, &source, 1, m_savedRotation.m);
    }
    POINT corners[4] = {{0, 0}, {m_w, 0}, {m_w, m_h}, {0, m_h}};
    TransformShapeToOrigin(corners, &source, 1, m_rotation.m);
    std::copy(corners, corners + 4, m_polygon);
    m_anchor = source;
    // The frame is centred on the carried point at its old size and is not clamped here, so it can
    // reach past the turned picture.
    const int l = source.x - m_frameW / 2, t = source.y - m_frameH / 2;
    RebuildPoints(l, t, l + m_frameW, t + m_frameH);
}

void CropFrameModel::Press(int hit, POINT p, POINT frameCentreOnScreen)
{
    m_press = m_previous = p;
    m_hit = hit;
    m_dragging = true;
    m_pressCentre = frameCentreOnScreen;
    // A press outside the frame starts a rotation, so its starting matrix, anchor and angle are
    // saved.
    if (hit < 0 && m_mode != kCropOnly) {
        m_savedRotation = m_rotation;
        m_savedAnchor = m_mode == kTiltCorrect ? POINT{m_w / 2, m_h / 2} : m_points[kCropInside];
        m_pressAngle = m_angle;
    }
}

bool CropFrameModel::Drag(POINT p, float zoom)
{
    if (!m_dragging || !HasPicture()) return false;
    if (m_hit >= 0 && m_mode != kTiltCorrect) {
        // Guards the division below.
        if (zoom <= 0.0f) zoom = 1.0f;
        const int dx = int(float(p.x - m_previous.x) / zoom), dy = int(float(p.y - m_previous.y) / zoom);
        m_previous = p;
        ResizeOrMove(m_hit, dx, dy);
        return true;
    }
    if (m_hit < 0 && m_mode != kCropOnly) {
        // Measured from the press point, not the last position, so steps do not accumulate. A
        // press right of the centre dragged to straight above it gives 0 - (-90) = 90.
        SetRotation(AngleBetweenLines(m_press.x, m_press.y, m_pressCentre.x, m_pressCentre.y, p.x, p.y) + m_pressAngle);
        return true;
    }
    // Only the guide line is raised here; the picture turns on Release.
    if (m_hit >= 0 && m_mode == kTiltCorrect) {
        m_guide = true;
        m_previous = p;
        return true;
    }
    return false;
}

void CropFrameModel::Release(POINT p)
{
    if (!m_dragging) return;
    if (m_mode == kTiltCorrect && m_hit >= 0) {
        // Measures the drawn line against the horizontal through its end. A line running 100 right
        // and 10 down gives about 5.7 degrees, and turning by that levels it.
        float a = AngleBetweenLines(m_press.x, m_press.y, p.x, p.y, m_press.x, p.y);
        if (a > 180.0f) a -= 180.0f;
        if (a < -180.0f) a += 180.0f;
        // Cleared first, so SetRotation treats this as a rotation from outside a drag.
        m_dragging = false;
        SetRotation(a + m_angle);
    }
    Normalise();
    if (m_mode != kTiltCorrect) RatioFollowsFrame();
    m_dragging = false;
    m_guide = false;
}

bool CropFrameModel::Crop(CDibImage* source, CDibImage* result) const
{
    if (!HasPicture() || !source || !result || !source->IsValid()) return false;
    const RECT box = FrameBox();
    if (m_mode == kCropOnly) {
        result->Copy(*source);
        if (box.left <= 0 && box.top <= 0 && box.right >= m_w && box.bottom >= m_h) return true;
    } else if (m_mode == kTiltCorrect) {
        // Unturned, the picture is kept as it is: the resampler would shift
        // it by a pixel and leave its last column and row transparent.
        if (!RenderThroughMatrix(source, result, m_rotation, kAffineBicubic)) return false;
    } else {
        TransformImage(source, result, m_rotation.m, kAffineBicubic);
        if (!result->IsValid()) return false;
    }
    // The box needs no offset, because frame space starts at the corner of the turned picture.
    return result->Crop(box);
}

LayerMatrix CropFrameModel::CropMap() const
{
    LayerMatrix m;
    if (m_mode != kCropOnly) {
        // The turned picture starts at the corner of its bounding box.
        m = m_rotation;
        RECT turned = {0, 0, m_w, m_h};
        TransformRectBounds(&turned, m_rotation.m);
        m.AppendTranslate(float(-turned.left), float(-turned.top));
    }
    // The cut is held inside the picture it cuts.
    const RECT box = FrameBox();
    // With the frame at (100, 75) in crop-only mode, picture point (150, 100) maps to (50, 25).
    m.AppendTranslate(float(-std::max<LONG>(box.left, 0)), float(-std::max<LONG>(box.top, 0)));
    return m;
}
