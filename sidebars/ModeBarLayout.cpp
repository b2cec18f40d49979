/*
 * Computes the geometry and fade steps of the command pages from tables and sizes, keeping no
 * state: the caller holds the fade level and the folded state and passes them in. LayOutColumn and
 * ColumnPageHeight must be given the same unfolded flag, or the buttons and the page height
 * disagree.
 */
#include "ModeBarLayout.h"

#include <algorithm>

namespace modebars {

namespace {

constexpr int kButtonLeft = 5;
constexpr int kFirstButtonTop = 6;
constexpr int kSubPageTop = 78;

}  // namespace

ColumnLayout LayOutColumn(const ColumnBarSpec& spec, CPoint origin, bool unfolded,
                          const std::function<bool(int)>& exists)
{
    ColumnLayout layout;
    bool belowPopup = false;
    int y = origin.y + kFirstButtonTop;
    for (const ColumnButton& button : spec.buttons) {
        // Taken before the toggle sets belowPopup, so the toggle stays put and only later buttons
        // shift: a third button at 86 goes to 243. The toggle counts even when its control does
        // not exist.
        const int top = y + (belowPopup && unfolded ? kPopupShift : 0);
        y += kButtonPitch;
        if (button.controlId == kLariatButton && spec.unfoldedHeight > 0) belowPopup = true;
        if (!exists(button.controlId)) continue;
        const int left = origin.x + kButtonLeft;
        layout.buttons.push_back({button.controlId, CRect(left, top, left + kButtonWidth, top + kButtonHeight)});
    }
    if (spec.unfoldedHeight > 0) {
        layout.popup = spec.popupRect;
        layout.popup.OffsetRect(origin.x, origin.y);
    }
    return layout;
}

int ColumnPageHeight(const ColumnBarSpec& spec, bool unfolded, int offered)
{
    const int minimum = unfolded && spec.unfoldedHeight > 0 ? spec.unfoldedHeight : spec.foldedHeight;
    return offered < minimum ? minimum : offered + 1;
}

FadeTick NextFadeTick(int level, bool finished)
{
    level += kFadeStep;
    if (level < kFadeOpaque) return {level, true, false};
    // From 250 the step reaches 260, which is cut to 255 and reported as finished once; with
    // finished already set, the level passes on uncut and nothing restarts.
    if (!finished) return {kFadeOpaque, false, true};
    return {level, false, false};
}

CRect CentredPicture(int backgroundWidth, int backgroundHeight, int width, int height)
{
    const int left = (backgroundWidth - width) / 2;
    const int top = (backgroundHeight - height) / 2;
    return CRect(left, top, left + width, top + height);
}

DarkRoomLayout LayOutDarkRoom(const CRect& client)
{
    DarkRoomLayout layout;
    layout.cool = CRect(client.left + 3, client.top + 6, client.left + 3 + 172, client.top + 6 + 34);
    layout.late = CRect(client.left + 3, client.top + 40, client.left + 3 + 172, client.top + 40 + 33);
    layout.subPage = CRect(client.left, kSubPageTop, client.right, std::max(int(client.bottom), kSubPageTop));
    return layout;
}

}  // namespace modebars
