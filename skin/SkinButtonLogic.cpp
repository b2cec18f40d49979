/*
 * Chooses a button's state from its flags, translates the state to a strip frame through a map,
 * and places icon and caption. The default maps come from one table keyed by frame count. The
 * layout is independent of the state and depends only on its input and the previous icon
 * rectangle.
 */
#include "SkinButtonLogic.h"

int ChooseButtonState(const SkinButtonFlags& f)
{
    const bool checkedToggle = f.toggle && f.checked;
    // The order of the tests is the precedence: disabled hides pressed, pressed hides hover, and
    // hover hides focus.
    if (f.disabled) return kBtnDisabled;
    if (f.pressed) return checkedToggle ? kBtnCheckedPressed : kBtnPressed;
    if (f.hover) return checkedToggle ? kBtnCheckedHover : kBtnHover;
    // There is no focused and checked state, so a checked toggle keeps its checked look when
    // focused.
    if (f.focused) return checkedToggle ? kBtnChecked : kBtnFocused;
    if (f.toggle) return f.checked ? kBtnChecked : -1;
    return kBtnNormal;
}

int FrameForState(const FrameMap& map, int state)
{
    // The range check turns the -1 of a resting toggle into frame 0 before it can index the array.
    return state >= 0 && state < kBtnStates ? map.frame[state] : 0;
}

namespace {

struct MapRow {
    int frames;
    FrameMap skin;
    bool iconKnown;
    FrameMap icon;
};

// Columns follow SkinButtonState. In the 3-frame skin row focused and hover both show frame 2,
// while disabled and checked fall back to frame 0.
const MapRow kMaps[] = {
    {1, {{0, 0, 0, 0, 0, 0, 0, 0}}, true, {{0, 0, 0, 0, 0, 0, 0, 0}}},
    {3, {{0, 1, 2, 2, 0, 0, 1, 2}}, false, {}},
    {4, {{0, 1, 2, 3, 0, 0, 1, 3}}, true, {{0, 1, 2, 3, 0, 0, 1, 3}}},
    {5, {{0, 1, 2, 3, 4, 2, 1, 3}}, true, {{0, 1, 2, 3, 4, 0, 1, 3}}},
    {8, {{0, 1, 2, 3, 4, 5, 6, 7}}, true, {{0, 1, 2, 3, 4, 5, 6, 7}}},
};

const MapRow* FindRow(int frames)
{
    for (const MapRow& row : kMaps)
        if (row.frames == frames) return &row;
    return nullptr;
}

}  // namespace

FrameMap DefaultSkinFrameMap(int frames)
{
    const MapRow* row = FindRow(frames);
    return row ? row->skin : FrameMap{};
}

bool DefaultIconFrameMap(int frames, FrameMap& map)
{
    const MapRow* row = FindRow(frames);
    // On false the caller's map is untouched, which is how the previous one survives for 3 frames
    // or an unlisted count.
    if (!row || !row->iconKnown) return false;
    map = row->icon;
    return true;
}

ButtonLayout LayOutButton(const ButtonLayoutInput& in, const CRect& previousIcon)
{
    ButtonLayout out;
    const CRect& r = in.client;
    const bool picture = in.iconOn && in.iconWidth > 0 && in.iconHeight > 0;
    out.icon = picture ? CRect(in.iconX, in.iconY, in.iconX + in.iconWidth, in.iconY + in.iconHeight) : previousIcon;
    out.caption = r;
    if (in.layout == kIconAboveCaption) {
        // Both axes must fit. In a client 60 high, an icon ending at 40 with gap 4 leaves 16: a
        // caption 16 high goes below it, one of 17 keeps the whole client.
        if (r.bottom - r.top - out.icon.bottom - in.gap >= in.caption.cy && r.right >= out.icon.right) {
            out.caption = CRect(r.left, out.icon.bottom + in.gap, r.right, r.bottom);
            out.iconFits = true;
        }
    } else if (r.right - r.left - out.icon.right - in.gap >= in.caption.cx && r.bottom >= out.icon.bottom) {
        out.caption = CRect(out.icon.right + in.gap, r.top, r.right, r.bottom);
        out.iconFits = true;
    }
    return out;
}
