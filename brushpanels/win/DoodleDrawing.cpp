#include "DoodleDrawing.h"

#include <vector>

using namespace Gdiplus;

void SetDoodleQuality(Graphics& graphics)
{
    graphics.SetSmoothingMode(SmoothingModeHighQuality);
    graphics.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    graphics.SetPixelOffsetMode(PixelOffsetModeHighQuality);
    graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
}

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

void DrawDoodleShape(Graphics& graphics, int type, const DoodleStyle& s, const DoodleFigure& figure, float scale)
{
    GraphicsPath path;
    AddDoodleFigure(path, figure);
    if (path.GetPointCount() == 0) return;
    Pen pen(Color(BYTE(s.lineAlpha), BYTE(s.lineRed), BYTE(s.lineGreen), BYTE(s.lineBlue)),
            float(s.lineWidth) * scale);
    if (type == kDoodleFreehand) {
        pen.SetLineJoin(LineJoinRound);
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        graphics.DrawPath(&pen, &path);
        return;
    }
    if (type == kDoodleLine) {
        pen.SetLineCap(LineCapFlat, LineCapFlat, DashCapFlat);
        graphics.DrawPath(&pen, &path);
        return;
    }
    if (s.fill) {
        SolidBrush brush(Color(BYTE(s.fillAlpha), BYTE(s.fillRed), BYTE(s.fillGreen), BYTE(s.fillBlue)));
        graphics.FillPath(&brush, &path);
    }
    if (!s.outline) return;
    // A rectangle keeps square corners whenever it is drawn, so that a
    // redraw after an undo shows it as it was committed.
    pen.SetLineJoin(type == kDoodleRectangle ? LineJoinMiter : LineJoinRound);
    graphics.DrawPath(&pen, &path);
}
