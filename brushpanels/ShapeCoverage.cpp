/*
 * Filling turns the polygons into downward edges sorted by their tops and walks the area's pixel
 * rows with the list of edges that reach the current row. A row is cut into sample lines; the
 * crossings on a line, sorted by x, bound the spans that lie inside under the rule. The spans
 * gather in two per-row arrays, which one pass from left to right sums into coverage and blends
 * into the pixels. RoundStroke makes figures for the same fill, and its discs and rectangles
 * overlap, so they need the non-zero rule.
 */
#include "ShapeCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace {

// Sample lines a pixel row is cut into; each crossing span counts exactly
// across, so an edge gets up to 16 shades down and any number across.
constexpr int kSubRows = 16;

// Kept with y0 above y1 whatever way the polygon ran, which the sort, the row tests and the
// division in FillCoverage rely on; winding remembers the way it ran.
struct Edge {
    float x0, y0, x1, y1;
    int winding;  // +1 running down, -1 up
};

struct Crossing {
    float x;
    int winding;
};

std::vector<Edge> EdgesOf(const std::vector<CoverageFigure>& figures)
{
    std::vector<Edge> edges;
    for (const CoverageFigure& f : figures) {
        for (size_t i = 0; i < f.size(); ++i) {
            const CoveragePoint a = f[i], b = f[(i + 1) % f.size()];
            // A NaN would break the order the later sorts need, so both edges at such a point are
            // dropped.
            if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y)) continue;
            // Level edges cross no sample line.
            if (a.y == b.y) continue;
            // An edge from (0, 5) up to (3, 1) is stored as (3, 1) to (0, 5) with winding -1.
            edges.push_back(a.y < b.y ? Edge{a.x, a.y, b.x, b.y, 1} : Edge{b.x, b.y, a.x, a.y, -1});
        }
    }
    return edges;
}

// Adds `weight` of the span [xa, xb) (area columns) to the row's partial
// cells and to its running cover from the first whole cell on.
void AddSpan(float xa, float xb, float weight, std::vector<float>& partial, std::vector<float>& cover)
{
    const float width = float(partial.size());
    // Crossings beyond the area's sides still count towards the winding; their spans are cut to
    // the area here, and one wholly outside comes out empty.
    xa = std::clamp(xa, 0.0f, width);
    xb = std::clamp(xb, 0.0f, width);
    if (xb <= xa) return;
    const size_t ia = size_t(xa), ib = size_t(xb);
    if (ia == ib) {
        partial[ia] += (xb - xa) * weight;
        return;
    }
    // A span 1.25 to 4.5 adds 0.75 of the weight to partial[1] and 0.5 to partial[4]; cover gets
    // +weight at 2 and -weight at 4, so the running sum is whole on columns 2 and 3.
    partial[ia] += (float(ia + 1) - xa) * weight;
    // ia + 1 can equal the width, which is why cover has one cell more than partial.
    cover[ia + 1] += weight;
    // A span cut at the right side has ib equal to the width: there is no last cell to fill and
    // nothing after it to close.
    if (ib < partial.size()) {
        cover[ib] -= weight;
        partial[ib] += (xb - float(ib)) * weight;
    }
}

// Straight alpha: the two colours are weighted by their shares and divided by the resulting alpha,
// which must be above zero. 200 at half cover over an opaque 100 gives 150.
BYTE Blend(int over, int under, float overAlpha, float underPart, float outAlpha)
{
    return BYTE(std::lround((float(over) * overAlpha + float(under) * underPart) / outAlpha));
}

}  // namespace

RECT CoverageBounds(const std::vector<CoverageFigure>& figures)
{
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const Edge& e : EdgesOf(figures)) {
        left = std::min({left, e.x0, e.x1});
        right = std::max({right, e.x0, e.x1});
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    RECT none = {0, 0, 0, 0};
    // The limits are still crossed when no edge was kept, as with no figures or level ones alone.
    if (left > right) return none;
    // Far beyond any picture: clamped so that the whole pixels fit a LONG.
    const float limit = 1.0e9f;
    const auto whole = [limit](float v, bool up) { return LONG(std::clamp(up ? std::ceil(v) : std::floor(v), -limit, limit)); };
    RECT box = {whole(left, false), whole(top, false), whole(right, true), whole(bottom, true)};
    // An upright line on a whole column, x = 5, rounds to 5..5 and is widened to 5..6.
    if (box.right == box.left) ++box.right;
    return box;
}

