// Random use of the program: a list of a user's actions drawn from a seed,
// and its text, one action a line, which reads back into the same list. The
// list depends on the seed, the count and the menu's commands alone, never on
// what the program shows, so that a part of it can be played again: an
// action names an area of the main window and a point in it as fractions,
// found when it is played. Clicks and drags go mostly to the bars, the menu
// bar page and the photo; the keys are Enter, Esc, Tab, the digits, C and the
// undo and redo chords. A list may lean toward changes of the photo's size
// or orientation, each followed by a panel and its OK and half of them
// after a layer added over the photo.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace e2e {

// ChangePanelOk: a command that changes the photo's size or orientation
// (its dialog, if any, confirmed), then a panel's command and OK on the
// panel; AddLayer: a layer added over the photo from its page. Both are
// drawn only into lists that lean toward them, a layer always just before
// a change.
enum class ActionKind { Click, DoubleClick, RightClick, Drag, Key, Menu, Dismiss, ChangePanelOk, AddLayer };

// Where a pointer action lands. Dialog: the topmost dialog or pop-up menu
// of the program when one shows, else the photo.
enum class Area { LeftBar, RightBar, TopTabs, MenuBar, BottomBar, Photo, Window, Dialog };

// The keys typed: one key, or a chord whose keys are pressed in order.
enum class Key { Enter, Escape, Tab, Digit, LetterC, Undo, Redo };

// The layers added: the first decoration of 添加装饰物's page, or a text
// typed on the text page and confirmed.
enum class LayerKind { Decoration, Text };

struct Action {
    ActionKind kind = ActionKind::Click;
    Area area = Area::Photo;
    // Pointer actions: where in the area, in thousandths of its width and
    // height; a drag ends at (toX, toY).
    int x = 0, y = 0, toX = 0, toY = 0;
    Key key = Key::Enter;
    int digit = 0;       // Key::Digit: 0-9
    // Menu: the command chosen from the menu bar page; ChangePanelOk: the
    // change, and the panel's command after it.
    unsigned command = 0;
    unsigned panel = 0;
    LayerKind layer = LayerKind::Decoration;

    bool operator==(const Action& other) const;
};

// What a list leans toward: the commands that change the photo's size or
// orientation and the panel commands to follow them; none when either is
// empty.
struct Lean {
    std::vector<unsigned> changes;
    std::vector<unsigned> panels;
};

// `count` actions drawn from the seed; menu actions choose among `commands`
// (none when it is empty). Leaning, about one action in three is a change
// and a panel drawn from `lean`, half of them after a layer added; without,
// a seed draws what it always drew.
std::vector<Action> RandomActions(uint32_t seed, size_t count, const std::vector<unsigned>& commands,
                                  const Lean& lean = {});

// One line, as "click left-bar 120,870", "key ctrl+z",
// "change-panel-ok 32827 33001" or "add-layer text".
std::string Describe(const Action& action);
// The action a line of Describe names; none for any other text.
std::optional<Action> ParseAction(const std::string& line);

// Every action's line, numbered from 1 when asked.
std::string DescribeAll(const std::vector<Action>& actions, bool numbered = false);

}  // namespace e2e
