// The caption buttons' states and how mouse presses, releases and moves
// over the non-client area change them. A button's state is also the frame
// of its strip that is drawn. Points are in window coordinates.
#pragma once

#include "CaptionLayout.h"

enum CaptionButtonState { kButtonNormal = 0, kButtonPressed = 1, kButtonHover = 2, kButtonDisabled = 3 };

// What a press or release over the non-client area asks of the window.
enum class CaptionAction {
    None,            // on a button (or its place): nothing further
    PassOn,          // outside the buttons: the system's own handling
    Close,           // released on a pressed button: its command
    Maximize,
    Minimize,
    SystemMenu,      // released on the window's icon (main window)
};

class CaptionButtonTracker {
public:
    struct Button {
        bool shown = true;
        int state = kButtonNormal;
        CRect rect;  // empty until laid out; an empty rectangle is never hit
    };

    // With hiddenHoverIgnored, hovering over the place of a button that is
    // not shown changes nothing; otherwise that place counts as outside.
    explicit CaptionButtonTracker(bool hiddenHoverIgnored = false) : m_hiddenHoverIgnored(hiddenHoverIgnored) {}

    Button& operator[](int id) { return m_buttons[id]; }
    const Button& operator[](int id) const { return m_buttons[id]; }

    // Each returns true when the caption must be repainted.
    bool MouseMove(POINT p);
    bool ButtonDown(POINT p, CaptionAction& action);
    bool ButtonUp(POINT p, CaptionAction& action);

    // The button whose rectangle holds p, or -1 (shown or not).
    int HitButton(POINT p) const;

    // A button not shown draws frame 3 when its neighbour is shown: marks
    // it so, as the painter draws it.
    void MarkDisabled(int id) { m_buttons[id].state = kButtonDisabled; }

private:
    // Every state back to normal; true when one was hovered or pressed.
    bool Reset();
    // A press or release: the shown button at p in state `from` goes to
    // `to` (and its command runs when `runs`); off the buttons, a reset.
    bool Advance(POINT p, int from, int to, bool runs, CaptionAction& action);

    Button m_buttons[kCaptionButtonCount];
    bool m_hiddenHoverIgnored;
};
