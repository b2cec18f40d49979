/*
 * Runs each caption button through normal, hover, pressed and back to normal. MouseMove makes the
 * hover that ButtonDown requires, and ButtonUp yields a command only for a button still pressed;
 * both go through Advance.
 */
#include "CaptionButtons.h"

int CaptionButtonTracker::HitButton(POINT p) const
{
    // The lowest id wins where rectangles overlap; right and bottom edges are outside.
    for (int id = 0; id < kCaptionButtonCount; ++id)
        if (m_buttons[id].rect.PtInRect(p)) return id;
    return -1;
}

bool CaptionButtonTracker::Reset()
{
    // A disabled frame is not an interaction: it stays.
    bool changed = false;
    for (Button& b : m_buttons) {
        if (b.state == kButtonPressed || b.state == kButtonHover) {
            b.state = kButtonNormal;
            changed = true;
        }
    }
    return changed;
}

bool CaptionButtonTracker::MouseMove(POINT p)
{
    const int id = HitButton(p);
    if (id >= 0 && m_buttons[id].shown) {
        if (m_buttons[id].state != kButtonNormal) return false;
        // This also ends a press elsewhere: press Close, slide onto Maximize, and Close turns
        // normal while Maximize hovers, so the release there runs nothing.
        for (int other = 0; other < kCaptionButtonCount; ++other)
            if (m_buttons[other].shown) m_buttons[other].state = kButtonNormal;
        m_buttons[id].state = kButtonHover;
        return true;
    }
    if (id >= 0 && m_hiddenHoverIgnored) return false;
    // Off the buttons only a hover ends; a pressed button keeps its state
    // until the release.
    bool changed = false;
    for (Button& b : m_buttons) {
        if (b.state == kButtonHover) {
            b.state = kButtonNormal;
            changed = true;
        }
    }
    return changed;
}

bool CaptionButtonTracker::Advance(POINT p, int from, int to, bool runs, CaptionAction& action)
{
    static constexpr CaptionAction kCommands[kCaptionButtonCount] = {CaptionAction::Close, CaptionAction::Maximize,
                                                                     CaptionAction::Minimize};
    action = CaptionAction::None;
    const int id = HitButton(p);
    // Releasing off the buttons cancels a press without its command.
    if (id < 0) {
        action = CaptionAction::PassOn;
        return Reset();
    }
    Button& b = m_buttons[id];
    // A press with no hover before it is ignored, with the action left at None.
    if (!b.shown || b.state != from) return false;
    b.state = to;
    if (runs) action = kCommands[id];
    return true;
}

bool CaptionButtonTracker::ButtonDown(POINT p, CaptionAction& action)
{
    return Advance(p, kButtonHover, kButtonPressed, false, action);
}

bool CaptionButtonTracker::ButtonUp(POINT p, CaptionAction& action)
{
    return Advance(p, kButtonPressed, kButtonNormal, true, action);
}
