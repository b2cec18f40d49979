#include "DoodleDrawing.h"

#include "brushpanels/ShapeCoverage.h"

#include <memory>
#include <vector>

using namespace Gdiplus;

void AddDoodleFigure(GraphicsPath& path, const DoodleFigure& f)
{
    switch (f.kind) {
    case DoodleFigure::Lines: {
        // A single point is no segment: nothing to draw.
        if (f.points.size() < 2) return;
        std::vector<PointF> points;
        points.reserve(f.points.size());
        for (const DoodlePoint& p : f.points) points.emplace_back(p.x, p.y);
        path.AddLines(points.data(), INT(points.size()));
        return;
    }
    case DoodleFigure::Rectangle: path.AddRectangle(RectF(f.x, f.y, f.w, f.h)); return;
    case DoodleFigure::Ellipse: path.AddEllipse(RectF(f.x, f.y, f.w, f.h)); return;
    case DoodleFigure::RoundRect:
        for (int i = 0; i < 4; ++i) path.AddArc(f.arcs[i].x, f.arcs[i].y, f.corner, f.corner, f.arcStarts[i], 90.0f);
        if (f.points.size() == 2) path.AddLine(f.points[0].x, f.points[0].y, f.points[1].x, f.points[1].y);
        return;
    }
}

namespace {

// How a shape is drawn: its path filled or not, then outlined by a pen or not.
struct Ink {
    std::unique_ptr<SolidBrush> brush;
    std::unique_ptr<Pen> pen;
};

Ink InkOf(int type, const DoodleStyle& s, float scale)
{
    Ink ink;
    ink.pen = std::make_unique<Pen>(Color(BYTE(s.lineAlpha), BYTE(s.lineRed), BYTE(s.lineGreen), BYTE(s.lineBlue)),
                                    float(s.lineWidth) * scale);
    if (type == kDoodleFreehand) {
        ink.pen->SetLineJoin(LineJoinRound);
        ink.pen->SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        return ink;
    }
    if (type == kDoodleLine) {
        ink.pen->SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
        return ink;
    }
    if (s.fill) ink.brush = std::make_unique<SolidBrush>(Color(BYTE(s.fillAlpha), BYTE(s.fillRed), BYTE(s.fillGreen), BYTE(s.fillBlue)));
    if (!s.outline) {
        ink.pen.reset();
        return ink;
    }
    // A rectangle keeps square corners whenever it is drawn, so that a
    // redraw after an undo shows it as it was committed.
    ink.pen->SetLineJoin(type == kDoodleRectangle ? LineJoinMiter : LineJoinRound);
    return ink;
}

// The path's figures as polygons of straight segments.
std::vector<CoverageFigure> Polygons(GraphicsPath& path)
{
    std::vector<CoverageFigure> figures;
    if (path.Flatten(nullptr, 0.1f) != Ok) return figures;
    const INT count = path.GetPointCount();
    if (count <= 0) return figures;
    std::vector<PointF> points(static_cast<size_t>(count));
    std::vector<BYTE> types(static_cast<size_t>(count));
    if (path.GetPathPoints(points.data(), count) != Ok || path.GetPathTypes(types.data(), count) != Ok) return figures;
    for (INT i = 0; i < count; ++i) {
        if ((types[i] & PathPointTypePathTypeMask) == PathPointTypeStart || figures.empty()) figures.emplace_back();
        figures.back().push_back({points[i].X, points[i].Y});
    }
    return figures;
}

void Lay(Bitmap& overlay, const RECT& clip, const std::vector<CoverageFigure>& figures, CoverageRule rule,
         const Color& colour)
{
    RECT box = CoverageBounds(figures);
    const RECT whole = {0, 0, LONG(overlay.GetWidth()), LONG(overlay.GetHeight())};
    if (!IntersectRect(&box, &box, &clip) || !IntersectRect(&box, &box, &whole)) return;
    const Rect locked(box.left, box.top, box.right - box.left, box.bottom - box.top);
    BitmapData bits = {};
    if (overlay.LockBits(&locked, ImageLockModeRead | ImageLockModeWrite, PixelFormat32bppARGB, &bits) != Ok) return;
    const RGBQUAD rgb{colour.GetBlue(), colour.GetGreen(), colour.GetRed(), 0};
    FillCoverage(figures, rule, rgb, colour.GetAlpha(),
                 BgraArea{static_cast<BYTE*>(bits.Scan0), bits.Stride, box.left, box.top, locked.Width, locked.Height});
    overlay.UnlockBits(&bits);
}

}  // namespace

void PaintDoodleShape(Bitmap& overlay, const RECT& clip, int type, const DoodleStyle& s, const DoodleFigure& figure,
                      float scale)
{
    GraphicsPath path;
    AddDoodleFigure(path, figure);
    if (path.GetPointCount() == 0) return;
    const Ink ink = InkOf(type, s, scale);
    if (ink.brush) {
        // An open figure is filled as if closed, by the path's own rule.
        std::unique_ptr<GraphicsPath> inside(path.Clone());
        const CoverageRule rule = path.GetFillMode() == FillModeWinding ? CoverageRule::NonZero : CoverageRule::EvenOdd;
        Color colour;
        ink.brush->GetColor(&colour);
        if (inside) Lay(overlay, clip, Polygons(*inside), rule, colour);
    }
    if (ink.pen) {
        Color colour;
        ink.pen->GetColor(&colour);
        if (type == kDoodleFreehand) {
            // A freehand line's round pen outlined here: the platform's
            // widening of a long line with round caps ran out of stack.
            std::vector<CoveragePoint> points;
            for (const DoodlePoint& p : figure.points) points.push_back({p.x, p.y});
            Lay(overlay, clip, RoundStroke(points, ink.pen->GetWidth() / 2.0f), CoverageRule::NonZero, colour);
            return;
        }
        // The pen's outline with its joins and caps, filled as the platform
        // fills a widened path.
        std::unique_ptr<GraphicsPath> outline(path.Clone());
        if (outline && outline->Widen(ink.pen.get(), nullptr, 0.1f) == Ok)
            Lay(overlay, clip, Polygons(*outline), CoverageRule::NonZero, colour);
    }
}
