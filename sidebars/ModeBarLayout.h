// The arithmetic of the left bar's command pages without a window: where a
// column's buttons and its selection-tool pop-up go, how tall a column page
// is, the pop-up's fade steps and the centring of its tool picture, and
// where the darkroom page puts its switches and sub-pages.
#pragma once

#include "ModeBarTables.h"

#include <functional>
#include <vector>

namespace modebars {

constexpr int kButtonWidth = 151;
constexpr int kButtonHeight = 32;
constexpr int kButtonPitch = 40;
// Buttons below the pop-up move down by this much while it is unfolded.
constexpr int kPopupShift = 157;

struct ColumnPlace {
    int controlId;
    CRect rect;
};

struct ColumnLayout {
    std::vector<ColumnPlace> buttons;  // those that exist, in table order
    CRect popup;                       // the pop-up's rectangle; empty without one
};

// The buttons of a column in its client rectangle (origin L, T); buttons
// for which `exists` is false are skipped, the others keep their places.
ColumnLayout LayOutColumn(const ColumnBarSpec& spec, CPoint origin, bool unfolded,
                          const std::function<bool(int)>& exists);
// The page's height for an offered height: its minimum (folded or unfolded)
// when the offer is smaller, else the offer plus one pixel.
int ColumnPageHeight(const ColumnBarSpec& spec, bool unfolded, int offered);

// The pop-up's fade: level 0 hidden, then up by 10 a tick up to 255.
constexpr int kFadeStep = 10;
constexpr int kFadeOpaque = 255;
constexpr int kFadeDone = 256;
struct FadeTick {
    int level;    // the level after the tick
    bool again;   // start the timer again
    bool finish;  // fully opaque now: show the buttons
};
FadeTick NextFadeTick(int level, bool finished);
// The tool picture centred on the background, with signed halves, so that a
// picture larger than the background reaches past its edges evenly.
CRect CentredPicture(int backgroundWidth, int backgroundHeight, int width, int height);

struct DarkRoomLayout {
    CRect cool;
    CRect late;
    CRect subPage;
};
// The darkroom page in its client rectangle: the two switches and the
// sub-pages' rectangle below them, never of negative height.
DarkRoomLayout LayOutDarkRoom(const CRect& client);

}  // namespace modebars
