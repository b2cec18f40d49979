/*
 * Keeps one process-wide record of waits behind a single mutex: a stack of running ones and a
 * short queue of ended ones. A WaitNote holds only its index in that stack; the constructor pushes
 * an entry, Round and End update it in place, and the destructor moves it to the queue.
 * DescribeWaits formats both under the same lock, so it can run while another thread waits.
 */
#include "Waits.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// How many ended waits are kept: enough to see the steps before the one a
// test stopped in.
const size_t kEndedKept = 12;

struct Wait {
    // Only the pointer is kept, so the text must outlive the entry, as a string literal does.
    const char* file = "";
    int line = 0;
    Clock::time_point start, end;
    int rounds = 0;
    // The values index kOutcomes in Describe; keep both in the same order.
    enum { Running, Met, Missed, Left } outcome = Running;
};

struct Waits {
    std::mutex mutex;
    std::vector<Wait> running;
    std::deque<Wait> ended;
};

Waits& TheWaits()
{
    static Waits waits;
    return waits;
}

const char* BaseName(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (*c == '/' || *c == '\\') name = c + 1;
    return name;
}

std::string Describe(const Wait& wait, Clock::time_point now)
{
    static const char* const kOutcomes[] = {"running", "met", "NOT MET", "left early"};
    // A running wait has no end yet and is timed up to now; 1340 ms prints as 1.3 s.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        (wait.outcome == Wait::Running ? now : wait.end) - wait.start);
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", ms.count() / 1000.0);
    return std::string(BaseName(wait.file)) + ":" + std::to_string(wait.line) + " " + kOutcomes[wait.outcome] +
           " after " + seconds + " s, " + std::to_string(wait.rounds) + " rounds\n";
}

}  // namespace

WaitNote::WaitNote(const char* file, int line)
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    Wait wait;
    wait.file = file;
    wait.line = line;
    wait.start = Clock::now();
    // The index the entry is about to get: 0 for an outermost wait, 1 for one nested in it.
    m_depth = int(waits.running.size());
    waits.running.push_back(wait);
}

WaitNote::~WaitNote()
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    // The entry is already gone if an outer note ended first and cut the stack below this one.
    if (int(waits.running.size()) <= m_depth) return;
    Wait wait = waits.running[size_t(m_depth)];
    waits.running.resize(size_t(m_depth));
    // End was not called, as when an exception or an early return leaves the wait.
    if (wait.outcome == Wait::Running) wait.outcome = Wait::Left, wait.end = Clock::now();
    waits.ended.push_back(wait);
    if (waits.ended.size() > kEndedKept) waits.ended.pop_front();
}

void WaitNote::Round()
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    if (int(waits.running.size()) > m_depth) ++waits.running[size_t(m_depth)].rounds;
}

void WaitNote::End(bool met)
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    if (int(waits.running.size()) <= m_depth) return;
    Wait& wait = waits.running[size_t(m_depth)];
    // The entry stays in the running stack, outcome set, until the destructor moves it.
    wait.outcome = met ? Wait::Met : Wait::Missed;
    wait.end = Clock::now();
}

std::string DescribeWaits()
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    const Clock::time_point now = Clock::now();
    std::string text;
    for (const Wait& wait : waits.ended) text += "  ended: " + Describe(wait, now);
    for (const Wait& wait : waits.running) text += "  in:    " + Describe(wait, now);
    return text.empty() ? "  no wait of the test helpers has run\n" : text;
}

void ForgetEndedWaits()
{
    Waits& waits = TheWaits();
    std::lock_guard<std::mutex> lock(waits.mutex);
    // Running entries stay, since live notes refer to them by index.
    waits.ended.clear();
}

}  // namespace testsupport
