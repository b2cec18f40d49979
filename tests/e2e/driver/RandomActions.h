// Random use of the program: a list of a user's actions drawn from a seed,
// and its text, one action a line, which reads back into the same list. The
// list depends on the seed, the count and the menu's commands alone, never on
// what the program shows, so that a part of it can be played again: an
// action names an area of the main window and a point in it as fractions,
// found when it is played. Clicks and drags go mostly to the bars, the menu
// bar page and the photo; the keys are Enter, Esc, Tab, the digits, C and the
// undo and redo chords.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

enum class ActionKind { Click, DoubleClick, RightClick, Drag, Key, Menu, Dismiss };

// Where a pointer action lands. Dialog: the topmost dialog or pop-up menu
// of the program when one shows, else the photo.
enum class Area { LeftBar, RightBar, TopTabs, MenuBar, BottomBar, Photo, Window, Dialog };

// The keys typed: one key, or a chord whose keys are pressed in order.
enum class Key { Enter, Escape, Tab, Digit, LetterC, Undo, Redo };

struct Action {
    ActionKind kind = ActionKind::Click;
    Area area = Area::Photo;
    // Pointer actions: where in the area, in thousandths of its width and
    // height; a drag ends at (toX, toY).
    int x = 0, y = 0, toX = 0, toY = 0;
    Key key = Key::Enter;
    int digit = 0;       // Key::Digit: 0-9
    unsigned command = 0;  // Menu: the command chosen from the menu bar page

    bool operator==(const Action& other) const;
};

// `count` actions drawn from the seed; menu actions choose among `commands`
// (none when it is empty).
std::vector<Action> RandomActions(uint32_t seed, size_t count, const std::vector<unsigned>& commands);

// One line, as "click left-bar 120,870" or "key ctrl+z".
std::string Describe(const Action& action);
// The action a line of Describe names; none for any other text.
std::optional<Action> ParseAction(const std::string& line);

// Every action's line, numbered from 1 when asked.
std::string DescribeAll(const std::vector<Action>& actions, bool numbered = false);

}  // namespace e2e
