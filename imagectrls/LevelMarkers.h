// The three level markers of each channel of the levels editor (black, mid
// and white point) and the rules that keep them in order while they are
// dragged: black and white at least 4 apart, mid at least 2 from each,
// carried along at its ratio when black or white moves.
#pragma once

#include "framework/Afx.h"

enum LevelMarker { kLevelNone = 0, kLevelBlack = 1, kLevelMid = 2, kLevelWhite = 3 };

struct LevelChannel {
    int black = 0;
    int mid = 127;
    int white = 255;
    float ratio = 0.5f;  // (mid - black) / (white - black)

    // Moves `marker` to level l (0..255) by the drag rules.
    void Drag(int marker, int l);
    // The mid ratio recomputed from the three levels.
    void UpdateRatio();
    // Whether the levels keep the order the drag rules keep.
    bool Ordered() const;
};

enum LevelChannelId { kLevelRgb = 0, kLevelRed = 1, kLevelGreen = 2, kLevelBlue = 3, kLevelChannels = 4 };

struct LevelSet {
    LevelChannel channel[kLevelChannels];
    void Reset();
};

// Hit bits of a press on the markers (black 1, mid 2, white 4) settled to
// the one marker the press takes at level l; kLevelNone for no hit.
int SettleMarkerPress(int hits, int l);

// Where the markers of a channel lie under the graph of the levels editor.
struct LevelGraph {
    CRect client;
    CRect graph;
    float scale = 0;  // pixels per level

    explicit LevelGraph(const CRect& clientRect);
    // The 9 x 9 box of the triangle for level l.
    CRect MarkerRect(int l) const;
    // The level under client x, clamped to 0..255.
    int LevelAt(int x) const;
};
