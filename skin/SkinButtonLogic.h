// The skinned push button's window-free rules: which of the eight states a
// paint shows, the default state-to-frame maps of a strip, and where the
// icon and the caption go.
#pragma once

#include "framework/Afx.h"

enum SkinButtonState {
    kBtnNormal = 0,
    kBtnPressed = 1,
    kBtnFocused = 2,
    kBtnHover = 3,
    kBtnDisabled = 4,
    kBtnChecked = 5,
    kBtnCheckedPressed = 6,
    kBtnCheckedHover = 7,
    kBtnStates = 8,
};

struct SkinButtonFlags {
    bool disabled = false, focused = false;  // from the item state
    bool pressed = false, hover = false;     // the button's own
    bool toggle = false, checked = false;
};

// Frame indices by state, in the order of SkinButtonState.
struct FrameMap {
    int frame[kBtnStates] = {};
};

// The state a paint shows; -1 for an unchecked toggle button at rest,
// which shows frame 0 of skin and icon without the maps.
int ChooseButtonState(const SkinButtonFlags& f);
// The frame of a map for a state from ChooseButtonState.
int FrameForState(const FrameMap& map, int state);

// The skin map for a strip of `frames` frames (unknown counts: all 0).
FrameMap DefaultSkinFrameMap(int frames);
// The icon map for `frames`; false for counts that keep the previous map.
bool DefaultIconFrameMap(int frames, FrameMap& map);
// A frame count the paint can divide by.
inline int UsableFrameCount(int frames) { return frames < 1 ? 1 : frames; }

enum IconLayout { kIconLeftOfCaption = 1, kIconAboveCaption = 2 };

struct ButtonLayoutInput {
    CRect client;
    bool iconOn = false;
    int iconWidth = 0, iconHeight = 0;  // one frame; 0 when the picture is missing
    int iconX = 0, iconY = 0;
    int layout = kIconLeftOfCaption;
    int gap = 0;
    CSize caption;
};

struct ButtonLayout {
    CRect icon, caption;
    bool iconFits = false;
};

// previousIcon is kept when there is no icon picture.
ButtonLayout LayOutButton(const ButtonLayoutInput& in, const CRect& previousIcon);
