// How presses, releases and moves over the non-client area change the
// caption buttons' states and what they ask of the window.
#include "skin/CaptionButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Plays scripted mouse moves, presses and releases into a CaptionButtonTracker and checks, after
// each one, the three button states, whether a repaint is asked for and which action the window
// should run. The steps of a scenario share one tracker, so each step starts from the state the
// previous one left and their order matters. Two shorter tests set up their own tracker to check
// the disabled state and the edges of the button rectangles.
enum Event { Move, Down, Up };

// Close, maximize and minimize side by side at the caption's right end.
const POINT kOnClose = {105, 5}, kOnMax = {94, 5}, kOnMin = {83, 5}, kOutside = {20, 5};

// In the expected states 2 is hover, 1 is pressed and 0 is at rest, as the scenarios below show. A
// pressed button stays 1 while the pointer is dragged outside, until the release.
struct Step {
    Event event;
    POINT at;
    int close, max, min;  // states after the step
    bool repaint;
    // MouseMove reports no action, so a Move row has to hold None here.
    CaptionAction action;  // Down and Up only
};

// hiddenHoverIgnored goes to the tracker's constructor. It decides whether moving onto a hidden
// button's place clears the current hover or leaves it as it was.
struct Scenario {
    const char* name;
    bool maxShown, minShown;
    bool hiddenHoverIgnored;
    std::vector<Step> steps;
};

const CaptionAction None = CaptionAction::None, PassOn = CaptionAction::PassOn;

// The rectangles are 10 wide with one free pixel between them (x = 99 and x = 88). The kOn points
// must stay inside them, so move both together.
CaptionButtonTracker MakeTracker(const Scenario& s)
{
    CaptionButtonTracker t(s.hiddenHoverIgnored);
    t[kCloseButton].rect.SetRect(100, 0, 110, 10);
    t[kMaximizeButton].rect.SetRect(89, 0, 99, 10);
    t[kMinimizeButton].rect.SetRect(78, 0, 88, 10);
    t[kMaximizeButton].shown = s.maxShown;
    t[kMinimizeButton].shown = s.minShown;
    return t;
}