void FillCoverage(const std::vector<CoverageFigure>& figures, CoverageRule rule, RGBQUAD colour, BYTE alpha,
                  const BgraArea& area)
{
    if (!area.bits || area.width <= 0 || area.height <= 0 || alpha == 0) return;
    std::vector<Edge> edges = EdgesOf(figures);
    if (edges.empty()) return;
    // With the tops in order, one index feeds the rows and an edge joins once. The active list
    // points into this vector, so it must not change from here on.
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    const float opacity = float(alpha) / 255.0f;
    std::vector<float> partial(size_t(area.width)), cover(size_t(area.width) + 1);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    size_t next = 0;
    for (LONG row = 0; row < area.height; ++row) {
        const float rowTop = float(area.top + row);
        // Edges starting above this row's end join; those ended leave.
        while (next < edges.size() && edges[next].y0 < rowTop + 1.0f) active.push_back(&edges[next++]);
        active.erase(std::remove_if(active.begin(), active.end(), [rowTop](const Edge* e) { return e->y1 <= rowTop; }),
                     active.end());
        if (active.empty()) continue;
        std::fill(partial.begin(), partial.end(), 0.0f);
        std::fill(cover.begin(), cover.end(), 0.0f);
        for (int sub = 0; sub < kSubRows; ++sub) {
            // The lines run through the middle of their sixteenths, from 1/32 to 31/32 of the row.
            const float y = rowTop + (float(sub) + 0.5f) / float(kSubRows);
            crossings.clear();
            for (const Edge* e : active) {
                // The top counts and the bottom does not, so a corner shared by two edges running
                // on down is crossed once and the crossings stay paired.
                if (y < e->y0 || y >= e->y1) continue;
                const float x = e->x0 + (y - e->y0) * (e->x1 - e->x0) / (e->y1 - e->y0);
                crossings.push_back({x - float(area.left), e->winding});
            }
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            for (size_t i = 0; i + 1 < crossings.size(); ++i) {
                winding += crossings[i].winding;
                // Two overlapping squares turning the same way give windings 1, 2, 1: filled
                // throughout under NonZero, while EvenOdd leaves the middle span out.
                const bool inside = rule == CoverageRule::NonZero ? winding != 0 : (i % 2) == 0;
                if (inside) AddSpan(crossings[i].x, crossings[i + 1].x, 1.0f / float(kSubRows), partial, cover);
            }
        }
        BYTE* p = area.bits + std::ptrdiff_t(row) * area.stride;
        float running = 0.0f;
        for (LONG x = 0; x < area.width; ++x, p += 4) {
            running += cover[size_t(x)];
            const float covered = std::clamp(running + partial[size_t(x)], 0.0f, 1.0f);
            const float a = covered * opacity;
            if (a <= 0.0f) continue;
            // Source over: what shows of the old pixel is its alpha times what the new colour
            // leaves free. On an empty pixel under is 0, so the colour is taken unmixed.
            const float under = float(p[3]) / 255.0f * (1.0f - a), out = a + under;
            p[0] = Blend(colour.rgbBlue, p[0], a, under, out);
            p[1] = Blend(colour.rgbGreen, p[1], a, under, out);
            p[2] = Blend(colour.rgbRed, p[2], a, under, out);
            p[3] = BYTE(std::lround(out * 255.0f));
        }
    }
}

std::vector<CoverageFigure> RoundStroke(const std::vector<CoveragePoint>& points, float radius)
{
    std::vector<CoverageFigure> figures;
    if (points.size() < 2 || !(radius > 0.0f)) return figures;
    // Discs flattened as finely as a curve is elsewhere (a tenth of a pixel
    // off at most), turning as the rectangles below do.
    const double pi = 3.14159265358979323846;
    // This is half the angle of a side whose middle lies 0.1 inside the circle: radius 10 gives
    // about 0.1415, hence 23 sides. The lower bound keeps radii under 0.05 within the range of
    // acos.
    const double step = std::acos(std::max(-1.0, 1.0 - 0.1 / double(radius)));
    const int sides = std::clamp(int(std::ceil(pi / std::max(step, 1e-3))), 8, 256);
    for (const CoveragePoint& p : points) {
        CoverageFigure disc;
        for (int k = 0; k < sides; ++k) {
            // The minus sign matches the turn of the rectangles; turning the other way, an overlap
            // would sum to winding 0 and leave a hole.
            const double a = -2.0 * pi * k / sides;
            disc.push_back({p.x + float(radius * std::cos(a)), p.y + float(radius * std::sin(a))});
        }
        figures.push_back(std::move(disc));
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CoveragePoint a = points[i], b = points[i + 1];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float length = std::sqrt(dx * dx + dy * dy);
        // A repeated point has no direction to divide by; its discs cover it already.
        if (!(length > 0.0f)) continue;
        const float nx = -dy / length * radius, ny = dx / length * radius;
        figures.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
    }
    return figures;
}
