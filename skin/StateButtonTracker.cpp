/*
 * Turns mouse and focus events into a stored state plus a list of requests that the caller has to
 * carry out. The tracking flag records that a move inside has started a hover, so that leaving can
 * end it once.
 */
#include "StateButtonTracker.h"

StateButtonEffects StateButtonTracker::Become(int state)
{
    m_state = state;
    StateButtonEffects e;
    e.repaint = true;
    return e;
}

StateButtonEffects StateButtonTracker::MouseMove(bool inside, bool focused)
{
    if (!m_tracking) {
        // Outside without tracking: a move that came only through a capture
        // left over from before the focus arrived; it is let go.
        if (!inside) {
            StateButtonEffects e;
            e.release = true;
            return e;
        }
        m_tracking = true;
        StateButtonEffects e = Become(kStateHot);
        // Focus is requested only when missing. If FocusGained follows, it clears tracking, and
        // the next move inside captures again without asking for focus.
        e.takeFocus = !focused;
        e.capture = true;
        return e;
    }
    if (!inside) {
        m_tracking = false;
        StateButtonEffects e = Become(kStateNormal);
        e.release = true;
        return e;
    }
    // Inside but without focus the button goes normal, though tracking stays on and no release is
    // asked for.
    if (!focused) return Become(kStateNormal);
    return {};
}

StateButtonEffects StateButtonTracker::ButtonDown() { return Become(kStatePressed); }

StateButtonEffects StateButtonTracker::ButtonUp() { return Become(kStateNormal); }

StateButtonEffects StateButtonTracker::FocusGained()
{
    m_tracking = false;
    return Become(kStateHot);
}

StateButtonEffects StateButtonTracker::FocusLost()
{
    m_tracking = false;
    return Become(kStateNormal);
}