TEST(CaptionButtons, StepsOverEachButtonAndOutside)
{
    // A press counts only on a button that already hovers, which is why each click starts with a
    // Move. Dragging from close to maximize hands the hover over and drops the press, so the
    // release finds nothing pressed: maximize stays at 2 and no action runs. PassOn is expected
    // only for presses and releases at kOutside.
    const Scenario scenarios[] = {
        {"hover goes from button to button in one repaint", true, true, false,
         {{Move, kOnClose, 2, 0, 0, true, None},
          {Move, kOnClose, 2, 0, 0, false, None},
          {Move, kOnMax, 0, 2, 0, true, None},
          {Move, kOnMin, 0, 0, 2, true, None},
          {Move, kOutside, 0, 0, 0, true, None},
          {Move, kOutside, 0, 0, 0, false, None}}},
        {"click on close", true, true, false,
         {{Move, kOnClose, 2, 0, 0, true, None},
          {Down, kOnClose, 1, 0, 0, true, None},
          {Down, kOnClose, 1, 0, 0, false, None},  // the press seen a second time
          {Up, kOnClose, 0, 0, 0, true, CaptionAction::Close}}},
        {"click on maximize", true, true, false,
         {{Move, kOnMax, 0, 2, 0, true, None},
          {Down, kOnMax, 0, 1, 0, true, None},
          {Up, kOnMax, 0, 0, 0, true, CaptionAction::Maximize}}},
        {"click on minimize", true, true, false,
         {{Move, kOnMin, 0, 0, 2, true, None},
          {Down, kOnMin, 0, 0, 1, true, None},
          {Up, kOnMin, 0, 0, 0, true, CaptionAction::Minimize}}},
        {"a press without hover does nothing", true, true, false,
         {{Down, kOnClose, 0, 0, 0, false, None}, {Up, kOnClose, 0, 0, 0, false, None}}},
        {"drag off and release elsewhere runs nothing", true, true, false,
         {{Move, kOnClose, 2, 0, 0, true, None},
          {Down, kOnClose, 1, 0, 0, true, None},
          {Move, kOutside, 1, 0, 0, false, None},
          {Up, kOutside, 0, 0, 0, true, PassOn},
          {Up, kOutside, 0, 0, 0, false, PassOn}}},
        {"drag onto another button and release there runs nothing", true, true, false,
         {{Move, kOnClose, 2, 0, 0, true, None},
          {Down, kOnClose, 1, 0, 0, true, None},
          {Move, kOnMax, 0, 2, 0, true, None},
          {Up, kOnMax, 0, 2, 0, false, None}}},
        {"a press outside ends a hover and goes on to the system", true, true, false,
         {{Move, kOnMin, 0, 0, 2, true, None},
          {Down, kOutside, 0, 0, 0, true, PassOn},
          {Down, kOutside, 0, 0, 0, false, PassOn}}},
        // A hidden button's place (drawn disabled) is outside for hover,
        // but a press or release there is nobody's.
        {"hidden maximize counts as outside for hover", false, true, false,
         {{Move, kOnClose, 2, 0, 0, true, None},
          {Move, kOnMax, 0, 0, 0, true, None},
          {Down, kOnMax, 0, 0, 0, false, None},
          {Up, kOnMax, 0, 0, 0, false, None}}},
        {"hidden maximize ignored for hover", false, true, true,
         {{Move, kOnClose, 2, 0, 0, true, None}, {Move, kOnMax, 2, 0, 0, false, None}}},
    };
    for (const Scenario& s : scenarios) {
        // A fresh tracker for each scenario keeps a hover or press left by one from leaking into
        // the next.
        CaptionButtonTracker t = MakeTracker(s);
        int n = 0;
        for (const Step& step : s.steps) {
            const std::string where = std::string(s.name) + ", step " + std::to_string(++n);
            // Both results are reset for each step, so a value from the step before can't satisfy
            // the checks.
            CaptionAction action = CaptionAction::None;
            bool repaint = false;
            switch (step.event) {
            case Move: repaint = t.MouseMove(step.at); break;
            case Down: repaint = t.ButtonDown(step.at, action); break;
            case Up: repaint = t.ButtonUp(step.at, action); break;
            }
            EXPECT_EQ(t[kCloseButton].state, step.close) << where;
            EXPECT_EQ(t[kMaximizeButton].state, step.max) << where;
            EXPECT_EQ(t[kMinimizeButton].state, step.min) << where;
            EXPECT_EQ(repaint, step.repaint) << where;
            EXPECT_EQ(action, step.action) << where;
        }
    }
}

TEST(CaptionButtons, DisabledFrameSurvivesResets)
{
    CaptionButtonTracker t;
    t[kCloseButton].rect.SetRect(100, 0, 110, 10);
    t[kMaximizeButton].rect.SetRect(89, 0, 99, 10);
    t[kMaximizeButton].shown = false;
    t.MarkDisabled(kMaximizeButton);
    CaptionAction action;
    // In the scenarios above a press outside resets a hovered button to 0 and repaints. Here
    // nothing hovers, so no repaint is due, and the reset must pass over the disabled button.
    EXPECT_FALSE(t.ButtonDown(kOutside, action));
    EXPECT_FALSE(t.MouseMove(kOnMax));
    EXPECT_EQ(t[kMaximizeButton].state, kButtonDisabled);
}

TEST(CaptionButtons, HitTestTakesLeftAndTopEdgesOnly)
{
    CaptionButtonTracker t;
    t[kCloseButton].rect.SetRect(100, 0, 110, 10);
    t[kMaximizeButton].rect.SetRect(89, 0, 99, 10);
    struct Case { POINT p; int expected; };
    // The right and bottom edges are exclusive: (109, 9) is the last point of close, while x = 110
    // and y = 10 miss it. The point at x = 99 falls in the gap between maximize, which ends at 98,
    // and close, which starts at 100.
    const Case cases[] = {{{100, 0}, kCloseButton}, {{109, 9}, kCloseButton}, {{110, 5}, -1}, {{105, 10}, -1},
                          {{99, 5}, -1}, {{98, 5}, kMaximizeButton}, {{0, 0}, -1}};
    for (const Case& c : cases) EXPECT_EQ(t.HitButton(c.p), c.expected) << c.p.x << "," << c.p.y;
}

}  // namespace
