// The bitmap state button's states and what each event asks of its window.
#include "skin/StateButtonTracker.h"

#include <gtest/gtest.h>

namespace {

// Drives one tracker through a scripted series of mouse and focus events and checks its state and
// requested effects after each. The tracker is never reset, so a step's expectation depends on the
// steps before it, and inserting or moving one can change later results. State and tracking
// persist inside the tracker, while the effects are returned afresh by each call.
TEST(StateButtonTracker, Sequence)
{
    enum Event { Move, Down, Up, Focus, Blur };
    struct Step {
        const char* name;
        Event event;
        bool inside, focused;
        int state;
        bool tracking, repaint, capture, release, takeFocus;
    };
    // Tracking decides whether a move inside captures the mouse. While tracking, such a move
    // requests no capture: it changes nothing with the focus and returns to normal without it.
    // Focus is requested only if the window lacks it. A release gives normal even with the pointer
    // inside, and tracking goes on.
    const Step steps[] = {
        {"first move: hot, focus taken, mouse captured", Move, true, false, kStateHot, true, true, true, false, true},
        {"the focus arrives: tracking ends", Focus, true, true, kStateHot, false, true, false, false, false},
        {"moving on starts tracking again", Move, true, true, kStateHot, true, true, true, false, false},
        {"moving inside while focused: nothing", Move, true, true, kStateHot, true, false, false, false, false},
        {"press", Down, true, true, kStatePressed, true, true, false, false, false},
        {"release", Up, true, true, kStateNormal, true, true, false, false, false},
        {"inside without the focus: normal", Move, true, false, kStateNormal, true, true, false, false, false},
        {"leaving: normal, capture released", Move, false, false, kStateNormal, false, true, false, true, false},
        {"focus lost", Blur, false, false, kStateNormal, false, true, false, false, false},
        {"hovered again", Move, true, false, kStateHot, true, true, true, false, true},
        {"the focus arrives", Focus, true, true, kStateHot, false, true, false, false, false},
        // Still captured, not tracking: the capture goes, nothing turns hot.
        {"outside without tracking", Move, false, true, kStateHot, false, false, false, true, false},
    };
    StateButtonTracker t;
    for (const Step& s : steps) {
        StateButtonEffects e;
        // Only MouseMove receives inside and focused; in other rows they merely describe the
        // situation.
        switch (s.event) {
        case Move: e = t.MouseMove(s.inside, s.focused); break;
        case Down: e = t.ButtonDown(); break;
        case Up: e = t.ButtonUp(); break;
        case Focus: e = t.FocusGained(); break;
        case Blur: e = t.FocusLost(); break;
        }
        EXPECT_EQ(s.state, t.State()) << s.name;
        EXPECT_EQ(s.tracking, t.Tracking()) << s.name;
        EXPECT_EQ(s.repaint, e.repaint) << s.name;
        EXPECT_EQ(s.capture, e.capture) << s.name;
        EXPECT_EQ(s.release, e.release) << s.name;
        EXPECT_EQ(s.takeFocus, e.takeFocus) << s.name;
    }
}

}  // namespace
