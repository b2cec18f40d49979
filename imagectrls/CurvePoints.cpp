/*
 * Keeps each curve's control points in increasing x while they are pressed and dragged, and maps
 * client pixels to curve units. GrabPoint finds, nudges or inserts a point and returns its index,
 * which DragPoint then takes. Neither touches the table, so RebuildTable has to run after a change
 * for the table to follow the points.
 */
#include "CurvePoints.h"

#include "effects/EffectProcessor.h"

#include <algorithm>
#include <iterator>

namespace {

const int kGrabReach = 15;   // a press this close to a point takes it
const int kDragReach = 12;   // a drag this close to a neighbour drops the point
// At 270, the 15-unit clamp in GrabPoint still lets the last point reach 255.
const int kRightEdge = 255 + kGrabReach;  // beyond the last point

int ClampLevel(int v) { return std::min(255, std::max(0, v)); }

}  // namespace

void CurveChannel::Reset()
{
    // The fill also sets point 1 to (0, 0), so only point 2 is written below.
    std::fill(std::begin(x), std::end(x), 0);
    std::fill(std::begin(y), std::end(y), 0);
    count = 2;
    x[2] = y[2] = 255;
    for (int i = 0; i < 256; i++) table[i] = i;
}

void CurveChannel::RebuildTable() { CEffectProcessor::SplineCurve(count, x, y, table); }

int CurveChannel::GrabPoint(int u, int v)
{
    u = ClampLevel(u), v = ClampLevel(v);
    // An insertion starts from at most 253 points, so x[count + 1] stays inside the arrays.
    if (count < 1 || count >= kMaxPoints) return -1;
    for (int k = 1; k <= count; k++) {
        if (!(x[k] - kGrabReach < u && u < x[k] + kGrabReach)) continue;
        if (u > x[k]) {
            const int right = k < count ? x[k + 1] : kRightEdge;
            if (right - x[k] <= kGrabReach) return -1;
            // With the point at 100, its neighbour at 120 and a press at 110, the point stops at
            // 105.
            x[k] = std::min(u, right - kGrabReach);
        } else {
            if (x[k] - x[k - 1] <= kGrabReach) return -1;
            x[k] = std::max(u, x[k - 1] + kGrabReach);
        }
        y[k] = v;
        return k;
    }
    int at = count + 1;
    for (int k = 1; k <= count; k++) {
        if (x[k] > u) {
            at = k;
            break;
        }
    }
    // Runs from the end down, so no point is overwritten before it has been moved.
    for (int k = count; k >= at; k--) x[k + 1] = x[k], y[k + 1] = y[k];
    x[at] = u, y[at] = v;
    count++;
    return at;
}

bool CurveChannel::DragPoint(int g, int u, int v, int savedX, int savedY)
{
    if (g < 1 || g > count) return false;
    u = ClampLevel(u), v = ClampLevel(v);
    // The limit is inclusive: with the left neighbour at 100, u = 112 is refused and 113 accepted.
    // The first and last points have no outer neighbour and can reach 0 and 255.
    const bool leftBlocks = g > 1 && u <= x[g - 1] + kDragReach;
    const bool rightBlocks = g < count && u >= x[g + 1] - kDragReach;
    if (leftBlocks || rightBlocks) {
        x[g] = savedX, y[g] = savedY;
        return false;
    }
    x[g] = u, y[g] = v;
    return true;
}

void CurveSet::Reset()
{
    for (CurveChannel& c : channel) c.Reset();
}

CurveGraph::CurveGraph(const CRect& client)
{
    rect = client;
    rect.DeflateRect(4, 4);
    side = float(std::min(client.Width() - 8, client.Height() - 8));
    scale = side / 255.0f;
}

int CurveGraph::U(int px) const
{
    if (scale <= 0) return 0;
    return ClampLevel(int(float(px - rect.left) / scale));
}

int CurveGraph::V(int py) const
{
    // V grows upward while client y grows downward, hence the subtraction from 255.
    if (scale <= 0) return 0;
    return ClampLevel(int(255.0f - float(py - rect.top) / scale));
}
