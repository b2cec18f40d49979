#include "CornerCut.h"

#include <algorithm>

namespace {

// The three spans [a0, a1), [a1, a2), [a2, a3) of a length cut by a leading
// and a trailing margin; the middle is never negative.
struct Spans {
    int cut[4];
};

Spans CutSpan(int start, int length, int lead, int trail)
{
    length = std::max(length, 0);
    lead = std::max(lead, 0);
    trail = std::max(trail, 0);
    if (lead + trail > length) {
        // Not room for both: share what there is in their proportion.
        const long long total = (long long)lead + trail;
        lead = total > 0 ? int((long long)length * lead / total) : 0;
        trail = length - lead;
    }
    return {{start, start + lead, start + length - trail, start + length}};
}

}  // namespace

CornerCut CutCorners(int pictureWidth, int pictureHeight, int frames, int frame, const CornerMargins& margins,
                          const RECT& dest)
{
    CornerCut cut;
    if (frames <= 0 || frame < 0 || frame >= frames) return cut;
    const int frameWidth = std::max(pictureWidth, 0) / frames;
    const Spans sx = CutSpan(frame * frameWidth, frameWidth, margins.left, margins.right);
    const Spans sy = CutSpan(0, std::max(pictureHeight, 0), margins.top, margins.bottom);
    const Spans dx = CutSpan(dest.left, dest.right - dest.left, margins.left, margins.right);
    const Spans dy = CutSpan(dest.top, dest.bottom - dest.top, margins.top, margins.bottom);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const int i = row * 3 + col;
            cut.source[i].SetRect(sx.cut[col], sy.cut[row], sx.cut[col + 1], sy.cut[row + 1]);
            cut.dest[i].SetRect(dx.cut[col], dy.cut[row], dx.cut[col + 1], dy.cut[row + 1]);
        }
    return cut;
}
