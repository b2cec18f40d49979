// The bitmap state button's states (normal, hot, pressed) and what each
// mouse or focus event asks of the window: repaint, capture or release the
// mouse, take the focus.
#pragma once

enum StateButtonState { kStateNormal = 0, kStateHot = 1, kStatePressed = 2 };

struct StateButtonEffects {
    bool repaint = false, capture = false, release = false, takeFocus = false;
};

class StateButtonTracker {
public:
    int State() const { return m_state; }
    bool Tracking() const { return m_tracking; }

    // A move at a point inside the button or not; focused: the button has
    // the focus.
    StateButtonEffects MouseMove(bool inside, bool focused);
    StateButtonEffects ButtonDown();
    StateButtonEffects ButtonUp();
    StateButtonEffects FocusGained();
    StateButtonEffects FocusLost();

private:
    StateButtonEffects Become(int state);

    int m_state = kStateNormal;
    bool m_tracking = false;
};
