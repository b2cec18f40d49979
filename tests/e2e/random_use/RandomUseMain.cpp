// Random use of the real program over many seeds, for minutes; run by
// scripts/random-use.sh inside a Wine prefix. Each seed's report is printed
// as it ends (a failure with the shortest list found that reproduces it),
// then a summary; the exit code is 1 when a seed failed.
//   random_use [--seeds FIRST-LAST] [--actions N] [--minutes M] [--size WxH]
//              [--lean] [--log] [--replay FILE]
// --minutes stops starting new seeds once that long has passed; --lean
// draws lists that lean toward a change of the photo's size or orientation
// followed by a panel and its OK, half of them after a layer added (the
// report counts the layers added and the panels committed); --replay plays
// the actions listed in a file (as a report prints them) once.
#include "driver/RandomUse.h"

#include "TestFiles.h"
#include "framework/AfxString.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

namespace {

using namespace e2e;

struct Options {
    uint32_t firstSeed = 1, lastSeed = 20;
    size_t actions = 200;
    double minutes = 0;  // 0: no limit
    DWORD width = 6000, height = 4000;
    bool lean = false;
    bool log = false;
    std::string replay;
};

bool ParseOptions(int argc, char** argv, Options* options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        unsigned long a = 0, b = 0;
        if (arg == "--log" || arg == "--lean") {
            bool& flag = arg == "--log" ? options->log : options->lean;
            flag = true;
            continue;
        }
        if (!value) return false;
        ++i;
        if (arg == "--seeds" && std::sscanf(value, "%lu-%lu", &a, &b) == 2 && a <= b)
            options->firstSeed = uint32_t(a), options->lastSeed = uint32_t(b);
        else if (arg == "--actions" && std::sscanf(value, "%lu", &a) == 1 && a > 0)
            options->actions = a;
        else if (arg == "--minutes")
            options->minutes = std::atof(value);
        else if (arg == "--size" && std::sscanf(value, "%lux%lu", &a, &b) == 2 && a > 0 && b > 0)
            options->width = DWORD(a), options->height = DWORD(b);
        else if (arg == "--replay")
            options->replay = value;
        else
            return false;
    }
    return true;
}

int Replay(const UseSetup& setup, const std::string& file)
{
    std::ifstream in(file);
    std::vector<Action> actions;
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        const std::optional<Action> action = ParseAction(line);
        if (!action) {
            std::cerr << "random_use: not an action: " << line << "\n";
            return 2;
        }
        actions.push_back(*action);
    }
    const PlayResult result = Play(setup, actions, &std::cout);
    std::cout << OutcomeName(result.outcome) << " " << result.detail << " after " << result.played << " of "
              << actions.size() << " actions" << std::endl;
    return result.Failed() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        std::cerr << "usage: random_use [--seeds FIRST-LAST] [--actions N] [--minutes M] [--size WxH] [--lean] [--log] "
                     "[--replay FILE]\n";
        return 2;
    }
    testsupport::TempDir folder;
    UseSetup setup;
    setup.leaning = options.lean;
    setup.photos = WriteUsePhotos(CString::FromUtf8(folder.Path()).GetString(), options.width, options.height);
    if (setup.photos.empty()) {
        std::cerr << "random_use: the photos could not be written\n";
        return 2;
    }
    if (!options.replay.empty()) return Replay(setup, options.replay);

    const auto start = std::chrono::steady_clock::now();
    const auto minutesSince = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60;
    };
    int seeds = 0, failed = 0;
    size_t played = 0;
    for (uint32_t seed = options.firstSeed; seed <= options.lastSeed; ++seed) {
        if (options.minutes > 0 && minutesSince() >= options.minutes) break;
        const SeedReport report = RunSeed(setup, seed, options.actions, options.log ? &std::cout : nullptr);
        std::cout << report.Text() << std::flush;
        ++seeds;
        played += report.first.played;
        failed += report.first.Failed();
    }
    std::printf("%d seeds, %zu actions played, %.1f minutes, %d failed\n", seeds, played, minutesSince(), failed);
    return failed ? 1 : 0;
}
