// The mode tab page's geometry: the tabs' width and skins by the page's
// width, the places of the tabs and the help button, and the rectangle and
// source frame of the current mode's picture.
#pragma once

#include "framework/Afx.h"

namespace toptab {
constexpr int kFirstTabLeft = 183;
constexpr int kTabHeight = 42;
constexpr int kWideTab = 124;
constexpr int kNarrowTab = 89;
// Pages wider than this lay out wide tabs and switch to the wide skins.
constexpr int kWideWidth = 970;
// The first skin choice, when the page is made, is wide above this.
constexpr int kWideSkinAtStart = 955;
constexpr int kHelpFromRight = 35;
constexpr int kHelpTop = 2;
constexpr int kHelpSize = 30;
constexpr int kIndicatorLeft = 22;
constexpr int kIndicatorRight = 145;
// The mode picture is a strip of one frame per mode.
constexpr int kIndicatorFrames = 6;
}  // namespace toptab

enum class TabSkinChange { Keep, Wide, Narrow };

bool WideTabSkinsAtStart(int clientWidth);
// Crossing the width of the wide tabs switches the skins; other resizes
// keep them.
TabSkinChange TabSkinChangeOnResize(int oldWidth, int newWidth);
int TabWidth(int clientWidth);
// The tab of a mode (0 to 5), the tabs side by side from the first's left.
CRect TabRect(int mode, int clientWidth);
CRect HelpButtonRect(int clientWidth);
// Centred vertically; pictureHeight is the mode picture's.
CRect IndicatorRect(int clientHeight, int pictureHeight);
// The mode's frame of the mode picture, from its left to its right edge.
struct FrameSpan {
    int left, right;
};
FrameSpan IndicatorFrame(int pictureWidth, int mode);
