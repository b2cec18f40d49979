/*
 * Draws lists of user actions from a seed and turns actions into lines of text and back. The
 * tables keep value, weight and name together: Draw goes by the weights, Describe by the names,
 * and ParseAction finds the values by name again, so Describe and ParseAction must change
 * together. The same seed, count, commands and lean give the same list, because one engine feeds
 * the draws in a fixed order; a draw added, removed or moved changes what follows it.
 */
#include "RandomActions.h"

#include <random>
#include <sstream>

namespace e2e {

namespace {

// One row of a draw table. A row of weight 0 is never drawn but can still be printed and parsed.
// Names are read as single words, so they hold no blanks.
template <class T>
struct Weighted {
    T value;
    unsigned weight;
    const char* name;
};

// A change and a panel, and a layer before it, are drawn apart from this
// table (kLeanShare), so that a list that does not lean is what it always
// was.
const Weighted<ActionKind> kKinds[] = {
    {ActionKind::Click, 36, "click"},     {ActionKind::DoubleClick, 4, "double-click"},
    {ActionKind::RightClick, 3, "right-click"}, {ActionKind::Drag, 12, "drag"},
    {ActionKind::Key, 26, "key"},         {ActionKind::Menu, 12, "menu"},
    {ActionKind::Dismiss, 7, "dismiss"},  {ActionKind::ChangePanelOk, 0, "change-panel-ok"},
    {ActionKind::AddLayer, 0, "add-layer"},
};

const Weighted<Area> kAreas[] = {
    {Area::LeftBar, 26, "left-bar"}, {Area::RightBar, 14, "right-bar"}, {Area::TopTabs, 10, "top-tabs"},
    {Area::MenuBar, 8, "menu-bar"},  {Area::BottomBar, 5, "bottom-bar"}, {Area::Photo, 26, "photo"},
    {Area::Window, 5, "window"},     {Area::Dialog, 6, "dialog"},
};

// The weights add up to 30, so a digit comes 8 times in 30.
const Weighted<Key> kKeys[] = {
    {Key::Enter, 5, "enter"}, {Key::Escape, 5, "esc"},    {Key::Tab, 4, "tab"},      {Key::Digit, 8, "digit"},
    {Key::LetterC, 2, "c"},   {Key::Undo, 4, "ctrl+z"}, {Key::Redo, 2, "ctrl+y"},
};

const Weighted<LayerKind> kLayers[] = {
    {LayerKind::Decoration, 1, "decoration"},
    {LayerKind::Text, 1, "text"},
};

// Coordinates run from 0 to 999, in the draws and in ReadPoint alike.
constexpr int kScale = 1000;
// One action in this many of a leaning list is a change and a panel.
constexpr unsigned kLeanShare = 3;

// Takes one number from the engine and walks the rows, subtracting weights until the rest falls
// inside one. In kKinds, whose weights total 100, a pick of 38 passes click (36) with 2 left,
// which is below 4: double-click. At least one weight must be nonzero, or the remainder divides by
// zero.
template <class T, size_t N>
T Draw(std::mt19937& random, const Weighted<T> (&table)[N])
{
    unsigned total = 0;
    for (const Weighted<T>& row : table) total += row.weight;
    unsigned pick = random() % total;
    for (const Weighted<T>& row : table) {
        if (pick < row.weight) return row.value;
        pick -= row.weight;
    }
    return table[0].value;
}

template <class T, size_t N>
const char* NameOf(T value, const Weighted<T> (&table)[N])
{
    for (const Weighted<T>& row : table)
        if (row.value == value) return row.name;
    return "?";
}

template <class T, size_t N>
std::optional<T> ValueOf(const std::string& name, const Weighted<T> (&table)[N])
{
    for (const Weighted<T>& row : table)
        if (name == row.name) return row.value;
    return std::nullopt;
}

// Drawing, printing and parsing all ask this, so they agree on which kinds carry an area and a
// point.
bool HasPoint(ActionKind kind)
{
    return kind == ActionKind::Click || kind == ActionKind::DoubleClick || kind == ActionKind::RightClick ||
           kind == ActionKind::Drag;
}

bool ReadPoint(std::istream& in, int* x, int* y)
{
    char comma = 0;
    return in >> *x >> comma >> *y && comma == ',' && *x >= 0 && *x < kScale && *y >= 0 && *y < kScale;
}

}  // namespace

bool Action::operator==(const Action& other) const
{
    // Compares only what the kind prints: two clicks with different `digit` fields are equal.
    return Describe(*this) == Describe(other);
}

std::vector<Action> RandomActions(uint32_t seed, size_t count, const std::vector<unsigned>& commands,
                                  const Lean& lean)
{
    // The engine's sequence is fixed by the standard; the distributions' are
    // not, so the draws are plain remainders.
    std::mt19937 random(seed);
    const bool leaning = !lean.changes.empty() && !lean.panels.empty();
    std::vector<Action> actions;
    while (actions.size() < count) {
        Action action;
        // When not leaning, `&&` skips this draw, so the engine's sequence is not shifted.
        if (leaning && random() % kLeanShare == 0) {
            // Half the changes find a layer just added, which they must take along.
            if (random() % 2 == 0 && actions.size() + 1 < count) {
                // The layer and its change need two places: with count 10 and 9 actions made, only
                // the change is added.
                Action layer;
                layer.kind = ActionKind::AddLayer;
                layer.layer = Draw(random, kLayers);
                actions.push_back(layer);
            }
            action.kind = ActionKind::ChangePanelOk;
            action.command = lean.changes[random() % lean.changes.size()];
            action.panel = lean.panels[random() % lean.panels.size()];
            actions.push_back(action);
            continue;
        }
        action.kind = Draw(random, kKinds);
        // Without commands a menu action is drawn anew, which also keeps the remainder below from
        // dividing by zero.
        if (action.kind == ActionKind::Menu && commands.empty()) continue;
        if (HasPoint(action.kind)) {
            action.area = Draw(random, kAreas);
            // The comma operator fixes x before y. As arguments of one call the draws could come
            // in either order, and the list would depend on the compiler.
            action.x = int(random() % kScale), action.y = int(random() % kScale);
            if (action.kind == ActionKind::Drag) action.toX = int(random() % kScale), action.toY = int(random() % kScale);
        } else if (action.kind == ActionKind::Key) {
            action.key = Draw(random, kKeys);
            if (action.key == Key::Digit) action.digit = int(random() % 10);
        } else if (action.kind == ActionKind::Menu) {
            action.command = commands[random() % commands.size()];
        }
        actions.push_back(action);
    }
    return actions;
}

std::string Describe(const Action& action)
{
    std::string line = NameOf(action.kind, kKinds);
    if (HasPoint(action.kind)) {
        line += std::string(" ") + NameOf(action.area, kAreas) + " " + std::to_string(action.x) + "," +
                std::to_string(action.y);
        if (action.kind == ActionKind::Drag) line += " " + std::to_string(action.toX) + "," + std::to_string(action.toY);
    } else if (action.kind == ActionKind::Key) {
        line += " " + (action.key == Key::Digit ? std::to_string(action.digit) : std::string(NameOf(action.key, kKeys)));
    } else if (action.kind == ActionKind::Menu) {
        line += " " + std::to_string(action.command);
    } else if (action.kind == ActionKind::ChangePanelOk) {
        line += " " + std::to_string(action.command) + " " + std::to_string(action.panel);
    } else if (action.kind == ActionKind::AddLayer) {
        line += std::string(" ") + NameOf(action.layer, kLayers);
    }
    return line;
}

std::optional<Action> ParseAction(const std::string& line)
{
    std::istringstream in(line);
    std::string word;
    if (!(in >> word)) return std::nullopt;
    const std::optional<ActionKind> kind = ValueOf(word, kKinds);
    if (!kind) return std::nullopt;
    Action action;
    action.kind = *kind;
    if (HasPoint(action.kind)) {
        std::optional<Area> area;
        if (!(in >> word) || !(area = ValueOf(word, kAreas)) || !ReadPoint(in, &action.x, &action.y)) return std::nullopt;
        action.area = *area;
        if (action.kind == ActionKind::Drag && !ReadPoint(in, &action.toX, &action.toY)) return std::nullopt;
    } else if (action.kind == ActionKind::Key) {
        if (!(in >> word)) return std::nullopt;
        // Describe writes the digit itself, as in "key 7". The word "digit" is refused below,
        // since it does not say which one.
        if (word.size() == 1 && word[0] >= '0' && word[0] <= '9') {
            action.key = Key::Digit;
            action.digit = word[0] - '0';
        } else if (const std::optional<Key> key = ValueOf(word, kKeys); key && *key != Key::Digit) {
            action.key = *key;
        } else {
            return std::nullopt;
        }
    } else if (action.kind == ActionKind::Menu) {
        // Zero is refused, so commands given to RandomActions must be nonzero for their lines to
        // read back.
        if (!(in >> action.command) || action.command == 0) return std::nullopt;
    } else if (action.kind == ActionKind::ChangePanelOk) {
        if (!(in >> action.command >> action.panel) || action.command == 0 || action.panel == 0)
            return std::nullopt;
    } else if (action.kind == ActionKind::AddLayer) {
        std::optional<LayerKind> layer;
        if (!(in >> word) || !(layer = ValueOf(word, kLayers))) return std::nullopt;
        action.layer = *layer;
    }
    if (in >> word) return std::nullopt;  // nothing may follow
    return action;
}

std::string DescribeAll(const std::vector<Action>& actions, bool numbered)
{
    std::string text;
    for (size_t i = 0; i < actions.size(); ++i) {
        // ParseAction does not take the number, as "1." names no kind; lines meant for it need
        // `numbered` false.
        if (numbered) text += std::to_string(i + 1) + ". ";
        text += Describe(actions[i]) + "\n";
    }
    return text;
}

}  // namespace e2e
