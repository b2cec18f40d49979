// Random use of the real program as a test: the program started over its
// photos, the actions of a seed played on it with real pointer and key
// input, and every few actions a check that it still runs and answers its
// main window within a bound. On a failure the actions up to it are played
// again from a fresh start, and shortened (Shrink) while the same failure
// comes back, so that the report names the seed and the shortest list
// found that reproduces it.
#pragma once

#include "RandomActions.h"

#include <windows.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct UseSetup {
    // The photos the program opens; each play works on fresh copies, so
    // that a save during one leaves the next its photos as they were.
    std::vector<std::wstring> photos;
    // How long the main window may take to answer before the program counts
    // as hung; a long effect on a large photo on a busy machine stays below.
    DWORD answerBoundMs = 60000;
    // Actions between two checks.
    size_t checkEvery = 3;
    // Plays of a shortened list at most, for one failure.
    int shrinkTrials = 20;
    // Whether the seeds' lists lean toward a change of the photo's size or
    // orientation followed by a panel and its OK (LeanTowardSizeChanges).
    bool leaning = false;
};

enum class Outcome {
    Ran,        // every action played, the program running and answering
    Closed,     // the program ended with exit code 0, as a user may close it
    Ended,      // the program ended otherwise: a crash
    NoAnswer,   // the main window gave no answer within the bound
    NotStarted  // no main window with the photos came
};

struct PlayResult {
    Outcome outcome = Outcome::Ran;
    // The actions played when the outcome was seen.
    size_t played = 0;
    // Of those, the layers added that added a step to the history, and the
    // panels after a change that Enter ended with a step more.
    size_t layersAdded = 0;
    size_t panelsCommitted = 0;
    DWORD exitCode = 0;
    std::string detail;

    bool Failed() const { return outcome == Outcome::Ended || outcome == Outcome::NoAnswer; }
};

const char* OutcomeName(Outcome outcome);

// Writes two photos into `folder`: a large one of `width` x `height` with
// soft gradients and edges, and a small one of 640 x 480; their paths, or
// none when writing failed.
std::vector<std::wstring> WriteUsePhotos(const std::wstring& folder, DWORD width, DWORD height);

// The commands of the program's menu that random use may choose: all but
// ending the program and those that leave it for a web page.
std::vector<unsigned> UsableCommands();

// The quarter turns, the free rotation and the resize, and every command
// that opens a panel: what a leaning list draws its changes and panels from
// (its layers are of every kind).
Lean LeanTowardSizeChanges();

// One play from a fresh start; each action is written to `log` as it is
// played, when one is given.
PlayResult Play(const UseSetup& setup, const std::vector<Action>& actions, std::ostream* log = nullptr);

struct SeedReport {
    uint32_t seed = 0;
    bool leaning = false;
    size_t actions = 0;
    PlayResult first;
    // Whether the failure came back when the actions up to it were played
    // again, and the shortest list found that gives it.
    bool reproduced = false;
    std::vector<Action> shortest;
    int replays = 0;

    // Seed, outcome, and on a failure the list to play it again.
    std::string Text() const;
};

// The seed's `count` actions (leaning as the setup says) played, and a
// failure shortened.
SeedReport RunSeed(const UseSetup& setup, uint32_t seed, size_t count, std::ostream* log = nullptr);

}  // namespace e2e
