// Random use as a test: a few fixed seeds played briefly on the real
// program over two photos, which must neither crash nor stop answering
// (longer runs over many seeds: scripts/random-use.sh), among them seeds
// that lean toward a layer added, a change of the photo's size or
// orientation, then a panel and its OK, which must play every action with
// some layers and panels getting their steps; and the parts that make a
// failure's report: a seed's list is the same at every draw and reads back
// from its text, and shrinking finds the shortest failing list.
#include "TestFiles.h"
#include "driver/RandomActions.h"
#include "driver/RandomUse.h"
#include "driver/Shrink.h"
#include "framework/AfxString.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace e2e;

bool Holds(const std::vector<unsigned>& list, unsigned value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

TEST(RandomActions, ASeedGivesTheSameListEveryTimeAndItsTextReadsBack)
{
    const std::vector<unsigned> commands = {32932, 33001, 33062};
    const Lean lean = {{32826, 32779}, {33001, 32820, 33062}};
    struct Case {
        Lean lean;
        size_t kinds;
    };
    // Without a lean every kind but a change and a panel, and a layer, is drawn.
    for (const Case& c : {Case{{}, 7}, Case{lean, 9}}) {
        const std::vector<Action> actions = RandomActions(7, 400, commands, c.lean);
        ASSERT_EQ(400u, actions.size());
        EXPECT_EQ(actions, RandomActions(7, 400, commands, c.lean));
        EXPECT_NE(actions, RandomActions(8, 400, commands, c.lean));
        std::set<ActionKind> kinds;
        std::set<Area> areas;
        std::set<LayerKind> layers;
        size_t changes = 0;
        for (size_t i = 0; i < actions.size(); ++i) {
            const Action& action = actions[i];
            kinds.insert(action.kind);
            areas.insert(action.area);
            const std::optional<Action> read = ParseAction(Describe(action));
            ASSERT_TRUE(read) << Describe(action);
            EXPECT_EQ(action, *read) << Describe(action);
            if (action.kind == ActionKind::Menu) {
                EXPECT_TRUE(Holds(commands, action.command)) << Describe(action);
            }
            if (action.kind == ActionKind::ChangePanelOk) {
                ++changes;
                EXPECT_TRUE(Holds(lean.changes, action.command)) << Describe(action);
                EXPECT_TRUE(Holds(lean.panels, action.panel)) << Describe(action);
            }
            if (action.kind == ActionKind::AddLayer) {
                layers.insert(action.layer);
                ASSERT_LT(i + 1, actions.size()) << "a layer is the list's last action";
                EXPECT_EQ(ActionKind::ChangePanelOk, actions[i + 1].kind) << "a layer is added just before a change";
            }
        }
        EXPECT_EQ(c.kinds, kinds.size()) << "every kind of action is drawn";
        EXPECT_EQ(8u, areas.size()) << "every area is drawn";
        if (!c.lean.changes.empty()) {
            EXPECT_GT(changes, actions.size() / 5) << "a leaning list has a change and a panel often";
            EXPECT_EQ(2u, layers.size()) << "a leaning list adds every kind of layer";
        }
    }
    // The lists drawn before lists could lean, so that a seed reported then
    // plays what it did; a lean with no panels is none.
    const std::vector<Action> plain = RandomActions(7, 3, commands, Lean{{32826}, {}});
    EXPECT_EQ("click window 721,286\nmenu 32932\nmenu 33062\n", DescribeAll(plain));
    for (const Action& action : RandomActions(7, 100, {})) EXPECT_NE(ActionKind::Menu, action.kind);
}

TEST(RandomActions, LinesThatNameNoActionReadAsNone)
{
    for (const char* line : {"", "click", "click photo", "click photo 1000,5", "click photo 5,-1", "click sky 5,5",
                             "drag photo 5,5", "click photo 5,5 6,6", "key", "key 12", "key shift", "menu",
                             "menu 0", "menu x", "dismiss now", "jump photo 5,5", "change-panel-ok",
                             "change-panel-ok 32826", "change-panel-ok 0 33001", "change-panel-ok 32826 33001 5",
                             "add-layer", "add-layer stamp", "add-layer text 5"})
        EXPECT_FALSE(ParseAction(line)) << line;
    EXPECT_TRUE(ParseAction("drag left-bar 0,999 500,500"));
    EXPECT_TRUE(ParseAction("key ctrl+z"));
    EXPECT_TRUE(ParseAction("change-panel-ok 32826 33001"));
    EXPECT_TRUE(ParseAction("add-layer decoration"));
}

TEST(Shrink, FindsTheShortestListThatStillFails)
{
    std::vector<int> steps;
    for (int i = 0; i < 50; ++i) steps.push_back(i);
    const auto contains = [](const std::vector<int>& list, int value) {
        return std::find(list.begin(), list.end(), value) != list.end();
    };
    struct Case {
        std::function<bool(const std::vector<int>&)> fails;
        std::vector<int> shortest;
    };
    const Case cases[] = {
        {[&](const std::vector<int>& l) { return contains(l, 17); }, {17}},
        {[&](const std::vector<int>& l) { return contains(l, 3) && contains(l, 41); }, {3, 41}},
        // The order matters: 41 must come after 3.
        {[&](const std::vector<int>& l) {
             const auto three = std::find(l.begin(), l.end(), 3);
             return three != l.end() && std::find(three, l.end(), 41) != l.end() && contains(l, 0);
         },
         {0, 3, 41}},
        {[&](const std::vector<int>& l) { return contains(l, 0) && contains(l, 49); }, {0, 49}},
    };
    for (const Case& c : cases) {
        int tried = 0;
        const std::vector<int> shortest = Shrink(steps, c.fails, 200, &tried);
        EXPECT_EQ(c.shortest, shortest);
        EXPECT_LE(tried, 200);
    }
    // Out of trials, it stops with a list that still fails.
    int tried = 0;
    const auto fails = [&](const std::vector<int>& l) { return contains(l, 3) && contains(l, 41); };
    const std::vector<int> partial = Shrink<int>(steps, fails, 3, &tried);
    EXPECT_EQ(3, tried);
    EXPECT_TRUE(fails(partial));
}

// Short, so that it suits every run of the tests; its seeds' lists have
// menus, dialogs, panels and keys in them.
TEST(RandomUse, AFewSeedsPlayWithoutACrashOrAHang)
{
    testsupport::TempDir folder;
    UseSetup setup;
    setup.photos = WriteUsePhotos(CString::FromUtf8(folder.Path()).GetString(), 1200, 800);
    ASSERT_EQ(2u, setup.photos.size()) << "the photos could not be written";
    setup.shrinkTrials = 4;
    for (const uint32_t seed : {11u, 12u}) {
        const SeedReport report = RunSeed(setup, seed, 16);
        EXPECT_FALSE(report.first.Failed()) << report.Text();
        EXPECT_NE(Outcome::NotStarted, report.first.outcome) << report.Text();
    }
}

// A layer added, a change of size or orientation, then a panel and its OK,
// on photos large enough to preview reduced at their fitted zoom: the road
// where a panel's OK once deleted the panel inside its own handler, and
// where layers must follow the content they lie on. The two seeds' lists add
// a decoration twice and a text once, each just before a change, among four
// changes. Playing without a crash is not enough: each play runs to its
// last action with the program answering, and over both some layers must
// have been added and some panels committed after a change, each with its
// step in the history (not every one: a random action before may cover the
// page a layer comes from, and some panel commands show a dialog instead).
// A failure reports the actions played (to play again with
// scripts/random-use.sh --replay) and is not shrunk: each play of a crash
// waits out the answer bound.
TEST(RandomUse, SeedsLeaningTowardALayerAChangeOfSizeThenAPanelPlayToTheirEnd)
{
    testsupport::TempDir folder;
    UseSetup setup;
    setup.photos = WriteUsePhotos(CString::FromUtf8(folder.Path()).GetString(), 3000, 2000);
    ASSERT_EQ(2u, setup.photos.size()) << "the photos could not be written";
    const std::vector<unsigned> commands = UsableCommands();
    const Lean lean = LeanTowardSizeChanges();
    const std::vector<uint32_t> seeds = {2u, 3u};
    std::vector<std::vector<Action>> lists;
    size_t decorations = 0, texts = 0, changes = 0;
    for (const uint32_t seed : seeds) {
        lists.push_back(RandomActions(seed, 12, commands, lean));
        const std::vector<Action>& actions = lists.back();
        for (size_t i = 0; i < actions.size(); ++i) {
            changes += actions[i].kind == ActionKind::ChangePanelOk;
            if (actions[i].kind != ActionKind::AddLayer) continue;
            ++(actions[i].layer == LayerKind::Decoration ? decorations : texts);
            EXPECT_TRUE(i + 1 < actions.size() && actions[i + 1].kind == ActionKind::ChangePanelOk)
                << "seed " << seed << ": a layer not followed by a change:\n" << DescribeAll(actions);
        }
    }
    EXPECT_EQ(2u, decorations);
    EXPECT_EQ(1u, texts);
    EXPECT_EQ(4u, changes);

    size_t layersAdded = 0, panelsCommitted = 0;
    std::string played;
    for (size_t s = 0; s < seeds.size(); ++s) {
        const std::vector<Action>& actions = lists[s];
        const PlayResult result = Play(setup, actions);
        played += "seed " + std::to_string(seeds[s]) + ":\n" +
                  DescribeAll({actions.begin(), actions.begin() + std::min(actions.size(), result.played)});
        ASSERT_FALSE(result.Failed()) << OutcomeName(result.outcome) << " (" << result.detail << ") after:\n" << played;
        EXPECT_EQ(Outcome::Ran, result.outcome) << "seed " << seeds[s] << ": " << result.detail;
        EXPECT_EQ(actions.size(), result.played) << "seed " << seeds[s] << " stopped before its end";
        layersAdded += result.layersAdded;
        panelsCommitted += result.panelsCommitted;
    }
    EXPECT_GT(layersAdded, 0u) << "no layer added got its step in the history; played:\n" << played;
    EXPECT_GT(panelsCommitted, 0u) << "no panel after a change was committed with its step; played:\n" << played;
}

}  // namespace
