/*
 * Turns mouse moves and the leave notice into changes of m_over, reported once each, so callers
 * can repaint on a change alone.
 */
#include "HoverTracking.h"

void TrackMouseLeave(HWND wnd)
{
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, wnd, 0};
    ::TrackMouseEvent(&track);
}

bool CHoverTracker::Move(HWND wnd)
{
    TrackMouseLeave(wnd);
    const bool entered = !m_over;
    m_over = true;
    return entered;
}

bool CHoverTracker::Leave()
{
    const bool was = m_over;
    m_over = false;
    return was;
}
