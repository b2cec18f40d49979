// Where work that a caller waits on reports how far it has come when the
// call itself carries no window or callback for it (a picture written
// through the codec table, say): the caller names a receiver for the life
// of a scope on its thread, and the work reports to it from that thread.
#pragma once

#include <cstdint>
#include <functional>

using ProgressReceiver = std::function<void(int percent)>;

class ScopedProgressReceiver {
public:
    explicit ScopedProgressReceiver(ProgressReceiver receiver);
    ~ScopedProgressReceiver();
    ScopedProgressReceiver(const ScopedProgressReceiver&) = delete;
    ScopedProgressReceiver& operator=(const ScopedProgressReceiver&) = delete;

private:
    friend void ReportWorkProgress(int percent);
    friend class ScopedProgressPart;
    ProgressReceiver m_receiver;
    const ScopedProgressReceiver* m_outer;
};

// Tells the calling thread's innermost receiver the percentage (0 to 100);
// nothing when it has none.
void ReportWorkProgress(int percent);

// The same for `done` of `total` steps (rows, bytes): nothing when there
// are none.
void ReportWorkShare(uint64_t done, uint64_t total);

// One part of a larger piece of work (the colours of a picture reduced
// before it is written, say): what is reported within the scope reaches
// the receiver outside it as the stretch from `first` to `last` percent.
class ScopedProgressPart {
public:
    ScopedProgressPart(int first, int last);
    ScopedProgressPart(const ScopedProgressPart&) = delete;
    ScopedProgressPart& operator=(const ScopedProgressPart&) = delete;

private:
    ScopedProgressReceiver m_receiver;
};
