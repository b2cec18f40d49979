/*
 * Works out tab, button and picture places and the skin choice from the sizes passed in, as plain
 * functions that keep no state.
 */
#include "TopTabLayout.h"

bool WideTabSkinsAtStart(int clientWidth) { return clientWidth > toptab::kWideSkinAtStart; }

TabSkinChange TabSkinChangeOnResize(int oldWidth, int newWidth)
{
    const int wide = toptab::kWideWidth;
    // Only a resize that crosses 970 counts: 960 to 980 gives Wide, 980 to 970 gives Narrow, 980
    // to 1200 gives Keep.
    if (oldWidth < newWidth && oldWidth <= wide && newWidth > wide) return TabSkinChange::Wide;
    if (newWidth < oldWidth && oldWidth > wide && newWidth <= wide) return TabSkinChange::Narrow;
    return TabSkinChange::Keep;
}

int TabWidth(int clientWidth) { return clientWidth > toptab::kWideWidth ? toptab::kWideTab : toptab::kNarrowTab; }

CRect TabRect(int mode, int clientWidth)
{
    const int width = TabWidth(clientWidth);
    const int left = toptab::kFirstTabLeft + mode * width;
    return CRect(left, 0, left + width, toptab::kTabHeight);
}

CRect HelpButtonRect(int clientWidth)
{
    const int left = clientWidth - toptab::kHelpFromRight;
    return CRect(left, toptab::kHelpTop, left + toptab::kHelpSize, toptab::kHelpTop + toptab::kHelpSize);
}

CRect IndicatorRect(int clientHeight, int pictureHeight)
{
    const int top = (clientHeight - pictureHeight) / 2;
    return CRect(toptab::kIndicatorLeft, top, toptab::kIndicatorRight, top + pictureHeight);
}

FrameSpan IndicatorFrame(int pictureWidth, int mode)
{
    // Multiplied before dividing, so rounding does not add up over the frames: at width 100, mode
    // 5 starts at 83, not 80.
    const int left = pictureWidth * mode / toptab::kIndicatorFrames;
    return {left, left + pictureWidth / toptab::kIndicatorFrames};
}
