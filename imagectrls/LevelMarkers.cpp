/*
 * Moves the black, mid and white levels of a channel under spacing rules, and maps levels to
 * marker boxes and back. SettleMarkerPress picks one marker out of overlapping hits, and its
 * result is a marker number that Drag accepts. Drag keeps the mid ratio when black or white moves
 * and renews it only when mid itself is dragged.
 */
#include "LevelMarkers.h"

#include <algorithm>

namespace {

const int kEndGap = 4;  // least distance of black and white
const int kMidGap = 2;  // least distance of mid from either

}  // namespace

void LevelChannel::Drag(int marker, int l)
{
    l = std::min(255, std::max(0, l));
    switch (marker) {
    case kLevelBlack:
        black = l;
        // With white at 255 and ratio 0.5, black at 100 puts mid at 177.
        mid = int(float(white - black) * ratio + float(black));
        if (black >= white - kEndGap && black > 0) black = white - kEndGap;
        break;
    case kLevelMid:
        mid = l;
        if (mid <= black + kMidGap)
            mid = black + kMidGap;
        else if (mid >= white - kMidGap)
            mid = white - kMidGap;
        UpdateRatio();
        break;
    case kLevelWhite:
        white = l;
        mid = int(float(white - black) * ratio + float(black));
        if (white <= black + kEndGap && black < 255) white = black + kEndGap;
        break;
    default:
        return;
    }
    // Rounding or a narrow span can bring mid too close to an end, so its distance is enforced
    // again.
    if (mid <= black + kMidGap)
        mid = black + kMidGap;
    else if (mid >= white - kMidGap)
        mid = white - kMidGap;
}

void LevelChannel::UpdateRatio()
{
    // Equal ends would divide by zero, so they take the middle.
    ratio = white > black ? float(mid - black) / float(white - black) : 0.5f;
}

bool LevelChannel::Ordered() const
{
    return black >= 0 && white <= 255 && black + kEndGap <= white && mid >= black + kMidGap &&
           mid <= white - kMidGap;
}

void LevelSet::Reset()
{
    for (LevelChannel& c : channel) c = LevelChannel();
}

int SettleMarkerPress(int hits, int l)
{
    switch (hits & 7) {
    case 0: return kLevelNone;
    case 1: return kLevelBlack;
    case 2: return kLevelMid;
    case 4: return kLevelWhite;
    // With all three stacked near the right end, black is the one with room to move left.
    case 7: return l > 250 ? kLevelBlack : kLevelWhite;
    case 5: return kLevelWhite;
    default: return kLevelMid;  // black and mid, or mid and white
    }
}

LevelGraph::LevelGraph(const CRect& clientRect) : client(clientRect)
{
    graph = CRect(client.left + 10, client.top + 10, client.right - 10, client.bottom - 18);
    scale = float(client.Width() - 20) / 255.0f;
}

CRect LevelGraph::MarkerRect(int l) const
{
    // Half the 9-pixel box is taken off, so its middle column lies on the level.
    const int left = int(float(graph.left) + float(l) * scale - 4.0f);
    return CRect(left, graph.bottom + 2, left + 9, graph.bottom + 11);
}

int LevelGraph::LevelAt(int x) const
{
    if (scale <= 0) return 0;
    return std::min(255, std::max(0, int(float(x - 10) / scale)));
}
